// ShapeFormat.cpp: note library files, read with checks and written field by field.
#include "ShapeFormat.h"

#include <cmath>
#include <cstring>

namespace
{

// ---- little-endian fields -------------------------------------------------------------------

bool ReadBytes(ShapeSource& source, void* pBuffer, size_t nSize)
{
    // A short read counts as a failure, so callers never work with a half-filled buffer.
    return source.Read(pBuffer, nSize) == nSize;
}

bool ReadU16(ShapeSource& source, uint16_t& nValue)
{
    uint8_t b[2];
    if (!ReadBytes(source, b, sizeof b))
        return false;
    // Built byte by byte, so the result does not depend on the host's byte order: 0x65, 0x00 gives
    // 101.
    nValue = (uint16_t)(b[0] | (b[1] << 8));
    return true;
}

bool ReadU32(ShapeSource& source, uint32_t& nValue)
{
    uint8_t b[4];
    if (!ReadBytes(source, b, sizeof b))
        return false;
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    nValue = (uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) | ((uint32_t)b[3] << 24);
    return true;
}

bool ReadF64(ShapeSource& source, double& dValue)
{
    uint8_t b[8];
    if (!ReadBytes(source, b, sizeof b))
        return false;
    uint64_t nBits = 0;
    // From the last byte down, so that b[7] ends up as the highest byte of the 64-bit pattern.
    for (int i = 7; i >= 0; --i)
        nBits = (nBits << 8) | b[i];
    // The bits are copied, not converted: the file holds the double's own representation.
    memcpy(&dValue, &nBits, sizeof dValue);
    return true;
}

// Four coordinates, each the low 16 bits of a signed value.
bool ReadRect(ShapeSource& source, ShapeRect& rect)
{
    // The order of this table is the order in the file and must match WriteRect. The cast below
    // extends the sign: 0xFFF6 becomes -10. On a short read the coordinates already read stay
    // changed.
    int32_t* coords[] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
    for (int32_t* pCoord : coords) {
        uint16_t n;
        if (!ReadU16(source, n))
            return false;
        *pCoord = (int16_t)n;
    }
    return true;
}

// A u16 length and that many bytes; the string ends at the first zero byte among them.
bool ReadString(ShapeSource& source, std::string& str)
{
    uint16_t nLength;
    if (!ReadU16(source, nLength))
        return false;
    // A 16-bit length bounds this buffer to 65,535 bytes, whatever the file says.
    std::vector<char> buffer(nLength);
    if (nLength != 0 && !ReadBytes(source, buffer.data(), nLength))
        return false;
    // All nLength bytes are consumed even when the text stops at an earlier zero, so the next
    // field starts at the right place.
    str.assign(buffer.data(), strnlen(buffer.data(), nLength));
    return true;
}

bool WriteU16(ShapeSink& sink, uint32_t nValue)
{
    // Only the low 16 bits are written: -10 goes out as 0xF6, 0xFF. Coordinates from -32,768 to
    // 32,767 survive the round trip through ReadRect.
    uint8_t b[2] = {(uint8_t)nValue, (uint8_t)(nValue >> 8)};
    return sink.Write(b, sizeof b);
}

bool WriteU32(ShapeSink& sink, uint32_t nValue)
{
    uint8_t b[4] = {(uint8_t)nValue, (uint8_t)(nValue >> 8), (uint8_t)(nValue >> 16), (uint8_t)(nValue >> 24)};
    return sink.Write(b, sizeof b);
}

bool WriteF64(ShapeSink& sink, double dValue)
{
    uint64_t nBits;
    memcpy(&nBits, &dValue, sizeof nBits);
    uint8_t b[8];
    for (int i = 0; i < 8; ++i)
        b[i] = (uint8_t)(nBits >> (8 * i));
    return sink.Write(b, sizeof b);
}

bool WriteRect(ShapeSink& sink, const ShapeRect& rect)
{
    return WriteU16(sink, (uint32_t)rect.left) && WriteU16(sink, (uint32_t)rect.top) &&
           WriteU16(sink, (uint32_t)rect.right) && WriteU16(sink, (uint32_t)rect.bottom);
}

// At most 65,535 bytes: the length field holds exactly the number of bytes that follow.
bool WriteString(ShapeSink& sink, const std::string& str)
{
    // The same capped length goes into the field and into the write; if they differed, the reader
    // would take text bytes for the next fields.
    size_t nLength = str.size() < SHAPE_STRING_MAX ? str.size() : SHAPE_STRING_MAX;
    return WriteU16(sink, (uint32_t)nLength) && (nLength == 0 || sink.Write(str.data(), nLength));
}

uint32_t AtMost(uint32_t nValue, uint32_t nMax)
{
    // The comparison is unsigned, so a stored 0xFFFFFFFF, -1 as a signed number, becomes the
    // maximum and not zero.
    return nValue < nMax ? nValue : nMax;
}

// A signed 32-bit field of the font (at its offset) held to -nMax .. nMax.
void ClampFontField(uint8_t* pFont, size_t nOffset, int32_t nMax)
{
    // Read and written as bytes because the font is a raw block in file order, not a structure.
    uint32_t nBits = (uint32_t)pFont[nOffset] | ((uint32_t)pFont[nOffset + 1] << 8) |
                     ((uint32_t)pFont[nOffset + 2] << 16) | ((uint32_t)pFont[nOffset + 3] << 24);
    int32_t nValue = (int32_t)nBits;
    if (nValue > nMax)
        nValue = nMax;
    else if (nValue < -nMax)
        nValue = -nMax;
    for (int i = 0; i < 4; ++i)
        pFont[nOffset + i] = (uint8_t)((uint32_t)nValue >> (8 * i));
}

} // namespace

