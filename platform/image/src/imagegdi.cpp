// BTCImageData with GDI: bitmaps in and out, packed DIBs, drawing.
#include "btimage/BTCImageData.h"

#include <cstring>

namespace
{

// A DIB header's colour part in bytes (masks for BI_BITFIELDS, the table for palette depths).
DWORD ColorPartSize(const BITMAPINFOHEADER& h)
{
    // The three masks follow a plain header as 12 bytes. Longer headers contain them, so nothing
    // is added for those.
    if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER))
        return 12;
    if (h.biBitCount <= 8) {
        // A count of 0 stands for the full table: 16 entries, or 64 bytes, at 4 bits.
        DWORD n = h.biClrUsed ? h.biClrUsed : 1u << h.biBitCount;
        return (n > 256u ? 256u : n) * sizeof(RGBQUAD);
    }
    return 0;
}

// Position of the mask's lowest set bit: 0x03E0 gives 5. The test for zero ends the loop for an
// empty mask.
int MaskShift(DWORD nMask)
{
    int n = 0;
    while (nMask && !(nMask & 1)) {
        nMask >>= 1;
        ++n;
    }
    return n;
}

BYTE MaskValue(DWORD nPixel, DWORD nMask)
{
    // An empty mask would make nMax 0 and the division below fail.
    if (!nMask)
        return 0;
    DWORD v = (nPixel & nMask) >> MaskShift(nMask);
    DWORD nMax = nMask >> MaskShift(nMask);
    // Stretches the field to 0 to 255: in a 5-bit field 31 becomes 255 and 16 becomes 16 * 255 /
    // 31 = 131.
    return (BYTE)(v * 255 / nMax);
}

} // namespace

// Returns a new DIB section that the caller owns and must free with the GDI DeleteObject, or NULL
// on failure.
HBITMAP BTCImageData::GetBitmap() const
{
    if (!IsLoaded())
        return NULL;
    void* pBits = NULL;
    HBITMAP hBitmap = CreateDIBSection(NULL, GetBitmapInfo(), DIB_RGB_COLORS, &pBits, NULL, 0);
    // One memcpy is enough because the section is made from this picture's own header and so has
    // the same stride and row order.
    if (hBitmap && pBits)
        memcpy(pBits, &m_Bits[0], m_Bits.size());
    return hBitmap;
}

bool BTCImageData::FromHandle(HBITMAP hBitmap)
{
    DIBSECTION ds;
    memset(&ds, 0, sizeof(ds));
    // GetObject fills a whole DIBSECTION for a DIB section but just the leading BITMAP for other
    // bitmaps. dsBm is therefore usable in both cases, dsBmih in the first alone.
    int nGot = GetObject(hBitmap, sizeof(ds), &ds);
    if (nGot < (int)sizeof(BITMAP))
        return false;
    int bpp = nGot == (int)sizeof(DIBSECTION) && ds.dsBm.bmBits ? ds.dsBmih.biBitCount : ds.dsBm.bmBitsPixel;
    // Rounds up to a depth that Allocate takes: 16 bits are read as 24.
    bpp = bpp <= 1 ? 1 : bpp <= 4 ? 4 : bpp <= 8 ? 8 : bpp <= 24 ? 24 : 32;
    BTCImageData image;
    if (!image.Allocate(ds.dsBm.bmWidth, ds.dsBm.bmHeight, bpp))
        return false;
    // GetDIBits writes the colour table behind the header, so there must be room for the largest,
    // 256 entries.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    BITMAPINFO* pInfo = reinterpret_cast<BITMAPINFO*>(&info[0]);
    pInfo->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    pInfo->bmiHeader.biWidth = image.m_nWidth;
    pInfo->bmiHeader.biHeight = image.m_nHeight;
    pInfo->bmiHeader.biPlanes = 1;
    pInfo->bmiHeader.biBitCount = (WORD)bpp;
    pInfo->bmiHeader.biCompression = BI_RGB;
    HDC hDC = GetDC(NULL);
    // The positive biHeight asks for bottom-up rows, the order of m_Bits, so GDI can write
    // straight into the buffer.
    int nLines = GetDIBits(hDC, hBitmap, 0, image.m_nHeight, &image.m_Bits[0], pInfo, DIB_RGB_COLORS);
    ReleaseDC(NULL, hDC);
    // A partial read counts as failure, and this object keeps its old picture.
    if (nLines != image.m_nHeight)
        return false;
    int nColors = GetNumColorEntries(bpp);
    image.m_Palette.assign(pInfo->bmiColors, pInfo->bmiColors + nColors);
    *this = image;
    return true;
}

