// The SWF writer filter: its COM surface, and a real graph that feeds it pictures
// from a small source of ours, some of them shorter than a whole picture.
#include <gtest/gtest.h>

#include <streams.h>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "SwfWriterFilter.h"
#include "dsbase/comptr.h"

#include "SwfMovie.h"
#include "TempFiles.h"

namespace
{

const CLSID CLSID_FrameSource = {0x1b0e7d55, 0x35b2, 0x4c4e, {0x9a, 0x77, 0x2f, 0x10, 0x5e, 0x61, 0x20, 0x01}};
// A row of 32 pixels at 3 bytes is 96 bytes, already a multiple of four. Bitmap rows need no
// padding then, and width * height * 3 is the true size; another width could break that.
const LONG kWidth = 32, kHeight = 8;
// In units of 100 nanoseconds.
const REFERENCE_TIME kFrameTime = 1000000; // 10 a second

// Frame n is all one grey of 20 * n; frames listed as short carry only the first half
// of their rows (the bottom ones, as bitmaps are stored).
class CFramePin : public CSourceStream
{
public:
    CFramePin(HRESULT* phr, CSource* filter) : CSourceStream(TEXT("frames"), phr, filter, L"Out") {}

    // CSourceStream offers this one type when pins connect, and its default check accepts no
    // other.
    HRESULT GetMediaType(CMediaType* type) override
    {
        type->InitMediaType();
        type->SetType(&MEDIATYPE_Video);
        type->SetSubtype(&MEDIASUBTYPE_RGB24);
        type->SetFormatType(&FORMAT_VideoInfo);
        auto* vih = reinterpret_cast<VIDEOINFOHEADER*>(type->AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
        vih->AvgTimePerFrame = kFrameTime;
        vih->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        vih->bmiHeader.biWidth = kWidth;
        // A positive height means that the bottom row is stored first.
        vih->bmiHeader.biHeight = kHeight;
        vih->bmiHeader.biPlanes = 1;
        vih->bmiHeader.biBitCount = 24;
        vih->bmiHeader.biSizeImage = kWidth * kHeight * 3;
        type->SetSampleSize(kWidth * kHeight * 3);
        return S_OK;
    }
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override
    {
        request->cBuffers = 2;
        request->cbBuffer = kWidth * kHeight * 3;
        ALLOCATOR_PROPERTIES granted;
        return allocator->SetProperties(request, &granted);
    }
    // Called on the stream's worker thread until it returns S_FALSE, upon which the base class
    // sends the end of the stream.
    HRESULT FillBuffer(IMediaSample* sample) override
    {
        if (m_frame >= m_frames)
            return S_FALSE;
        BYTE* data = nullptr;
        sample->GetPointer(&data);
        long size = kWidth * kHeight * 3;
        // Equal bytes give equal blue, green and red. The value must fit a byte, so greys stay
        // distinct up to frame 12, at 240.
        std::memset(data, 20 * m_frame, static_cast<size_t>(size));
        bool cut = std::find(m_short.begin(), m_short.end(), m_frame) != m_short.end();
        // A cut sample reports 384 of its 768 bytes, four rows of eight. The rest of the buffer is
        // still filled with grey, so a writer that ignored the reported length would show grey
        // there instead of black.
        sample->SetActualDataLength(cut ? size / 2 : size);
        // Frame 2, for example, runs from 2000000 to 3000000, without a gap to its neighbours.
        REFERENCE_TIME start = m_frame * kFrameTime, stop = start + kFrameTime;
        sample->SetTime(&start, &stop);
        sample->SetSyncPoint(TRUE);
        ++m_frame;
        return S_OK;
    }

    // Set both before the graph runs, since FillBuffer reads them from the worker thread.
    int m_frames = 6;
    std::vector<int> m_short;

private:
    // Not set back anywhere, so a source delivers its pictures once.
    int m_frame = 0;
};

class CFrameSource : public CSource
{
public:
    CFrameSource(HRESULT* phr) : CSource(TEXT("frame source"), nullptr, CLSID_FrameSource, phr)
    {
        // The pin adds itself to the filter in its base constructor, and CSource deletes it;
        // nothing here may delete it as well.
        m_pin = new CFramePin(phr, this);
    }
    CFramePin* m_pin;
};

struct ComScope {
    ComScope() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ComScope() { CoUninitialize(); }
};

// Members are destroyed in reverse order, so every interface pointer is released before ComScope
// closes COM.
struct Graph {
    ComScope com; // first in, last out
    ComPtr<IGraphBuilder> graph;
    // These two raw pointers own nothing. The filters live through the references held by the
    // ComPtr members below and by the graph.
    CFrameSource* source = nullptr;
    CSwfWriterFilter* writer = nullptr;
    ComPtr<IBaseFilter> sourceFilter;
    ComPtr<IBaseFilter> writerFilter;

