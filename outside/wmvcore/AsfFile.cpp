// AsfFile.cpp: the ASF object layout (header with its objects, data object with fixed-size
// packets, index objects after it) and the payload parsing rules of the packets.
#include "AsfFile.h"

#include <nserror.h>

#include <algorithm>
#include <cstring>

// Opens an ASF file, checks its structure, lists the payloads of its packets, builds index objects
// from them and writes the file again with changed header and index objects. Open runs
// ParseHeader, which sets the offsets, packet size and packet count that ReadPacket and Rewrite
// depend on, so it has to succeed first. BuildTimeIndex and BuildFrameIndex walk the packets in
// order through ReadPacket and only fill byte vectors, in the whole-object form Rewrite takes.
// Rewrite works through a temporary file and closes the handle before replacing the original, so
// further reads need a new Open. One object has a single file position and packet buffer, so its
// calls must not overlap.
const GUID ASF_Header_Object = {0x75B22630, 0x668E, 0x11CF, {0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C}};
const GUID ASF_Data_Object = {0x75B22636, 0x668E, 0x11CF, {0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C}};
const GUID ASF_Simple_Index_Object = {0x33000890, 0xE5B1, 0x11CF, {0x89, 0xF4, 0x00, 0xA0, 0xC9, 0x03, 0x49, 0xCB}};
const GUID ASF_Index_Object = {0xD6E229D3, 0x35DA, 0x11D1, {0x90, 0x34, 0x00, 0xA0, 0xC9, 0x03, 0x49, 0xBE}};
const GUID ASF_Media_Object_Index_Object = {
    0xFEB103F8, 0x12AD, 0x4C64, {0x84, 0x0F, 0x2A, 0x1D, 0x2F, 0x7A, 0xD4, 0x8C}};
const GUID ASF_Timecode_Index_Object = {0x3CB73FD0, 0x0C4A, 0x4803, {0x95, 0x3D, 0xED, 0xF7, 0xB6, 0x22, 0x8F, 0x0C}};
const GUID ASF_File_Properties_Object = {0x8CABDCA1, 0xA947, 0x11CF, {0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65}};
const GUID ASF_Stream_Properties_Object = {
    0xB7DC0791, 0xA9B7, 0x11CF, {0x8E, 0xE6, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65}};
const GUID ASF_Header_Extension_Object = {0x5FBF03B5, 0xA92E, 0x11CF, {0x8E, 0xE3, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65}};
const GUID ASF_Media_Object_Index_Parameters_Object = {
    0x6B203BAD, 0x3F11, 0x48E4, {0xAC, 0xA8, 0xD7, 0x61, 0x3D, 0xE2, 0xCF, 0xA7}};
const GUID ASF_Index_Parameters_Object = {0xD6E229DF, 0x35DA, 0x11D1, {0x90, 0x34, 0x00, 0xA0, 0xC9, 0x03, 0x49, 0xBE}};
const GUID ASF_Video_Media = {0xBC19EFC0, 0x5B4D, 0x11CF, {0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B}};
const GUID ASF_Audio_Media = {0xF8699E40, 0x5B4D, 0x11CF, {0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B}};

namespace
{

// Goes into a header extension that Rewrite creates itself; an extension already in the file keeps
// the bytes it has here.
const GUID ASF_Reserved_1 = {0xABD3D211, 0xA9BA, 0x11CF, {0x8E, 0xE6, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65}};
// 64 MiB. It bounds the allocation ParseHeader makes from a size read out of the file.
const uint64_t MAX_HEADER = 64u << 20;
// 1 MiB, the most ReadPacket ever allocates for its packet buffer.
const uint32_t MAX_PACKET = 1u << 20;
// Each object starts with a 16-byte id and a 64-bit size; the size counts these 24 bytes too.
const size_t OBJECT_HEADER = 24;
const size_t COPY_CHUNK = 1 << 20;

// Assembles the value byte by byte, low byte first, so the pointer needs no alignment. U32 and U64
// work likewise. None of them checks bounds: the caller must have the bytes.
uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t U32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint64_t U64(const uint8_t* p)
{
    return static_cast<uint64_t>(U32(p)) | static_cast<uint64_t>(U32(p + 4)) << 32;
}

// The Put functions append little-endian values and grow the vector, while the Set functions
// overwrite bytes already there. Object sizes are known only at the end, so they are first put as
// 0 and later set.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    // The low half goes first: 0x11223344 becomes 44 33 22 11.
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void Put64(std::vector<uint8_t>& out, uint64_t v)
{
    Put32(out, static_cast<uint32_t>(v));
    Put32(out, static_cast<uint32_t>(v >> 32));
}

void Set64(uint8_t* p, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void Set32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Copies the GUID as it lies in memory. On little-endian Windows that is also its layout in the
// file, so no field needs swapping.
void PutGuid(std::vector<uint8_t>& out, const GUID& g)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&g);
    out.insert(out.end(), p, p + sizeof g);
}

