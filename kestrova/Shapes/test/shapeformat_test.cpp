// Note library files byte by byte, against bytes put together by hand: the header, records of
// both versions, with and without a picture, names cut at their first zero byte or read whole,
// coordinates kept as 16 bits and read back with their sign; and what the reader does with
// files that lie: fields brought into range, huge counts and sizes refused before anything
// is allocated, and a record cut anywhere never read as whole.
#include "NotesTestSupport.h"
#include "Shapes/ShapeFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{

// The bytes of one record, field by field, from a hand-made description.
struct RecordBytes {
    // The defaults lie inside the ranges the reader enforces, so an undamaged record comes back
    // unchanged and a test needs to set only the fields it is about.
    uint16_t nVersion = 101;
    std::string strName = "Note";
    // The rectangles go in the order left, top, right, bottom. They are plain ints so that a test
    // can ask for a value that does not fit the 16 bits kept in the file.
    int text[4] = {20, 20, 280, 180};
    std::string strText = "Hello";
    uint32_t nAlign = 1, nVertical = 4;
    int nFontHeight = 12, nFontWidth = 8, nFontWeight = 400;
    uint32_t crText = 0x000080;
    int window[4] = {100, 120, 400, 320};
    uint32_t crTransparent = 0xC0C0C0;
    uint16_t nType = 2, nKind = 0;
    double dCorner = 0.2;
    uint32_t bBorder = 1, nBorderWidth = 4, crBorder = 0x800000, crFill = 0xFFFFFF;
    int base[4] = {100, 120, 400, 320};
    uint32_t nHorz = 200, nVert = 200;
    std::string picture;
    uint16_t bTransparentBackground = 1;

    // Lays the fields out in file order, independently of the writer, so that both can be compared
    // byte for byte. The offsets added up by hand in the tests below rest on this order and on the
    // default name and text, 4 and 5 bytes long; change either and those sums must follow.
    std::string Bytes() const
    {
        LibraryBytes b;
        b.U16(nVersion).Counted(strName).Rect(text[0], text[1], text[2], text[3]).Counted(strText);
        b.U32(nAlign).U32(nVertical).Font(nFontHeight, nFontWidth, nFontWeight, 1, "Arial").U32(crText);
        b.Rect(window[0], window[1], window[2], window[3]).U32(crTransparent).U16(nType).U16(nKind).F64(dCorner);
        b.U32(bBorder).U32(nBorderWidth).U32(crBorder).U32(crFill).Rect(base[0], base[1], base[2], base[3]);
        // The picture's size is 32 bits wide, unlike the 16 bit counts before the name and the
        // text, and it is written even when the picture is empty.
        b.U32(nHorz).U32(nVert).U32((uint32_t)picture.size()).Raw(picture);
        // Only records above version 100 end in this field. A version 100 record stops right after
        // the picture, so a reader expecting two more bytes would eat into the next record.
        if (nVersion > 100)
            b.U16(bTransparentBackground);
        return b.str;
    }
};

// The record the program would hold for the description above.
ShapeRecord RecordOf(const RecordBytes& d)
{
    // The font is not carried over from the description. The byte comparisons therefore also
    // require that a new ShapeRecord already holds height 12, width 8, weight 400 and Arial; a
    // font changed in the description would not reach the written bytes.
    ShapeRecord r;
    r.nVersion = d.nVersion;
    r.strName = d.strName;
    r.rectText = {d.text[0], d.text[1], d.text[2], d.text[3]};
    r.strText = d.strText;
    r.nHorzAlign = d.nAlign;
    r.nVertFlags = d.nVertical;
    r.crText = d.crText;
    r.rectWindow = {d.window[0], d.window[1], d.window[2], d.window[3]};
    r.crTransparent = d.crTransparent;
    r.nType = d.nType;
    r.nKind = d.nKind;
    r.dCorner = d.dCorner;
    r.bBorder = d.bBorder;
    r.nBorderWidth = d.nBorderWidth;
    r.crBorder = d.crBorder;
    r.crFill = d.crFill;
    r.rectBase = {d.base[0], d.base[1], d.base[2], d.base[3]};
    r.nHorzScale = d.nHorz;
    r.nVertScale = d.nVert;
    r.picture.assign(d.picture.begin(), d.picture.end());
    r.bTransparentBackground = d.bTransparentBackground;
    return r;
}

