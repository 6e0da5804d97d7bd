// DibUtil.cpp: the DIB helpers.
#include "DibUtil.h"

#include <cstring>

namespace
{

// Creates, measures and converts device-independent bitmaps held in global memory blocks, laid out
// as header, optional masks, colour table and pixels. The sizes all rest on Stride and the colour
// count helpers, so creating a block and finding its pixels agree. Conversions lock the block,
// borrow the screen DC, and give back both before returning.
WORD RoundBits(int nBits)
{
    if (nBits <= 1)
        return 1;
    if (nBits <= 4)
        return 4;
    if (nBits <= 8)
        return 8;
    // 32 bits stay 32 (16 become 24).
    return nBits <= 24 ? 24 : 32;
}

// Bytes in one row, padded to a multiple of four as the DIB format demands: 10 pixels at 24 bits
// are 240 bits, (240 + 31) >> 5 = 8 double words, so 32 bytes.
DWORD Stride(int nWidth, int nBits)
{
    return (((DWORD)nWidth * nBits + 31) >> 5) << 2;
}

HPALETTE g_hSystemPalette = NULL;

} // namespace

int DibNumColors(const void* pHeader)
{
    const BITMAPINFOHEADER* h = static_cast<const BITMAPINFOHEADER*>(pHeader);
    int nBits;
    if (h->biSize == sizeof(BITMAPCOREHEADER)) {
        nBits = static_cast<const BITMAPCOREHEADER*>(pHeader)->bcBitCount;
    } else {
        // A count stated in the header wins over the bit depth; zero means the full table for that
        // depth, and none above 8 bits.
        if (h->biClrUsed)
            return (int)h->biClrUsed;
        nBits = h->biBitCount;
    }
    return nBits == 1 ? 2 : nBits == 4 ? 16 : nBits == 8 ? 256 : 0;
}

int DibColorTableSize(const void* pHeader)
{
    const BITMAPINFOHEADER* h = static_cast<const BITMAPINFOHEADER*>(pHeader);
    // The old core header uses three-byte colour entries, the later headers four-byte ones.
    return DibNumColors(pHeader) * (h->biSize == sizeof(BITMAPCOREHEADER) ? 3 : 4);
}

HGLOBAL DibCreate(int nWidth, int nHeight, int nBits)
{
    if (nWidth <= 0 || nHeight <= 0 || nWidth > 65535 || nHeight > 65535)
        return NULL;
    WORD nRounded = RoundBits(nBits);
    int nColors = nRounded <= 8 ? 1 << nRounded : 0;
    // Summed in 64 bits, since 65535 rows of 65535 pixels would overflow 32 bits before the 512 MB
    // limit is checked. A 100 by 50 picture at 8 bits takes 40 + 1024 + 5000 = 6064 bytes.
    unsigned long long nBytes =
        sizeof(BITMAPINFOHEADER) + 4ull * nColors + (unsigned long long)nHeight * Stride(nWidth, nRounded);
    if (nBytes > (512u << 20))
        return NULL;
    // Zeroed memory gives a black colour table and leaves biClrUsed at 0, which DibNumColors reads
    // as a full table.
    HGLOBAL hDib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (SIZE_T)nBytes);
    if (!hDib)
        return NULL;
    BITMAPINFOHEADER* h = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDib));
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = nWidth;
    h->biHeight = nHeight;
    h->biPlanes = 1;
    h->biBitCount = nRounded;
    h->biCompression = BI_RGB;
    h->biSizeImage = nHeight * Stride(nWidth, nRounded);
    GlobalUnlock(hDib);
    return hDib;
}

LPBYTE DibGetBits(HGLOBAL hDib)
{
    BYTE* p = static_cast<BYTE*>(GlobalLock(hDib));
    if (!p)
        return NULL;
    // Every header kind begins with its own size, so the first double word leads past it. The
    // address holds only while the block stays put, which is why BitmapToDib keeps its own lock
    // around the call.
    LPBYTE pBits = p + *reinterpret_cast<DWORD*>(p) + DibColorTableSize(p);
    GlobalUnlock(hDib);
    return pBits;
}

int DibGetWidth(HGLOBAL hDib)
{
    const BITMAPINFOHEADER* h = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDib));
    if (!h)
        return 0;
    int n = h->biSize == sizeof(BITMAPCOREHEADER) ? reinterpret_cast<const BITMAPCOREHEADER*>(h)->bcWidth : h->biWidth;
    GlobalUnlock(hDib);
    return n;
}

int DibGetHeight(HGLOBAL hDib)
{
    const BITMAPINFOHEADER* h = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDib));
    if (!h)
        return 0;
    // A top-down DIB has a negative biHeight, and the sign is passed on to the caller.
    int n =
        h->biSize == sizeof(BITMAPCOREHEADER) ? reinterpret_cast<const BITMAPCOREHEADER*>(h)->bcHeight : h->biHeight;
    GlobalUnlock(hDib);
    return n;
}

