// The capture stand-ins as programs reach them, through the system class ids: the
// file writer's IStream and sample writes, the capture graph builder's
// SetOutputFileName, which must make the system's AVI multiplexer write a whole file,
// and the multiplexer's end of a file against a sample that comes too late. (The files'
// layout is read back by test_avimux.py.)
#include <gtest/gtest.h>

#include "peers.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{

std::wstring TempFile(const wchar_t* name)
{
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + std::to_wstring(GetCurrentProcessId()) + name;
}

std::vector<BYTE> ReadAll(const std::wstring& path)
{
    std::vector<BYTE> bytes;
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    DWORD size = GetFileSize(file, nullptr);
    bytes.resize(size);
    DWORD read = 0;
    ReadFile(file, bytes.data(), size, &read, nullptr);
    CloseHandle(file);
    return bytes;
}

DWORD Le32(const BYTE* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24);
}

// Counts the chunks with that id inside the "movi" list of an AVI file.
int CountMoviChunks(const std::vector<BYTE>& avi, const char* id, bool* hasIndex)
{
    *hasIndex = false;
    int count = 0;
    size_t pos = 12;
    while (pos + 8 <= avi.size()) {
        DWORD size = Le32(&avi[pos + 4]);
        if (std::memcmp(&avi[pos], "LIST", 4) == 0 && pos + 12 <= avi.size() &&
            std::memcmp(&avi[pos + 8], "movi", 4) == 0) {
            size_t end = pos + 8 + size;
            size_t p = pos + 12;
            while (p + 8 <= end && p + 8 <= avi.size()) {
                DWORD chunk = Le32(&avi[p + 4]);
                if (std::memcmp(&avi[p], id, 4) == 0)
                    ++count;
                p += 8 + chunk + (chunk & 1);
            }
        } else if (std::memcmp(&avi[pos], "idx1", 4) == 0) {
            *hasIndex = true;
        }
        pos += 8 + size + (size & 1);
    }
    return count;
}

// The whole-file facts a reader starts from: the first RIFF covers the file, and the
// main header's stream count and first-RIFF frame count.
struct AviSummary {
    bool whole = false;
    DWORD streams = 0, frames = 0;
};

AviSummary Summarize(const std::vector<BYTE>& avi)
{
    AviSummary s;
    if (avi.size() < 88 || std::memcmp(avi.data(), "RIFF", 4) != 0 || std::memcmp(&avi[8], "AVI ", 4) != 0 ||
        std::memcmp(&avi[24], "avih", 4) != 0)
        return s;
    s.whole = Le32(&avi[4]) + 8 == avi.size();
    s.frames = Le32(&avi[32 + 16]);
    s.streams = Le32(&avi[32 + 24]);
    return s;
}

// A sample that holds the thread delivering it inside the input pin's Receive, after
// the pin's state check and before the multiplexer sees it, until it is let go.
class CHeldSample : public IMediaSample
{
public:
    CHeldSample()
        : m_entered(CreateEventW(nullptr, TRUE, FALSE, nullptr)), m_go(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
        MakeTestType(&m_type);
        m_data.resize(m_type.GetSampleSize(), 0x55);
    }
    ~CHeldSample()
    {
        CloseHandle(m_entered);
        CloseHandle(m_go);
    }
    HANDLE m_entered, m_go;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IMediaSample)) {
            *ppv = static_cast<IMediaSample*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    // The first property the pin reads.
    STDMETHODIMP IsDiscontinuity() override
    {
        SetEvent(m_entered);
        WaitForSingleObject(m_go, 10000);
        return S_FALSE;
    }
    STDMETHODIMP GetPointer(BYTE** data) override
    {
        *data = m_data.data();
        return S_OK;
    }
    STDMETHODIMP_(long) GetSize() override { return static_cast<long>(m_data.size()); }
    STDMETHODIMP GetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) override
    {
        *start = 400000000; // far beyond the frames written
        *stop = *start + 400000;
        return S_OK;
    }
    STDMETHODIMP SetTime(REFERENCE_TIME*, REFERENCE_TIME*) override { return S_OK; }
    STDMETHODIMP IsSyncPoint() override { return S_OK; }
    STDMETHODIMP SetSyncPoint(BOOL) override { return S_OK; }
    STDMETHODIMP SetDiscontinuity(BOOL) override { return S_OK; }
    STDMETHODIMP IsPreroll() override { return S_FALSE; }
    STDMETHODIMP SetPreroll(BOOL) override { return S_OK; }
    STDMETHODIMP_(long) GetActualDataLength() override { return static_cast<long>(m_data.size()); }
    STDMETHODIMP SetActualDataLength(long) override { return S_OK; }
    STDMETHODIMP GetMediaType(AM_MEDIA_TYPE** type) override
    {
        *type = nullptr;
        return S_FALSE;
    }
    STDMETHODIMP SetMediaType(AM_MEDIA_TYPE*) override { return S_OK; }
    STDMETHODIMP GetMediaTime(LONGLONG*, LONGLONG*) override { return VFW_E_MEDIA_TIME_NOT_SET; }
    STDMETHODIMP SetMediaTime(LONGLONG*, LONGLONG*) override { return S_OK; }

