// A program on the kit's frame, for the end-to-end tests and for screenshots: menu bar,
// tool bar with labels, caption bar and status bar around a white view. "Red" puts "Red" into
// the caption bar and the status pane; the other two commands switch the look.
#include "BCGCB.h"
#include "../wnd/kitres.h"

// Starts a small application whose main frame owns its bars and a plain white view as members.
// InitInstance sets the registry key and the managers before it creates the frame, and the frame's
// OnCreate then builds the bars and the view. Menu and toolbar commands reach the frame through
// its message map, where they change the caption text or replace the default visual manager. The
// kit is cleaned up in ExitInstance.
class CKitApp : public CWinApp, public CBCGWorkspace
{
public:
    BOOL InitInstance() override;
    int ExitInstance() override
    {
        CWinApp::ExitInstance();
        BCGCBCleanUp();
        return 0;
    }
};

CKitApp theApp;

class CWhiteView : public CWnd
{
protected:
    void OnPaint()
    {
        // Constructing CPaintDC calls BeginPaint, which validates the window; without it WM_PAINT
        // would keep coming back.
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(&rect);
        dc.FillSolidRect(&rect, RGB(255, 255, 255));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWhiteView, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

class CKitMainFrame : public CBCGFrameWnd
{
public:
    CBCGMenuBar m_wndMenuBar;
    CBCGToolBar m_wndToolBar;
    CBCGStatusBar m_wndStatusBar;
    CBCGCaptionBar m_wndCaptionBar;
    CWhiteView m_wndView;
    CString m_strState = "Stopped";

protected:
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CBCGFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        static const UINT indicators[] = {ID_SEPARATOR, ID_PANE_STATE};
        // The chain stops at the first bar that fails. Returning -1 makes the window's creation
        // fail, so LoadFrame in InitInstance fails too.
        if (!m_wndMenuBar.Create(this) ||
            !m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER) ||
            !m_wndToolBar.LoadToolBar(IDR_KITFRAME) || !m_wndStatusBar.Create(this) ||
            !m_wndStatusBar.SetIndicators(indicators, 2) ||
            !m_wndCaptionBar.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, this, ID_CAPTION_BAR))
            return -1;
        m_wndToolBar.EnableTextLabels();
        m_wndCaptionBar.SetText("Screen", CBCGCaptionBar::ALIGN_CENTER);
        // The empty rectangle is enough: RecalcLayout gives the child with the id
        // AFX_IDW_PANE_FIRST the space the bars leave. The window class has no background brush,
        // so OnPaint has to fill the whole client area.
        m_wndView.CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0),
                           this, AFX_IDW_PANE_FIRST);
        RecalcLayout();
        return 0;
    }
    void OnRed()
    {
        m_wndCaptionBar.SetText("Red", CBCGCaptionBar::ALIGN_CENTER);
        // The pane is not written here; OnUpdateState passes this string on at the next command UI
        // update.
        m_strState = "Red";
    }
    void OnXP() { CBCGVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGVisualManagerXP)); }
    void On2003() { CBCGVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGVisualManager2003)); }
    void OnUpdateState(CCmdUI* pCmdUI) { pCmdUI->SetText(m_strState); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKitMainFrame, CBCGFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_TOOL_RED, OnRed)
    ON_COMMAND(ID_TOOL_GREEN, OnXP)
    ON_COMMAND(ID_TOOL_BLUE, On2003)
    ON_UPDATE_COMMAND_UI(ID_PANE_STATE, OnUpdateState)
END_MESSAGE_MAP()

BOOL CKitApp::InitInstance()
{
    // Comes first because registry paths are built from the application's key.
    SetRegistryKey("KvKitApp");
    InitContextMenuManager();
    InitKeyboardManager();
    // Made with new because an MFC frame window deletes itself once it is destroyed.
    CKitMainFrame* pFrame = new CKitMainFrame;
    if (!pFrame->LoadFrame(IDR_KITFRAME, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX))
        return FALSE;
    m_pMainWnd = pFrame;
    // Placed and sized before it is shown, so the window first appears at 480 by 320.
    pFrame->SetWindowPos(NULL, 40, 40, 480, 320, SWP_NOZORDER);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    return TRUE;
}
