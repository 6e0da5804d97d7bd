/*
 * Lays video and sound chunks into an AVI file through an IStream and builds the indexes that find
 * them again. WriteChunk and WritePaletteChange both go through WriteEntry, which starts a new
 * RIFF when the current one is full, passes the bytes down to PutChunk and Put, and notes the
 * chunk in the index lists. CloseRiff turns those lists into index chunks and patches the sizes
 * left at zero, while Header rebuilds the whole header from the same stream records. Streams are
 * added first, then come Begin, the chunks and Finish. m_end ties it together: it moves on after a
 * successful write, so whatever a failed one left lies beyond it.
 */
#include "aviwriter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

const DWORD AVIF_HASINDEX = 0x10;
const DWORD AVIF_ISINTERLEAVED = 0x100;
const DWORD AVIIF_KEYFRAME = 0x10;
const DWORD AVIIF_NOTIME = 0x100;
const DWORD AVISF_VIDEO_PALCHANGES = 0x10000;
const BYTE AVI_INDEX_OF_INDEXES = 0;
const BYTE AVI_INDEX_OF_CHUNKS = 1;
// Set in the size word of a standard index entry, so a chunk size has 31 bits there.
const DWORD kNotKeyFrame = 0x80000000;

// A RIFF is closed before it would pass this size (its indexes included).
const ULONGLONG kRiffLimit = 1ull << 30;
// Room of each stream's super index: one entry a RIFF, so 2 TiB of recording.
const int kSuperIndexEntries = 2048;
// The 24 bytes are the fields Header puts before the entries, and an entry takes 16 (8 for the
// offset, 4 each for size and duration), which makes 32,792 bytes a stream.
const DWORD kSuperIndexSize = 24 + 16 * kSuperIndexEntries;
// Must equal the bytes WriteStandardIndex puts before its entries (2+1+1+4+4+8+4), as
// PendingIndexBytes counts on it.
const DWORD kStandardIndexHeader = 24;
const DWORD kDmlhSize = 248;
// Chunks up to this size go out in one write, with their header.
const DWORD kStagedChunk = 64 * 1024;

// The first character lands in the lowest byte, so on a little-endian machine the value lies in
// memory in reading order: "RIFF" becomes 0x46464952.
DWORD Fcc(const char* id)
{
    return static_cast<DWORD>(static_cast<BYTE>(id[0])) | (static_cast<DWORD>(static_cast<BYTE>(id[1])) << 8) |
           (static_cast<DWORD>(static_cast<BYTE>(id[2])) << 16) | (static_cast<DWORD>(static_cast<BYTE>(id[3])) << 24);
}

// "00db", "01wb", "ix00": two digits of the stream number and a tag.
DWORD StreamFcc(int stream, const char* tag, bool tagFirst)
{
    // Four characters and the terminator: the remainder by 100 keeps the number at two digits and
    // the precision cuts the tag to two.
    char id[5];
    if (tagFirst)
        std::snprintf(id, sizeof id, "%.2s%02d", tag, stream % 100);
    else
        std::snprintf(id, sizeof id, "%02d%.2s", stream % 100, tag);
    return Fcc(id);
}

// A little-endian byte builder for RIFF structures.
struct Bytes {
    std::vector<BYTE> data;
    void U8(BYTE v) { data.push_back(v); }
    void U16(WORD v)
    {
        U8(static_cast<BYTE>(v));
        U8(static_cast<BYTE>(v >> 8));
    }
    void U32(DWORD v)
    {
        for (int i = 0; i < 4; ++i)
            U8(static_cast<BYTE>(v >> (8 * i)));
    }
    void U64(ULONGLONG v)
    {
        U32(static_cast<DWORD>(v));
        U32(static_cast<DWORD>(v >> 32));
    }
    void Id(const char* id) { U32(Fcc(id)); }
    void Raw(const std::vector<BYTE>& v) { data.insert(data.end(), v.begin(), v.end()); }
    void Zeros(size_t n) { data.insert(data.end(), n, 0); }
    size_t Size() const { return data.size(); }
    // Opens a chunk (or list); Close patches its size.
    size_t Open(const char* id)
    {
        Id(id);
        U32(0);
        return Size();
    }
    void Close(size_t body)
    {
        // The size leaves out the pad byte that keeps the next chunk on an even offset. A body of
        // 5 bytes is recorded as 5 and takes 6, and an enclosing list counts all 6.
        const size_t size = Size() - body;
        Patch32(body - 4, static_cast<DWORD>(size));
        if (size & 1)
            U8(0);
    }
    void Patch32(size_t at, DWORD v)
    {
        for (int i = 0; i < 4; ++i)
            data[at + i] = static_cast<BYTE>(v >> (8 * i));
    }
};

