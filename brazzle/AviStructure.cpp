#include "AviStructure.h"

#include <windows.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

// The most streams the library reads, chunks of the movie looked at, palette changes
// a stream may have.
const uint32_t kMaxStreams = 8;
const uint32_t kMaxChunks = 8u << 20;
const uint32_t kMaxPaletteChanges = 15;
const uint32_t kMainHeaderBytes = 56;
const uint32_t kHasIndex = 0x10;        // the main header's flag
const uint32_t kStreamHeaderBytes = 48; // up to the sample size
const uint32_t kMaxStreamLength = 0x0FFFFFFF;

uint32_t Fourcc(const char* s)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(s[0])) | static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[3])) << 24;
}

// The stream a chunk id names, worked out as the library does: two characters read as
// hexadecimal digits, where letters count from 'A' and the rest from '0', in 16 bits.
uint16_t StreamOf(uint32_t id)
{
    auto digit = [](int c) { return c >= 'A' ? c + 10 - 'A' : c - '0'; };
    return static_cast<uint16_t>((digit(static_cast<int>(id & 0xFF)) << 4) + digit(static_cast<int>((id >> 8) & 0xFF)));
}

class File
{
public:
    explicit File(const wchar_t* path)
        : m_handle(
              CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
        LARGE_INTEGER size = {};
        if (m_handle != INVALID_HANDLE_VALUE && GetFileSizeEx(m_handle, &size))
            m_size = static_cast<uint64_t>(size.QuadPart);
    }
    ~File()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    uint64_t Size() const { return m_size; }
    // Reads up to n bytes at pos; returns how many.
    size_t Read(uint64_t pos, void* out, size_t n)
    {
        LARGE_INTEGER at;
        at.QuadPart = static_cast<LONGLONG>(pos);
        DWORD got = 0;
        if (pos >= m_size || !SetFilePointerEx(m_handle, at, nullptr, FILE_BEGIN) ||
            !ReadFile(m_handle, out, static_cast<DWORD>(n), &got, nullptr))
            return 0;
        return got;
    }

private:
    HANDLE m_handle;
    uint64_t m_size = 0;
};

struct Chunk {
    uint32_t id = 0, size = 0, type = 0; // type: of a RIFF or LIST chunk
    uint64_t start = 0, data = 0, next = 0;
    bool IsList() const { return id == Fourcc("LIST") || id == Fourcc("RIFF"); }
};

class Walker
{
public:
    Walker(File& file, std::string* why) : m_file(file), m_why(why) {}

    bool Fail(const char* what)
    {
        if (m_why)
            *m_why = what;
        return false;
    }

    // The chunk whose header starts at pos, as the library reads it: the next one starts
    // after its data padded to an even size, in 32-bit positions.
    bool ReadChunk(uint64_t pos, Chunk& c)
    {
        uint8_t head[12] = {};
        if (m_file.Read(pos, head, sizeof head) < 8)
            return false;
        std::memcpy(&c.id, head, 4);
        std::memcpy(&c.size, head + 4, 4);
        std::memcpy(&c.type, head + 8, 4);
        c.start = pos;
        c.data = pos + 8;
        c.next = c.data + ((static_cast<uint64_t>(c.size) + 1) & ~uint64_t(1));
        return true;
    }

    // The children of the list whose data is [from, end): the chunks from `from` on while
    // they start inside it.
    template <class Visit> bool Children(uint64_t from, uint64_t end, Visit visit)
    {
        uint32_t count = 0;
        for (uint64_t pos = from; pos < end && pos < m_file.Size(); ++count) {
            Chunk c;
            if (!ReadChunk(pos, c))
                break;
            if (c.next > 0xFFFFFFFFull)
                return Fail("a chunk's size runs past 4 GB");
            if (count > kMaxChunks)
                return Fail("too many chunks");
            bool goOn = true;
            if (!visit(c, goOn))
                return false;
            if (!goOn)
                break;
            pos = c.next;
        }
        return true;
    }

