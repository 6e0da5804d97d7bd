// kvavifeed: test equipment that feeds prepared samples into the AVI multiplexer and the
// file writer (the system's class ids, our stand-ins in the prefix) and writes one AVI.
//
//   kvavifeed OUT.avi FEED [oldindex 0|1] [mode none|capture|full|nonebuffered]
//             [leave MS] [preroll MS] [master N]
//
// FEED, little-endian, as the tests write it:
//   "KVFD", u32 stream count; each stream: u8 kind (0 video, 1 sound), u32 length and
//   the format block (VIDEOINFOHEADER or WAVEFORMATEX with what follows), 16 bytes of
//   subtype; then records up to the end:
//   u8 stream, u8 kind:
//     0 sample: u8 flags (1 timed, 2 sync point, 4 media type, 8 filled), i64 start, i64
//       stop, [u32 length, format block], u32 size, then the bytes or (filled) three bytes
//       that repeat through the sample
//     1 end of the stream
// One thread delivers the records in order, as one source would. Prints "delivered=N",
// "refused=N", "event=CODE,PARAM" for each graph event and "stop=HR"; ends 0, or 1 with
// "error: ..." when the graph cannot be built.
#include <streams.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// {1E5B2C40-7A3D-4E8F-9B10-2C3D4E5F6A71}
const CLSID CLSID_FeedSource = {0x1e5b2c40, 0x7a3d, 0x4e8f, {0x9b, 0x10, 0x2c, 0x3d, 0x4e, 0x5f, 0x6a, 0x71}};

// Repeats the triple from the sample's first byte on. The block holds a whole number of triples,
// so each copy starts at a multiple of 3072 and the pattern runs on unbroken: a size of 5000 takes
// copies of 3072 and 1928 bytes.
void Fill(BYTE* data, DWORD size, const BYTE* triple)
{
    BYTE block[3 * 1024];
    for (size_t i = 0; i < sizeof block; ++i)
        block[i] = triple[i % 3];
    for (DWORD at = 0; at < size; at += sizeof block)
        std::memcpy(data + at, block, (std::min)(static_cast<DWORD>(sizeof block), size - at));
}

// A cursor over the feed in memory. Take returns pointers into that buffer, so the buffer must
// outlive them. The first read past the end clears ok for good, which lets callers read several
// fields and test once.
struct Reader {
    const BYTE* at;
    const BYTE* end;
    bool ok = true;
    bool More() const { return at < end; }
    const BYTE* Take(size_t n)
    {
        // Compares with the bytes left instead of computing at + n, which a large length could
        // carry past the buffer.
        if (static_cast<size_t>(end - at) < n) {
            ok = false;
            at = end;
            return nullptr;
        }
        const BYTE* p = at;
        at += n;
        return p;
    }
    template <class T> T Get()
    {
        T v{};
        // Fields lie unaligned in the feed, hence the copy. A failed read leaves the value zero.
        if (const BYTE* p = Take(sizeof v))
            std::memcpy(&v, p, sizeof v);
        return v;
    }
};

// SetFormat copies the block, so it may point into the feed buffer. The sample size is the image
// size for video, where 0 means variable, and nBlockAlign for sound, for example 4 for 16-bit
// stereo.
CMediaType TypeOf(bool video, const GUID& subtype, const BYTE* format, DWORD length)
{
    CMediaType type;
    type.SetType(video ? &MEDIATYPE_Video : &MEDIATYPE_Audio);
    type.SetSubtype(&subtype);
    type.SetFormatType(video ? &FORMAT_VideoInfo : &FORMAT_WaveFormatEx);
    type.SetFormat(const_cast<BYTE*>(format), length);
    if (video) {
        const DWORD image = reinterpret_cast<const VIDEOINFOHEADER*>(format)->bmiHeader.biSizeImage;
        type.SetSampleSize(image);
    } else {
        type.SetSampleSize(reinterpret_cast<const WAVEFORMATEX*>(format)->nBlockAlign);
    }
    return type;
}

class CFeedSource;

