// The capture filter on the real screen: a window of this process shows a known
// picture; the filter runs in a system graph into a sink of ours. Pixels, cursor,
// highlight, scaling, the frame grid under load and prompt state changes.
#include <gtest/gtest.h>

#include "QVScrCap.h"
#include "ScrCapPin.h"
#include "ScreenGrab.h"
#include "scrcap_fixture.h"
#include "peers.h"

#include <vfw.h>

#include <cstring>
#include <memory>
#include <utility>

namespace
{

const RECT kWindow = {100, 100, 356, 228}; // 256 x 128

class ScrCapScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetCursorPos(1500, 1000); // away from the window unless a test moves it
        window.reset(new CPatternWindow(kWindow.left, kWindow.top, 256, 128));
        HRESULT hr;
        filter = CQVScrCap::CreateInstance(&hr);
        filter->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&base));
        control = filter;
    }
    void TearDown() override
    {
        graph.reset();
        EXPECT_EQ(0u, base->Release());
        window.reset();
    }
    // Configures the filter as the recorder does and connects it to a frame sink.
    void Build(const RECT& area, double fps, double scale = 1.0, BOOL cursor = FALSE)
    {
        control->Reset();
        control->SetFrameRate(fps);
        ASSERT_EQ(S_OK, control->SetScrRect(area.left, area.top, area.right, area.bottom, scale, 8));
        control->SetCaptureCursor(cursor);
        control->SetHighlightParams(FALSE, 28, 2, 0);
        control->SetCaptureLayeredWindows(FALSE);
        graph.reset(new CCaptureGraph(base, filter->OutputPin()));
        ASSERT_TRUE(graph->Connected());
    }
    std::vector<BYTE> LastFrame()
    {
        std::vector<CFrameSink::Frame> frames = graph->m_sink->Frames();
        return frames.empty() ? std::vector<BYTE>() : frames.back().bytes;
    }

    ComScope com;
    std::unique_ptr<CPatternWindow> window;
    CQVScrCap* filter = nullptr;
    IBaseFilter* base = nullptr;
    IQVScrCapControl* control = nullptr;
    std::unique_ptr<CCaptureGraph> graph;
};

// Reads of the screen that fail: the calls after the first `first` ones, `count` of them.
class FailingScreen
{
public:
    FailingScreen(LONG first, LONG count)
    {
        s_calls = 0;
        s_first = first;
        s_count = count;
        g_pfnScreenCopy = Copy;
    }
    ~FailingScreen()
    {
        g_pfnScreenCopy = BitBlt;
        g_dwLastingGrabFailureMs = 10000;
    }

private:
    static BOOL WINAPI Copy(HDC to, int x, int y, int w, int h, HDC from, int fx, int fy, DWORD rop)
    {
        const LONG n = InterlockedIncrement(&s_calls);
        if (n > s_first && n <= s_first + s_count) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        return BitBlt(to, x, y, w, h, from, fx, fy, rop);
    }
    static LONG s_calls, s_first, s_count;
};
LONG FailingScreen::s_calls, FailingScreen::s_first, FailingScreen::s_count;

// The events the graph has raised so far, but the clock's.
std::vector<std::pair<long, LONG_PTR>> GraphEvents(IGraphBuilder* graph)
{
    std::vector<std::pair<long, LONG_PTR>> seen;
    ComPtr<IMediaEvent> events;
    ComPtr<IGraphBuilder>(graph).QueryInterface(IID_IMediaEvent, events);
    long code;
    LONG_PTR one, two;
    while (events->GetEvent(&code, &one, &two, 0) == S_OK) {
        if (code != EC_CLOCK_CHANGED)
            seen.push_back({code, one});
        events->FreeEventParams(code, one, two);
    }
    return seen;
}

// GDI's own 8-bit copy of a screen area: the bitmap read back with the screen's colour
// table (into format, whose header gives the size); FALSE when GDI fails.
BOOL GdiEightBitCopy(const RECT& area, VIDEOINFO* format, BYTE* picture)
{
    const LONG width = area.right - area.left, height = area.bottom - area.top;
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    SelectObject(memory, old);
    const int lines = GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), picture,
                                reinterpret_cast<BITMAPINFO*>(&format->bmiHeader), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    DeleteDC(screen);
    return lines == height;
}

