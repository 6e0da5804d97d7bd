// MainFrm.cpp: the main window's creation and placement, its bars, menu and tray icon.
#include "MainFrm.h"

#include "HotKeys.h"
#include "LanguageFile.h"
#include "PellwickApp.h"
#include "PellwickView.h"
#include "ShellUtil.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

namespace
{

const UINT INDICATORS[] = {ID_SEPARATOR, ID_INDICATOR_SELECTION, ID_INDICATOR_SIZE};

const UINT SMALL_MAIN_BUTTONS[] = {
    ID_FILE_OPEN,        ID_FILE_SAVE,       ID_FILE_SEND_MAIL, ID_SEPARATOR,       ID_EDIT_CUT,
    ID_EDIT_COPY,        ID_EDIT_PASTE,      ID_EDIT_UNDO,      ID_EDIT_REDO,       ID_SEPARATOR,
    ID_IMAGE_EDITOR,     ID_EXTERNAL_EDITOR, ID_SEPARATOR,      ID_FILE_PRINT,      ID_SEPARATOR,
    ID_ENABLE_SELECTION, ID_ZOOM_OUT,        ID_ZOOM_IN,        ID_IMAGES_GALLERY,  ID_HTML_BACKGROUND,
    ID_SEPARATOR,        ID_SEPARATOR,       ID_SEPARATOR,      ID_OPTIONS_SAVINGS, ID_OPTIONS_PREFERENCES,
    ID_SEPARATOR,        ID_APP_ABOUT};
const int SMALL_ZOOM_INDEX = 21;

const UINT BIG_MAIN_BUTTONS[] = {ID_FILE_SAVE,        ID_EDIT_COPY, ID_EDIT_PASTE,      ID_SEPARATOR,
                                 ID_EDIT_UNDO,        ID_EDIT_REDO, ID_IMAGE_EDITOR,    ID_SEPARATOR,
                                 ID_ENABLE_SELECTION, ID_ZOOM_OUT,  ID_ZOOM_IN,         ID_ZOOM_COMBO,
                                 ID_IMAGES_GALLERY,   ID_SEPARATOR, ID_OPTIONS_SAVINGS, ID_OPTIONS_PREFERENCES};

const UINT SMALL_CAPTURE_BUTTONS[] = {ID_CAPTURE_REGION,      ID_CAPTURE_FIXED,      ID_CAPTURE_SCREEN,
                                      ID_CAPTURE_WINDOWS,     ID_CAPTURE_AUTOSCROLL, ID_CAPTURE_COLOR,
                                      ID_SEPARATOR,           ID_CAPTURE_REPEAT,     ID_CAPTURE_FRAME,
                                      ID_CAPTURE_TIMER,       ID_SEPARATOR,          ID_CAPTURE_CURSOR_TOGGLE,
                                      ID_CAPTURE_HIDE_TOGGLE, ID_CAPTURE_VIDEO};

const UINT BIG_CAPTURE_BUTTONS[] = {
    ID_CAPTURE_REGION, ID_CAPTURE_FIXED, ID_CAPTURE_SCREEN,        ID_CAPTURE_WINDOWS,     ID_CAPTURE_AUTOSCROLL,
    ID_CAPTURE_COLOR,  ID_SEPARATOR,     ID_CAPTURE_CURSOR_TOGGLE, ID_CAPTURE_HIDE_TOGGLE, ID_CAPTURE_VIDEO};

const char* const ZOOM_ITEMS[] = {"25%", "50%", "75%", "100%", "200%", "300%", "400%", "Fit to window"};

LPCTSTR FrameClass()
{
    static CString s_strClass;
    if (s_strClass.IsEmpty()) {
        WNDCLASSA wc;
        memset(&wc, 0, sizeof(wc));
        if (!::GetClassInfoA(AfxGetInstanceHandle(), "PellwickClass", &wc)) {
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = ::DefWindowProcA;
            wc.hInstance = AfxGetInstanceHandle();
            wc.hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
            wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
            wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
            wc.lpszClassName = "PellwickClass";
            ::RegisterClassA(&wc);
        }
        s_strClass = "PellwickClass";
    }
    return s_strClass;
}

} // namespace

CMainFrame* GetMainFrame()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

CMainFrame::CMainFrame() : m_wndStatusBar(100), m_bInTray(false)
{
    m_szZoomText[0] = '\0';
}