// Offers the one media type it was built with and makes no data itself: Feeder pushes samples
// through it and sets m_refused, which stays set to the end.
class CFeedPin : public CBaseOutputPin
{
public:
    CFeedPin(CFeedSource* filter, CCritSec* lock, HRESULT* phr, const CMediaType& type, long bufferSize);
    // The comparison covers the format block as well as the GUIDs, so a changed format is turned
    // down when connecting.
    HRESULT CheckMediaType(const CMediaType* type) override { return *type == m_type ? S_OK : S_FALSE; }
    HRESULT GetMediaType(int position, CMediaType* type) override
    {
        if (position < 0)
            return E_INVALIDARG;
        if (position > 0)
            return VFW_S_NO_MORE_ITEMS;
        *type = m_type;
        return S_OK;
    }
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override
    {
        // The receiver's wishes for count and size are overridden. The size is the stream's
        // largest sample, so Send can copy any sample whole, and an allocator granting less fails
        // the connection. With two buffers, Send waits while the receiver keeps both.
        request->cBuffers = 2;
        request->cbBuffer = m_bufferSize;
        // Allocators reject an alignment of 0.
        if (request->cbAlign < 1)
            request->cbAlign = 1;
        ALLOCATOR_PROPERTIES granted;
        HRESULT hr = allocator->SetProperties(request, &granted);
        return FAILED(hr) ? hr : granted.cbBuffer >= m_bufferSize ? S_OK : E_FAIL;
    }
    CMediaType m_type;
    bool m_refused = false;

private:
    long m_bufferSize;
};

// Owns its pins but has no thread: the thread that runs Feeder does the delivering.
class CFeedSource : public CBaseFilter
{
public:
    CFeedSource() : CBaseFilter(TEXT("feed source"), nullptr, &m_lock, CLSID_FeedSource) {}
    ~CFeedSource() override
    {
        for (CFeedPin* pin : m_pins)
            delete pin;
    }
    int GetPinCount() override { return static_cast<int>(m_pins.size()); }
    CBasePin* GetPin(int n) override { return n >= 0 && n < GetPinCount() ? m_pins[n] : nullptr; }
    CCritSec m_lock;
    std::vector<CFeedPin*> m_pins;
};

CFeedPin::CFeedPin(CFeedSource* filter, CCritSec* lock, HRESULT* phr, const CMediaType& type, long bufferSize)
    : CBaseOutputPin(TEXT("feed pin"), filter, lock, phr, L"Out"), m_type(type), m_bufferSize(bufferSize)
{
}

struct Stream {
    bool video;
    GUID subtype;
    std::vector<BYTE> format;
    // Starts at 1 so that a stream without samples still asks for a buffer size above 0, which an
    // allocator needs.
    long largest = 1;
};

// Returns the exit code, so that a caller can report and leave in one statement.
int Fail(const char* what, HRESULT hr)
{
    std::printf("error: %s hr=0x%08lx\n", what, static_cast<unsigned long>(hr));
    std::fflush(stdout);
    return 1;
}

std::wstring Wide(const char* text)
{
    std::wstring wide;
    // Each byte becomes one character. Going through unsigned char avoids sign extension: byte
    // 0xE9 gives 0x00E9, not 0xFFE9.
    for (; *text; ++text)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    return wide;
}

// A file that cannot be opened gives an empty vector, which ReadStreams then rejects for want of
// its first four bytes.
std::vector<BYTE> ReadAll(const char* path)
{
    std::vector<BYTE> bytes;
    if (FILE* f = std::fopen(path, "rb")) {
        BYTE buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(f);
    }
    return bytes;
}

// The streams and, in a first pass over the records, the largest sample of each.
bool ReadStreams(Reader& r, std::vector<Stream>& streams)
{
    const BYTE* magic = r.Take(4);
    if (!magic || std::memcmp(magic, "KVFD", 4) != 0)
        return false;
    const DWORD count = r.Get<DWORD>();
    // Testing ok ends the loop at the first failed read, however large the count.
    for (DWORD i = 0; i < count && r.ok; ++i) {
        Stream s;
        s.video = r.Get<BYTE>() == 0;
        const DWORD length = r.Get<DWORD>();
        const BYTE* format = r.Take(length);
        const BYTE* subtype = r.Take(sizeof(GUID));
        if (!format || !subtype)
            return false;
        s.format.assign(format, format + length);
        std::memcpy(&s.subtype, subtype, sizeof(GUID));
        streams.push_back(s);
    }
    // The scan works on a copy, so r stays at the first record, where Feeder::Run starts.
    Reader scan = r;
    while (scan.ok && scan.More()) {
        const BYTE stream = scan.Get<BYTE>(), kind = scan.Get<BYTE>();
        // Checked here for the whole feed, so that Run and Send can index pins and streams
        // directly.
        if (stream >= streams.size())
            return false;
        long size = 0;
        if (kind == 0) {
            const BYTE flags = scan.Get<BYTE>();
            // The start and stop times, 8 bytes each.
            scan.Take(16);
            if (flags & 4)
                scan.Take(scan.Get<DWORD>());
            size = static_cast<long>(scan.Get<DWORD>());
            // A filled sample of 1000 bytes counts as 1000 towards the largest but takes only 3
            // bytes of the feed.
            scan.Take(flags & 8 ? 3 : static_cast<size_t>(size));
        }
        streams[stream].largest = (std::max)(streams[stream].largest, size);
    }
    return scan.ok;
}

