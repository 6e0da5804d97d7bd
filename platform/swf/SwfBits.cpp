/*
 * Packs and unpacks SWF records as bit fields and little-endian integers. The writer appends to a
 * byte vector and the reader walks a buffer it does not own; both keep a bit position in the
 * current byte, which byte-sized values reset through Align before they touch the data. Rectangles
 * and matrices store a field width ahead of the fields, so the writer first measures the values
 * with the free SignedBits. The reader's failure flag stays set once raised, so a caller can read
 * a run of fields and check once afterwards.
 */
#include "SwfBits.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace swf
{

Matrix Matrix::Scale(double sx, double sy, int32_t x, int32_t y)
{
    Matrix m = Translation(x, y);
    // WriteMatrix emits the factors only when this flag is set. They are 16.16 fixed point: 1.5
    // becomes 98304.
    m.hasScale = true;
    m.scaleX = static_cast<int32_t>(std::lround(sx * 65536.0));
    m.scaleY = static_cast<int32_t>(std::lround(sy * 65536.0));
    return m;
}

int SignedBits(int32_t value)
{
    // The complement of a negative value has the bits needed below its sign: 4 takes 3 + 1 bits,
    // but -4 (complement 3) takes 2 + 1. Zero takes one.
    uint32_t magnitude = value < 0 ? ~static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    return UnsignedBits(magnitude) + 1;
}

int UnsignedBits(uint32_t value)
{
    int bits = 0;
    while (value) {
        ++bits;
        value >>= 1;
    }
    return bits;
}

void BitWriter::U8(uint32_t v)
{
    Align();
    m_data.push_back(static_cast<uint8_t>(v));
}

void BitWriter::U16(uint32_t v)
{
    Align();
    m_data.push_back(static_cast<uint8_t>(v));
    m_data.push_back(static_cast<uint8_t>(v >> 8));
}

void BitWriter::U32(uint32_t v)
{
    U16(v & 0xFFFF);
    U16(v >> 16);
}

void BitWriter::Double(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    // 1.0 (0x3FF00000 00000000) is written as 00 00 F0 3F 00 00 00 00.
    U32(static_cast<uint32_t>(bits >> 32));
    U32(static_cast<uint32_t>(bits));
}

void BitWriter::Bytes(const void* data, size_t size)
{
    Align();
    const uint8_t* p = static_cast<const uint8_t*>(data);
    m_data.insert(m_data.end(), p, p + size);
}

void BitWriter::String(const std::string& text)
{
    Bytes(text.data(), text.size());
    m_data.push_back(0);
}

void BitWriter::Bits(uint32_t value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        // A byte is opened as zero and only set bits are ORed in, so Align need only reset the
        // position. Bits(5, 3) from an aligned position gives 0xA0.
        if (m_bitPos == 0)
            m_data.push_back(0);
        if ((value >> i) & 1)
            m_data.back() |= static_cast<uint8_t>(0x80 >> m_bitPos);
        m_bitPos = (m_bitPos + 1) & 7;
    }
}

void BitWriter::Align()
{
    m_bitPos = 0;
}

void BitWriter::WriteRect(const Rect& r)
{
    int bits = 0;
    for (int32_t v : {r.xmin, r.xmax, r.ymin, r.ymax}) {
        // All four fields share the widest width: 0, 11000, 0, 8000 take 15 bits each, 65 with the
        // width field, so 9 bytes. The qualifier is needed because the member SignedBits hides the
        // free function.
        int b = swf::SignedBits(v);
        if (b > bits)
            bits = b;
    }
    Align();
    Bits(static_cast<uint32_t>(bits), 5);
    SignedBits(r.xmin, bits);
    SignedBits(r.xmax, bits);
    SignedBits(r.ymin, bits);
    SignedBits(r.ymax, bits);
    Align();
}

