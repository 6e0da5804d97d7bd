#include "SwfGraph.h"

#include <streams.h>

#include <qedit.h>

#include <cmath>

#include "ProgressChannel.h"
#include "SwfOptions.h"
#include "SwfWriterFilter.h"

EXTERN_C const CLSID CLSID_SampleGrabber;

namespace
{

// The run's graph and writer, released by ReleaseSwfGraph whatever the outcome.
IGraphBuilder* g_graph = nullptr;
ISwfWriter* g_writer = nullptr;

template <class T> void SafeRelease(T*& p)
{
    if (p)
        p->Release();
    p = nullptr;
}

// The first pin of a direction in the filter's enumeration.
IPin* FirstPin(IBaseFilter* filter, PIN_DIRECTION wanted)
{
    IEnumPins* pins = nullptr;
    if (FAILED(filter->EnumPins(&pins)))
        return nullptr;
    IPin* pin = nullptr;
    while (pins->Next(1, &pin, nullptr) == S_OK) {
        PIN_DIRECTION direction;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == wanted)
            break;
        SafeRelease(pin);
    }
    pins->Release();
    return pin;
}

// Puts a sample grabber of the given type where the renderer was, and renders its
// output to the renderers already in the graph (the writer's pins).
HRESULT ReplaceRenderer(IBaseFilter* renderer, const GUID& major, const GUID& sub, const GUID& format,
                        const wchar_t* grabberName)
{
    HRESULT hr;
    IPin* rendererInput = FirstPin(renderer, PINDIR_INPUT);
    if (!rendererInput)
        return VFW_E_NOT_FOUND;
    IPin* upstream = nullptr;
    hr = rendererInput->ConnectedTo(&upstream);
    rendererInput->Release();
    if (FAILED(hr))
        return hr;
    IBaseFilter* grabber = nullptr;
    ISampleGrabber* grab = nullptr;
    IPin* grabberIn = nullptr;
    IPin* grabberOut = nullptr;
    IFilterGraph2* graph2 = nullptr;
    hr = g_graph->RemoveFilter(renderer);
    if (SUCCEEDED(hr))
        hr = CoCreateInstance(CLSID_SampleGrabber, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                              reinterpret_cast<void**>(&grabber));
    if (SUCCEEDED(hr))
        hr = g_graph->AddFilter(grabber, grabberName);
    if (SUCCEEDED(hr))
        hr = grabber->QueryInterface(IID_ISampleGrabber, reinterpret_cast<void**>(&grab));
    if (SUCCEEDED(hr)) {
        AM_MEDIA_TYPE type = {};
        type.majortype = major;
        type.subtype = sub;
        type.formattype = format;
        hr = grab->SetMediaType(&type);
    }
    if (SUCCEEDED(hr)) {
        grabberIn = FirstPin(grabber, PINDIR_INPUT);
        grabberOut = FirstPin(grabber, PINDIR_OUTPUT);
        hr = grabberIn && grabberOut ? S_OK : VFW_E_NOT_FOUND;
    }
    if (SUCCEEDED(hr))
        hr = g_graph->Connect(upstream, grabberIn);
    if (SUCCEEDED(hr))
        hr = g_graph->QueryInterface(IID_IFilterGraph2, reinterpret_cast<void**>(&graph2));
    if (SUCCEEDED(hr))
        hr = graph2->RenderEx(grabberOut, AM_RENDEREX_RENDERTOEXISTINGRENDERERS, nullptr);
    SafeRelease(graph2);
    SafeRelease(grabberOut);
    SafeRelease(grabberIn);
    SafeRelease(grab);
    SafeRelease(grabber);
    SafeRelease(upstream);
    return hr;
}

int RoundPercent(LONGLONG position, LONGLONG duration)
{
    return static_cast<int>(std::floor(static_cast<double>(position) * 100.0 / static_cast<double>(duration) + 0.5));
}

} // namespace

