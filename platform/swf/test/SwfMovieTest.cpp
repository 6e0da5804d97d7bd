// Whole movies: reading and writing FWS and CWS files, and the edits that merging needs.
#include <gtest/gtest.h>

#include "SwfAction.h"
#include "SwfEdit.h"
#include "SwfMovie.h"
#include "SwfPlace.h"
#include "SwfShape.h"

using namespace swf;
using Bytes = std::vector<uint8_t>;

static Movie SmallMovie()
{
    // The tags have no END and the frame count is not set: writing has to supply both.
    Movie m;
    m.version = 7;
    // The order is xmin, xmax, ymin, ymax, in twentieths of a pixel.
    m.frame = {0, 20 * 320, 0, 20 * 240};
    // The rate is 8.8 fixed point: 12 << 8 is 12.0 frames a second.
    m.frameRate = 12 << 8;
    m.tags.push_back(SetBackgroundColor(1, 2, 3));
    m.tags.push_back(BitmapRectsShape(2, 1, 320, 240, {{0, 0, 6400, 4800}}));
    Matrix identity;
    m.tags.push_back(PlaceObject2(101, 2, &identity));
    m.tags.push_back(ShowFrame());
    m.tags.push_back(RemoveObject2(101));
    m.tags.push_back(ShowFrame());
    m.tags.push_back(ShowFrame());
    return m;
}

TEST(SwfMovie, HeaderGoldenBytes)
{
    Movie m;
    m.version = 6;
    m.frame = {0, 20, 0, 20};
    m.frameRate = 0x0C00;
    // WriteMovie adds the END tag, and the length in the expected header, 20, counts its two
    // bytes.
    m.tags.push_back(ShowFrame());
    Bytes out;
    ASSERT_TRUE(WriteMovie(m, false, out));
    // FWS, version, length, rect, rate 12.0, one frame, SHOWFRAME, END (added).
    const Bytes expected{'F',  'W',  'S',  6,    20,   0,    0,    0,    0x30, 0x0A,
                         0x00, 0xA0, 0x00, 0x0C, 0x01, 0x00, 0x40, 0x00, 0,    0};
    EXPECT_EQ(out, expected);
}

TEST(SwfMovie, RoundTripsPlainAndCompressed)
{
    Movie m = SmallMovie();
    for (bool compress : {false, true}) {
        Bytes out;
        ASSERT_TRUE(WriteMovie(m, compress, out));
        EXPECT_EQ(out[0], compress ? 'C' : 'F');
        Movie back;
        ASSERT_EQ(ReadMovie(out, back), ReadResult::Ok);
        EXPECT_EQ(back.compressed, compress);
        EXPECT_EQ(back.version, 7);
        EXPECT_EQ(back.frame.xmax, 6400);
        EXPECT_EQ(back.frame.ymax, 4800);
        EXPECT_EQ(back.frameRate, 12 << 8);
        EXPECT_EQ(back.frameCount, 3); // counted from SHOWFRAME tags
        // The END tag added in writing is read back as one more tag.
        ASSERT_EQ(back.tags.size(), m.tags.size() + 1);
        for (size_t i = 0; i < m.tags.size(); ++i) {
            EXPECT_EQ(back.tags[i].code, m.tags[i].code);
            EXPECT_EQ(back.tags[i].data, m.tags[i].data);
        }
        // The header's length is the uncompressed size.
        Bytes plain;
        WriteMovie(m, false, plain);
        // The first eight bytes stay uncompressed in both forms, so the length can be read
        // directly. Its top byte is left out, as this movie is far below 16 MB.
        EXPECT_EQ(out[4] | out[5] << 8 | out[6] << 16, static_cast<int>(plain.size()));
    }
}

TEST(SwfMovie, BrokenFilesAreToldApart)
{
    Movie m = SmallMovie(), back;
    Bytes out;
    ASSERT_TRUE(WriteMovie(m, true, out));
    EXPECT_EQ(ReadMovie(Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0}, back), ReadResult::NotSwf);
    // The signature is right, but the eight-byte header is incomplete: that counts as no SWF, not
    // as a truncated one.
    EXPECT_EQ(ReadMovie(Bytes{'C', 'W', 'S'}, back), ReadResult::NotSwf);
    // Half of the file still has the whole header, and the compressed data breaks off.
    Bytes cut(out.begin(), out.begin() + static_cast<ptrdiff_t>(out.size() / 2));
    EXPECT_EQ(ReadMovie(cut, back), ReadResult::Truncated);
    Bytes plain;
    WriteMovie(m, false, plain);
    plain.resize(plain.size() - 2); // no END tag
    EXPECT_EQ(ReadMovie(plain, back), ReadResult::Truncated);
    Bytes garbage = out;
    // The header is left intact, so the file is still taken for a compressed movie. Where the
    // scrambled data fails is open, so any result but Ok will do.
    for (size_t i = 8; i < garbage.size(); ++i)
        garbage[i] ^= 0x5A;
    EXPECT_NE(ReadMovie(garbage, back), ReadResult::Ok);
}

