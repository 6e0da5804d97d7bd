// BCMenu: building the owner-drawn trees, texts by position and command, images.
#include "BCMenu.h"

#include <commctrl.h>

#include <map>
#include <set>

namespace
{

struct Registry {
    std::set<HMENU> menus;
    std::map<UINT, int> images; // command id -> image index
    HIMAGELIST hImages = NULL;
    BCMenuDrawMode mode = BCMENU_DRAWMODE_XP;
};

Registry& Reg()
{
    static Registry s_reg;
    return s_reg;
}

// A tool-bar resource: image size and commands (0 separators), in the usual layout (words
// after a version word of 1) or GNU windres' (double words without one).
bool ParseToolBar(const BYTE* pData, DWORD nSize, SIZE& sizeImage, std::vector<UINT>& items)
{
    const WORD* pWords = reinterpret_cast<const WORD*>(pData);
    if (nSize >= 8 && pWords[0] == 1 && nSize >= 8u + 2u * pWords[3]) {
        sizeImage.cx = pWords[1];
        sizeImage.cy = pWords[2];
        items.assign(pWords + 4, pWords + 4 + pWords[3]);
        return true;
    }
    const DWORD* pDwords = reinterpret_cast<const DWORD*>(pData);
    if (nSize >= 12 && pDwords[2] < 4096 && nSize >= 12u + 4u * pDwords[2]) {
        sizeImage.cx = (LONG)pDwords[0];
        sizeImage.cy = (LONG)pDwords[1];
        items.assign(pDwords + 3, pDwords + 3 + pDwords[2]);
        return true;
    }
    return false;
}

} // namespace

BCMenu::BCMenu() {}

BCMenu::~BCMenu()
{
    DestroyMenu();
}

BCMenuData* BCMenu::NewData(LPCTSTR pszText, UINT nID, BOOL bSeparator)
{
    std::unique_ptr<BCMenuData> data(new BCMenuData);
    data->strText = pszText ? pszText : _T("");
    data->nID = nID;
    auto it = Reg().images.find(nID);
    data->nImage = it == Reg().images.end() ? -1 : it->second;
    data->bSeparator = bSeparator;
    m_Data.push_back(std::move(data));
    return m_Data.back().get();
}

BOOL BCMenu::LoadMenu(UINT nIDResource)
{
    DestroyMenu();
    HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
    if (!hMenu || !Attach(hMenu))
        return FALSE;
    Reg().menus.insert(hMenu);
    MakeOwnerDrawn(hMenu, true);
    return TRUE;
}

BOOL BCMenu::CreatePopupMenu()
{
    DestroyMenu();
    HMENU hMenu = ::CreatePopupMenu();
    if (!hMenu || !Attach(hMenu))
        return FALSE;
    Reg().menus.insert(hMenu);
    return TRUE;
}

BOOL BCMenu::DestroyMenu()
{
    m_SubMenus.clear();
    if (m_hMenu) {
        Reg().menus.erase(m_hMenu);
        HMENU hMenu = Detach();
        ::DestroyMenu(hMenu);
    }
    m_Data.clear();
    return TRUE;
}

// Popup items become owner-drawn with their texts in our data; the bar's items stay text.
void BCMenu::MakeOwnerDrawn(HMENU hMenu, bool bTopLevel)
{
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        char szText[256] = "";
        MENUITEMINFOA info;
        memset(&info, 0, sizeof(info));
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_TYPE | MIIM_STATE;
        info.dwTypeData = szText;
        info.cch = sizeof(szText);
        ::GetMenuItemInfoA(hMenu, i, TRUE, &info);
        if (info.hSubMenu) {
            Reg().menus.insert(info.hSubMenu);
            MakeOwnerDrawn(info.hSubMenu, false);
        }
        if (bTopLevel)
            continue;
        BOOL bSeparator = (info.fType & MFT_SEPARATOR) != 0;
        BCMenuData* pData = NewData(bSeparator ? _T("") : szText, info.hSubMenu ? 0 : info.wID, bSeparator);
        MENUITEMINFOA change;
        memset(&change, 0, sizeof(change));
        change.cbSize = sizeof(change);
        change.fMask = MIIM_TYPE | MIIM_DATA;
        change.fType = MFT_OWNERDRAW | (bSeparator ? MFT_SEPARATOR : 0);
        change.dwItemData = (ULONG_PTR)pData;
        ::SetMenuItemInfoA(hMenu, i, TRUE, &change);
    }
}

