// CBCGMenuBar: the frame's menu as a bar of buttons. It takes the frame's menu from the
// window; a button opens its popup under itself, and the popup's commands and update
// requests go to the frame as with a window menu. Alt with an item's access key opens it.
#pragma once
#include "BCGToolBar.h"

// A popup about to be shown by the kit (menu bar, context menus); the frame may change it.
class CBCGPopupMenu
{
public:
    CBCGPopupMenu(HMENU hMenu, CWnd* pOwner) : m_hMenu(hMenu), m_pOwner(pOwner) {}
    HMENU GetHMenu() const { return m_hMenu; }
    CWnd* GetOwner() const { return m_pOwner; }

protected:
    HMENU m_hMenu;
    CWnd* m_pOwner;
};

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
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    void OnClickButton(int iButton) override;
    HMENU m_hMenu;
};
