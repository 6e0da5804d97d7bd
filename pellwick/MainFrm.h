// MainFrm.h: Pellwick's main window: the owner-drawn main menu, the main tool bar with the
// zoom box, the dockable capture bar, the status bar with its progress control, the tray
// icon, the global hot keys and the post-capture actions.
#pragma once
#include <afxwin.h>
#include <afxext.h>

#include "BCMenu.h"
#include "WaitDialog.h"

// A tool bar that can hold a combo box (the main tool bar's zoom box).
class CPellwickToolBar : public CToolBar
{
public:
    CComboBox m_Combo;
    CFont m_Font;
};

class CMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    void SetTrayMode(bool bToTray, bool bIconOnly);
    bool IsInTray() const { return m_bInTray; }
    void SetZoomText(int nPercent);
    HMENU BuildMainMenu();
    BCMenu& GetMainMenu() { return m_MainMenu; }
    CStatusBarWithProgress& GetStatusBar() { return m_wndStatusBar; }
    CPellwickToolBar& GetToolBar() { return m_wndToolBar; }
    CPellwickToolBar& GetCaptureBar() { return m_wndCaptureBar; }
    void SetStatusText(LPCTSTR pszText);
    // Applies the zoom box's text (its selection, or the number typed).
    void ApplyZoomText();
    // TRUE when the command's update handler enables it.
    BOOL IsCommandEnabled(UINT nID);
    void ShowTrayMenu();
    // The file of the command line (a copy without quotes) as a full path.
    static CString CommandLinePath(const CString& strCommandLine, const CString& strProgramFolder);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    CPellwickToolBar m_wndToolBar, m_wndCaptureBar;
    CStatusBarWithProgress m_wndStatusBar;
    BCMenu m_MainMenu;
    char m_szZoomText[81];
    bool m_bInTray;

    BOOL CreateMainToolBar(bool bBig);
    BOOL CreateCaptureBar(bool bBig);
    void ShowZoomPopup(const RECT& rcButton);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnClose();
    LRESULT OnHotKey(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetEditText(WPARAM wParam, LPARAM lParam);
    LRESULT OnTrayIcon(WPARAM wParam, LPARAM lParam);
    LRESULT OnAfterCapture(WPARAM wParam, LPARAM lParam);
    LRESULT OnOpenCmdLineFile(WPARAM wParam, LPARAM lParam);
    LRESULT OnStartVideoCapture(WPARAM wParam, LPARAM lParam);
    LRESULT OnStopVideoCapture(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnCopyData(WPARAM wParam, LPARAM lParam);
    LRESULT OnMenuChar(WPARAM wParam, LPARAM lParam);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnZoomDropDown(NMHDR* pNotify, LRESULT* pResult);
    void OnZoomSelected();
    void OnAppExit();
    void OnTrayRestore();
    void OnToggleCursor();
    void OnUpdateToggleCursor(CCmdUI* pCmdUI);
    void OnToggleHide();
    void OnUpdateToggleHide(CCmdUI* pCmdUI);
    void OnToggleAskFrameName();
    void OnUpdateToggleAskFrameName(CCmdUI* pCmdUI);
    void OnViewCaptureBar();
    void OnUpdateViewCaptureBar(CCmdUI* pCmdUI);
    void OnVideo();
    void OnUpdateAlways(CCmdUI* pCmdUI);
    void OnHelpHowTo();
    void OnUpdateSelectionPane(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

CMainFrame* GetMainFrame();

// The remote-control message that shows Kestrova's window.
const WPARAM KESTROVA_REMOTE_CONTROL = 7777;
const ULONG_PTR KESTROVA_SHOW_WINDOW = 60;
// A second Pellwick hands its file to the first one with this WM_COPYDATA kind.
const ULONG_PTR PELLWICK_OPEN_FILE = 0x50574F46;