// Reads 16 bytes at p without a check, so the caller must know that many are there.
bool Same(const uint8_t* p, const GUID& g)
{
    return memcmp(p, &g, sizeof g) == 0;
}

// The whole objects of a run of bytes, each checked to lie inside it.
bool SplitObjects(const uint8_t* data, size_t size, std::vector<std::pair<size_t, size_t>>& objects)
{
    // Fills `objects` with (offset, length) pairs relative to `data`. For 100 bytes holding
    // objects of 40 and 60 it gives (0, 40) and (40, 60). An empty run succeeds with no pairs, and
    // the vector is appended to, not cleared.
    size_t at = 0;
    while (at < size) {
        // A rest too short for an object header is an error here, not padding.
        if (size - at < OBJECT_HEADER)
            return false;
        uint64_t length = U64(data + at + 16);
        // The lower bound makes every step move forward, so the loop ends. Comparing with size -
        // at instead of adding to `at` keeps a huge 64-bit length from wrapping round.
        if (length < OBJECT_HEADER || length > size - at)
            return false;
        objects.emplace_back(at, static_cast<size_t>(length));
        at += static_cast<size_t>(length);
    }
    return true;
}

// A packet's fields, read within its bounds.
class PacketReader
{
public:
    PacketReader(const uint8_t* data, size_t size) : m_p(data), m_end(data + size), m_start(data) {}
    bool Ok() const { return m_ok; }
    size_t Position() const { return static_cast<size_t>(m_p - m_start); }
    size_t Left() const { return static_cast<size_t>(m_end - m_p); }
    // Take moves the position first, so the byte just read lies at m_p[-1]. A failed read gives 0,
    // which looks like a real value; callers must ask Ok() before relying on results.
    uint32_t Byte() { return Take(1) ? m_p[-1] : 0; }
    // Reads a field whose width is a two-bit code from the packet: 0 means absent and takes no
    // bytes, 1, 2 and 3 mean one, two and four bytes.
    uint32_t Sized(int type)
    {
        switch (type) {
        case 1:
            return Take(1) ? m_p[-1] : 0;
        case 2:
            return Take(2) ? U16(m_p - 2) : 0;
        case 3:
            return Take(4) ? U32(m_p - 4) : 0;
        default:
            return 0;
        }
    }
    bool Skip(size_t n) { return Take(n); }

private:
    bool Take(size_t n)
    {
        // Failure is sticky: after one read too far every later one fails as well and the position
        // stays put. This lets ReadPacket read several fields in a row and check once.
        if (!m_ok || Left() < n) {
            m_ok = false;
            return false;
        }
        m_p += n;
        return true;
    }
    const uint8_t* m_p;
    const uint8_t* m_end;
    const uint8_t* m_start;
    bool m_ok = true;
};

} // namespace

AsfFile::~AsfFile()
{
    Close();
}

void AsfFile::Close()
{
    if (m_file != INVALID_HANDLE_VALUE)
        CloseHandle(m_file);
    m_file = INVALID_HANDLE_VALUE;
}

// Seeks on every call, so reads may come in any order. A short read counts as a failure, so the
// buffer is complete whenever this returns true.
bool AsfFile::ReadAt(uint64_t offset, void* data, size_t size)
{
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    DWORD done = 0;
    return offset + size <= m_fileSize && SetFilePointerEx(m_file, at, nullptr, FILE_BEGIN) &&
           ReadFile(m_file, data, static_cast<DWORD>(size), &done, nullptr) && done == size;
}

