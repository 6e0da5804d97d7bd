// ShapeFormat.h: the byte layout of note library files (*.shp), apart from any window: the
// library header, one ShapeRecord per note, and a checked reader and a writer over byte
// streams (C run-time files or memory). Plain C++, so that the build tool that writes the
// shipped library and the mutation driver use the very code the program reads with.
//
// Library: u16 version 100, 256 reserved zero bytes, u32 note count, the records.
// Record (little-endian, no padding): u16 record version (101 written; 100 lacks the last
// field), u16 name length + name bytes, text rectangle as 4 x i16, u16 text length + text
// bytes, u32 horizontal alignment, u32 vertical flags, a LOGFONTA (60 bytes), u32 text
// colour, window rectangle as 4 x i16 (screen), u32 transparent colour, u16 type, u16 kind,
// f64 corner factor, u32 border on, u32 border width, u32 border colour, u32 fill colour,
// base rectangle as 4 x i16, u32 horizontal and vertical scale, u32 picture size + picture
// bytes, and (record version above 100) u16 transparent background.
//
// The files travel between users, so the reader trusts nothing: every read is checked and
// the first short one ends the record; strings are sized from their own u16 lengths; a
// picture larger than the bytes left is refused before anything is allocated; type, kind,
// alignment and scales are brought into their ranges, the corner factor into 0..1, the
// border's width to what the editor can set and the font's height and width to what the font
// dialog can choose (a pen or a font millions of pixels wide would hold the program up for
// good), and the font's face name always ends in a NUL. Rectangles are stored as the low 16 bits of each
// coordinate and read back sign-extended, so a note left of the screen stays there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

const uint16_t SHAPE_LIBRARY_VERSION = 100;
const uint16_t SHAPE_RECORD_VERSION = 101;    // the version written
const size_t SHAPE_LIBRARY_HEADER_SIZE = 262; // version, reserved bytes, count
const size_t SHAPE_LIBRARY_RESERVED = 256;
const size_t SHAPE_FONT_SIZE = 60;          // sizeof(LOGFONTA)
const size_t SHAPE_FONT_FACE_OFFSET = 28;   // LOGFONTA::lfFaceName
const size_t SHAPE_STRING_MAX = 0xFFFF;     // longer names and texts are cut
const uint32_t SHAPE_SCALE_MAX = 400;       // 200 is 100 %
const uint32_t SHAPE_BORDER_MAX = 99;       // the editor's two digits
const int32_t SHAPE_FONT_EXTENT_MAX = 2184; // 1638 points, the font dialog's largest, in pixels
const double SHAPE_CORNER_DEFAULT = 0.2;

struct ShapeRect {
    int32_t left, top, right, bottom;
};

// One note as the file holds it.
struct ShapeRecord {
    uint16_t nVersion;
    std::string strName;
    ShapeRect rectText;
    std::string strText;
    uint32_t nHorzAlign;
    uint32_t nVertFlags;
    uint8_t font[SHAPE_FONT_SIZE];
    uint32_t crText;
    ShapeRect rectWindow;
    uint32_t crTransparent;
    uint16_t nType;
    uint16_t nKind;
    double dCorner;
    uint32_t bBorder;
    uint32_t nBorderWidth;
    uint32_t crBorder;
    uint32_t crFill;
    ShapeRect rectBase;
    uint32_t nHorzScale;
    uint32_t nVertScale;
    std::vector<uint8_t> picture; // the picture's own file bytes; empty: no picture
    uint16_t bTransparentBackground;

    ShapeRecord(); // a note's defaults
};

// Where the bytes come from: Read gives at most nSize bytes (fewer at the end), Remaining the
// bytes left, or -1 when the source cannot tell.
class ShapeSource
{
public:
    virtual ~ShapeSource() {}
    virtual size_t Read(void* pBuffer, size_t nSize) = 0;
    virtual long long Remaining() const = 0;
};

class ShapeSink
{
public:
    virtual ~ShapeSink() {}
    virtual bool Write(const void* pData, size_t nSize) = 0;
};

// A C run-time file opened in binary mode, from its current position.
class ShapeFileSource : public ShapeSource
{
public:
    explicit ShapeFileSource(FILE* pFile);
    size_t Read(void* pBuffer, size_t nSize) override;
    long long Remaining() const override;

private:
    FILE* m_pFile;
    long long m_nEnd; // the file's length, or -1
};

class ShapeFileSink : public ShapeSink
{
public:
    explicit ShapeFileSink(FILE* pFile) : m_pFile(pFile) {}
    bool Write(const void* pData, size_t nSize) override;

private:
    FILE* m_pFile;
};

class ShapeMemorySource : public ShapeSource
{
public:
    ShapeMemorySource(const uint8_t* pData, size_t nSize) : m_pData(pData), m_nSize(nSize), m_nPos(0) {}
    size_t Read(void* pBuffer, size_t nSize) override;
    long long Remaining() const override { return (long long)(m_nSize - m_nPos); }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nPos;
};

class ShapeMemorySink : public ShapeSink
{
public:
    bool Write(const void* pData, size_t nSize) override;
    std::vector<uint8_t> bytes;
};

// The library header: FALSE when it is cut short or its version is not 100. The count is
// the file's, as a signed number (zero or less: no records).
bool ReadShapeLibraryHeader(ShapeSource& source, int32_t& nCount);
bool WriteShapeLibraryHeader(ShapeSink& sink, uint32_t nCount);

// A record in three parts, as a note reads and writes it: the fields before the picture,
// the picture (size and bytes), and the fields after it. Each read is FALSE at the first
// byte missing; what was read before stays in the record.
bool ReadShapeHead(ShapeSource& source, ShapeRecord& record);
bool ReadShapePicture(ShapeSource& source, std::vector<uint8_t>& picture);
// The picture's two fields apart: its size, then its bytes, refused before anything is
// allocated when the source holds fewer.
bool ReadShapePictureSize(ShapeSource& source, uint32_t& nSize);
bool ReadShapePictureBytes(ShapeSource& source, uint32_t nSize, std::vector<uint8_t>& picture);
bool ReadShapeTail(ShapeSource& source, ShapeRecord& record);
bool WriteShapeHead(ShapeSink& sink, const ShapeRecord& record);
bool WriteShapePicture(ShapeSink& sink, const uint8_t* pData, size_t nSize);
bool WriteShapePictureSize(ShapeSink& sink, uint32_t nSize);
bool WriteShapeTail(ShapeSink& sink, const ShapeRecord& record);

// The whole record.
bool ReadShapeRecord(ShapeSource& source, ShapeRecord& record);
bool WriteShapeRecord(ShapeSink& sink, const ShapeRecord& record);

// The ranges the reader keeps (also for values a program sets).
void ClampShapeRecord(ShapeRecord& record);
