// The file source as programs reach it, through the system class id and the graph
// builder: the file's type, reads at any offset and length through IAsyncReader
// (synchronous and queued), flushing, and the connection that only a pin reading
// through IAsyncReader may complete.
#include <gtest/gtest.h>

#include "peers.h"

#include <vfw.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

EXTERN_C const CLSID CLSID_NullRenderer;

namespace
{

std::wstring TempFile(const std::wstring& name)
{
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + std::to_wstring(GetCurrentProcessId()) + name;
}

void WriteFileBytes(const std::wstring& path, const std::vector<BYTE>& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// The bytes of a string literal, without its terminating zero.
template <size_t N> std::vector<BYTE> Text(const char (&text)[N])
{
    return std::vector<BYTE>(text, text + N - 1);
}

// A RIFF file of that form type with one chunk.
std::vector<BYTE> Riff(const char* form)
{
    std::string text = std::string("RIFF\x1c\x00\x00\x00", 8) + std::string(form, 4) +
                       std::string("JUNK\x10\x00\x00\x00", 8) + std::string(16, '.');
    return std::vector<BYTE>(text.begin(), text.end());
}

// Bytes that differ at every offset within a period longer than any read below.
std::vector<BYTE> Pattern(size_t size)
{
    std::vector<BYTE> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<BYTE>((i * 7 + i / 251) % 253);
    return bytes;
}

IBaseFilter* CreateReader()
{
    IBaseFilter* filter = nullptr;
    CoCreateInstance(CLSID_AsyncReader, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                     reinterpret_cast<void**>(&filter));
    return filter;
}

HRESULT LoadInto(IBaseFilter* filter, const std::wstring& path, const AM_MEDIA_TYPE* type = nullptr)
{
    IFileSourceFilter* source = nullptr;
    HRESULT hr = filter->QueryInterface(IID_IFileSourceFilter, reinterpret_cast<void**>(&source));
    if (FAILED(hr))
        return hr;
    hr = source->Load(path.c_str(), type);
    source->Release();
    return hr;
}

// Whether the object's code lives in the stand-in's DLL (and not in the system's).
bool IsStandIn(IUnknown* object)
{
    HMODULE module = nullptr;
    void* code = **reinterpret_cast<void***>(object);
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(code), &module);
    return module && module == GetModuleHandleW(L"KvAsyncReader.dll");
}

// A pin's filter, its reference released.
IBaseFilter* FilterOf(IPin* pin)
{
    PIN_INFO info = {};
    if (!pin || FAILED(pin->QueryPinInfo(&info)) || !info.pFilter)
        return nullptr;
    info.pFilter->Release();
    return info.pFilter;
}

// A byte-stream sink that asks the upstream pin for IAsyncReader while connecting, as
// a demultiplexer does, or (pull false) does not.
class CPullSink;

class CPullSinkPin : public CBasePin
{
public:
    CPullSinkPin(CPullSink* filter, CCritSec* lock, HRESULT* phr);
    HRESULT CheckConnect(IPin* pin) override;
    HRESULT CheckMediaType(const CMediaType* type) override
    {
        return IsEqualGUID(*type->Type(), MEDIATYPE_Stream) ? S_OK : S_FALSE;
    }
    STDMETHODIMP BeginFlush() override { return S_OK; }
    STDMETHODIMP EndFlush() override { return S_OK; }

private:
    CPullSink* m_sink;
};

class CPullSink : public CBaseFilter
{
public:
    explicit CPullSink(bool pull)
        : CBaseFilter(TEXT("pull sink"), nullptr, &m_lock, GUID_NULL), m_pull(pull), m_pin(this, &m_lock, nullptr)
    {
    }
    int GetPinCount() override { return 1; }
    CBasePin* GetPin(int n) override { return n == 0 ? &m_pin : nullptr; }
    CCritSec m_lock;
    bool m_pull;
    CPullSinkPin m_pin;
};

CPullSinkPin::CPullSinkPin(CPullSink* filter, CCritSec* lock, HRESULT* phr)
    : CBasePin(TEXT("pull sink input"), filter, lock, phr, L"in", PINDIR_INPUT), m_sink(filter)
{
}

HRESULT CPullSinkPin::CheckConnect(IPin* pin)
{
    HRESULT hr = CBasePin::CheckConnect(pin);
    if (FAILED(hr) || !m_sink->m_pull)
        return hr;
    IAsyncReader* reader = nullptr;
    hr = pin->QueryInterface(IID_IAsyncReader, reinterpret_cast<void**>(&reader));
    if (SUCCEEDED(hr))
        reader->Release();
    return hr;
}

// A loaded reader over a file of pattern bytes, with its IAsyncReader and an
// allocator for queued reads.
class ReaderTest : public ::testing::Test
{
protected:
    static constexpr LONG kFileSize = 100000;

