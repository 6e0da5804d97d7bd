// Test equipment: encodes a PCM sine tone with the MP3 encoder filter into a file, for the
// tests that decode it with ffmpeg.
//
//     kvmp3enc <file> mp3|xing|avi <rate> <channels> <seconds> <frequency>
//
// mp3 and xing write the filter's byte stream through the file writer (xing with the
// encoder's tag frame); avi writes its timed frames through the AVI multiplexer. Prints
// "hr=0x..." and ends with 0 when the graph ran to its end.
#include "MpegAudEnc.h"
#include "pcm_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

HRESULT Encode(const wchar_t* path, const char* mode, DWORD rate, WORD channels, double seconds, double frequency)
{
    ComPtr<IGraphBuilder> graph;
    HRESULT hr = graph.CoCreate(CLSID_FilterGraph);
    if (FAILED(hr))
        return hr;
    CPcmToneSource* tone =
        CPcmToneSource::Create(rate, channels, 16, static_cast<LONGLONG>(seconds * rate), 4410, frequency);
    CMpegAudEnc* encoder = CMpegAudEnc::Create(&hr);
    if (!tone || !encoder)
        return E_OUTOFMEMORY;
    ComPtr<IBaseFilter> source(tone), mp3(encoder);
    ComPtr<IAudioEncoderProperties> props;
    mp3.QueryInterface(props);
    if (std::strcmp(mode, "xing") == 0)
        props->set_XingTag(1);
    graph->AddFilter(source, L"Tone");
    graph->AddFilter(mp3, L"MP3");
    hr = graph->ConnectDirect(FindPin(source, PINDIR_OUTPUT), FindPin(mp3, PINDIR_INPUT), nullptr);
    if (FAILED(hr))
        return hr;

    ComPtr<IBaseFilter> writer, mux;
    hr = writer.CoCreate(CLSID_FileWriter);
    if (FAILED(hr))
        return hr;
    ComPtr<IFileSinkFilter> sink;
    writer.QueryInterface(IID_IFileSinkFilter, sink);
    DeleteFileW(path);
    sink->SetFileName(path, nullptr);
    graph->AddFilter(writer, L"Writer");
    if (std::strcmp(mode, "avi") == 0) {
        hr = mux.CoCreate(CLSID_AviDest);
        if (FAILED(hr))
            return hr;
        graph->AddFilter(mux, L"Mux");
        hr = graph->ConnectDirect(FindPin(mux, PINDIR_OUTPUT), FindPin(writer, PINDIR_INPUT), nullptr);
        if (SUCCEEDED(hr))
            hr = graph->ConnectDirect(FindPin(mp3, PINDIR_OUTPUT), FindUnconnectedPin(mux, PINDIR_INPUT), nullptr);
    } else {
        CMediaType stream;
        encoder->GetMediaType(1, &stream);
        hr = graph->ConnectDirect(FindPin(mp3, PINDIR_OUTPUT), FindPin(writer, PINDIR_INPUT), &stream);
    }
    if (FAILED(hr))
        return hr;

    ComPtr<IMediaControl> control;
    ComPtr<IMediaEvent> events;
    graph.QueryInterface(control);
    graph.QueryInterface(IID_IMediaEvent, events);
    hr = control->Run();
    if (FAILED(hr)) {
        StopGraph(graph); // filters that did start are stopped before the graph goes
        return hr;
    }
    long code = 0;
    hr = events->WaitForCompletion(60000, &code);
    control->Stop();
    if (SUCCEEDED(hr) && code != EC_COMPLETE)
        hr = E_FAIL;
    return hr;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: kvmp3enc <file> mp3|xing|avi <rate> <channels> <seconds> <frequency>\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    wchar_t path[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, argv[1], -1, path, MAX_PATH);
    HRESULT hr = Encode(path, argv[2], std::strtoul(argv[3], nullptr, 10), static_cast<WORD>(std::atoi(argv[4])),
                        std::atof(argv[5]), std::atof(argv[6]));
    std::printf("hr=0x%08lx\n", static_cast<unsigned long>(hr));
    std::fflush(stdout);
    CoUninitialize();
    return hr == S_OK ? 0 : 1;
}