// May be called again on the same object: the old handle is closed and the parsed lists and
// offsets are reset before the new file is read. When parsing fails the handle is closed again,
// and `why` carries the reason.
HRESULT AsfFile::Open(const std::wstring& path, std::string& why)
{
    Close();
    m_header.clear();
    m_headerObjects.clear();
    m_tail.clear();
    m_streams.clear();
    m_dataOffset = m_dataSize = m_packetsOffset = m_packetCount = m_preroll = 0;
    m_packetSize = 0;
    m_path = path;
    // Sharing for reading only keeps other processes from opening the file for writing meanwhile,
    // so the offsets found by ParseHeader stay valid. It also keeps the file from being replaced
    // until Close.
    m_file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    if (m_file == INVALID_HANDLE_VALUE) {
        why = "the file cannot be opened";
        return NS_E_FILE_OPEN_FAILED;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_file, &size)) {
        why = "the file's size is unknown";
        return NS_E_FILE_OPEN_FAILED;
    }
    m_fileSize = static_cast<uint64_t>(size.QuadPart);
    HRESULT hr = ParseHeader(why);
    if (FAILED(hr))
        Close();
    return hr;
}

HRESULT AsfFile::ParseHeader(std::string& why)
{
    // The header object's own fields take 30 bytes: id, size, a 32-bit object count at byte 24 and
    // two more bytes. The objects inside start right after them.
    uint8_t top[30];
    if (!ReadAt(0, top, sizeof top) || !Same(top, ASF_Header_Object)) {
        why = "no ASF header";
        return NS_E_INVALID_DATA;
    }
    uint64_t headerSize = U64(top + 16);
    if (headerSize < sizeof top || headerSize > MAX_HEADER || headerSize > m_fileSize) {
        why = "the header's size is impossible";
        return NS_E_INVALID_DATA;
    }
    m_header.resize(static_cast<size_t>(headerSize));
    if (!ReadAt(0, m_header.data(), m_header.size())) {
        why = "the header cannot be read";
        return NS_E_INVALID_DATA;
    }
    std::vector<std::pair<size_t, size_t>> objects;
    if (!SplitObjects(m_header.data() + 30, m_header.size() - 30, objects)) {
        why = "a header object runs past the header";
        return NS_E_INVALID_DATA;
    }
    // The objects may come in any order, so this is remembered and checked after the loop. The
    // packet size has to be known before the packet count can be checked.
    bool haveProperties = false;
    for (const auto& o : objects) {
        const uint8_t* p = m_header.data() + 30 + o.first;
        Object object;
        memcpy(&object.id, p, sizeof object.id);
        object.offset = 30 + o.first;
        object.size = o.second;
        m_headerObjects.push_back(object);
        if (Same(p, ASF_File_Properties_Object)) {
            if (o.second < 104) {
                why = "the file properties are cut short";
                return NS_E_INVALID_DATA;
            }
            uint32_t smallest = U32(p + 92), largest = U32(p + 96);
            // ReadPacket finds a packet by multiplying its index, which needs one fixed size, so
            // the smallest and largest must agree. The minimum of 24 also rules out a division by
            // zero below.
            if (smallest != largest || smallest < 24 || smallest > MAX_PACKET) {
                why = "the packets are not of one size";
                return NS_E_INVALID_DATA;
            }
            m_packetSize = smallest;
            m_preroll = U64(p + 80);
            memcpy(&m_fileId, p + 24, sizeof m_fileId);
            // A stream object shorter than 78 bytes is passed over without an error. It stays in
            // m_headerObjects, so Rewrite still copies it.
            haveProperties = true;
        } else if (Same(p, ASF_Stream_Properties_Object) && o.second >= 78) {
            AsfStreamInfo stream;
            // The low seven bits hold the stream number, the same width ReadPacket takes from a
            // payload, so the two can be compared directly.
            stream.number = U16(p + 72) & 0x7F;
            stream.video = Same(p + 24, ASF_Video_Media);
            stream.audio = Same(p + 24, ASF_Audio_Media);
            m_streams.push_back(stream);
        }
    }
    if (!haveProperties) {
        why = "no file properties";
        return NS_E_INVALID_DATA;
    }
    // The data object's fields before its first packet take 50 bytes, with the packet count at
    // byte 40.
    uint8_t data[50];
    m_dataOffset = headerSize;
    if (!ReadAt(m_dataOffset, data, sizeof data) || !Same(data, ASF_Data_Object)) {
        why = "no data object after the header";
        return NS_E_INVALID_DATA;
    }
    m_dataSize = U64(data + 16);
    m_packetCount = U64(data + 40);
    m_packetsOffset = m_dataOffset + sizeof data;
    // The count is checked by division so that a huge one cannot overflow. With a size of 9650 and
    // packets of 3200 bytes, (9650 - 50) / 3200 allows at most 3. Afterwards every index below
    // m_packetCount lies inside the file.
    if (m_dataSize < sizeof data || m_dataSize > m_fileSize - m_dataOffset ||
        m_packetCount > (m_dataSize - sizeof data) / m_packetSize) {
        why = "the data object's size or packet count is impossible";
        return NS_E_INVALID_DATA;
    }
    // The objects after the data: indexes; a damaged run ends them.
    uint64_t at = m_dataOffset + m_dataSize;
    uint8_t head[OBJECT_HEADER];
    // Fewer than 24 bytes left at the end stop the walk without an error; they belong to no
    // object, so Rewrite does not carry them over.
    while (at + OBJECT_HEADER <= m_fileSize && ReadAt(at, head, sizeof head)) {
        uint64_t length = U64(head + 16);
        if (length < OBJECT_HEADER || length > m_fileSize - at) {
            why = "an object after the data runs past the file";
            return NS_E_INVALID_DATA;
        }
        Object object;
        memcpy(&object.id, head, sizeof object.id);
        object.offset = at;
        object.size = length;
        m_tail.push_back(object);
        at += length;
    }
    return S_OK;
}

