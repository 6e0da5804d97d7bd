#include "SwfWriter.h"

#include <zlib.h>

#include <algorithm>
#include <deque>

#include "SwfBitmap.h"

namespace swf
{

namespace
{
// Bytes of a piece for the compressor's threads, and the window that primes the next.
const size_t kPieceBytes = 256 * 1024;
const size_t kWindowBytes = 32 * 1024;
} // namespace

struct DeflateWriter::Stream {
    z_stream z = {};
    bool ready = false;
    unsigned char out[65536];
    uLong headSum = 1, restSum = 1; // Adler-32 of the stored head and of the rest
    size_t headSize = 0;
    uint64_t restSize = 0;
    // With a compressor: the piece being gathered (after the window of the one before)
    // and the pieces on their way, each with its bytes.
    std::vector<uint8_t> piece;
    size_t window = 0;
    struct Sent {
        Compressor::Job* job;
        std::vector<uint8_t> bytes;
    };
    std::deque<Sent> sent;
};

// adler32_combine takes the second part's length as a 32-bit number, but only the
// length modulo its base counts: movies of more than 2 GB combine right this way.
static uLong Combine(uLong first, uLong second, uint64_t secondLength)
{
    return adler32_combine(first, second, static_cast<z_off_t>(secondLength % 65521));
}

static std::vector<uint8_t> BigEndian(uLong sum)
{
    return {static_cast<uint8_t>(sum >> 24), static_cast<uint8_t>(sum >> 16), static_cast<uint8_t>(sum >> 8),
            static_cast<uint8_t>(sum)};
}

// The zlib framing is ours (header, the stored head, the trailer); the deflating
// between them is zlib's, as raw deflate data.
DeflateWriter::DeflateWriter(Writer& next, int level, const void* storedHead, size_t headSize, Compressor* pool)
    : m_stream(new Stream), m_next(next), m_level(level), m_pool(pool)
{
    Stream& s = *m_stream;
    s.ready = pool || deflateInit2(&s.z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    // The header: deflate with a 32 KB window, the level class of zlib's defaults.
    const uint8_t head[2] = {0x78, static_cast<uint8_t>(level <= 1 ? 0x01 : (level >= 7 ? 0xDA : 0x9C))};
    m_failed = !s.ready || !m_next.Write(head, sizeof head);
    if (!m_failed && storedHead && headSize) {
        // A stored block, not the last: its type bits, then the length and its complement.
        const uint8_t block[5] = {0x00, static_cast<uint8_t>(headSize), static_cast<uint8_t>(headSize >> 8),
                                  static_cast<uint8_t>(~headSize), static_cast<uint8_t>(~headSize >> 8)};
        m_failed = headSize > 0xFFFF || !m_next.Write(block, sizeof block) || !m_next.Write(storedHead, headSize);
        s.headSum = adler32(1L, static_cast<const Bytef*>(storedHead), static_cast<uInt>(headSize));
        s.headSize = headSize;
    }
}

DeflateWriter::~DeflateWriter()
{
    for (Stream::Sent& sent : m_stream->sent) {
        std::vector<uint8_t> dropped;
        m_pool->Collect(sent.job, dropped); // the job's bytes must outlive it
    }
    if (m_stream->ready && !m_pool)
        deflateEnd(&m_stream->z);
}

bool DeflateWriter::SubmitPiece(bool last)
{
    Stream& s = *m_stream;
    Stream::Sent sent;
    sent.bytes.swap(s.piece);
    // The next piece starts with the window this one leaves.
    size_t keep = std::min(kWindowBytes, sent.bytes.size());
    s.piece.assign(sent.bytes.end() - static_cast<ptrdiff_t>(keep), sent.bytes.end());
    sent.job = m_pool->StartPiece(sent.bytes.data(), sent.bytes.size(), s.window, last, m_level);
    s.window = keep;
    s.sent.push_back(std::move(sent)); // a moved vector keeps its buffer
    return WriteDone(false);
}

bool DeflateWriter::WriteDone(bool wait)
{
    Stream& s = *m_stream;
    while (!s.sent.empty() && (wait || m_pool->IsReady(s.sent.front().job))) {
        std::vector<uint8_t> out;
        bool ok = m_pool->Collect(s.sent.front().job, out);
        s.sent.pop_front();
        if (!ok || !m_next.Write(out.data(), out.size())) {
            m_failed = true;
            return false;
        }
    }
    return true;
}

bool DeflateWriter::Pump(int flush)
{
    z_stream& z = m_stream->z;
    for (;;) {
        z.next_out = m_stream->out;
        z.avail_out = sizeof m_stream->out;
        int rc = deflate(&z, flush);
        if (rc == Z_STREAM_ERROR) {
            m_failed = true;
            return false;
        }
        size_t produced = sizeof m_stream->out - z.avail_out;
        if (produced && !m_next.Write(m_stream->out, produced)) {
            m_failed = true;
            return false;
        }
        if (flush == Z_FINISH) {
            if (rc == Z_STREAM_END)
                return true;
        } else if (z.avail_in == 0 && z.avail_out != 0) {
            return true;
        }
    }
}

bool DeflateWriter::Write(const void* data, size_t size)
{
    if (m_failed || m_finished)
        return false;
    z_stream& z = m_stream->z;
    m_stream->restSum = adler32(m_stream->restSum, static_cast<const Bytef*>(data), static_cast<uInt>(size));
    m_stream->restSize += size;
    if (m_pool) {
        std::vector<uint8_t>& piece = m_stream->piece;
        piece.insert(piece.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        if (piece.size() - m_stream->window >= kPieceBytes)
            return SubmitPiece(false);
        return WriteDone(false);
    }
    z.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    z.avail_in = static_cast<uInt>(size);
    return Pump(Z_NO_FLUSH);
}

bool DeflateWriter::Finish()
{
    if (m_finished)
        return !m_failed;
    m_finished = true;
    if (m_failed)
        return false;
    if (m_pool) {
        if (!SubmitPiece(true) || !WriteDone(true))
            return false;
    } else {
        m_stream->z.next_in = nullptr;
        m_stream->z.avail_in = 0;
        if (!Pump(Z_FINISH))
            return false;
    }
    uLong sum = Combine(m_stream->headSum, m_stream->restSum, m_stream->restSize);
    std::vector<uint8_t> trailer = BigEndian(sum);
    if (!m_next.Write(trailer.data(), trailer.size())) {
        m_failed = true;
        return false;
    }
    return m_next.Finish();
}

std::vector<uint8_t> DeflateWriter::PatchedTrailer(const void* head, size_t size) const
{
    uLong headSum = adler32(1L, static_cast<const Bytef*>(head), static_cast<uInt>(size));
    return BigEndian(Combine(headSum, m_stream->restSum, m_stream->restSize));
}

} // namespace swf
