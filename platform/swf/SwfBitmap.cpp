#include "SwfBitmap.h"

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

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

namespace
{

const size_t kPieceBytes = 256 * 1024;
const size_t kWindowBytes = 32 * 1024;

// One piece as raw deflate data; the last one ends the stream, the others end on a
// byte boundary so that the next piece follows on.
bool DeflatePiece(int level, int strategy, const uint8_t* data, size_t offset, size_t size, bool last,
                  std::vector<uint8_t>& out)
{
    z_stream z = {};
    if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy) != Z_OK)
        return false;
    if (offset) {
        size_t window = offset < kWindowBytes ? offset : kWindowBytes;
        deflateSetDictionary(&z, data + offset - window, static_cast<uInt>(window));
    }
    out.resize(deflateBound(&z, static_cast<uLong>(size)) + 16);
    z.next_in = const_cast<Bytef*>(data + offset);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    bool ok = last ? rc == Z_STREAM_END : (rc == Z_OK && z.avail_in == 0);
    out.resize(ok ? z.total_out : 0);
    deflateEnd(&z);
    return ok;
}

} // namespace

struct Compressor::Pool {
    int level, strategy;
    std::vector<std::thread> threads;
    std::mutex lock;
    std::condition_variable wake, done;
    // The job: pieces of one buffer, taken by number.
    const uint8_t* data = nullptr;
    size_t size = 0, pieces = 0, next = 0, finished = 0;
    std::vector<std::vector<uint8_t>> outputs;
    std::vector<uLong> sums;
    bool failed = false, quit = false;

    void Work(size_t piece)
    {
        size_t offset = piece * kPieceBytes;
        size_t length = std::min(kPieceBytes, size - offset);
        std::vector<uint8_t> out;
        bool ok = DeflatePiece(level, strategy, data, offset, length, piece + 1 == pieces, out);
        uLong sum = adler32(adler32(0L, Z_NULL, 0), data + offset, static_cast<uInt>(length));
        std::lock_guard<std::mutex> guard(lock);
        outputs[piece].swap(out);
        sums[piece] = sum;
        failed = failed || !ok;
        if (++finished == pieces)
            done.notify_all();
    }

    void Run()
    {
        std::unique_lock<std::mutex> guard(lock);
        for (;;) {
            wake.wait(guard, [this] { return quit || next < pieces; });
            if (quit)
                return;
            size_t piece = next++;
            guard.unlock();
            Work(piece);
            guard.lock();
        }
    }
};

Compressor::Compressor(int level, int strategy, unsigned threads) : m_pool(new Pool)
{
    m_pool->level = level;
    m_pool->strategy = strategy;
    if (threads == 0)
        threads = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    // The calling thread works too.
    for (unsigned i = 1; i < threads; ++i)
        m_pool->threads.emplace_back([this] { m_pool->Run(); });
}

Compressor::~Compressor()
{
    {
        std::lock_guard<std::mutex> guard(m_pool->lock);
        m_pool->quit = true;
    }
    m_pool->wake.notify_all();
    for (std::thread& t : m_pool->threads)
        t.join();
}

bool Compressor::Compress(const uint8_t* data, size_t size, std::vector<uint8_t>& out)
{
    Pool& p = *m_pool;
    size_t pieces = size ? (size + kPieceBytes - 1) / kPieceBytes : 1;
    {
        std::lock_guard<std::mutex> guard(p.lock);
        p.data = data;
        p.size = size;
        p.pieces = pieces;
        p.finished = 0;
        p.failed = false;
        p.outputs.assign(pieces, {});
        p.sums.assign(pieces, 0);
        p.next = 0;
    }
    p.wake.notify_all();
    {
        std::unique_lock<std::mutex> guard(p.lock);
        while (p.next < p.pieces) {
            size_t piece = p.next++;
            guard.unlock();
            p.Work(piece);
            guard.lock();
        }
        p.done.wait(guard, [&p] { return p.finished == p.pieces; });
        p.pieces = 0;
    }
    if (p.failed)
        return false;
    // zlib header (deflate, 32 KB window), the pieces, the Adler-32 of everything.
    uLong sum = adler32(0L, Z_NULL, 0);
    size_t total = 2 + 4;
    for (size_t i = 0; i < pieces; ++i) {
        size_t offset = i * kPieceBytes;
        sum = adler32_combine(sum, p.sums[i], static_cast<z_off_t>(std::min(kPieceBytes, size - offset)));
        total += p.outputs[i].size();
    }
    out.reserve(out.size() + total);
    out.push_back(0x78);
    out.push_back(0x9C);
    for (const std::vector<uint8_t>& piece : p.outputs)
        out.insert(out.end(), piece.begin(), piece.end());
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(sum >> shift));
    return true;
}

static Tag LosslessHead(uint16_t code, uint16_t id, BitmapFormat format, int width, int height, size_t reserve)
{
    Tag tag(code);
    tag.data.reserve(7 + reserve);
    const uint8_t head[7] = {
        static_cast<uint8_t>(id),         static_cast<uint8_t>(id >> 8),    format,
        static_cast<uint8_t>(width),      static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(height),
        static_cast<uint8_t>(height >> 8)};
    tag.data.assign(head, head + 7);
    return tag;
}

Tag DefineBitsLossless(uint16_t code, uint16_t id, BitmapFormat format, int width, int height, const uint8_t* pixels,
                       size_t size, Compressor& compressor)
{
    Tag tag = LosslessHead(code, id, format, width, height, size / 4);
    compressor.Compress(pixels, size, tag.data);
    return tag;
}

Tag DefineBitsLossless(uint16_t code, uint16_t id, BitmapFormat format, int width, int height, const uint8_t* pixels,
                       size_t size, int level)
{
    Compressor compressor(level, Z_DEFAULT_STRATEGY, 1);
    return DefineBitsLossless(code, id, format, width, height, pixels, size, compressor);
}

} // namespace swf
