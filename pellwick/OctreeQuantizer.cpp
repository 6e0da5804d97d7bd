// OctreeQuantizer.cpp: a six-level octree over 15-bit colour cells reduced through a
// min-heap of node weights, then dithered mapping through a cache per cell.
#include "OctreeQuantizer.h"

#include <cstring>
#include <new>
#include <vector>

namespace
{

// Reduces an image of three bytes per pixel to a palette and one index per pixel. QuantizeColors
// creates a Quantizer, whose Run sums the pixels into the leaves, adds up the weights of their
// ancestors and puts the used leaves on the heap. Reduce then merges the lightest nodes until few
// enough are left, Walk turns the rest into palette entries, and Map assigns the indices. The
// order is fixed: Walk needs the child masks that Reduce has trimmed, and Map needs only the
// finished palette, so the tree is freed before it runs.
struct Node {
    DWORD nRed, nGreen, nBlue, nCount, nWeight;
    BYTE nChildMask, nIndex;
};

struct HeapEntry {
    BYTE nLevel;
    WORD nIndex;
};

// Level k has 8 to the power k nodes, from one root to 32768 leaves at level 5. A node's parent
// has the index shifted right by 3.
const int LEVELS = 6;

class Quantizer
{
public:
    bool Run(const BYTE* pPixels, BYTE* pIndices, int w, int h, int n, bool bDither, BYTE* pPalette);

private:
    std::vector<Node> m_Levels[LEVELS];
    std::vector<HeapEntry> m_Heap; // 1-based
    int m_nHeap = 0;
    DWORD m_Spread[3][256];
    BYTE m_Red[256], m_Green[256], m_Blue[256];
    int m_nColors = 0;