// The picture of the pattern with a cursor drawn the way Windows draws one.
std::vector<BYTE> WithCursor(std::vector<BYTE> picture, int width, int height, HCURSOR cursor, POINT at)
{
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    memcpy(bits, picture.data(), picture.size());
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    ICONINFO ii;
    GetIconInfo(cursor, &ii);
    DrawIconEx(dc, at.x - ii.xHotspot, at.y - ii.yHotspot, cursor, 0, 0, 0, nullptr, DI_NORMAL);
    DeleteObject(ii.hbmMask);
    if (ii.hbmColor)
        DeleteObject(ii.hbmColor);
    GdiFlush();
    memcpy(picture.data(), bits, picture.size());
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return picture;
}

} // namespace

TEST_F(ScrCapScreen, FramesHoldTheScreenExactlyInTwentyFourBits)
{
    Build(kWindow, 10);
    BITMAPINFOHEADER h = graph->m_sink->Header();
    EXPECT_EQ(24, h.biBitCount); // RGB32 is never used: the first type that connects is RGB24
    EXPECT_EQ(256, h.biWidth);
    EXPECT_EQ(128, h.biHeight);
    ASSERT_EQ(S_OK, graph->Run());
    ASSERT_TRUE(graph->WaitForFrames(2, 5000));
    EXPECT_TRUE(LastFrame() == ExpectedPattern(kWindow, kWindow, 0));

    // A follow-mouse step: same size elsewhere, taking effect between two frames.
    const RECT moved = {kWindow.left + 64, kWindow.top + 32, kWindow.right + 64, kWindow.bottom + 32};
    size_t before = graph->m_sink->FrameCount();
    ASSERT_EQ(S_OK, control->SetScrRect(moved.left, moved.top, moved.right, moved.bottom, 1.0, 8));
    ASSERT_TRUE(graph->WaitForFrames(before + 2, 5000));
    std::vector<BYTE> frame = LastFrame();
    std::vector<BYTE> expected = ExpectedPattern(moved, kWindow, 0);
    for (int y = 0; y < 96; ++y) // the part of the moved area that the window covers
        for (int x = 0; x < 192; ++x)
            ASSERT_EQ(PixelAt(expected, 256, 128, x, y), PixelAt(frame, 256, 128, x, y)) << x << "," << y;
    EXPECT_EQ(S_OK, graph->Stop());
}

TEST_F(ScrCapScreen, CursorAtItsHotSpotAfterTheFirstRefreshAndHighlightUnderIt)
{
    const POINT at = {kWindow.left + 120, kWindow.top + 64};
    SetCursorPos(at.x, at.y);
    SetCursor(window->m_cursor);
    CPatternWindow::Pump(100);
    Build(kWindow, 10, 1.0, TRUE);
    control->SetHighlightParams(TRUE, 20, 3, RGB(255, 0, 0));
    ASSERT_EQ(S_OK, graph->Run());
    ASSERT_TRUE(graph->WaitForFrames(12, 6000));
    EXPECT_EQ(S_OK, graph->Stop());
    std::vector<CFrameSink::Frame> frames = graph->m_sink->Frames();

    const POINT rel = {at.x - kWindow.left, at.y - kWindow.top};
    const std::vector<BYTE> plain = ExpectedPattern(kWindow, kWindow, 0);
    // The first frame has no cursor yet, only the circle.
    const std::vector<BYTE>& first = frames.front().bytes;
    EXPECT_EQ(RGB(255, 0, 0), PixelAt(first, 256, 128, rel.x, rel.y - 20 + 1));
    EXPECT_EQ(PixelAt(plain, 256, 128, rel.x, rel.y), PixelAt(first, 256, 128, rel.x, rel.y));

    // The last one has the window's own cursor (a cross) at its hot spot over the circle.
    const std::vector<BYTE>& last = frames.back().bytes;
    ASSERT_GE(frames.back().start, 9000000);
    int ring = 0;
    for (POINT p :
         {POINT{rel.x + 19, rel.y}, POINT{rel.x - 20, rel.y}, POINT{rel.x, rel.y + 19}, POINT{rel.x, rel.y - 20}})
        ring += PixelAt(last, 256, 128, p.x, p.y) == RGB(255, 0, 0) ||
                PixelAt(last, 256, 128, p.x + 1, p.y + 1) == RGB(255, 0, 0);
    EXPECT_GE(ring, 3);
    EXPECT_EQ(PixelAt(plain, 256, 128, rel.x - 10, rel.y + 10), PixelAt(last, 256, 128, rel.x - 10, rel.y + 10));

    // Without the highlight the frame is the pattern with the cross drawn in, nothing else.
    graph.reset();
    Build(kWindow, 10, 1.0, TRUE);
    ASSERT_EQ(S_OK, graph->Run());
    ASSERT_TRUE(graph->WaitForFrames(12, 6000));
    EXPECT_EQ(S_OK, graph->Stop());
    EXPECT_TRUE(LastFrame() == WithCursor(plain, 256, 128, window->m_cursor, rel));
}

