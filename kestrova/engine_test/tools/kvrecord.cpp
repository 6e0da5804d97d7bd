// kvrecord: test equipment that records a screen area into an AVI file with the
// recording graph the recorder builds: the screen source, the capture graph
// builder's AVI multiplexer and file writer, and for sound the capture device by
// name, its input and format, the audio re-timing filter rendered into the
// multiplexer, the DirectSound renderer's clock and the sound as master stream.
//
//   kvrecord out.avi left top right bottom [fps F] [seconds S] [scale PERCENT] [align N]
//            [cursor 0|1] [highlight RADIUS THICKNESS RRGGBB] [layered 0|1]
//            [audio DEVICE INPUT] [rate 0..3] [channels 1|2] [bytes 1|2] [buffer MS]
//            [pause AT_MS FOR_MS]
//
// Prints "frames=N", "realfps=F" and the standard arrow cursor (see PrintArrow) and ends
// 0, or prints "error: ..." and ends 1.
#include <afx.h>

#include "QVAudioPatch.h"
#include "QVScrCap.h"
#include "ScrCapPin.h"
#include "dsaudioutil.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

struct Options {
    std::wstring file;
    LONG rect[4] = {};
    double fps = 10;
    double seconds = 2;
    LONG scale = 100;
    UINT align = 8;
    BOOL cursor = FALSE;
    BOOL highlight = FALSE;
    int radius = 28, thickness = 2;
    COLORREF colour = 0;
    BOOL layered = FALSE;
    std::wstring device, input;
    int rate = 2, channels = 1, bytes = 2;
    unsigned buffer = 100;
    int pauseAt = -1, pauseFor = 0;
};

int Fail(const char* what, HRESULT hr)
{
    std::printf("error: %s hr=0x%08lx\n", what, static_cast<unsigned long>(hr));
    std::fflush(stdout);
    return 1;
}

std::wstring Wide(const char* text)
{
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length);
    wide.resize(static_cast<size_t>(length - 1));
    return wide;
}

bool Parse(int argc, char** argv, Options& o)
{
    if (argc < 6)
        return false;
    o.file = Wide(argv[1]);
    for (int i = 0; i < 4; ++i)
        o.rect[i] = std::atol(argv[2 + i]);
    for (int i = 6; i < argc; ++i) {
        std::string key = argv[i];
        auto next = [&]() { return i + 1 < argc ? argv[++i] : "0"; };
        if (key == "fps")
            o.fps = std::atof(next());
        else if (key == "seconds")
            o.seconds = std::atof(next());
        else if (key == "scale")
            o.scale = std::atol(next());
        else if (key == "align")
            o.align = static_cast<UINT>(std::atol(next()));
        else if (key == "cursor")
            o.cursor = std::atoi(next());
        else if (key == "highlight") {
            o.highlight = TRUE;
            o.radius = std::atoi(next());
            o.thickness = std::atoi(next());
            unsigned long rgb = std::strtoul(next(), nullptr, 16);
            o.colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        } else if (key == "layered")
            o.layered = std::atoi(next());
        else if (key == "audio") {
            o.device = Wide(next());
            o.input = Wide(next());
        } else if (key == "rate")
            o.rate = std::atoi(next());
        else if (key == "channels")
            o.channels = std::atoi(next());
        else if (key == "bytes")
            o.bytes = std::atoi(next());
        else if (key == "buffer")
            o.buffer = static_cast<unsigned>(std::atol(next()));
        else if (key == "pause") {
            o.pauseAt = std::atoi(next());
            o.pauseFor = std::atoi(next());
        } else
            return false;
    }
    return true;
}

template <class T> void SafeRelease(T*& p)
{
    if (p) {
        p->Release();
        p = nullptr;
    }
}

