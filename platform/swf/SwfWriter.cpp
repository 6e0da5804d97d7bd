#include "SwfWriter.h"

#include <zlib.h>

namespace swf
{

struct DeflateWriter::Stream {
    z_stream z = {};
    unsigned char out[65536];
};

DeflateWriter::DeflateWriter(Writer& next, int level) : m_stream(new Stream), m_next(next)
{
    if (deflateInit(&m_stream->z, level) != Z_OK)
        m_failed = true;
}

DeflateWriter::~DeflateWriter()
{
    deflateEnd(&m_stream->z); // safe also when deflateInit failed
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
    m_stream->z.next_in = nullptr;
    m_stream->z.avail_in = 0;
    return Pump(Z_FINISH) && m_next.Finish();
}

} // namespace swf