// The single grab of an area that the main frame uses to see whether the screen moved.
TEST_F(ScrCapScreen, SingleGrabTellsWhetherTheAreaChanged)
{
    const size_t size = 256 * 3 * 128;
    auto kept = [](const ScreenGrabState& state) { return std::vector<BYTE>(state.pPrevious, state.pPrevious + size); };
    ScreenGrabState state(FALSE, kWindow.left, kWindow.top, kWindow.right, kWindow.bottom);
    ASSERT_TRUE(GrabScreenRect(&state, TRUE)); // the first grab counts as a change
    EXPECT_TRUE(kept(state) == ExpectedPattern(kWindow, kWindow, 0));
    EXPECT_FALSE(GrabScreenRect(&state, TRUE));

    window->SetVariant(1);
    EXPECT_TRUE(GrabScreenRect(&state, FALSE)); // changed, but the kept picture stays
    EXPECT_TRUE(kept(state) == ExpectedPattern(kWindow, kWindow, 0));
    EXPECT_TRUE(GrabScreenRect(&state, TRUE)); // still changed; now kept
    EXPECT_TRUE(kept(state) == ExpectedPattern(kWindow, kWindow, 1));
    EXPECT_FALSE(GrabScreenRect(&state, TRUE));

    ScreenGrabState empty(FALSE, 10, 10, 10, 20);
    EXPECT_FALSE(GrabScreenRect(&empty, TRUE));
    EXPECT_EQ(nullptr, empty.pPrevious);
}

TEST_F(ScrCapScreen, PointerOutsideTheAreaDrawsNothing)
{
    SetCursorPos(kWindow.right + 40, kWindow.top + 10);
    Build(kWindow, 10, 1.0, TRUE);
    control->SetHighlightParams(TRUE, 20, 3, RGB(255, 0, 0));
    ASSERT_EQ(S_OK, graph->Run());
    ASSERT_TRUE(graph->WaitForFrames(10, 6000));
    EXPECT_EQ(S_OK, graph->Stop());
    EXPECT_TRUE(LastFrame() == ExpectedPattern(kWindow, kWindow, 0));
}

TEST_F(ScrCapScreen, HalfScaleStretchesTheWholeArea)
{
    Build(kWindow, 10, 0.5);
    BITMAPINFOHEADER h = graph->m_sink->Header();
    ASSERT_EQ(128, h.biWidth);
    ASSERT_EQ(64, h.biHeight);
    ASSERT_EQ(S_OK, graph->Run());
    ASSERT_TRUE(graph->WaitForFrames(2, 5000));
    EXPECT_EQ(S_OK, graph->Stop());
    std::vector<BYTE> frame = LastFrame();
    // Every 8x8 block of the window is a 4x4 block of the picture; its middle keeps the colour.
    for (int by = 0; by < 16; ++by)
        for (int bx = 0; bx < 32; ++bx)
            ASSERT_EQ(PatternColour(bx * 8, by * 8), PixelAt(frame, 128, 64, bx * 4 + 1, by * 4 + 2))
                << bx << "," << by;
}