// The standard arrow as the capture draws it: its hot spot, and its 32x32 picture
// drawn over white and over black (hexadecimal RGB, rows from the top), from which a
// test tells opaque, transparent and inverting pixels apart.
void PrintArrow()
{
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ICONINFO info;
    if (!GetIconInfo(arrow, &info))
        return;
    std::printf("arrow=%lu,%lu\n", info.xHotspot, info.yHotspot);
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    for (COLORREF background : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
        BITMAPINFO bmi = {};
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 32, -32, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        RECT all = {0, 0, 32, 32};
        HBRUSH brush = CreateSolidBrush(background);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        DrawIconEx(dc, 0, 0, arrow, 0, 0, 0, nullptr, DI_NORMAL);
        GdiFlush();
        std::printf(background ? "arrowwhite=" : "arrowblack=");
        const DWORD* pixels = static_cast<const DWORD*>(bits);
        for (int i = 0; i < 32 * 32; ++i)
            std::printf("%06lx", static_cast<unsigned long>(pixels[i] & 0xFFFFFF));
        std::printf("\n");
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!Parse(argc, argv, o)) {
        std::printf("error: usage: kvrecord out.avi left top right bottom [options]\n");
        return 1;
    }
    CoInitialize(nullptr);
    DeleteFileW(o.file.c_str());

    IGraphBuilder* graph = nullptr;
    ICaptureGraphBuilder* builder = nullptr;
    HRESULT hr =
        CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_ALL, IID_IGraphBuilder, reinterpret_cast<void**>(&graph));
    if (FAILED(hr))
        return Fail("filter graph", hr);
    hr = CoCreateInstance(CLSID_CaptureGraphBuilder, nullptr, CLSCTX_ALL, IID_ICaptureGraphBuilder,
                          reinterpret_cast<void**>(&builder));
    if (FAILED(hr) || FAILED(hr = builder->SetFiltergraph(graph)))
        return Fail("capture graph builder", hr);

    CQVScrCap* scrcap = CQVScrCap::CreateInstance(&hr);
    IBaseFilter* source = nullptr;
    IQVScrCapControl* control = nullptr;
    scrcap->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&source));
    source->QueryInterface(IID_QVScrCapControl, reinterpret_cast<void**>(&control));
    if (FAILED(hr = graph->AddFilter(source, L"QVScrCap Source")))
        return Fail("add source", hr);

    IBaseFilter* mux = nullptr;
    IFileSinkFilter* sink = nullptr;
    if (FAILED(hr = builder->SetOutputFileName(&MEDIASUBTYPE_Avi, o.file.c_str(), &mux, &sink)))
        return Fail("SetOutputFileName", hr);
    SafeRelease(sink);

    const bool sound = !o.device.empty();
    IBaseFilter* patch = nullptr;
    if (sound) {
        CQVAudioPatch* patchObject = CQVAudioPatch::CreateInstance(&hr);
        patchObject->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&patch));
        if (FAILED(hr = graph->AddFilter(patch, L"Audio Patch")))
            return Fail("add audio patch", hr);
    }

    control->Reset();
    control->SetFrameRate(o.fps);
    if (FAILED(hr = control->SetScrRect(o.rect[0], o.rect[1], o.rect[2], o.rect[3], o.scale / 100.0, o.align)))
        return Fail("SetScrRect", hr);
    control->SetCaptureCursor(o.cursor);
    control->SetHighlightParams(o.highlight, o.radius, o.thickness, o.colour);
    control->SetCaptureLayeredWindows(o.layered);

    if (FAILED(hr = graph->Connect(GetOutPin(source, 0), GetInPin(mux, 0))))
        return Fail("connect source to muxer", hr);

    IBaseFilter* audio = nullptr;
    IBaseFilter* renderer = nullptr;
    IReferenceClock* clock = nullptr;
    if (sound) {
        if (FAILED(hr = GetAudioSourceByDeviceName(o.device.c_str(), &audio)))
            return Fail("audio device", hr);
        if (FAILED(hr = graph->AddFilter(audio, L"Audio Capture")))
            return Fail("add audio capture", hr);
        BSTR input = SysAllocString(o.input.c_str());
        SetAudioInput(audio, input, nullptr, 1.0);
        SysFreeString(input);
        SetAudioProperties(o.rate, audio, o.channels, o.bytes, o.buffer);
        IConfigAviMux* config = nullptr;
        if (SUCCEEDED(mux->QueryInterface(IID_IConfigAviMux, reinterpret_cast<void**>(&config)))) {
            config->SetMasterStream(1);
            config->Release();
        }
        if (FAILED(hr = graph->Connect(GetOutPin(audio, 0), GetInPin(patch, 0))))
            return Fail("connect audio to patch", hr);
        IFilterGraph2* graph2 = nullptr;
        graph->QueryInterface(IID_IFilterGraph2, reinterpret_cast<void**>(&graph2));
        hr = graph2->RenderEx(GetOutPin(patch, 0), AM_RENDEREX_RENDERTOEXISTINGRENDERERS, nullptr);
        graph2->Release();
        if (FAILED(hr))
            return Fail("render audio into muxer", hr);
        if (SUCCEEDED(CoCreateInstance(CLSID_DSoundRender, nullptr, CLSCTX_ALL, IID_IBaseFilter,
                                       reinterpret_cast<void**>(&renderer))))
            renderer->QueryInterface(IID_IReferenceClock, reinterpret_cast<void**>(&clock));
        IMediaFilter* media = nullptr;
        graph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&media));
        if (clock)
            media->SetSyncSource(clock);
        media->Release();
    }
    SafeRelease(builder);

    IMediaControl* run = nullptr;
    IMediaEventEx* events = nullptr;
    graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&run));
    graph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&events));
    if (FAILED(hr = run->Run()))
        return Fail("run", hr);
    const DWORD total = static_cast<DWORD>(o.seconds * 1000);
    if (o.pauseAt >= 0) {
        Sleep(static_cast<DWORD>(o.pauseAt));
        run->Pause();
        Sleep(static_cast<DWORD>(o.pauseFor));
        run->Run();
        Sleep(total > static_cast<DWORD>(o.pauseAt) ? total - o.pauseAt : 0);
    } else {
        Sleep(total);
    }
    if (FAILED(hr = run->Stop()))
        return Fail("stop", hr);
    long code = 0;
    events->WaitForCompletion(1000, &code);
    double realFps = 0;
    control->GetRealFPS(&realFps);
    std::printf("frames=%d\nrealfps=%g\n", scrcap->OutputPin()->FrameCount(), realFps);
    PrintArrow();
    std::fflush(stdout);

    SafeRelease(run);
    SafeRelease(events);
    SafeRelease(control);
    SafeRelease(mux);
    SafeRelease(patch);
    SafeRelease(audio);
    SafeRelease(graph);
    SafeRelease(clock);
    SafeRelease(renderer);
    SafeRelease(source);
    CoUninitialize();
    return 0;
}