BOOL BCMenu::LoadToolbar(UINT nToolBarID)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceA(hInst, MAKEINTRESOURCEA(nToolBarID), MAKEINTRESOURCEA(241));
    if (!hRes)
        return FALSE;
    const BYTE* pData = static_cast<const BYTE*>(::LockResource(::LoadResource(hInst, hRes)));
    SIZE sizeImage;
    std::vector<UINT> items;
    if (!pData || !ParseToolBar(pData, ::SizeofResource(hInst, hRes), sizeImage, items))
        return FALSE;
    HBITMAP hBitmap =
        (HBITMAP)::LoadImageA(hInst, MAKEINTRESOURCEA(nToolBarID), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (!hBitmap)
        return FALSE;
    Registry& reg = Reg();
    if (!reg.hImages)
        reg.hImages = ImageList_Create(sizeImage.cx, sizeImage.cy, ILC_COLOR24 | ILC_MASK, 32, 32);
    int nFirst = ImageList_GetImageCount(reg.hImages);
    ImageList_AddMasked(reg.hImages, hBitmap, RGB(255, 0, 255));
    ::DeleteObject(hBitmap);
    int nImage = 0;
    for (UINT nID : items)
        if (nID != 0)
            reg.images[nID] = nFirst + nImage++;
    // Items that exist already take their images now.
    for (auto& data : m_Data) {
        auto it = reg.images.find(data->nID);
        if (it != reg.images.end())
            data->nImage = it->second;
    }
    for (auto& sub : m_SubMenus)
        for (auto& data : sub->m_Data) {
            auto it = reg.images.find(data->nID);
            if (it != reg.images.end())
                data->nImage = it->second;
        }
    return TRUE;
}

BOOL BCMenu::LoadToolbars(const UINT* pIDs, int nCount)
{
    BOOL bOk = TRUE;
    for (int i = 0; i < nCount; ++i)
        bOk = LoadToolbar(pIDs[i]) && bOk;
    return bOk;
}

BOOL BCMenu::AppendODMenu(LPCTSTR pszText, UINT nFlags, UINT_PTR nID, int nImage)
{
    if (!m_hMenu)
        return FALSE;
    BOOL bSeparator = (nFlags & MF_SEPARATOR) != 0;
    BCMenuData* pData = NewData(pszText, bSeparator ? 0 : (UINT)nID, bSeparator);
    if (nImage >= 0)
        pData->nImage = nImage;
    UINT nState = nFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    return ::AppendMenuA(m_hMenu, MF_OWNERDRAW | nState | (bSeparator ? MF_SEPARATOR : 0), nID,
                         reinterpret_cast<LPCSTR>(pData));
}

BOOL BCMenu::AppendODPopup(LPCTSTR pszText, HMENU hPopup)
{
    Reg().menus.insert(hPopup);
    MakeOwnerDrawn(hPopup, false);
    BCMenuData* pData = NewData(pszText, 0, FALSE);
    return ::AppendMenuA(m_hMenu, MF_OWNERDRAW | MF_POPUP, (UINT_PTR)hPopup, reinterpret_cast<LPCSTR>(pData));
}

BCMenuData* BCMenu::DataAt(HMENU hMenu, UINT nPos, BOOL bByPosition) const
{
    MENUITEMINFOA info;
    memset(&info, 0, sizeof(info));
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA | MIIM_TYPE;
    if (!::GetMenuItemInfoA(hMenu, nPos, bByPosition, &info) || !(info.fType & MFT_OWNERDRAW))
        return NULL;
    return reinterpret_cast<BCMenuData*>(info.dwItemData);
}

BOOL BCMenu::GetMenuText(UINT nIDItem, CString& strText, UINT nFlags) const
{
    BOOL bByPosition = (nFlags & MF_BYPOSITION) != 0;
    if (BCMenuData* pData = DataAt(m_hMenu, nIDItem, bByPosition)) {
        strText = pData->strText;
        return TRUE;
    }
    char szText[256] = "";
    if (::GetMenuStringA(m_hMenu, nIDItem, szText, sizeof(szText), bByPosition ? MF_BYPOSITION : MF_BYCOMMAND) <= 0) {
        strText.Empty();
        return FALSE;
    }
    strText = szText;
    return TRUE;
}