TEST_F(ScrCapScreen, StartsKeepTheGridAndJumpWhenGrabbingFallsBehind)
{
    // A thousand frames a second of most of the screen cannot be kept.
    const LONGLONG frameTime = 10000;
    graph.reset();
    Build({0, 0, 1600, 1200}, 1000);
    graph->m_sink->m_keepBytes = false;
    ASSERT_EQ(S_OK, graph->Run());
    CPatternWindow::Pump(1500);
    EXPECT_EQ(S_OK, graph->Stop());
    std::vector<CFrameSink::Frame> frames = graph->m_sink->Frames();
    ASSERT_GT(frames.size(), 10u);
    EXPECT_EQ(0, frames[0].start);
    int skipped = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(0, frames[i].start % frameTime) << i;
        EXPECT_EQ(frames[i].start + frameTime, frames[i].stop);
        if (i > 0) {
            EXPECT_GT(frames[i].start, frames[i - 1].start);
            skipped += frames[i].start - frames[i - 1].start > frameTime;
        }
        if (i > 1) {
            // No backlog: after the first frame (which starts at 0 whenever it comes) the
            // starts keep pace with the time the frames arrive.
            LONGLONG arrived = static_cast<LONGLONG>(frames[i].arrivalMs - frames[1].arrivalMs);
            LONGLONG started = (frames[i].start - frames[1].start) / 10000;
            EXPECT_LT(std::llabs(arrived - started), 150) << i;
        }
    }
    EXPECT_GT(skipped, 0);
    double fps = 0;
    control->GetRealFPS(&fps);
    EXPECT_GT(fps, 0.5 * frames.size() / 1.5);
    EXPECT_LT(fps, 2.0 * frames.size() / 1.5);
}

TEST_F(ScrCapScreen, LowestRateStillStopsPausesAndMovesAtOnce)
{
    Build(kWindow, 0.01); // one frame every 100 s
    ASSERT_EQ(S_OK, graph->Run());
    ASSERT_TRUE(graph->WaitForFrames(1, 5000));
    CPatternWindow::Pump(200); // now waiting for the slot at 100 s

    DWORD t0 = GetTickCount();
    EXPECT_EQ(S_OK, control->SetScrRect(kWindow.left + 8, kWindow.top, kWindow.right + 8, kWindow.bottom, 1.0, 8));
    EXPECT_LT(GetTickCount() - t0, 500u);
    t0 = GetTickCount();
    EXPECT_TRUE(SUCCEEDED(graph->Pause()));
    EXPECT_LT(GetTickCount() - t0, 1000u);
    FILTER_STATE state;
    EXPECT_EQ(VFW_S_CANT_CUE, base->GetState(0, &state));
    EXPECT_EQ(State_Paused, state);
    EXPECT_EQ(1, graph->m_sink->m_flushes); // running -> paused flushes downstream
    ASSERT_EQ(S_OK, graph->Run());
    CPatternWindow::Pump(100);
    t0 = GetTickCount();
    EXPECT_EQ(S_OK, graph->Stop());
    EXPECT_LT(GetTickCount() - t0, 1000u);
    EXPECT_EQ(1u, graph->m_sink->FrameCount());
}