// Rounds to the nearest whole number, 7 / 2 giving 4; a zero divisor gives 0.
ULONGLONG RoundDiv(ULONGLONG a, ULONGLONG b)
{
    return b ? (a + b / 2) / b : 0;
}

// a * b / c without overflow for the sizes of a file.
ULONGLONG MulDiv64(ULONGLONG a, ULONGLONG b, ULONGLONG c)
{
    if (!c)
        return 0;
    // The product is taken in floating point, as bytes times 10,000,000 passes 64 bits at about
    // 1.8 TB.
    const long double v = static_cast<long double>(a) * b / c;
    return static_cast<ULONGLONG>(v + 0.5L);
}

} // namespace

// The returned index is the stream's number in every later call and in its chunk ids, so the order
// of adding is the order in the file.
int CAviWriter::AddVideo(const std::vector<BYTE>& format, bool compressed)
{
    Stream s;
    s.video = true;
    s.compressed = compressed;
    s.format = format;
    m_streams.push_back(s);
    return static_cast<int>(m_streams.size()) - 1;
}

int CAviWriter::AddAudio(const std::vector<BYTE>& format)
{
    Stream s;
    s.format = format;
    m_streams.push_back(s);
    return static_cast<int>(m_streams.size()) - 1;
}

bool CAviWriter::ReplaceFormat(int stream, const std::vector<BYTE>& format)
{
    Stream& s = m_streams[stream];
    // After Begin the first chunk stands right behind the header, so a format of another size
    // would shift everything after it. Chunks already written were made for the old format, hence
    // the refusal once there are any.
    if (s.chunks || (m_out && format.size() != s.format.size()))
        return false;
    s.format = format;
    return true;
}

void CAviWriter::SetFrameTime(int stream, LONGLONG frameTime)
{
    m_streams[stream].frameTime = frameTime;
}

// ---- writing

HRESULT CAviWriter::Fail(HRESULT hr)
{
    // The first failure is kept as the cause; later ones are still returned to their caller.
    if (SUCCEEDED(m_failure))
        m_failure = hr;
    return hr;
}

HRESULT CAviWriter::Put(ULONGLONG position, const void* data, ULONG size)
{
    HRESULT hr = S_OK;
    // Chunks mostly follow one another, so the seek is skipped when the stream already stands at
    // the right place.
    if (position != m_streamPos) {
        LARGE_INTEGER where;
        where.QuadPart = static_cast<LONGLONG>(position);
        hr = m_out->Seek(where, STREAM_SEEK_SET, nullptr);
    }
    ULONG done = 0;
    if (SUCCEEDED(hr) && size) {
        hr = m_out->Write(data, size, &done);
        if (SUCCEEDED(hr) && done != size)
            hr = STG_E_MEDIUMFULL; // a short write is as good as none
    }
    if (FAILED(hr)) {
        // After a failure the stream's position is unknown; this value matches no real offset and
        // makes the next Put seek.
        m_streamPos = ~0ull;
        return Fail(hr);
    }
    m_streamPos = position + size;
    return S_OK;
}

// Appends a chunk at m_end, which moves once header, data and pad are all written. A failure
// halfway leaves m_end at the end of the last whole chunk, where the next write or CutBack takes
// over. A chunk of 5 bytes moves it by 8 + 6 = 14.
HRESULT CAviWriter::PutChunk(DWORD id, const BYTE* data, DWORD size)
{
    BYTE head[8];
    std::memcpy(head, &id, 4);
    std::memcpy(head + 4, &size, 4);
    const DWORD padded = size + (size & 1);
    HRESULT hr;
    if (padded <= kStagedChunk) {
        m_staging.assign(head, head + 8);
        // An empty chunk may come with a null data pointer.
        if (size)
            m_staging.insert(m_staging.end(), data, data + size);
        m_staging.resize(8 + padded, 0);
        hr = Put(m_end, m_staging.data(), static_cast<ULONG>(m_staging.size()));
    } else {
        hr = Put(m_end, head, 8);
        if (SUCCEEDED(hr))
            hr = Put(m_end + 8, data, size);
        const BYTE pad = 0;
        if (SUCCEEDED(hr) && (size & 1))
            hr = Put(m_end + 8 + size, &pad, 1);
    }
    if (SUCCEEDED(hr))
        m_end += 8 + padded;
    return hr;
}

