// MainFrm.cpp: the main window: its class, its bars and layout, activation and closing,
// and which commands are enabled in which recording state.
#include "MainFrm.h"

#include "AlarmClock.h"
#include "AppWindows.h"
#include "ControlPanel.h"
#include "KrovApp.h"
#include "KrovMessages.h"
#include "KrovView.h"
#include "Options.h"
#include "ScreenGrab.h"
#include "SplashWnd.h"
#include "VideoRecorder.h"
#include "dbg_util.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CBCGFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CBCGFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_ACTIVATE()
    ON_WM_TIMER()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_SYSCOMMAND()
    ON_MESSAGE(WM_COPYDATA, OnSvctlCmd)
    ON_MESSAGE(WM_HOTKEY, OnHotkey)
    ON_MESSAGE(WM_NEWSIZE, OnNewSize)
    ON_MESSAGE(WM_SYSTRAY, OnSysTray)
    ON_MESSAGE(WM_SCREENAREA, OnScreenArea)
    ON_MESSAGE(WM_STOPRECORD, OnStopRecord)
    ON_MESSAGE(WM_ALARMCLOCK, OnAlarmClock)
    ON_MESSAGE(WM_APP_RECORDING_COMPLETE, RecordingComplete)
    ON_MESSAGE(WM_RECORDINGERROR, RecordingError)
    ON_MESSAGE(WM_CODECSTATEERROR, OnCodecStateError)
    ON_REGISTERED_MESSAGE(BCGM_TOOLBARMENU, OnToolbarContextMenu)
    ON_REGISTERED_MESSAGE(BCGM_CUSTOMIZETOOLBAR, OnCustomizeToolbar)
    ON_COMMAND(ID_VIEW_CAPTION_BAR, OnViewCaptionBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_CAPTION_BAR, OnUpdateViewCaptionBar)
    ON_COMMAND(ID_VIEW_CUSTOMIZE, OnViewCustomize)
    ON_COMMAND(ID_FILE_STARTRECORD, OnFileStartRecord)
    ON_UPDATE_COMMAND_UI(ID_FILE_STARTRECORD, OnUpdateRecorderStopped)
    ON_COMMAND(ID_FILE_STOPRECORD, OnFileStopRecord)
    ON_UPDATE_COMMAND_UI(ID_FILE_STOPRECORD, OnUpdateRecorderRunning)
    ON_COMMAND(ID_FILE_PAUSERESUME, OnFilePauseResume)
    ON_COMMAND(ID_FILE_FEWFRAMES, OnFileFewFrames)
    ON_UPDATE_COMMAND_UI(ID_FILE_FEWFRAMES, OnUpdateRecorderPaused)
    ON_COMMAND(ID_SCREEN_SELECTRECTANGLE, OnScreenSelectRectangle)
    ON_UPDATE_COMMAND_UI(ID_SCREEN_SELECTRECTANGLE, OnUpdateRecorderStopped)
    ON_COMMAND(ID_SCREEN_SELECTWINDOW, OnScreenSelectWindow)
    ON_UPDATE_COMMAND_UI(ID_SCREEN_SELECTWINDOW, OnUpdateRecorderStopped)
    ON_COMMAND(ID_SCREEN_SHOW, OnScreenShow)
    ON_UPDATE_COMMAND_UI(ID_SCREEN_SHOW, OnUpdateRecorderStopped)
    ON_COMMAND(ID_TRAY_RESTORE, OnRestore)
    ON_COMMAND(ID_TOOLS_TIMER, OnToolsTimer)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_TIMER, OnUpdateRecorderStopped)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_STATE, OnUpdateRecorderState)
    // Launchers and other commands (MainFrmLaunch.cpp).
    ON_COMMAND(ID_TOOLS_CONFIGWIZARD, OnToolsConfigwizard)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_CONFIGWIZARD, OnUpdateRecorderStopped)
    ON_COMMAND(ID_TOOLS_PELLWICK, OnToolsPellwick)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_PELLWICK, OnUpdateRecorderStopped)
    ON_COMMAND(ID_TOOLS_ZEMBLIN, OnToolsZemblin)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_ZEMBLIN, OnUpdateRecorderStopped)
    ON_COMMAND(ID_TOOLS_CONVERT, OnToolsConvert)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_CONVERT, OnUpdateRecorderStopped)
    ON_COMMAND(ID_TOOLS_PUBLISH, OnToolsPublish)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_PUBLISH, OnUpdateRecorderStopped)
    ON_COMMAND(ID_TOOLS_SCREENSHOTS, OnToolsScreenshots)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_SCREENSHOTS, OnUpdateRecorderStopped)
    ON_COMMAND(ID_TOOLS_DEBUG, OnToolsDebug)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_DEBUG, OnUpdateRecorderStopped)
    ON_COMMAND(ID_TOOLS_RESTOREDEFAULTSETTINGS, OnToolsRestoreDefaultSettings)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_RESTOREDEFAULTSETTINGS, OnUpdateRecorderStopped)
    ON_COMMAND(ID_TOOLS_RESTORECOMPONENTS, OnToolsRestoreCorruptedComponents)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_RESTORECOMPONENTS, OnUpdateRecorderStopped)
    ON_COMMAND(ID_FILE_PLAY, OnFilePlay)
    ON_UPDATE_COMMAND_UI(ID_FILE_PLAY, OnUpdateFilePlay)
    ON_COMMAND(ID_HELP_SENDBUGREPORT, OnHelpSendbugreport)
    ON_COMMAND(ID_HELP_INDEX_PAGE, OnHelpContent)
    ON_COMMAND(ID_HELP_USING, OnHelpUsing)
    ON_COMMAND(ID_HELP_PERFORMANCE, OnHelpPerformance)
    ON_COMMAND(ID_HELP_TROUBLESHOOTING, OnHelpTroubleshooting)
    ON_COMMAND(ID_HELP_QUICKSTART, OnHelpQuickStart)
    ON_WM_HELPINFO()
    ON_MESSAGE(WM_RESTARTWINDOWS, OnRestartWindows)
    // The schedule (MainFrmSchedule.cpp).
