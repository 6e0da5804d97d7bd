// Capture area arithmetic and frame pacing, without a screen.
#include <gtest/gtest.h>

#include "ScrCapMath.h"

#include <cmath>

namespace
{

void ExpectRect(const RECT& r, LONG l, LONG t, LONG rr, LONG b)
{
    EXPECT_EQ(l, r.left);
    EXPECT_EQ(t, r.top);
    EXPECT_EQ(rr, r.right);
    EXPECT_EQ(b, r.bottom);
}

} // namespace

TEST(ScrCapMath, UnscaledAreaIsCroppedAroundItsCentre)
{
    CaptureRects r = ComputeCaptureRects(0, 0, 1023, 767, 1.0, 8);
    ExpectRect(r.source, 3, 3, 1019, 763);
    EXPECT_EQ(1016, r.width);
    EXPECT_EQ(760, r.height);
    EXPECT_FALSE(r.scaled);
    EXPECT_TRUE(EqualRect(&r.source, &r.target));
}

TEST(ScrCapMath, ScaledTargetIsAlignedAndTheWholeSourceKept)
{
    CaptureRects r = ComputeCaptureRects(0, 0, 800, 600, 0.5, 8);
    ExpectRect(r.source, 0, 0, 800, 600);
    ExpectRect(r.target, 0, 2, 400, 298);
    EXPECT_EQ(400, r.width);
    EXPECT_EQ(296, r.height);

    // 801 x 601 at half size is 401 x 301 (round half up), aligned to 400 x 300.
    r = ComputeCaptureRects(0, 0, 801, 601, 0.5, 4);
    ExpectRect(r.target, 0, 0, 400, 300);
}

TEST(ScrCapMath, ScaleNeverEnlarges)
{
    for (double scale : {1.0, 2.5, std::nan("")}) {
        CaptureRects r = ComputeCaptureRects(10, 20, 170, 140, scale, 8);
        EXPECT_FALSE(r.scaled);
        ExpectRect(r.source, 10, 20, 170, 140);
    }
}

TEST(ScrCapMath, FramesStartOnTheGridAndJumpToTheCurrentSlot)
{
    LONGLONG start = -1;
    DWORD wait = 0;
    // 10 frames a second, the last frame at 1,000,000: at 430 ms the next starts at 4,000,000.
    EXPECT_TRUE(NextFrameSlot(1000000, 1000000, 430, &start, &wait));
    EXPECT_EQ(4000000, start);
    // At 150 ms the slot of 2,000,000 is 50 ms away.
    EXPECT_FALSE(NextFrameSlot(1000000, 1000000, 150, &start, &wait));
    EXPECT_EQ(50u, wait);
    EXPECT_TRUE(NextFrameSlot(1000000, 1000000, 200, &start, &wait));
    EXPECT_EQ(2000000, start);
    // 15 frames a second: 666,666 units a frame.
    EXPECT_TRUE(NextFrameSlot(1333332, 666666, 200, &start, &wait));
    EXPECT_EQ(1999998, start);
    // No frame time: the start repeats.
    EXPECT_TRUE(NextFrameSlot(700, 0, 5000, &start, &wait));
    EXPECT_EQ(700, start);
}

TEST(ScrCapMath, RealFrameRate)
{
    EXPECT_DOUBLE_EQ(5.0, RealFrameRate(250, 50000));
    EXPECT_DOUBLE_EQ(0.0, RealFrameRate(12, 0));
}
