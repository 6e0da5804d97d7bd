// Bit fields, tags and their exact bytes, the FIFO and the deflating writer.
#include <gtest/gtest.h>

#include <zlib.h>

#include "SwfAction.h"
#include "SwfBitmap.h"
#include "SwfBits.h"
#include "SwfFifo.h"
#include "SwfPlace.h"
#include "SwfShape.h"
#include "SwfSound.h"
#include "SwfTag.h"
#include "SwfWriter.h"

using namespace swf;
using Bytes = std::vector<uint8_t>;

// AppendTag adds to whatever the vector holds, so starting from an empty one leaves exactly the
// header and body of this tag, ready to be compared as a whole.
static Bytes Serialised(const Tag& tag)
{
    Bytes out;
    AppendTag(out, tag);
    return out;
}

TEST(SwfBits, SignedAndUnsignedFieldsRoundTrip)
{
    BitWriter w;
    // The values sit at the edges of their field widths: 15 and -16 are the ends of the five-bit
    // signed range, 0x7FFFFF and -0x800000 those of the 24-bit one. A width one bit too small
    // would flip a sign or drop the top bit.
    const int32_t values[] = {0, 1, -1, 15, -16, 20000, -20000, 0x7FFFFF, -0x800000};
    for (int32_t v : values)
        w.SignedBits(v, SignedBits(v));
    // 5 is 101 in three bits and would come back as -3 if the unsigned read extended the sign.
    w.Bits(5, 3);
    // The fields carry no width of their own, so the reader has to ask for the same widths in the
    // same order as the writer.
    BitReader r(w.Data());
    for (int32_t v : values)
        EXPECT_EQ(r.SignedBits(SignedBits(v)), v);
    EXPECT_EQ(r.Bits(3), 5u);
    EXPECT_FALSE(r.Failed());
}

TEST(SwfBits, RectAndMatrixRoundTrip)
{
    BitWriter w;
    Rect rect{-40, 12800, 7, 9600};
    Matrix m = Matrix::Scale(20.0, -0.5, -10, 123456);
    // The two rotate values share one field width in a SWF matrix: -3 must survive being stored in
    // the 18 bits that 65536 needs with its sign.
    m.hasRotate = true;
    m.rotate0 = -3;
    m.rotate1 = 65536;
    w.WriteRect(rect);
    w.WriteMatrix(m);
    // A default matrix and then a whole byte: 0xAB comes back right, with nothing left over, when
    // writer and reader skip the same padding bits after a matrix.
    w.WriteMatrix(Matrix());
    w.U8(0xAB);
    BitReader r(w.Data());
    Rect r2 = r.ReadRect();
    EXPECT_EQ(r2.xmin, -40);
    EXPECT_EQ(r2.xmax, 12800);
    EXPECT_EQ(r2.ymin, 7);
    EXPECT_EQ(r2.ymax, 9600);
    Matrix m2 = r.ReadMatrix();
    EXPECT_TRUE(m2.hasScale && m2.hasRotate);
    // Scales are 16.16 fixed point, so 20.0 becomes 20 * 65536 and -0.5 becomes -32768. The
    // translations are plain integers and come back as they were given.
    EXPECT_EQ(m2.scaleX, 20 * 65536);
    EXPECT_EQ(m2.scaleY, -32768);
    EXPECT_EQ(m2.rotate0, -3);
    EXPECT_EQ(m2.rotate1, 65536);
    EXPECT_EQ(m2.translateX, -10);
    EXPECT_EQ(m2.translateY, 123456);
    Matrix id = r.ReadMatrix();
    EXPECT_FALSE(id.hasScale || id.hasRotate || id.translateX || id.translateY);
    EXPECT_EQ(r.U8(), 0xABu);
    EXPECT_TRUE(r.AtEnd());
}

TEST(SwfBits, ReadingPastTheEndFailsWithZeros)
{
    Bytes one{0xFF};
    BitReader r(one);
    EXPECT_EQ(r.U16(), 0xFFu); // the missing high byte reads as 0
    EXPECT_TRUE(r.Failed());
    // A read wholly past the end gives 0 too, so parsing code may read on and look at Failed()
    // once, as ShapeEdges does at its end.
    EXPECT_EQ(r.U32(), 0u);
}

