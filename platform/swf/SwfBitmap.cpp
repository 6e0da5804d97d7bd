#include "SwfBitmap.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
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
// A run of zero rows shorter than this stays inside the piece around it.
const size_t kShortestZeroRun = 4 * 1024;
// Deflated runs of zeros kept for reuse, by length.
const size_t kZeroRunsKept = 256;
const uLong kAdlerBase = 65521;
// Pictures smaller than this are compressed at once by the thread that starts them.
const size_t kSmallJobBytes = 64 * 1024;

bool AllZero(const uint8_t* p, size_t n)
{
    // Word by word where the bytes are aligned, which rows of pixels always are.
    while (n && (reinterpret_cast<uintptr_t>(p) & 3)) {
        if (*p++)
            return false;
        --n;
    }
    const uint32_t* w = reinterpret_cast<const uint32_t*>(p);
    for (; n >= 16; n -= 16, w += 4)
        if (w[0] | w[1] | w[2] | w[3])
            return false;
    p = reinterpret_cast<const uint8_t*>(w);
    while (n--)
        if (*p++)
            return false;
    return true;
}

// The Adler-32 sum of n zero bytes: the first half stays 1, the second grows by it n times.
uLong ZeroAdler(size_t n)
{
    return (static_cast<uLong>(n % kAdlerBase) << 16) | 1;
}

// Deflates the input with one flush, taking as many calls as the output needs.
bool Deflate(z_stream& z, const uint8_t* data, size_t size, int flush, std::vector<uint8_t>& scratch,
             std::vector<uint8_t>& out)
{
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    int rc;
    do {
        z.next_out = scratch.data();
        z.avail_out = static_cast<uInt>(scratch.size());
        rc = deflate(&z, flush);
        if (rc == Z_STREAM_ERROR)
            return false;
        out.insert(out.end(), scratch.data(), scratch.data() + (scratch.size() - z.avail_out));
    } while (z.avail_out == 0);
    return flush == Z_FINISH ? rc == Z_STREAM_END : z.avail_in == 0;
}

// The zlib streams a thread works with, kept from one piece to the next: one for each
// level asked for, and one for runs of zeros.
struct Streams {
    z_stream levels[10] = {};
    bool ready[10] = {};
    z_stream zeros = {};
    bool zerosReady = false;
    std::vector<uint8_t> scratch = std::vector<uint8_t>(64 * 1024);

    Streams() = default;
    Streams(const Streams&) = delete;
    Streams& operator=(const Streams&) = delete;
    ~Streams()
    {
        for (int i = 0; i < 10; ++i)
            if (ready[i])
                deflateEnd(&levels[i]);
        if (zerosReady)
            deflateEnd(&zeros);
    }
    z_stream* Level(int level, int strategy)
    {
        if (level < 0 || level > 9)
            return nullptr;
        if (!ready[level])
            ready[level] = deflateInit2(&levels[level], level, Z_DEFLATED, -15, 8, strategy) == Z_OK;
        return ready[level] && deflateReset(&levels[level]) == Z_OK ? &levels[level] : nullptr;
    }
    z_stream* Zeros()
    {
        if (!zerosReady)
            zerosReady = deflateInit2(&zeros, 6, Z_DEFLATED, -15, 8, Z_RLE) == Z_OK;
        return zerosReady && deflateReset(&zeros) == Z_OK ? &zeros : nullptr;
    }
};

} // namespace

struct Compressor::Job {
    const uint8_t* data = nullptr;
    size_t size = 0, rowBytes = 0;
    int level = 6;
    // A piece of a longer stream: the bytes before `dictionary` prime it, and there is
    // no zlib header or check sum of its own.
    bool raw = false, lastOfStream = true;
    size_t dictionary = 0;
    struct Piece {
        size_t offset, length;
        bool zeros;
        std::vector<uint8_t> out;
        uLong sum = 1;
    };
    std::vector<Piece> pieces;
    std::atomic<size_t> remaining{0};
    std::atomic<bool> planned{false}, failed{false};
};

struct Compressor::Pool {
    int level, strategy;
    std::vector<std::thread> threads;
    std::mutex lock;
    std::condition_variable wake, progress;
    // Work: a job to cut into pieces (piece -1), or one piece of a job.
    struct Task {
        Job* job;
        long piece;
    };
    std::deque<Task> tasks;
    int idleWorkers = 0, waitingCollectors = 0;
    bool quit = false;
    Streams ownerStreams; // of the thread that starts and collects

    std::mutex cacheLock;
    std::map<std::pair<size_t, bool>, std::vector<uint8_t>> zeroRuns;

