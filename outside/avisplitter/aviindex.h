// aviindex.h: what the AVI splitter knows of a file before it streams it: each stream's
// header and format, and where each of its chunks lies. The chunks come from the OpenDML
// indexes of the streams, else from the file's old index, else from walking the movie
// lists (and those of the extension parts past the first gigabyte). Every offset and size
// is checked against the file's length, so a damaged file gives fewer chunks or an error,
// never a read outside the file.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace avisplit
{

// The bytes of the file, read by position.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    virtual uint64_t Length() = 0;
    // FALSE when not all of the bytes could be read.
    virtual bool Read(uint64_t offset, uint32_t length, void* buffer) = 0;
};

struct Chunk {
    uint64_t offset;    // of the data, past the chunk's own header
    uint32_t size;      // of the data
    bool key;           // a picture that decodes on its own (every sound chunk is one)
    uint64_t firstUnit; // units of the stream before this chunk
};

// The stream header as the file stores it.
struct StreamHeader {
    FOURCC fccType;
    FOURCC fccHandler;
    DWORD dwFlags;
    WORD wPriority;
    WORD wLanguage;
    DWORD dwInitialFrames;
    DWORD dwScale;
    DWORD dwRate;
    DWORD dwStart;
    DWORD dwLength;
    DWORD dwSuggestedBufferSize;
    DWORD dwQuality;
    DWORD dwSampleSize;
    struct {
        short left, top, right, bottom;
    } rcFrame;
};

struct Stream {
    int number = 0; // as the chunks name it ("01wb" is stream 1)
    StreamHeader header = {};
    std::vector<BYTE> format;
    std::vector<Chunk> chunks;
    uint32_t largest = 0; // the largest chunk's size

    bool IsVideo() const;
    bool IsAudio() const;
    // Units a chunk holds: samples of a stream of fixed-size samples, else one.
    uint64_t UnitsOf(const Chunk& chunk) const;
    // The stream's time of a unit, in 100 ns.
    LONGLONG TimeOfUnit(uint64_t unit) const;
    // The end of the last chunk.
    LONGLONG Duration() const;
    // The chunk to start at for a position: the one that holds it, or for pictures the
    // key picture before that; the number of chunks when the position is past the end.
    size_t ChunkAt(LONGLONG position) const;
};

// S_OK with the streams that can be played (pictures and sound with a usable format and
// rate); VFW_E_INVALID_FILE_FORMAT for what is no AVI file or has no such stream.
HRESULT ReadAvi(ByteSource& source, std::vector<Stream>& streams);

} // namespace avisplit
