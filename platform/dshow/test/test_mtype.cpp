// Media types, their task-memory helpers, reference times and the GUID name table.
#include <gtest/gtest.h>

#include "peers.h"

// Exercises media type values, reference times and GUID name lookup with no filter, pin or thread
// involved. The media type tests mostly fill one object with MakeTestType, copy it or partly fill
// a second, and compare the two by content and by format pointer. Each test builds its own
// objects, so the tests can run in any order.
TEST(DShowMediaType, NewTypeIsEmptyFixedSize)
{
    CMediaType type;
    EXPECT_FALSE(type.IsValid());
    EXPECT_TRUE(type.IsFixedSize());
    EXPECT_EQ(1u, type.GetSampleSize());
    EXPECT_EQ(nullptr, type.Format());
    EXPECT_TRUE(type.IsPartiallySpecified());
}

TEST(DShowMediaType, CopyOwnsItsFormatAndCompares)
{
    CMediaType a;
    MakeTestType(&a);
    CMediaType b(a);
    // With a shared block the write through b below would change a as well, and the inequality
    // check could not hold.
    ASSERT_NE(a.Format(), b.Format());
    EXPECT_TRUE(a == b);
    reinterpret_cast<VIDEOINFOHEADER*>(b.Format())->bmiHeader.biWidth = 65;
    EXPECT_TRUE(a != b);
    b = a;
    EXPECT_TRUE(a == b);
    b = b; // self-assignment keeps the format
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.IsPartiallySpecified());
}

TEST(DShowMediaType, PartialMatch)
{
    CMediaType full;
    MakeTestType(&full);
    CMediaType partial;
    partial.SetType(&MEDIATYPE_Video);
    EXPECT_TRUE(full.MatchesPartial(&partial));
    partial.SetSubtype(&MEDIASUBTYPE_RGB565);
    EXPECT_FALSE(full.MatchesPartial(&partial));
    // GUID_NULL turns the subtype back into a wildcard, so the next refusal comes from the format
    // alone.
    partial.SetSubtype(&GUID_NULL);
    partial.SetFormatType(&FORMAT_VideoInfo); // a format type asks for equal format bytes
    EXPECT_FALSE(full.MatchesPartial(&partial));
    partial.SetFormat(full.Format(), full.FormatLength());
    EXPECT_TRUE(full.MatchesPartial(&partial));
}

TEST(DShowMediaType, FormatBuffers)
{
    CMediaType type;
    BYTE* block = type.AllocFormatBuffer(8);
    ASSERT_NE(nullptr, block);
    block[0] = 7;
    // Growing may move the block, so block must not be used after this; the old bytes have to come
    // along.
    BYTE* grown = type.ReallocFormatBuffer(16);
    ASSERT_NE(nullptr, grown);
    EXPECT_EQ(7, grown[0]);
    EXPECT_EQ(16u, type.FormatLength());
    type.ResetFormatBuffer();
    EXPECT_EQ(0u, type.FormatLength());
    EXPECT_EQ(nullptr, type.Format());
    type.SetSampleSize(0);
    EXPECT_FALSE(type.IsFixedSize());
    EXPECT_EQ(0u, type.GetSampleSize());
}

TEST(DShowMediaType, CreateCopyAndDelete)
{
    CMediaType source;
    MakeTestType(&source);
    AM_MEDIA_TYPE* copy = CreateMediaType(&source);
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(*reinterpret_cast<CMediaType*>(copy) == source);
    EXPECT_NE(source.pbFormat, copy->pbFormat);
    DeleteMediaType(copy);
    DeleteMediaType(nullptr);
}

TEST(DShowRefTime, MillisecondsTruncate)
{
    // Units are 100 ns, 10000 to the millisecond: 4309999 / 10000 gives 430, not 431. The casts
    // pick the constructor: REFERENCE_TIME takes units, LONG takes milliseconds.
    CRefTime t(static_cast<REFERENCE_TIME>(4309999));
    EXPECT_EQ(430, t.Millisecs());
    EXPECT_EQ(CRefTime(static_cast<LONG>(25)).GetUnits(), 250000);
    t -= CRefTime(static_cast<REFERENCE_TIME>(9999));
    EXPECT_EQ(4300000, t.GetUnits());
}

TEST(DShowGuidNames, KnownAndUnknown)
{
    EXPECT_STREQ("MEDIATYPE_Video", GuidNames[MEDIATYPE_Video]);
    EXPECT_STREQ("MEDIASUBTYPE_RGB24", GuidNames[MEDIASUBTYPE_RGB24]);
    EXPECT_STREQ("FORMAT_WaveFormatEx", GuidNames[FORMAT_WaveFormatEx]);
    EXPECT_STREQ("Unknown GUID Name", GuidNames[CLSID_TestSource]);
}
