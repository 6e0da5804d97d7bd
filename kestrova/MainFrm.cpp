// MainFrm.cpp: the main window.
#include "MainFrm.h"

#include "AppUtil.h"
#include "ConfigWizardDlg.h"
#include "KrovApp.h"
#include "KrovMessages.h"
#include "KrovView.h"
#include "Options.h"
#include "SplashWnd.h"
#include "VideoRecorder.h"
#include "dbg_util.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CBCGFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CBCGFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_ACTIVATE()
    ON_MESSAGE(WM_NEWSIZE, OnNewSize)
    ON_COMMAND(ID_VIEW_CAPTION_BAR, OnViewCaptionBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_CAPTION_BAR, OnUpdateViewCaptionBar)
    ON_COMMAND(ID_TOOLS_CONFIGWIZARD, OnToolsConfigwizard)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_CONFIGWIZARD, OnUpdateRecorderStopped)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_STATE, OnUpdateRecorderState)
    // The schedule (MainFrmSchedule.cpp).
    ON_COMMAND(ID_TOOLS_TIMER, OnToolsTimer)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_TIMER, OnUpdateRecorderStopped)
    ON_MESSAGE(WM_ALARMCLOCK, OnAlarmClock)
END_MESSAGE_MAP()

namespace
{

const UINT INDICATORS[] = {ID_SEPARATOR, ID_INDICATOR_STATE};

// The recorder's state: 0 stopped, 1 recording, 2 paused.
int RecorderState()
{
    return theApp.m_pVideoRecorder ? theApp.m_pVideoRecorder->GetState() : 0;
}

} // namespace

CMainFrame::CMainFrame() : m_bIconized(FALSE), m_bMinimized(FALSE), m_bClosing(FALSE)
{
    DbgTrace(3, "[CMainFrame: Constructor]");
}

CMainFrame::~CMainFrame()
{
    DbgTrace(3, "[CMainFrame: Destructor]");
    RemoveAllAlarms();
}

LPCTSTR CMainFrame::RegisterSimilarClass(LPCTSTR pszNewName, LPCTSTR pszBaseName)
{
    DbgTrace(3, "[RegisterSimilarClass]");
    WNDCLASS wc = {};
    HINSTANCE hInstance = AfxGetInstanceHandle();
    if (!GetClassInfo(hInstance, pszBaseName, &wc)) {
        DbgTrace(1, "  Could not find window class %s", pszBaseName);
        return NULL;
    }
    wc.hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    wc.lpszClassName = pszNewName;
    wc.hInstance = hInstance;
    WNDCLASS existing;
    if (!GetClassInfo(hInstance, pszNewName, &existing) && !RegisterClass(&wc)) {
        DbgTrace(1, "  Could not register window class %s", pszNewName);
        return NULL;
    }
    DbgTrace(3, "[  '%s' class has been registered.]", pszNewName);
    return pszNewName;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    DbgTrace(3, "[CMainFrame::PreCreateWindow]");
    if (!CBCGFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The class is named after the product, once for the life of the program.
    static CString s_strClassName;
    static LPCTSTR s_pszClass = NULL;
    if (!s_pszClass) {
        s_strClassName.LoadString(IDS_APP_TITLE);
        s_pszClass = RegisterSimilarClass(s_strClassName, cs.lpszClass);
        if (!s_pszClass)
            return FALSE;
    }
    cs.style &= ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
    cs.lpszName = AppGetName();
    SetTitle(AppGetName());
    cs.lpszClass = s_pszClass;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    DbgTrace(3, "[CMainFrame::OnCreate]");
    if (CBCGFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    static CRuntimeClass* const LOOKS[] = {RUNTIME_CLASS(CBCGVisualManager), RUNTIME_CLASS(CBCGVisualManagerXP),
                                           RUNTIME_CLASS(CBCGVisualManager2003), RUNTIME_CLASS(CBCGWinXPVisualManager),
                                           RUNTIME_CLASS(CBCGVisualManagerVS2005)};
    UINT nLook = g_Options.get_AppLook();
    if (nLook < sizeof LOOKS / sizeof LOOKS[0])
        CBCGVisualManager::SetDefaultManager(LOOKS[nLook]);

    if (!m_wndMenuBar.Create(this))
        DbgTrace(1, "Failed to create menubar");
    else
        m_wndMenuBar.SetBarStyle(m_wndMenuBar.GetBarStyle() | CBRS_SIZE_DYNAMIC);

    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(INDICATORS, 2)) {
        DbgTrace(1, "Failed to create status bar");
        return -1;
    }

    EnableDocking(CBRS_ALIGN_ANY);
    CString strCaption;
    strCaption.LoadString(IDS_PAGE_SCREEN);
    if (!m_wndCaptionBar.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, this, ID_VIEW_CAPTION_BAR)) {
        DbgTrace(1, "Failed to create caption bar");
        return -1;
    }
    m_wndCaptionBar.SetText(strCaption, CBCGCaptionBar::ALIGN_CENTER);
    if (m_wndMenuBar.GetSafeHwnd())
        DockControlBar(&m_wndMenuBar);
    SetAlarms();
    return 0;
}