TEST(SwfTags, GoldenBytesOfSmallTags)
{
    // A short header is a 16-bit number, low byte first, with the body's length in its low six
    // bits. RemoveObject2(101) below starts with 0x0702: length 2, then depth 101 as 0x65, 0x00.
    EXPECT_EQ(Serialised(SetBackgroundColor(0, 0, 0)), (Bytes{0x43, 0x02, 0, 0, 0}));
    EXPECT_EQ(Serialised(ShowFrame()), (Bytes{0x40, 0x00}));
    EXPECT_EQ(Serialised(End()), (Bytes{0x00, 0x00}));
    EXPECT_EQ(Serialised(RemoveObject2(101)), (Bytes{0x02, 0x07, 0x65, 0x00}));
    EXPECT_EQ(Serialised(FreeCharacter(3)), (Bytes{0xC2, 0x00, 0x03, 0x00}));
    Matrix identity;
    EXPECT_EQ(Serialised(PlaceObject2(101, 2, &identity)), (Bytes{0x86, 0x06, 0x06, 0x65, 0x00, 0x02, 0x00, 0x00}));
    ActionBuilder stop;
    stop.Op(ActionStop);
    EXPECT_EQ(Serialised(stop.DoAction()), (Bytes{0x02, 0x03, 0x07, 0x00}));
    // 22050 Hz mono 16-bit MP3, 73 samples a frame.
    EXPECT_EQ(Serialised(SoundStreamHead(22050, 73, 576)), (Bytes{0x86, 0x04, 0x0A, 0x2A, 0x49, 0x00, 0x40, 0x02}));
}

TEST(SwfTags, BitmapShapeOfOnePixel)
{
    // Shape coordinates are in twentieths of a pixel, so the rectangle of 20 by 20 covers the
    // single pixel.
    Tag shape = BitmapRectsShape(2, 1, 1, 1, {{0, 0, 20, 20}});
    EXPECT_EQ(shape.code, TagDefineShape);
    const Bytes expected{0x02, 0x00, 0x30, 0x0a, 0x00, 0xa0, 0x01, 0x41, 0x01, 0x00, 0xd9, 0x40, 0x00, 0x05, 0x00, 0x00,
                         0x05, 0xb5, 0x80, 0x00, 0x10, 0x0c, 0x1d, 0x05, 0x34, 0x54, 0xd0, 0xb3, 0x46, 0xc0, 0x00};
    EXPECT_EQ(shape.data, expected);
}

// The straight edges of a shape with one fill and no line styles, as (dx, dy) pairs.
static std::vector<std::pair<int32_t, int32_t>> ShapeEdges(const Tag& shape)
{
    // Walks the tag body in stored order: id, bounds, fill styles, line styles, index widths, then
    // the records. Fields of no interest must still be read, because the place of everything after
    // them depends on their length.
    BitReader r(shape.data);
    r.U16();
    r.ReadRect();
    int fills = static_cast<int>(r.U8());
    for (int i = 0; i < fills; ++i) {
        // A bitmap fill is its type, a 16-bit bitmap id and a matrix. Other fill types are laid
        // out differently, and the walk would lose its place on them.
        EXPECT_EQ(r.U8(), 0x41u);
        r.U16();
        r.ReadMatrix();
    }
    EXPECT_EQ(r.U8(), 0u);
    // The first width is that of the fill indexes in the records below. The second is for line
    // indexes, which this walk does not handle, hence the check above that there are no line
    // styles.
    int fillBits = static_cast<int>(r.Bits(4));
    r.Bits(4);
    std::vector<std::pair<int32_t, int32_t>> edges;
    while (!r.Failed()) {
        // The first bit of a record tells an edge (1) from a style change or the end (0).
        if (r.Bits(1)) {
            EXPECT_EQ(r.Bits(1), 1u); // straight
            // The stored width is two less than the real one, so four bits reach at most 15 + 2 =
            // 17 bits. A signed 17-bit field ends at 65535, which is why longer lines have to be
            // split.
            int bits = static_cast<int>(r.Bits(4)) + 2;
            // A general line stores both deltas. Otherwise one more bit picks vertical or
            // horizontal, and the delta that is zero is not stored.
            if (r.Bits(1)) {
                int32_t dx = r.SignedBits(bits);
                edges.push_back({dx, r.SignedBits(bits)});
            } else if (r.Bits(1)) {
                edges.push_back({0, r.SignedBits(bits)});
            } else {
                edges.push_back({r.SignedBits(bits), 0});
            }
            continue;
        }
        // Five zero flags are the end record. Otherwise each flag announces a field, and the
        // fields follow in the order tested here.
        uint32_t flags = r.Bits(5);
        if (flags == 0)
            break;
        // A move has its own five-bit width and two coordinates. They are dropped, since the
        // result holds edge deltas and not positions.
        if (flags & 1) {
            int bits = static_cast<int>(r.Bits(5));
            r.SignedBits(bits);
            r.SignedBits(bits);
        }
        if (flags & 2)
            r.Bits(fillBits);
        if (flags & 4)
            r.Bits(fillBits);
    }
    // Running out of data ends the loop as well, so this tells a shape with a real end record from
    // one cut short.
    EXPECT_FALSE(r.Failed());
    return edges;
}

