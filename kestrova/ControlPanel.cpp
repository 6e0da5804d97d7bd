// ControlPanel.cpp: the floating control panel.
#include "ControlPanel.h"

#include "AppWindows.h"
#include "KrovApp.h"
#include "MainFrm.h"
#include "Options.h"
#include "Screenshot.h"
#include "VideoRecorder.h"
#include "dbg_util.h"
#include "res/resource.h"

// Drives a running recording from a small floating window. CalcWindowPos has to run before
// ShowPanel, which creates the window and puts it at the computed position without activating it.
// The recording buttons hand the foreground back to the remembered window and pass the command on
// to the main frame, which does the actual work. UpdateButtons sends the toolbar through the
// update handlers, which read the recorder's state and the watch-and-decide flag.
BEGIN_MESSAGE_MAP(CControlPanel, CDialog)
    ON_COMMAND(ID_PANEL_STOP, OnCmdStop)
    ON_COMMAND(ID_PANEL_PAUSERESUME, OnCmdPauseResume)
    ON_COMMAND(ID_PANEL_FEWFRAMES, OnCmdFewFrames)
    ON_COMMAND(ID_PANEL_WATCHANDDECIDE, OnCmdWatchAndDecide)
    ON_COMMAND(ID_PANEL_SCREENSHOT, OnCmdScreenshot)
    ON_UPDATE_COMMAND_UI(ID_PANEL_FEWFRAMES, OnUpdateFewFrames)
    ON_UPDATE_COMMAND_UI(ID_PANEL_WATCHANDDECIDE, OnUpdateWatchAndDecide)
    ON_UPDATE_COMMAND_UI(ID_PANEL_SCREENSHOT, OnUpdateAlways)
END_MESSAGE_MAP()

CControlPanel::CControlPanel(CMainFrame* pFrame)
    : CDialog(IDD_CONTROL_PANEL, pFrame), m_bWatchAndDecide(g_Options.get_WatchAndDecide()), m_hwndForeground(NULL),
      m_ptPos(0, 0), m_pFrame(pFrame)
{
    DbgTrace(3, "[CControlPanel: Constructor]");
}

CControlPanel::~CControlPanel()
{
    DbgTrace(3, "[CControlPanel: Destructor]");
    // The toolbar goes before the panel window that is its parent. Since the destructor closes
    // both, deleting the object is enough to take the panel off the screen.
    m_wndToolBar.DestroyWindow();
    DestroyWindow();
}

BOOL CControlPanel::CalcWindowPos(RECT rc)
{
    DbgTrace(3, "[CControlPanel::CalcWindowPos]: rect(l,t,r,b)=(%ld,%ld,%ld,%ld)\n", rc.left, rc.top, rc.right,
             rc.bottom);
    const int cxScreen = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    DbgTrace(7, "  cxScr=%d, cyScr=%d, width=%d, height=%d\n", cxScreen, cyScreen, PANEL_WIDTH, PANEL_HEIGHT);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // The panel goes 52 pixels above the area: 32 for its height and a gap of 20. For an area from
    // (100,200) to (740,680) the position is x = 100 + (640 - 200) / 2 = 320 and y = 148, so the
    // panel ends at 180. The limit of 72 leaves at least 20 pixels free above it.
    if (rc.top > 72) {
        m_ptPos = CPoint(rc.left + (w - PANEL_WIDTH) / 2, rc.top - 52);
        DbgTrace(7, "  Location: Up, pt=(%ld,%ld)\n", m_ptPos.x, m_ptPos.y);
    } else if (rc.bottom + 72 < cyScreen) {
        m_ptPos = CPoint(rc.left + (w - PANEL_WIDTH) / 2, rc.bottom + 20);
        DbgTrace(7, "  Location: Down, pt=(%ld,%ld)\n", m_ptPos.x, m_ptPos.y);
    } else if (rc.left > 240) {
        // 220 is the panel's width of 200 plus the same gap of 20; beside the area the panel is
        // centred by height instead of width.
        m_ptPos = CPoint(rc.left - 220, rc.top + (h - PANEL_HEIGHT) / 2);
        DbgTrace(7, "  Location: Left, pt=(%ld,%ld)\n", m_ptPos.x, m_ptPos.y);
    } else if (rc.right + 240 < cxScreen) {
        m_ptPos = CPoint(rc.right + 20, rc.top + (h - PANEL_HEIGHT) / 2);
        DbgTrace(7, "  Location: Right, pt=(%ld,%ld)\n", m_ptPos.x, m_ptPos.y);
    } else {
        DbgTrace(1, "  There is no available space on the screen!\n");
        m_ptPos = CPoint(0, 0);
        return FALSE;
    }
    return TRUE;
}

BOOL CControlPanel::ShowPanel(HWND hwndForeground)
{
    DbgTrace(3, "[CControlPanel::ShowPanel]");
    // Has to be stored before a button can be clicked, because RestoreForegroundWindow relies on
    // it.
    m_hwndForeground = hwndForeground;
    if (!Create(IDD_CONTROL_PANEL, m_pFrame))
        return FALSE;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, m_ptPos.x, m_ptPos.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    // Shown without activation, so the window being recorded keeps the focus.
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

BOOL CControlPanel::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.dwExStyle |= WS_EX_TOPMOST;
    return CDialog::PreCreateWindow(cs);
}