// Reads a DIB by one of three routes: a row copy for depths stored as they are, mask unpacking for
// 16 bits and bit fields, and drawing through GDI for the rest. The header is first brought into
// one form, h, and this object changes after the chosen route has succeeded.
bool BTCImageData::FromDIB(const BITMAPINFO* pInfo, const void* pBits)
{
    if (!pInfo || !pBits)
        return false;
    BITMAPINFOHEADER h;
    const RGBQUAD* pColors = NULL;
    std::vector<RGBQUAD> coreColors;
    // The old core header has 16-bit sizes and a table of 3-byte colours, so both are rewritten in
    // the newer form.
    if (pInfo->bmiHeader.biSize == sizeof(BITMAPCOREHEADER)) {
        const BITMAPCOREHEADER* pCore = reinterpret_cast<const BITMAPCOREHEADER*>(pInfo);
        memset(&h, 0, sizeof(h));
        h.biSize = sizeof(h);
        h.biWidth = pCore->bcWidth;
        h.biHeight = pCore->bcHeight;
        h.biPlanes = 1;
        h.biBitCount = pCore->bcBitCount;
        h.biCompression = BI_RGB;
        if (h.biBitCount <= 8) {
            const RGBTRIPLE* pTriples = reinterpret_cast<const RGBTRIPLE*>(pCore + 1);
            for (int i = 0; i < (1 << h.biBitCount); ++i) {
                RGBQUAD q = {pTriples[i].rgbtBlue, pTriples[i].rgbtGreen, pTriples[i].rgbtRed, 0};
                coreColors.push_back(q);
            }
            // Taken after the loop, since push_back may move the vector's storage.
            pColors = &coreColors[0];
        }
    } else {
        if (pInfo->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
            return false;
        h = pInfo->bmiHeader;
        // The header's own size is used because longer headers push the table back. With bit
        // fields and a plain header, the masks stand here.
        pColors = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(pInfo) + h.biSize);
    }
    // A negative height means the top row comes first: -100 is 100 rows, read from the start of
    // pSrc instead of the end.
    bool bTopDown = h.biHeight < 0;
    int nWidth = h.biWidth, nHeight = bTopDown ? -h.biHeight : h.biHeight;
    int bpp = h.biBitCount;
    const BYTE* pSrc = static_cast<const BYTE*>(pBits);
    BTCImageData image;
    if (h.biCompression == BI_RGB && (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32)) {
        if (!image.Allocate(nWidth, nHeight, bpp))
            return false;
        int nColors = GetNumColorEntries(bpp);
        image.m_Palette.assign(nColors, RGBQUAD());
        // A smaller biClrUsed limits what is read from pInfo: 20 at 8 bits copies 20 entries and
        // leaves the other 236 black.
        int nGiven = bpp <= 8 ? (h.biClrUsed && h.biClrUsed < (DWORD)nColors ? (int)h.biClrUsed : nColors) : 0;
        for (int i = 0; i < nGiven; ++i)
            image.m_Palette[i] = pColors[i];
        for (int y = 0; y < nHeight; ++y) {
            // Source rows are padded the same way, so the target's stride serves for both.
            const BYTE* pRow = pSrc + (size_t)(bTopDown ? y : nHeight - 1 - y) * image.m_nStride;
            memcpy(image.GetBits(0, y), pRow, image.m_nStride);
        }
    } else if ((h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS) && (bpp == 16 || bpp == 32)) {
        // Layouts used without bit fields: 5 bits per channel at 16 bits, one byte per channel at
        // 32.
        DWORD masks[3] = {0x7C00, 0x03E0, 0x001F};
        if (bpp == 32)
            masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
        if (h.biCompression == BI_BITFIELDS) {
            // Behind a plain header the masks are separate data; in longer ones they are fields,
            // at the same place as in the V4 header.
            const DWORD* pMasks = h.biSize == sizeof(BITMAPINFOHEADER)
                                      ? reinterpret_cast<const DWORD*>(pColors)
                                      : &reinterpret_cast<const BITMAPV4HEADER*>(pInfo)->bV4RedMask;
            memcpy(masks, pMasks, sizeof(masks));
        }
        // 16-bit pixels widen to 24, as Allocate has no 16-bit form. At 32 bits the fourth byte
        // stays 0.
        if (!image.Allocate(nWidth, nHeight, bpp == 16 ? 24 : 32))
            return false;
        DWORD nSrcStride = DibStride(nWidth, bpp);
        for (int y = 0; y < nHeight; ++y) {
            const BYTE* pRow = pSrc + (size_t)(bTopDown ? y : nHeight - 1 - y) * nSrcStride;
            BYTE* pDst = image.GetBits(0, y);
            for (int x = 0; x < nWidth; ++x) {
                // A 16-bit pixel is put together from its two bytes, low byte first.
                DWORD v = bpp == 16 ? (DWORD)(pRow[2 * x] | pRow[2 * x + 1] << 8)
                                    : *reinterpret_cast<const DWORD*>(pRow + 4 * x);
                BYTE* p = pDst + x * (image.m_nBitsPerPixel / 8);
                p[0] = MaskValue(v, masks[2]);
                p[1] = MaskValue(v, masks[1]);
                p[2] = MaskValue(v, masks[0]);
            }
        }
    } else {
        // Run-length and other encodings: GDI draws them into a 24-bit picture.
        if (!image.Allocate(nWidth, nHeight, 24))
            return false;
        void* pDibBits = NULL;
        const BITMAPINFO* pTarget = image.GetBitmapInfo();
        HBITMAP hDib = CreateDIBSection(NULL, pTarget, DIB_RGB_COLORS, &pDibBits, NULL, 0);
        if (!hDib)
            return false;
        HDC hDC = CreateCompatibleDC(NULL);
        HGDIOBJ hOld = SelectObject(hDC, hDib);
        int nDone =
            StretchDIBits(hDC, 0, 0, nWidth, nHeight, 0, 0, nWidth, nHeight, pBits, pInfo, DIB_RGB_COLORS, SRCCOPY);
        // GDI may hold drawing back in a batch, so it is flushed before pDibBits is read directly.
        GdiFlush();
        // hDib has to leave the DC before it can be deleted.
        SelectObject(hDC, hOld);
        DeleteDC(hDC);
        if (nDone > 0)
            memcpy(&image.m_Bits[0], pDibBits, image.m_Bits.size());
        ::DeleteObject(hDib);
        // Tested after the clean-up, so a failed drawing still releases the DC and the bitmap.
        if (nDone <= 0)
            return false;
    }
    *this = image;
    return true;
}