// Parses one packet into payload descriptions only; the media bytes themselves are skipped. On
// failure `payloads` may hold the ones found before the error, so use it only on success.
HRESULT AsfFile::ReadPacket(uint64_t index, std::vector<AsfPayload>& payloads, std::string& why)
{
    payloads.clear();
    if (index >= m_packetCount) {
        why = "no such packet";
        return E_INVALIDARG;
    }
    m_packet.resize(m_packetSize);
    if (!ReadAt(m_packetsOffset + index * m_packetSize, m_packet.data(), m_packetSize)) {
        why = "a packet cannot be read";
        return NS_E_INVALID_DATA;
    }
    PacketReader r(m_packet.data(), m_packet.size());
    uint32_t flags = r.Byte();
    if (flags & 0x80) {
        // Error correction data first; its length is in the low bits.
        if (flags & 0x60) {
            why = "an unknown error-correction layout";
            return NS_E_INVALID_DATA;
        }
        // A first byte of 0x82 means two bytes of error-correction data; the real flags byte
        // follows them.
        r.Skip(flags & 0x0F);
        flags = r.Byte();
    }
    // Holds the width codes of the object number, offset and replicated-data length, which are
    // applied to every payload further down.
    uint32_t property = r.Byte();
    uint32_t packetLength = r.Sized((flags >> 5) & 3);
    // The value is not needed, but it must be read to reach the fields after it.
    r.Sized((flags >> 1) & 3); // sequence
    uint32_t padding = r.Sized((flags >> 3) & 3);
    r.Skip(4 + 2); // send time and duration
    // An absent length field reads as 0 and means that the packet fills its whole fixed size.
    if (!packetLength)
        packetLength = m_packetSize;
    if (!r.Ok() || packetLength > m_packetSize || padding > packetLength) {
        why = "a packet's lengths are impossible";
        return NS_E_INVALID_DATA;
    }
    bool multiple = (flags & 1) != 0;
    int count = 1, lengthType = 0;
    if (multiple) {
        uint32_t f = r.Byte();
        // The low six bits give the number of payloads, at most 63, and the top two the width code
        // of their length fields.
        count = static_cast<int>(f & 0x3F);
        lengthType = static_cast<int>((f >> 6) & 3);
    }
    // Payloads must stop here, not at the end of the buffer: a length of 3200 with 100 bytes of
    // padding gives 3100.
    size_t end = packetLength - padding;
    for (int i = 0; i < count && r.Ok(); ++i) {
        uint32_t number = r.Byte();
        AsfPayload payload;
        payload.stream = static_cast<int>(number & 0x7F);
        payload.key = (number & 0x80) != 0;
        payload.object = r.Sized((property >> 4) & 3);
        payload.offset = r.Sized((property >> 2) & 3);
        uint32_t replicated = r.Sized(property & 3);
        // A replicated length of exactly 1 is no real length but marks a payload that packs
        // several small media objects together.
        bool compressed = replicated == 1;
        if (compressed) {
            payload.time = r.Sized(1); // the time delta; the object's time is in the offset field
            payload.time = payload.offset;
        } else if (replicated >= 8) {
            r.Sized(3); // the media object's size
            payload.time = r.Sized(3);
            r.Skip(replicated - 8);
        } else {
            // Too short to hold a time, so payload.time stays 0.
            r.Skip(replicated);
        }
        uint32_t length = multiple ? r.Sized(lengthType) : 0;
        // Has to come before the subtractions below: with a position past `end` they would wrap to
        // a huge length.
        if (!r.Ok() || r.Position() > end) {
            why = "a payload runs past its packet";
            return NS_E_INVALID_DATA;
        }
        // A single payload has no length field and takes everything up to the padding.
        if (!multiple)
            length = static_cast<uint32_t>(end - r.Position());
        if (length > end - r.Position()) {
            why = "a payload runs past its packet";
            return NS_E_INVALID_DATA;
        }
        if (!compressed) {
            payload.size = length;
            payloads.push_back(payload);
            r.Skip(length);
            continue;
        }
        // Sub-payloads: each a whole media object.
        size_t stop = r.Position() + length;
        // Each sub-payload is a length byte and its data. A payload of 7 bytes holding 2, two
        // bytes, 3, three bytes yields two entries of sizes 2 and 3. Even a size of 0 uses up its
        // length byte, so the loop ends.
        while (r.Ok() && r.Position() < stop) {
            uint32_t size = r.Byte();
            if (size > stop - r.Position()) {
                why = "a sub-payload runs past its payload";
                return NS_E_INVALID_DATA;
            }
            AsfPayload sub = payload;
            // The offset field held a time here. It is set to 0 because the index builders take
            // offset 0 as the start of a frame.
            sub.offset = 0;
            sub.size = size;
            payloads.push_back(sub);
            // The object number is written once for the payload and counts up by one for each
            // sub-payload.
            ++payload.object;
            r.Skip(size);
        }
    }
    if (!r.Ok()) {
        why = "a packet's payloads run past it";
        return NS_E_INVALID_DATA;
    }
    return S_OK;
}