HBITMAP DibToBitmap(HGLOBAL hDib, HPALETTE hPalette)
{
    BYTE* p = static_cast<BYTE*>(GlobalLock(hDib));
    if (!p)
        return NULL;
    const BITMAPINFOHEADER* h = reinterpret_cast<const BITMAPINFOHEADER*>(p);
    // The masks are counted separately because DibColorTableSize covers colour entries only.
    // Headers longer than 40 bytes hold the masks inside themselves.
    DWORD nMasks = h->biSize == sizeof(BITMAPINFOHEADER) && h->biCompression == BI_BITFIELDS ? 12 : 0;
    HDC hDC = GetDC(NULL);
    HPALETTE hOld = NULL;
    if (hPalette) {
        hOld = SelectPalette(hDC, hPalette, FALSE);
        RealizePalette(hDC);
    }
    HBITMAP hBitmap = CreateDIBitmap(hDC, h, CBM_INIT, p + h->biSize + nMasks + DibColorTableSize(p),
                                     reinterpret_cast<const BITMAPINFO*>(p), DIB_RGB_COLORS);
    // The old palette goes back before the DC is released, so that hPalette is no longer selected
    // and its owner can delete it.
    if (hOld)
        SelectPalette(hDC, hOld, FALSE);
    ReleaseDC(NULL, hDC);
    GlobalUnlock(hDib);
    return hBitmap;
}

HGLOBAL BitmapToDib(HBITMAP hBitmap, HPALETTE hPalette)
{
    BITMAP bm;
    if (!hBitmap || !GetObject(hBitmap, sizeof(bm), &bm))
        return NULL;
    WORD nBits = RoundBits(bm.bmPlanes * bm.bmBitsPixel);
    HGLOBAL hDib = DibCreate(bm.bmWidth, bm.bmHeight, nBits);
    if (!hDib)
        return NULL;
    HDC hDC = GetDC(NULL);
    HPALETTE hOld = SelectPalette(hDC, hPalette ? hPalette : (HPALETTE)GetStockObject(DEFAULT_PALETTE), FALSE);
    RealizePalette(hDC);
    BITMAPINFO* pInfo = static_cast<BITMAPINFO*>(GlobalLock(hDib));
    // GetDIBits converts to the depth that DibCreate wrote into the header, so a 16-bit bitmap
    // comes out as 24-bit rows, and it fills the colour table for 8 bits or less.
    int nLines = GetDIBits(hDC, hBitmap, 0, bm.bmHeight, DibGetBits(hDib), pInfo, DIB_RGB_COLORS);
    GlobalUnlock(hDib);
    SelectPalette(hDC, hOld, FALSE);
    ReleaseDC(NULL, hDC);
    // A partial copy is thrown away; DibFree returns NULL, so freeing and reporting failure are
    // one step.
    if (nLines != bm.bmHeight)
        return DibFree(hDib);
    return hDib;
}

// Returns NULL on displays without a palette. The handle stays owned here: the next call deletes
// it, so callers must neither delete it nor keep it beyond that.
HPALETTE CreateSystemPalette()
{
    HDC hDC = GetDC(NULL);
    bool bPaletteDisplay = (GetDeviceCaps(hDC, RASTERCAPS) & RC_PALETTE) != 0;
    int nColors = bPaletteDisplay ? GetDeviceCaps(hDC, SIZEPALETTE) : 0;
    HPALETTE hPalette = NULL;
    if (nColors > 0 && nColors <= 256) {
        BYTE buffer[sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY)];
        LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(buffer);
        pLog->palVersion = 0x300;
        pLog->palNumEntries = (WORD)nColors;
        GetSystemPaletteEntries(hDC, 0, nColors, pLog->palPalEntry);
        hPalette = CreatePalette(pLog);
    }
    ReleaseDC(NULL, hDC);
    if (g_hSystemPalette)
        DeleteObject(g_hSystemPalette);
    g_hSystemPalette = hPalette;
    return hPalette;
}

HBITMAP PackedDibToBitmap(const void* pPackedDib)
{
    const BITMAPINFOHEADER* h = static_cast<const BITMAPINFOHEADER*>(pPackedDib);
    if (!h || h->biSize < sizeof(BITMAPINFOHEADER))
        return NULL;
    int nColors = h->biBitCount <= 8 ? (h->biClrUsed ? (int)h->biClrUsed : 1 << h->biBitCount) : 0;
    if (nColors > 256)
        return NULL;
    DWORD nMasks = h->biCompression == BI_BITFIELDS && h->biSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
    // Top-down pictures carry a negative height, which would spoil the size calculation.
    int nHeight = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    // biSizeImage may be 0 for uncompressed pictures, so the size is then worked out from the
    // rows.
    DWORD nBits = h->biSizeImage ? h->biSizeImage : nHeight * Stride(h->biWidth, h->biBitCount);
    SIZE_T nTotal = h->biSize + nMasks + 4 * nColors + nBits;
    HGLOBAL hDib = GlobalAlloc(GMEM_MOVEABLE, nTotal);
    if (!hDib)
        return NULL;
    BYTE* p = static_cast<BYTE*>(GlobalLock(hDib));
    memcpy(p, pPackedDib, nTotal);
    // Writes down the count used for nTotal, so that DibToBitmap finds the pixels at the same
    // offset.
    reinterpret_cast<BITMAPINFOHEADER*>(p)->biClrUsed = nColors;
    GlobalUnlock(hDib);
    HBITMAP hBitmap = DibToBitmap(hDib, NULL);
    DibFree(hDib);
    return hBitmap;
}

HGLOBAL DibFree(HGLOBAL hDib)
{
    if (hDib)
        GlobalFree(hDib);
    return NULL;
}