END_MESSAGE_MAP()

namespace
{

const UINT INDICATORS[] = {ID_SEPARATOR, ID_INDICATOR_STATE};

// The commands the kit's menus show from the start.
const UINT BASIC_COMMANDS[] = {
    ID_HELP_INDEX_PAGE,
    ID_HELP_QUICKSTART,
    ID_HELP_USING,
    ID_TOOLBAR_LIST,
    ID_VIEW_TOOLBAR,
    ID_VIEW_CUSTOMIZE,
    ID_VIEW_STATUS_BAR,
    ID_VIEW_OFFICE2000,
    ID_VIEW_OFFICE2003,
    ID_VIEW_OFFICEXP,
    ID_VIEW_WINDOWSXP,
    ID_VIEW_VSNET2005,
    ID_FILE_STARTRECORD,
    ID_FILE_STOPRECORD,
    ID_FILE_PAUSERESUME,
    ID_APP_EXIT,
    ID_TOOLS_DEBUG,
    ID_TOOLS_CONVERT,
    ID_TOOLS_CONFIGWIZARD,
    ID_TOOLS_SCREENSHOTS,
    ID_TOOLS_ZEMBLIN,
    ID_TOOLS_PUBLISH,
    ID_SCREEN_SELECTRECTANGLE,
    ID_SCREEN_SELECTWINDOW,
    ID_SCREEN_SHOW,
    ID_TOOLS_TIMER,
    ID_TOOLS_PELLWICK,
    ID_TOOLS_RESTOREDEFAULTSETTINGS,
};

// Buttons of the tool bar that show a text label, with their strings.
const struct {
    int nButton;
    UINT nText;
} TOOLBAR_LABELS[] = {
    {1, IDS_TOOLBAR_RECORD}, {3, IDS_TOOLBAR_PAUSE}, {7, IDS_TOOLBAR_RECTANGLE},
    {8, IDS_TOOLBAR_WINDOW}, {12, IDS_TOOLBAR_HELP},
};

} // namespace

int CMainFrame::RecorderState()
{
    return theApp.m_pVideoRecorder ? theApp.m_pVideoRecorder->GetState() : CVideoRecorder::STOPPED;
}

CMainFrame::CMainFrame()
    : m_bIconized(FALSE), m_bMinimized(FALSE), m_bClosing(FALSE), m_pControlPanel(NULL), m_nPanKeys(0), m_bTest(FALSE),
      m_Alarms(10), m_pGrabState(NULL), m_bSheduleDlgOpen(FALSE)
{
    DbgTrace(3, "[CMainFrame: Constructor]");
    ResetCountdowns();
}

CMainFrame::~CMainFrame()
{
    DbgTrace(3, "[CMainFrame: Destructor]");
    delete m_pControlPanel;
    RemoveAllAlarms();
    delete m_pGrabState;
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
    CBCGToolBar::SetBasicCommands(BASIC_COMMANDS, sizeof BASIC_COMMANDS / sizeof BASIC_COMMANDS[0]);

    if (!m_wndMenuBar.Create(this))
        DbgTrace(1, "Failed to create menubar");
    else
        m_wndMenuBar.SetBarStyle(m_wndMenuBar.GetBarStyle() | CBRS_SIZE_DYNAMIC);

    if (!CreateToolBar()) {
        DbgTrace(1, "Failed to create toolbar");
        return -1;
    }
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
    DockControlBar(&m_wndToolBar);
    SetAlarms();
    return 0;
}