ShapeRecord::ShapeRecord()
    : nVersion(SHAPE_RECORD_VERSION), rectText{20, 20, 160, 140}, nHorzAlign(1), nVertFlags(4), font(),
      crText(0), rectWindow{0, 0, 0, 0}, crTransparent(0xC0C0C0), nType(2), nKind(0), dCorner(SHAPE_CORNER_DEFAULT),
      bBorder(1), nBorderWidth(4), crBorder(0x800000), crFill(0xFFFFFF), rectBase{0, 0, 0, 0}, nHorzScale(200),
      nVertScale(200), bTransparentBackground(0)
{
    // Height 12, width 8, weight 400, the default character set, "Arial".
    font[0] = 12;
    font[4] = 8;
    // The weight is a little-endian field like the others: 400 is 0x190, stored as 0x90, 0x01.
    font[16] = 400 & 0xFF;
    font[17] = 400 >> 8;
    font[23] = 1;
    // Five bytes without the terminator; font() has zeroed the block, so the name is still ended.
    memcpy(font + SHAPE_FONT_FACE_OFFSET, "Arial", 5);
}

// ---- sources and sinks ----------------------------------------------------------------------

ShapeFileSource::ShapeFileSource(FILE* pFile) : m_pFile(pFile), m_nEnd(-1)
{
    long nPos = ftell(pFile);
    // The length is found by going to the end and back to where the caller stood. A stream that
    // cannot seek keeps m_nEnd at -1.
    if (nPos >= 0 && fseek(pFile, 0, SEEK_END) == 0) {
        m_nEnd = ftell(pFile);
        fseek(pFile, nPos, SEEK_SET);
    }
}

size_t ShapeFileSource::Read(void* pBuffer, size_t nSize)
{
    return fread(pBuffer, 1, nSize, m_pFile);
}

long long ShapeFileSource::Remaining() const
{
    // Asked anew each time, so bytes that other code reads from the same FILE are counted as gone.
    long nPos = ftell(m_pFile);
    return m_nEnd >= 0 && nPos >= 0 ? m_nEnd - nPos : -1;
}

bool ShapeFileSink::Write(const void* pData, size_t nSize)
{
    return fwrite(pData, 1, nSize, m_pFile) == nSize;
}

size_t ShapeMemorySource::Read(void* pBuffer, size_t nSize)
{
    // Cannot wrap below zero: m_nPos grows only by the sizes cut to what is left here.
    size_t nLeft = m_nSize - m_nPos;
    if (nSize > nLeft)
        nSize = nLeft;
    memcpy(pBuffer, m_pData + m_nPos, nSize);
    m_nPos += nSize;
    return nSize;
}

