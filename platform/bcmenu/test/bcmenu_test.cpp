// The owner-drawn menu: its items keep their texts, take tool-bar images, answer mnemonics
// and draw.
#include <gtest/gtest.h>

#include "BCMenu.h"

namespace
{

MENUITEMINFOA ItemInfo(HMENU hMenu, UINT nPos)
{
    MENUITEMINFOA info;
    memset(&info, 0, sizeof(info));
    info.cbSize = sizeof(info);
    info.fMask = MIIM_TYPE | MIIM_DATA | MIIM_ID;
    GetMenuItemInfoA(hMenu, nPos, TRUE, &info);
    return info;
}

TEST(BCMenu, PopupItemsAreOwnerDrawnWithTheirTexts)
{
    BCMenu menu;
    ASSERT_TRUE(menu.LoadMenu(100));
    EXPECT_TRUE(BCMenu::IsMenu(menu.m_hMenu));
    // The bar's own items stay text.
    EXPECT_FALSE(ItemInfo(menu.m_hMenu, 0).fType & MFT_OWNERDRAW);
    HMENU hFile = GetSubMenu(menu.m_hMenu, 0);
    EXPECT_TRUE(BCMenu::IsMenu(hFile));
    EXPECT_TRUE(ItemInfo(hFile, 0).fType & MFT_OWNERDRAW);
    CString strText;
    EXPECT_TRUE(menu.GetSubBCMenu(0)->GetMenuText(0, strText, MF_BYPOSITION));
    EXPECT_STREQ(strText, "&Open...\tCtrl+O");
    EXPECT_TRUE(menu.ModifyODMenu("&Deeper", 2004));
    BCMenu* pMore = menu.GetSubBCMenu("Capture")->GetSubBCMenu(1);
    ASSERT_NE(pMore, nullptr);
    EXPECT_TRUE(pMore->GetMenuText(0, strText, MF_BYPOSITION));
    EXPECT_STREQ(strText, "&Deeper");
    EXPECT_TRUE(menu.SetMenuText(1, "&Grab", MF_BYPOSITION));
    EXPECT_TRUE(menu.GetMenuText(1, strText, MF_BYPOSITION));
    EXPECT_STREQ(strText, "&Grab");
}

TEST(BCMenu, MnemonicsAndImagesAndDrawing)
{
    BCMenu menu;
    ASSERT_TRUE(menu.LoadMenu(100));
    ASSERT_TRUE(menu.LoadToolbar(101));
    CMenu file;
    file.Attach(GetSubMenu(menu.m_hMenu, 0));
    EXPECT_EQ(BCMenu::FindKeyboardShortcut('x', MF_POPUP, &file), MAKELRESULT(2, MNC_EXECUTE));
    EXPECT_EQ(BCMenu::FindKeyboardShortcut('q', MF_POPUP, &file), 0);
    const BCMenuData* pOpen = reinterpret_cast<const BCMenuData*>(ItemInfo(file.m_hMenu, 0).dwItemData);
    const BCMenuData* pExit = reinterpret_cast<const BCMenuData*>(ItemInfo(file.m_hMenu, 2).dwItemData);
    EXPECT_GE(pOpen->nImage, 0);
    EXPECT_EQ(pExit->nImage, -1);
    file.Detach();

    MEASUREITEMSTRUCT mis = {ODT_MENU, 0, 2001, 0, 0, (ULONG_PTR)pOpen};
    BCMenu::MeasureItem(&mis);
    EXPECT_GT(mis.itemWidth, 60u);
    EXPECT_GE(mis.itemHeight, 20u);
    // Drawn into a white bitmap: the image's red lands in the image strip.
    HDC hDC = CreateCompatibleDC(NULL);
    BITMAPINFO bi = {{sizeof(BITMAPINFOHEADER), 200, -24, 1, 32, BI_RGB}};
    void* pBits = NULL;
    HBITMAP hBitmap = CreateDIBSection(hDC, &bi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    DRAWITEMSTRUCT dis = {ODT_MENU, 0, 2001, ODA_DRAWENTIRE, 0, NULL, hDC, {0, 0, 200, 24}, (ULONG_PTR)pOpen};
    BCMenu::DrawItem(&dis);
    GdiFlush();
    bool bRed = false;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            bRed = bRed || (static_cast<DWORD*>(pBits)[y * 200 + x] & 0xFFFFFF) == 0xC80000;
    EXPECT_TRUE(bRed);
    SelectObject(hDC, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hDC);
}

TEST(BCMenu, AppendedItemsAndFamily)
{
    BCMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    EXPECT_TRUE(popup.AppendODMenu("Restore", MF_STRING, 7001));
    EXPECT_TRUE(popup.AppendODMenu(NULL, MF_SEPARATOR));
    EXPECT_EQ(GetMenuItemCount(popup.m_hMenu), 2);
    EXPECT_EQ(GetMenuItemID(popup.m_hMenu, 0), 7001u);
    int nFamily = BCMenu::GetWindowsVersion();
    EXPECT_TRUE(nFamily >= 1 && nFamily <= 4);
}

} // namespace