    void SetUp() override
    {
        m_bytes = Pattern(kFileSize);
        m_path = TempFile(L"reads.bin");
        WriteFileBytes(m_path, m_bytes);
        m_filter = CreateReader();
        ASSERT_TRUE(m_filter);
        ASSERT_EQ(S_OK, LoadInto(m_filter, m_path));
        m_pin = PinOf(m_filter, PINDIR_OUTPUT);
        ASSERT_TRUE(m_pin);
        ASSERT_EQ(S_OK, m_pin->QueryInterface(IID_IAsyncReader, reinterpret_cast<void**>(&m_reader)));
        ALLOCATOR_PROPERTIES props = {16, 8192, 1, 0};
        ASSERT_EQ(S_OK, m_reader->RequestAllocator(nullptr, &props, &m_allocator));
        ASSERT_EQ(S_OK, m_allocator->Commit());
    }

    void TearDown() override
    {
        if (m_allocator) {
            m_allocator->Decommit();
            m_allocator->Release();
        }
        if (m_reader)
            m_reader->Release();
        if (m_pin)
            m_pin->Release();
        if (m_filter)
            m_filter->Release();
        DeleteFileW(m_path.c_str());
    }

    IMediaSample* Sample(LONGLONG position, LONG length)
    {
        IMediaSample* sample = nullptr;
        EXPECT_EQ(S_OK, m_allocator->GetBuffer(&sample, nullptr, nullptr, 0));
        if (!sample)
            return nullptr;
        REFERENCE_TIME start = position * UNITS, stop = (position + length) * UNITS;
        sample->SetTime(&start, &stop);
        return sample;
    }

    // What the file holds from position on, at most length bytes.
    std::vector<BYTE> Expected(LONGLONG position, LONG length) const
    {
        if (position >= kFileSize)
            return {};
        LONGLONG end = position + length < kFileSize ? position + length : kFileSize;
        return std::vector<BYTE>(m_bytes.begin() + position, m_bytes.begin() + end);
    }

    static std::vector<BYTE> Content(IMediaSample* sample)
    {
        BYTE* data = nullptr;
        sample->GetPointer(&data);
        return std::vector<BYTE>(data, data + sample->GetActualDataLength());
    }

    ComScope m_com;
    std::vector<BYTE> m_bytes;
    std::wstring m_path;
    IBaseFilter* m_filter = nullptr;
    IPin* m_pin = nullptr;
    IAsyncReader* m_reader = nullptr;
    IMemAllocator* m_allocator = nullptr;
};

struct ReadCase {
    LONGLONG position;
    LONG length;
    HRESULT result;
};

// Whole reads, reads cut short by the end of the file, and reads past it.
const ReadCase kReads[] = {
    {0, 16, S_OK},        {1, 1, S_OK},           {4093, 8192, S_OK},   {99990, 10, S_OK},
    {99990, 11, S_FALSE}, {99999, 8000, S_FALSE}, {100000, 1, S_FALSE}, {250000, 512, S_FALSE},
};

} // namespace

TEST(AsyncReaderStandIn, TheSystemClassAndTheGraphBuilderGiveTheStandIn)
{
    ComScope com;
    std::wstring path = TempFile(L"movie.avi");
    WriteFileBytes(path, Riff("AVI "));
    IBaseFilter* direct = CreateReader();
    ASSERT_TRUE(direct);
    EXPECT_TRUE(IsStandIn(direct));
    direct->Release();

    IGraphBuilder* graph = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                     reinterpret_cast<void**>(&graph)));
    IBaseFilter* source = nullptr;
    ASSERT_EQ(S_OK, graph->AddSourceFilter(path.c_str(), L"Source", &source));
    EXPECT_TRUE(IsStandIn(source));
    CLSID clsid = GUID_NULL;
    source->GetClassID(&clsid);
    EXPECT_EQ(CLSID_AsyncReader, clsid);
    source->Release();
    graph->Release();
    DeleteFileW(path.c_str());
}

