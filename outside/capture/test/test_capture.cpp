// The capture stand-ins as programs reach them, through the system class ids: the
// file writer's IStream and sample writes, and the capture graph builder's
// SetOutputFileName, which must make the system's AVI multiplexer write a whole file.
#include <gtest/gtest.h>

#include "peers.h"

#include <cstdio>
#include <cstring>
#include <string>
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
    control->Release();
    events->Release();
    mux->Release();
    builder->Release();
    EXPECT_EQ(0u, graph->Release());
    EXPECT_EQ(0u, source->Release());

    std::vector<BYTE> avi = ReadAll(path);
    ASSERT_GT(avi.size(), 12u);
    EXPECT_EQ(0, std::memcmp(avi.data(), "RIFF", 4));
    EXPECT_EQ(0, std::memcmp(avi.data() + 8, "AVI ", 4));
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
