// Output writers: a sink that appends to a FIFO, and a zlib-deflating writer that
// compresses everything written to it into another writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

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
        return true;
    }

private:
    Fifo& m_fifo;
};

class DeflateWriter : public Writer
{
public:
    // level: zlib's 0 (store) to 9 (smallest).
    DeflateWriter(Writer& next, int level);
    ~DeflateWriter() override;
    bool Write(const void* data, size_t size) override;
    bool Finish() override;
    bool Failed() const { return m_failed; }

private:
    bool Pump(int flush);

    struct Stream;
    std::unique_ptr<Stream> m_stream;
    Writer& m_next;
    bool m_finished = false;
    bool m_failed = false;
};

} // namespace swf