CMainFrame::~CMainFrame() {}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.lpszClass = FrameClass();
    cs.cx = 635;
    cs.cy = 475;
    cs.x = (::GetSystemMetrics(SM_CXSCREEN) - cs.cx) / 2;
    cs.y = (::GetSystemMetrics(SM_CYSCREEN) - cs.cy) / 2;
    HKEY hKey;
    CString strKey = GetSettingsKeyPath(theApp.m_pszRegistryKey, theApp.m_pszAppName);
    if (RegOpenKeyExA(HKEY_CURRENT_USER, strKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
        auto read = [&](LPCTSTR pszName, int& nValue) {
            DWORD n = 0, nSize = sizeof(n), nType = 0;
            if (RegQueryValueExA(hKey, pszName, NULL, &nType, (BYTE*)&n, &nSize) == ERROR_SUCCESS && nSize == sizeof(n))
                nValue = (int)n;
        };
        int nRight = cs.x + cs.cx, nBottom = cs.y + cs.cy;
        bool bRight = false, bBottom = false;
        read("Left", cs.x);
        read("Top", cs.y);
        {
            int n = INT_MIN;
            read("Right", n);
            if (n != INT_MIN) {
                nRight = n;
                bRight = true;
            }
            n = INT_MIN;
            read("Bottom", n);
            if (n != INT_MIN) {
                nBottom = n;
                bBottom = true;
            }
        }
        if (bRight)
            cs.cx = nRight - cs.x;
        if (bBottom)
            cs.cy = nBottom - cs.y;
        RegCloseKey(hKey);
    }
    return TRUE;
}

BOOL CMainFrame::CreateMainToolBar(bool bBig)
{
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, dwStyle, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR))
        return FALSE;
    HIMAGELIST hNormal = NULL, hDisabled = NULL;
    if (bBig) {
        m_wndToolBar.SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
        LoadToolbarImageList(IDB_MAINBAR_BIG, &hNormal, 40, 32, 13, 0xFF00FF);
        LoadToolbarImageList(IDB_MAINBAR_BIG_DISABLED, &hDisabled, 40, 32, 13, 0xFF00FF);
        m_wndToolBar.SetSizes(CSize(48, 40), CSize(40, 32));
        m_wndToolBar.SetImageList(hNormal, hDisabled);
        m_wndToolBar.SetButtons(BIG_MAIN_BUTTONS, sizeof(BIG_MAIN_BUTTONS) / sizeof(UINT));
        m_wndToolBar.SetDropDown(m_wndToolBar.CommandToIndex(ID_ZOOM_COMBO), TRUE);
    } else {
        LoadToolbarImageList(IDB_MAINBAR_SMALL, &hNormal, 16, 15, 19, 0xFF00FF);
        LoadToolbarImageList(IDB_MAINBAR_SMALL_DISABLED, &hDisabled, 16, 15, 19, 0xFF00FF);
        m_wndToolBar.SetSizes(CSize(23, 22), CSize(16, 15));
        m_wndToolBar.SetImageList(hNormal, hDisabled);
        m_wndToolBar.SetButtons(SMALL_MAIN_BUTTONS, sizeof(SMALL_MAIN_BUTTONS) / sizeof(UINT));
        m_wndToolBar.SetButtonInfo(SMALL_ZOOM_INDEX, ID_ZOOM_COMBO, TBBS_SEPARATOR, 80);
        CRect rc;
        m_wndToolBar.GetItemRect(SMALL_ZOOM_INDEX, &rc);
        rc.bottom = rc.top + 300;
        if (!m_wndToolBar.m_Combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, rc, &m_wndToolBar,
                                         ID_ZOOM_COMBO))
            return FALSE;
        LOGFONTA lf;
        memset(&lf, 0, sizeof(lf));
        lf.lfHeight = -12;
        lf.lfWeight = FW_BOLD;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        strcpy(lf.lfFaceName, "MS Sans Serif");
        m_wndToolBar.m_Font.CreateFontIndirect(&lf);
        m_wndToolBar.m_Combo.SetFont(&m_wndToolBar.m_Font);
        for (const char* pszItem : ZOOM_ITEMS)
            m_wndToolBar.m_Combo.AddString(pszItem);
        m_wndToolBar.m_Combo.SetCurSel(3);
    }
    CString strTitle;
    strTitle.LoadString(IDS_TOOLBAR);
    m_wndToolBar.SetWindowText(strTitle);
    return TRUE;
}