// Nothing touches the original until the temporary file is complete. A failure while checking,
// building the header or creating the temporary file leaves this object open; once copying has
// begun it ends up closed, whatever the result.
HRESULT AsfFile::Rewrite(const std::vector<uint8_t>& extension, bool dropIndexes, const std::vector<uint8_t>& append,
                         std::string& why)
{
    if (m_file == INVALID_HANDLE_VALUE)
        return E_UNEXPECTED;
    std::vector<std::pair<size_t, size_t>> added, appended;
    if (!SplitObjects(extension.data(), extension.size(), added) ||
        !SplitObjects(append.data(), append.size(), appended)) {
        why = "the added objects are malformed";
        return E_INVALIDARG;
    }
    // Tells whether one of the given objects has the same 16-byte id; used for the header
    // extension and for the objects after the data.
    auto replaced = [](const std::vector<uint8_t>& set, const std::vector<std::pair<size_t, size_t>>& objects,
                       const uint8_t* id) {
        for (const auto& o : objects)
            if (memcmp(set.data() + o.first, id, sizeof(GUID)) == 0)
                return true;
        return false;
    };

    // The new header: every object, the extension grown by the added ones.
    std::vector<uint8_t> header(m_header.begin(), m_header.begin() + 30);
    bool extended = false;
    for (const Object& o : m_headerObjects) {
        const uint8_t* p = m_header.data() + o.offset;
        // Other header objects are copied byte for byte in their old order. An extension needs 46
        // bytes before its inner objects: 24 of object header, 16 of id, 2 more and a 4-byte inner
        // size.
        if (!Same(p, ASF_Header_Extension_Object) || o.size < 46) {
            header.insert(header.end(), p, p + o.size);
            continue;
        }
        std::vector<std::pair<size_t, size_t>> inner;
        uint32_t innerSize = U32(p + 42);
        if (innerSize > o.size - 46 || !SplitObjects(p + 46, innerSize, inner)) {
            why = "the header extension is damaged";
            return NS_E_INVALID_DATA;
        }
        std::vector<uint8_t> body;
        // Inner objects with an id among the added ones are left out, so writing the same index
        // again replaces its parameters instead of piling them up.
        for (const auto& io : inner)
            if (!replaced(extension, added, p + 46 + io.first))
                body.insert(body.end(), p + 46 + io.first, p + 46 + io.first + io.second);
        body.insert(body.end(), extension.begin(), extension.end());
        size_t at = header.size();
        header.insert(header.end(), p, p + 46);
        // Two sizes must agree: a body of 100 bytes gives an object size of 146 and an inner size
        // of 100.
        Set64(&header[at + 16], 46 + body.size());
        Set32(&header[at + 42], static_cast<uint32_t>(body.size()));
        header.insert(header.end(), body.begin(), body.end());
        extended = true;
    }
    if (!extended && !extension.empty()) {
        PutGuid(header, ASF_Header_Extension_Object);
        Put64(header, 46 + extension.size());
        PutGuid(header, ASF_Reserved_1);
        Put16(header, 6);
        Put32(header, static_cast<uint32_t>(extension.size()));
        header.insert(header.end(), extension.begin(), extension.end());
        // A new object joined the header, so the count at byte 24 goes up. Growing an existing
        // extension leaves it alone.
        Set32(&header[24], U32(&header[24]) + 1);
    }
    // Only now is the header's final length known.
    Set64(&header[16], header.size());

    std::vector<Object> kept;
    for (const Object& o : m_tail)
        if (!dropIndexes && !replaced(append, appended, reinterpret_cast<const uint8_t*>(&o.id)))
            kept.push_back(o);
    // The total must be complete before the header is written, because the header itself records
    // it.
    uint64_t total = header.size() + m_dataSize + append.size();
    for (const Object& o : kept)
        total += o.size;
    // The file size in the file properties of the new header.
    for (size_t at = 30; at + 48 <= header.size();) {
        uint64_t length = U64(&header[at + 16]);
        if (Same(&header[at], ASF_File_Properties_Object)) {
            Set64(&header[at + 40], total);
            break;
        }
        at += static_cast<size_t>(length);
    }

    // Lies beside the original and so normally on the same volume, which the move below needs: it
    // is not allowed to fall back on copying.
    std::wstring temporary = m_path + L".kvrewrite";
    HANDLE out =
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        why = "the new file cannot be created";
        return NS_E_FILE_OPEN_FAILED;
    }
    auto write = [&](const void* data, size_t size) {
        DWORD done = 0;
        return WriteFile(out, data, static_cast<DWORD>(size), &done, nullptr) && done == size;
    };
    // Copies in pieces of at most 1 MiB, so a large data object is never held in memory whole.
    auto copy = [&](uint64_t from, uint64_t size) {
        std::vector<uint8_t> chunk;
        while (size) {
            size_t n = static_cast<size_t>(std::min<uint64_t>(size, COPY_CHUNK));
            chunk.resize(n);
            if (!ReadAt(from, chunk.data(), n) || !write(chunk.data(), n))
                return false;
            from += n;
            size -= n;
        }
        return true;
    };
    // The data object is copied unchanged, so packet numbers and offsets counted from the first
    // packet hold even though the header grew.
    bool ok = write(header.data(), header.size()) && copy(m_dataOffset, m_dataSize);
    for (const Object& o : kept)
        ok = ok && copy(o.offset, o.size);
    ok = ok && write(append.data(), append.size());
    // CloseHandle comes first in the expression so that it runs even after a failed write.
    ok = CloseHandle(out) && ok;
    // The original was opened without delete sharing, so replacing it would fail while this handle
    // is open.
    Close();
    if (!ok || !MoveFileExW(temporary.c_str(), m_path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(temporary.c_str());
        why = "the new file cannot be written";
        return E_FAIL;
    }
    return S_OK;
}