private:
    CMediaType m_type;
    std::vector<BYTE> m_data;
};

class CaptureStandIn : public ::testing::Test
{
protected:
    ComScope com;
};

} // namespace

TEST_F(CaptureStandIn, FileWriterStreamAndSamplesLandInTheFile)
{
    IBaseFilter* writer = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FileWriter, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                     reinterpret_cast<void**>(&writer)));
    {
        // Before a name is set there is no file, and nothing makes one.
        ComPtr<IStream> unnamed;
        ASSERT_EQ(S_OK, FindPin(writer, PINDIR_INPUT).QueryInterface(IID_IStream, unnamed));
        ULONG done = 7;
        EXPECT_EQ(E_UNEXPECTED, unnamed->Write("x", 1, &done));
        EXPECT_EQ(0u, done);
        LARGE_INTEGER start = {};
        EXPECT_EQ(E_UNEXPECTED, unnamed->Seek(start, STREAM_SEEK_SET, nullptr));
        EXPECT_TRUE(FAILED(writer->Pause()));
    }
    IFileSinkFilter* sink = nullptr;
    ASSERT_EQ(S_OK, writer->QueryInterface(IID_IFileSinkFilter, reinterpret_cast<void**>(&sink)));
    std::wstring path = TempFile(L"kv_writer.bin");
    ASSERT_EQ(S_OK, sink->SetFileName(path.c_str(), nullptr));
    LPOLESTR name = nullptr;
    ASSERT_EQ(S_OK, sink->GetCurFile(&name, nullptr));
    EXPECT_STREQ(path.c_str(), name);
    CoTaskMemFree(name);

    IAMFilterMiscFlags* flags = nullptr;
    ASSERT_EQ(S_OK, writer->QueryInterface(IID_IAMFilterMiscFlags, reinterpret_cast<void**>(&flags)));
    EXPECT_EQ(static_cast<ULONG>(AM_FILTER_MISC_FLAGS_IS_RENDERER), flags->GetMiscFlags());
    flags->Release();

    IPin* in = PinOf(writer, PINDIR_INPUT);
    IStream* stream = nullptr;
    ASSERT_EQ(S_OK, in->QueryInterface(IID_IStream, reinterpret_cast<void**>(&stream)));
    ASSERT_EQ(S_OK, writer->Pause()); // opens the file afresh
    ULONG done = 0;
    EXPECT_EQ(S_OK, stream->Write("HEADERxxDATA", 12, &done));
    EXPECT_EQ(12u, done);
    LARGE_INTEGER six;
    six.QuadPart = 6;
    ULARGE_INTEGER where;
    EXPECT_EQ(S_OK, stream->Seek(six, STREAM_SEEK_SET, &where));
    EXPECT_EQ(6u, where.QuadPart);
    EXPECT_EQ(S_OK, stream->Write("--", 2, &done));
    STATSTG stat;
    EXPECT_EQ(S_OK, stream->Stat(&stat, STATFLAG_NONAME));
    EXPECT_EQ(12u, stat.cbSize.QuadPart);
    // A file that cannot be opened fails at once, and the name stays as it was.
    EXPECT_NE(S_OK, sink->SetFileName(L"Z:\\no\\such\\folder\\x.avi", nullptr));
    ULARGE_INTEGER size;
    size.QuadPart = 10;
    EXPECT_EQ(S_OK, stream->SetSize(size));
    EXPECT_EQ(S_OK, writer->Stop());
    // Still open after the stop: a multiplexer finishes its file then.
    LARGE_INTEGER zero = {};
    EXPECT_EQ(S_OK, stream->Seek(zero, STREAM_SEEK_SET, nullptr));
    EXPECT_EQ(S_OK, stream->Write("h", 1, &done));
    // A file that cannot be opened fails at once, and the name stays as it was.
    EXPECT_NE(S_OK, sink->SetFileName(L"Z:\\no\\such\\folder\\x.avi", nullptr));
    ASSERT_EQ(S_OK, sink->GetCurFile(&name, nullptr));
    EXPECT_STREQ(path.c_str(), name);
    CoTaskMemFree(name);
    stream->Release();
    in->Release();
    sink->Release();
    EXPECT_EQ(0u, writer->Release());

    std::vector<BYTE> bytes = ReadAll(path);
    EXPECT_EQ(std::string("hEADER--DA"), std::string(bytes.begin(), bytes.end()));
    DeleteFileW(path.c_str());
}