BOOL CMainFrame::CreateCaptureBar(bool bBig)
{
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    // Its own bar id: the View menu's Toolbar command names the main tool bar alone.
    if (!m_wndCaptureBar.CreateEx(this, TBSTYLE_FLAT, dwStyle, CRect(0, 0, 0, 0), ID_VIEW_CAPTUREBAR_BAR))
        return FALSE;
    HIMAGELIST hNormal = NULL;
    if (bBig) {
        LoadToolbarImageList(IDB_CAPTUREBAR_BIG, &hNormal, 40, 32, 13, 0xFF00FF);
        m_wndCaptureBar.SetSizes(CSize(48, 40), CSize(40, 32));
        m_wndCaptureBar.SetImageList(hNormal, NULL, hNormal);
        m_wndCaptureBar.SetButtons(BIG_CAPTURE_BUTTONS, sizeof(BIG_CAPTURE_BUTTONS) / sizeof(UINT));
    } else {
        LoadToolbarImageList(IDB_CAPTUREBAR_SMALL, &hNormal, 16, 15, 12, 0xFF00FF);
        m_wndCaptureBar.SetSizes(CSize(23, 22), CSize(16, 15));
        m_wndCaptureBar.SetImageList(hNormal, NULL, hNormal);
        m_wndCaptureBar.SetButtons(SMALL_CAPTURE_BUTTONS, sizeof(SMALL_CAPTURE_BUTTONS) / sizeof(UINT));
    }
    for (UINT nID : {ID_CAPTURE_TIMER, ID_CAPTURE_CURSOR_TOGGLE, ID_CAPTURE_HIDE_TOGGLE}) {
        int nIndex = m_wndCaptureBar.CommandToIndex(nID);
        if (nIndex >= 0)
            m_wndCaptureBar.SetButtonStyle(nIndex, TBBS_CHECKBOX);
    }
    CString strTitle;
    strTitle.LoadString(IDS_CAPTUREBAR);
    m_wndCaptureBar.SetWindowText(strTitle);
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!CreateMainToolBar(theApp.ToolBarBtnSize != 0) || !CreateCaptureBar(theApp.CaptureBarBtnSize != 0))
        return -1;
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(INDICATORS, sizeof(INDICATORS) / sizeof(UINT)))
        return -1;
    m_wndStatusBar.GetProgressCtrl().SetRange(0, 100);
    m_wndStatusBar.GetProgressCtrl().SetPos(0);
    m_wndStatusBar.GetProgressCtrl().SetStep(1);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_TOP);
    m_wndCaptureBar.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    return 0;
}

BOOL CMainFrame::DestroyWindow()
{
    if (!IsIconic() && m_hWnd) {
        CRect rc;
        GetWindowRect(&rc);
        HKEY hKey;
        CString strKey = GetSettingsKeyPath(theApp.m_pszRegistryKey, theApp.m_pszAppName);
        if (RegOpenKeyExA(HKEY_CURRENT_USER, strKey, 0, KEY_WRITE, &hKey) == ERROR_SUCCESS) {
            const struct {
                const char* pszName;
                LONG nValue;
            } values[] = {{"Left", rc.left}, {"Top", rc.top}, {"Right", rc.right}, {"Bottom", rc.bottom}};
            for (const auto& v : values) {
                DWORD n = (DWORD)v.nValue;
                RegSetValueExA(hKey, v.pszName, 0, REG_DWORD, (const BYTE*)&n, sizeof(n));
            }
            RegCloseKey(hKey);
        } else {
            ShowWarningId(IDS_REGISTRY_ERROR);
        }
    }
    if (m_bInTray) {
        NOTIFYICONDATAA nid;
        memset(&nid, 0, sizeof(nid));
        nid.cbSize = sizeof(nid);
        nid.hWnd = m_hWnd;
        nid.uID = IDR_MAINFRAME;
        ::Shell_NotifyIconA(NIM_DELETE, &nid);
        m_bInTray = false;
    }
    return CFrameWnd::DestroyWindow();
}

HMENU CMainFrame::BuildMainMenu()
{
    m_MainMenu.LoadMenu(IDR_MAINFRAME);
    const UINT TOOLBARS[] = {IDR_MAINFRAME, IDR_CAPTURETOOLS, IDR_OTHERTOOLS};
    m_MainMenu.LoadToolbars(TOOLBARS, 3);
    if (g_pLanguage && !g_pLanguage->Menus().empty())
        g_pLanguage->TranslateMenu(m_MainMenu, IDR_MAINFRAME);
    DrawMenuBar();
    return m_MainMenu.m_hMenu;
}

void CMainFrame::SetZoomText(int nPercent)
{
    snprintf(m_szZoomText, sizeof(m_szZoomText), "%d%%", nPercent);
    if (m_wndToolBar.m_Combo.m_hWnd)
        m_wndToolBar.m_Combo.SetWindowText(m_szZoomText);
}

void CMainFrame::SetStatusText(LPCTSTR pszText)
{
    if (m_wndStatusBar.m_hWnd)
        m_wndStatusBar.SetPaneText(0, pszText);
}