TEST(SwfShapes, LinesLongerThanAnEdgeHoldsAreSplitAlongThemselves)
{
    // The expected count is the longer of |dx| and |dy| divided by 65535, rounded up: 65536 needs
    // 2 edges, and 131071, one more than twice 65535, needs 3.
    const struct {
        int32_t dx, dy;
        size_t edges;
    } lines[] = {{65535, 0, 1},       {65536, 0, 2},  {-65536, 0, 2},       {0, 3300 * 20, 2},
                 {65535 * 20, 0, 20}, {70000, -3, 2}, {-131071, 131071, 3}, {1, 1, 1}};
    for (const auto& line : lines) {
        ShapeBuilder shape;
        int fill = shape.AddClippedBitmapFill(1, Matrix::Scale(20.0, 20.0, -10, -10));
        // Starting away from the origin shows that edges hold distances from the current point:
        // the sums below must come to dx and dy without the 100 and 200.
        shape.MoveTo(100, 200);
        shape.SetFill(fill);
        shape.LineTo(100 + line.dx, 200 + line.dy);
        auto edges = ShapeEdges(shape.Build(TagDefineShape, 2, Rect{0, 1 << 22, 0, 1 << 22}));
        EXPECT_EQ(edges.size(), line.edges) << line.dx << "," << line.dy;
        // Rounding in the split must not add up. In {70000, -3} the -3 cannot be halved evenly
        // over the two edges, yet their sum has to be -3 again.
        int64_t x = 0, y = 0;
        for (auto e : edges) {
            EXPECT_LE(std::abs(e.first), 65535);
            EXPECT_LE(std::abs(e.second), 65535);
            x += e.first;
            y += e.second;
        }
        EXPECT_EQ(x, line.dx);
        EXPECT_EQ(y, line.dy);
    }
    // A whole 3840 x 2160 frame: every side of the rectangle in pieces, closed.
    auto edges = ShapeEdges(BitmapRectsShape(2, 1, 3840, 2160, {{0, 0, 3840 * 20, 2160 * 20}}));
    // The width of 3840 * 20 = 76800 takes two edges and the height of 2160 * 20 = 43200 takes
    // one, for each pair of opposite sides.
    EXPECT_EQ(edges.size(), 2u + 1u + 2u + 1u);
    int64_t x = 0, y = 0;
    for (auto e : edges) {
        x += e.first;
        y += e.second;
    }
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(SwfTags, LongHeadersForBitmapsAndLongBodies)
{
    // Four bytes for each of the 2 x 2 pixels.
    Bytes pixels(4 * 2 * 2, 0x7F);
    Tag bitmap;
    ASSERT_TRUE(
        DefineBitsLossless(TagDefineBitsLossless2, 9, BitmapRgb32, 2, 2, pixels.data(), pixels.size(), 6, bitmap));
    Bytes out = Serialised(bitmap);
    ASSERT_GE(out.size(), 6u + 7u);
    // 63 in the six length bits means that the real length follows as a 32-bit number, so the body
    // starts at byte 6. The 16 bytes of pixels make a body far shorter than 63 bytes, yet the long
    // form is expected: bitmap tags take it whatever their length.
    EXPECT_EQ(out[0], (TagDefineBitsLossless2 << 6 | 0x3F) & 0xFF);
    EXPECT_EQ(out[1], (TagDefineBitsLossless2 << 6 | 0x3F) >> 8);
    // The two low bytes of the length are enough to compare for a body this small.
    EXPECT_EQ(out[2] | out[3] << 8, static_cast<int>(bitmap.data.size()));
    // The fixed part of the body is the id 9, one byte of format, then the width and height of 2
    // as 16-bit numbers. These seven bytes are skipped below to reach the zlib data.
    EXPECT_EQ((Bytes{out[6], out[7], out[8], out[9], out[10], out[11], out[12]}), (Bytes{9, 0, 5, 2, 0, 2, 0}));
    // The pixels come back from zlib unchanged.
    Bytes back(pixels.size());
    // uncompress takes the room in the buffer through size and gives back the length it wrote.
    uLongf size = static_cast<uLongf>(back.size());
    ASSERT_EQ(uncompress(back.data(), &size, bitmap.data.data() + 7, static_cast<uLong>(bitmap.data.size() - 7)), Z_OK);
    EXPECT_EQ(back, pixels);

    // 62 is the longest body a short header can give, because 63 is the mark of the long form. One
    // byte more in the body therefore adds five to the tag.
    Tag big(TagDoAction, Bytes(63, 0));
    EXPECT_EQ(Serialised(big).size(), 6u + 63u);
    Tag small(TagDoAction, Bytes(62, 0));
    EXPECT_EQ(Serialised(small).size(), 2u + 62u);
}

TEST(SwfTags, ParseStopsAtEndAndRejectsOverruns)
{
    Bytes stream = Serialised(ShowFrame());
    AppendTag(stream, Tag(TagDoAction, Bytes(70, 1)));
    AppendTag(stream, End());
    AppendTag(stream, ShowFrame()); // after END: not read
    std::vector<Tag> tags;
    size_t used = 0;
    ASSERT_TRUE(ParseTags(stream.data(), stream.size(), tags, &used));
    // The END tag itself is among the parsed tags: show frame, action, END.
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[1].data.size(), 70u);
    // Parsing stops right behind END, at 2 + 76 + 2 = 80 bytes, leaving the two bytes of the last
    // tag.
    EXPECT_EQ(used, stream.size() - 2);

    tags.clear();
    // Ten bytes hold the first tag and the action's six-byte header, but just 2 of the 70 bytes
    // that header promises.
    EXPECT_FALSE(ParseTags(stream.data(), 10, tags));
}

