// GDI ownership: owning objects release their handles, detached and temporary ones do not,
// and the DC classes and the select guard give back what they took.
#include <afxwin.h>
#include <gtest/gtest.h>

namespace
{

TEST(Gdi, OwnersDeleteTheirObjectsAndDetachHandsThemOver)
{
    HGDIOBJ hPen;
    {
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
        hPen = pen.m_hObject;
        ASSERT_EQ(::GetObjectType(hPen), (DWORD)OBJ_PEN);
    }
    EXPECT_EQ(::GetObjectType(hPen), 0u); // gone with its owner

    HGDIOBJ hBrush;
    {
        CBrush brush(RGB(0, 255, 0));
        hBrush = brush.Detach();
    }
    EXPECT_EQ(::GetObjectType(hBrush), (DWORD)OBJ_BRUSH); // the caller owns it now
    ::DeleteObject(hBrush);

    // A temporary wrapper never deletes: the handle outlives the idle-time clean-up.
    HFONT hFont = ::CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    CFont* pTemp = CFont::FromHandle(hFont);
    EXPECT_EQ(pTemp->m_hObject, (HGDIOBJ)hFont);
    EXPECT_EQ(CFont::FromHandle(hFont), pTemp);
    CWnd::DeleteTempMap();
    EXPECT_EQ(::GetObjectType(hFont), (DWORD)OBJ_FONT);
    ::DeleteObject(hFont);

    CRgn a, b, c;
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(b.CreateRectRgn(5, 5, 20, 20));
    ASSERT_TRUE(c.CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(c.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    EXPECT_TRUE(c.PtInRegion(7, 7));
    EXPECT_FALSE(c.PtInRegion(2, 2));
}

TEST(Gdi, DeviceContextsAndSelectionsAreGivenBack)
{
    CClientDC screen(NULL);
    CDC memDC;
    ASSERT_TRUE(memDC.CreateCompatibleDC(&screen));
    HDC hMemDC = memDC.m_hDC;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 8, 8));
    HGDIOBJ hStockBitmap = ::GetCurrentObject(hMemDC, OBJ_BITMAP);
    {
        CSelectGuard guard(memDC, bitmap);
        EXPECT_EQ(::GetCurrentObject(hMemDC, OBJ_BITMAP), bitmap.m_hObject);
        memDC.FillSolidRect(0, 0, 8, 8, RGB(10, 20, 30));
        EXPECT_EQ(memDC.GetPixel(3, 3), RGB(10, 20, 30));
    }
    EXPECT_EQ(::GetCurrentObject(hMemDC, OBJ_BITMAP), hStockBitmap); // put back

    CPen pen(PS_SOLID, 2, RGB(1, 2, 3));
    CPen* pOld = memDC.SelectObject(&pen);
    ASSERT_NE(pOld, (CPen*)NULL);
    CPen* pBack = memDC.SelectObject(pOld); // the previous pen comes back as a temporary object
    EXPECT_EQ(pBack->m_hObject, pen.m_hObject);
    memDC.DeleteDC();
    EXPECT_EQ(memDC.m_hDC, (HDC)NULL);
    EXPECT_EQ(::GetObjectType(hMemDC), 0u);

    // A handle-only view releases nothing.
    HDC hDC = ::CreateCompatibleDC(NULL);
    {
        CDCHandle view(hDC);
        EXPECT_EQ(view.GetDeviceCaps(BITSPIXEL) > 0, true);
    }
    EXPECT_EQ(::GetObjectType(hDC), (DWORD)OBJ_MEMDC);
    ::DeleteDC(hDC);
}

// The rubber band of a drag: each frame inverts only its border, moving it takes the old one
// away, and drawing the last one again leaves the picture as it was.
TEST(Gdi, DragRectanglesInvertTheirFramesAndTakeThePreviousAway)
{
    CClientDC screen(NULL);
    CDC memDC;
    ASSERT_TRUE(memDC.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 40, 40));
    CSelectGuard guard(memDC, bitmap);
    const COLORREF paper = RGB(0, 0, 0);
    memDC.FillSolidRect(0, 0, 40, 40, paper);
    CBrush white(RGB(255, 255, 255));
    const CSize thin(1, 1), thick(3, 3);
    const CRect first(5, 5, 20, 15), second(10, 10, 30, 30);

    memDC.DrawDragRect(&first, thin, NULL, thin, &white);
    EXPECT_EQ(memDC.GetPixel(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(memDC.GetPixel(19, 14), RGB(255, 255, 255)); // right and bottom edges inside
    EXPECT_EQ(memDC.GetPixel(20, 15), paper);
    EXPECT_EQ(memDC.GetPixel(10, 10), paper); // the inside stays

    memDC.DrawDragRect(&second, thick, &first, thin, &white);
    EXPECT_EQ(memDC.GetPixel(5, 5), paper); // the first frame is gone
    EXPECT_EQ(memDC.GetPixel(12, 12), RGB(255, 255, 255));
    EXPECT_EQ(memDC.GetPixel(13, 13), paper);
    EXPECT_EQ(memDC.GetPixel(19, 14), paper);

    memDC.DrawDragRect(&second, thick, NULL, thick, &white);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(memDC.GetPixel(x, y), paper) << x << "," << y;
    CRgn clip;
    clip.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetClipRgn(memDC, clip), 0); // no clipping region left behind
}

} // namespace