std::string Written(const ShapeRecord& record)
{
    ShapeMemorySink sink;
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a string.
    EXPECT_TRUE(WriteShapeRecord(sink, record));
    return std::string(sink.bytes.begin(), sink.bytes.end());
}

bool Read(const std::string& bytes, ShapeRecord& record, size_t* pnUsed = NULL)
{
    ShapeMemorySource source((const uint8_t*)bytes.data(), bytes.size());
    bool bRead = ReadShapeRecord(source, record);
    // What was consumed is the total less what the source still holds. It is filled in after a
    // failed read too, so callers check the result first.
    if (pnUsed)
        *pnUsed = bytes.size() - (size_t)source.Remaining();
    return bRead;
}

bool SameRect(const ShapeRect& a, const ShapeRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(ShapeFile, HeaderIsTheVersionTwoHundredFiftySixZerosAndTheCount)
{
    ShapeMemorySink sink;
    ASSERT_TRUE(WriteShapeLibraryHeader(sink, 3));
    std::string bytes(sink.bytes.begin(), sink.bytes.end());
    EXPECT_EQ(bytes, LibraryBytes().U16(100).Zeros(256).U32(3).str);
    // 2 bytes of version, 256 zeros and 4 bytes of count make 262, which ties the constant to the
    // bytes really written.
    EXPECT_EQ(bytes.size(), SHAPE_LIBRARY_HEADER_SIZE);

    struct Case {
        std::string bytes;
        bool bRead;
        int32_t nCount;
    };
    const Case cases[] = {
        {LibraryBytes().Header(3).str, true, 3},
        {LibraryBytes().Header(0).str, true, 0},
        {LibraryBytes().Header(0xFFFFFFFF).str, true, -1},         // taken as signed: no records
        {LibraryBytes().U16(101).Zeros(256).U32(1).str, false, 0}, // another version
        {LibraryBytes().U16(0).Zeros(256).U32(1).str, false, 0},
        {LibraryBytes().U16(100).Zeros(100).str, false, 0}, // cut short
        {"", false, 0},
    };
    for (const Case& c : cases) {
        ShapeMemorySource source((const uint8_t*)c.bytes.data(), c.bytes.size());
        int32_t nCount = 0;
        // The rows carry no name, so a failure prints the length of the input instead: 262 for a
        // whole header, 102 for the one cut short.
        EXPECT_EQ(ReadShapeLibraryHeader(source, nCount), c.bRead) << c.bytes.size();
        if (c.bRead) {
            // The count is compared only after a successful read; the zeros in the refused rows
            // are mere filler.
            EXPECT_EQ(nCount, c.nCount);
        }
    }
}

TEST(ShapeFile, RecordsOfBothVersionsWithAndWithoutPicture)
{
    struct Case {
        const char* pszName;
        uint16_t nVersion;
        std::string picture;
    };
    const Case cases[] = {
        {"version 101 with picture", 101, "BM picture bytes"},
        {"version 101 without picture", 101, ""},
        {"version 100 with picture", 100, "GIF89a"},
        {"version 100 without picture", 100, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        RecordBytes d;
        d.nVersion = c.nVersion;
        d.picture = c.picture;
        // The field is not stored in version 100 and reads back as 0, so the description is made
        // to agree with that.
        if (c.nVersion == 100)
            d.bTransparentBackground = 0;
        EXPECT_EQ(Written(RecordOf(d)), d.Bytes());

        // Read back, followed by the next record's first bytes, which stay unread.
        std::string bytes = d.Bytes() + "NEXT";
        ShapeRecord r;
        size_t nUsed = 0;
        ASSERT_TRUE(Read(bytes, r, &nUsed));
        // Exactly one record must be consumed. Records follow each other without any separator, so
        // one byte too many or too few would shift all the records after it.
        EXPECT_EQ(nUsed, d.Bytes().size());
        EXPECT_EQ(r.nVersion, c.nVersion);
        EXPECT_EQ(r.strName, "Note");
        EXPECT_EQ(r.strText, "Hello");
        EXPECT_TRUE(SameRect(r.rectWindow, {100, 120, 400, 320}));
        EXPECT_EQ(std::string(r.picture.begin(), r.picture.end()), c.picture);
        EXPECT_EQ(r.bTransparentBackground, c.nVersion == 101 ? 1 : 0);
        EXPECT_EQ(r.crBorder, 0x800000u);
        EXPECT_DOUBLE_EQ(r.dCorner, 0.2);
        // The face name starts 28 bytes into the font, after five 4 byte numbers and eight single
        // bytes, and fills the remaining 32 of its 60 bytes.
        EXPECT_EQ(std::string((const char*)r.font + 28), "Arial");
    }
    // Without picture the size field is zero and the last field follows it at once.
    RecordBytes d;
    std::string bytes = Written(RecordOf(d));
    EXPECT_EQ(bytes.substr(bytes.size() - 6), LibraryBytes().U32(0).U16(1).str);
}

TEST(ShapeFile, CoordinatesAreSixteenBitsAndComeBackWithTheirSign)
{
    RecordBytes d;
    d.window[0] = -10;
    d.window[1] = -300;
    d.window[2] = 70000; // beyond 16 bits: its low 16 bits
    d.base[0] = -10;
    d.text[0] = -1;
    ShapeRecord written = RecordOf(d);
    std::string bytes = Written(written);
    EXPECT_EQ(bytes, d.Bytes());
    // Adds up to 95: version, counted name, text rectangle, counted text, the two alignment
    // fields, font and text colour all stand before the window rectangle.
    size_t nWindow = 2 + 2 + 4 + 8 + 2 + 5 + 4 + 4 + 60 + 4;
    // Two's complement in 16 bits: 65536 - 10 is 0xFFF6 and 65536 - 300 is 0xFED4.
    EXPECT_EQ(bytes.substr(nWindow, 4), LibraryBytes().U16(0xFFF6).U16(0xFED4).str);
    ShapeRecord r;
    ASSERT_TRUE(Read(bytes, r));
    EXPECT_EQ(r.rectWindow.left, -10);
    EXPECT_EQ(r.rectWindow.top, -300);
    // 70000 is 0x11170; the low 16 bits are 0x1170, or 4464. The top bit of those is clear, so the
    // value stays positive, but the original coordinate is lost.
    EXPECT_EQ(r.rectWindow.right, 70000 - 65536);
    EXPECT_EQ(r.rectBase.left, -10);
    EXPECT_EQ(r.rectText.left, -1);
}

TEST(ShapeFile, NamesAndTextsAreCutToTheirLengthAndFirstZero)
{
    struct Case {
        const char* pszName;
        std::string stored; // the name field's bytes
        std::string read;
    };
    // The strings with zero bytes are built with an explicit length, since a bare literal would
    // end at its first zero and the case would test nothing.
    const Case cases[] = {
        {"no zero byte: read whole", "ABCDEFGH", "ABCDEFGH"},
        {"bytes after a zero dropped", std::string("AB\0CD", 5), "AB"},
        {"empty", "", ""},
        {"only zeros", std::string(4, '\0'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        RecordBytes d;
        d.strName = c.stored;
        ShapeRecord r;
        // The stored length still decides how much is consumed: for "AB\0CD" all 5 bytes are taken
        // although the name keeps 2, or the text rectangle would start at the wrong byte.
        ASSERT_TRUE(Read(d.Bytes(), r));
        EXPECT_EQ(r.strName, c.read);
    }
    // Written: at most 65,535 bytes, and exactly as many as the length says.
    ShapeRecord record = RecordOf(RecordBytes());
    record.strText = std::string(70000, 'x');
    std::string bytes = Written(record);
    ShapeRecord r;
    size_t nUsed = 0;
    ASSERT_TRUE(Read(bytes, r, &nUsed));
    EXPECT_EQ(r.strText, std::string(65535, 'x'));
    // Had the length said 65,535 with all 70,000 bytes behind it, the surplus 4,465 would be taken
    // for the fields that follow.
    EXPECT_EQ(nUsed, bytes.size());
}

TEST(ShapeFile, FieldsOutOfTheirRangesAreBroughtIn)
{
    struct Case {
        const char* pszName;
        // Plain function pointers are enough because the lambdas in the table capture nothing.
        void (*damage)(RecordBytes&);
        void (*check)(const ShapeRecord&);
    };
    // The unsigned fields are limited as unsigned: 0x80000000 becomes the top value 2, where a
    // signed comparison would see a negative number and give 0. Font extents are limited by
    // magnitude and keep their sign. NaN needs its own treatment, because it compares false with
    // both limits and would slip through; it gets the default corner of 0.2.
    const Case cases[] = {
        {"type", [](RecordBytes& d) { d.nType = 7; }, [](const ShapeRecord& r) { EXPECT_EQ(r.nType, 2); }},
        {"kind", [](RecordBytes& d) { d.nKind = 0xFFFF; }, [](const ShapeRecord& r) { EXPECT_EQ(r.nKind, 2); }},
        {"alignment", [](RecordBytes& d) { d.nAlign = 0x80000000; },
         [](const ShapeRecord& r) { EXPECT_EQ(r.nHorzAlign, 2u); }},
        {"scales", [](RecordBytes& d) { d.nHorz = 9999, d.nVert = 0xFFFFFFFF; },
         [](const ShapeRecord& r) {
             EXPECT_EQ(r.nHorzScale, 400u);
             EXPECT_EQ(r.nVertScale, 400u);
         }},
        {"border width", [](RecordBytes& d) { d.nBorderWidth = 7102825; },
         [](const ShapeRecord& r) { EXPECT_EQ(r.nBorderWidth, 99u); }},
        {"font extents", [](RecordBytes& d) { d.nFontHeight = -30000, d.nFontWidth = -2147483640; },
         [](const ShapeRecord& r) {
             int32_t nHeight, nWidth;
             // The font is held as raw bytes, height first and width 4 bytes on; copying them out
             // avoids reading an integer through a byte pointer.
             memcpy(&nHeight, r.font, 4);
             memcpy(&nWidth, r.font + 4, 4);
             EXPECT_EQ(nHeight, -2184);
             EXPECT_EQ(nWidth, -2184);
         }},
        {"font of the largest size", [](RecordBytes& d) { d.nFontHeight = 2184, d.nFontWidth = -12; },
         [](const ShapeRecord& r) {
             int32_t nHeight, nWidth;
             memcpy(&nHeight, r.font, 4);
             memcpy(&nWidth, r.font + 4, 4);
             EXPECT_EQ(nHeight, 2184);
             EXPECT_EQ(nWidth, -12);
         }},
        {"corner no number", [](RecordBytes& d) { d.dCorner = std::numeric_limits<double>::quiet_NaN(); },
         [](const ShapeRecord& r) { EXPECT_DOUBLE_EQ(r.dCorner, 0.2); }},
        {"corner too large", [](RecordBytes& d) { d.dCorner = 1e300; },
         [](const ShapeRecord& r) { EXPECT_DOUBLE_EQ(r.dCorner, 1.0); }},
        {"corner negative", [](RecordBytes& d) { d.dCorner = -std::numeric_limits<double>::infinity(); },
         [](const ShapeRecord& r) { EXPECT_DOUBLE_EQ(r.dCorner, 0.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        RecordBytes d;
        // Each case starts from a fresh description, so only the named field is out of range.
        c.damage(d);
        ShapeRecord r;
        // A value out of range does not fail the read; only the field is changed and the rest of
        // the record is kept.
        ASSERT_TRUE(Read(d.Bytes(), r));
        c.check(r);
    }
    // A face name that fills all 32 bytes ends in a NUL all the same.
    std::string bytes = RecordBytes().Bytes();
    // Adds up to 59: the font begins at 31 and its face name 28 bytes later.
    size_t nFace = 2 + 2 + 4 + 8 + 2 + 5 + 4 + 4 + 28;
    // 32 bytes replace 32, so the fields after the font stay where they were.
    bytes.replace(nFace, 32, std::string(32, 'F'));
    ShapeRecord r;
    ASSERT_TRUE(Read(bytes, r));
    // The last of the 32 bytes gives way to the NUL, which leaves 31 letters. Without it, making a
    // string from this pointer would run past the font.
    EXPECT_EQ(std::string((const char*)r.font + 28), std::string(31, 'F'));
}

// A source that cannot tell how much it holds, and counts what is asked of it.
class BlindSource : public ShapeSource
{
public:
    BlindSource(const std::string& bytes) : m_bytes(bytes) {}
    size_t Read(void* pBuffer, size_t nSize) override
    {
        // Hands out what is left when more is asked for, and 0 at the end. The position never
        // passes the size, so the subtraction cannot wrap.
        size_t n = std::min(nSize, m_bytes.size() - m_nPos);
        memcpy(pBuffer, m_bytes.data() + m_nPos, n);
        m_nPos += n;
        return n;
    }
    // A negative answer means the size is unknown, so the reader cannot compare an announced size
    // with what is there.
    long long Remaining() const override { return -1; }

private:
    std::string m_bytes;
    size_t m_nPos = 0;
};

TEST(ShapeFile, PictureSizesBeyondTheFileAreRefusedBeforeAnythingIsAllocated)
{
    // Four gigabytes announced, ten bytes there.
    std::string bytes = LibraryBytes().U32(0xFFFFFFF0).Raw("0123456789").str;
    std::vector<uint8_t> picture;
    ShapeMemorySource source((const uint8_t*)bytes.data(), bytes.size());
    EXPECT_FALSE(ReadShapePicture(source, picture));
    // Checking the capacity and not the size shows that no buffer was reserved and then given up.
    EXPECT_EQ(picture.capacity(), 0u);
    // Where the source cannot tell its size, the buffer grows only with what comes.
    BlindSource blind(bytes);
    EXPECT_FALSE(ReadShapePicture(blind, picture));
    EXPECT_TRUE(picture.empty());
    std::vector<uint8_t> grown;
    BlindSource blind2(LibraryBytes().U32(0x7FFFFFFF).Raw(std::string(1000, 'p')).str);
    uint32_t nSize = 0;
    // The size alone is accepted here, as nothing contradicts it yet; the shortage shows only when
    // the bytes run out.
    ASSERT_TRUE(ReadShapePictureSize(blind2, nSize));
    EXPECT_FALSE(ReadShapePictureBytes(blind2, nSize, grown));
    // 2,147,483,647 bytes are announced and 1,000 come, so the buffer may reach 131,072 bytes at
    // most, whatever the size field claims.
    EXPECT_LE(grown.capacity(), 1u << 17);
}

TEST(ShapeFile, ARecordCutAnywhereIsNeverReadWhole)
{
    RecordBytes d;
    d.picture = "picture bytes";
    std::string bytes = d.Bytes();
    // Runs over each shorter length, from nothing at all to one byte missing. The record is 170
    // bytes long, so a cut at 168 loses just the closing field, which version 101 requires.
    for (size_t nCut = 0; nCut < bytes.size(); ++nCut) {
        ShapeRecord r;
        EXPECT_FALSE(Read(bytes.substr(0, nCut), r)) << nCut;
    }
    ShapeRecord r;
    // The same bytes uncut do read, so the failures above come from the cuts and not from the
    // record.
    EXPECT_TRUE(Read(bytes, r));
}

} // namespace
