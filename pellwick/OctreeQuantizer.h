// OctreeQuantizer.h: reduces true-colour pixels (red, green, blue bytes, rows top to bottom
// without padding) to a palette of at most n colours (2..256) and maps every pixel to a
// palette index with serpentine Floyd-Steinberg error diffusion.
#pragma once
#include <windows.h>

// pPalette receives 768 bytes: the red row, the green row, the blue row (256 each; entries
// past the palette's count are 0). 1 on success, 0 when memory ran out.
int QuantizeColors(const BYTE* pPixels, BYTE* pIndices, int nWidth, int nHeight, int nColors, bool bDither,
                   BYTE* pPalette);
