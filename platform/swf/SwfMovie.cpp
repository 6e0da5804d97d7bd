/*
 * Converts between a SWF file image and a Movie. Reading checks the 8-byte file header, inflates
 * the rest when the signature starts with C, takes the stage rectangle, rate and frame count
 * through BitReader, and hands the remaining bytes to ParseTags. Writing serialises the same
 * fields and the tags into one body first, because the file header states the total length, then
 * copies or deflates that body behind the header.
 */
#include "SwfMovie.h"

#include <zlib.h>

#include "SwfFifo.h"
#include "SwfWriter.h"

namespace swf
{

uint16_t Movie::CountFrames() const
{
    // Counted in 32 bits and capped, so 70000 SHOWFRAME tags give 65535 instead of wrapping to
    // 4464.
    uint32_t frames = 0;
    for (const Tag& tag : tags)
        if (tag.code == TagShowFrame)
            ++frames;
    return static_cast<uint16_t>(frames > 0xFFFF ? 0xFFFF : frames);
}

// Input that ends early still returns true, with complete set to false, so that the caller can use
// what was inflated; corrupt data returns false.
static bool Inflate(const uint8_t* data, size_t size, size_t expected, std::vector<uint8_t>& out, bool& complete)
{
    z_stream z = {};
    if (inflateInit(&z) != Z_OK)
        return false;
    // The header's length is a hint only: never trust it for more than the growth it allows.
    out.clear();
    out.reserve(expected < (size_t(64) << 20) ? expected : (size_t(64) << 20));
    unsigned char buffer[65536];
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
        if (rc == Z_BUF_ERROR && z.avail_in == 0)
            break;
    }
    inflateEnd(&z);
    complete = rc == Z_STREAM_END;
    return rc == Z_STREAM_END || rc == Z_BUF_ERROR || rc == Z_OK;
}

ReadResult ReadMovie(const uint8_t* data, size_t size, Movie& movie)
{
    movie = Movie();
    if (size < 8 || data[1] != 'W' || data[2] != 'S' || (data[0] != 'F' && data[0] != 'C'))
        return ReadResult::NotSwf;
    movie.compressed = data[0] == 'C';
    movie.version = data[3];
    size_t length = data[4] | (data[5] << 8) | (data[6] << 16) | (static_cast<size_t>(data[7]) << 24);

    std::vector<uint8_t> inflated;
    const uint8_t* body = data + 8;
    size_t bodySize = size - 8;
    bool complete = true;
    if (movie.compressed) {
        if (!Inflate(body, bodySize, length > 8 ? length - 8 : 0, inflated, complete))
            return ReadResult::NotSwf;
        body = inflated.data();
        bodySize = inflated.size();
    }

    BitReader header(body, bodySize);
    movie.frame = header.ReadRect();
    movie.frameRate = static_cast<uint16_t>(header.U16());
    movie.frameCount = static_cast<uint16_t>(header.U16());
    // The same parse failure has two meanings: with an incomplete stream the header was cut off,
    // otherwise it is malformed.
    if (header.Failed())
        return complete ? ReadResult::NotSwf : ReadResult::Truncated;

    size_t start = header.Pos();
    bool ok = ParseTags(body + start, bodySize - start, movie.tags);
    // ParseTags also succeeds when the data runs out between two tags, so the END tag is checked
    // here. The movie keeps the tags read before the cut.
    if (!ok || movie.tags.empty() || movie.tags.back().code != TagEnd || !complete)
        return ReadResult::Truncated;
    return ReadResult::Ok;
}

bool WriteMovie(const Movie& movie, bool compress, std::vector<uint8_t>& out, int level)
{
    BitWriter header;
    header.WriteRect(movie.frame);
    header.U16(movie.frameRate);
    header.U16(movie.CountFrames());

    std::vector<uint8_t> body = header.Data();
    for (const Tag& tag : movie.tags)
        AppendTag(body, tag);
    if (movie.tags.empty() || movie.tags.back().code != TagEnd)
        AppendTag(body, TagEnd, nullptr, 0);

    // The uncompressed size including the 8-byte file header, also when the body is deflated.
    uint32_t length = static_cast<uint32_t>(body.size() + 8);
    out.clear();
    out.push_back(compress ? 'C' : 'F');
    out.push_back('W');
    out.push_back('S');
    out.push_back(movie.version);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(length >> (8 * i)));
    if (!compress) {
        out.insert(out.end(), body.begin(), body.end());
        return true;
    }
    Fifo fifo;
    FifoWriter sink(fifo);
    DeflateWriter deflater(sink, level);
    // Finish has to come before Peek, since deflate holds back output until the stream is ended.
    // On failure out holds just the 8 header bytes.
    if (!deflater.Write(body.data(), body.size()) || !deflater.Finish())
        return false;
    out.insert(out.end(), fifo.Peek(), fifo.Peek() + fifo.Size());
    return true;
}

} // namespace swf