    // Cuts the job into pieces along its rows, then queues them when asked.
    void Plan(Job& job, bool queue)
    {
        std::vector<Job::Piece> pieces;
        auto add = [&](size_t offset, size_t length, bool zeros) {
            if (zeros) {
                pieces.push_back({offset, length, true, {}, 1});
                return;
            }
            // Other rows in pieces of about kPieceBytes, cut at rows where there are rows.
            size_t step = kPieceBytes;
            if (job.rowBytes)
                step = std::max<size_t>(1, kPieceBytes / job.rowBytes) * job.rowBytes;
            for (size_t o = offset; o < offset + length; o += step)
                pieces.push_back({o, std::min(step, offset + length - o), false, {}, 1});
        };
        size_t start = job.dictionary;
        if (job.rowBytes) {
            size_t zeroStart = 0;
            bool inZeros = false;
            for (size_t o = start; o <= job.size; o += job.rowBytes) {
                bool zero = o < job.size && AllZero(job.data + o, std::min(job.rowBytes, job.size - o));
                if (zero && !inZeros) {
                    zeroStart = o;
                    inZeros = true;
                } else if (!zero && inZeros) {
                    inZeros = false;
                    size_t end = std::min(o, job.size);
                    if (end - zeroStart >= kShortestZeroRun) {
                        if (zeroStart > start)
                            add(start, zeroStart - start, false);
                        add(zeroStart, end - zeroStart, true);
                        start = end;
                    }
                }
            }
        }
        if (start < job.size || pieces.empty())
            add(start, job.size - start, false);
        if (pieces.empty()) // nothing at all: one empty piece ends the stream
            pieces.push_back({start, 0, false, {}, 1});

        job.pieces.swap(pieces);
        job.remaining = job.pieces.size();
        job.planned = true;
        if (!queue)
            return;
        std::lock_guard<std::mutex> guard(lock);
        for (size_t i = job.pieces.size(); i-- > 0;)
            tasks.push_front({&job, static_cast<long>(i)});
        if (idleWorkers)
            wake.notify_all();
        if (waitingCollectors)
            progress.notify_all();
    }

