// BmpEncoder.cpp: a 24-bit Windows bitmap file (rows bottom up, padded to four bytes).
#include "Picture.h"

#include <cstring>

namespace
{

// Writes a picture as one bitmap file in memory: two headers of 54 bytes together, then the rows
// from the last to the first. Put16 and Put32 store the low byte first whatever the machine's own
// order, and EncodeBmp builds all its header numbers from them.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

bool EncodeBmp(const RgbPicture& picture, std::vector<uint8_t>& out)
{
    const uint64_t nStride = (static_cast<uint64_t>(picture.nWidth) * 3 + 3) & ~3ull;
    const uint64_t nImage = nStride * picture.nHeight;
    const uint32_t nHeaders = 14 + 40;
    // The 64-bit sums above cannot pass this limit unnoticed, and below it they fit the 32-bit
    // header fields. A refused picture leaves out untouched.
    if (picture.nWidth <= 0 || picture.nHeight <= 0 || nImage + nHeaders > 0x7FFFFFFF)
        return false;
    out.clear();
    out.reserve(static_cast<size_t>(nHeaders + nImage));
    // The file header.
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<uint32_t>(nHeaders + nImage));
    Put32(out, 0);
    Put32(out, nHeaders);
    // The information header: 24 bits, no compression, 96 pixels per inch.
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(picture.nWidth));
    Put32(out, static_cast<uint32_t>(picture.nHeight));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(nImage));
    // Pixels per metre: 96 / 0.0254 is about 3780.
    Put32(out, 3780);
    Put32(out, 3780);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = picture.nHeight - 1; y >= 0; --y) {
        const uint8_t* pRow = picture.Row(y);
        for (int x = 0; x < picture.nWidth; ++x) {
            // The picture holds red first, the file blue first.
            out.push_back(pRow[3 * x + 2]);
            out.push_back(pRow[3 * x + 1]);
            out.push_back(pRow[3 * x]);
        }
        for (uint64_t nPad = static_cast<uint64_t>(picture.nWidth) * 3; nPad < nStride; ++nPad)
            out.push_back(0);
    }
    return true;
}