    Graph()
    {
        graph.CoCreate(CLSID_FilterGraph);
        HRESULT hr = S_OK;
        source = new CFrameSource(&hr);
        // A new filter starts with a reference count of zero; this query takes the first
        // reference.
        source->NonDelegatingQueryInterface(IID_IBaseFilter, sourceFilter.OutVoid());
        writer = new CSwfWriterFilter(&hr);
        writer->NonDelegatingQueryInterface(IID_IBaseFilter, writerFilter.OutVoid());
        graph->AddFilter(sourceFilter, L"source");
        graph->AddFilter(writerFilter, L"FlashWriter");
    }
    // Runs the graph until the writer has closed its file.
    HRESULT RunToEnd()
    {
        // ConnectDirect puts no other filter in between, so the writer gets exactly the samples
        // made above. Its audio pin stays unconnected.
        HRESULT hr = graph->ConnectDirect(source->GetPin(0), writer->GetPin(0), nullptr);
        if (FAILED(hr))
            return hr;
        ComPtr<IMediaControl> control;
        graph.QueryInterface(control);
        hr = control->Run();
        BOOL finished = FALSE;
        for (int i = 0; i < 1000 && !finished && SUCCEEDED(hr); ++i) {
            Sleep(10);
            writer->IsFinished(&finished);
        }
        control->Stop();
        HRESULT result = E_FAIL;
        writer->GetResult(&result);
        return finished ? result : E_FAIL;
    }
};

} // namespace

TEST(SwfWriterFilter, InterfacesPinsAndFileName)
{
    Graph g;
    EXPECT_EQ(g.writer->GetPinCount(), 2);
    EXPECT_STREQ(g.writer->GetPin(0)->Name(), L"Video");
    EXPECT_STREQ(g.writer->GetPin(1)->Name(), L"Audio");
    EXPECT_EQ(g.writer->GetPin(2), nullptr);
    for (const IID* iid : {&IID_IFileSinkFilter, &IID_IMediaSeeking, &IID_IAMFilterMiscFlags, &IID_ISwfWriter}) {
        ComPtr<IUnknown> unk;
        EXPECT_EQ(g.writerFilter.QueryInterface(*iid, unk), S_OK);
    }
    EXPECT_EQ(g.writer->GetMiscFlags(), static_cast<ULONG>(AM_FILTER_MISC_FLAGS_IS_RENDERER));
    DWORD caps = 0;
    g.writer->GetCapabilities(&caps);
    // The flags for reading the current position (0x8) and the duration (0x20), with none that
    // allows seeking.
    EXPECT_EQ(caps, 0x28u);
    DWORD ask = AM_SEEKING_CanGetDuration;
    EXPECT_EQ(g.writer->CheckCapabilities(&ask), S_OK);
    ask = AM_SEEKING_CanSeekAbsolute;
    EXPECT_EQ(g.writer->CheckCapabilities(&ask), S_FALSE);
    EXPECT_EQ(g.writer->SetTimeFormat(&TIME_FORMAT_FRAME), E_INVALIDARG);
    // Starts at -1 so that a 0 proves the call wrote it.
    LONGLONG position = -1;
    EXPECT_EQ(g.writer->GetCurrentPosition(&position), S_OK);
    EXPECT_EQ(position, 0);

    EXPECT_EQ(g.writer->SetFileName(nullptr, nullptr), E_POINTER);
    // One character more than MAX_PATH, which is 260.
    std::wstring tooLong(261, L'a');
    HRESULT hr = g.writer->SetFileName(tooLong.c_str(), nullptr);
    // A plain Win32 error number is positive, and SUCCEEDED would take it for success.
    EXPECT_TRUE(FAILED(hr)) << std::hex << hr; // a failure, not the bare error number
    LPOLESTR name = nullptr;
    AM_MEDIA_TYPE type;
    // The refused name was not kept: the call succeeds but hands out null.
    ASSERT_EQ(g.writer->GetCurFile(&name, &type), S_OK);
    EXPECT_EQ(name, nullptr);
    ASSERT_EQ(g.writer->SetFileName(L"C:\\movie.swf", nullptr), S_OK);
    ASSERT_EQ(g.writer->GetCurFile(&name, &type), S_OK);
    EXPECT_STREQ(name, L"C:\\movie.swf");
    // The name handed out is the caller's to free.
    CoTaskMemFree(name);
}

TEST(SwfWriterFilter, WritesEveryPictureAndBlacksOutShortSamples)
{
    Graph g;
    g.source->m_pin->m_short = {2};
    std::wstring swf = TempPath(L"writer filter.swf");
    // Removes a file left by an earlier run, which could otherwise be read as this run's result.
    DeleteFileW(swf.c_str());
    ASSERT_EQ(g.writer->SetFileName(swf.c_str(), nullptr), S_OK);
    SwfOptions options;
    options.frameRate = 10;
    options.keyFrameTime = 5;
    // At this depth the pictures are written as DefineBitsLossless2, the tag the loop below
    // collects.
    options.colorDepth = 32;
    options.noPlayer = 1;
    g.writer->SetOptions(&options);
    ASSERT_EQ(g.RunToEnd(), S_OK);

    swf::Movie movie;
    ASSERT_EQ(swf::ReadMovie(ReadAll(swf), movie), swf::ReadResult::Ok);
    // SWF measures in twips, 20 to a pixel, so 640 here.
    EXPECT_EQ(movie.frame.xmax, kWidth * 20);
    EXPECT_EQ(movie.CountFrames(), 7); // six pictures, the first one too, and the closing frame
    // Every picture is a key frame (all its pixels change); the short one's top half is black.
    std::vector<std::vector<uint8_t>> bitmaps;
    for (const swf::Tag& t : movie.tags) {
        if (t.code != swf::TagDefineBitsLossless2)
            continue;
        std::vector<uint8_t> pixels(kWidth * kHeight * 4);
        uLongf size = static_cast<uLongf>(pixels.size());
        // The first 7 bytes of the tag are the id (2), the format (1), the width (2) and the
        // height (2); zlib data follows. It unpacks to 4 bytes a pixel with alpha first, so red is
        // at offset 1.
        ASSERT_EQ(uncompress(pixels.data(), &size, t.data.data() + 7, static_cast<uLong>(t.data.size() - 7)), Z_OK);
        bitmaps.push_back(pixels);
    }
    ASSERT_EQ(bitmaps.size(), 6u);
    EXPECT_EQ(bitmaps[0][1], 0);  // frame 0: grey 0, red byte of the first pixel
    EXPECT_EQ(bitmaps[1][1], 20); // frame 1 was not lost to measuring the rate
    const std::vector<uint8_t>& cut = bitmaps[2];
    EXPECT_EQ(cut[1], 0);                               // top row: not in the sample
    EXPECT_EQ(cut[(kHeight - 1) * kWidth * 4 + 1], 40); // bottom row: from the sample
    // The picture after the short one is whole again, top row included.
    EXPECT_EQ(bitmaps[3][1], 60);
    DeleteFileW(swf.c_str());
}

TEST(SwfWriterFilter, AFileThatCannotBeOpenedFailsTheRun)
{
    Graph g;
    // Naming a file does not open it, so even a missing folder gives S_OK here. The failure shows
    // only in the result of the run.
    ASSERT_EQ(g.writer->SetFileName(L"Z:\\no such folder\\x\\movie.swf", nullptr), S_OK);
    SwfOptions options;
    options.frameRate = 10;
    g.writer->SetOptions(&options);
    HRESULT hr = g.RunToEnd();
    EXPECT_TRUE(FAILED(hr)) << std::hex << hr;
}
