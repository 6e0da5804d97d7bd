// Test equipment: prints what CMediaFileInfo reads from a file, one field a line
// ("name=value"), for the media-file tests to compare with an independent reader.
//
//     kvmediainfo <file>          CMediaFileInfo::Open
//     kvmediainfo <file> split    Open, then the streams of a graph built by hand as the
//                                 system's RenderFile builds it for an AVI file: the file
//                                 source, the AVI splitter and a Null Renderer behind each
//                                 of the splitter's streams
#include "MediaTypeEx.h"

#include <cstdio>
#include <cstring>
#include <string>

EXTERN_C const CLSID CLSID_NullRenderer;

namespace
{

template <typename T> void Release(T*& p)
{
    if (p)
        p->Release();
    p = nullptr;
}

// The file source and the AVI splitter, each splitter output connected to a Null
// Renderer of its own.
HRESULT BuildSplitterGraph(const char* file, IGraphBuilder** graph)
{
    HRESULT hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                  reinterpret_cast<void**>(graph));
    if (FAILED(hr))
        return hr;
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, file, -1, wide, MAX_PATH);
    IBaseFilter* source = nullptr;
    IBaseFilter* splitter = nullptr;
    hr = (*graph)->AddSourceFilter(wide, L"Source", &source);
    if (SUCCEEDED(hr))
        hr = CoCreateInstance(CLSID_AviSplitter, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                              reinterpret_cast<void**>(&splitter));
    if (SUCCEEDED(hr))
        hr = (*graph)->AddFilter(splitter, L"Splitter");
    if (SUCCEEDED(hr))
        hr = (*graph)->ConnectDirect(FindPinByDirection(source, PINDIR_OUTPUT),
                                     FindPinByDirection(splitter, PINDIR_INPUT), nullptr);
    IEnumPins* pins = nullptr;
    if (SUCCEEDED(hr))
        hr = splitter->EnumPins(&pins);
    IPin* pin = nullptr;
    while (SUCCEEDED(hr) && pins->Next(1, &pin, nullptr) == S_OK) {
        PIN_DIRECTION dir;
        IBaseFilter* renderer = nullptr;
        if (SUCCEEDED(pin->QueryDirection(&dir)) && dir == PINDIR_OUTPUT &&
            SUCCEEDED(CoCreateInstance(CLSID_NullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                       reinterpret_cast<void**>(&renderer)))) {
            if (SUCCEEDED((*graph)->AddFilter(renderer, nullptr))) {
                HRESULT connected = (*graph)->Connect(pin, FindPinByDirection(renderer, PINDIR_INPUT));
                std::printf("split.connect=0x%08x\n", static_cast<unsigned>(connected));
            }
            Release(renderer);
        }
        Release(pin);
    }
    Release(pins);
    Release(splitter);
    Release(source);
    return hr;
}

void Print(const CMediaFileInfo& info)
{
    std::printf("file=%s\n", (LPCTSTR)info.strFileName);
    std::printf("size=%lld\n", info.llFileSize);
    const VideoStreamInfo& v = info.video;
    std::printf("video.valid=%d\nvideo.width=%d\nvideo.height=%d\n", v.bValid, v.nWidth, v.nHeight);
    std::printf("video.codec=%s\nvideo.fps=%.6f\nvideo.duration=%lld\n", (LPCTSTR)v.strCodec, v.dFPS, v.llDuration);
    std::printf("video.description=%s\n", (LPCTSTR)v.strDescription);
    const AudioStreamInfo& a = info.audio;
    std::printf("audio.valid=%d\naudio.present=%d\naudio.codec=%s\n", a.bValid, a.bPresent, (LPCTSTR)a.strCodec);
    std::printf("audio.rate=%d\naudio.channels=%d\naudio.bits=%d\naudio.duration=%lld\n", a.nSamplesPerSec, a.nChannels,
                a.nBitsPerSample, a.llDuration);
    std::printf("audio.description=%s\n", (LPCTSTR)a.strDescription);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "split") != 0)) {
        std::fprintf(stderr, "usage: kvmediainfo <file> [split]\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        CMediaFileInfo info;
        HRESULT hr = info.Open(argv[1]);
        std::printf("hr=0x%08x\n", static_cast<unsigned>(hr));
        if (argc == 3) {
            // Only what the graph gives: the streams Open found are cleared first.
            info.video.Reset();
            info.audio.Reset();
            IGraphBuilder* graph = nullptr;
            hr = BuildSplitterGraph(argv[1], &graph);
            std::printf("split.hr=0x%08x\n", static_cast<unsigned>(hr));
            if (SUCCEEDED(hr))
                info.DescribeGraph(graph);
            Release(graph);
        }
        Print(info);
    }
    std::fflush(stdout);
    CoUninitialize();
    return 0;
}