void CMainFrame::RecalcLayout(BOOL bNotify)
{
    DbgTrace(7, "[CMainFrame::RecalcLayout]");
    CBCGFrameWnd::RecalcLayout(bNotify);
    PostMessage(WM_NEWSIZE);
}

LRESULT CMainFrame::OnNewSize(WPARAM, LPARAM)
{
    DbgTrace(7, "[CMainFrame::OnNewSize]");
    CKrovView* pView = dynamic_cast<CKrovView*>(GetActiveView());
    if (pView)
        pView->ResizeParentToFit(FALSE);
    return 0;
}

void CMainFrame::SetCaptionText(LPCTSTR pszText)
{
    m_wndCaptionBar.SetText(pszText, CBCGCaptionBar::ALIGN_CENTER);
}

void CMainFrame::Minimize(BOOL bMinimize)
{
    DbgTrace(3, "[CMainFrame::Minimize]: bMinimize=%s", bMinimize ? "TRUE" : "FALSE");
    if (bMinimize) {
        ShowWindow(SW_MINIMIZE);
        m_bMinimized = TRUE;
    } else {
        ShowWindow(SW_RESTORE);
        AppSetForegroundWindow(m_hWnd);
        m_bMinimized = FALSE;
    }
}

void CMainFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CBCGFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    // The splash goes at the first activation, a second later.
    if (theApp.m_pSplash) {
        Sleep(1000);
        delete theApp.m_pSplash;
        theApp.m_pSplash = NULL;
    }
}

void CMainFrame::OnClose()
{
    DbgTrace(3, "[CMainFrame::OnClose]");
    m_bClosing = TRUE;
    if (RecorderState() != 0 && AppShowQuestion(IDS_STILL_WORKING_QUESTION) != IDYES) {
        m_bClosing = FALSE;
        return;
    }
    CBCGFrameWnd::OnClose();
}

void CMainFrame::OnViewCaptionBar()
{
    ShowControlBar(&m_wndCaptionBar, !m_wndCaptionBar.IsWindowVisible(), FALSE);
    RecalcLayout();
}

void CMainFrame::OnUpdateViewCaptionBar(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_wndCaptionBar.IsWindowVisible());
}

void CMainFrame::OnUpdateRecorderStopped(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(RecorderState() == 0);
}

void CMainFrame::OnUpdateRecorderState(CCmdUI* pCmdUI)
{
    static const UINT STATE_TEXTS[] = {IDS_STATE_READY, IDS_STATE_RECORDING, IDS_STATE_PAUSED};
    int nState = RecorderState();
    CString strState;
    strState.LoadString(STATE_TEXTS[nState >= 0 && nState <= 2 ? nState : 0]);
    pCmdUI->SetText(strState);
}

void CMainFrame::OnToolsConfigwizard()
{
    DbgTrace(3, "[CMainFrame::OnToolsConfigwizard]");
    CConfigWizardDlg dialog;
    if (dialog.DoModal() != IDOK)
        return;
    // The video and audio wizards the user chose run here once they are part of the program.
}