TEST_F(ScrCapScreen, OneFilterServesTwoGraphsInARow)
{
    Build(kWindow, 20);
    ASSERT_EQ(S_OK, graph->Run());
    ASSERT_TRUE(graph->WaitForFrames(3, 5000));
    EXPECT_EQ(S_OK, graph->Stop());
    double first = 0;
    control->GetRealFPS(&first);
    EXPECT_GT(first, 0.0);

    // While the pin is connected its samples are sized for the connection's picture:
    // after Reset only that size is taken.
    const RECT smaller = {kWindow.left, kWindow.top, kWindow.left + 128, kWindow.top + 64};
    control->Reset();
    EXPECT_EQ(E_FAIL, control->SetScrRect(smaller.left, smaller.top, smaller.right, smaller.bottom, 1.0, 8));
    CMediaType offered;
    filter->OutputPin()->GetMediaType(1, &offered);
    EXPECT_EQ(256, reinterpret_cast<VIDEOINFOHEADER*>(offered.Format())->bmiHeader.biWidth);
    EXPECT_EQ(S_OK, control->SetScrRect(kWindow.left, kWindow.top, kWindow.right, kWindow.bottom, 1.0, 8));

    graph.reset();
    Build(smaller, 20); // Reset makes room for another size once the pin is free
    EXPECT_EQ(128, graph->m_sink->Header().biWidth);
    double fps = -1;
    control->GetRealFPS(&fps);
    EXPECT_EQ(0.0, fps);
    ASSERT_EQ(S_OK, graph->Run());
    ASSERT_TRUE(graph->WaitForFrames(2, 5000));
    EXPECT_EQ(S_OK, graph->Stop());
    std::vector<CFrameSink::Frame> frames = graph->m_sink->Frames();
    EXPECT_EQ(0, frames[0].start); // pacing starts afresh
    EXPECT_TRUE(frames.back().bytes == ExpectedPattern(smaller, kWindow, 0));
}

TEST_F(ScrCapScreen, PausesAndStopsBehindARendererThatHoldsSamples)
{
    // A paused renderer keeps the sample it got until it runs or is flushed; the graph
    // pauses its filters on the way to stopping them.
    control->Reset();
    control->SetFrameRate(50);
    ASSERT_EQ(S_OK, control->SetScrRect(kWindow.left, kWindow.top, kWindow.right, kWindow.bottom, 1.0, 8));
    IGraphBuilder* renderGraph = nullptr;
    IBaseFilter* renderer = nullptr;
    CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                     reinterpret_cast<void**>(&renderGraph));
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_NullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                     reinterpret_cast<void**>(&renderer)));
    renderGraph->AddFilter(base, L"QVScrCap Source");
    renderGraph->AddFilter(renderer, L"Null Renderer");
    IPin* in = PinOf(renderer, PINDIR_INPUT);
    ASSERT_EQ(S_OK, renderGraph->Connect(filter->OutputPin(), in));
    in->Release();
    IMediaControl* run = nullptr;
    renderGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&run));
    // The renderer may still be finishing its own transition when Run returns (S_FALSE).
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(SUCCEEDED(run->Run()));
        CPatternWindow::Pump(300);
        DWORD t0 = GetTickCount();
        EXPECT_TRUE(SUCCEEDED(run->Pause()));
        EXPECT_TRUE(SUCCEEDED(run->Run()));
        CPatternWindow::Pump(200);
        EXPECT_EQ(S_OK, run->Stop());
        EXPECT_LT(GetTickCount() - t0, 2000u);
    }
    EXPECT_GT(filter->OutputPin()->FrameCount(), 0);
    run->Release();
    renderGraph->Release();
    renderer->Release();
}

