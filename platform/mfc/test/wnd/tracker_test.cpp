// The rectangle tracker: what a point is on, what it paints, and moves and resizes tracked from
// mouse messages in a real window's queue.
#include <afxwin.h>
#include <afxext.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

const UINT NOTE_STYLE = CRectTracker::dottedLine | CRectTracker::resizeOutside;

CRectTracker NoteTracker()
{
    CRectTracker tracker(CRect(20, 20, 160, 140), NOTE_STYLE);
    tracker.m_sizeMin.cx = 40;
    return tracker;
}

TEST(RectTracker, HitTestFindsOutsideHandlesAndTheInside)
{
    CRectTracker tracker = NoteTracker();
    struct Case {
        CPoint pt;
        int nHit;
    };
    const Case cases[] = {
        {{17, 17}, CRectTracker::hitTopLeft},       {{162, 18}, CRectTracker::hitTopRight},
        {{163, 142}, CRectTracker::hitBottomRight}, {{16, 143}, CRectTracker::hitBottomLeft},
        {{89, 17}, CRectTracker::hitTop},           {{162, 80}, CRectTracker::hitRight},
        {{90, 142}, CRectTracker::hitBottom},       {{17, 80}, CRectTracker::hitLeft},
        {{20, 20}, CRectTracker::hitMiddle},        {{90, 80}, CRectTracker::hitMiddle},
        {{159, 139}, CRectTracker::hitMiddle},      {{50, 17}, CRectTracker::hitNothing},
        {{160, 50}, CRectTracker::hitNothing},      {{300, 300}, CRectTracker::hitNothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tracker.HitTest(c.pt), c.nHit) << c.pt.x << "," << c.pt.y;

    CRect rectTrue;
    tracker.GetTrueRect(&rectTrue);
    EXPECT_EQ(rectTrue, CRect(16, 16, 164, 144));

    // A small rectangle has only its corner handles; an inverted one names its own corners.
    CRectTracker small(CRect(10, 10, 18, 18), NOTE_STYLE);
    EXPECT_EQ(small.GetHandleMask(), 0x0Fu);
    EXPECT_EQ(tracker.GetHandleMask(), 0xFFu);
    CRectTracker inverted(CRect(160, 140, 20, 20), NOTE_STYLE);
    EXPECT_EQ(inverted.HitTest(CPoint(17, 17)), CRectTracker::hitBottomRight);
    EXPECT_EQ(inverted.NormalizeHit(CRectTracker::hitBottomRight), CRectTracker::hitTopLeft);
    EXPECT_EQ(inverted.NormalizeHit(CRectTracker::hitRight), CRectTracker::hitLeft);
}

// A white 200 x 160 picture with the tracker drawn on it.
std::vector<COLORREF> DrawnPixels(const CRectTracker& tracker)
{
    CClientDC screen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 200, 160);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 200, 160, RGB(255, 255, 255));
    tracker.Draw(&dc);
    std::vector<COLORREF> pixels(200 * 160);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x)
            pixels[y * 200 + x] = dc.GetPixel(x, y);
    dc.SelectObject(pOld);
    return pixels;
}

TEST(RectTracker, DrawPaintsADottedFrameAndBlackHandles)
{
    std::vector<COLORREF> pixels = DrawnPixels(NoteTracker());
    auto at = [&](int x, int y) { return pixels[y * 200 + x]; };
    const COLORREF BLACK = RGB(0, 0, 0), WHITE = RGB(255, 255, 255);
    for (CPoint pt : {CPoint(16, 16), CPoint(19, 19), CPoint(160, 16), CPoint(163, 143), CPoint(88, 16), CPoint(91, 19),
                      CPoint(160, 78), CPoint(16, 81)})
        EXPECT_EQ(at(pt.x, pt.y), BLACK) << pt.x << "," << pt.y;
    // Inside, and around the handles, nothing.
    for (CPoint pt : {CPoint(20, 20), CPoint(90, 80), CPoint(159, 139), CPoint(15, 15), CPoint(164, 144)})
        EXPECT_EQ(at(pt.x, pt.y), WHITE) << pt.x << "," << pt.y;
    // The frame one pixel outside the rectangle, dotted: black and white along its top.
    int nBlack = 0, nWhite = 0;
    for (int x = 30; x < 80; ++x)
        (at(x, 19) == BLACK ? nBlack : nWhite)++;
    EXPECT_GT(nBlack, 10);
    EXPECT_GT(nWhite, 10);
    EXPECT_EQ(at(50, 20), WHITE);
}

class TrackWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)::GetStockObject(WHITE_BRUSH)), "Tracker",
                                   WS_POPUP | WS_VISIBLE, 100, 100, 300, 240, NULL, NULL));
        m_wnd.UpdateWindow();
    }
    void TearDown() override { m_wnd.DestroyWindow(); }

    // The mouse messages of a drag, queued before the track reads them.
    void Queue(const std::vector<std::pair<UINT, CPoint>>& messages)
    {
        for (const auto& m : messages) {
            WPARAM wParam = m.first == WM_MOUSEMOVE ? MK_LBUTTON : 0;
            LPARAM lParam = m.first == WM_KEYDOWN ? 0 : MAKELPARAM(m.second.x, m.second.y);
            m_wnd.PostMessage(m.first, m.first == WM_KEYDOWN ? VK_ESCAPE : wParam, lParam);
        }
    }
    CWnd m_wnd;
};

TEST_F(TrackWindow, TrackMovesAndResizesUntilTheButtonComesUp)
{
    struct Case {
        const char* pszName;
        CPoint ptPress;
        std::vector<std::pair<UINT, CPoint>> messages;
        BOOL bChanged;
        CRect rectAfter;
    };
    const Case cases[] = {
        {"move",
         {90, 80},
         {{WM_MOUSEMOVE, {95, 90}}, {WM_MOUSEMOVE, {100, 95}}, {WM_LBUTTONUP, {100, 95}}},
         TRUE,
         {30, 35, 170, 155}},
        {"bottom right",
         {162, 142},
         {{WM_MOUSEMOVE, {180, 150}}, {WM_LBUTTONUP, {192, 152}}},
         TRUE,
         {20, 20, 190, 150}},
        {"left edge", {17, 80}, {{WM_LBUTTONUP, {7, 300}}}, TRUE, {10, 20, 160, 140}},
        {"not below the smallest width",
         {162, 80},
         {{WM_MOUSEMOVE, {60, 80}}, {WM_LBUTTONUP, {-100, 80}}},
         TRUE,
         {20, 20, 60, 140}},
        {"escape",
         {90, 80},
         {{WM_MOUSEMOVE, {120, 120}}, {WM_KEYDOWN, {}}, {WM_LBUTTONUP, {120, 120}}},
         FALSE,
         {20, 20, 160, 140}},
        {"right button",
         {90, 80},
         {{WM_MOUSEMOVE, {120, 120}}, {WM_RBUTTONDOWN, {120, 120}}},
         FALSE,
         {20, 20, 160, 140}},
        {"no movement", {90, 80}, {{WM_LBUTTONUP, {90, 80}}}, FALSE, {20, 20, 160, 140}},
        {"outside", {250, 200}, {}, FALSE, {20, 20, 160, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CRectTracker tracker = NoteTracker();
        Queue(c.messages);
        EXPECT_EQ(tracker.Track(&m_wnd, c.ptPress, FALSE), c.bChanged);
        EXPECT_EQ(tracker.m_rect, c.rectAfter);
        EXPECT_EQ(::GetCapture(), (HWND)NULL);
        MSG msg;
        while (::PeekMessageA(&msg, m_wnd.m_hWnd, 0, 0, PM_REMOVE)) {
        }
    }
}

TEST_F(TrackWindow, RubberBandMayInvertAndCursorFollowsTheHandle)
{
    CRectTracker band;
    band.m_nStyle = CRectTracker::solidLine;
    Queue({{WM_MOUSEMOVE, {30, 40}}, {WM_LBUTTONUP, {20, 30}}});
    EXPECT_TRUE(band.TrackRubberBand(&m_wnd, CPoint(50, 50)));
    EXPECT_EQ(band.m_rect, CRect(50, 50, 20, 30));

    CRectTracker tracker = NoteTracker();
    struct Case {
        CPoint pt;
        LPCSTR pszCursor;
    };
    for (const Case& c : {Case{{17, 17}, IDC_SIZENWSE}, Case{{162, 80}, IDC_SIZEWE}, Case{{90, 80}, IDC_SIZEALL}}) {
        CPoint ptScreen = c.pt;
        m_wnd.ClientToScreen(&ptScreen);
        ::SetCursorPos(ptScreen.x, ptScreen.y);
        ::SetCursor(NULL);
        EXPECT_TRUE(tracker.SetCursor(&m_wnd, HTCLIENT));
        EXPECT_EQ(::GetCursor(), ::LoadCursorA(NULL, c.pszCursor)) << c.pt.x << "," << c.pt.y;
    }
    CPoint ptOff(250, 200);
    m_wnd.ClientToScreen(&ptOff);
    ::SetCursorPos(ptOff.x, ptOff.y);
    EXPECT_FALSE(tracker.SetCursor(&m_wnd, HTCLIENT));
    EXPECT_FALSE(tracker.SetCursor(&m_wnd, HTCAPTION));
}

} // namespace
