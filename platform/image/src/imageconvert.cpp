// BTCImageData's depth conversions: 24 and 32 bits, grey, and the palette depths.
#include "btimage/BTCImageData.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace
{

// Changes a picture's colour depth by building a second picture and assigning it over this one as
// the last step, so a failed allocation leaves the original as it was. Apart from the direct 32 to
// 24 bit copy, source pixels are read through GetPixelColor, which hides the source depth.
// Reduction to a palette has three routes: brightness for black and white, the exact colours when
// they fit, and otherwise a median cut over 15-bit colour cells. PutIndex packs the resulting
// indexes into rows.
int Brightness(COLORREF c)
{
    // The weights add up to 1000, so white gives 255 and the result fits a byte. Pure green gives
    // 587 * 255 / 1000 = 149.
    return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000;
}

// Stores one palette index without disturbing the neighbours in its byte; v must already fit the
// depth. The leftmost pixel takes the highest bits: at 4 bits x = 5 is the low half of byte 2, at
// 1 bit x = 10 is mask 0x20 of byte 1.
void PutIndex(BYTE* pRow, int x, int bpp, BYTE v)
{
    if (bpp == 8)
        pRow[x] = v;
    else if (bpp == 4)
        pRow[x >> 1] = (BYTE)((x & 1) ? (pRow[x >> 1] & 0xF0) | v : (pRow[x >> 1] & 0x0F) | v << 4);
    else if (v)
        pRow[x >> 3] |= (BYTE)(0x80 >> (x & 7));
    else
        pRow[x >> 3] &= (BYTE) ~(0x80 >> (x & 7));
}

// A box of 15-bit colour cells for the median cut.
struct Box {
    // Cell numbers hold red in bits 10 to 14, green in 5 to 9 and blue in 0 to 4, as Quantize
    // packs them.
    std::vector<int> cells;
    // Finds the channel with the widest range in the box and returns that range. A tie keeps the
    // earlier channel, red before green before blue.
    int Spread(int& nChannel, const std::vector<DWORD>& counts) const
    {
        int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
        for (int c : cells)
            for (int k = 0; k < 3; ++k) {
                int v = (c >> (10 - 5 * k)) & 31;
                lo[k] = std::min(lo[k], v);
                hi[k] = std::max(hi[k], v);
            }
        nChannel = 0;
        for (int k = 1; k < 3; ++k)
            if (hi[k] - lo[k] > hi[nChannel] - lo[nChannel])
                nChannel = k;
        // -1 marks a box that can't be split. Two different cells differ in at least one channel,
        // so a box of several cells returns 1 or more.
        return cells.size() > 1 ? hi[nChannel] - lo[nChannel] : -1;
    }
};

// A palette of at most nColors entries for the cells in use (counts per cell).
std::vector<RGBQUAD> MedianCut(const std::vector<DWORD>& counts, const std::vector<DWORD>* sums, int nColors)
{
    // Starts with one box of the used cells and keeps splitting the widest. At least one cell must
    // be in use, or the averages below would divide by zero; Quantize calls this for a loaded
    // picture.
    std::vector<Box> boxes(1);
    for (int c = 0; c < 32768; ++c)
        if (counts[c])
            boxes[0].cells.push_back(c);
    while ((int)boxes.size() < nColors) {
        int nBest = -1, nBestSpread = 0, nChannel = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            int ch;
            int s = boxes[i].Spread(ch, counts);
            if (s > nBestSpread || (s >= 0 && nBest < 0)) {
                nBest = (int)i;
                nBestSpread = s;
            }
        }
        // The boxes are down to single cells, so fewer than nColors entries come back.
        if (nBest < 0 || nBestSpread < 0)
            break;
        Box& box = boxes[nBest];
        // The search kept the best spread but not its channel, so the channel is worked out again.
        box.Spread(nChannel, counts);
        int nShift = 10 - 5 * nChannel;
        std::sort(box.cells.begin(), box.cells.end(),
                  [nShift](int a, int b) { return ((a >> nShift) & 31) < ((b >> nShift) & 31); });
        DWORD nTotal = 0, nHalf = 0;
        for (int c : box.cells)
            nTotal += counts[c];
        // The split goes by pixels, not cells: with counts 5, 1, 1 the total is 7, and the first
        // cell alone passes half, so nSplit is 1. Stopping before the last cell keeps both halves
        // non-empty.
        size_t nSplit = 1;
        for (size_t i = 0; i + 1 < box.cells.size(); ++i) {
            nHalf += counts[box.cells[i]];
            nSplit = i + 1;
            if (nHalf * 2 >= nTotal)
                break;
        }
        Box upper;
        upper.cells.assign(box.cells.begin() + nSplit, box.cells.end());
        // box refers into boxes and push_back may move that storage, so the lower half is cut down
        // before the upper one is added.
        box.cells.resize(nSplit);
        boxes.push_back(upper);
    }
    std::vector<RGBQUAD> palette;
    for (const Box& box : boxes) {
        // The entry is the mean of the full 8-bit values in the box, weighted by pixels, not the
        // centre of its cells. Adding 0.5 rounds to the nearest value.
        double s[3] = {0, 0, 0};
        double n = 0;
        for (int c : box.cells) {
            n += counts[c];
            for (int k = 0; k < 3; ++k)
                s[k] += sums[k][c];
        }
        RGBQUAD q = {(BYTE)(s[2] / n + 0.5), (BYTE)(s[1] / n + 0.5), (BYTE)(s[0] / n + 0.5), 0};
        palette.push_back(q);
    }
    return palette;
}

} // namespace