HRESULT BuildSwfGraph(const SwfJob& job, long& width, long& height)
{
    HRESULT hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                  reinterpret_cast<void**>(&g_graph));
    if (FAILED(hr))
        return hr;
    hr = g_graph->RenderFile(job.videoFile.c_str(), nullptr);
    if (FAILED(hr))
        return hr;
    IBasicVideo2* video = nullptr;
    hr = g_graph->QueryInterface(IID_IBasicVideo2, reinterpret_cast<void**>(&video));
    if (FAILED(hr))
        return hr;
    hr = video->GetVideoSize(&width, &height);
    video->Release();
    if (FAILED(hr))
        return hr;

    IBaseFilter* videoRenderer = nullptr;
    IBaseFilter* soundRenderer = nullptr;
    hr = g_graph->FindFilterByName(L"Video Renderer", &videoRenderer);
    if (FAILED(hr))
        return hr;
    g_graph->FindFilterByName(L"Default DirectSound Device", &soundRenderer);

    HRESULT created = S_OK;
    CSwfWriterFilter* writer = new CSwfWriterFilter(&created);
    IBaseFilter* writerFilter = nullptr;
    writer->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&writerFilter));
    hr = FAILED(created) ? created : g_graph->AddFilter(writerFilter, L"FlashWriter");
    if (SUCCEEDED(hr)) {
        IFileSinkFilter* sink = nullptr;
        hr = writerFilter->QueryInterface(IID_IFileSinkFilter, reinterpret_cast<void**>(&sink));
        if (SUCCEEDED(hr)) {
            hr = sink->SetFileName(job.swfFile.c_str(), nullptr);
            sink->Release();
        }
    }
    if (SUCCEEDED(hr))
        hr = writerFilter->QueryInterface(IID_ISwfWriter, reinterpret_cast<void**>(&g_writer));
    if (SUCCEEDED(hr)) {
        SwfOptions options = MakeSwfOptions(job);
        hr = g_writer->SetOptions(&options);
    }
    writerFilter->Release();

    if (SUCCEEDED(hr))
        hr = ReplaceRenderer(videoRenderer, MEDIATYPE_Video, MEDIASUBTYPE_RGB24, GUID_NULL, L"VideoGrabber");
    if (SUCCEEDED(hr) && soundRenderer)
        hr = ReplaceRenderer(soundRenderer, MEDIATYPE_Audio, MEDIASUBTYPE_PCM, GUID_NULL, L"AudioGrabber");
    SafeRelease(videoRenderer);
    SafeRelease(soundRenderer);
    return SUCCEEDED(hr) ? S_OK : hr;
}

HRESULT RunSwfGraph(const SwfJob& job)
{
    IMediaControl* control = nullptr;
    IMediaSeeking* seeking = nullptr;
    IMediaEvent* events = nullptr;
    IMediaFilter* filter = nullptr;
    HRESULT hr = g_graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
    if (SUCCEEDED(hr))
        hr = g_graph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking));
    if (SUCCEEDED(hr))
        hr = g_graph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(&events));
    if (SUCCEEDED(hr))
        hr = g_graph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&filter));
    LONGLONG duration = 0;
    if (SUCCEEDED(hr))
        hr = seeking->GetDuration(&duration);
    if (SUCCEEDED(hr) && duration == 0)
        duration = 3000000000LL; // 300 seconds
    // Without a clock the graph runs as fast as the writer takes samples.
    if (SUCCEEDED(hr))
        hr = filter->SetSyncSource(nullptr);
    if (SUCCEEDED(hr))
        hr = control->Run();

    // The position is the writer's: the start of the newest sample it has taken.
    IMediaSeeking* writerPosition = nullptr;
    if (SUCCEEDED(hr))
        hr = g_writer->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&writerPosition));
    CProgressChannel progress(job.window);
    int reported = 0;
    while (SUCCEEDED(hr)) {
        long code = 0;
        events->WaitForCompletion(200, &code);
        LONGLONG position = 0;
        writerPosition->GetCurrentPosition(&position);
        int percent = RoundPercent(position, duration);
        if (percent > reported) {
            CProgressChannel::Console(percent, false);
            if (progress.Cancelled()) {
                hr = E_ABORT;
                break;
            }
            progress.Post(static_cast<WPARAM>(percent - 1), 0);
            reported = percent;
        }
        BOOL finished = FALSE;
        g_writer->IsFinished(&finished);
        if (code != 0 || finished)
            break;
    }
    if (control) {
        control->Stop(); // the writer's worker finishes and closes the file
        Sleep(100);
    }
    if (SUCCEEDED(hr)) {
        HRESULT written = E_FAIL;
        g_writer->GetResult(&written);
        BOOL finished = FALSE;
        g_writer->IsFinished(&finished);
        hr = finished ? written : E_FAIL;
    }
    SafeRelease(writerPosition);
    SafeRelease(filter);
    SafeRelease(events);
    SafeRelease(seeking);
    SafeRelease(control);
    return hr;
}

void ReleaseSwfGraph()
{
    SafeRelease(g_writer);
    SafeRelease(g_graph);
}