// In a packed DIB the pixels follow the header and its colour part, so their address is worked out
// here. The memory block is unlocked but not freed and stays with the caller.
bool BTCImageData::FromDIB(HGLOBAL hPackedDib)
{
    const BITMAPINFO* pInfo = static_cast<const BITMAPINFO*>(GlobalLock(hPackedDib));
    if (!pInfo)
        return false;
    bool bOk = false;
    SIZE_T nSize = GlobalSize(hPackedDib);
    if (nSize >= sizeof(BITMAPCOREHEADER) && pInfo->bmiHeader.biSize <= nSize) {
        DWORD nOffset = pInfo->bmiHeader.biSize;
        if (nOffset == sizeof(BITMAPCOREHEADER)) {
            const BITMAPCOREHEADER* pCore = reinterpret_cast<const BITMAPCOREHEADER*>(pInfo);
            // A core table has 3 bytes per colour: 3 << 8 = 768 at 8 bits.
            nOffset += pCore->bcBitCount <= 8 ? 3u << pCore->bcBitCount : 0;
        } else {
            nOffset += ColorPartSize(pInfo->bmiHeader);
        }
        if (nOffset < nSize)
            bOk = FromDIB(pInfo, reinterpret_cast<const BYTE*>(pInfo) + nOffset);
    }
    GlobalUnlock(hPackedDib);
    return bOk;
}

// Draws at the original size, since the target rectangle has the picture's own width and height.
bool BTCImageData::Draw(HDC hDC, int x, int y) const
{
    RECT dest = {x, y, x + m_nWidth, y + m_nHeight};
    return Stretch(hDC, dest, NULL, SRCCOPY);
}

// pSource is in top-down picture coordinates, NULL meaning the whole picture, and is passed on
// without clipping.
bool BTCImageData::Stretch(HDC hDC, const RECT& dest, const RECT* pSource, DWORD dwRop) const
{
    if (!IsLoaded())
        return false;
    RECT src = {0, 0, m_nWidth, m_nHeight};
    if (pSource)
        src = *pSource;
    // For a height of 100 and source rows 10 to 30, the y handed to GDI is 100 - 10 - 20 = 70.
    int nSrcHeight = src.bottom - src.top;
    // Bottom-up rows: the source rectangle's y counts from the last row.
    return StretchDIBits(hDC, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, src.left,
                         m_nHeight - src.top - nSrcHeight, src.right - src.left, nSrcHeight, &m_Bits[0],
                         GetBitmapInfo(), DIB_RGB_COLORS, dwRop) != 0;
}