TEST(AsyncReaderStandIn, TheFileTypeComesFromItsBytesThenItsExtension)
{
    ComScope com;
    // The wildcard (no known type) is whatever the system registers for any file:
    // never one of the known types.
    struct {
        const wchar_t* name;
        std::vector<BYTE> bytes;
        GUID subtype;
    } cases[] = {
        {L"movie.avi", Riff("AVI "), MEDIASUBTYPE_Avi},
        {L"movie.dat", Riff("AVI "), MEDIASUBTYPE_Avi},
        {L"sound.wav", Riff("WAVE"), MEDIASUBTYPE_WAVE},
        {L"sound.avi", Riff("WAVE"), MEDIASUBTYPE_WAVE},
        {L"system.mpg", Text("\x00\x00\x01\xba\x21\x00\x01\x00\x01\x80\x00\x01\x00\x00\x01\xbb"),
         MEDIASUBTYPE_MPEG1System},
        {L"video.m1v", Text("\x00\x00\x01\xb3\x14\x00\xf0\x13"), MEDIASUBTYPE_MPEG1Video},
        {L"notes.mp3", Text("These are notes."), MEDIASUBTYPE_MPEG1Audio},
        {L"notes.txt", Text("These are notes."), GUID_NULL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "file " << std::string(c.name, c.name + std::wcslen(c.name)));
        std::wstring path = TempFile(c.name);
        WriteFileBytes(path, c.bytes);
        IBaseFilter* filter = CreateReader();
        ASSERT_TRUE(filter);
        EXPECT_EQ(nullptr, PinOf(filter, PINDIR_OUTPUT)); // no pin before a file
        ASSERT_EQ(S_OK, LoadInto(filter, path));
        EXPECT_EQ(E_UNEXPECTED, LoadInto(filter, path));

        IFileSourceFilter* source = nullptr;
        ASSERT_EQ(S_OK, filter->QueryInterface(IID_IFileSourceFilter, reinterpret_cast<void**>(&source)));
        LPOLESTR name = nullptr;
        AM_MEDIA_TYPE type = {};
        ASSERT_EQ(S_OK, source->GetCurFile(&name, &type));
        EXPECT_EQ(path, name);
        CoTaskMemFree(name);
        EXPECT_EQ(MEDIATYPE_Stream, type.majortype);
        if (IsEqualGUID(c.subtype, GUID_NULL)) {
            for (const GUID& known : {MEDIASUBTYPE_Avi, MEDIASUBTYPE_WAVE, MEDIASUBTYPE_MPEG1System,
                                      MEDIASUBTYPE_MPEG1Video, MEDIASUBTYPE_MPEG1Audio})
                EXPECT_NE(known, type.subtype);
        } else {
            EXPECT_EQ(c.subtype, type.subtype);
        }
        FreeMediaType(type);

        // The pin offers that one type.
        IPin* pin = PinOf(filter, PINDIR_OUTPUT);
        ASSERT_TRUE(pin);
        IEnumMediaTypes* types = nullptr;
        ASSERT_EQ(S_OK, pin->EnumMediaTypes(&types));
        AM_MEDIA_TYPE* offered[2] = {};
        ULONG fetched = 0;
        EXPECT_EQ(S_FALSE, types->Next(2, offered, &fetched));
        ASSERT_EQ(1u, fetched);
        EXPECT_EQ(MEDIATYPE_Stream, offered[0]->majortype);
        DeleteMediaType(offered[0]);
        types->Release();
        pin->Release();
        source->Release();
        filter->Release();
        DeleteFileW(path.c_str());
    }
}