TEST(SwfTags, PlaceObject2ParsesAndMoves)
{
    Matrix m = Matrix::Scale(2.0, 2.0, 100, 200);
    Tag place = PlaceObject2(7, 42, &m, "video");
    PlaceInfo info;
    ASSERT_TRUE(ParsePlaceObject2(place, info));
    EXPECT_EQ(info.depth, 7);
    EXPECT_EQ(info.characterId, 42);
    EXPECT_EQ(info.name, "video");
    // A new translation can need wider fields and so change the matrix's length. The name stored
    // behind it and the scale have to come through the rewrite unchanged.
    ASSERT_TRUE(TranslatePlacement(place, 20, -50));
    ASSERT_TRUE(ParsePlaceObject2(place, info));
    EXPECT_EQ(info.matrix.translateX, 120);
    EXPECT_EQ(info.matrix.translateY, 150);
    EXPECT_EQ(info.matrix.scaleX, 2 * 65536);
    EXPECT_EQ(info.name, "video");

    Tag bare = PlaceObject2(3, 5, nullptr);
    // The tag has no matrix to move, so one must be added and flagged. It holds just the
    // translation: without hasScale the scale is 1.
    ASSERT_TRUE(TranslatePlacement(bare, 20, 40));
    ASSERT_TRUE(ParsePlaceObject2(bare, info));
    EXPECT_TRUE(info.flags & PlaceHasMatrix);
    EXPECT_EQ(info.matrix.translateX, 20);
    EXPECT_EQ(info.matrix.translateY, 40);
    EXPECT_FALSE(info.matrix.hasScale);
}