    bool DeflateZeros(Streams& s, size_t length, bool last, std::vector<uint8_t>& out)
    {
        std::pair<size_t, bool> key(length, last);
        {
            std::lock_guard<std::mutex> guard(cacheLock);
            auto found = zeroRuns.find(key);
            if (found != zeroRuns.end()) {
                out = found->second;
                return true;
            }
        }
        z_stream* z = s.Zeros();
        if (!z)
            return false;
        // Deflated from a buffer of zeros of our own: the run's bytes may be anywhere.
        static const uint8_t zeros[64 * 1024] = {};
        out.clear();
        for (size_t done = 0;;) {
            size_t n = std::min(length - done, sizeof zeros);
            bool end = done + n == length;
            if (!Deflate(*z, zeros, n, end ? (last ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH, s.scratch, out))
                return false;
            done += n;
            if (end)
                break;
        }
        std::lock_guard<std::mutex> guard(cacheLock);
        if (zeroRuns.size() >= kZeroRunsKept)
            zeroRuns.clear();
        zeroRuns[key] = out;
        return true;
    }

    void Work(Job& job, size_t index, Streams& s)
    {
        Job::Piece& piece = job.pieces[index];
        bool last = job.lastOfStream && index + 1 == job.pieces.size();
        bool ok;
        if (piece.zeros) {
            ok = DeflateZeros(s, piece.length, last, piece.out);
            piece.sum = ZeroAdler(piece.length);
        } else {
            z_stream* z = s.Level(job.level, strategy);
            ok = z != nullptr;
            if (ok && piece.offset) {
                // Primed with what comes before; after a run of zeros a few of them do.
                size_t window = std::min(piece.offset, kWindowBytes);
                if (index > 0 && job.pieces[index - 1].zeros && job.pieces[index - 1].length >= window)
                    window = std::min<size_t>(window, 258);
                deflateSetDictionary(z, job.data + piece.offset - window, static_cast<uInt>(window));
            }
            piece.out.clear();
            ok = ok && Deflate(*z, job.data + piece.offset, piece.length, last ? Z_FINISH : Z_SYNC_FLUSH, s.scratch,
                               piece.out);
            if (!job.raw)
                piece.sum = adler32(1L, job.data + piece.offset, static_cast<uInt>(piece.length));
        }
        if (!ok)
            job.failed = true;
        if (--job.remaining == 0) {
            std::lock_guard<std::mutex> guard(lock);
            if (waitingCollectors)
                progress.notify_all();
        }
    }

    // Runs one task; the lock is held on entry and exit.
    void RunOne(std::unique_lock<std::mutex>& guard, Streams& s)
    {
        Task task = tasks.front();
        tasks.pop_front();
        guard.unlock();
        if (task.piece < 0)
            Plan(*task.job, true);
        else
            Work(*task.job, static_cast<size_t>(task.piece), s);
        guard.lock();
    }

    void Run()
    {
        Streams own;
        std::unique_lock<std::mutex> guard(lock);
        for (;;) {
            ++idleWorkers;
            wake.wait(guard, [this] { return quit || !tasks.empty(); });
            --idleWorkers;
            if (quit)
                return;
            RunOne(guard, own);
        }
    }

    Job* Start(Job* job)
    {
        if (job->size - job->dictionary < kSmallJobBytes || threads.empty()) {
            // Handing a small picture to another thread costs more than compressing it.
            Plan(*job, false);
            for (size_t i = 0; i < job->pieces.size(); ++i)
                Work(*job, i, ownerStreams);
            return job;
        }
        std::lock_guard<std::mutex> guard(lock);
        tasks.push_back({job, -1});
        if (idleWorkers)
            wake.notify_one();
        return job;
    }

    // Waits for the job, working on the queue meanwhile.
    void Wait(Job& job)
    {
        if (job.planned && job.remaining == 0)
            return;
        std::unique_lock<std::mutex> guard(lock);
        while (!job.planned || job.remaining != 0) {
            if (!tasks.empty()) {
                RunOne(guard, ownerStreams);
                continue;
            }
            ++waitingCollectors;
            progress.wait(guard);
            --waitingCollectors;
        }
    }
};

Compressor::Compressor(int level, int strategy, unsigned threads) : m_pool(new Pool)
{
    m_pool->level = level;
    m_pool->strategy = strategy;
    if (threads == 0)
        threads = std::min(16u, std::max(1u, std::thread::hardware_concurrency()));
    // The thread that collects works too.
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

Compressor::Job* Compressor::Start(const uint8_t* data, size_t size, size_t rowBytes)
{
    Job* job = new Job;
    job->data = data;
    job->size = size;
    job->rowBytes = rowBytes;
    job->level = m_pool->level;
    return m_pool->Start(job);
}

Compressor::Job* Compressor::StartPiece(const uint8_t* data, size_t size, size_t dictionary, bool last, int level)
{
    Job* job = new Job;
    job->data = data;
    job->size = size;
    job->dictionary = std::min(dictionary, size);
    job->raw = true;
    job->lastOfStream = last;
    job->level = level;
    return m_pool->Start(job);
}

bool Compressor::IsReady(const Job* job)
{
    return job->planned && job->remaining == 0;
}

bool Compressor::Collect(Job* job, std::vector<uint8_t>& out)
{
    std::unique_ptr<Job> owned(job);
    m_pool->Wait(*job);
    if (job->failed)
        return false;
    if (job->raw) {
        for (const Job::Piece& piece : job->pieces)
            out.insert(out.end(), piece.out.begin(), piece.out.end());
        return true;
    }
    // zlib header (deflate, 32 KB window), the pieces, the Adler-32 of everything.
    uLong sum = 1;
    size_t total = 2 + 4;
    for (const Job::Piece& piece : job->pieces) {
        sum = adler32_combine(sum, piece.sum, static_cast<z_off_t>(piece.length));
        total += piece.out.size();
    }
    out.reserve(out.size() + total);
    out.push_back(0x78);
    out.push_back(0x9C);
    for (const Job::Piece& piece : job->pieces)
        out.insert(out.end(), piece.out.begin(), piece.out.end());
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(sum >> shift));
    return true;
}

bool Compressor::Compress(const uint8_t* data, size_t size, std::vector<uint8_t>& out, size_t rowBytes)
{
    return Collect(Start(data, size, rowBytes), out);
}

Tag LosslessHead(uint16_t code, uint16_t id, BitmapFormat format, int width, int height, size_t reserve)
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

bool DefineBitsLossless(uint16_t code, uint16_t id, BitmapFormat format, int width, int height, const uint8_t* pixels,
                        size_t size, int level, Tag& tag)
{
    Compressor compressor(level, Z_DEFAULT_STRATEGY, 1);
    tag = LosslessHead(code, id, format, width, height, size / 4);
    return compressor.Compress(pixels, size, tag.data, LosslessRowBytes(format, width));
}

} // namespace swf