// Plays the records in feed order on the calling thread. It keeps a reference to the streams,
// which must outlive it.
struct Feeder {
    std::vector<CFeedPin*> pins;
    const std::vector<Stream>& streams;
    int delivered = 0, refused = 0;

    // A fill pointer selects the repeated triple; otherwise size bytes are copied from the feed.
    void Send(int stream, BYTE flags, REFERENCE_TIME start, REFERENCE_TIME stop, const BYTE* format, DWORD formatLength,
              const BYTE* bytes, DWORD size, const BYTE* fill)
    {
        CFeedPin* pin = pins[stream];
        // Later samples of a refused stream are neither sent nor counted: ten samples with the
        // fourth refused give 3 delivered and 1 refused.
        if (pin->m_refused)
            return; // a source stops at the first refusal
        IMediaSample* sample = nullptr;
        if (FAILED(pin->GetDeliveryBuffer(&sample, nullptr, nullptr, 0))) {
            ++refused;
            pin->m_refused = true;
            return;
        }
        BYTE* data = nullptr;
        sample->GetPointer(&data);
        if (fill)
            Fill(data, size, fill);
        else if (size)
            std::memcpy(data, bytes, size);
        sample->SetActualDataLength(static_cast<long>(size));
        sample->SetSyncPoint((flags & 2) ? TRUE : FALSE);
        if (flags & 1)
            sample->SetTime(&start, &stop);
        if (flags & 4) {
            const Stream& s = streams[stream];
            // Kind and subtype stay the stream's; only the format block is new. The sample keeps
            // its own copy of the type, so this one may end with the block.
            CMediaType type = TypeOf(s.video, s.subtype, format, formatLength);
            sample->SetMediaType(&type);
        }
        HRESULT hr = pin->Deliver(sample);
        // Gives the buffer back to the allocator; with only two of them, a kept reference would
        // soon block GetDeliveryBuffer.
        sample->Release();
        // S_FALSE counts as a refusal too: it is how a receiver says that it wants no more data.
        if (hr == S_OK) {
            ++delivered;
        } else {
            ++refused;
            pin->m_refused = true;
        }
    }

    void Run(Reader& r)
    {
        while (r.ok && r.More()) {
            const int stream = r.Get<BYTE>();
            const BYTE kind = r.Get<BYTE>();
            if (kind == 1) {
                // The end is passed on even for a stream that was refused.
                pins[stream]->DeliverEndOfStream();
            } else {
                const BYTE flags = r.Get<BYTE>();
                // Separate declarators are evaluated in order, so start is read before stop; as
                // arguments of one call their order would not be fixed.
                const REFERENCE_TIME start = r.Get<LONGLONG>(), stop = r.Get<LONGLONG>();
                DWORD formatLength = 0;
                const BYTE* format = nullptr;
                if (flags & 4) {
                    formatLength = r.Get<DWORD>();
                    format = r.Take(formatLength);
                }
                const DWORD size = r.Get<DWORD>();
                const BYTE* bytes = r.Take(flags & 8 ? 3 : size);
                // A record cut off by the end of the feed is not sent.
                if (r.ok)
                    Send(stream, flags, start, stop, format, formatLength, flags & 8 ? nullptr : bytes, size,
                         flags & 8 ? bytes : nullptr);
            }
        }
    }
};

InterleavingMode ModeOf(const std::string& name)
{
    if (name == "none")
        return INTERLEAVE_NONE;
    if (name == "full")
        return INTERLEAVE_FULL;
    if (name == "nonebuffered")
        return INTERLEAVE_NONE_BUFFERED;
    // Taken for "capture" and for any name not matched above.
    return INTERLEAVE_CAPTURE;
}