HRESULT CAviWriter::Begin(IStream* out, bool legacyIndex, bool interleaved)
{
    m_out = out;
    m_legacyIndex = legacyIndex;
    m_interleaved = interleaved;
    for (size_t i = 0; i < m_streams.size(); ++i) {
        Stream& s = m_streams[i];
        // The ids must be set before Header runs, since it writes them into the super indexes.
        // Stream 0 gets "00dc" if compressed and "00db" if not; a sound stream 1 gets "01wb".
        s.chunkId = StreamFcc(static_cast<int>(i), s.video ? (s.compressed ? "dc" : "db") : "wb", false);
        s.indexId = StreamFcc(static_cast<int>(i), "ix", true);
    }
    std::vector<BYTE> header = Header();
    // Finish writes the header over this one, so its size is fixed here and WriteHeader checks it.
    m_headerSize = header.size();
    HRESULT hr = Put(0, header.data(), static_cast<ULONG>(header.size()));
    if (FAILED(hr))
        return hr;
    m_end = m_headerSize;
    // The list's size stays zero until CloseRiff patches it.
    const BYTE movi[12] = {'L', 'I', 'S', 'T', 0, 0, 0, 0, 'm', 'o', 'v', 'i'};
    hr = Put(m_end, movi, sizeof movi);
    if (FAILED(hr))
        return hr;
    m_riffs = 1;
    m_riffOpen = true;
    m_riffStart = 0;
    // Points at the "LIST" itself, before the 12 bytes just written; the index offsets are counted
    // from here.
    m_moviStart = m_end;
    m_end += sizeof movi;
    m_riffChunks = 0;
    return S_OK;
}

// What CloseRiff would still append if the RIFF ended now, with the chunk about to be written
// counted in. extraStream is the stream whose standard index gains that chunk, or -1 if none does.
// A stream with 9 entries and this one more needs 8 + 24 + 80 = 112 bytes.
ULONGLONG CAviWriter::PendingIndexBytes(int extraStream) const
{
    ULONGLONG bytes = 0;
    for (size_t i = 0; i < m_streams.size(); ++i) {
        const size_t entries = m_streams[i].entries.size() + (static_cast<int>(i) == extraStream);
        if (entries)
            bytes += 8 + kStandardIndexHeader + 8 * entries;
    }
    // idx1 lists palette changes too, so the new chunk is counted here whatever extraStream says.
    if (m_riffs == 1 && m_legacyIndex)
        bytes += 8 + 16 * (m_legacy.size() + 1);
    return bytes;
}

HRESULT CAviWriter::OpenRiff()
{
    // Each RIFF takes one entry of every stream's super index.
    if (m_riffs >= kSuperIndexEntries)
        return Fail(STG_E_MEDIUMFULL);
    const BYTE head[24] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', 'X',
                           'L', 'I', 'S', 'T', 0, 0, 0, 0, 'm', 'o', 'v', 'i'};
    HRESULT hr = Put(m_end, head, sizeof head);
    if (FAILED(hr))
        return hr;
    ++m_riffs;
    m_riffOpen = true;
    m_riffStart = m_end;
    // The movie list follows "RIFF", its size and "AVIX", 12 bytes in.
    m_moviStart = m_end + 12;
    m_end += sizeof head;
    m_riffChunks = 0;
    return S_OK;
}

