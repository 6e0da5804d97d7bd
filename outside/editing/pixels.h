// Pictures of the render engine: decoded frames of any uncompressed kind a decoder gives
// (RGB of 8 to 32 bits, packed and planar YUV) turned into one RGB form, and that form
// scaled into a group's output frame (RGB of 16, 24 or 32 bits).
#pragma once

#include <streams.h>

#include <vector>

// A picture in the one inner form: 24-bit BGR, rows top-down, no padding.
struct Picture {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<BYTE> bgr;
};

// TRUE for the video types ConvertToPicture reads.
BOOL IsReadableVideoType(const AM_MEDIA_TYPE& type);
// One frame of such a type into the inner form; FALSE when the type is not readable or
// the frame is shorter than the type says.
BOOL ConvertToPicture(const AM_MEDIA_TYPE& type, const BYTE* pData, long nLength, Picture* pOut);

// A packed DIB (header, colours or masks, then the bits) of 8 to 32 bits in the inner
// form; FALSE for any other kind, and when the header, its colours and the bits it claims
// do not fit the cbDib bytes that start at the header.
BOOL PictureFromDib(const BITMAPINFOHEADER& header, size_t cbDib, Picture* pOut);
// The bytes a packed DIB takes by its header (for DIBs a decompressor made).
size_t PackedDibSize(const BITMAPINFOHEADER& header);
// The picture as a packed bottom-up 24-bit DIB (header and rows padded to 4 bytes).
std::vector<BYTE> DibFromPicture(const Picture& picture);

// The output frame of a group: RGB555, RGB565, RGB24 or RGB32 of the header's size,
// bottom-up for a positive height, rows padded to 4 bytes.
struct FrameLayout {
    int nWidth = 0;
    int nHeight = 0; // rows, always positive
    bool bTopDown = false;
    int nBits = 24;
    bool b565 = false;
    long nStride = 0;
    long nSize = 0;
};
BOOL LayoutOf(const AM_MEDIA_TYPE& type, FrameLayout* pLayout);

// Scales the picture to the layout's size (a smooth filter, an exact copy for the same
// size) and writes it into the frame.
void WritePicture(const Picture& picture, const FrameLayout& layout, BYTE* pFrame);
// A black frame.
void WriteBlack(const FrameLayout& layout, BYTE* pFrame);

// The picture scaled to another size in the inner form.
void ScalePicture(const Picture& source, int nWidth, int nHeight, Picture* pOut);