bool ShapeMemorySink::Write(const void* pData, size_t nSize)
{
    const uint8_t* p = (const uint8_t*)pData;
    bytes.insert(bytes.end(), p, p + nSize);
    return true;
}

// ---- the library header ---------------------------------------------------------------------

bool ReadShapeLibraryHeader(ShapeSource& source, int32_t& nCount)
{
    uint16_t nVersion;
    uint8_t reserved[SHAPE_LIBRARY_RESERVED];
    uint32_t nStored;
    // The reserved bytes are read only to step over them; their content is not checked. nCount is
    // set only when all 262 header bytes were there and the version matched.
    if (!ReadU16(source, nVersion) || nVersion != SHAPE_LIBRARY_VERSION ||
        !ReadBytes(source, reserved, sizeof reserved) || !ReadU32(source, nStored))
        return false;
    nCount = (int32_t)nStored;
    return true;
}

bool WriteShapeLibraryHeader(ShapeSink& sink, uint32_t nCount)
{
    const uint8_t reserved[SHAPE_LIBRARY_RESERVED] = {};
    return WriteU16(sink, SHAPE_LIBRARY_VERSION) && sink.Write(reserved, sizeof reserved) && WriteU32(sink, nCount);
}

// ---- records --------------------------------------------------------------------------------

void ClampShapeRecord(ShapeRecord& record)
{
    // Colours, rectangles, flags and texts pass through unchanged; only the fields below are held
    // to a range.
    record.nType = (uint16_t)AtMost(record.nType, 2);
    record.nKind = (uint16_t)AtMost(record.nKind, 2);
    record.nHorzAlign = AtMost(record.nHorzAlign, 2);
    record.nHorzScale = AtMost(record.nHorzScale, SHAPE_SCALE_MAX);
    record.nVertScale = AtMost(record.nVertScale, SHAPE_SCALE_MAX);
    record.nBorderWidth = AtMost(record.nBorderWidth, SHAPE_BORDER_MAX);
    // The round corners' share of the shorter side: a number from 0 to 1.
    if (std::isnan(record.dCorner))
        record.dCorner = SHAPE_CORNER_DEFAULT;
    else if (record.dCorner < 0.0)
        record.dCorner = 0.0;
    else if (record.dCorner > 1.0)
        record.dCorner = 1.0;
    ClampFontField(record.font, 0, SHAPE_FONT_EXTENT_MAX); // height
    ClampFontField(record.font, 4, SHAPE_FONT_EXTENT_MAX); // width
    record.font[SHAPE_FONT_SIZE - 1] = 0;                  // the face name's last byte
}

bool ReadShapeHead(ShapeSource& source, ShapeRecord& record)
{
    // The order of these calls is the file layout, and && stops at the first failure. Any change
    // here needs the same change in WriteShapeHead.
    bool bRead =
        ReadU16(source, record.nVersion) && ReadString(source, record.strName) && ReadRect(source, record.rectText) &&
        ReadString(source, record.strText) && ReadU32(source, record.nHorzAlign) &&
        ReadU32(source, record.nVertFlags) && ReadBytes(source, record.font, sizeof record.font) &&
        ReadU32(source, record.crText) && ReadRect(source, record.rectWindow) &&
        ReadU32(source, record.crTransparent) && ReadU16(source, record.nType) && ReadU16(source, record.nKind) &&
        ReadF64(source, record.dCorner) && ReadU32(source, record.bBorder) && ReadU32(source, record.nBorderWidth) &&
        ReadU32(source, record.crBorder) && ReadU32(source, record.crFill) && ReadRect(source, record.rectBase) &&
        ReadU32(source, record.nHorzScale) && ReadU32(source, record.nVertScale);
    // Runs after a failed read too, so even a partly read record stays within its ranges.
    ClampShapeRecord(record);
    return bRead;
}

bool ReadShapePictureSize(ShapeSource& source, uint32_t& nSize)
{
    return ReadU32(source, nSize);
}

