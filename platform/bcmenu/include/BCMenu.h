// BCMenu: owner-drawn menus with the images of tool-bar buttons beside their commands, in a
// flat (newer) or classic look. The items of every popup are drawn by the menu; the bar's
// own items stay plain text. The owner window forwards WM_MEASUREITEM, WM_DRAWITEM and
// WM_MENUCHAR to the class's static handlers when the menu is one of ours (IsMenu).
//
// Item texts are read and set by position or by command id (the item's data keeps the text,
// Windows only sees an owner-drawn item); GetSubBCMenu finds the popup under a text.
#pragma once
#include <afxwin.h>
#include <commctrl.h>

#include <memory>
#include <vector>

enum BCMenuDrawMode { BCMENU_DRAWMODE_ORIGINAL = 0, BCMENU_DRAWMODE_XP = 1 };

struct BCMenuData {
    CString strText; // with the '&' and a tab before the shortcut
    UINT nID;
    int nImage; // index in the menus' image list, -1 without image
    BOOL bSeparator;
};

class BCMenu : public CMenu
{
public:
    BCMenu();
    ~BCMenu() override;

    // A menu resource, every popup item owner-drawn.
    BOOL LoadMenu(UINT nIDResource);
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    // The images of a tool-bar resource (its bitmap has the same id; magenta is transparent)
    // go to the commands of its buttons, in this and every other menu of ours.
    BOOL LoadToolbar(UINT nToolBarID);
    BOOL LoadToolbars(const UINT* pIDs, int nCount);

    // Owner-drawn items; a zero id with MF_SEPARATOR is a line.
    BOOL AppendODMenu(LPCTSTR pszText, UINT nFlags = MF_STRING, UINT_PTR nID = 0, int nImage = -1);
    // The popup joins this menu under the text; its items become ours.
    BOOL AppendODPopup(LPCTSTR pszText, HMENU hPopup);

    // By command id anywhere in the tree (MF_BYCOMMAND) or by position at this level.
    BOOL GetMenuText(UINT nIDItem, CString& strText, UINT nFlags = MF_BYPOSITION) const;
    BOOL SetMenuText(UINT nIDItem, LPCTSTR pszText, UINT nFlags = MF_BYPOSITION);
    // Changes the text of every item with the command id in the tree.
    BOOL ModifyODMenu(LPCTSTR pszText, UINT nID);
    // The popup at a position, as one of our menus (kept by this menu).
    BCMenu* GetSubBCMenu(int nPos);
    BCMenu* GetSubBCMenu(LPCTSTR pszText);

    static void MeasureItem(LPMEASUREITEMSTRUCT lpMIS);
    static void DrawItem(LPDRAWITEMSTRUCT lpDIS);
    // The item whose mnemonic is the character, as WM_MENUCHAR answers.
    static LRESULT FindKeyboardShortcut(UINT nChar, UINT nFlags, CMenu* pMenu);
    static BOOL IsMenu(HMENU hMenu);
    static void SetMenuDrawMode(BCMenuDrawMode mode);
    static BCMenuDrawMode GetMenuDrawMode();
    // 2 Windows 95, 3 Windows 98, 4 Windows ME, 1 any other system.
    static int GetWindowsVersion();
    // The image list shared by our menus (for tests and owners that draw alike).
    static HIMAGELIST GetImageList();

private:
    std::vector<std::unique_ptr<BCMenuData>> m_Data;
    std::vector<std::unique_ptr<BCMenu>> m_SubMenus;
    void MakeOwnerDrawn(HMENU hMenu, bool bTopLevel);
    BCMenuData* DataAt(HMENU hMenu, UINT nPos, BOOL bByPosition) const;
    BOOL ForEachById(HMENU hMenu, UINT nID, LPCTSTR pszText);
    BCMenuData* NewData(LPCTSTR pszText, UINT nID, BOOL bSeparator);
};
