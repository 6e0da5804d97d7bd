// BTCImageData: storage, copies, crops and pixel access.
#include "btimage/BTCImageData.h"

#include <cstring>

// Holds a picture in the layout of a Windows DIB: rows padded to 4 bytes, the bottom row first,
// colours as blue, green, red, plus a palette for depths up to 8 bits. Allocate sets size, depth
// and stride together, and the accessors compute addresses from them. Callers count y from the
// top; GetBits turns that into the stored order. Copies and crops build on these, and
// GetBitmapInfo describes the same memory to GDI.
DWORD DibStride(int nWidth, int nBitsPerPixel)
{
    if (nWidth <= 0 || nWidth > BTCImageData::MAX_SIDE)
        return 0;
    // Rounds the row up to whole 32-bit units: 10 pixels at 24 bits are 240 bits, (240 + 31) >> 5
    // = 8 units, so 32 bytes. The 64-bit product can't overflow for a width within the limit.
    return (DWORD)((((unsigned long long)nWidth * nBitsPerPixel + 31) >> 5) << 2);
}

BTCImageData::BTCImageData() : m_nWidth(0), m_nHeight(0), m_nBitsPerPixel(0), m_nStride(0) {}

// Copies pixels and palette in full. m_Info is left out because GetBitmapInfo rebuilds it on every
// call.
BTCImageData::BTCImageData(const BTCImageData& other)
    : m_nWidth(other.m_nWidth), m_nHeight(other.m_nHeight), m_nBitsPerPixel(other.m_nBitsPerPixel),
      m_nStride(other.m_nStride), m_Bits(other.m_Bits), m_Palette(other.m_Palette)
{
}

BTCImageData& BTCImageData::operator=(const BTCImageData& other)
{
    if (this != &other) {
        m_nWidth = other.m_nWidth;
        m_nHeight = other.m_nHeight;
        m_nBitsPerPixel = other.m_nBitsPerPixel;
        m_nStride = other.m_nStride;
        m_Bits = other.m_Bits;
        m_Palette = other.m_Palette;
    }
    return *this;
}

BTCImageData::~BTCImageData() {}

// 24 and 32 bits give 0, which callers use as an empty palette.
int BTCImageData::GetNumColorEntries(int nBitsPerPixel)
{
    return nBitsPerPixel >= 1 && nBitsPerPixel <= 8 ? 1 << nBitsPerPixel : 0;
}

// Gives a zeroed picture with an empty palette, so for 1, 4 and 8 bits the caller has to supply
// the colours. On failure the object keeps its former contents.
bool BTCImageData::Allocate(int nWidth, int nHeight, int nBitsPerPixel)
{
    if (nBitsPerPixel != 1 && nBitsPerPixel != 4 && nBitsPerPixel != 8 && nBitsPerPixel != 24 && nBitsPerPixel != 32)
        return false;
    if (nWidth <= 0 || nHeight <= 0 || nWidth > MAX_SIDE || nHeight > MAX_SIDE)
        return false;
    DWORD nStride = DibStride(nWidth, nBitsPerPixel);
    // The product is taken in 64 bits, since stride times height may pass the range of a DWORD.
    if ((unsigned long long)nStride * nHeight > MAX_PIXEL_BYTES)
        return false;
    std::vector<BYTE> bits;
    try {
        bits.assign((size_t)nStride * nHeight, 0);
    } catch (...) {
        return false;
    }
    // Nothing below can fail, so size, stride and buffer change together.
    m_Bits.swap(bits);
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nBitsPerPixel = nBitsPerPixel;
    m_nStride = (int)nStride;
    m_Palette.clear();
    return true;
}

// Allocate plus an even grey ramp. At 4 bits the step is 255 / 15 = 17, so entry 3 is grey 51; at
// 1 bit the entries are black and white.
bool BTCImageData::Create(int nWidth, int nHeight, int nBitsPerPixel)
{
    if (!Allocate(nWidth, nHeight, nBitsPerPixel))
        return false;
    int nColors = GetNumColorEntries(nBitsPerPixel);
    m_Palette.resize(nColors);
    for (int i = 0; i < nColors; ++i) {
        BYTE v = (BYTE)(nColors > 1 ? i * 255 / (nColors - 1) : 0);
        m_Palette[i].rgbRed = m_Palette[i].rgbGreen = m_Palette[i].rgbBlue = v;
        m_Palette[i].rgbReserved = 0;
    }
    return true;
}

void BTCImageData::DeleteObject()
{
    m_nWidth = m_nHeight = m_nBitsPerPixel = m_nStride = 0;
    // Swapping with an empty vector gives the memory back; clear() could keep it reserved.
    std::vector<BYTE>().swap(m_Bits);
    m_Palette.clear();
}

BYTE* BTCImageData::GetBits(int x, int y)
{
    if (!IsLoaded())
        return NULL;
    // With a height of 3, y = 0 is stored row 2, so going one row down means going back by
    // m_nStride. Below 8 bits the result is the byte that holds the pixel. x and y are not checked
    // here.
    return &m_Bits[(size_t)(m_nHeight - 1 - y) * m_nStride + (size_t)x * m_nBitsPerPixel / 8];
}