    Node& At(const HeapEntry& e) { return m_Levels[e.nLevel][e.nIndex]; }
    // The three tables use separate bits, so adding them is the same as combining them.
    DWORD LeafIndex(const BYTE* p) const { return m_Spread[0][p[0]] + m_Spread[1][p[1]] + m_Spread[2][p[2]]; }
    void SiftDown(int k);
    void Reduce(int n);
    void Walk(int nLevel, DWORD nIndex);
    int Nearest(int r, int g, int b) const;
    void Map(const BYTE* pPixels, BYTE* pIndices, int w, int h, bool bDither);
};

void Quantizer::SiftDown(int k)
{
    // The entry is held aside while lighter children move up, and is stored once its place is
    // found. Children of slot k are 2k and 2k + 1, which is why slot 0 stays unused.
    HeapEntry kept = m_Heap[k];
    DWORD w = At(kept).nWeight;
    while (k <= m_nHeap / 2) {
        int c = 2 * k;
        if (c + 1 <= m_nHeap && At(m_Heap[c]).nWeight > At(m_Heap[c + 1]).nWeight)
            ++c;
        if (w <= At(m_Heap[c]).nWeight)
            break;
        m_Heap[k] = m_Heap[c];
        k = c;
    }
    m_Heap[k] = kept;
}

// Expects n to be at least 1. A node outweighs each descendant still on the heap, so it is merged
// only after all of them, and the root only ever remains as the last entry.
void Quantizer::Reduce(int n)
{
    while (m_nHeap > n) {
        HeapEntry top = m_Heap[1];
        HeapEntry parent = {(BYTE)(top.nLevel ? top.nLevel - 1 : 0), (WORD)(top.nIndex >> 3)};
        Node& node = At(top);
        Node& up = At(parent);
        // A parent that already holds pixels is on the heap, so the last entry fills the gap and
        // the heap shrinks. Otherwise the parent takes its child's slot and the size stays the
        // same. Either way only the top can be out of place.
        if (up.nCount != 0) {
            m_Heap[1] = m_Heap[m_nHeap--];
        } else {
            m_Heap[1] = parent;
        }
        up.nCount += node.nCount;
        up.nRed += node.nRed;
        up.nGreen += node.nGreen;
        up.nBlue += node.nBlue;
        // Keeps Walk from descending to the merged child and giving it a palette entry as well.
        up.nChildMask &= (BYTE) ~(1 << (top.nIndex & 7));
        SiftDown(1);
    }
}

void Quantizer::Walk(int nLevel, DWORD nIndex)
{
    Node& node = m_Levels[nLevel][nIndex];
    if (nLevel + 1 < LEVELS)
        for (int child = 7; child >= 0; --child)
            if (node.nChildMask & (1 << child))
                Walk(nLevel + 1, nIndex * 8 + child);
    // Only nodes holding pixels of their own become colours, and 256 is the limit that a BYTE
    // index allows.
    if (node.nCount != 0 && m_nColors < 256) {
        node.nIndex = (BYTE)m_nColors;
        // Half the count is added to round the mean: a sum of 10 over 4 pixels gives 12 / 4 = 3.
        m_Red[m_nColors] = (BYTE)((node.nRed + node.nCount / 2) / node.nCount);
        m_Green[m_nColors] = (BYTE)((node.nGreen + node.nCount / 2) / node.nCount);
        m_Blue[m_nColors] = (BYTE)((node.nBlue + node.nCount / 2) / node.nCount);
        ++m_nColors;
    }
}

int Quantizer::Nearest(int r, int g, int b) const
{
    // The middle of the cell is compared, not the pixel, so the cached answer does not depend on
    // which pixel asked first.
    r = (r & 0xF8) + 4;
    g = (g & 0xF8) + 4;
    b = (b & 0xF8) + 4;
    // Larger than any possible distance, which is at most 3 * 252 * 252 = 190512. On a tie the
    // lower index wins.
    int nBest = 0, nBestDistance = 200000;
    for (int i = 0; i < m_nColors; ++i) {
        int dr = r - m_Red[i], dg = g - m_Green[i], db = b - m_Blue[i];
        int d = dr * dr + dg * dg + db * db;
        if (d < nBestDistance) {
            nBestDistance = d;
            nBest = i;
        }
    }
    return nBest;
}

void Quantizer::Map(const BYTE* pPixels, BYTE* pIndices, int w, int h, bool bDither)
{
    std::vector<short> cache(32768, -1);
    BYTE clamp[768];
    // Covers every value that can occur: with differences limited to 20, a pixel is shifted by at
    // most 20 either way, giving -20 to 275.
    for (int v = -256; v < 512; ++v)
        clamp[v + 256] = (BYTE)(v < 0 ? 0 : v > 255 ? 255 : v);
    int limit[512];
    for (int v = -256; v < 256; ++v)
        limit[v + 256] = v < -20 ? -20 : v > 20 ? 20 : v;
    size_t nSlots = (size_t)w * 3 + 6;
    std::vector<short> rows[2] = {std::vector<short>(nSlots, 0), std::vector<short>(nSlots, 0)};
    const BYTE* palette[3] = {m_Red, m_Green, m_Blue};
    for (int y = 0; y < h; ++y) {
        // Rows alternate in direction, so the error is not always pushed to the same side.
        bool bForward = (y & 1) == 0;
        // Slot of pixel x: 3 * (x + 1); one spare slot at each end.
        std::vector<short>& cur = rows[y & 1];   // written by the previous row
        std::vector<short>& next = rows[~y & 1]; // written for the next row
        std::fill(next.begin(), next.end(), 0);
        int e[3] = {0, 0, 0}; // the error carried along this row
        int nStep = bForward ? 1 : -1;
        for (int i = 0; i < w; ++i) {
            int x = bForward ? i : w - 1 - i;
            const BYTE* p = pPixels + ((size_t)y * w + x) * 3;
            size_t s = (size_t)(x + 1) * 3;
            int v[3];
            for (int c = 0; c < 3; ++c) {
                // Errors are kept in sixteenths; adding 8 before the shift rounds them. Without
                // dithering the result is 0 and the pixel stays as it is.
                int err = bDither ? e[c] + cur[s + c] : 0;
                v[c] = clamp[p[c] + ((err + 8) >> 4) + 256];
            }
            int nCell = (v[0] >> 3) << 10 | (v[1] >> 3) << 5 | v[2] >> 3;
            if (cache[nCell] < 0)
                cache[nCell] = (short)Nearest(v[0], v[1], v[2]);
            int nIndex = cache[nCell];
            pIndices[(size_t)y * w + x] = (BYTE)nIndex;
            if (!bDither)
                continue;
            for (int c = 0; c < 3; ++c) {
                int d = limit[v[c] - palette[c][nIndex] + 256];
                // The shares 7, 1, 5 and 3 add up to 16, so the whole limited difference is passed
                // on.
                e[c] = 7 * d;
                size_t sNext = (size_t)((int)s + 3 * nStep), sPrev = (size_t)((int)s - 3 * nStep);
                // Plain assignment works because this pixel is the first to reach that slot; the 5
                // and 3 shares are added by later pixels.
                next[sNext + c] = (short)d;
                next[s + c] += (short)(5 * d);
                next[sPrev + c] += (short)(3 * d);
            }
        }
    }
}

// On failure neither output has been written, because Map allocates before its first index and the
// palette is copied last.
bool Quantizer::Run(const BYTE* pPixels, BYTE* pIndices, int w, int h, int n, bool bDither, BYTE* pPalette)
{
    try {
        for (int k = 0; k < LEVELS; ++k)
            m_Levels[k].assign((size_t)1 << (3 * k), Node());
        m_Heap.assign(32768 + 1, HeapEntry());
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int v = 0; v < 256; ++v) {
        DWORD r = 0, g = 0, b = 0;
        // Spreads the upper five bits three places apart, so each octal digit of a leaf index
        // holds one bit of red, green and blue. Pure red (255, 0, 0) gives octal 44444, or 18724.
        for (int bit = 7; bit >= 3; --bit) {
            int nShift = 3 * (bit - 3);
            if (v & (1 << bit)) {
                r |= 4u << nShift;
                g |= 2u << nShift;
                b |= 1u << nShift;
            }
        }
        m_Spread[0][v] = r;
        m_Spread[1][v] = g;
        m_Spread[2][v] = b;
    }
    size_t nPixels = (size_t)w * h;
    for (size_t i = 0; i < nPixels; ++i) {
        const BYTE* p = pPixels + i * 3;
        Node& leaf = m_Levels[5][LeafIndex(p)];
        leaf.nRed += p[0];
        leaf.nGreen += p[1];
        leaf.nBlue += p[2];
        ++leaf.nCount;
    }
    m_nHeap = 0;
    for (DWORD x = 0; x < 32768; ++x) {
        Node& leaf = m_Levels[5][x];
        if (!leaf.nCount)
            continue;
        leaf.nWeight = leaf.nCount;
        HeapEntry e = {5, (WORD)x};
        m_Heap[++m_nHeap] = e;
        // For leaf 18724 the ancestor at level 4 is 2340, and the lowest octal digit, 4, is the
        // child bit set there.
        for (int k = 4; k >= 0; --k) {
            Node& up = m_Levels[k][x >> (3 * (5 - k))];
            up.nWeight += leaf.nCount;
            up.nChildMask |= (BYTE)(1 << ((x >> (3 * (4 - k))) & 7));
        }
    }
    for (int k = m_nHeap; k >= 1; --k)
        SiftDown(k);
    Reduce(n);
    memset(m_Red, 0, sizeof(m_Red));
    memset(m_Green, 0, sizeof(m_Green));
    memset(m_Blue, 0, sizeof(m_Blue));
    m_nColors = 0;
    Walk(0, 0);
    // Swapping with an empty vector releases the memory, which clear() would keep.
    for (auto& level : m_Levels)
        std::vector<Node>().swap(level);
    std::vector<HeapEntry>().swap(m_Heap);
    try {
        Map(pPixels, pIndices, w, h, bDither);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The palette is stored as 256 reds, then 256 greens, then 256 blues; unused entries are zero.
    memcpy(pPalette, m_Red, 256);
    memcpy(pPalette + 256, m_Green, 256);
    memcpy(pPalette + 512, m_Blue, 256);
    return true;
}

} // namespace

int QuantizeColors(const BYTE* pPixels, BYTE* pIndices, int nWidth, int nHeight, int nColors, bool bDither,
                   BYTE* pPalette)
{
    Quantizer* pQuantizer = new (std::nothrow) Quantizer;
    if (!pQuantizer)
        return 0;
    // A colour count below 1 is refused here, since Reduce could never get down to it.
    bool bOk = nColors >= 1 && pQuantizer->Run(pPixels, pIndices, nWidth, nHeight, nColors, bDither, pPalette);
    delete pQuantizer;
    return bOk ? 1 : 0;
}