bool BTCImageData::ConvertTo24BPP()
{
    if (!IsLoaded())
        return false;
    if (m_nBitsPerPixel == 24)
        return true;
    BTCImageData out;
    if (!out.Allocate(m_nWidth, m_nHeight, 24))
        return false;
    for (int y = 0; y < m_nHeight; ++y) {
        BYTE* pDst = out.GetBits(0, y);
        // Both depths begin a pixel with blue, green, red, so just the fourth byte is dropped.
        if (m_nBitsPerPixel == 32) {
            const BYTE* pSrc = GetBits(0, y);
            for (int x = 0; x < m_nWidth; ++x)
                memcpy(pDst + 3 * x, pSrc + 4 * x, 3);
            continue;
        }
        for (int x = 0; x < m_nWidth; ++x) {
            COLORREF c = GetPixelColor(x, y);
            pDst[3 * x] = GetBValue(c);
            pDst[3 * x + 1] = GetGValue(c);
            pDst[3 * x + 2] = GetRValue(c);
        }
    }
    *this = out;
    return true;
}

bool BTCImageData::ConvertTo32BPP()
{
    if (!IsLoaded())
        return false;
    if (m_nBitsPerPixel == 32)
        return true;
    BTCImageData out;
    if (!out.Allocate(m_nWidth, m_nHeight, 32))
        return false;
    for (int y = 0; y < m_nHeight; ++y) {
        BYTE* pDst = out.GetBits(0, y);
        for (int x = 0; x < m_nWidth; ++x) {
            // The fourth byte is not written and stays at the 0 that Allocate put there.
            COLORREF c = GetPixelColor(x, y);
            pDst[4 * x] = GetBValue(c);
            pDst[4 * x + 1] = GetGValue(c);
            pDst[4 * x + 2] = GetRValue(c);
        }
    }
    *this = out;
    return true;
}

bool BTCImageData::Grayscale()
{
    if (!IsLoaded())
        return false;
    BTCImageData out;
    // Create, unlike Allocate, fills in a grey ramp where entry i is grey i, so a brightness can
    // be stored as the index itself.
    if (!out.Create(m_nWidth, m_nHeight, 8))
        return false;
    for (int y = 0; y < m_nHeight; ++y) {
        BYTE* pDst = out.GetBits(0, y);
        for (int x = 0; x < m_nWidth; ++x)
            pDst[x] = (BYTE)Brightness(GetPixelColor(x, y));
    }
    *this = out;
    return true;
}