    bool Check()
    {
        if (!m_file.IsOpen())
            return Fail("the file cannot be opened");
        Chunk riff;
        if (!ReadChunk(0, riff) || riff.id != Fourcc("RIFF") || riff.type != Fourcc("AVI "))
            return Fail("not an AVI file");
        uint64_t end = riff.data + riff.size;
        Chunk hdrl, movi, idx1;
        bool haveHdrl = false, haveMovi = false, haveIdx1 = false;
        bool ok = Children(riff.data + 4, end, [&](const Chunk& c, bool&) {
            if (!haveHdrl && c.id == Fourcc("LIST") && c.type == Fourcc("hdrl")) {
                hdrl = c;
                haveHdrl = true;
            } else if (haveHdrl && !haveMovi && c.id == Fourcc("LIST") && c.type == Fourcc("movi")) {
                movi = c;
                haveMovi = true;
            } else if (haveMovi && !haveIdx1 && c.id == Fourcc("idx1")) {
                idx1 = c;
                haveIdx1 = true;
            }
            return true;
        });
        if (!ok)
            return false;
        if (!haveHdrl || !haveMovi)
            return Fail("the header or the movie list is missing");
        if (!CheckHeaders(hdrl))
            return false;
        // The library takes the index when the file says it has one and every entry
        // names a stream of the file; else it goes through the movie list (after what
        // it took of the index). Palette changes count over both.
        bool indexTaken = false;
        if (haveIdx1 && idx1.size > 0 && !CheckIndex(idx1, indexTaken))
            return false;
        if ((m_flags & kHasIndex) && indexTaken)
            return true;
        return CheckMovie(movi);
    }

private:
    // The main header, then one stream list for each stream, each with a stream header.
    bool CheckHeaders(const Chunk& hdrl)
    {
        bool haveMain = false;
        uint32_t lists = 0;
        bool ok = Children(hdrl.data + 4, hdrl.data + hdrl.size, [&](const Chunk& c, bool& goOn) {
            if (!haveMain) {
                if (c.id != Fourcc("avih"))
                    return true; // the library looks for it past other chunks
                if (c.size != kMainHeaderBytes)
                    return Fail("the main header has the wrong size");
                uint8_t main[kMainHeaderBytes];
                if (m_file.Read(c.data, main, sizeof main) != sizeof main)
                    return Fail("the main header is cut off");
                std::memcpy(&m_flags, main + 12, 4);
                std::memcpy(&m_streams, main + 24, 4);
                if (m_streams == 0 || m_streams > kMaxStreams)
                    return Fail("the file has no streams or more than the library reads");
                haveMain = true;
                return true;
            }
            // The library takes the next chunks, one a stream, for the stream lists.
            if (c.id != Fourcc("LIST") || c.type != Fourcc("strl"))
                return Fail("a stream list is missing");
            if (!CheckStreamList(c))
                return false;
            goOn = ++lists < m_streams;
            return true;
        });
        if (!ok)
            return false;
        if (!haveMain)
            return Fail("the main header is missing");
        if (lists < m_streams)
            return Fail("a stream list is missing");
        return true;
    }

    // A stream header with its time scale and rate (the library divides by both, and
    // takes a sound stream's rate from its format), and a format as long as its kind's.
    bool CheckStreamList(const Chunk& strl)
    {
        bool haveHeader = false, haveFormat = false;
        uint32_t type = 0, scale = 0, rate = 0, length = 0, formatBytes = 0, soundRate = 0;
        bool ok = Children(strl.data + 4, strl.data + strl.size, [&](const Chunk& c, bool&) {
            uint8_t head[kStreamHeaderBytes];
            if (c.id == Fourcc("strh") && c.size >= kStreamHeaderBytes &&
                m_file.Read(c.data, head, sizeof head) == sizeof head) {
                std::memcpy(&type, head, 4);
                std::memcpy(&scale, head + 20, 4);
                std::memcpy(&rate, head + 24, 4);
                std::memcpy(&length, head + 32, 4);
                haveHeader = true;
            } else if (c.id == Fourcc("strf")) {
                uint8_t format[8] = {};
                formatBytes = static_cast<uint32_t>(m_file.Read(c.data, format, std::min<uint32_t>(c.size, 8)));
                formatBytes = formatBytes < c.size ? formatBytes : c.size;
                std::memcpy(&soundRate, format + 4, 4);
                haveFormat = true;
            }
            return true;
        });
        if (!ok)
            return false;
        if (!haveHeader)
            return Fail("a stream header is missing or too short");
        m_types.push_back(type);
        bool sound = type == Fourcc("auds");
        if (haveFormat && formatBytes < 8)
            return Fail("a stream format is too short");
        if (scale == 0 || rate == 0 || (sound && haveFormat && soundRate == 0))
            return Fail("a stream has no time scale or rate");
        // The library makes an index of 16 bytes for each sample the header claims.
        if (length > kMaxStreamLength)
            return Fail("a stream claims more samples than any file holds");
        return true;
    }