TEST_F(ScrCapScreen, EveryConnectableFormatHoldsWhatGdiMakesOfTheScreen)
{
    // An odd size: rows of every depth are padded, and 24-bit rows end in a partial group.
    const RECT area = {kWindow.left, kWindow.top, kWindow.left + 253, kWindow.top + 127};
    const LONG width = area.right - area.left, height = area.bottom - area.top;
    control->Reset();
    ASSERT_EQ(S_OK, control->SetScrRect(area.left, area.top, area.right, area.bottom, 1.0, 1));
    control->SetCaptureCursor(FALSE);
    struct {
        WORD bits;
        DWORD compression;
        DWORD masks[3];
    } const formats[] = {
        {24, BI_RGB, {}},
        {16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}},
        {16, BI_BITFIELDS, {0x7C00, 0x03E0, 0x001F}},
        {8, BI_RGB, {}},
    };
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    HDC memory = CreateCompatibleDC(screen);
    for (const auto& f : formats) {
        VIDEOINFO ours = {};
        BITMAPINFOHEADER& h = ours.bmiHeader;
        h = {sizeof(BITMAPINFOHEADER), width, height, 1, f.bits, f.compression, 0, 0, 0, f.bits == 8 ? 256u : 0u, 0};
        h.biSizeImage = (((static_cast<DWORD>(width) * f.bits + 31) / 8) & ~3u) * height;
        std::memcpy(ours.dwBitMasks, f.masks, sizeof f.masks);
        VIDEOINFO gdi = ours;
        std::vector<BYTE> picture(h.biSizeImage, 0xEE), expected(h.biSizeImage);
        ASSERT_TRUE(filter->OutputPin()->GrabFrame(picture.data(), reinterpret_cast<BITMAPINFO*>(&ours.bmiHeader)));

        // GDI's own copy of the screen into a bitmap of that format; the palettised one
        // is read back with the screen's colour table.
        if (f.bits == 8) {
            ASSERT_TRUE(GdiEightBitCopy(area, &gdi, expected.data()));
            EXPECT_EQ(0, std::memcmp(ours.bmiColors, gdi.bmiColors, 256 * sizeof(RGBQUAD)));
        } else {
            void* bits = nullptr;
            HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&gdi.bmiHeader), DIB_RGB_COLORS,
                                              &bits, nullptr, 0);
            ASSERT_TRUE(bitmap);
            HGDIOBJ old = SelectObject(memory, bitmap);
            BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
            GdiFlush();
            std::memcpy(expected.data(), bits, expected.size());
            SelectObject(memory, old);
            DeleteObject(bitmap);
        }
        size_t at = 0;
        while (at < picture.size() && picture[at] == expected[at])
            ++at;
        EXPECT_EQ(picture.size(), at) << f.bits << " bits, green mask " << std::hex << f.masks[1];
    }
    DeleteDC(memory);
    DeleteDC(screen);
}

TEST_F(ScrCapScreen, ScreenReadsThatFailForAMomentLeaveEmptySlots)
{
    // The area takes one screen copy a frame: frames 4 to 7 cannot be read.
    FailingScreen failing(3, 4);
    Build(kWindow, 20);
    ASSERT_EQ(S_OK, graph->Run());
    ASSERT_TRUE(graph->WaitForFrames(10, 6000));
    EXPECT_EQ(S_OK, graph->Stop());
    EXPECT_TRUE(GraphEvents(graph->m_graph).empty());
    EXPECT_EQ(0, graph->m_sink->m_endOfStreams);
    std::vector<CFrameSink::Frame> frames = graph->m_sink->Frames();
    const LONGLONG frameTime = 500000;
    EXPECT_GE(frames[3].start - frames[2].start, 5 * frameTime); // four slots stay empty
    for (const CFrameSink::Frame& frame : frames) {
        EXPECT_EQ(0, frame.start % frameTime);
        EXPECT_TRUE(frame.bytes == ExpectedPattern(kWindow, kWindow, 0));
    }
}

TEST_F(ScrCapScreen, AScreenThatStaysUnreadableEndsTheRecording)
{
    FailingScreen failing(2, 1000000);
    g_dwLastingGrabFailureMs = 300;
    Build(kWindow, 20);
    ASSERT_EQ(S_OK, graph->Run());
    const DWORD start = GetTickCount();
    while (graph->m_sink->m_endOfStreams == 0 && GetTickCount() - start < 5000)
        CPatternWindow::Pump(20);
    EXPECT_EQ(1, graph->m_sink->m_endOfStreams);
    const auto events = GraphEvents(graph->m_graph);
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(EC_ERRORABORT, events[0].first);
    EXPECT_EQ(E_FAIL, static_cast<HRESULT>(events[0].second));
    EXPECT_EQ(2u, graph->m_sink->FrameCount());
    EXPECT_EQ(S_OK, graph->Stop());
}