TEST(SwfActions, BuilderLabelsAndPushItems)
{
    ActionBuilder a;
    // The label is used by If before Bind gives it a place, so the jump distance can be filled in
    // only once the code in between is known.
    auto skip = a.NewLabel();
    a.PushStr("_framerate");
    a.PushInt(12);
    a.Op(ActionSetVariable);
    a.PushBool(true);
    a.If(skip);
    a.Op(ActionStop);
    a.Bind(skip);
    a.Op(ActionPlay);
    Bytes code = a.Finish();
    std::vector<ActionRecord> records;
    ASSERT_TRUE(ParseActions(code.data(), code.size(), records));
    // Three pushes, set variable, if, stop and play: each call gives a record of its own, and the
    // pushes of the name and of 12 are not joined into one.
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[4].code, ActionIf);
    EXPECT_EQ(records[4].data, (Bytes{1, 0})); // jumps over the one-byte stop
    std::vector<PushItem> items;
    ASSERT_TRUE(ParsePushItems(records[0].data, items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].type, PushString);
    // The item's bytes start after its type byte, and its size counts the text alone, without the
    // terminating zero.
    EXPECT_EQ(std::string(records[0].data.begin() + 1, records[0].data.begin() + 1 + items[0].size), "_framerate");
    // Parsing and building again must give the same bytes, jump distances included.
    EXPECT_EQ(BuildActions(records), code);

    // The push announces ten bytes of data, low byte first, and one is there.
    Bytes bad{ActionPush, 10, 0, 0};
    records.clear();
    EXPECT_FALSE(ParseActions(bad.data(), bad.size(), records));
}

TEST(SwfFifo, GrowsAndKeepsOrder)
{
    Fifo fifo;
    Bytes written, read;
    uint8_t chunk[1000];
    int next = 0;
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 1000; ++i)
            chunk[i] = static_cast<uint8_t>(next++ * 7);
        // Each round writes at least 700 bytes and reads at most 512, so the FIFO keeps growing
        // while its front moves on. After 50 rounds 36,225 bytes went in and 25,600 came out, and
        // the remaining 10,625 are drained below.
        fifo.Write(chunk, 700 + round);
        written.insert(written.end(), chunk, chunk + 700 + round);
        uint8_t out[512];
        size_t n = fifo.Read(out, sizeof out);
        read.insert(read.end(), out, out + n);
    }
    uint8_t out[4096];
    // Read returns how many bytes it gave, and 0 from an empty FIFO ends the loop.
    while (size_t n = fifo.Read(out, sizeof out))
        read.insert(read.end(), out, out + n);
    EXPECT_EQ(read, written);
    EXPECT_EQ(fifo.Size(), 0u);
}

TEST(SwfWriter, DeflatedOutputInflatesToInput)
{
    Fifo fifo;
    FifoWriter sink(fifo);
    DeflateWriter deflater(sink, 6);
    Bytes input;
    for (int i = 0; i < 300000; ++i)
        input.push_back(static_cast<uint8_t>((i * i) >> 5));
    // 300000 is not a multiple of 4096, so the last write is a short one of 992 bytes.
    for (size_t pos = 0; pos < input.size(); pos += 4096)
        ASSERT_TRUE(deflater.Write(input.data() + pos, std::min<size_t>(4096, input.size() - pos)));
    ASSERT_TRUE(deflater.Finish());
    // Finish has written the checksum trailer, and anything after it would not belong to the
    // stream, so later writes are refused.
    EXPECT_FALSE(deflater.Write("x", 1));
    Bytes back(input.size());
    uLongf size = static_cast<uLongf>(back.size());
    // uncompress also checks the zlib header and the Adler-32 trailer, so Z_OK covers the framing
    // that DeflateWriter writes itself.
    ASSERT_EQ(uncompress(back.data(), &size, fifo.Peek(), static_cast<uLong>(fifo.Size())), Z_OK);
    EXPECT_EQ(size, input.size());
    EXPECT_EQ(back, input);
}