const BYTE* BTCImageData::GetBits(int x, int y) const
{
    return const_cast<BTCImageData*>(this)->GetBits(x, y);
}

// For depths up to 8 bits and coordinates inside the picture; GetPixelColor does the checking for
// outside callers.
BYTE BTCImageData::PaletteIndex(int x, int y) const
{
    const BYTE* pRow = GetBits(0, y);
    switch (m_nBitsPerPixel) {
    case 1:
        return (pRow[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        return (x & 1) ? (pRow[x >> 1] & 0x0F) : (pRow[x >> 1] >> 4);
    default:
        return pRow[x];
    }
}

COLORREF BTCImageData::GetPixelColor(int x, int y) const
{
    if (!IsLoaded() || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return 0;
    if (m_nBitsPerPixel <= 8) {
        BYTE i = PaletteIndex(x, y);
        // A palette may be shorter than the depth allows; an index past its end reads as black.
        if (i >= m_Palette.size())
            return 0;
        return RGB(m_Palette[i].rgbRed, m_Palette[i].rgbGreen, m_Palette[i].rgbBlue);
    }
    const BYTE* p = GetBits(0, y) + x * (m_nBitsPerPixel / 8);
    return RGB(p[2], p[1], p[0]);
}

// Copies the part of pRect that lies inside source, or the whole picture for NULL. A rectangle
// with nothing inside returns false and changes nothing.
bool BTCImageData::Copy(const BTCImageData& source, const RECT* pRect)
{
    if (!source.IsLoaded())
        return false;
    RECT whole = {0, 0, source.m_nWidth, source.m_nHeight};
    RECT r = pRect ? *pRect : whole;
    if (r.left < 0)
        r.left = 0;
    if (r.top < 0)
        r.top = 0;
    if (r.right > source.m_nWidth)
        r.right = source.m_nWidth;
    if (r.bottom > source.m_nHeight)
        r.bottom = source.m_nHeight;
    if (r.right <= r.left || r.bottom <= r.top)
        return false;
    if (!pRect || (r.left == 0 && r.top == 0 && r.right == whole.right && r.bottom == whole.bottom)) {
        if (&source != this)
            *this = source;
        return true;
    }
    // Building the part separately lets source be this same object.
    BTCImageData part;
    if (!part.Allocate(r.right - r.left, r.bottom - r.top, source.m_nBitsPerPixel))
        return false;
    part.m_Palette = source.m_Palette;
    int bpp = source.m_nBitsPerPixel;
    for (int y = 0; y < part.m_nHeight; ++y) {
        BYTE* pDst = part.GetBits(0, y);
        // From 8 bits up a pixel starts on a byte, so a row is one memcpy. Below that, the left
        // edge may fall inside a byte: with left = 1 at 4 bits, the low half of a source byte
        // becomes the high half of the target byte. The OR relies on the zeroed rows from
        // Allocate.
        if (bpp >= 8) {
            memcpy(pDst, source.GetBits(r.left, r.top + y), (size_t)part.m_nWidth * bpp / 8);
            continue;
        }
        for (int x = 0; x < part.m_nWidth; ++x) {
            BYTE v = source.PaletteIndex(r.left + x, r.top + y);
            if (bpp == 1)
                pDst[x >> 3] |= (BYTE)(v << (7 - (x & 7)));
            else
                pDst[x >> 1] |= (BYTE)((x & 1) ? v : v << 4);
        }
    }
    *this = part;
    return true;
}

bool BTCImageData::Crop(const RECT& rect)
{
    return Copy(BTCImageData(*this), &rect);
}

// The result points into m_Info, so it is good until the next call on this object or its end.
const BITMAPINFO* BTCImageData::GetBitmapInfo() const
{
    size_t nColors = m_Palette.size();
    m_Info.assign(sizeof(BITMAPINFOHEADER) + nColors * sizeof(RGBQUAD), 0);
    BITMAPINFOHEADER* pHeader = reinterpret_cast<BITMAPINFOHEADER*>(&m_Info[0]);
    pHeader->biSize = sizeof(BITMAPINFOHEADER);
    pHeader->biWidth = m_nWidth;
    // A positive height tells GDI that the bottom row comes first.
    pHeader->biHeight = m_nHeight;
    pHeader->biPlanes = 1;
    pHeader->biBitCount = (WORD)m_nBitsPerPixel;
    pHeader->biCompression = BI_RGB;
    pHeader->biSizeImage = (DWORD)m_Bits.size();
    pHeader->biClrUsed = (DWORD)nColors;
    if (nColors)
        memcpy(&m_Info[sizeof(BITMAPINFOHEADER)], &m_Palette[0], nColors * sizeof(RGBQUAD));
    return reinterpret_cast<const BITMAPINFO*>(&m_Info[0]);
}
