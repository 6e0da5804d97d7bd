// capbench: how fast the capture pin grabs a screen area, and how a whole recording keeps
// its rate.
//
//   capbench pin SECONDS WIDTHxHEIGHT...
//     For each size: the screen source at its highest frame rate into the system's Null
//     Renderer, counting the frames the pin delivers in the given time with the process's
//     CPU time; before and after it, for a quarter of that time each, the grab of one
//     frame alone (GrabFrame, no pacing) and a naive loop: one BitBlt of the whole area
//     into a 32-bit DIB section, as fast as it goes. One line a size: "size=WxH pinfps=
//     pincpums= grabms= grabcpums= naivems= naivecpums= frames=", frames counting every
//     picture the process copied (for the X server's share a picture).
//
//   capbench record SECONDS FPS WIDTHxHEIGHT FILE
//     The recording graph (screen source, the AVI multiplexer, the file writer) writing
//     FILE for the given time at the given rate. One line: "size=WxH fps= frames= cpums=
//     realfps=", cpums the process's CPU time a frame; the file tells the empty slots.
#include "QVScrCap.h"
#include "ScrCapPin.h"

#include <streams.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

EXTERN_C const CLSID CLSID_NullRenderer;

namespace
{

double CpuMs()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& t) {
        return ((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

double NowMs()
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return now.QuadPart * 1000.0 / frequency.QuadPart;
}

// The screen source, configured as the recorder configures it.
struct Source {
    CQVScrCap* filter = nullptr;
    ComPtr<IBaseFilter> base;
    ComPtr<IQVScrCapControl> control;

    Source(double fps, LONG width, LONG height)
    {
        HRESULT hr;
        filter = CQVScrCap::CreateInstance(&hr);
        filter->NonDelegatingQueryInterface(IID_IBaseFilter, base.OutVoid());
        base.QueryInterface(IID_QVScrCapControl, control);
        control->Reset();
        control->SetFrameRate(fps);
        control->SetScrRect(0, 0, width, height, 1.0, 8);
        control->SetCaptureCursor(TRUE);
    }
    CScrCapPin* Pin() const { return filter->OutputPin(); }
};

// Runs a step for about that long (ten times at least) and adds its time and CPU time
// a run, in milliseconds, to the totals.
struct Timing {
    double ms = 0, cpuMs = 0;
    int rounds = 0, runs = 0;
    template <class Step> void Run(double budgetMs, Step step)
    {
        step(); // the first makes what later ones keep
        const double cpu = CpuMs(), wall = NowMs();
        int count = 0;
        while (count < 10 || NowMs() - wall < budgetMs) {
            step();
            ++count;
        }
        ms += (NowMs() - wall) / count;
        cpuMs += (CpuMs() - cpu) / count;
        ++rounds;
        runs += count + 1;
    }
    double Ms() const { return rounds ? ms / rounds : 0; }
    double CpuPerRun() const { return rounds ? cpuMs / rounds : 0; }
};

// The naive grab: the whole area in one BitBlt into a 32-bit DIB section.
void NaiveLoop(LONG width, LONG height, double budgetMs, Timing* timing)
{
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    timing->Run(budgetMs, [&] {
        BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
        GdiFlush();
    });
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    DeleteDC(screen);
}

void MeasurePin(double seconds, LONG width, LONG height)
{
    Source source(1000, width, height);
    ComPtr<IGraphBuilder> graph;
    ComPtr<IBaseFilter> renderer;
    graph.CoCreate(CLSID_FilterGraph, IID_IGraphBuilder);
    renderer.CoCreate(CLSID_NullRenderer, IID_IBaseFilter);
    graph->AddFilter(source.base, L"QVScrCap Source");
    graph->AddFilter(renderer, L"Null Renderer");
    HRESULT hr = graph->Connect(source.Pin(), FindPin(renderer, PINDIR_INPUT));
    if (FAILED(hr)) {
        std::printf("error: connect %lx\n", static_cast<unsigned long>(hr));
        return;
    }
    // The single grab into a buffer of the connection's size and the naive loop, before
    // and after the pin's run, so that both see the machine as the run did.
    AM_MEDIA_TYPE type;
    source.Pin()->ConnectionMediaType(&type);
    BITMAPINFO* format = reinterpret_cast<BITMAPINFO*>(&reinterpret_cast<VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader);
    std::vector<BYTE> picture(format->bmiHeader.biSizeImage);
    Timing grab, naive;
    const double budget = seconds * 1000 / 4;
    auto single = [&] {
        grab.Run(budget, [&] { source.Pin()->GrabFrame(picture.data(), format); });
        NaiveLoop(width, height, budget, &naive);
    };
    single();

    ComPtr<IMediaControl> run;
    graph.QueryInterface(IID_IMediaControl, run);
    run->Run();
    Sleep(300); // past the start
    const int framesBefore = source.Pin()->FrameCount();
    const double cpuBefore = CpuMs(), wallBefore = NowMs();
    Sleep(static_cast<DWORD>(seconds * 1000));
    const int frames = source.Pin()->FrameCount() - framesBefore;
    const double cpu = CpuMs() - cpuBefore, wall = NowMs() - wallBefore;
    run->Stop();
    const int framesInAll = source.Pin()->FrameCount();
    single();
    FreeMediaType(type);

    std::printf("size=%ldx%ld pinfps=%.1f pincpums=%.2f grabms=%.2f grabcpums=%.2f naivems=%.2f naivecpums=%.2f "
                "frames=%d\n",
                width, height, frames * 1000.0 / wall, frames ? cpu / frames : 0.0, grab.Ms(), grab.CpuPerRun(),
                naive.Ms(), naive.CpuPerRun(), framesInAll + grab.runs + naive.runs);
    std::fflush(stdout);
}

int Record(double seconds, double fps, LONG width, LONG height, const char* file)
{
    Source source(fps, width, height);
    ComPtr<IGraphBuilder> graph;
    ComPtr<IBaseFilter> mux, writer;
    graph.CoCreate(CLSID_FilterGraph, IID_IGraphBuilder);
    mux.CoCreate(CLSID_AviDest, IID_IBaseFilter);
    writer.CoCreate(CLSID_FileWriter, IID_IBaseFilter);
    ComPtr<IFileSinkFilter> sink;
    writer.QueryInterface(IID_IFileSinkFilter, sink);
    std::wstring name(file, file + std::strlen(file));
    HRESULT hr = sink ? sink->SetFileName(name.c_str(), nullptr) : E_NOINTERFACE;
    if (SUCCEEDED(hr)) {
        graph->AddFilter(writer, L"File Writer");
        graph->AddFilter(mux, L"AVI Mux");
        graph->AddFilter(source.base, L"QVScrCap Source");
        hr = graph->ConnectDirect(FindPin(mux, PINDIR_OUTPUT), FindPin(writer, PINDIR_INPUT), nullptr);
    }
    if (SUCCEEDED(hr))
        hr = graph->Connect(source.Pin(), FindPin(mux, PINDIR_INPUT));
    if (FAILED(hr)) {
        std::printf("error: recording graph %lx\n", static_cast<unsigned long>(hr));
        return 1;
    }
    ComPtr<IMediaControl> run;
    graph.QueryInterface(IID_IMediaControl, run);
    const double cpuBefore = CpuMs();
    run->Run();
    Sleep(static_cast<DWORD>(seconds * 1000));
    run->Stop();
    const double cpu = CpuMs() - cpuBefore;
    const int frames = source.Pin()->FrameCount();
    double realFps = 0;
    source.control->GetRealFPS(&realFps);
    std::printf("size=%ldx%ld fps=%g frames=%d cpums=%.2f realfps=%.2f\n", width, height, fps, frames,
                frames ? cpu / frames : 0.0, realFps);
    std::fflush(stdout);
    return 0;
}

bool Size(const char* text, LONG* width, LONG* height)
{
    return std::sscanf(text, "%ldx%ld", width, height) == 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    LONG width = 0, height = 0;
    if (!(mode == "pin" && argc >= 4) && !(mode == "record" && argc == 6 && Size(argv[4], &width, &height))) {
        std::printf("error: usage: capbench pin SECONDS WxH... | capbench record SECONDS FPS WxH FILE\n");
        return 1;
    }
    CoInitialize(nullptr);
    int code = 0;
    if (mode == "pin") {
        for (int i = 3; i < argc; ++i)
            if (Size(argv[i], &width, &height))
                MeasurePin(std::atof(argv[2]), width, height);
    } else {
        code = Record(std::atof(argv[2]), std::atof(argv[3]), width, height, argv[5]);
    }
    CoUninitialize();
    return code;
}