// Drops every object after the data, whatever its id. The header keeps its objects, index
// parameters included; only its recorded file size changes.
HRESULT RemoveAsfIndexes(const std::wstring& path, std::string& why)
{
    AsfFile file;
    HRESULT hr = file.Open(path, why);
    return SUCCEEDED(hr) ? file.Rewrite({}, true, {}, why) : hr;
}

HRESULT BuildTimeIndex(AsfFile& file, uint64_t interval, const std::function<bool(int)>& progress,
                       std::vector<uint8_t>& index, std::string& why)
{
    if (interval == 0)
        return E_INVALIDARG;
    int video = 0;
    // Takes the first video stream in header order; 0 stands for none found.
    for (const AsfStreamInfo& s : file.Streams())
        if (s.video && !video)
            video = s.number;
    if (!video) {
        why = "no video stream";
        return NS_E_INVALID_STREAM;
    }
    // The key frames: their time, their first packet and the packets they span.
    struct Key {
        uint64_t time;
        uint32_t packet;
        uint32_t count;
    };
    std::vector<Key> keys;
    std::vector<AsfPayload> payloads;
    uint64_t count = file.PacketCount();
    // The index stores packet numbers in 32 bits.
    if (count > 0xFFFFFFFFu) {
        why = "too many packets";
        return NS_E_INVALID_DATA;
    }
    bool inKey = false;
    uint64_t lastTime = 0;
    for (uint64_t p = 0; p < count; ++p) {
        HRESULT hr = file.ReadPacket(p, payloads, why);
        if (FAILED(hr))
            return hr;
        for (const AsfPayload& payload : payloads) {
            if (payload.stream != video)
                continue;
            if (payload.offset == 0) {
                // Turns milliseconds with the preroll into 100-ns units without it: 5000 with a
                // preroll of 3000 gives 2000 ms, or 20,000,000. Times within the preroll become 0
                // instead of wrapping.
                uint64_t time = payload.time > file.Preroll() ? (payload.time - file.Preroll()) * 10000 : 0;
                lastTime = std::max(lastTime, time);
                // Set by the first piece of each frame, so later pieces count towards a key frame
                // only while that frame goes on. It also guarantees that `keys` is not empty
                // below.
                inKey = payload.key;
                if (inKey)
                    keys.push_back({time, static_cast<uint32_t>(p), 1});
            } else if (inKey && keys.back().packet + keys.back().count <= p) {
                // A key frame starting in packet 10 and continuing in 11 and 12 gets 12 - 10 + 1 =
                // 3. Further pieces in a packet already counted change nothing.
                keys.back().count = static_cast<uint32_t>(p - keys.back().packet + 1);
            }
        }
        if (progress && !progress(static_cast<int>(p * 100 / std::max<uint64_t>(count, 1))))
            return E_ABORT;
    }
    if (keys.empty()) {
        why = "no key frame";
        return NS_E_INVALID_DATA;
    }
    index.clear();
    PutGuid(index, ASF_Simple_Index_Object);
    // The size is a placeholder, set once all entries are in.
    Put64(index, 0);
    PutGuid(index, file.FileId());
    Put64(index, interval);
    uint32_t most = 0;
    for (const Key& k : keys)
        most = std::max(most, k.count);
    Put32(index, most);
    // lastTime comes from all frames of the stream, not just key frames. With 2.5 s and an
    // interval of 1 s there are 3 entries, for 0, 1 and 2 s.
    uint64_t entries = lastTime / interval + 1;
    Put32(index, static_cast<uint32_t>(entries));
    size_t k = 0;
    for (uint64_t e = 0; e < entries; ++e) {
        // `k` only moves forward, which relies on key times rising in packet order. With keys at
        // 0, 1.5 and 3 s and an interval of 1 s, entries 0 and 1 use the first key and entry 2 the
        // second. Times before the first key use that key as well.
        while (k + 1 < keys.size() && keys[k + 1].time <= e * interval)
            ++k;
        Put32(index, keys[k].packet);
        // The field has 16 bits, so larger counts are capped.
        Put16(index, std::min<uint32_t>(keys[k].count, 0xFFFF));
    }
    Set64(&index[16], index.size());
    // The work is done, so the answer to this last call is ignored.
    if (progress)
        progress(100);
    return S_OK;
}