TEST(SwfWriter, PiecesDeflatedOnThreadsJoinIntoOneStream)
{
    // Written in small and large parts, several pieces long, with a stored head.
    Bytes input;
    for (int i = 0; i < 900000; ++i)
        input.push_back(static_cast<uint8_t>(i % 7 == 0 ? (i * 31) >> 4 : i % 13));
    const Bytes head{1, 2, 3, 4};
    // With several threads a later piece may be done before an earlier one. The output must still
    // follow the order in which the pieces were handed over.
    for (unsigned threads : {1u, 4u}) {
        // The pool has to outlive the deflater, whose destructor collects the jobs still on their
        // way. Declaring it first ensures that.
        Compressor pool(6, 0, threads);
        Fifo fifo;
        FifoWriter sink(fifo);
        // The writer passes its own level, 1 here, along with each piece.
        DeflateWriter deflater(sink, 1, head.data(), head.size(), &pool);
        size_t pos = 0;
        // The small steps gather 40 * 3 + 40 * 4096 = 163,960 bytes without filling a piece. The
        // first 300,000 bring that to 463,960, which go off as one piece, and the next 300,000
        // fill another. The last 136,040 wait for Finish.
        for (size_t step : {3u, 4096u, 300000u, 1u, 700u})
            for (int n = 0; n < 40 && pos < input.size(); ++n, pos += std::min(step, input.size() - pos))
                ASSERT_TRUE(deflater.Write(input.data() + pos, std::min(step, input.size() - pos)));
        // Nothing may be left at this point, and a write of zero bytes has to succeed as well.
        ASSERT_TRUE(deflater.Write(input.data() + pos, input.size() - pos));
        ASSERT_TRUE(deflater.Finish());
        // The spare byte lets an output that is one byte too long show up as a wrong size.
        Bytes back(head.size() + input.size() + 1);
        uLongf size = static_cast<uLongf>(back.size());
        ASSERT_EQ(uncompress(back.data(), &size, fifo.Peek(), static_cast<uLong>(fifo.Size())), Z_OK) << threads;
        ASSERT_EQ(size, head.size() + input.size());
        // The stored head is part of the stream, so it inflates in front of the input.
        EXPECT_TRUE(std::equal(head.begin(), head.end(), back.begin()));
        EXPECT_TRUE(std::equal(input.begin(), input.end(), back.begin() + 4));
        EXPECT_LT(fifo.Size(), input.size() / 3);
    }
}

TEST(SwfWriter, AStoredHeadCanBeChangedInTheFinishedStream)
{
    Fifo fifo;
    FifoWriter sink(fifo);
    const Bytes head{0x50, 0x00, 0x0a, 0x00, 0xff, 0xff};
    DeflateWriter deflater(sink, 1, head.data(), head.size());
    Bytes rest(100000);
    for (size_t i = 0; i < rest.size(); ++i)
        rest[i] = static_cast<uint8_t>(i % 251);
    ASSERT_TRUE(deflater.Write(rest.data(), rest.size()));
    ASSERT_TRUE(deflater.Finish());
    // For the unchanged head the result must equal the trailer that Finish wrote, since both
    // combine the head's checksum with that of the rest.
    EXPECT_TRUE(deflater.PatchedTrailer(head.data(), head.size()) ==
                Bytes(fifo.Peek() + fifo.Size() - 4, fifo.Peek() + fifo.Size()));
    Bytes stream(fifo.Peek(), fifo.Peek() + fifo.Size());
    EXPECT_EQ(sink.Written(), stream.size());
    // The head lies uncompressed behind the two bytes of zlib header and the five of the stored
    // block's header, which is what allows it to be overwritten in place.
    ASSERT_TRUE(std::equal(head.begin(), head.end(), stream.begin() + DeflateWriter::kStoredHeadOffset));

    Bytes changed = head;
    // The new head must be as long as the old one, because the block's length is already in the
    // stream.
    changed[4] = 0x34;
    changed[5] = 0x12;
    std::copy(changed.begin(), changed.end(), stream.begin() + DeflateWriter::kStoredHeadOffset);
    // The checksum covers the head too: with the old trailer uncompress would report a data error.
    Bytes trailer = deflater.PatchedTrailer(changed.data(), changed.size());
    std::copy(trailer.begin(), trailer.end(), stream.end() - 4);
    Bytes back(head.size() + rest.size());
    uLongf size = static_cast<uLongf>(back.size());
    ASSERT_EQ(uncompress(back.data(), &size, stream.data(), static_cast<uLong>(stream.size())), Z_OK);
    EXPECT_TRUE(std::equal(changed.begin(), changed.end(), back.begin()));
    EXPECT_TRUE(std::equal(rest.begin(), rest.end(), back.begin() + 6));
}