TEST_F(CaptureStandIn, BuilderMakesMuxAndWriterAndTheSystemMuxWritesAWholeAvi)
{
    IGraphBuilder* graph = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                     reinterpret_cast<void**>(&graph)));
    ICaptureGraphBuilder* builder = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_CaptureGraphBuilder, nullptr, CLSCTX_INPROC_SERVER, IID_ICaptureGraphBuilder,
                                     reinterpret_cast<void**>(&builder)));
    ASSERT_EQ(S_OK, builder->SetFiltergraph(graph));
    std::wstring path = TempFile(L"kv_builder.avi");
    DeleteFileW(path.c_str());
    IBaseFilter* mux = nullptr;
    IFileSinkFilter* sink = nullptr;
    ASSERT_EQ(S_OK, builder->SetOutputFileName(&MEDIASUBTYPE_Avi, path.c_str(), &mux, &sink));
    ASSERT_NE(nullptr, mux);
    ASSERT_NE(nullptr, sink);
    CLSID clsid;
    mux->GetClassID(&clsid);
    EXPECT_TRUE(IsEqualCLSID(CLSID_AviDest, clsid));
    IPin* muxOut = PinOf(mux, PINDIR_OUTPUT);
    IPin* peer = nullptr;
    ASSERT_EQ(S_OK, muxOut->ConnectedTo(&peer));
    peer->Release();
    muxOut->Release();
    sink->Release();

    CTestSource* ours = CTestSource::Create();
    ours->Pin()->m_limit = 25;
    IBaseFilter* source = Take(ours);
    ASSERT_EQ(S_OK, graph->AddFilter(source, L"Source"));
    IPin* muxIn = PinOf(mux, PINDIR_INPUT);
    ASSERT_EQ(S_OK, graph->Connect(ours->Pin(), muxIn));
    muxIn->Release();

    IMediaControl* control = nullptr;
    IMediaEvent* events = nullptr;
    graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
    graph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(&events));
    ASSERT_EQ(S_OK, control->Run());
    long code = 0;
    EXPECT_EQ(S_OK, events->WaitForCompletion(10000, &code));
    EXPECT_EQ(EC_COMPLETE, code);
    EXPECT_EQ(S_OK, control->Stop());

    // Disconnected, the writer still holds the finished file and never makes it anew: a
    // late write through its stream changes those bytes and no others.
    const size_t finished = ReadAll(path).size();
    {
        ComPtr<IPin> writerIn = ConnectedPin(FindPin(mux, PINDIR_OUTPUT));
        ComPtr<IStream> stream;
        ASSERT_EQ(S_OK, writerIn.QueryInterface(IID_IStream, stream));
        EXPECT_EQ(S_OK, graph->Disconnect(writerIn));
        LARGE_INTEGER start = {};
        ULONG done = 0;
        EXPECT_EQ(S_OK, stream->Seek(start, STREAM_SEEK_SET, nullptr));
        EXPECT_EQ(S_OK, stream->Write("RIFF", 4, &done));
    }
    EXPECT_EQ(finished, ReadAll(path).size());
    control->Release();
    events->Release();
    mux->Release();
    builder->Release();
    EXPECT_EQ(0u, graph->Release());
    EXPECT_EQ(0u, source->Release());

    std::vector<BYTE> avi = ReadAll(path);
    AviSummary summary = Summarize(avi);
    EXPECT_TRUE(summary.whole);
    EXPECT_EQ(1u, summary.streams);
    EXPECT_EQ(25u, summary.frames);
    bool hasIndex = false;
    EXPECT_EQ(25, CountMoviChunks(avi, "00db", &hasIndex) + CountMoviChunks(avi, "00dc", &hasIndex));
    EXPECT_TRUE(hasIndex);
    DeleteFileW(path.c_str());
}

