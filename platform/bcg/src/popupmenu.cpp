// The kit's popups: items replaced by popups, and the program's animation and shadows.
#include "BCGCB.h"

CBCGPopupMenu::ANIMATION_TYPE CBCGPopupMenu::m_AnimationType = CBCGPopupMenu::SYSTEM_DEFAULT_ANIMATION;
BOOL CBCGMenuBar::m_bMenuShadows = TRUE;

namespace
{
// A copy of a popup and everything under it.
HMENU CopyPopup(HMENU hSource)
{
    HMENU hCopy = ::CreatePopupMenu();
    int nCount = ::GetMenuItemCount(hSource);
    for (int i = 0; i < nCount; i++) {
        char szText[256] = "";
        MENUITEMINFOA mii = {sizeof mii};
        mii.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
        mii.dwTypeData = szText;
        mii.cch = sizeof szText;
        if (!::GetMenuItemInfoA(hSource, i, TRUE, &mii))
            continue;
        if (mii.hSubMenu != NULL)
            mii.hSubMenu = CopyPopup(mii.hSubMenu);
        mii.dwTypeData = szText;
        ::InsertMenuItemA(hCopy, i, TRUE, &mii);
    }
    return hCopy;
}

// The popup holding the item of command uiCmd and its position, searched depth first.
BOOL FindCommand(HMENU hMenu, UINT uiCmd, HMENU& hFound, int& iFound)
{
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++) {
        HMENU hSub = ::GetSubMenu(hMenu, i);
        if (hSub != NULL) {
            if (FindCommand(hSub, uiCmd, hFound, iFound))
                return TRUE;
        } else if (::GetMenuItemID(hMenu, i) == uiCmd) {
            hFound = hMenu;
            iFound = i;
            return TRUE;
        }
    }
    return FALSE;
}

// While a popup of the kit is open, its menu windows get the program's shadow setting as they
// are made (the menu class is the process's own).
thread_local HHOOK t_hShadowHook = NULL;

LRESULT CALLBACK ShadowHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND) {
        char szClass[16] = "";
        HWND hWnd = (HWND)wParam;
        if (::GetClassNameA(hWnd, szClass, sizeof szClass) > 0 && strcmp(szClass, "#32768") == 0) {
            ULONG_PTR style = ::GetClassLongPtrA(hWnd, GCL_STYLE);
            ULONG_PTR wanted = CBCGMenuBar::IsMenuShadows() ? (style | CS_DROPSHADOW) : (style & ~CS_DROPSHADOW);
            if (wanted != style)
                ::SetClassLongPtrA(hWnd, GCL_STYLE, wanted);
        }
    }
    return ::CallNextHookEx(t_hShadowHook, nCode, wParam, lParam);
}
} // namespace

BOOL CBCGPopupMenu::ReplaceCommand(UINT uiCmd, UINT uiMenuResId, LPCTSTR lpszText)
{
    HMENU hPopup = NULL;
    int iItem = -1;
    if (m_hMenu == NULL || !FindCommand(m_hMenu, uiCmd, hPopup, iItem))
        return FALSE;
    CMenu menu;
    if (!menu.LoadMenu(uiMenuResId) || ::GetSubMenu(menu.m_hMenu, 0) == NULL)
        return FALSE;
    CString strText = lpszText;
    if (lpszText == NULL) {
        char szText[256] = "";
        ::GetMenuStringA(hPopup, iItem, szText, sizeof szText, MF_BYPOSITION);
        strText = szText;
    }
    HMENU hList = CopyPopup(::GetSubMenu(menu.m_hMenu, 0));
    if (::ModifyMenuA(hPopup, iItem, MF_BYPOSITION | MF_POPUP | MF_STRING, (UINT_PTR)hList, strText))
        return TRUE;
    ::DestroyMenu(hList);
    return FALSE;
}

UINT BCGTrackPopupMenu(HMENU hMenu, UINT nFlags, int x, int y, HWND hWndOwner)
{
    static const UINT animations[] = {TPM_NOANIMATION, TPM_HORPOSANIMATION | TPM_VERPOSANIMATION, TPM_VERPOSANIMATION,
                                      0};
    nFlags |= animations[CBCGPopupMenu::GetAnimationType()];
    BOOL bHooked = t_hShadowHook == NULL;
    if (bHooked)
        t_hShadowHook = ::SetWindowsHookExA(WH_CBT, &ShadowHook, NULL, ::GetCurrentThreadId());
    UINT uiResult = (UINT)::TrackPopupMenu(hMenu, nFlags, x, y, 0, hWndOwner, NULL);
    if (bHooked && t_hShadowHook != NULL) {
        ::UnhookWindowsHookEx(t_hShadowHook);
        t_hShadowHook = NULL;
    }
    return uiResult;
}