bool ReadShapePictureBytes(ShapeSource& source, uint32_t nSize, std::vector<uint8_t>& picture)
{
    picture.clear();
    // Never more than the file still holds; where the source cannot tell, the buffer grows
    // only with the bytes that actually come.
    long long nRemaining = source.Remaining();
    // Compared as 64-bit numbers, so a size near 4 GB cannot turn negative.
    if (nRemaining >= 0 && (long long)nSize > nRemaining)
        return false;
    const size_t CHUNK = 1 << 16;
    while (picture.size() < nSize) {
        // A size of 150,000 from a source that cannot tell its length comes in parts of 65,536,
        // 65,536 and 18,928 bytes, so a false size costs at most one part too many.
        size_t nPart = nSize - picture.size() < CHUNK ? nSize - picture.size() : CHUNK;
        size_t nOld = picture.size();
        picture.resize(nOld + nPart);
        if (!ReadBytes(source, picture.data() + nOld, nPart)) {
            // A failure gives an empty picture, never its first part.
            picture.clear();
            return false;
        }
    }
    return true;
}

bool ReadShapePicture(ShapeSource& source, std::vector<uint8_t>& picture)
{
    uint32_t nSize;
    // Cleared here as well, so that a missing size field does not leave an earlier picture in
    // place.
    picture.clear();
    return ReadShapePictureSize(source, nSize) && ReadShapePictureBytes(source, nSize, picture);
}

bool ReadShapeTail(ShapeSource& source, ShapeRecord& record)
{
    record.bTransparentBackground = 0;
    // Needs the version that ReadShapeHead stored. Version 100 ends after the picture, and reading
    // on would take two bytes from the next record; the field then keeps the zero set above.
    return record.nVersion <= 100 || ReadU16(source, record.bTransparentBackground);
}

bool ReadShapeRecord(ShapeSource& source, ShapeRecord& record)
{
    return ReadShapeHead(source, record) && ReadShapePicture(source, record.picture) && ReadShapeTail(source, record);
}

bool WriteShapeHead(ShapeSink& sink, const ShapeRecord& record)
{
    // The record's own version is written, not the newest one, and WriteShapeTail uses the same
    // number, so the version and the presence of the last field always agree.
    return WriteU16(sink, record.nVersion) && WriteString(sink, record.strName) && WriteRect(sink, record.rectText) &&
           WriteString(sink, record.strText) && WriteU32(sink, record.nHorzAlign) &&
           WriteU32(sink, record.nVertFlags) && sink.Write(record.font, sizeof record.font) &&
           WriteU32(sink, record.crText) && WriteRect(sink, record.rectWindow) &&
           WriteU32(sink, record.crTransparent) && WriteU16(sink, record.nType) && WriteU16(sink, record.nKind) &&
           WriteF64(sink, record.dCorner) && WriteU32(sink, record.bBorder) && WriteU32(sink, record.nBorderWidth) &&
           WriteU32(sink, record.crBorder) && WriteU32(sink, record.crFill) && WriteRect(sink, record.rectBase) &&
           WriteU32(sink, record.nHorzScale) && WriteU32(sink, record.nVertScale);
}

bool WriteShapePictureSize(ShapeSink& sink, uint32_t nSize)
{
    return WriteU32(sink, nSize);
}

bool WriteShapePicture(ShapeSink& sink, const uint8_t* pData, size_t nSize)
{
    // With no bytes the size field alone is written, so pData may be NULL then.
    return WriteU32(sink, (uint32_t)nSize) && (nSize == 0 || sink.Write(pData, nSize));
}

bool WriteShapeTail(ShapeSink& sink, const ShapeRecord& record)
{
    return record.nVersion <= 100 || WriteU16(sink, record.bTransparentBackground);
}

bool WriteShapeRecord(ShapeSink& sink, const ShapeRecord& record)
{
    return WriteShapeHead(sink, record) &&
           WriteShapePicture(sink, record.picture.empty() ? NULL : record.picture.data(), record.picture.size()) &&
           WriteShapeTail(sink, record);
}
