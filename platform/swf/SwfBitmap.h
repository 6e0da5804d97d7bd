// Lossless bitmap tags: pixel data in SWF order, compressed with zlib.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "SwfTag.h"

namespace swf
{

enum BitmapFormat : uint8_t {
    BitmapColormap8 = 3,
    BitmapRgb15 = 4, // 2 bytes a pixel 0RRRRRGGGGGBBBBB, most significant byte first, rows padded to 4 bytes
    BitmapRgb32 = 5, // 4 bytes a pixel: alpha (or padding), red, green, blue
};

// zlib compression of large buffers on several threads: the data is cut into pieces
// that are deflated side by side, each primed with the 32 KB before it, and joined
// into one zlib stream (any inflater reads it). Strategy: zlib's (0 the default).
class Compressor
{
public:
    Compressor(int level, int strategy, unsigned threads = 0); // 0: one per core, at most 8
    ~Compressor();
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
    // Appends the zlib stream of the data to `out`; false on failure (out unchanged).
    bool Compress(const uint8_t* data, size_t size, std::vector<uint8_t>& out);

private:
    struct Pool;
    std::unique_ptr<Pool> m_pool;
};

// DEFINEBITSLOSSLESS (code TagDefineBitsLossless) or DEFINEBITSLOSSLESS2
// (TagDefineBitsLossless2, with alpha) of width x height pixels.
// level: zlib's compression level.
Tag DefineBitsLossless(uint16_t code, uint16_t id, BitmapFormat format, int width, int height, const uint8_t* pixels,
                       size_t size, int level);

Tag DefineBitsLossless(uint16_t code, uint16_t id, BitmapFormat format, int width, int height, const uint8_t* pixels,
                       size_t size, Compressor& compressor);

// Bytes of one row of pixels in the given format.
size_t LosslessRowBytes(BitmapFormat format, int width);

} // namespace swf
