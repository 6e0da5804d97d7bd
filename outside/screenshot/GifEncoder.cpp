// GifEncoder.cpp: a GIF89a file of one picture. A picture of at most 256 colours keeps
// them exactly (its own colour table); one with more is mapped to a fixed table of 256
// colours (a 6 x 6 x 6 colour cube and 40 further greys), each pixel to the nearest of them,
// without dithering, so that the flat areas of a screen stay flat. The pixels are coded
// with the variable-length LZW of the format (codes of up to 12 bits, the table cleared
// when it is full).
#include "Picture.h"

#include <cstring>
#include <memory>
#include <unordered_map>

namespace
{

const int MAX_CODES = 4096; // 12-bit codes
const int LAST_CODE = MAX_CODES - 1;

struct Palette {
    std::vector<uint32_t> colours; // 0xRRGGBB
    std::vector<uint8_t> indices;  // one a pixel
    int nBits = 2;                 // the table holds 1 << nBits entries
};

uint32_t PixelAt(const uint8_t* p)
{
    return (static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2];
}

int BitsFor(size_t nColours)
{
    int nBits = 2; // the smallest code size the format allows
    while ((static_cast<size_t>(1) << nBits) < nColours)
        ++nBits;
    return nBits;
}

// The picture's own colours, in order of appearance; false when it has more than 256.
bool ExactPalette(const RgbPicture& picture, Palette& palette)
{
    std::unordered_map<uint32_t, uint8_t> found;
    const size_t nPixels = static_cast<size_t>(picture.nWidth) * picture.nHeight;
    palette.indices.resize(nPixels);
    uint32_t nLast = 0xFFFFFFFF;
    uint8_t nLastIndex = 0;
    for (size_t i = 0; i < nPixels; ++i) {
        uint32_t nColour = PixelAt(&picture.rgb[3 * i]);
        if (nColour != nLast) {
            auto it = found.find(nColour);
            if (it == found.end()) {
                if (found.size() == 256)
                    return false;
                it = found.emplace(nColour, static_cast<uint8_t>(found.size())).first;
                palette.colours.push_back(nColour);
            }
            nLast = nColour;
            nLastIndex = it->second;
        }
        palette.indices[i] = nLastIndex;
    }
    palette.nBits = BitsFor(palette.colours.size());
    return true;
}

// The fixed table: the cube's levels are 0, 51, ..., 255; the greys i * 255 / 41 for i in
// 1..40 lie between the cube's own six greys.
const int CUBE_STEP = 51;
const int GREY_STEPS = 41;

uint8_t GreyLevel(int i)
{
    return static_cast<uint8_t>((i * 255 + GREY_STEPS / 2) / GREY_STEPS);
}

int Square(int v)
{
    return v * v;
}

void FixedPalette(const RgbPicture& picture, Palette& palette)
{
    palette.colours.clear();
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.colours.push_back((r * CUBE_STEP << 16) | (g * CUBE_STEP << 8) | b * CUBE_STEP);
    for (int i = 1; i < GREY_STEPS; ++i)
        palette.colours.push_back(GreyLevel(i) * 0x010101u);
    palette.nBits = 8;

    const size_t nPixels = static_cast<size_t>(picture.nWidth) * picture.nHeight;
    palette.indices.resize(nPixels);
    for (size_t i = 0; i < nPixels; ++i) {
        const uint8_t* p = &picture.rgb[3 * i];
        int r = (p[0] + CUBE_STEP / 2) / CUBE_STEP, g = (p[1] + CUBE_STEP / 2) / CUBE_STEP,
            b = (p[2] + CUBE_STEP / 2) / CUBE_STEP;
        int nCube = 36 * r + 6 * g + b;
        int nCubeDistance = Square(p[0] - r * CUBE_STEP) + Square(p[1] - g * CUBE_STEP) + Square(p[2] - b * CUBE_STEP);
        // The nearest grey of the extra ones, to the mean of the three.
        int nStep = ((p[0] + p[1] + p[2]) * GREY_STEPS + 3 * 255 / 2) / (3 * 255);
        if (nStep < 1)
            nStep = 1;
        if (nStep > GREY_STEPS - 1)
            nStep = GREY_STEPS - 1;
        int nGrey = GreyLevel(nStep);
        int nGreyDistance = Square(p[0] - nGrey) + Square(p[1] - nGrey) + Square(p[2] - nGrey);
        palette.indices[i] = static_cast<uint8_t>(nGreyDistance < nCubeDistance ? 216 + nStep - 1 : nCube);
    }
}

// Codes packed least significant bit first into the data sub-blocks.
class CodeWriter
{
public:
    explicit CodeWriter(std::vector<uint8_t>& out) : m_out(out) {}

