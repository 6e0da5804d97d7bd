// capbench: how fast the capture pin grabs a screen area. For each size it runs the
// screen source at the highest frame rate into the system's Null Renderer and counts
// the frames the pin delivers in the given time, with the process's CPU time; then it
// times the grab of one frame alone (GrabFrame, no pacing).
//
//   capbench SECONDS WIDTHxHEIGHT...
//
// One line per size: "size=WxH pinfps=F pincpums=C grabms=G grabcpums=C frames=N", where
// frames counts every picture the process copied (warm-up included), for the X server's
// share per frame.
#include "QVScrCap.h"
#include "ScrCapPin.h"
#include "peers.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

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

void Measure(double seconds, LONG width, LONG height)
{
    HRESULT hr;
    CQVScrCap* scrcap = CQVScrCap::CreateInstance(&hr);
    IBaseFilter* source = nullptr;
    IQVScrCapControl* control = nullptr;
    scrcap->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&source));
    source->QueryInterface(IID_QVScrCapControl, reinterpret_cast<void**>(&control));
    control->Reset();
    control->SetFrameRate(1000);
    control->SetScrRect(0, 0, width, height, 1.0, 8);
    control->SetCaptureCursor(TRUE);

    IGraphBuilder* graph = nullptr;
    IBaseFilter* renderer = nullptr;
    CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                     reinterpret_cast<void**>(&graph));
    CoCreateInstance(CLSID_NullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                     reinterpret_cast<void**>(&renderer));
    graph->AddFilter(source, L"QVScrCap Source");
    graph->AddFilter(renderer, L"Null Renderer");
    IPin* in = PinOf(renderer, PINDIR_INPUT);
    hr = graph->Connect(scrcap->OutputPin(), in);
    in->Release();
    if (FAILED(hr)) {
        std::printf("error: connect %lx\n", static_cast<unsigned long>(hr));
        return;
    }
    IMediaControl* run = nullptr;
    graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&run));
    run->Run();
    Sleep(300); // past the start
    const int framesBefore = scrcap->OutputPin()->FrameCount();
    const double cpuBefore = CpuMs(), wallBefore = NowMs();
    Sleep(static_cast<DWORD>(seconds * 1000));
    const int frames = scrcap->OutputPin()->FrameCount() - framesBefore;
    const double cpu = CpuMs() - cpuBefore, wall = NowMs() - wallBefore;
    run->Stop();
    const int framesInAll = scrcap->OutputPin()->FrameCount();

    // One frame's grab alone, into a buffer of the connection's size.
    AM_MEDIA_TYPE type;
    scrcap->OutputPin()->ConnectionMediaType(&type);
    BITMAPINFO* format = reinterpret_cast<BITMAPINFO*>(&reinterpret_cast<VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader);
    std::vector<BYTE> picture(format->bmiHeader.biSizeImage);
    scrcap->OutputPin()->GrabFrame(picture.data(), format); // the first makes the surfaces
    const int grabs = 30;
    const double grabCpuBefore = CpuMs(), grabBefore = NowMs();
    for (int i = 0; i < grabs; ++i)
        scrcap->OutputPin()->GrabFrame(picture.data(), format);
    const double grabMs = (NowMs() - grabBefore) / grabs, grabCpu = (CpuMs() - grabCpuBefore) / grabs;
    FreeMediaType(type);

    std::printf("size=%ldx%ld pinfps=%.1f pincpums=%.2f grabms=%.2f grabcpums=%.2f frames=%d\n", width, height,
                frames * 1000.0 / wall, frames ? cpu / frames : 0.0, grabMs, grabCpu, framesInAll + grabs + 1);
    std::fflush(stdout);
    run->Release();
    graph->Release();
    renderer->Release();
    control->Release();
    source->Release();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::printf("error: usage: capbench SECONDS WIDTHxHEIGHT...\n");
        return 1;
    }
    CoInitialize(nullptr);
    const double seconds = std::atof(argv[1]);
    for (int i = 2; i < argc; ++i) {
        LONG width = 0, height = 0;
        if (std::sscanf(argv[i], "%ldx%ld", &width, &height) == 2)
            Measure(seconds, width, height);
    }
    CoUninitialize();
    return 0;
}
