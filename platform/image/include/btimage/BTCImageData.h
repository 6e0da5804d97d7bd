// BTCImageData: one picture in memory, kept as a device-independent bitmap (rows bottom-up,
// each padded to four bytes) of 1, 4, 8, 24 or 32 bits per pixel with a colour table for the
// palette depths. GetBits (x, y) counts rows from the top. Conversions and edits answer
// false on failure and leave the picture as it was.
#pragma once
#include <windows.h>

#include <vector>

struct tagBTColorRGB {
    BYTE red;
    BYTE green;
    BYTE blue;
};
typedef tagBTColorRGB BTColorRGB;

class BTCImageData
{
public:
    // Pictures larger than this many bytes of pixels (or wider or higher than the maximum
    // side) are refused: a damaged size field never turns into a huge allocation.
    static const DWORD MAX_PIXEL_BYTES = 256u << 20;
    static const int MAX_SIDE = 65535;

    BTCImageData();
    BTCImageData(const BTCImageData& other);
    BTCImageData& operator=(const BTCImageData& other);
    ~BTCImageData();

    // A new picture of that size and depth, all pixels 0; a palette depth gets a grey ramp.
    bool Create(int nWidth, int nHeight, int nBitsPerPixel);
    // This picture becomes a copy of the rectangle (whole picture when NULL) of the source.
    bool Copy(const BTCImageData& source, const RECT* pRect = NULL);
    bool Crop(const RECT& rect);
    void DeleteObject();
    bool IsLoaded() const { return m_nWidth > 0 && m_nHeight > 0; }

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetBitsPerPixel() const { return m_nBitsPerPixel; }
    int GetBytesPerLine() const { return m_nStride; }
    // The number of colour-table entries of a depth: 2, 16 or 256, 0 above 8 bits.
    static int GetNumColorEntries(int nBitsPerPixel);
    RGBQUAD* GetColorTable() { return m_Palette.empty() ? NULL : &m_Palette[0]; }
    const RGBQUAD* GetColorTable() const { return m_Palette.empty() ? NULL : &m_Palette[0]; }
    // The first byte of row y (from the top) at pixel x (whole bytes: x counts bytes for the
    // palette depths below 8 bits only through GetBytesPerLine).
    BYTE* GetBits(int x = 0, int y = 0);
    const BYTE* GetBits(int x = 0, int y = 0) const;
    // The pixel at (x, y) as a colour, whatever the depth.
    COLORREF GetPixelColor(int x, int y) const;

    // The header of the picture as a DIB (positive height: bottom-up rows) with its colour
    // table, and the pixel block as GDI takes them.
    const BITMAPINFO* GetBitmapInfo() const;
    const BYTE* GetDibBits() const { return m_Bits.empty() ? NULL : &m_Bits[0]; }

    // A new DIB section holding a copy of the picture (the caller deletes it).
    HBITMAP GetBitmap() const;
    // Takes a copy of a bitmap (DIB section or device-dependent); a device-dependent bitmap
    // of 16 bits comes as 24, one of 32 as 32.
    bool FromHandle(HBITMAP hBitmap);
    // Takes a copy of a packed DIB (header, colour part, bits) of any compression GDI reads.
    bool FromDIB(const BITMAPINFO* pInfo, const void* pBits);
    bool FromDIB(HGLOBAL hPackedDib);

    bool Draw(HDC hDC, int x, int y) const;
    bool Stretch(HDC hDC, const RECT& dest, const RECT* pSource = NULL, DWORD dwRop = SRCCOPY) const;

    bool ConvertTo24BPP();
    bool ConvertTo32BPP();
    // Down to 1, 4 or 8 bits: the exact colours when they fit, else a median-cut palette;
    // 1 bit is black and white by brightness.
    bool Quantize(int nBitsPerPixel);
    // An 8-bit picture with a grey palette of the pixels' brightness.
    bool Grayscale();

private:
    int m_nWidth, m_nHeight, m_nBitsPerPixel, m_nStride;
    std::vector<BYTE> m_Bits;
    std::vector<RGBQUAD> m_Palette;
    mutable std::vector<BYTE> m_Info; // the BITMAPINFO built by GetBitmapInfo

    bool Allocate(int nWidth, int nHeight, int nBitsPerPixel);
    BYTE PaletteIndex(int x, int y) const;
};

// The row stride of a DIB: rows padded to four bytes; 0 when the row would be too long.
DWORD DibStride(int nWidth, int nBitsPerPixel);