BOOL BCMenu::SetMenuText(UINT nIDItem, LPCTSTR pszText, UINT nFlags)
{
    BOOL bByPosition = (nFlags & MF_BYPOSITION) != 0;
    if (BCMenuData* pData = DataAt(m_hMenu, nIDItem, bByPosition)) {
        pData->strText = pszText;
        // Windows measures an owner-drawn item once: telling it the item changed remeasures.
        MENUITEMINFOA info;
        memset(&info, 0, sizeof(info));
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        info.dwItemData = (ULONG_PTR)pData;
        return ::SetMenuItemInfoA(m_hMenu, nIDItem, bByPosition, &info);
    }
    if (!bByPosition)
        return ForEachById(m_hMenu, nIDItem, pszText);
    MENUITEMINFOA info;
    memset(&info, 0, sizeof(info));
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<LPSTR>(pszText);
    return ::SetMenuItemInfoA(m_hMenu, nIDItem, TRUE, &info);
}

BOOL BCMenu::ForEachById(HMENU hMenu, UINT nID, LPCTSTR pszText)
{
    BOOL bFound = FALSE;
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        HMENU hSub = ::GetSubMenu(hMenu, i);
        if (hSub) {
            bFound = ForEachById(hSub, nID, pszText) || bFound;
            continue;
        }
        if (::GetMenuItemID(hMenu, i) != nID)
            continue;
        bFound = TRUE;
        if (BCMenuData* pData = DataAt(hMenu, i, TRUE)) {
            pData->strText = pszText;
            MENUITEMINFOA info;
            memset(&info, 0, sizeof(info));
            info.cbSize = sizeof(info);
            info.fMask = MIIM_DATA;
            info.dwItemData = (ULONG_PTR)pData;
            ::SetMenuItemInfoA(hMenu, i, TRUE, &info);
        } else {
            ::ModifyMenuA(hMenu, i, MF_BYPOSITION | MF_STRING, nID, pszText);
        }
    }
    return bFound;
}

BOOL BCMenu::ModifyODMenu(LPCTSTR pszText, UINT nID)
{
    return ForEachById(m_hMenu, nID, pszText);
}

BCMenu* BCMenu::GetSubBCMenu(int nPos)
{
    HMENU hSub = ::GetSubMenu(m_hMenu, nPos);
    if (!hSub)
        return NULL;
    for (auto& sub : m_SubMenus)
        if (sub->m_hMenu == hSub)
            return sub.get();
    // A view of the popup: the popup stays owned by this menu's tree.
    std::unique_ptr<BCMenu> view(new BCMenu);
    view->m_hMenu = hSub;
    m_SubMenus.push_back(std::move(view));
    return m_SubMenus.back().get();
}

BCMenu* BCMenu::GetSubBCMenu(LPCTSTR pszText)
{
    int nCount = ::GetMenuItemCount(m_hMenu);
    for (int i = 0; i < nCount; ++i) {
        CString strText;
        GetMenuText(i, strText, MF_BYPOSITION);
        strText.Remove('&');
        CString strWanted = pszText;
        strWanted.Remove('&');
        if (strText.CompareNoCase(strWanted) == 0)
            return GetSubBCMenu(i);
    }
    return NULL;
}

BOOL BCMenu::IsMenu(HMENU hMenu)
{
    return Reg().menus.count(hMenu) != 0;
}

void BCMenu::SetMenuDrawMode(BCMenuDrawMode mode)
{
    Reg().mode = mode;
}

BCMenuDrawMode BCMenu::GetMenuDrawMode()
{
    return Reg().mode;
}

HIMAGELIST BCMenu::GetImageList()
{
    return Reg().hImages;
}

int BCMenu::GetWindowsVersion()
{
    OSVERSIONINFOA info;
    memset(&info, 0, sizeof(info));
    info.dwOSVersionInfoSize = sizeof(info);
    ::GetVersionExA(&info);
    if (info.dwPlatformId != VER_PLATFORM_WIN32_WINDOWS)
        return 1;
    if (info.dwMinorVersion >= 90)
        return 4;
    return info.dwMinorVersion >= 10 ? 3 : 2;
}