TEST(AsyncReaderStandIn, LoadTakesTheGivenTypeAndRefusesAMissingFile)
{
    ComScope com;
    std::wstring path = TempFile(L"given.bin");
    WriteFileBytes(path, Riff("AVI "));
    AM_MEDIA_TYPE given = {};
    given.majortype = MEDIATYPE_Stream;
    given.subtype = MEDIASUBTYPE_WAVE;
    IBaseFilter* filter = CreateReader();
    ASSERT_EQ(S_OK, LoadInto(filter, path, &given));
    IFileSourceFilter* source = nullptr;
    filter->QueryInterface(IID_IFileSourceFilter, reinterpret_cast<void**>(&source));
    LPOLESTR name = nullptr;
    AM_MEDIA_TYPE type = {};
    ASSERT_EQ(S_OK, source->GetCurFile(&name, &type));
    EXPECT_EQ(MEDIASUBTYPE_WAVE, type.subtype);
    CoTaskMemFree(name);
    FreeMediaType(type);
    source->Release();
    filter->Release();

    filter = CreateReader();
    ASSERT_EQ(S_OK, filter->QueryInterface(IID_IFileSourceFilter, reinterpret_cast<void**>(&source)));
    name = reinterpret_cast<LPOLESTR>(1);
    EXPECT_EQ(E_FAIL, source->GetCurFile(&name, nullptr));
    EXPECT_EQ(nullptr, name);
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), source->Load(TempFile(L"missing.avi").c_str(), nullptr));
    EXPECT_EQ(E_FAIL, source->GetCurFile(&name, nullptr));
    source->Release();
    filter->Release();
    DeleteFileW(path.c_str());
}

TEST_F(ReaderTest, SyncReadsAtOffsetsAndLengths)
{
    LONGLONG total = 0, available = 0;
    ASSERT_EQ(S_OK, m_reader->Length(&total, &available));
    EXPECT_EQ(kFileSize, total);
    EXPECT_EQ(kFileSize, available);
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(testing::Message() << "read " << c.length << " at " << c.position);
        std::vector<BYTE> buffer(c.length, 0xEE);
        EXPECT_EQ(c.result, m_reader->SyncRead(c.position, c.length, buffer.data()));
        std::vector<BYTE> expected = Expected(c.position, c.length);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin()));

        IMediaSample* sample = Sample(c.position, c.length);
        ASSERT_TRUE(sample);
        EXPECT_EQ(c.result, m_reader->SyncReadAligned(sample));
        EXPECT_EQ(expected, Content(sample));
        REFERENCE_TIME start = 0, stop = 0;
        sample->GetTime(&start, &stop);
        EXPECT_EQ(c.position * UNITS, start);
        EXPECT_EQ((c.position + static_cast<LONGLONG>(expected.size())) * UNITS, stop);
        sample->Release();
    }
    // A sample smaller than the read it names is refused.
    IMediaSample* sample = Sample(0, 8193);
    EXPECT_EQ(E_INVALIDARG, m_reader->SyncReadAligned(sample));
    EXPECT_EQ(E_INVALIDARG, m_reader->Request(sample, 0));
    sample->Release();
}

TEST_F(ReaderTest, QueuedReadsComeBackInOrderWithTheirData)
{
    for (int round = 0; round < 2; ++round) {
        size_t count = sizeof kReads / sizeof kReads[0];
        std::vector<IMediaSample*> samples;
        for (size_t i = 0; i < count; ++i) {
            samples.push_back(Sample(kReads[i].position, kReads[i].length));
            ASSERT_EQ(S_OK, m_reader->Request(samples.back(), 100 + i));
        }
        for (size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(testing::Message() << "request " << i);
            IMediaSample* sample = nullptr;
            DWORD_PTR user = 0;
            EXPECT_EQ(kReads[i].result, m_reader->WaitForNext(5000, &sample, &user));
            EXPECT_EQ(samples[i], sample);
            EXPECT_EQ(100 + i, user);
            if (sample) {
                EXPECT_EQ(Expected(kReads[i].position, kReads[i].length), Content(sample));
            }
        }
        for (IMediaSample* sample : samples)
            sample->Release();
    }
    IMediaSample* sample = reinterpret_cast<IMediaSample*>(1);
    DWORD_PTR user = 1;
    DWORD before = GetTickCount();
    EXPECT_EQ(VFW_E_TIMEOUT, m_reader->WaitForNext(100, &sample, &user));
    EXPECT_GE(GetTickCount() - before, 90u);
    EXPECT_EQ(nullptr, sample);
}

