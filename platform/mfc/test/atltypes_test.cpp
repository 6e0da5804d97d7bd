// CPoint, CSize and CRect arithmetic.
#include <afxwin.h>
#include <gtest/gtest.h>

namespace
{

// Checks rectangle and point arithmetic against worked values, covering size and edges, offsets,
// set operations and normalising. The steps build on each other, so a rectangle changed by one
// check is the input of the next.
TEST(Rect, GeometryAndSetOperations)
{
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_EQ(r.Size(), CSize(100, 50));
    EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(110, 70));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(110, 70))); // right and bottom lie outside

    CRect moved = r + CPoint(5, -5);
    EXPECT_EQ(moved, CRect(15, 15, 115, 65));
    moved -= CSize(5, -5);
    EXPECT_EQ(moved, r);

    CRect grown(r);
    grown.InflateRect(2, 3);
    EXPECT_EQ(grown, CRect(8, 17, 112, 73));
    // The four amounts apply to left, top, right and bottom: 8+1, 17+2, 112-3 and 73-4.
    grown.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(grown, CRect(9, 19, 109, 69));

    CRect a(0, 0, 10, 10), b(5, 5, 20, 20);
    EXPECT_EQ(a & b, CRect(5, 5, 10, 10));
    EXPECT_EQ(a | b, CRect(0, 0, 20, 20));
    CRect none;
    // Without overlap the call returns FALSE and sets the target to zeros, so it is both empty and
    // null.
    EXPECT_FALSE(none.IntersectRect(&a, CRect(30, 30, 40, 40)));
    EXPECT_TRUE(none.IsRectEmpty());
    EXPECT_TRUE(none.IsRectNull());

    CRect flipped(10, 10, 0, 0);
    EXPECT_TRUE(flipped.IsRectEmpty());
    flipped.NormalizeRect();
    EXPECT_EQ(flipped, CRect(0, 0, 10, 10));
    flipped.MoveToXY(100, 200);
    EXPECT_EQ(flipped, CRect(100, 200, 110, 210));
}

TEST(Point, Arithmetic)
{
    CPoint p(3, 4);
    EXPECT_EQ(p + CSize(1, 1), CPoint(4, 5));
    EXPECT_EQ(p - CPoint(1, 1), CSize(2, 3));
    EXPECT_EQ(-p, CPoint(-3, -4));
    p.Offset(10, 20);
    EXPECT_EQ(p, CPoint(13, 24));
    // The coordinates are signed 16-bit halves: 0xFFFE must come back as -2, not 65534.
    EXPECT_EQ(CPoint(MAKELPARAM(-2, 7)), CPoint(-2, 7));
    EXPECT_EQ(CSize(2, 3) + CSize(1, 1), CSize(3, 4));
}

} // namespace