    enum class Id { Fine, StreamPastTheEnd, Unsafe };

    // A chunk of the movie or an entry of the index. A stream number one past the last
    // stream, or a video's sixteenth palette change, is what the library cannot take; a
    // number further out makes it refuse the index or the file, which is safe.
    Id CheckChunkId(uint32_t id)
    {
        if (id == Fourcc("rec "))
            return Id::Fine;
        uint16_t stream = StreamOf(id);
        if (stream == 0x7F)
            return Id::Fine;
        if (stream == m_streams) {
            Fail("a chunk names the stream after the last");
            return Id::Unsafe;
        }
        if (stream > m_streams)
            return Id::StreamPastTheEnd;
        if (((id >> 16) & 0xFFFF) == ('p' | 'c' << 8) && m_types[stream] == Fourcc("vids") &&
            ++m_paletteChanges[stream] > kMaxPaletteChanges) {
            Fail("more palette changes than the library keeps");
            return Id::Unsafe;
        }
        return Id::Fine;
    }

    // Every chunk of the movie list, lists of chunks taken as their contents, up to one
    // that names a stream past the end (where the library stops and refuses the file).
    bool CheckMovie(const Chunk& movi)
    {
        uint64_t end = movi.data + movi.size;
        uint32_t count = 0;
        for (uint64_t pos = movi.data + 4; pos < end && pos < m_file.Size(); ++count) {
            Chunk c;
            if (!ReadChunk(pos, c))
                break;
            if (count > kMaxChunks)
                return Fail("too many chunks");
            if (c.IsList()) {
                pos = c.data + 4; // into the list
                continue;
            }
            if (c.next > 0xFFFFFFFFull)
                return Fail("a chunk's size runs past 4 GB");
            Id id = CheckChunkId(c.id);
            if (id == Id::Unsafe)
                return false;
            if (id == Id::StreamPastTheEnd)
                return true;
            pos = c.next;
        }
        return true;
    }

    // The index's entries up to one that names a stream past the end, where the library
    // stops taking it; `taken` when it takes the whole index.
    bool CheckIndex(const Chunk& idx1, bool& taken)
    {
        uint64_t entries = idx1.size / 16;
        if (entries > kMaxChunks)
            return Fail("too many index entries");
        taken = false;
        std::vector<uint8_t> block(16 * 4096);
        for (uint64_t done = 0; done < entries;) {
            size_t want = static_cast<size_t>(std::min<uint64_t>(entries - done, 4096)) * 16;
            size_t got = m_file.Read(idx1.data + done * 16, block.data(), want);
            for (size_t i = 0; i + 16 <= got; i += 16) {
                uint32_t id;
                std::memcpy(&id, block.data() + i, 4);
                Id checked = CheckChunkId(id);
                if (checked == Id::Unsafe)
                    return false;
                if (checked == Id::StreamPastTheEnd)
                    return true;
            }
            if (got < want)
                return true; // cut short: the library leaves the index
            done += got / 16;
        }
        taken = true;
        return true;
    }

    File& m_file;
    std::string* m_why;
    uint32_t m_streams = 0, m_flags = 0;
    std::vector<uint32_t> m_types; // each stream's type
    uint32_t m_paletteChanges[kMaxStreams] = {};
};

} // namespace

bool AviStructureIsSafe(const wchar_t* path, std::string* why)
{
    File file(path);
    Walker walker(file, why);
    return walker.Check();
}