BOOL CMainFrame::CreateToolBar()
{
    const BOOL bHighColour = globalData.m_nBitsPerPixel > 8;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY,
                               CRect(1, 1, 1, 1), ID_VIEW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME, bHighColour ? IDB_TOOLBAR_COLD : 0, bHighColour ? IDB_TOOLBAR_MENU : 0,
                                  FALSE, 0, 0, bHighColour ? IDB_TOOLBAR_HOT : 0))
        return FALSE;
    for (const auto& label : TOOLBAR_LABELS) {
        CString strText;
        strText.LoadString(label.nText);
        m_wndToolBar.SetButtonText(label.nButton, strText);
    }
    // The configuration wizard's button comes from the tools bar.
    CBCGToolBar tools;
    if (tools.CreateEx(this, TBSTYLE_FLAT, WS_CHILD) && tools.LoadToolBar(IDR_TOOLS)) {
        int nIndex = tools.CommandToIndex(ID_TOOLS_CONFIGWIZARD);
        if (nIndex >= 0) {
            DbgTrace(3, "  Toolbar button found\n");
            CBCGToolbarButton button(*tools.GetButton(nIndex));
            // Its picture joins the bar's own images.
            HICON hIcon = ImageList_GetIcon(tools.m_Images, button.m_iImage, ILD_NORMAL);
            button.m_iImage = hIcon ? m_wndToolBar.m_Images.Add(hIcon) : -1;
            if (hIcon)
                DestroyIcon(hIcon);
            m_wndToolBar.InsertButton(button);
            CString strConfigure;
            strConfigure.LoadString(IDS_TOOLBAR_CONFIGURE);
            m_wndToolBar.SetButtonText(m_wndToolBar.CommandToIndex(ID_TOOLS_CONFIGWIZARD), strConfigure);
        }
        tools.DestroyWindow();
    }
    m_wndToolBar.EnableTextLabels();
    CString strTitle, strCustomize;
    strTitle.LoadString(IDS_TOOLBAR_STANDARD);
    strCustomize.LoadString(IDS_TOOLBAR_CUSTOMIZE);
    m_wndToolBar.SetWindowText(strTitle);
    m_wndToolBar.EnableCustomizeButton(TRUE, ID_VIEW_CUSTOMIZE, strCustomize);
    return TRUE;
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
    // A disabled main window waits for a run or a dialog whose handler is on the stack (a
    // Brazzle run of the Screencast page, a modal dialog): closing now would take it away.
    if (!IsWindowEnabled()) {
        DbgTrace(3, "  Busy: not closed");
        return;
    }
    m_bClosing = TRUE;
    if (RecorderState() != CVideoRecorder::STOPPED) {
        if (AppShowQuestion(IDS_STILL_WORKING_QUESTION) != IDYES) {
            m_bClosing = FALSE;
            return;
        }
        OnFileStopRecord();
    }
    CBCGFrameWnd::OnClose();
}

BOOL CMainFrame::DestroyWindow()
{
    DbgTrace(3, "[CMainFrame::DestroyWindow]");
    RemoveFromSysTray();
    return CBCGFrameWnd::DestroyWindow();
}

BOOL CMainFrame::OnShowPopupMenu(CBCGPopupMenu* pMenuPopup)
{
    return CBCGFrameWnd::OnShowPopupMenu(pMenuPopup);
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

void CMainFrame::OnViewCustomize()
{
    DbgTrace(3, "[CMainFrame::OnViewCustomize]");
    // The sheet lists the commands of the menus; it deletes itself when it closes (or at once
    // when it cannot show).
    CBCGToolbarCustomize* pDlgCust = new CBCGToolbarCustomize(this, TRUE,
                                                              BCGCUSTOMIZE_MENU_SHADOWS | BCGCUSTOMIZE_TEXT_LABELS |
                                                                  BCGCUSTOMIZE_LOOK | BCGCUSTOMIZE_MENU_ANIMATIONS);
    pDlgCust->Create();
}

LRESULT CMainFrame::OnToolbarContextMenu(WPARAM, LPARAM lParam)
{
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    theApp.GetContextMenuManager()->ShowPopupMenu(IDR_POPUP_TOOLBAR, point.x, point.y, this);
    return 0;
}

LRESULT CMainFrame::OnCustomizeToolbar(WPARAM, LPARAM)
{
    DbgTrace(3, "[CMainFrame::OnCustomizeToolbar]");
    return 1;
}

void CMainFrame::OnUpdateRecorderStopped(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(RecorderState() == CVideoRecorder::STOPPED);
}

void CMainFrame::OnUpdateRecorderRunning(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(RecorderState() != CVideoRecorder::STOPPED);
}

void CMainFrame::OnUpdateRecorderPaused(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(RecorderState() == CVideoRecorder::PAUSED);
}

void CMainFrame::OnUpdateRecorderState(CCmdUI* pCmdUI)
{
    static const UINT STATE_TEXTS[] = {IDS_STATE_READY, IDS_STATE_RECORDING, IDS_STATE_PAUSED};
    int nState = RecorderState();
    CString strState;
    strState.LoadString(STATE_TEXTS[nState >= 0 && nState <= 2 ? nState : 0]);
    pCmdUI->SetText(strState);
}
