// Output writers: a sink that appends to a FIFO, and a zlib-deflating writer that
// compresses everything written to it into another writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "SwfFifo.h"

namespace swf
{

class Writer
{
public:
    virtual ~Writer() = default;
    virtual bool Write(const void* data, size_t size) = 0;
    // Ends the output; nothing is written after it.
    virtual bool Finish() { return true; }
};

class FifoWriter : public Writer
{
public:
    explicit FifoWriter(Fifo& fifo) : m_fifo(fifo) {}
    bool Write(const void* data, size_t size) override
    {
        m_fifo.Write(data, size);
        m_written += size;
        return true;
    }
    // Bytes written so far.
    uint64_t Written() const { return m_written; }

private:
    Fifo& m_fifo;
    uint64_t m_written = 0;
};

class Compressor;

// One zlib stream of everything written. The first bytes may be kept as they are (a
// stored block of their own), so that they can be changed in the finished output:
// PatchedTrailer gives the stream's new last four bytes for the changed head.
//
// With a compressor, what is written is gathered into pieces that its threads deflate
// while the writer goes on; the output follows in order as the pieces are done.
class DeflateWriter : public Writer
{
public:
    // level: zlib's 0 (store) to 9 (smallest).
    DeflateWriter(Writer& next, int level, const void* storedHead = nullptr, size_t headSize = 0,
                  Compressor* pool = nullptr);
    ~DeflateWriter() override;
    bool Write(const void* data, size_t size) override;
    bool Finish() override;
    bool Failed() const { return m_failed; }

    // Where the stored head starts in the output.
    static constexpr size_t kStoredHeadOffset = 2 + 5;
    // The Adler-32 trailer (most significant byte first) of the stream with `head`
    // (as long as the stored one) in place of the stored head.
    std::vector<uint8_t> PatchedTrailer(const void* head, size_t size) const;

private:
    bool Pump(int flush);
    // Hands the gathered piece to the compressor, and writes out the pieces that are done.
    bool SubmitPiece(bool last);
    bool WriteDone(bool wait);

    struct Stream;
    std::unique_ptr<Stream> m_stream;
    Writer& m_next;
    int m_level;
    Compressor* m_pool;
    bool m_finished = false;
    bool m_failed = false;
};

} // namespace swf