TEST_F(ReaderTest, FlushReleasesAWaiterAndHandsBackEveryRequest)
{
    // A thread waiting for a request that never comes is let go by the flush.
    HRESULT waited = S_OK;
    IMediaSample* got = reinterpret_cast<IMediaSample*>(1);
    DWORD released = 0;
    std::thread waiter([&] {
        DWORD_PTR user = 0;
        waited = m_reader->WaitForNext(INFINITE, &got, &user);
        released = GetTickCount();
    });
    Sleep(200);
    DWORD flushed = GetTickCount();
    ASSERT_EQ(S_OK, m_reader->BeginFlush());
    waiter.join();
    EXPECT_EQ(VFW_E_WRONG_STATE, waited);
    EXPECT_EQ(nullptr, got);
    EXPECT_LT(released - flushed, 1000u);
    ASSERT_EQ(S_OK, m_reader->EndFlush());

    // Requests queued before a flush all come back, read or cancelled, then the
    // flush answers at once; no request is taken until it ends.
    std::vector<IMediaSample*> samples;
    for (int i = 0; i < 8; ++i) {
        samples.push_back(Sample(i * 8192, 8192));
        ASSERT_EQ(S_OK, m_reader->Request(samples.back(), i));
    }
    ASSERT_EQ(S_OK, m_reader->BeginFlush());
    IMediaSample* extra = Sample(0, 16);
    if (extra) {
        EXPECT_EQ(VFW_E_WRONG_STATE, m_reader->Request(extra, 99));
        extra->Release();
    }
    for (int i = 0; i < 8; ++i) {
        IMediaSample* sample = nullptr;
        DWORD_PTR user = 0;
        HRESULT hr = m_reader->WaitForNext(0, &sample, &user);
        EXPECT_TRUE(hr == S_OK || hr == VFW_E_WRONG_STATE) << std::hex << hr;
        EXPECT_EQ(samples[i], sample);
        EXPECT_EQ(static_cast<DWORD_PTR>(i), user);
        if (hr == S_OK) {
            EXPECT_EQ(Expected(i * 8192, 8192), Content(sample));
        }
    }
    IMediaSample* sample = reinterpret_cast<IMediaSample*>(1);
    DWORD_PTR user = 0;
    EXPECT_EQ(VFW_E_WRONG_STATE, m_reader->WaitForNext(INFINITE, &sample, &user));
    EXPECT_EQ(nullptr, sample);
    ASSERT_EQ(S_OK, m_reader->EndFlush());

    ASSERT_EQ(S_OK, m_reader->Request(samples[3], 7));
    EXPECT_EQ(S_OK, m_reader->WaitForNext(5000, &sample, &user));
    EXPECT_EQ(samples[3], sample);
    EXPECT_EQ(7u, user);
    for (IMediaSample* s : samples)
        s->Release();
}

TEST_F(ReaderTest, OnlyAPinThatAsksForTheReaderMayConnect)
{
    IBaseFilter* nullRenderer = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_NullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                     reinterpret_cast<void**>(&nullRenderer)));
    struct {
        const char* peer;
        IBaseFilter* filter;
        HRESULT result;
    } cases[] = {
        {"null renderer", nullRenderer, VFW_E_NO_TRANSPORT},
        {"sink that does not pull", Take(new CPullSink(false)), VFW_E_NO_TRANSPORT},
        {"sink that pulls", Take(new CPullSink(true)), S_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.peer);
        IPin* in = PinOf(c.filter, PINDIR_INPUT);
        ASSERT_TRUE(in);
        EXPECT_EQ(c.result, m_pin->Connect(in, nullptr));
        IPin* peer = nullptr;
        EXPECT_EQ(c.result == S_OK ? S_OK : VFW_E_NOT_CONNECTED, in->ConnectedTo(&peer));
        if (peer)
            peer->Release();
        EXPECT_EQ(c.result == S_OK, m_pin->ConnectedTo(&peer) == S_OK);
        if (peer)
            peer->Release();
        if (c.result == S_OK) {
            AM_MEDIA_TYPE type = {};
            ASSERT_EQ(S_OK, m_pin->ConnectionMediaType(&type));
            EXPECT_EQ(MEDIATYPE_Stream, type.majortype);
            FreeMediaType(type);
            m_pin->Disconnect();
            in->Disconnect();
        }
        in->Release();
        c.filter->Release();
    }
}

