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

// zlib compression of pixel buffers on several threads. A buffer is cut into pieces
// along its rows: runs of all-zero rows (what a picture of only a few changes is
// mostly made of) are deflated as runs of one byte, and their deflated form is kept
// for the next run of the same length; the other rows are deflated at the level and
// strategy given, each piece primed with the 32 KB before it. The pieces are deflated
// side by side and joined into one zlib stream (any inflater reads it).
//
// Buffers can be started one after another and collected later, so that the caller
// goes on with its next picture while the last ones are compressed.
class Compressor
{
public:
    // threads: 0 for one per core (at most 16). Strategy: zlib's (0 the default).
    Compressor(int level, int strategy, unsigned threads = 0);
    ~Compressor();
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    // One thread starts and collects the jobs (the pool's threads only help).
    struct Job;
    // Starts compressing `size` bytes of rows of `rowBytes` bytes (0: no rows); the
    // bytes must stay as they are until the job is collected.
    Job* Start(const uint8_t* data, size_t size, size_t rowBytes);
    // Starts compressing a piece of a longer stream at `level`: the bytes from
    // `dictionary` on, primed with (up to 32 KB of) those before, as raw deflate data
    // that ends on a byte boundary, or that ends the stream when `last`.
    Job* StartPiece(const uint8_t* data, size_t size, size_t dictionary, bool last, int level);
    // Whether the job has been compressed, so that collecting it does not wait.
    bool IsReady(const Job* job);
    // Waits for the job (working on the queue meanwhile), appends its zlib stream (a
    // piece's raw data) to `out` and frees the job; false on failure (out unchanged).
    bool Collect(Job* job, std::vector<uint8_t>& out);

    // Start and Collect in one.
    bool Compress(const uint8_t* data, size_t size, std::vector<uint8_t>& out, size_t rowBytes = 0);

private:
    struct Pool;
    std::unique_ptr<Pool> m_pool;
};

// The head of a DEFINEBITSLOSSLESS (code TagDefineBitsLossless) or DEFINEBITSLOSSLESS2
// (TagDefineBitsLossless2, with alpha) tag of width x height pixels: id, format, size.
// The zlib stream of the pixels follows it.
Tag LosslessHead(uint16_t code, uint16_t id, BitmapFormat format, int width, int height, size_t reserve = 0);

// The whole tag; false when the pixels could not be compressed. level: zlib's level.
bool DefineBitsLossless(uint16_t code, uint16_t id, BitmapFormat format, int width, int height, const uint8_t* pixels,
                        size_t size, int level, Tag& tag);

// Bytes of one row of pixels in the given format.
size_t LosslessRowBytes(BitmapFormat format, int width);

} // namespace swf