TEST(SwfEdit, RenumbersDefinitionsAndEveryReference)
{
    Movie m;
    m.tags.push_back(Tag(TagDefineBitsLossless, {1, 0, 5, 1, 0, 1, 0}));
    m.tags.push_back(BitmapRectsShape(2, 1, 1, 1, {{0, 0, 20, 20}}));
    // A sprite that places the shape, and a button that shows it.
    Bytes sprite{3, 0, 1, 0};
    Matrix identity;
    AppendTag(sprite, PlaceObject2(1, 2, &identity));
    AppendTag(sprite, ShowFrame());
    AppendTag(sprite, End());
    m.tags.push_back(Tag(TagDefineSprite, sprite));
    // Id 4, flags, no actions; one record: states, id 2, depth 1, matrix, cxform; end.
    Bytes button{4, 0, 0, 0, 0, 0x0F, 2, 0, 1, 0, 0x00, 0x00, 0};
    m.tags.push_back(Tag(TagDefineButton2, button));
    m.tags.push_back(PlaceObject2(5, 3, &identity));
    m.tags.push_back(PlaceObject2(6, 4, &identity));
    m.tags.push_back(FreeCharacter(1));

    // One entry for each 16-bit id. Entry 0 stays false, yet the new ids start at 11: 0 is not
    // handed out.
    std::vector<bool> taken(65536);
    for (int id = 1; id <= 10; ++id)
        taken[id] = true;
    ASSERT_TRUE(RenumberIds(m, taken));
    // 1..4 become the first free ids 11..14, in order.
    EXPECT_EQ(m.tags[0].FirstU16(), 11);
    EXPECT_EQ(m.tags[1].FirstU16(), 12);
    // The fill's bitmap id comes after the shape id (2 bytes), the bounds (5 + 4 * 6 bits, so 4
    // bytes), the fill count and the fill type: offset 8.
    EXPECT_EQ(m.tags[1].data[8] | m.tags[1].data[9] << 8, 11); // the fill's bitmap id
    EXPECT_EQ(m.tags[2].FirstU16(), 13);
    std::vector<Tag> inner;
    // Skips the sprite's id and frame count to reach its tags.
    ASSERT_TRUE(ParseTags(m.tags[2].data.data() + 4, m.tags[2].data.size() - 4, inner));
    PlaceInfo info;
    ASSERT_TRUE(ParsePlaceObject2(inner[0], info));
    EXPECT_EQ(info.characterId, 12);
    EXPECT_EQ(info.depth, 1); // depths inside sprites are their own
    EXPECT_EQ(m.tags[3].FirstU16(), 14);
    // The record's character id follows the button id, flags, action offset and states: 2 + 1 + 2
    // + 1 = 6.
    EXPECT_EQ(m.tags[3].data[6] | m.tags[3].data[7] << 8, 12);
    ASSERT_TRUE(ParsePlaceObject2(m.tags[4], info));
    EXPECT_EQ(info.characterId, 13);
    ASSERT_TRUE(ParsePlaceObject2(m.tags[5], info));
    EXPECT_EQ(info.characterId, 14);
    EXPECT_EQ(m.tags[6].FirstU16(), 11);

    // With no free id left renumbering must fail rather than reuse one.
    std::vector<bool> all(65536, true);
    EXPECT_FALSE(RenumberIds(m, all));
}

TEST(SwfEdit, DepthsAreMarkedAndShifted)
{
    Movie m = SmallMovie();
    std::vector<bool> used;
    // The result is the highest depth in use, and the vector is grown to hold it.
    EXPECT_EQ(MarkDepths(m.tags, used), 101);
    EXPECT_TRUE(used[101]);
    ASSERT_TRUE(ShiftDepths(m, 10));
    PlaceInfo info;
    ASSERT_TRUE(ParsePlaceObject2(m.tags[2], info));
    EXPECT_EQ(info.depth, 111);
    // The removal has to move along with the placement, or it would miss the object at its new
    // depth.
    EXPECT_EQ(m.tags[4].FirstU16(), 111);
    // Depths are 16-bit numbers, and 111 + 70000 does not fit.
    EXPECT_FALSE(ShiftDepths(m, 70000));
}

TEST(SwfEdit, JpegTablesMergeIntoTheirBitmaps)
{
    Movie m;
    m.tags.push_back(Tag(TagJpegTables, {0xFF, 0xD8, 0xAA, 0xFF, 0xD9}));
    m.tags.push_back(Tag(TagDefineBits, {7, 0, 0xFF, 0xD8, 0xBB, 0xFF, 0xD9}));
    m.tags.push_back(ShowFrame());
    // The tables' tag goes away, which leaves two of the three tags, and the bitmap becomes a type
    // that carries its own tables.
    MergeJpegTables(m);
    ASSERT_EQ(m.tags.size(), 2u);
    EXPECT_EQ(m.tags[0].code, TagDefineBitsJpeg2);
    // The end marker of the tables and the start marker of the image are dropped at the joint, so
    // one start and one end enclose both parts.
    EXPECT_EQ(m.tags[0].data, (Bytes{7, 0, 0xFF, 0xD8, 0xAA, 0xBB, 0xFF, 0xD9}));
}
