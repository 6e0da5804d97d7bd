// Bit-level writing and reading of SWF records: little-endian integers, bit fields,
// rectangles, matrices and colours as the SWF file format lays them out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace swf
{

// A rectangle in twips (1/20 pixel).
struct Rect {
    int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// A transform: scale and rotate in 16.16 fixed point, translation in twips.
struct Matrix {
    bool hasScale = false;
    int32_t scaleX = 0x10000, scaleY = 0x10000;
    bool hasRotate = false;
    int32_t rotate0 = 0, rotate1 = 0;
    int32_t translateX = 0, translateY = 0;

    static Matrix Translation(int32_t x, int32_t y)
    {
        Matrix m;
        m.translateX = x;
        m.translateY = y;
        return m;
    }
    static Matrix Scale(double sx, double sy, int32_t x, int32_t y);
};

// Bits needed to hold the value as a signed or unsigned bit field.
int SignedBits(int32_t value);
int UnsignedBits(uint32_t value);

class BitWriter
{
public:
    std::vector<uint8_t>& Data() { return m_data; }
    const std::vector<uint8_t>& Data() const { return m_data; }
    size_t Size() const { return m_data.size(); }

    void U8(uint32_t v);
    void U16(uint32_t v);
    void U32(uint32_t v);
    void S16(int32_t v) { U16(static_cast<uint16_t>(v)); }
    void Double(double v); // the SWF action form: high word first
    void Bytes(const void* data, size_t size);
    void Bytes(const std::vector<uint8_t>& data) { Bytes(data.data(), data.size()); }
    void String(const std::string& text); // with its terminating zero

    void Bits(uint32_t value, int count); // most significant bit first
    void SignedBits(int32_t value, int count) { Bits(static_cast<uint32_t>(value), count); }
    void Align(); // pads the open byte with zero bits

    void WriteRect(const Rect& r);
    void WriteMatrix(const Matrix& m);
    void Rgb(uint8_t r, uint8_t g, uint8_t b);

private:
    std::vector<uint8_t> m_data;
    int m_bitPos = 0; // bits used in the last byte, 0 when aligned
};

// Reads what BitWriter writes; every read past the end yields zeros and sets Failed().
class BitReader
{
public:
    BitReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    explicit BitReader(const std::vector<uint8_t>& data) : BitReader(data.data(), data.size()) {}

    uint32_t U8();
    uint32_t U16();
    uint32_t U32();
    int32_t S16() { return static_cast<int16_t>(U16()); }
    double Double();
    std::string String();
    bool Skip(size_t count);

    uint32_t Bits(int count);
    int32_t SignedBits(int count);
    void Align()
    {
        if (m_bitPos) {
            m_bitPos = 0;
            ++m_pos;
        }
    }

    Rect ReadRect();
    Matrix ReadMatrix();
    void SkipCxform(bool alpha); // a colour transform, with or without alpha terms

    size_t Pos() const { return m_pos; }
    size_t Remaining() const { return m_size - m_pos; }
    bool AtEnd() const { return m_pos >= m_size; }
    bool Failed() const { return m_failed; }
    const uint8_t* Here() const { return m_data + m_pos; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    int m_bitPos = 0;
    bool m_failed = false;
};

} // namespace swf