BOOL CControlPanel::OnInitDialog()
{
    CDialog::OnInitDialog();
    // With 256 colours or fewer the toolbar is loaded without separate hot images.
    const BOOL bHighColour = globalData.m_nBitsPerPixel > 8;
    if (m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0),
                              AFX_IDW_TOOLBAR) &&
        m_wndToolBar.LoadToolBar(IDR_CONTROL_PANEL, 0, 0, TRUE, 0, 0, bHighColour ? IDB_CONTROL_PANEL_HOT : 0)) {
        m_wndToolBar.SetBarStyle((m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY) &
                                 ~(CBRS_GRIPPER | CBRS_BORDER_ANY));
        const CSize size = m_wndToolBar.CalcFixedLayout(FALSE, TRUE);
        // The dialog does no layout for control bars, so the toolbar gets its size by hand.
        m_wndToolBar.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        m_wndToolBar.SetOwner(this);
        UpdateButtons();

        CRect rcWindow, rcClient;
        GetWindowRect(&rcWindow);
        GetClientRect(&rcClient);
        // Caption and borders together. The window height becomes this plus the toolbar height
        // less one: 8 and 30 would give 37.
        const int nNonClient = rcWindow.Height() - rcClient.Height();
        SetWindowPos(NULL, 0, 0, rcWindow.Width(), nNonClient + size.cy - 1,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Done after the resize above, because the time is centred in the client height that results
    // from it.
    if (CWnd* pTime = GetDlgItem(IDC_PANEL_TIME)) {
        CRect rcTime, rcClient;
        pTime->GetWindowRect(&rcTime);
        ScreenToClient(&rcTime);
        GetClientRect(&rcClient);
        pTime->SetWindowPos(NULL, rcTime.left, (rcClient.Height() - rcTime.Height()) / 2, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pTime->ShowWindow(SW_SHOW);
    }
    return TRUE;
}

// A dialog gets no automatic command updates as a frame window does, so this has to be called
// after each change of state that the buttons show. Before the toolbar exists it does nothing.
void CControlPanel::UpdateButtons()
{
    if (m_wndToolBar.GetSafeHwnd())
        m_wndToolBar.OnUpdateCmdUI(reinterpret_cast<CFrameWnd*>(this), TRUE);
}

// Moves only the window: m_ptPos, and with it GetPanelPos, keeps the position that CalcWindowPos
// found.
void CControlPanel::OffsetPanel(int dx, int dy)
{
    if (!GetSafeHwnd())
        return;
    CRect rc;
    GetWindowRect(&rc);
    rc.OffsetRect(dx, dy);
    MoveWindow(&rc, TRUE);
}

CString CControlPanel::FormatTime(DWORD dwMilliseconds)
{
    // 3725678 ms are 3725 seconds and 67 hundredths, shown as "01:02:05.67". Fractions are cut
    // off, not rounded, and the hours do not wrap at 24.
    const DWORD dwSeconds = dwMilliseconds / 1000;
    const DWORD dwHundredths = (dwMilliseconds % 1000) / 10;
    CString strTime;
    strTime.Format(_T("%02lu:%02lu:%02lu.%2.2lu"), dwSeconds / 3600, (dwSeconds / 60) % 60, dwSeconds % 60,
                   dwHundredths);
    return strTime;
}

void CControlPanel::ShowTime(DWORD dwMilliseconds)
{
    if (GetSafeHwnd())
        SetDlgItemText(IDC_PANEL_TIME, FormatTime(dwMilliseconds));
}

void CControlPanel::RestoreForegroundWindow()
{
    DbgTrace(3, "[CControlPanel::RestoreForegroundWindow]");
    if (m_hwndForeground)
        AppSetForegroundWindow(m_hwndForeground);
}

void CControlPanel::OnCmdStop()
{
    DbgTrace(3, "[CControlPanel::OnCmdStop]");
    EndDialog(IDOK);
    // Has to happen before the frame's stop, as the remembered window handle is lost with the
    // panel.
    RestoreForegroundWindow();
    // The frame's stop deletes this panel: nothing of it may be touched afterwards.
    m_pFrame->OnFileStopRecord();
}

void CControlPanel::OnCmdPauseResume()
{
    DbgTrace(3, "[CControlPanel::OnCmdPauseResume]");
    // A pause or resume by hand ends watch-and-decide, so that the frame's timer does not go on
    // deciding against the user.
    m_bWatchAndDecide = FALSE;
    RestoreForegroundWindow();
    m_pFrame->OnFilePauseResume();
}

void CControlPanel::OnCmdFewFrames()
{
    DbgTrace(3, "[CControlPanel::OnCmdFewFrames]");
    m_bWatchAndDecide = FALSE;
    RestoreForegroundWindow();
    m_pFrame->OnFileFewFrames();
}

void CControlPanel::OnCmdWatchAndDecide()
{
    DbgTrace(3, "[CControlPanel::OnCmdWatchAndDecide]");
    m_bWatchAndDecide = !m_bWatchAndDecide;
    // Shows the new check state at once.
    UpdateButtons();
}

void CControlPanel::OnCmdScreenshot()
{
    DbgTrace(3, "[CControlPanel::OnCmdScreenshot]");
    CScreenshot::TakeScreenshots(1);
}

void CControlPanel::OnUpdateFewFrames(CCmdUI* pCmdUI)
{
    // There may be no recorder at all, so the pointer is tested before its state is asked. Only a
    // paused recording can take a few frames.
    pCmdUI->Enable(theApp.m_pVideoRecorder && theApp.m_pVideoRecorder->GetState() == CVideoRecorder::PAUSED);
}

void CControlPanel::OnUpdateWatchAndDecide(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bWatchAndDecide);
}

void CControlPanel::OnUpdateAlways(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}
