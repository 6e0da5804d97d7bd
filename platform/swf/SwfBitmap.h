// Lossless bitmap tags: pixel data in SWF order, compressed with zlib.
#pragma once

#include <cstddef>
#include <cstdint>

#include "SwfTag.h"

namespace swf
{

enum BitmapFormat : uint8_t {
    BitmapColormap8 = 3,
    BitmapRgb15 = 4, // 2 bytes a pixel 0RRRRRGGGGGBBBBB, most significant byte first, rows padded to 4 bytes
    BitmapRgb32 = 5, // 4 bytes a pixel: alpha (or padding), red, green, blue
};

// DEFINEBITSLOSSLESS (code TagDefineBitsLossless) or DEFINEBITSLOSSLESS2
// (TagDefineBitsLossless2, with alpha) of width x height pixels.
// level: zlib's compression level.
Tag DefineBitsLossless(uint16_t code, uint16_t id, BitmapFormat format, int width, int height, const uint8_t* pixels,
                       size_t size, int level);

// Bytes of one row of pixels in the given format.
size_t LosslessRowBytes(BitmapFormat format, int width);

} // namespace swf