void CMainFrame::SetTrayMode(bool bToTray, bool bIconOnly)
{
    if (!bIconOnly) {
        if (bToTray) {
            ShowWindow(SW_HIDE);
        } else {
            ShowWindow(SW_SHOW);
            if (IsIconic())
                ShowWindow(SW_RESTORE);
            ::SetForegroundWindow(m_hWnd);
            m_wndToolBar.RedrawWindow();
            m_wndCaptureBar.RedrawWindow();
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
    }
    if (bToTray == m_bInTray)
        return;
    NOTIFYICONDATAA nid;
    memset(&nid, 0, sizeof(nid));
    nid.cbSize = sizeof(nid);
    nid.hWnd = m_hWnd;
    nid.uID = IDR_MAINFRAME;
    nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    nid.uCallbackMessage = WM_TRAYICON;
    nid.hIcon = (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, 16, 16, 0);
    lstrcpynA(nid.szTip, theApp.m_pszAppName, sizeof(nid.szTip));
    ::Shell_NotifyIconA(bToTray ? NIM_ADD : NIM_DELETE, &nid);
    m_bInTray = bToTray;
}

BOOL CMainFrame::IsCommandEnabled(UINT nID)
{
    class CProbe : public CCmdUI
    {
    public:
        BOOL m_bOn = TRUE;
        BOOL m_bAsked = FALSE;
        void Enable(BOOL bOn) override
        {
            m_bOn = bOn;
            m_bAsked = TRUE;
            m_bEnableChanged = TRUE;
        }
        void SetCheck(int) override {}
        void SetText(LPCTSTR) override {}
    } probe;
    probe.m_nID = nID;
    probe.DoUpdate(this, TRUE);
    return probe.m_bOn;
}

void CMainFrame::ShowTrayMenu()
{
    static const UINT ITEMS[] = {ID_TRAY_RESTORE,
                                 0,
                                 ID_OPTIONS_SAVINGS,
                                 ID_OPTIONS_PREFERENCES,
                                 0,
                                 ID_CAPTURE_REGION,
                                 ID_CAPTURE_FIXED,
                                 ID_CAPTURE_SCREEN,
                                 ID_CAPTURE_WINDOWS,
                                 ID_CAPTURE_COLOR,
                                 ID_CAPTURE_VIDEO,
                                 0,
                                 ID_CAPTURE_AUTOSCROLL,
                                 ID_CAPTURE_SEMISCROLL,
                                 ID_CAPTURE_MANUALSCROLL,
                                 0,
                                 ID_CAPTURE_REPEAT,
                                 ID_CAPTURE_FRAME,
                                 ID_CAPTURE_TIMER,
                                 0,
                                 ID_APP_EXIT};
    BCMenu menu;
    menu.CreatePopupMenu();
    bool bLastSeparator = true;
    for (UINT nID : ITEMS) {
        if (nID == 0) {
            if (!bLastSeparator)
                menu.AppendODMenu(NULL, MF_SEPARATOR);
            bLastSeparator = true;
            continue;
        }
        CString strText;
        if (nID == ID_TRAY_RESTORE) {
            strText.LoadString(IDS_RESTORE);
        } else if (nID == ID_CAPTURE_TIMER) {
            strText.LoadString(theApp.m_bTimerRunning ? IDS_STOP_TIMER : IDS_START_TIMER);
            strText += "\t" + HotkeyText(theApp.HotKeys[10]);
        } else {
            GetMenuTextWithHotkey(nID, strText);
        }
        UINT nFlags = MF_STRING | (nID == ID_TRAY_RESTORE || IsCommandEnabled(nID) ? 0 : MF_GRAYED);
        menu.AppendODMenu(strText, nFlags, nID);
        bLastSeparator = false;
    }
    const UINT TOOLBARS[] = {IDR_MAINFRAME, IDR_CAPTURETOOLS};
    menu.LoadToolbars(TOOLBARS, 2);
    POINT pt;
    ::GetCursorPos(&pt);
    ::SetForegroundWindow(m_hWnd);
    ::TrackPopupMenu(menu.m_hMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hWnd, NULL);
    PostMessage(WM_NULL);
}

CString CMainFrame::CommandLinePath(const CString& strCommandLine, const CString& strProgramFolder)
{
    CString strPath = strCommandLine;
    strPath.Remove('"');
    strPath.Trim();
    bool bAbsolute = (strPath.GetLength() > 1 && strPath[1] == ':') ||
                     (strPath.GetLength() > 1 && strPath[0] == '\\' && strPath[1] == '\\');
    if (!bAbsolute)
        strPath = strProgramFolder + strPath;
    char szFull[MAX_PATH * 4];
    DWORD n = ::GetFullPathNameA(strPath, sizeof(szFull), szFull, NULL);
    return n > 0 && n < sizeof(szFull) ? CString(szFull) : strPath;
}
