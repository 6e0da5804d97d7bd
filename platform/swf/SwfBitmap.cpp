#include "SwfBitmap.h"

#include <zlib.h>

#include <algorithm>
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

// One piece as raw deflate data; the last one ends the stream, the others end on a
// byte boundary so that the next piece follows on.
bool DeflateRaw(z_stream& z, const uint8_t* data, size_t size, bool last, std::vector<uint8_t>& scratch,
                std::vector<uint8_t>& out)
{
    scratch.resize(deflateBound(&z, static_cast<uLong>(size)) + 64);
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    out.clear();
    int rc;
    do { // one call, unless the output fills what it is given
        z.next_out = scratch.data();
        z.avail_out = static_cast<uInt>(scratch.size());
        rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        if (rc == Z_STREAM_ERROR)
            return false;
        out.insert(out.end(), scratch.data(), scratch.data() + (scratch.size() - z.avail_out));
    } while (z.avail_out == 0);
    return last ? rc == Z_STREAM_END : z.avail_in == 0;
}

} // namespace

struct Compressor::Job {
    const uint8_t* data = nullptr;
    size_t size = 0, rowBytes = 0;
    // Filled as the job is planned and its pieces are done.
    struct Piece {
        size_t offset, length;
        bool zeros;
        std::vector<uint8_t> out;
        uLong sum = 1;
    };
    std::vector<Piece> pieces;
    size_t done = 0;
    bool planned = false, failed = false;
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
    bool quit = false;

    // zlib streams of the threads at work, kept from one piece to the next.
    struct Streams {
        z_stream rows = {}, zeros = {};
        bool ready = false;
        std::vector<uint8_t> scratch;
    };
    std::vector<std::unique_ptr<Streams>> idle;

    std::mutex cacheLock;
    std::map<std::pair<size_t, bool>, std::vector<uint8_t>> zeroRuns;

    ~Pool()
    {
        for (auto& s : idle)
            if (s->ready) {
                deflateEnd(&s->rows);
                deflateEnd(&s->zeros);
            }
    }