bool BTCImageData::Quantize(int nBitsPerPixel)
{
    if (!IsLoaded() || (nBitsPerPixel != 1 && nBitsPerPixel != 4 && nBitsPerPixel != 8))
        return false;
    BTCImageData out;
    if (!out.Allocate(m_nWidth, m_nHeight, nBitsPerPixel))
        return false;
    int nColors = 1 << nBitsPerPixel;
    out.m_Palette.assign(nColors, RGBQUAD());
    // Entry 0 stays black, and brightness 128 is the first to turn white.
    if (nBitsPerPixel == 1) {
        RGBQUAD white = {255, 255, 255, 0};
        out.m_Palette[1] = white;
        for (int y = 0; y < m_nHeight; ++y)
            for (int x = 0; x < m_nWidth; ++x)
                PutIndex(out.GetBits(0, y), x, 1, Brightness(GetPixelColor(x, y)) >= 128);
        *this = out;
        return true;
    }
    // The exact colours when they fit the palette.
    std::unordered_map<COLORREF, BYTE> exact;
    // The scan ends at the first colour too many: a 17th colour already rules out 4 bits.
    for (int y = 0; y < m_nHeight && (int)exact.size() <= nColors; ++y)
        for (int x = 0; x < m_nWidth && (int)exact.size() <= nColors; ++x)
            exact.emplace(GetPixelColor(x, y), 0);
    if ((int)exact.size() <= nColors) {
        std::vector<COLORREF> colors;
        for (auto& e : exact)
            colors.push_back(e.first);
        // The map has no fixed order; sorting gives the same set of colours the same palette.
        std::sort(colors.begin(), colors.end());
        for (size_t i = 0; i < colors.size(); ++i) {
            exact[colors[i]] = (BYTE)i;
            RGBQUAD q = {GetBValue(colors[i]), GetGValue(colors[i]), GetRValue(colors[i]), 0};
            out.m_Palette[i] = q;
        }
        for (int y = 0; y < m_nHeight; ++y)
            for (int x = 0; x < m_nWidth; ++x)
                PutIndex(out.GetBits(0, y), x, nBitsPerPixel, exact[GetPixelColor(x, y)]);
        *this = out;
        return true;
    }
    std::vector<DWORD> counts(32768, 0), sums[3];
    for (auto& s : sums)
        s.assign(32768, 0);
    // Keeps the top 5 bits of each channel: red 200, green 100, blue 50 give 25 << 10 | 12 << 5 |
    // 6 = 25990.
    auto cell = [](COLORREF c) { return (GetRValue(c) >> 3) << 10 | (GetGValue(c) >> 3) << 5 | GetBValue(c) >> 3; };
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x) {
            COLORREF c = GetPixelColor(x, y);
            int n = cell(c);
            ++counts[n];
            sums[0][n] += GetRValue(c);
            sums[1][n] += GetGValue(c);
            sums[2][n] += GetBValue(c);
        }
    std::vector<RGBQUAD> palette = MedianCut(counts, sums, nColors);
    std::copy(palette.begin(), palette.end(), out.m_Palette.begin());
    // Holds the chosen entry per cell, -1 meaning not searched yet. The first pixel met in a cell
    // decides for the later ones, which limits the work to 32768 searches however large the
    // picture is.
    std::vector<short> nearest(32768, -1);
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x) {
            COLORREF c = GetPixelColor(x, y);
            int n = cell(c);
            if (nearest[n] < 0) {
                int nBest = 0, nBestDist = INT_MAX;
                // Searches the returned entries, not out.m_Palette, so the black filler behind
                // them is never chosen.
                for (size_t i = 0; i < palette.size(); ++i) {
                    int dr = palette[i].rgbRed - GetRValue(c), dg = palette[i].rgbGreen - GetGValue(c),
                        db = palette[i].rgbBlue - GetBValue(c);
                    int d = dr * dr + dg * dg + db * db;
                    if (d < nBestDist) {
                        nBestDist = d;
                        nBest = (int)i;
                    }
                }
                nearest[n] = (short)nBest;
            }
            PutIndex(out.GetBits(0, y), x, nBitsPerPixel, (BYTE)nearest[n]);
        }
    *this = out;
    return true;
}
