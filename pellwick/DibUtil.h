// DibUtil.h: device-independent bitmaps in global memory blocks (header, colour table,
// bits), and their way to and from bitmaps.
#pragma once
#include <windows.h>

HGLOBAL DibCreate(int nWidth, int nHeight, int nBits);
LPBYTE DibGetBits(HGLOBAL hDib);
int DibGetWidth(HGLOBAL hDib);
int DibGetHeight(HGLOBAL hDib);
int DibNumColors(const void* pHeader);
int DibColorTableSize(const void* pHeader);
HBITMAP DibToBitmap(HGLOBAL hDib, HPALETTE hPalette);
HGLOBAL BitmapToDib(HBITMAP hBitmap, HPALETTE hPalette);
// The system palette on a palette display; none on others.
HPALETTE CreateSystemPalette();
// A bitmap from a packed DIB in memory (core headers refused).
HBITMAP PackedDibToBitmap(const void* pPackedDib);
HGLOBAL DibFree(HGLOBAL hDib);