// Writes the chunks this stream got in the current RIFF as one index chunk, then points to it from
// the super index. Its entries are 32-bit offsets from the 64-bit base m_moviStart, so it must run
// before OpenRiff moves that base.
HRESULT CAviWriter::WriteStandardIndex(Stream& s)
{
    Bytes b;
    b.U16(2);
    b.U8(0);
    b.U8(AVI_INDEX_OF_CHUNKS);
    b.U32(static_cast<DWORD>(s.entries.size()));
    b.U32(s.chunkId);
    b.U64(m_moviStart);
    b.U32(0);
    for (const StdEntry& e : s.entries) {
        b.U32(e.offset);
        b.U32(e.size);
    }
    // Taken before PutChunk moves m_end, as the super index needs the start of the index chunk.
    const ULONGLONG at = m_end;
    HRESULT hr = PutChunk(s.indexId, b.data.data(), static_cast<DWORD>(b.Size()));
    if (FAILED(hr))
        return hr;
    // Sound is gathered in bytes and recorded in blocks: 176,400 bytes at 4 a block are 44,100.
    const DWORD duration = static_cast<DWORD>(s.video ? s.riffDuration : s.riffDuration / SoundBlock(s));
    s.super.push_back({at, static_cast<DWORD>(8 + b.Size()), duration});
    // Cleared once the index is in the file, so that a second CloseRiff from Finish passes over
    // this stream.
    s.entries.clear();
    s.riffDuration = 0;
    return S_OK;
}

// The order matters: the standard indexes belong inside the movie list, so its size is taken after
// them, and idx1 follows outside the list but inside the RIFF. The two sizes are patched last,
// when m_end is final.
HRESULT CAviWriter::CloseRiff()
{
    HRESULT hr = S_OK;
    for (Stream& s : m_streams) {
        if (!s.entries.empty() && FAILED(hr = WriteStandardIndex(s)))
            return hr;
    }
    const ULONGLONG moviSize = m_end - m_moviStart - 8;
    if (m_riffs == 1 && m_legacyIndex) {
        Bytes b;
        for (const LegacyEntry& e : m_legacy) {
            b.U32(e.id);
            b.U32(e.flags);
            b.U32(e.offset);
            b.U32(e.size);
        }
        if (FAILED(hr = PutChunk(Fcc("idx1"), b.data.data(), static_cast<DWORD>(b.Size()))))
            return hr;
        m_legacyWritten = true;
        std::vector<LegacyEntry>().swap(m_legacy);
    }
    const DWORD riffSize = static_cast<DWORD>(m_end - m_riffStart - 8);
    const DWORD moviListSize = static_cast<DWORD>(moviSize);
    hr = Put(m_riffStart + 4, &riffSize, 4);
    if (SUCCEEDED(hr))
        hr = Put(m_moviStart + 4, &moviListSize, 4);
    if (FAILED(hr))
        return hr;
    // Header writes over the first RIFF's size word again at the end, when m_end may lie several
    // RIFFs further on, so the size is kept.
    if (m_riffs == 1)
        m_firstRiffSize = riffSize;
    m_riffOpen = false;
    return S_OK;
}

HRESULT CAviWriter::WriteEntry(int stream, DWORD id, const BYTE* data, DWORD size, DWORD legacyFlags, DWORD indexSize)
{
    if (FAILED(m_failure))
        return m_failure;
    Stream& s = m_streams[stream];
    // A palette change has an id of its own: it goes into idx1 but not into the standard index or
    // the frame count.
    const bool indexed = id == s.chunkId;
    const ULONGLONG total = 8 + size + (size & 1);
    // The room for the indexes is counted in, so closing the RIFF later does not push it past the
    // limit. A RIFF without chunks takes the chunk whatever its size; otherwise one too large
    // would open RIFF after RIFF.
    if (m_riffChunks > 0 && m_end + total + PendingIndexBytes(indexed ? stream : -1) - m_riffStart > kRiffLimit) {
        HRESULT hr = CloseRiff();
        if (SUCCEEDED(hr))
            hr = OpenRiff();
        if (FAILED(hr))
            return hr;
    }
    // Read after the possible change of RIFF, which moves both m_end and m_moviStart.
    const ULONGLONG at = m_end;
    HRESULT hr = PutChunk(id, data, size);
    if (FAILED(hr))
        return hr;
    ++m_riffChunks;
    // idx1 counts from the "movi" word to the chunk's header, the standard index from "LIST" to
    // the chunk's data. For the first chunk, 12 bytes after "LIST", that makes 4 here and 20
    // below.
    if (m_riffs == 1 && m_legacyIndex)
        m_legacy.push_back({id, legacyFlags, static_cast<DWORD>(at - m_moviStart - 8), size});
    if (!indexed)
        return S_OK;
    s.entries.push_back({static_cast<DWORD>(at + 8 - m_moviStart), indexSize});
    ++s.chunks;
    s.bytes += size;
    s.largest = (std::max)(s.largest, size);
    s.riffDuration += s.video ? 1 : size;
    if (m_riffs == 1)
        ++s.firstRiffChunks;
    return S_OK;
}