// Checks the feed before creating any COM object, then builds the graph from the file backwards:
// writer, multiplexer, options, source. Only when the graph has been started are the samples
// pushed in.
int Feed(int argc, char** argv)
{
    std::vector<BYTE> feed = ReadAll(argv[2]);
    // The reader points into feed, which therefore has to live until the feeder has finished.
    Reader reader{feed.data(), feed.data() + feed.size()};
    std::vector<Stream> streams;
    if (!ReadStreams(reader, streams))
        return Fail("feed file", E_INVALIDARG);

    ComPtr<IGraphBuilder> graph;
    HRESULT hr = graph.CoCreate(CLSID_FilterGraph, IID_IGraphBuilder);
    if (FAILED(hr))
        return Fail("filter graph", hr);
    ComPtr<IBaseFilter> writer, mux;
    if (FAILED(hr = writer.CoCreate(CLSID_FileWriter, IID_IBaseFilter)))
        return Fail("file writer", hr);
    if (FAILED(hr = mux.CoCreate(CLSID_AviDest, IID_IBaseFilter)))
        return Fail("avi mux", hr);
    ComPtr<IFileSinkFilter> sink;
    writer.QueryInterface(IID_IFileSinkFilter, sink);
    // The writer opens the output here, so a path that cannot be written ends the program before
    // anything is connected.
    if (FAILED(hr = sink->SetFileName(Wide(argv[1]).c_str(), nullptr)))
        return Fail("file name", hr);
    graph->AddFilter(writer, L"File Writer");
    graph->AddFilter(mux, L"AVI Mux");
    if (FAILED(hr = graph->ConnectDirect(FindPin(mux, PINDIR_OUTPUT), FindPin(writer, PINDIR_INPUT), nullptr)))
        return Fail("mux to writer", hr);

    ComPtr<IConfigAviMux> config;
    ComPtr<IConfigInterleaving> interleaving;
    mux.QueryInterface(IID_IConfigAviMux, config);
    mux.QueryInterface(IID_IConfigInterleaving, interleaving);
    // Options come in pairs from the third argument on; a last key without a value and unknown
    // keys are passed over.
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const long value = std::atol(argv[i + 1]);
        // Milliseconds to units of 100 nanoseconds: 500 becomes 5000000. Only the two interleaving
        // options use it.
        REFERENCE_TIME time = static_cast<REFERENCE_TIME>(value) * 10000;
        if (key == "oldindex")
            config->SetOutputCompatibilityIndex(value != 0);
        else if (key == "master")
            config->SetMasterStream(value);
        else if (key == "mode")
            interleaving->put_Mode(ModeOf(argv[i + 1]));
        else if (key == "leave")
            interleaving->put_Interleaving(&time, nullptr);
        else if (key == "preroll")
            interleaving->put_Interleaving(nullptr, &time);
    }

    CFeedSource* source = new CFeedSource();
    ComPtr<IBaseFilter> sourceFilter;
    // A new filter starts with a reference count of 0. This query takes the first reference, and
    // sourceFilter owns the filter from then on.
    source->NonDelegatingQueryInterface(IID_IBaseFilter, sourceFilter.OutVoid());
    for (const Stream& s : streams) {
        HRESULT hrPin = S_OK;
        CMediaType type = TypeOf(s.video, s.subtype, s.format.data(), static_cast<DWORD>(s.format.size()));
        source->m_pins.push_back(new CFeedPin(source, &source->m_lock, &hrPin, type, s.largest));
    }
    graph->AddFilter(sourceFilter, L"Feed");
    // Pins connect in feed order, and the multiplexer's input is looked up anew for each, after
    // the one before is connected.
    for (CFeedPin* pin : source->m_pins) {
        if (FAILED(hr = graph->ConnectDirect(pin, FindUnconnectedPin(mux, PINDIR_INPUT), &pin->m_type)))
            return Fail("feed to mux", hr);
    }

    ComPtr<IMediaControl> control;
    ComPtr<IMediaEvent> events;
    graph.QueryInterface(IID_IMediaControl, control);
    graph.QueryInterface(IID_IMediaEvent, events);
    // Run may return S_FALSE while the graph is still changing state, and that passes: the samples
    // it waits for come from this thread below.
    if (FAILED(hr = control->Run()))
        return Fail("run", hr);
    Feeder feeder{source->m_pins, streams};
    feeder.Run(reader);
    std::printf("delivered=%d\nrefused=%d\n", feeder.delivered, feeder.refused);

    // The end of every stream completes the graph; an error aborts it.
    for (;;) {
        long code = 0;
        LONG_PTR one = 0, two = 0;
        // Three seconds without an event end the wait, and the output then simply shows no
        // completion.
        if (events->GetEvent(&code, &one, &two, 3000) != S_OK)
            break;
        std::printf("event=%ld,0x%08lx\n", code, static_cast<unsigned long>(one));
        // Parameters may hold memory or references, so they are freed only after printing.
        events->FreeEventParams(code, one, two);
        if (code == EC_COMPLETE || code == EC_ERRORABORT)
            break;
    }
    hr = control->Stop();
    // A failed stop shows in the output but not in the exit code.
    std::printf("stop=0x%08lx\n", static_cast<unsigned long>(hr));
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::printf("error: usage: kvavifeed OUT.avi FEED [options]\n");
        return 1;
    }
    CoInitialize(nullptr);
    // Feed holds its COM pointers as locals, so they are released on every return, before
    // CoUninitialize.
    const int code = Feed(argc, argv);
    CoUninitialize();
    return code;
}