TEST(SwfSound, FrameHeadersGiveLengthAndSamples)
{
    // The length is samples / 8 * bit rate / sample rate, rounded down: 144 * 128000 / 44100 gives
    // 417 and 72 * 32000 / 22050 gives 104. Padding adds one byte. A length of 0 marks a header
    // that must be refused.
    const struct {
        uint8_t b1, b2;
        size_t length;
        int samples;
    } headers[] = {
        {0xFB, 0x90, 417, 1152}, // MPEG-1, 128 kbit/s, 44.1 kHz
        {0xFB, 0x92, 418, 1152}, // the same, padded
        {0xF3, 0x40, 104, 576},  // MPEG-2, 32 kbit/s, 22.05 kHz
        {0xE3, 0x10, 52, 576},   // MPEG-2.5, 8 kbit/s, 11.025 kHz
        {0xE3, 0xE0, 1044, 576}, // MPEG-2.5, 160 kbit/s, 11.025 kHz
        {0xFB, 0x00, 0, 0},      // free format
        {0xFB, 0xF0, 0, 0},      // bad bit rate
        {0xFB, 0x9C, 0, 0},      // reserved rate
        {0xFD, 0x90, 0, 0},      // layer II
        {0xEB, 0x90, 0, 0},      // reserved version
    };
    for (const auto& h : headers) {
        const uint8_t bytes[4] = {0xFF, h.b1, h.b2, 0xC4};
        int samples = 0;
        EXPECT_EQ(Mp3FrameLength(bytes, 4, &samples), h.length) << std::hex << int(h.b1) << " " << int(h.b2);
        // For refused headers the sample count is not looked at.
        if (h.length) {
            EXPECT_EQ(samples, h.samples);
        }
        // Three bytes are less than a whole header, so even a good one gives 0.
        EXPECT_EQ(Mp3FrameLength(bytes, 3), 0u);
    }
    // A good header except for the first byte, where 0xFE breaks the run of set sync bits.
    const uint8_t noSync[4] = {0xFE, 0xFB, 0x90, 0};
    EXPECT_EQ(Mp3FrameLength(noSync, 4), 0u);
}

TEST(SwfSound, BlocksHoldWholeFramesAndCountTheirSamples)
{
    for (int rate : {11025, 22050, 44100}) {
        Mp3Stream mp3;
        ASSERT_TRUE(mp3.Open(rate, rate, 32));
        const int b = Mp3BlockSamples(rate);
        EXPECT_EQ(mp3.FrameSamples(), b);
        EXPECT_GT(mp3.Delay(), 0);
        std::vector<int16_t> tone(static_cast<size_t>(b));
        // A sawtooth of 50 samples from -10000 to 9600, well within 16 bits.
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
        // The encoder keeps some sound back: frames come out later than they go in.
        ASSERT_TRUE(mp3.Encode(tone.data(), b));
        EXPECT_EQ(mp3.PendingFrames(), 0u);
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(mp3.Encode(tone.data(), b));
        size_t ready = mp3.PendingFrames();
        // 21 blocks have gone in, so the encoder may hold back at most four frames.
        EXPECT_GE(ready, 17u);
        Tag block = mp3.TakeBlock(3, -7);
        EXPECT_EQ(block.code, TagSoundStreamBlock);
        // A block starts with its sample count and then the seek value, both 16 bits with the low
        // byte first. Three frames at 44100 Hz count 3456 samples.
        EXPECT_EQ(block.data[0] | block.data[1] << 8, 3 * b);
        // The two bytes join to 65529, which is -7 only after the cast to a signed 16-bit number.
        EXPECT_EQ(static_cast<int16_t>(block.data[2] | block.data[3] << 8), -7);
        size_t pos = 4;
        for (int f = 0; f < 3; ++f) {
            // Each frame's own header gives the way to the next. Ending exactly at the end of the
            // data shows that no frame was cut or left over.
            size_t length = Mp3FrameLength(block.data.data() + pos, block.data.size() - pos);
            ASSERT_GT(length, 0u) << rate;
            pos += length;
        }
        EXPECT_EQ(pos, block.data.size());
        EXPECT_EQ(mp3.PendingFrames(), ready - 3);
        // Finish brings out the frames the encoder kept back, and no more sound can go in after
        // it.
        ASSERT_TRUE(mp3.Finish());
        EXPECT_FALSE(mp3.Encode(tone.data(), b));
        // 21 blocks of samples and the delay: every one of them in the frames.
        size_t all = 3 + mp3.PendingFrames();
        EXPECT_GE(all * static_cast<size_t>(b), 21u * static_cast<size_t>(b) + static_cast<size_t>(mp3.Delay()));
        // Asking for 100 frames takes those that are there, and the block's sample count is for
        // these and not for 100.
        Tag rest = mp3.TakeBlock(100, 0);
        EXPECT_EQ(rest.data[0] | rest.data[1] << 8, static_cast<int>((all - 3) * static_cast<size_t>(b)));
        EXPECT_EQ(mp3.PendingFrames(), 0u);
    }
    EXPECT_EQ(Mp3BlockSamples(22050), 576);
    EXPECT_EQ(Mp3BlockSamples(44100), 1152);
}