HRESULT CAviWriter::WriteChunk(int stream, const BYTE* data, DWORD size, bool key)
{
    const Stream& s = m_streams[stream];
    // The two indexes mark key frames in opposite ways: idx1 flags a key frame, the standard index
    // flags the others. A 5,000-byte frame that is not key has the size word 0x80001388.
    return WriteEntry(stream, s.chunkId, data, size, key ? AVIIF_KEYFRAME : 0, size | (key ? 0 : kNotKeyFrame));
}

HRESULT CAviWriter::WritePaletteChange(int stream, const RGBQUAD* colours, int count)
{
    if (count < 1 || count > 256)
        return E_INVALIDARG;
    // AVIPALCHANGE: first entry, number of entries (0 for 256), flags, PALETTEENTRY each.
    Bytes b;
    b.U8(0);
    b.U8(static_cast<BYTE>(count & 0xFF));
    b.U16(0);
    for (int i = 0; i < count; ++i) {
        // RGBQUAD holds blue first, the file wants red first, so the bytes are put one by one.
        b.U8(colours[i].rgbRed);
        b.U8(colours[i].rgbGreen);
        b.U8(colours[i].rgbBlue);
        b.U8(0);
    }
    HRESULT hr = WriteEntry(stream, StreamFcc(stream, "pc", false), b.data.data(), static_cast<DWORD>(b.Size()),
                            AVIIF_NOTIME, 0);
    // Shows up in the stream header when Finish writes it again.
    if (SUCCEEDED(hr))
        m_streams[stream].paletteChanges = true;
    return hr;
}

// ---- finishing

void CAviWriter::CutBack()
{
    ULARGE_INTEGER size;
    size.QuadPart = m_end;
    m_out->SetSize(size); // a stream that cannot shrink keeps the tail outside every RIFF
    m_streamPos = ~0ull;
}

// On the normal path this closes the RIFF and completes the header. After a failure it rescues
// what is there; the result is then that of the last header write, while Failure still gives the
// first error.
HRESULT CAviWriter::Finish()
{
    if (!m_out)
        return S_OK;
    if (SUCCEEDED(m_failure)) {
        HRESULT hr = m_riffOpen ? CloseRiff() : S_OK;
        if (SUCCEEDED(hr))
            hr = WriteHeader();
        if (SUCCEEDED(hr))
            return S_OK;
    }
    // Cut off what the failed write left; the space it took may let the indexes in.
    CutBack();
    // PutChunk does not look at m_failure, so the indexes can still be written here although
    // WriteEntry refuses more chunks. If the failure came between two RIFFs, none is open and only
    // the header is left to do.
    if (m_riffOpen && FAILED(CloseRiff())) {
        // The super indexes miss the last RIFF: readers then go through the chunks.
        m_superIndexValid = false;
        CutBack();
        // These two words already exist in the file, so patching them needs no more room.
        const DWORD riffSize = static_cast<DWORD>(m_end - m_riffStart - 8);
        const DWORD moviSize = static_cast<DWORD>(m_end - m_moviStart - 8);
        Put(m_riffStart + 4, &riffSize, 4);
        Put(m_moviStart + 4, &moviSize, 4);
        if (m_riffs == 1)
            m_firstRiffSize = riffSize;
    }
    return WriteHeader();
}

HRESULT CAviWriter::WriteHeader()
{
    std::vector<BYTE> header = Header();
    // A header of another size would run into the movie list or leave a gap before it.
    if (header.size() != m_headerSize)
        return Fail(E_UNEXPECTED);
    return Put(0, header.data(), static_cast<ULONG>(header.size()));
}

// At least 1, also for a format that is too short or has no block size, so callers can divide by
// it.
DWORD CAviWriter::SoundBlock(const Stream& s) const
{
    const WAVEFORMATEX* w = reinterpret_cast<const WAVEFORMATEX*>(s.format.data());
    return s.format.size() >= sizeof(WAVEFORMAT) && w->nBlockAlign ? w->nBlockAlign : 1;
}