    void Put(int nCode, int nBits)
    {
        m_nAccumulator |= static_cast<uint32_t>(nCode) << m_nCount;
        m_nCount += nBits;
        while (m_nCount >= 8) {
            Byte(static_cast<uint8_t>(m_nAccumulator));
            m_nAccumulator >>= 8;
            m_nCount -= 8;
        }
    }
    void Finish()
    {
        if (m_nCount > 0)
            Byte(static_cast<uint8_t>(m_nAccumulator));
        m_nAccumulator = 0;
        m_nCount = 0;
        FlushBlock();
        m_out.push_back(0); // the block terminator
    }

private:
    void Byte(uint8_t b)
    {
        m_block[m_nBlock++] = b;
        if (m_nBlock == 255)
            FlushBlock();
    }
    void FlushBlock()
    {
        if (m_nBlock == 0)
            return;
        m_out.push_back(static_cast<uint8_t>(m_nBlock));
        m_out.insert(m_out.end(), m_block, m_block + m_nBlock);
        m_nBlock = 0;
    }

    std::vector<uint8_t>& m_out;
    uint32_t m_nAccumulator = 0;
    int m_nCount = 0;
    uint8_t m_block[255];
    int m_nBlock = 0;
};

// The string table of the coder: (prefix code, next index) -> code, open addressing.
class CodeTable
{
public:
    CodeTable() { Clear(); }
    void Clear() { memset(m_keys, 0, sizeof m_keys); }
    // The code of the key, or -1.
    int Find(uint32_t nKey) const
    {
        for (uint32_t h = Hash(nKey);; h = (h + 1) & (SIZE - 1)) {
            if (m_keys[h] == 0)
                return -1;
            if (m_keys[h] == nKey + 1)
                return m_codes[h];
        }
    }
    void Insert(uint32_t nKey, int nCode)
    {
        uint32_t h = Hash(nKey);
        while (m_keys[h] != 0)
            h = (h + 1) & (SIZE - 1);
        m_keys[h] = nKey + 1;
        m_codes[h] = static_cast<uint16_t>(nCode);
    }

private:
    static const uint32_t SIZE = 8192; // twice the codes there can be
    static uint32_t Hash(uint32_t nKey) { return (nKey * 2654435761u) >> 19; }
    uint32_t m_keys[SIZE];
    uint16_t m_codes[SIZE];
};

void CompressIndices(const std::vector<uint8_t>& indices, int nMinBits, std::vector<uint8_t>& out)
{
    const int nClear = 1 << nMinBits, nEnd = nClear + 1;
    CodeWriter writer(out);
    std::unique_ptr<CodeTable> pTable(new CodeTable);
    int nBits = nMinBits + 1, nNext = nEnd + 1;
    // After a code goes out, the next one is one bit wider once the table has reached the
    // width's limit (as the decoder sees its own table grow one step later).
    auto emit = [&](int nCode) {
        writer.Put(nCode, nBits);
        if (nNext >= (1 << nBits) && nBits < 12)
            ++nBits;
    };
    emit(nClear);
    int nPrefix = indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        uint32_t nKey = (static_cast<uint32_t>(nPrefix) << 8) | indices[i];
        int nFound = pTable->Find(nKey);
        if (nFound >= 0) {
            nPrefix = nFound;
            continue;
        }
        emit(nPrefix);
        if (nNext >= LAST_CODE) {
            emit(nClear);
            pTable->Clear();
            nNext = nEnd + 1;
            nBits = nMinBits + 1;
        } else {
            pTable->Insert(nKey, nNext++);
        }
        nPrefix = indices[i];
    }
    emit(nPrefix);
    emit(nEnd);
    writer.Finish();
}

void Put16(std::vector<uint8_t>& out, int v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

} // namespace

bool EncodeGif(const RgbPicture& picture, std::vector<uint8_t>& out)
{
    if (picture.nWidth <= 0 || picture.nHeight <= 0 || picture.nWidth > 0xFFFF || picture.nHeight > 0xFFFF)
        return false;
    Palette palette;
    if (!ExactPalette(picture, palette))
        FixedPalette(picture, palette);

    const char HEADER[] = "GIF89a";
    out.assign(HEADER, HEADER + 6);
    // The logical screen: the picture's size, a global colour table of 1 << nBits entries,
    // eight bits a primary.
    Put16(out, picture.nWidth);
    Put16(out, picture.nHeight);
    out.push_back(static_cast<uint8_t>(0x80 | (7 << 4) | (palette.nBits - 1)));
    out.push_back(0); // background colour index
    out.push_back(0); // no aspect ratio
    for (int i = 0; i < (1 << palette.nBits); ++i) {
        uint32_t nColour = i < static_cast<int>(palette.colours.size()) ? palette.colours[i] : 0;
        out.push_back(static_cast<uint8_t>(nColour >> 16));
        out.push_back(static_cast<uint8_t>(nColour >> 8));
        out.push_back(static_cast<uint8_t>(nColour));
    }
    // The one image, over the whole screen, not interlaced, without a table of its own.
    out.push_back(0x2C);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, picture.nWidth);
    Put16(out, picture.nHeight);
    out.push_back(0);
    out.push_back(static_cast<uint8_t>(palette.nBits));
    CompressIndices(palette.indices, palette.nBits, out);
    out.push_back(0x3B); // trailer
    return true;
}
