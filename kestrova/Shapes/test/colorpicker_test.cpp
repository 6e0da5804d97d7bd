// The screen colour picker driven by mouse messages: it freezes the screen, its readout shows
// the colour under the cursor beside it, a left click writes the colour and posts
// WM_COLORPICKED with it, a right click does neither; the readout's text and its places near
// the screen's edges; and the clear window that paints nothing.
#include "NotesTestSupport.h"
#include "Shapes/ClearWnd.h"
#include "Shapes/ColorPicker.h"

#include <gtest/gtest.h>

namespace
{

// A window of one colour, which also receives what the picker posts.
class CColourHost : public CWnd
{
public:
    UINT nId = 0;
    COLORREF colour = CLR_INVALID;
    int nPicked = 0;

    BOOL Make(COLORREF crFill, const CRect& rect)
    {
        m_brush.CreateSolidBrush(crFill);
        return CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0, NULL, (HBRUSH)m_brush.m_hObject), "Colour host",
                        WS_POPUP | WS_VISIBLE, rect, NULL, 0);
    }

protected:
    CBrush m_brush;
    LRESULT OnColorPicked(WPARAM wParam, LPARAM lParam)
    {
        nPicked++;
        nId = (UINT)wParam;
        colour = (COLORREF)lParam;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourHost, CWnd)
    ON_MESSAGE(WM_COLORPICKED, OnColorPicked)
END_MESSAGE_MAP()

HWND FindPicker()
{
    return ::FindWindowA(NULL, "Color Picker");
}

class ColourPicker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Make(RGB(0x56, 0x34, 0x12), CRect(300, 300, 500, 400)));
        m_host.UpdateWindow();
        Pump(100);
    }
    void TearDown() override { m_host.DestroyWindow(); }

    // The picker over the frozen screen, with the mouse at a screen point (messages only).
    HWND Open(COLORREF* pResult, CPoint ptMove, BOOL bMove = TRUE)
    {
        CColorPicker* pPicker = new CColorPicker(pResult);
        EXPECT_TRUE(pPicker->Start(&m_host, 77));
        HWND hPicker = FindPicker();
        EXPECT_EQ(hPicker, pPicker->m_hWnd);
        if (bMove)
            ::SendMessageA(hPicker, WM_MOUSEMOVE, 0, MAKELPARAM(ptMove.x, ptMove.y));
        return hPicker;
    }
    CColourHost m_host;
};

TEST_F(ColourPicker, LeftClickWritesThePixelsColourAndPostsIt)
{
    COLORREF crResult = RGB(1, 2, 3);
    HWND hPicker = Open(&crResult, CPoint(400, 350));
    ASSERT_NE(hPicker, (HWND)NULL);
    EXPECT_TRUE(::GetWindowLongA(hPicker, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // The readout beside the cursor, in its hexadecimal form (red, green, blue).
    HWND hReadout = ::FindWindowA(NULL, "Color Window");
    ASSERT_NE(hReadout, (HWND)NULL);
    CRect rect;
    ::GetWindowRect(hReadout, &rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(405, 355));
    EXPECT_EQ(crResult, RGB(1, 2, 3));
    ::SendMessageA(hPicker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 350));
    Pump(50);
    EXPECT_EQ(crResult, RGB(0x56, 0x34, 0x12));
    EXPECT_EQ(m_host.nPicked, 1);
    EXPECT_EQ(m_host.nId, 77u);
    EXPECT_EQ(m_host.colour, RGB(0x56, 0x34, 0x12));
    EXPECT_EQ(FindPicker(), (HWND)NULL);
    EXPECT_EQ(::FindWindowA(NULL, "Color Window"), (HWND)NULL);
}

TEST_F(ColourPicker, RightClickCancelsAndAClickWithoutMovingPicksBlack)
{
    COLORREF crResult = RGB(1, 2, 3);
    HWND hPicker = Open(&crResult, CPoint(400, 350));
    ::SendMessageA(hPicker, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(400, 350));
    Pump(50);
    EXPECT_EQ(FindPicker(), (HWND)NULL);
    EXPECT_EQ(crResult, RGB(1, 2, 3));
    EXPECT_EQ(m_host.nPicked, 0);

    hPicker = Open(&crResult, CPoint(), FALSE);
    ::SendMessageA(hPicker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 350));
    Pump(50);
    EXPECT_EQ(crResult, RGB(0, 0, 0));
    EXPECT_EQ(m_host.colour, RGB(0, 0, 0));

    // Without a window to tell, only the variable learns the colour.
    CColorPicker* pPicker = new CColorPicker(&crResult);
    ASSERT_TRUE(pPicker->Start(NULL, 0));
    ::SendMessageA(pPicker->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(350, 320));
    ::SendMessageA(pPicker->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(350, 320));
    Pump(50);
    EXPECT_EQ(crResult, RGB(0x56, 0x34, 0x12));
    EXPECT_EQ(m_host.nPicked, 1);
}

TEST(ColourReadout, TextAndPlacesNearTheScreensEdges)
{
    EXPECT_STREQ(CColorWnd::ColorText(0x123456), " RGB: 563412");
    CColorWnd readout;
    readout.m_cxScreen = 800;
    readout.m_cyScreen = 600;
    struct Case {
        CPoint ptCursor;
        CSize size;
        CPoint ptPlaced;
    };
    const Case cases[] = {
        {{400, 300}, {100, 16}, {405, 305}}, // below right
        {{750, 300}, {100, 16}, {645, 305}}, // left of it at the right edge
        {{400, 590}, {100, 16}, {405, 569}}, // above at the bottom edge
        {{780, 590}, {100, 16}, {675, 569}}, // above and left in the corner
        {{10, 10}, {790, 590}, {10, 10}},    // nowhere fits: at the cursor
    };
    for (const Case& c : cases) {
        CRect rect(c.ptCursor, c.size);
        readout.PlaceNearCursor(rect);
        EXPECT_EQ(rect.TopLeft(), c.ptPlaced) << c.ptCursor.x << "," << c.ptCursor.y;
        EXPECT_EQ(rect.Size(), c.size);
    }
}

TEST(ClearWindow, ATopMostPopUpThatPaintsNothing)
{
    HWND hWnd = NULL;
    {
        CClearWnd wnd;
        ASSERT_TRUE(wnd.Construct(CRect(100, 100, 200, 150)));
        hWnd = wnd.m_hWnd;
        EXPECT_TRUE(wnd.IsWindowVisible());
        EXPECT_TRUE(wnd.GetExStyle() & WS_EX_TOPMOST);
        EXPECT_EQ(wnd.GetStyle() & (WS_POPUP | WS_CAPTION | WS_BORDER), (DWORD)WS_POPUP);
        char szText[32] = "";
        ::GetWindowTextA(hWnd, szText, sizeof szText);
        EXPECT_STREQ(szText, "Clear window");
        CRect rect;
        wnd.GetWindowRect(&rect);
        EXPECT_EQ(rect, CRect(100, 100, 200, 150));
    }
    // Gone with its object.
    EXPECT_FALSE(::IsWindow(hWnd));
}

} // namespace
