// CBCGMenuBar: the frame's menu as a bar of buttons. It takes the frame's menu from the
// window; a button opens its popup under itself, and the popup's commands and update
// requests go to the frame as with a window menu. Alt with an item's access key opens it.
// CBCGPopupMenu: a popup the kit is about to show, and the program's popup settings (menu
// animation, and menu shadows on CBCGMenuBar), which every popup of the kit follows.
#pragma once
#include "BCGToolBar.h"

// A popup about to be shown by the kit (menu bar, context menus); the frame may change it.
class CBCGPopupMenu
{
public:
    CBCGPopupMenu(HMENU hMenu, CWnd* pOwner) : m_hMenu(hMenu), m_pOwner(pOwner) {}
    HMENU GetHMenu() const { return m_hMenu; }
    CWnd* GetOwner() const { return m_pOwner; }

    // Replaces the item of command uiCmd (in this popup or a popup under it) by a popup with
    // the items of the first popup of menu resource uiMenuResId, named lpszText (NULL: the
    // item's own text). FALSE when there is no such item or menu. The new popup belongs to the
    // menu from then on.
    BOOL ReplaceCommand(UINT uiCmd, UINT uiMenuResId, LPCTSTR lpszText = NULL);

    enum ANIMATION_TYPE { NO_ANIMATION, UNFOLD, SLIDE, SYSTEM_DEFAULT_ANIMATION };
    // How the kit's popups open, for the whole program (the system's way by default).
    static void SetAnimationType(ANIMATION_TYPE type) { m_AnimationType = type; }
    static ANIMATION_TYPE GetAnimationType() { return m_AnimationType; }

protected:
    HMENU m_hMenu;
    CWnd* m_pOwner;
    static ANIMATION_TYPE m_AnimationType;
};

// Shows a popup of the kit (TrackPopupMenu's arguments and result) with the program's menu
// animation and shadows.
UINT BCGTrackPopupMenu(HMENU hMenu, UINT nFlags, int x, int y, HWND hWndOwner);

class CBCGMenuBar : public CBCGToolBar
{
    DECLARE_DYNAMIC(CBCGMenuBar)
public:
    CBCGMenuBar();

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_MENUBAR) override;
    // The menu whose items the bar shows (the frame's own menu at creation).
    void CreateFromMenu(HMENU hMenu);
    HMENU GetMenu() const { return m_hMenu; }
    // Opens the popup of a top-level item (by index); returns when it closed.
    void OpenPopup(int iButton);
    // The index of the item whose access key is ch, -1 none.
    int FindAccessKey(TCHAR ch) const;
    BOOL IsMenuBar() const override { return TRUE; }
    // The kit's popups cast shadows (the default) or not, for the whole program.
    static void EnableMenuShadows(BOOL bEnable = TRUE) { m_bMenuShadows = bEnable; }
    static BOOL IsMenuShadows() { return m_bMenuShadows; }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    void OnClickButton(int iButton) override;
    HMENU m_hMenu;
    static BOOL m_bMenuShadows;
};
