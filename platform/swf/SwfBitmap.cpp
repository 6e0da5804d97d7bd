#include "SwfBitmap.h"

#include <zlib.h>

namespace swf
{

size_t LosslessRowBytes(BitmapFormat format, int width)
{
    switch (format) {
    case BitmapColormap8:
        return (static_cast<size_t>(width) + 3) & ~size_t(3);
    case BitmapRgb15:
        return (static_cast<size_t>(width) * 2 + 3) & ~size_t(3);
    default:
        return static_cast<size_t>(width) * 4;
    }
}

Tag DefineBitsLossless(uint16_t code, uint16_t id, BitmapFormat format, int width, int height, const uint8_t* pixels,
                       size_t size, int level)
{
    const size_t head = 7;
    uLongf packed = compressBound(static_cast<uLong>(size));
    Tag tag(code);
    tag.data.resize(head + packed);
    uint8_t* p = tag.data.data();
    p[0] = static_cast<uint8_t>(id);
    p[1] = static_cast<uint8_t>(id >> 8);
    p[2] = format;
    p[3] = static_cast<uint8_t>(width);
    p[4] = static_cast<uint8_t>(width >> 8);
    p[5] = static_cast<uint8_t>(height);
    p[6] = static_cast<uint8_t>(height >> 8);
    if (compress2(p + head, &packed, pixels, static_cast<uLong>(size), level) != Z_OK)
        packed = 0;
    tag.data.resize(head + packed);
    return tag;
}

} // namespace swf