TEST_F(ScrCapScreen, AnEightBitRecordingHasTheScreensColours)
{
    control->Reset();
    control->SetFrameRate(10);
    ASSERT_EQ(S_OK, control->SetScrRect(kWindow.left, kWindow.top, kWindow.right, kWindow.bottom, 1.0, 8));
    control->SetCaptureCursor(FALSE);
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + std::to_wstring(GetCurrentProcessId()) + L"kv_rgb8.avi";
    {
        // The recording graph's multiplexer and file writer, the pin connected in 8 bits.
        ComPtr<IGraphBuilder> recording;
        ComPtr<IBaseFilter> mux, writer;
        ASSERT_EQ(S_OK, recording.CoCreate(CLSID_FilterGraph, IID_IGraphBuilder));
        ASSERT_EQ(S_OK, mux.CoCreate(CLSID_AviDest, IID_IBaseFilter));
        ASSERT_EQ(S_OK, writer.CoCreate(CLSID_FileWriter, IID_IBaseFilter));
        ComPtr<IFileSinkFilter> sink;
        writer.QueryInterface(IID_IFileSinkFilter, sink);
        ASSERT_EQ(S_OK, sink->SetFileName(path.c_str(), nullptr));
        recording->AddFilter(writer, L"File Writer");
        recording->AddFilter(mux, L"AVI Mux");
        recording->AddFilter(base, L"QVScrCap Source");
        ASSERT_EQ(S_OK, recording->ConnectDirect(FindPin(mux, PINDIR_OUTPUT), FindPin(writer, PINDIR_INPUT), nullptr));
        CMediaType rgb8;
        ASSERT_EQ(S_OK, filter->OutputPin()->GetMediaType(4, &rgb8));
        ASSERT_EQ(S_OK, recording->ConnectDirect(filter->OutputPin(), FindPin(mux, PINDIR_INPUT), &rgb8));
        ComPtr<IMediaControl> run;
        recording.QueryInterface(IID_IMediaControl, run);
        ASSERT_EQ(S_OK, run->Run());
        CPatternWindow::Pump(700);
        EXPECT_EQ(S_OK, run->Stop());
        EXPECT_TRUE(GraphEvents(recording).empty());
        DisconnectAll(base);
        DisconnectAll(mux);
    }

    // The file through the system's own AVI reader: its palette and first frame.
    AVIFileInit();
    PAVIFILE file = nullptr;
    PAVISTREAM stream = nullptr;
    ASSERT_EQ(0, AVIFileOpenW(&file, path.c_str(), OF_READ, nullptr));
    ASSERT_EQ(0, AVIFileGetStream(file, &stream, streamtypeVIDEO, 0));
    LONG size = 0;
    AVIStreamReadFormat(stream, 0, nullptr, &size);
    std::vector<BYTE> format(static_cast<size_t>(size));
    ASSERT_EQ(0, AVIStreamReadFormat(stream, 0, format.data(), &size));
    ASSERT_EQ(static_cast<LONG>(sizeof(BITMAPINFOHEADER) + 1024), size);
    const RGBQUAD* palette = reinterpret_cast<const RGBQUAD*>(format.data() + sizeof(BITMAPINFOHEADER));
    const LONG width = 256, height = 128, row = 256;
    std::vector<BYTE> picture(static_cast<size_t>(row) * height);
    LONG bytes = 0, samples = 0;
    ASSERT_EQ(0, AVIStreamRead(stream, 0, 1, picture.data(), static_cast<LONG>(picture.size()), &bytes, &samples));
    EXPECT_EQ(static_cast<LONG>(picture.size()), bytes);
    AVIStreamRelease(stream);
    AVIFileRelease(file);
    AVIFileExit();
    DeleteFileW(path.c_str());

    // What GDI makes of the screen in 8 bits, colour by colour.
    VIDEOINFO gdi = {};
    gdi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 8, BI_RGB, 0, 0, 0, 256, 0};
    std::vector<BYTE> expected(picture.size());
    ASSERT_TRUE(GdiEightBitCopy(kWindow, &gdi, expected.data()));
    int coloured = 0;
    for (size_t i = 0; i < picture.size(); ++i) {
        const RGBQUAD got = palette[picture[i]], want = gdi.bmiColors[expected[i]];
        ASSERT_TRUE(got.rgbRed == want.rgbRed && got.rgbGreen == want.rgbGreen && got.rgbBlue == want.rgbBlue)
            << "pixel " << i;
        coloured += got.rgbRed + got.rgbGreen + got.rgbBlue > 0;
    }
    EXPECT_GT(coloured, static_cast<int>(picture.size()) / 2); // not the black of an empty palette
}