void BitWriter::WriteMatrix(const Matrix& m)
{
    Align();
    Bits(m.hasScale ? 1 : 0, 1);
    if (m.hasScale) {
        int bits = std::max(swf::SignedBits(m.scaleX), swf::SignedBits(m.scaleY));
        Bits(static_cast<uint32_t>(bits), 5);
        SignedBits(m.scaleX, bits);
        SignedBits(m.scaleY, bits);
    }
    Bits(m.hasRotate ? 1 : 0, 1);
    if (m.hasRotate) {
        int bits = std::max(swf::SignedBits(m.rotate0), swf::SignedBits(m.rotate1));
        Bits(static_cast<uint32_t>(bits), 5);
        SignedBits(m.rotate0, bits);
        SignedBits(m.rotate1, bits);
    }
    int bits = 0;
    // Without a translation the width stays 0 and the two fields below write nothing.
    if (m.translateX || m.translateY)
        bits = std::max(swf::SignedBits(m.translateX), swf::SignedBits(m.translateY));
    Bits(static_cast<uint32_t>(bits), 5);
    SignedBits(m.translateX, bits);
    SignedBits(m.translateY, bits);
    Align();
}

void BitWriter::Rgb(uint8_t r, uint8_t g, uint8_t b)
{
    U8(r);
    U8(g);
    U8(b);
}

uint32_t BitReader::U8()
{
    Align();
    if (m_pos >= m_size) {
        m_failed = true;
        return 0;
    }
    return m_data[m_pos++];
}

uint32_t BitReader::U16()
{
    uint32_t lo = U8();
    return lo | (U8() << 8);
}

uint32_t BitReader::U32()
{
    uint32_t lo = U16();
    return lo | (U16() << 16);
}

double BitReader::Double()
{
    uint64_t hi = U32();
    uint64_t bits = (hi << 32) | U32();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string BitReader::String()
{
    Align();
    std::string text;
    while (m_pos < m_size && m_data[m_pos])
        text += static_cast<char>(m_data[m_pos++]);
    // Text without a terminating zero is still returned, but counts as a failure.
    if (m_pos >= m_size)
        m_failed = true;
    else
        ++m_pos;
    return text;
}

bool BitReader::Skip(size_t count)
{
    Align();
    // Comparing with what remains avoids an overflow of m_pos + count.
    if (count > m_size - m_pos) {
        m_pos = m_size;
        m_failed = true;
        return false;
    }
    m_pos += count;
    return true;
}

uint32_t BitReader::Bits(int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        if (m_pos >= m_size) {
            m_failed = true;
            return 0;
        }
        uint32_t bit = (m_data[m_pos] >> (7 - m_bitPos)) & 1;
        value = (value << 1) | bit;
        // Moving on as soon as a byte is used up keeps Pos() exact and leaves Align nothing to
        // skip.
        if (++m_bitPos == 8) {
            m_bitPos = 0;
            ++m_pos;
        }
    }
    return value;
}

int32_t BitReader::SignedBits(int count)
{
    if (count == 0)
        return 0;
    uint32_t value = Bits(count);
    // Extends the sign: the 5 bits 11101 (29) become -3. A full 32 bits need no extension, and
    // shifting by 32 would be undefined.
    if (count < 32 && (value & (1u << (count - 1))))
        value |= ~0u << count;
    return static_cast<int32_t>(value);
}

Rect BitReader::ReadRect()
{
    Align();
    Rect r;
    int bits = static_cast<int>(Bits(5));
    r.xmin = SignedBits(bits);
    r.xmax = SignedBits(bits);
    r.ymin = SignedBits(bits);
    r.ymax = SignedBits(bits);
    Align();
    return r;
}

Matrix BitReader::ReadMatrix()
{
    Align();
    Matrix m;
    m.hasScale = Bits(1) != 0;
    if (m.hasScale) {
        int bits = static_cast<int>(Bits(5));
        m.scaleX = SignedBits(bits);
        m.scaleY = SignedBits(bits);
    }
    m.hasRotate = Bits(1) != 0;
    if (m.hasRotate) {
        int bits = static_cast<int>(Bits(5));
        m.rotate0 = SignedBits(bits);
        m.rotate1 = SignedBits(bits);
    }
    int bits = static_cast<int>(Bits(5));
    m.translateX = SignedBits(bits);
    m.translateY = SignedBits(bits);
    Align();
    return m;
}

void BitReader::SkipCxform(bool alpha)
{
    Align();
    bool add = Bits(1) != 0;
    bool mult = Bits(1) != 0;
    int bits = static_cast<int>(Bits(4));
    int terms = alpha ? 4 : 3;
    // Up to 60 bits are read at once; the value is dropped, only the position matters.
    if (mult)
        Bits(bits * terms);
    if (add)
        Bits(bits * terms);
    Align();
}

} // namespace swf