TEST_F(CaptureStandIn, BuilderVersionTwoAndOtherTypes)
{
    ICaptureGraphBuilder2* builder = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_ICaptureGraphBuilder2, reinterpret_cast<void**>(&builder)));
    std::wstring path = TempFile(L"kv_builder2.avi");
    IBaseFilter* mux = nullptr;
    // Without a graph of its own the builder makes one.
    ASSERT_EQ(S_OK, builder->SetOutputFileName(&MEDIASUBTYPE_Avi, path.c_str(), &mux, nullptr));
    IGraphBuilder* graph = nullptr;
    ASSERT_EQ(S_OK, builder->GetFiltergraph(&graph));
    IEnumFilters* filters = nullptr;
    graph->EnumFilters(&filters);
    IBaseFilter* filter = nullptr;
    int count = 0;
    while (filters->Next(1, &filter, nullptr) == S_OK) {
        ++count;
        filter->Release();
    }
    filters->Release();
    EXPECT_EQ(2, count);
    EXPECT_EQ(E_POINTER, builder->SetOutputFileName(&MEDIASUBTYPE_Avi, nullptr, &mux, nullptr));
    mux->Release();
    graph->Release();
    builder->Release();
}

TEST_F(CaptureStandIn, ASampleHeldAcrossStopIsRefusedAndTheFileStaysWhole)
{
    ComPtr<IGraphBuilder> graph;
    ASSERT_EQ(S_OK, graph.CoCreate(CLSID_FilterGraph, IID_IGraphBuilder));
    ComPtr<ICaptureGraphBuilder2> builder;
    ASSERT_EQ(S_OK, builder.CoCreate(CLSID_CaptureGraphBuilder2, IID_ICaptureGraphBuilder2));
    ASSERT_EQ(S_OK, builder->SetFiltergraph(graph));
    std::wstring path = TempFile(L"kv_held.avi");
    ComPtr<IBaseFilter> mux;
    ASSERT_EQ(S_OK, builder->SetOutputFileName(&MEDIASUBTYPE_Avi, path.c_str(), mux.Out(), nullptr));
    CTestSource* ours = CTestSource::Create(); // streams until it is stopped
    ComPtr<IBaseFilter> source = ComPtr<IBaseFilter>::Adopt(Take(ours));
    ASSERT_EQ(S_OK, graph->AddFilter(source, L"Source"));
    ComPtr<IPin> muxIn = FindPin(mux, PINDIR_INPUT);
    ASSERT_EQ(S_OK, graph->Connect(ours->Pin(), muxIn));
    ComPtr<IMemInputPin> input;
    ASSERT_EQ(S_OK, muxIn.QueryInterface(IID_IMemInputPin, input));
    ComPtr<IMediaControl> control;
    graph.QueryInterface(IID_IMediaControl, control);
    ASSERT_EQ(S_OK, control->Run());
    Sleep(200);

    // The sample has passed the pin's state check when Stop comes.
    CHeldSample held;
    HRESULT late = S_OK;
    std::thread deliver([&] { late = input->Receive(&held); });
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(held.m_entered, 5000));
    EXPECT_EQ(S_OK, control->Stop());
    SetEvent(held.m_go);
    deliver.join();
    EXPECT_EQ(VFW_E_WRONG_STATE, late);
    const int written = ours->Pin()->m_frames;
    input.Reset();
    muxIn.Reset();
    control.Reset();
    mux.Reset();
    builder.Reset();
    graph.Reset();
    source.Reset();

    // The finished file as it was: one stream, the frames the source made (its last one
    // may have come after the multiplexer stopped), its index.
    std::vector<BYTE> avi = ReadAll(path);
    AviSummary summary = Summarize(avi);
    EXPECT_TRUE(summary.whole);
    EXPECT_EQ(1u, summary.streams);
    EXPECT_GE(summary.frames + 1, static_cast<DWORD>(written));
    EXPECT_LE(summary.frames, static_cast<DWORD>(written));
    bool hasIndex = false;
    EXPECT_EQ(static_cast<int>(summary.frames), CountMoviChunks(avi, "00db", &hasIndex));
    EXPECT_TRUE(hasIndex);
    DeleteFileW(path.c_str());
}
