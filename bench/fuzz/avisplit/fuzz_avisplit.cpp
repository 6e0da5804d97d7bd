// Mutation driver of the AVI splitter's reading of a file: the streams' headers and formats
// and every chunk from the OpenDML indexes, the old index or the movie lists. Every chunk
// found must lie inside the input, the units and times of a stream must only grow, and the
// chunk a position starts at must be one of the stream's or its end.
#include "aviindex.h"

#include "FuzzDriver.h"

#include <cstring>

namespace
{

class MemoryBytes : public avisplit::ByteSource
{
public:
    MemoryBytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint64_t Length() override { return m_size; }
    bool Read(uint64_t offset, uint32_t length, void* buffer) override
    {
        if (offset > m_size || length > m_size - offset)
            return false;
        memcpy(buffer, m_data + offset, length);
        return true;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
};

void CheckStream(const avisplit::Stream& stream, size_t size)
{
    uint64_t units = 0;
    for (const avisplit::Chunk& chunk : stream.chunks) {
        FuzzCheck(chunk.offset <= size && chunk.size <= size - chunk.offset, "a chunk inside the file");
        FuzzCheck(chunk.firstUnit == units, "the units before each chunk");
        FuzzCheck(chunk.size <= stream.largest, "the largest chunk");
        units += stream.UnitsOf(chunk);
    }
    const LONGLONG duration = stream.Duration();
    FuzzCheck(duration >= stream.TimeOfUnit(0), "a stream's end after its start");
    for (LONGLONG position : {0LL, duration / 2, duration, duration + 1})
        FuzzCheck(stream.ChunkAt(position) <= stream.chunks.size(), "a chunk to start at");
}

} // namespace

void FuzzSetUp(FuzzSettings& settings)
{
    settings.nMaxSize = 64 * 1024;
    settings.tokens = {"RIFF", "LIST", "AVI ", "AVIX", "hdrl", "avih", "strl", "strh", "strf", "indx", "movi",
                       "idx1", "rec ", "ix00", "ix01", "00dc", "00db", "01wb", "00pc", "vids", "auds", "JUNK"};
}

void FuzzOne(const uint8_t* pData, size_t nSize)
{
    const uint8_t* pCopy = FuzzGuardedCopy(pData, nSize);
    MemoryBytes bytes(pCopy, nSize);
    std::vector<avisplit::Stream> streams;
    if (FAILED(avisplit::ReadAvi(bytes, streams))) {
        FuzzCheck(streams.empty(), "no streams from a file refused");
        return;
    }
    FuzzCheck(!streams.empty(), "a stream from a file taken");
    for (const avisplit::Stream& stream : streams)
        CheckStream(stream, nSize);
}
