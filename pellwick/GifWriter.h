// GifWriter.h: Pellwick's own GIF encoder: one still picture, GIF89a, at most 256 colours,
// an optional transparent index, interlacing, a colour (octree) or grey palette.
#pragma once
#include <afxwin.h>

#include <vector>

struct GifJob {
    CString strPath;
    HBITMAP hBitmap = NULL; // any depth; the caller deletes it
    int nColors = 256;      // 2..256
    bool bInterlaced = false;
    bool bGrey = false;
    int nTransparentIndex = -1; // -1 none, else 0..255
};

// 0 written; -1 when the pixels could not be prepared or the file not created.
int SaveGifFile(const GifJob& job);
// The pixels as palette indices (rows top to bottom, no padding) and the palette (256
// entries of blue, green, red); -1 when the quantiser failed.
int PrepareGifImage(HBITMAP hBitmap, int nColors, bool bGrey, std::vector<BYTE>& indices, int& nWidth, int& nHeight,
                    std::vector<BYTE>& palette);
// The same from 24-bit pixels in red, green, blue order (tests and the writer share it).
int PrepareGifPixels(const BYTE* pRgb, int nWidth, int nHeight, int nColors, bool bGrey, std::vector<BYTE>& indices,
                     std::vector<BYTE>& palette);
// The whole file in memory.
void EncodeGif(const std::vector<BYTE>& indices, int nWidth, int nHeight, const std::vector<BYTE>& palette, int nColors,
               bool bInterlaced, int nTransparentIndex, std::vector<BYTE>& out);