    std::unique_ptr<Streams> TakeStreams()
    {
        std::unique_ptr<Streams> s;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (!idle.empty()) {
                s = std::move(idle.back());
                idle.pop_back();
            }
        }
        if (!s)
            s.reset(new Streams);
        if (!s->ready) {
            bool rows = deflateInit2(&s->rows, level, Z_DEFLATED, -15, 8, strategy) == Z_OK;
            bool zeros = deflateInit2(&s->zeros, 6, Z_DEFLATED, -15, 8, Z_RLE) == Z_OK;
            s->ready = rows && zeros;
            if (!s->ready) {
                if (rows)
                    deflateEnd(&s->rows);
                if (zeros)
                    deflateEnd(&s->zeros);
            }
        }
        return s;
    }

    void GiveBack(std::unique_ptr<Streams> s)
    {
        std::lock_guard<std::mutex> guard(lock);
        idle.push_back(std::move(s));
    }

    // Cuts the job into pieces along its rows and, when asked, queues them.
    void Plan(Job& job, bool queue = true)
    {
        std::vector<Job::Piece> pieces;
        auto add = [&](size_t offset, size_t length, bool zeros) {
            if (!zeros) {
                // Other rows in pieces of about kPieceBytes, cut at rows where there are rows.
                size_t step = kPieceBytes;
                if (job.rowBytes)
                    step = std::max<size_t>(1, kPieceBytes / job.rowBytes) * job.rowBytes;
                for (size_t o = offset; o < offset + length; o += step)
                    pieces.push_back({o, std::min(step, offset + length - o), false, {}, 1});
                return;
            }
            pieces.push_back({offset, length, true, {}, 1});
        };
        size_t row = job.rowBytes ? job.rowBytes : job.size;
        size_t start = 0, zeroStart = 0;
        bool inZeros = false;
        for (size_t o = 0; o < job.size; o += row) {
            size_t n = std::min(row, job.size - o);
            bool zero = job.rowBytes && AllZero(job.data + o, n);
            if (zero && !inZeros) {
                zeroStart = o;
                inZeros = true;
            } else if (!zero && inZeros) {
                inZeros = false;
                if (o - zeroStart >= kShortestZeroRun) {
                    if (zeroStart > start)
                        add(start, zeroStart - start, false);
                    add(zeroStart, o - zeroStart, true);
                    start = o;
                }
            }
        }
        if (inZeros && job.size - zeroStart >= kShortestZeroRun) {
            if (zeroStart > start)
                add(start, zeroStart - start, false);
            add(zeroStart, job.size - zeroStart, true);
            start = job.size;
        }
        if (start < job.size || pieces.empty())
            add(start, job.size - start, false);
        if (pieces.empty()) // nothing at all: one empty piece ends the stream
            pieces.push_back({0, 0, false, {}, 1});

        std::lock_guard<std::mutex> guard(lock);
        job.pieces.swap(pieces);
        job.planned = true;
        if (!queue)
            return;
        for (size_t i = 0; i < job.pieces.size(); ++i)
            tasks.push_front({&job, static_cast<long>(job.pieces.size() - 1 - i)});
        wake.notify_all();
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
        // Deflated from a buffer of zeros of our own: the run's bytes may be anywhere.
        static const uint8_t zeros[64 * 1024] = {};
        deflateReset(&s.zeros);
        out.clear();
        s.scratch.resize(16 * 1024);
        size_t done = 0;
        for (;;) {
            size_t n = std::min(length - done, sizeof zeros);
            bool end = done + n == length;
            s.zeros.next_in = const_cast<Bytef*>(zeros);
            s.zeros.avail_in = static_cast<uInt>(n);
            int flush = end ? (last ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH;
            int rc;
            do { // as long as the output fills what it is given
                s.zeros.next_out = s.scratch.data();
                s.zeros.avail_out = static_cast<uInt>(s.scratch.size());
                rc = deflate(&s.zeros, flush);
                if (rc == Z_STREAM_ERROR)
                    return false;
                out.insert(out.end(), s.scratch.data(), s.scratch.data() + (s.scratch.size() - s.zeros.avail_out));
            } while (s.zeros.avail_out == 0);
            done += n;
            if (end) {
                if (last ? rc != Z_STREAM_END : s.zeros.avail_in != 0)
                    return false;
                break;
            }
        }
        std::lock_guard<std::mutex> guard(cacheLock);
        if (zeroRuns.size() >= kZeroRunsKept)
            zeroRuns.clear();
        zeroRuns[key] = out;
        return true;
    }

    void Work(Job& job, size_t index)
    {
        Job::Piece& piece = job.pieces[index];
        bool last = index + 1 == job.pieces.size();
        std::unique_ptr<Streams> s = TakeStreams();
        bool ok = s->ready;
        if (ok && piece.zeros) {
            ok = DeflateZeros(*s, piece.length, last, piece.out);
            piece.sum = ZeroAdler(piece.length);
        } else if (ok) {
            deflateReset(&s->rows);
            if (piece.offset) {
                // Primed with what comes before; after a run of zeros a few of them do.
                size_t window = std::min(piece.offset, kWindowBytes);
                if (index > 0 && job.pieces[index - 1].zeros && job.pieces[index - 1].length >= window)
                    window = std::min<size_t>(window, 258);
                deflateSetDictionary(&s->rows, job.data + piece.offset - window, static_cast<uInt>(window));
            }
            ok = DeflateRaw(s->rows, job.data + piece.offset, piece.length, last, s->scratch, piece.out);
            piece.sum = adler32(1L, job.data + piece.offset, static_cast<uInt>(piece.length));
        }
        GiveBack(std::move(s));
        std::lock_guard<std::mutex> guard(lock);
        job.failed = job.failed || !ok;
        ++job.done;
        progress.notify_all();
    }

    // Runs one task; the lock is held on entry and exit.
    void RunOne(std::unique_lock<std::mutex>& guard)
    {
        Task task = tasks.front();
        tasks.pop_front();
        guard.unlock();
        if (task.piece < 0)
            Plan(*task.job);
        else
            Work(*task.job, static_cast<size_t>(task.piece));
        guard.lock();
    }

    void Run()
    {
        std::unique_lock<std::mutex> guard(lock);
        for (;;) {
            wake.wait(guard, [this] { return quit || !tasks.empty(); });
            if (quit)
                return;
            RunOne(guard);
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
    if (size < kSmallJobBytes || m_pool->threads.empty()) {
        // Handing a small picture to another thread costs more than compressing it.
        m_pool->Plan(*job, false);
        for (size_t i = 0; i < job->pieces.size(); ++i)
            m_pool->Work(*job, i);
        return job;
    }
    std::lock_guard<std::mutex> guard(m_pool->lock);
    m_pool->tasks.push_back({job, -1});
    m_pool->wake.notify_one();
    return job;
}

bool Compressor::IsReady(const Job* job)
{
    std::lock_guard<std::mutex> guard(m_pool->lock);
    return job->planned && job->done == job->pieces.size();
}

bool Compressor::Collect(Job* job, std::vector<uint8_t>& out)
{
    std::unique_ptr<Job> owned(job);
    Pool& p = *m_pool;
    {
        std::unique_lock<std::mutex> guard(p.lock);
        while (!job->planned || job->done < job->pieces.size()) {
            if (!p.tasks.empty())
                p.RunOne(guard);
            else
                p.progress.wait(guard);
        }
    }
    if (job->failed)
        return false;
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
