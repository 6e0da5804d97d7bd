// CBCGFrameWnd: the kit's frame. Its bars (menu bar, tool bars, caption and status bars) are
// laid out in the order they were made, each on its side, with the view in the space left; the
// menu bar opens its popups through OnShowPopupMenu, which a frame may override to change a
// popup before it shows. Alt with an access key opens the menu bar's item. The workspace
// restores the frame's position and bars when it loads and saves them when it closes.
#pragma once
#include "BCGMenuBar.h"
#include <memory>
#include <vector>

class CBCGFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CBCGFrameWnd)
public:
    CBCGFrameWnd();
    ~CBCGFrameWnd() override;

    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL);
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // Shows or hides a bar and lays the frame out again (bDelay: later).
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate = FALSE);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A popup of the kit is about to open; FALSE keeps it closed.
    virtual BOOL OnShowPopupMenu(CBCGPopupMenu* pMenuPopup);
    CBCGMenuBar* GetMenuBar() const;

    // The bars in the order they were made (called by the bars themselves).
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    int GetControlBarCount() const { return (int)m_Bars.size(); }
    // The i-th bar, NULL when its window is gone.
    CControlBar* GetControlBarAt(int i) const;

    // Tool bars the user makes while customising: empty, shown below the others, titled by the
    // user, and the frame's own (it frees them). Ids from uiFirstUserToolBarId on; NULL when
    // every id is taken or the window cannot be made.
    static const UINT uiFirstUserToolBarId = AFX_IDW_CONTROLBAR_FIRST + 40;
    static const UINT uiLastUserToolBarId = AFX_IDW_CONTROLBAR_FIRST + 79;
    // uiID 0: the first free id (the workspace gives the id the bar had).
    CBCGToolBar* CreateUserToolBar(LPCTSTR lpszName, UINT uiID = 0);
    CBCGToolBar* GetUserToolBar(UINT uiID) const;
    // A user's tool bar goes (the program's own bars are not deleted: FALSE).
    BOOL DeleteUserToolBar(CBCGToolBar* pBar);
    BOOL IsUserToolBar(const CBCGToolBar* pBar) const;
    int GetUserToolBarCount() const { return (int)m_UserBars.size(); }

protected:
    std::vector<std::unique_ptr<CBCGToolBar>> m_UserBars;
    struct BarEntry {
        CControlBar* pBar;
        HWND hWnd; // the bar is only touched while this window is still bound to it
    };
    std::vector<BarEntry> m_Bars;
    DWORD m_dwDockStyle;

    void OnClose();
    void OnDestroy();
    void OnSysCommand(UINT nID, LPARAM lParam);
    LRESULT OnSysChar(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// Registers a bar with its frame when that is a kit frame (the bars call it after creation).
void BCGRegisterControlBar(CControlBar* pBar);