TEST(AsyncReaderStandIn, RenderFilePutsTheDemultiplexerBeforeTheRenderer)
{
    ComScope com;
    // A real AVI of the system's own making: one uncompressed frame.
    std::wstring path = TempFile(L"frame.avi");
    DeleteFileW(path.c_str());
    PAVIFILE avi = nullptr;
    AVIFileInit();
    ASSERT_EQ(S_OK, AVIFileOpenW(&avi, path.c_str(), OF_CREATE | OF_WRITE, nullptr));
    AVISTREAMINFOW info = {};
    info.fccType = streamtypeVIDEO;
    info.dwScale = 1;
    info.dwRate = 5;
    info.dwSuggestedBufferSize = 16 * 16 * 3;
    SetRect(&info.rcFrame, 0, 0, 16, 16);
    PAVISTREAM stream = nullptr;
    ASSERT_EQ(S_OK, AVIFileCreateStreamW(avi, &stream, &info));
    BITMAPINFOHEADER bih = {sizeof bih, 16, 16, 1, 24, BI_RGB, 16 * 16 * 3};
    ASSERT_EQ(S_OK, AVIStreamSetFormat(stream, 0, &bih, sizeof bih));
    std::vector<BYTE> frame(16 * 16 * 3, 0x80);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(S_OK, AVIStreamWrite(stream, i, 1, frame.data(), static_cast<LONG>(frame.size()), AVIIF_KEYFRAME,
                                       nullptr, nullptr));
    AVIStreamRelease(stream);
    AVIFileRelease(avi);
    AVIFileExit();

    IGraphBuilder* graph = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                     reinterpret_cast<void**>(&graph)));
    IBaseFilter* nullRenderer = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_NullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                     reinterpret_cast<void**>(&nullRenderer)));
    ASSERT_EQ(S_OK, graph->AddFilter(nullRenderer, L"Null Renderer"));
    ASSERT_EQ(S_OK, graph->RenderFile(path.c_str(), nullptr));

    // Null Renderer <- demultiplexer <- our file source.
    IPin* rendererIn = PinOf(nullRenderer, PINDIR_INPUT);
    IPin* videoOut = nullptr;
    ASSERT_EQ(S_OK, rendererIn->ConnectedTo(&videoOut));
    IBaseFilter* splitter = FilterOf(videoOut);
    IPin* splitterIn = PinOf(splitter, PINDIR_INPUT);
    ASSERT_TRUE(splitterIn);
    IPin* sourceOut = nullptr;
    ASSERT_EQ(S_OK, splitterIn->ConnectedTo(&sourceOut));
    EXPECT_TRUE(IsStandIn(FilterOf(sourceOut)));
    AM_MEDIA_TYPE type = {};
    ASSERT_EQ(S_OK, sourceOut->ConnectionMediaType(&type));
    EXPECT_EQ(MEDIATYPE_Stream, type.majortype);
    EXPECT_EQ(MEDIASUBTYPE_Avi, type.subtype);
    FreeMediaType(type);
    ASSERT_EQ(S_OK, videoOut->ConnectionMediaType(&type));
    EXPECT_EQ(MEDIATYPE_Video, type.majortype);
    FreeMediaType(type);

    // Run to the end: the demultiplexer reads the whole file through the reader.
    IMediaControl* control = nullptr;
    IMediaEvent* events = nullptr;
    graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
    graph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(&events));
    IMediaFilter* clockless = nullptr;
    graph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&clockless));
    clockless->SetSyncSource(nullptr);
    clockless->Release();
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    long code = 0;
    EXPECT_EQ(S_OK, events->WaitForCompletion(10000, &code));
    EXPECT_EQ(EC_COMPLETE, code);
    control->Stop();
    control->Release();
    events->Release();
    sourceOut->Release();
    splitterIn->Release();
    videoOut->Release();
    rendererIn->Release();
    nullRenderer->Release();
    graph->Release();
    DeleteFileW(path.c_str());
}