// 90 frames of 333,333 give 29,999,970. For sound, 352,800 bytes at 176,400 a second give
// 20,000,000. Without a frame time or byte rate the length is 0.
ULONGLONG CAviWriter::Duration100ns(const Stream& s) const
{
    if (s.video)
        return s.chunks * static_cast<ULONGLONG>(s.frameTime > 0 ? s.frameTime : 0);
    const WAVEFORMATEX* w = reinterpret_cast<const WAVEFORMATEX*>(s.format.data());
    const DWORD perSecond = s.format.size() >= sizeof(WAVEFORMAT) ? w->nAvgBytesPerSec : 0;
    return MulDiv64(s.bytes, 10000000, perSecond);
}

void CAviWriter::StreamRate(const Stream& s, DWORD* scale, DWORD* rate) const
{
    // The master is told apart by its address, so s must be the element of m_streams and not a
    // copy. It keeps its own rate.
    const bool mastered = m_master >= 0 && m_master < StreamCount() && &m_streams[m_master] != &s;
    const ULONGLONG master = mastered ? Duration100ns(m_streams[m_master]) : 0;
    if (s.video) {
        // With a master of 10 seconds (100,000,000) and 300 frames, the scale is 333,333 and the
        // rate 10,000,000.
        if (master && s.chunks) {
            // As long as the master stream: the frames spread over its length.
            *scale = static_cast<DWORD>((std::max)(1ull, RoundDiv(master, s.chunks)));
            *rate = 10000000;
            return;
        }
        // Without a frame time 666,667 stands in, which the test below turns into 15 frames a
        // second.
        const LONGLONG frameTime = s.frameTime > 0 ? s.frameTime : 666667;
        // A whole number of frames a second (25 fps: 400,000; 30 fps: 333,333) is written as such.
        const LONGLONG fps = (10000000 + frameTime / 2) / frameTime;
        // Both the cut and the rounded frame time are accepted: 333,333 is 10,000,000 / 30 cut,
        // 666,667 is 10,000,000 / 15 rounded. 333,667 fits neither for 30 and is written as
        // 333,667 over 10,000,000.
        if (fps >= 1 && (10000000 / fps == frameTime || (10000000 + fps / 2) / fps == frameTime)) {
            *scale = 1;
            *rate = static_cast<DWORD>(fps);
        } else {
            *scale = static_cast<DWORD>(frameTime);
            *rate = 10000000;
        }
        return;
    }
    const WAVEFORMATEX* w = reinterpret_cast<const WAVEFORMATEX*>(s.format.data());
    *scale = SoundBlock(s);
    *rate = s.format.size() >= sizeof(WAVEFORMAT) ? w->nAvgBytesPerSec : 0;
    // The rate is bent so that the sound lasts as long as the master: 1,764,000 bytes over 10.005
    // seconds give 176,312 bytes a second in place of a nominal 176,400.
    if (master && s.bytes)
        *rate = static_cast<DWORD>(MulDiv64(s.bytes, 10000000, master));
}