TEST(SwfBitmap, ParallelPiecesInflateToTheInput)
{
    // Real content, long zero runs and repeats across the pieces.
    Bytes input(1300000);
    // A fixed seed gives the same data on each run. The unsigned multiplication wraps by
    // definition.
    uint32_t seed = 12345;
    for (size_t i = 0; i < input.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        // Every third stretch of 70,000 bytes is zero. The others repeat every 977 bytes with the
        // low three bits disturbed. The 256 KB mark falls into the zeros from 210,000 to 280,000,
        // the 512 KB mark into content.
        input[i] = (i / 70000) % 3 == 0 ? 0 : static_cast<uint8_t>((i % 977) ^ (seed >> 24 & 7));
    }
    for (unsigned threads : {1u, 3u, 0u}) {
        Compressor compressor(6, 0, threads);
        for (size_t rowBytes : {size_t(0), size_t(2560)}) {
            // Empty input must still give a valid zlib stream. None of the other sizes is a whole
            // number of 2560-byte rows, and 100 is less than one, so a row size must not be taken
            // to divide the input.
            for (size_t size : {size_t(0), size_t(100), size_t(256 * 1024), input.size()}) {
                Bytes out{0xEE}; // appended to what is there
                ASSERT_TRUE(compressor.Compress(input.data(), size, out, rowBytes));
                EXPECT_EQ(out[0], 0xEE);
                Bytes back(size + 1);
                uLongf length = static_cast<uLongf>(back.size());
                ASSERT_EQ(uncompress(back.data(), &length, out.data() + 1, static_cast<uLong>(out.size() - 1)), Z_OK)
                    << threads << " threads, " << size << " bytes, rows of " << rowBytes;
                EXPECT_EQ(length, size);
                EXPECT_TRUE(std::equal(input.begin(), input.begin() + static_cast<ptrdiff_t>(size), back.begin()));
            }
        }
    }
}

TEST(SwfBitmap, PicturesOfZeroRowsCompressInOrderWhileOthersStart)
{
    // A 4K picture's rows: zero runs far longer than one piece, some rows of content,
    // and the same picture started several times before any is collected.
    const size_t rowBytes = 3840 * 4, rows = 2160;
    Bytes picture(rowBytes * rows, 0);
    for (size_t r = 700; r < 760; ++r)
        for (size_t i = 0; i < rowBytes; ++i)
            picture[r * rowBytes + i] = static_cast<uint8_t>((i * 7 + r) % 253);
    Bytes last = picture;
    // The last picture differs from the others in its final three rows, so a mix-up between the
    // jobs shows.
    std::fill(last.end() - static_cast<ptrdiff_t>(rowBytes * 3), last.end(), uint8_t(0x11));
    Compressor compressor(6, 0, 0);
    std::vector<Compressor::Job*> jobs;
    for (int i = 0; i < 4; ++i)
        jobs.push_back(compressor.Start(i == 3 ? last.data() : picture.data(), picture.size(), rowBytes));
    for (int i = 0; i < 4; ++i) {
        Bytes out;
        ASSERT_TRUE(compressor.Collect(jobs[static_cast<size_t>(i)], out)) << i;
        EXPECT_LT(out.size(), 40000u);
        Bytes back(picture.size());
        uLongf length = static_cast<uLongf>(back.size());
        ASSERT_EQ(uncompress(back.data(), &length, out.data(), static_cast<uLong>(out.size())), Z_OK) << i;
        EXPECT_EQ(back, i == 3 ? last : picture);
    }
    // Nothing but zeros, ending just past a multiple of 64 KB: the end of the stream
    // holds more than that last bit of input would take.
    Bytes zeros(rowBytes * 269, 0), out;
    // 269 rows of 15,360 bytes are 4,131,840 bytes: 63 times 64 KB and 3,072 more.
    ASSERT_TRUE(compressor.Compress(zeros.data(), zeros.size(), out, rowBytes));
    Bytes back(zeros.size());
    uLongf length = static_cast<uLongf>(back.size());
    ASSERT_EQ(uncompress(back.data(), &length, out.data(), static_cast<uLong>(out.size())), Z_OK);
    // The buffer was all zeros to begin with, so comparing contents would show nothing. The length
    // and the checksum tested by uncompress do.
    EXPECT_EQ(length, zeros.size());
}
