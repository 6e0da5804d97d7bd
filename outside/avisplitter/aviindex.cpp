/*
 * Turns the bytes of an AVI file into a list of playable streams with the place, size and stream
 * time of their chunks. ReadAvi runs an AviReader once: a first pass over the RIFF parts only
 * records the streams, the movie lists and where the indexes lie, then one source of chunks after
 * another is tried. The shared m_lacking flags tell the later sources which streams still need
 * chunks. Last, Read numbers the units of the chunks in order; TimeOfUnit, Duration and ChunkAt
 * rest on that numbering, so chunks must not be reordered or added afterwards.
 */
#include "aviindex.h"

#include <vfwmsgs.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace avisplit
{

namespace
{

// The first character lands in the lowest byte, as when four bytes of the file are read into a
// DWORD: "RIFF" becomes 0x46464952. The casts through BYTE keep a negative char from spreading its
// sign bits over the others.
constexpr FOURCC Tag(char a, char b, char c, char d)
{
    return static_cast<FOURCC>(static_cast<BYTE>(a)) | (static_cast<FOURCC>(static_cast<BYTE>(b)) << 8) |
           (static_cast<FOURCC>(static_cast<BYTE>(c)) << 16) | (static_cast<FOURCC>(static_cast<BYTE>(d)) << 24);
}

const FOURCC TAG_RIFF = Tag('R', 'I', 'F', 'F'), TAG_LIST = Tag('L', 'I', 'S', 'T');
const FOURCC TAG_AVI = Tag('A', 'V', 'I', ' '), TAG_AVIX = Tag('A', 'V', 'I', 'X');
const FOURCC TAG_HDRL = Tag('h', 'd', 'r', 'l'), TAG_STRL = Tag('s', 't', 'r', 'l');
const FOURCC TAG_STRH = Tag('s', 't', 'r', 'h'), TAG_STRF = Tag('s', 't', 'r', 'f');
const FOURCC TAG_INDX = Tag('i', 'n', 'd', 'x'), TAG_MOVI = Tag('m', 'o', 'v', 'i');
const FOURCC TAG_IDX1 = Tag('i', 'd', 'x', '1'), TAG_REC = Tag('r', 'e', 'c', ' ');
const FOURCC TAG_VIDS = Tag('v', 'i', 'd', 's'), TAG_AUDS = Tag('a', 'u', 'd', 's');

// Chunk ids name their stream with two decimal digits, so only 0 to 99 can be told apart.
const size_t MAX_STREAMS = 100;
const uint32_t MAX_FORMAT = 1 << 20;
const DWORD OLD_INDEX_LIST = 0x01, OLD_INDEX_KEY = 0x10;
const BYTE INDEX_OF_INDEXES = 0, INDEX_OF_CHUNKS = 1;
const uint32_t NOT_KEY = 0x80000000u;
// Index entries are read this many at a time.
const uint32_t ENTRIES_PER_READ = 4096;

#pragma pack(push, 1)
// This and the next three structures are filled by raw reads, so their packed layout must stay as
// in the file.
struct OldIndexEntry {
    FOURCC id;
    DWORD flags;
    DWORD offset;
    DWORD size;
};
// These 24 bytes start both kinds of OpenDML index; longsPerEntry gives the length of the entries
// that follow in DWORDs.
struct IndexHeader {
    WORD longsPerEntry;
    BYTE subType;
    BYTE type;
    DWORD entries;
    DWORD chunkId;
    DWORD reserved[3]; // the base offset of a chunk index is in the first two
};
struct SuperIndexEntry {
    uint64_t offset;
    DWORD size;
    DWORD duration;
};
struct ChunkIndexEntry {
    DWORD offset;
    DWORD size;
};
#pragma pack(pop)

struct ChunkHeader {
    FOURCC id = 0;
    uint32_t size = 0;
    uint64_t data = 0; // where the data begins
    bool cut = false;  // the file or the list around it ends before the data does
    // Data of odd length is followed by a pad byte: data at 100 with size 5 puts the next header
    // at 106. The result always lies past this header, so the loops that step by it come to an
    // end.
    uint64_t Next() const { return data + size + (size & 1); }
};

// A "##pc" chunk changes a palette; it carries no picture.
bool IsPaletteChange(FOURCC id)
{
    return ((id >> 16) & 0xFFFF) == ('p' | 'c' << 8);
}

// Number of the stream a chunk's id names ("01wb" is 1), -1 for other chunks.
int StreamOf(FOURCC id)
{
    const char c0 = static_cast<char>(id & 0xFF), c1 = static_cast<char>((id >> 8) & 0xFF);
    if (c0 < '0' || c0 > '9' || c1 < '0' || c1 > '9')
        return -1;
    return (c0 - '0') * 10 + (c1 - '0');
}

// Good for one call of Read, which moves the finished streams out of m_all. The source is held by
// reference and must outlive the reader.
class AviReader
{
public:
    explicit AviReader(ByteSource& source) : m_source(source), m_length(source.Length()) {}

    HRESULT Read(std::vector<Stream>& streams);

private:
    struct Movie {
        uint64_t list; // the list's type, where the old index may count from
        uint64_t end;
    };

    // The chunk at a place, cut at the limit when it claims more than there is.
    bool Header(uint64_t at, uint64_t limit, ChunkHeader& chunk);
    bool Fourcc(uint64_t at, FOURCC& value) { return at + 4 <= m_length && m_source.Read(at, 4, &value); }

    void WalkRiff(uint64_t from, uint64_t end, bool first);
    void WalkHeaders(uint64_t from, uint64_t end);
    void WalkStreamList(uint64_t from, uint64_t end);
    void FromStreamIndex(size_t stream);
    void FromChunkIndex(Stream& stream, uint64_t from, uint32_t size, const IndexHeader& header);
    void FromOldIndex();
    void FromMovies();
    void WalkMovie(uint64_t from, uint64_t end, bool inRecord);
    void Add(Stream& stream, uint64_t offset, uint32_t size, bool key);
    bool Lacking(int number) const
    {
        // The number comes from the file, so it may be -1 or name a stream the headers never
        // declared; both are refused before m_lacking is indexed.
        return number >= 0 && static_cast<size_t>(number) < m_all.size() && m_lacking[static_cast<size_t>(number)];
    }

    ByteSource& m_source;
    uint64_t m_length;
    std::vector<Stream> m_all;
    std::vector<ChunkHeader> m_streamIndexes; // per stream, id 0 when there is none
    std::vector<bool> m_lacking;              // streams still without chunks
    std::vector<Movie> m_movies;
    ChunkHeader m_oldIndex;
};

bool AviReader::Header(uint64_t at, uint64_t limit, ChunkHeader& chunk)
{
    limit = std::min(limit, m_length);
    DWORD raw[2];
    if (at + 8 > limit || !m_source.Read(at, 8, raw))
        return false;
    chunk.id = raw[0];
    chunk.data = at + 8;
    // With a header at 1000 and a limit of 2000, a claim of 5000 bytes becomes 992 and cut is set.
    // The subtraction cannot go below zero, as the 8 header bytes were found to lie within the
    // limit.
    chunk.size = static_cast<uint32_t>(std::min<uint64_t>(raw[1], limit - chunk.data));
    chunk.cut = chunk.size < raw[1];
    return true;
}

HRESULT AviReader::Read(std::vector<Stream>& streams)
{
    streams.clear();
    ChunkHeader riff;
    FOURCC type = 0;
    if (!Header(0, m_length, riff) || riff.id != TAG_RIFF || !Fourcc(4 + 4, type) || type != TAG_AVI)
        return VFW_E_INVALID_FILE_FORMAT;
    // A file whose writing was cut short may still say it is empty.
    if (riff.size < 4)
        riff.size = static_cast<uint32_t>(std::min<uint64_t>(m_length - riff.data, 0xFFFFFFFFu));
    WalkRiff(riff.data + 4, riff.data + riff.size, true);
    // Further parts are RIFF chunks of type AVIX; the first chunk that is anything else ends the
    // search.
    for (uint64_t at = riff.Next(); Header(at, m_length, riff) && riff.id == TAG_RIFF && riff.size >= 4;
         at = riff.Next()) {
        if (!Fourcc(riff.data, type) || type != TAG_AVIX)
            break;
        WalkRiff(riff.data + 4, riff.data + riff.size, false);
    }

    m_lacking.assign(m_all.size(), true);
    for (size_t i = 0; i < m_all.size(); ++i)
        FromStreamIndex(i);
    if (std::find(m_lacking.begin(), m_lacking.end(), true) != m_lacking.end())
        FromOldIndex();
    if (std::find(m_lacking.begin(), m_lacking.end(), true) != m_lacking.end())
        FromMovies();

    for (Stream& stream : m_all) {
        const StreamHeader& h = stream.header;
        const bool video = stream.IsVideo() && stream.format.size() >= sizeof(BITMAPINFOHEADER);
        const bool audio = stream.IsAudio() && stream.format.size() >= sizeof(WAVEFORMAT);
        // Later code reads the format as one of these structures and relies on this size test; a
        // zero rate or scale would give no usable times. A stream without chunks still passes.
        if ((!video && !audio) || h.dwRate == 0 || h.dwScale == 0)
            continue;
        uint64_t units = 0;
        for (Chunk& chunk : stream.chunks) {
            // With 4-byte samples, chunks of 400 and 800 bytes get firstUnit 0 and 100, and the
            // stream ends at unit 300.
            chunk.firstUnit = units;
            units += stream.UnitsOf(chunk);
            stream.largest = std::max(stream.largest, chunk.size);
        }
        streams.push_back(std::move(stream));
    }
    return streams.empty() ? VFW_E_INVALID_FILE_FORMAT : S_OK;
}

// Movie lists are only noted here, since a good index makes walking them needless. Stream headers
// and the old index count only in the first part.
void AviReader::WalkRiff(uint64_t from, uint64_t end, bool first)
{
    ChunkHeader chunk;
    for (uint64_t at = from; Header(at, end, chunk); at = chunk.Next()) {
        FOURCC type = 0;
        if (chunk.id == TAG_LIST && chunk.size >= 4 && Fourcc(chunk.data, type)) {
            if (type == TAG_HDRL && first)
                WalkHeaders(chunk.data + 4, chunk.data + chunk.size);
            else if (type == TAG_MOVI)
                m_movies.push_back({chunk.data, chunk.data + chunk.size});
        } else if (chunk.id == TAG_IDX1 && first) {
            m_oldIndex = chunk;
        }
    }
}

void AviReader::WalkHeaders(uint64_t from, uint64_t end)
{
    ChunkHeader chunk;
    for (uint64_t at = from; Header(at, end, chunk) && m_all.size() < MAX_STREAMS; at = chunk.Next()) {
        FOURCC type = 0;
        if (chunk.id == TAG_LIST && chunk.size >= 4 && Fourcc(chunk.data, type) && type == TAG_STRL)
            WalkStreamList(chunk.data + 4, chunk.data + chunk.size);
    }
}

void AviReader::WalkStreamList(uint64_t from, uint64_t end)
{
    Stream stream;
    stream.number = static_cast<int>(m_all.size());
    ChunkHeader index;
    ChunkHeader chunk;
    for (uint64_t at = from; Header(at, end, chunk); at = chunk.Next()) {
        if (chunk.id == TAG_STRH) {
            const uint32_t size = std::min<uint32_t>(chunk.size, sizeof(StreamHeader));
            if (!m_source.Read(chunk.data, size, &stream.header))
                stream.header = {};
        } else if (chunk.id == TAG_STRF && chunk.size <= MAX_FORMAT) {
            stream.format.resize(chunk.size);
            if (chunk.size && !m_source.Read(chunk.data, chunk.size, stream.format.data()))
                stream.format.clear();
        } else if (chunk.id == TAG_INDX) {
            index = chunk;
        }
    }
    // Added even when its header or format is missing, because leaving it out would shift the
    // numbers of the streams after it. Read drops it at the end.
    m_all.push_back(std::move(stream));
    m_streamIndexes.push_back(index);
}

// The OpenDML index of a stream: an index of chunk indexes (one per part of the file), or
// the chunk index itself.
void AviReader::FromStreamIndex(size_t number)
{
    const ChunkHeader& indx = m_streamIndexes[number];
    IndexHeader header;
    if (indx.id != TAG_INDX || indx.size < sizeof header || !m_source.Read(indx.data, sizeof header, &header))
        return;
    Stream& stream = m_all[number];
    if (header.type == INDEX_OF_CHUNKS) {
        FromChunkIndex(stream, indx.data, indx.size, header);
    } else if (header.type == INDEX_OF_INDEXES && header.longsPerEntry == 4) {
        // The claimed count is capped by what the chunk can hold before memory is taken for it: 56
        // bytes have room for (56 - 24) / 16 = 2 entries.
        const uint32_t count =
            std::min<uint32_t>(header.entries, (indx.size - sizeof header) / sizeof(SuperIndexEntry));
        std::vector<SuperIndexEntry> parts(count);
        if (count && !m_source.Read(indx.data + sizeof header, count * sizeof(SuperIndexEntry), parts.data()))
            return;
        for (const SuperIndexEntry& part : parts) {
            ChunkHeader ix;
            IndexHeader partHeader;
            // The offset is compared first so that the additions in Header cannot wrap around. A
            // part that does not check out is passed over and the remaining ones are still used.
            if (part.offset >= m_length || !Header(part.offset, m_length, ix) || ix.size < sizeof partHeader ||
                !m_source.Read(ix.data, sizeof partHeader, &partHeader) || partHeader.type != INDEX_OF_CHUNKS)
                continue;
            FromChunkIndex(stream, ix.data, ix.size, partHeader);
        }
    }
    // One chunk is enough to keep the later sources away from this stream; they would list the
    // same chunks again.
    if (!stream.chunks.empty())
        m_lacking[number] = false;
}

void AviReader::FromChunkIndex(Stream& stream, uint64_t from, uint32_t size, const IndexHeader& header)
{
    // Indexes of the two fields of interlaced pictures are not read.
    if (header.longsPerEntry != 2 || header.subType != 0 || size < sizeof header)
        return;
    const uint64_t base = header.reserved[0] | (static_cast<uint64_t>(header.reserved[1]) << 32);
    const uint32_t count = std::min<uint32_t>(header.entries, (size - sizeof header) / sizeof(ChunkIndexEntry));
    std::vector<ChunkIndexEntry> entries;
    for (uint32_t done = 0; done < count;) {
        const uint32_t now = std::min(ENTRIES_PER_READ, count - done);
        entries.resize(now);
        if (!m_source.Read(from + sizeof header + uint64_t(done) * sizeof(ChunkIndexEntry),
                           now * sizeof(ChunkIndexEntry), entries.data()))
            return;
        // A size field of 0x80000400 stands for 1024 bytes that do not decode on their own.
        for (const ChunkIndexEntry& entry : entries)
            Add(stream, base + entry.offset, entry.size & ~NOT_KEY, (entry.size & NOT_KEY) == 0);
        done += now;
    }
}

void AviReader::FromOldIndex()
{
    if (m_oldIndex.id != TAG_IDX1 || m_movies.empty())
        return;
    const uint32_t count = m_oldIndex.size / sizeof(OldIndexEntry);
    // Offsets count from the movie list's type or, in some files, from the file's start.
    uint64_t base = m_movies[0].list;
    bool baseKnown = false;
    std::vector<OldIndexEntry> entries;
    for (uint32_t done = 0; done < count;) {
        const uint32_t now = std::min(ENTRIES_PER_READ, count - done);
        entries.resize(now);
        if (!m_source.Read(m_oldIndex.data + uint64_t(done) * sizeof(OldIndexEntry), now * sizeof(OldIndexEntry),
                           entries.data()))
            return;
        for (const OldIndexEntry& entry : entries) {
            const int number = StreamOf(entry.id);
            if ((entry.flags & OLD_INDEX_LIST) || !Lacking(number) || IsPaletteChange(entry.id))
                continue;
            // The first usable entry settles the base for all. With the list's type at 2048, an
            // offset of 4 should find the entry's id at 2052; if the id is found at the bare
            // offset instead, the base becomes 0. When neither place matches, the list's base
            // stays.
            if (!baseKnown) {
                FOURCC there = 0;
                if (!(Fourcc(base + entry.offset, there) && there == entry.id) && Fourcc(entry.offset, there) &&
                    there == entry.id)
                    base = 0;
                baseKnown = true;
            }
            // The entry leads to the chunk's header; its data begins 8 bytes later.
            Add(m_all[static_cast<size_t>(number)], base + entry.offset + 8, entry.size,
                (entry.flags & OLD_INDEX_KEY) != 0);
        }
        done += now;
    }
    // The flags change only after the whole index is read; clearing one at a stream's first chunk
    // would make Lacking turn away the rest.
    for (size_t i = 0; i < m_all.size(); ++i)
        if (!m_all[i].chunks.empty())
            m_lacking[i] = false;
}

// Without an index every chunk is found by walking the movie lists; every picture then
// counts as one that decodes on its own.
void AviReader::FromMovies()
{
    for (const Movie& movie : m_movies)
        WalkMovie(movie.list + 4, movie.end, false);
}

void AviReader::WalkMovie(uint64_t from, uint64_t end, bool inRecord)
{
    ChunkHeader chunk;
    for (uint64_t at = from; Header(at, end, chunk); at = chunk.Next()) {
        FOURCC type = 0;
        if (chunk.id == TAG_LIST) {
            // Record lists are entered one level deep only, so nesting in the file cannot drive
            // the recursion further. Other lists are stepped over.
            if (!inRecord && chunk.size >= 4 && Fourcc(chunk.data, type) && type == TAG_REC)
                WalkMovie(chunk.data + 4, chunk.data + chunk.size, true);
            continue;
        }
        // A chunk the file does not hold whole is left out, as an index entry past the end is.
        const int number = StreamOf(chunk.id);
        if (!chunk.cut && Lacking(number) && !IsPaletteChange(chunk.id))
            Add(m_all[static_cast<size_t>(number)], chunk.data, chunk.size, true);
    }
}

void AviReader::Add(Stream& stream, uint64_t offset, uint32_t size, bool key)
{
    // Subtracting avoids a sum that could overflow: with a length of 1000, offset 990 and size 20,
    // only 10 bytes are left and the chunk is dropped.
    if (offset > m_length || size > m_length - offset)
        return; // past the end of a file cut short
    stream.chunks.push_back({offset, size, key || stream.IsAudio(), 0});
}

} // namespace

bool Stream::IsVideo() const
{
    return header.fccType == TAG_VIDS;
}

bool Stream::IsAudio() const
{
    return header.fccType == TAG_AUDS;
}

uint64_t Stream::UnitsOf(const Chunk& chunk) const
{
    // With a sample size of 4, 1000 bytes are 250 units; a trailing part of a sample is not
    // counted.
    return header.dwSampleSize ? chunk.size / header.dwSampleSize : 1;
}

LONGLONG Stream::TimeOfUnit(uint64_t unit) const
{
    if (!header.dwRate)
        return 0;
    // Worked out afresh from the unit number, so rounding does not add up over a long file. With
    // rate 30000, scale 1001 and start 0, unit 30 falls at 1.001 s, or 10010000.
    const double seconds =
        (static_cast<double>(header.dwStart) + static_cast<double>(unit)) * header.dwScale / header.dwRate;
    return static_cast<LONGLONG>(std::llround(seconds * 1e7));
}

LONGLONG Stream::Duration() const
{
    if (chunks.empty())
        return TimeOfUnit(0);
    return TimeOfUnit(chunks.back().firstUnit + UnitsOf(chunks.back()));
}

size_t Stream::ChunkAt(LONGLONG position) const
{
    // The binary search needs chunk ends that never decrease, which the running firstUnit gives.
    auto ends = [this](const Chunk& chunk, LONGLONG time) {
        return TimeOfUnit(chunk.firstUnit + UnitsOf(chunk)) <= time;
    };
    // Finds the first chunk that ends after the position. At 25 pictures a second, 400000 is the
    // end of picture 0 and so gives picture 1.
    size_t i = static_cast<size_t>(std::lower_bound(chunks.begin(), chunks.end(), position, ends) - chunks.begin());
    // Decoding has to begin at a key picture: a position in picture 15 with keys at 0 and 12 steps
    // back to 12. Without a key before it the walk stops at 0.
    if (IsVideo() && i < chunks.size())
        while (i > 0 && !chunks[i].key)
            --i;
    return i;
}

HRESULT ReadAvi(ByteSource& source, std::vector<Stream>& streams)
{
    return AviReader(source).Read(streams);
}

} // namespace avisplit