// Gives the same number of bytes whenever it is called, as long as the formats keep their sizes.
// Begin uses it with zero counts, Finish with the final ones. The main header describes the first
// video stream.
std::vector<BYTE> CAviWriter::Header() const
{
    const Stream* video = nullptr;
    DWORD largest = 0;
    ULONGLONG bytes = 0, longest = 0;
    for (const Stream& s : m_streams) {
        if (s.video && !video)
            video = &s;
        largest = (std::max)(largest, s.largest);
        bytes += s.bytes;
        longest = (std::max)(longest, Duration100ns(s));
    }
    const BITMAPINFOHEADER* picture = video && video->format.size() >= sizeof(BITMAPINFOHEADER)
                                          ? reinterpret_cast<const BITMAPINFOHEADER*>(video->format.data())
                                          : nullptr;
    DWORD videoScale = 0, videoRate = 0;
    if (video)
        StreamRate(*video, &videoScale, &videoRate);

    Bytes b;
    b.Id("RIFF");
    // Not opened as a chunk of the builder, because the size covers the whole first RIFF and not
    // just this header.
    b.U32(m_firstRiffSize ? m_firstRiffSize : static_cast<DWORD>(m_end > 8 ? m_end - 8 : 0));
    b.Id("AVI ");
    const size_t hdrl = b.Open("LIST");
    b.Id("hdrl");
    const size_t avih = b.Open("avih");
    b.U32(static_cast<DWORD>(videoRate ? MulDiv64(videoScale, 1000000, videoRate) : 0)); // microseconds a frame
    b.U32(static_cast<DWORD>(longest ? MulDiv64(bytes, 10000000, longest) : 0));         // bytes a second
    b.U32(0);                                                                            // padding granularity
    // idx1 is announced while nothing has failed; after a failure the flag stays only if idx1
    // really got into the file.
    b.U32((m_legacyIndex && (m_legacyWritten || SUCCEEDED(m_failure)) ? AVIF_HASINDEX : 0) |
          (m_interleaved ? AVIF_ISINTERLEAVED : 0));
    b.U32(video ? static_cast<DWORD>(video->firstRiffChunks) : 0); // frames of the first RIFF
    b.U32(0);
    b.U32(static_cast<DWORD>(m_streams.size()));
    b.U32(largest);
    b.U32(picture ? static_cast<DWORD>(picture->biWidth) : 0);
    // The height is negative for a top-down picture, and the header wants its size.
    b.U32(picture ? static_cast<DWORD>(std::abs(picture->biHeight)) : 0);
    b.Zeros(16);
    b.Close(avih);

    for (const Stream& s : m_streams) {
        const size_t strl = b.Open("LIST");
        b.Id("strl");
        DWORD scale = 0, rate = 0;
        StreamRate(s, &scale, &rate);
        const size_t strh = b.Open("strh");
        if (s.video) {
            const BITMAPINFOHEADER* h = reinterpret_cast<const BITMAPINFOHEADER*>(s.format.data());
            b.Id("vids");
            b.U32(s.compressed ? h->biCompression : 0);
            b.U32(s.paletteChanges ? AVISF_VIDEO_PALCHANGES : 0);
            b.U16(0); // priority
            b.U16(0); // language
            b.U32(0); // initial frames
            b.U32(scale);
            b.U32(rate);
            b.U32(0); // start
            b.U32(static_cast<DWORD>(s.chunks));
            b.U32(s.largest);
            b.U32(0xFFFFFFFF); // quality: default
            b.U32(0);          // sample size: varies
            b.U16(0);
            b.U16(0);
            b.U16(static_cast<WORD>(h->biWidth));
            b.U16(static_cast<WORD>(std::abs(h->biHeight)));
        } else {
            b.Id("auds");
            b.U32(0);
            b.U32(0);
            b.U16(0);
            b.U16(0);
            b.U32(0);
            b.U32(scale);
            b.U32(rate);
            b.U32(0);
            // Length in blocks, matching the sample size below and the scale from StreamRate;
            // video counts frames instead.
            b.U32(static_cast<DWORD>(s.bytes / SoundBlock(s)));
            b.U32(s.largest);
            b.U32(0xFFFFFFFF);
            b.U32(SoundBlock(s));
            b.Zeros(8);
        }
        b.Close(strh);
        const size_t strf = b.Open("strf");
        b.Raw(s.format);
        b.Close(strf);

        // The super index, its room reserved for every RIFF the file may get.
        const size_t indx = b.Open(m_superIndexValid ? "indx" : "JUNK");
        b.U16(4);
        b.U8(0);
        b.U8(AVI_INDEX_OF_INDEXES);
        b.U32(static_cast<DWORD>(s.super.size()));
        b.U32(s.chunkId);
        b.Zeros(12);
        for (const SuperEntry& e : s.super) {
            b.U64(e.offset);
            b.U32(e.size);
            b.U32(e.duration);
        }
        // Fills the room up to its fixed size. With 3 entries 24 + 48 = 72 bytes are used and
        // 32,720 zeros follow. OpenRiff's limit on RIFFs keeps the difference from going below
        // zero.
        b.Zeros(kSuperIndexSize - (b.Size() - indx));
        b.Close(indx);
        b.Close(strl);
    }

    // The main header counts the frames of the first RIFF alone, so the full count has its place
    // here.
    const size_t odml = b.Open("LIST");
    b.Id("odml");
    const size_t dmlh = b.Open("dmlh");
    b.U32(video ? static_cast<DWORD>(video->chunks) : 0); // frames of the whole file
    b.Zeros(kDmlhSize - 4);
    b.Close(dmlh);
    b.Close(odml);
    b.Close(hdrl);
    return b.data;
}