HRESULT BuildFrameIndex(AsfFile& file, WORD stream, DWORD interval, WORD indexType,
                        const std::function<bool(int)>& progress, std::vector<uint8_t>& index,
                        std::vector<uint8_t>& parameters, std::string& why)
{
    // Types 1 and 2 give the same offsets here and differ only in the type number written; type 3
    // points to clean points.
    if (interval == 0 || indexType < 1 || indexType > 3)
        return E_INVALIDARG;
    std::vector<int> streams;
    for (const AsfStreamInfo& s : file.Streams())
        if (s.video && (stream == 0 || s.number == stream))
            streams.push_back(s.number);
    if (streams.empty()) {
        why = stream ? "no such video stream" : "no video stream";
        return NS_E_INVALID_STREAM;
    }
    // Per stream: the packet of each frame's start and of the last clean point.
    struct Track {
        std::vector<uint32_t> starts;      // packet of each frame's start
        std::vector<uint32_t> cleanPoints; // packet of the nearest key frame at or before each frame
        uint32_t lastKey = 0;
    };
    // Runs parallel to `streams`: the same position means the same stream in both.
    std::vector<Track> tracks(streams.size());
    std::vector<AsfPayload> payloads;
    uint64_t count = file.PacketCount();
    if (count > 0xFFFFFFFFu) {
        why = "too many packets";
        return NS_E_INVALID_DATA;
    }
    int reported = -1;
    for (uint64_t p = 0; p < count; ++p) {
        HRESULT hr = file.ReadPacket(p, payloads, why);
        if (FAILED(hr))
            return hr;
        for (const AsfPayload& payload : payloads) {
            auto it = std::find(streams.begin(), streams.end(), payload.stream);
            if (it == streams.end())
                continue;
            // A frame starts where a payload begins its media object.
            Track& t = tracks[static_cast<size_t>(it - streams.begin())];
            if (payload.offset != 0)
                continue;
            // The first frame counts as a clean point even when it is no key frame, so every frame
            // has a packet to point to.
            if (payload.key || t.starts.empty())
                t.lastKey = static_cast<uint32_t>(p);
            t.starts.push_back(static_cast<uint32_t>(p));
            t.cleanPoints.push_back(t.lastKey);
        }
        int percent = static_cast<int>(p * 100 / count);
        // Reports only when the percentage changes, so a long file gives about a hundred calls
        // instead of one per packet.
        if (percent != reported) {
            reported = percent;
            if (progress && !progress(percent))
                return E_ABORT;
        }
    }
    size_t frames = 0;
    for (const Track& t : tracks)
        frames = std::max(frames, t.starts.size());
    // The longest stream decides: 95 frames at an interval of 10 give 94 / 10 + 1 = 10 entries,
    // for frames 0 to 90.
    size_t entries = frames ? (frames - 1) / interval + 1 : 0;

    // Offsets are packet positions from the first packet, in blocks of 32-bit offsets.
    const uint64_t size = file.PacketSize();
    std::vector<uint8_t> blocks;
    uint32_t blockCount = 0;
    size_t entry = 0;
    while (entry < entries) {
        std::vector<uint64_t> base(streams.size());
        auto positionOf = [&](size_t s, size_t e) -> uint64_t {
            const Track& t = tracks[s];
            if (t.starts.empty())
                return 0;
            // A stream with fewer frames repeats its last one, since every entry needs an offset
            // for every stream.
            size_t frame = std::min<size_t>(e * interval, t.starts.size() - 1);
            uint32_t packet = indexType == 3 ? t.cleanPoints[frame] : t.starts[frame];
            return packet * size;
        };
        for (size_t s = 0; s < streams.size(); ++s)
            base[s] = positionOf(s, entry);
        size_t last = entry;
        // Extends the block until some stream's distance from its base no longer fits 32 bits;
        // with packets of 3200 bytes that is after 1,342,177 packets. The first entry has distance
        // 0 and always fits, so each block holds at least one entry and the outer loop moves on.
        while (last < entries) {
            bool fits = true;
            for (size_t s = 0; s < streams.size(); ++s)
                fits = fits && positionOf(s, last) - base[s] <= 0xFFFFFFFFu;
            if (!fits)
                break;
            ++last;
        }
        // A block is its entry count, one 64-bit base per stream, then the 32-bit distances entry
        // by entry, with the streams in the same order within each.
        Put32(blocks, static_cast<uint32_t>(last - entry));
        for (uint64_t b : base)
            Put64(blocks, b);
        for (size_t e = entry; e < last; ++e)
            for (size_t s = 0; s < streams.size(); ++s)
                Put32(blocks, static_cast<uint32_t>(positionOf(s, e) - base[s]));
        ++blockCount;
        entry = last;
    }
    index.clear();
    PutGuid(index, ASF_Media_Object_Index_Object);
    Put64(index, 0);
    Put32(index, interval);
    Put16(index, static_cast<uint32_t>(streams.size()));
    Put32(index, blockCount);
    // This order of streams must match the order of bases and distances in the blocks.
    for (int s : streams) {
        Put16(index, static_cast<uint32_t>(s));
        Put16(index, indexType);
    }
    index.insert(index.end(), blocks.begin(), blocks.end());
    Set64(&index[16], index.size());

    // Repeats the interval and the stream list of the index without any offsets; the two have to
    // agree, so both are made from the same values.
    parameters.clear();
    PutGuid(parameters, ASF_Media_Object_Index_Parameters_Object);
    Put64(parameters, 0);
    Put32(parameters, interval);
    Put16(parameters, static_cast<uint32_t>(streams.size()));
    for (int s : streams) {
        Put16(parameters, static_cast<uint32_t>(s));
        Put16(parameters, indexType);
    }
    Set64(&parameters[16], parameters.size());
    if (progress)
        progress(100);
    return S_OK;
}
