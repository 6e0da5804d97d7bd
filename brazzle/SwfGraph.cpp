#include "SwfGraph.h"

#include <streams.h>

#include <dvdmedia.h>
#include <qedit.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <cstdio>
#include <functional>

#include "ProgressChannel.h"
#include "SwfOptions.h"
#include "SwfWriterFilter.h"
#include "dsbase/comptr.h"
#include "dsbase/graphutil.h"

EXTERN_C const CLSID CLSID_SampleGrabber;

namespace
{

// The run's graph and writer, released by ReleaseSwfGraph whatever the outcome.
ComPtr<IGraphBuilder> g_graph;
ComPtr<ISwfWriter> g_writer;
bool g_abandoned = false;

// A sample grabber that takes only the given type, in the graph under the name given.
HRESULT AddGrabber(const GUID& major, const GUID& sub, const wchar_t* name, ComPtr<IBaseFilter>& grabber)
{
    HRESULT hr = grabber.CoCreate(CLSID_SampleGrabber);
    if (SUCCEEDED(hr))
        hr = g_graph->AddFilter(grabber, name);
    ComPtr<ISampleGrabber> grab;
    if (SUCCEEDED(hr))
        hr = grabber.QueryInterface(grab);
    if (SUCCEEDED(hr)) {
        AM_MEDIA_TYPE type = {};
        type.majortype = major;
        type.subtype = sub;
        type.formattype = GUID_NULL;
        hr = grab->SetMediaType(&type);
    }
    return hr;
}

// Puts a sample grabber of the given type where the renderer was, and renders its
// output to the renderers already in the graph (the writer's pins).
HRESULT ReplaceRenderer(IBaseFilter* renderer, const GUID& major, const GUID& sub, const wchar_t* grabberName)
{
    ComPtr<IPin> upstream = ConnectedPin(FindPin(renderer, PINDIR_INPUT));
    if (!upstream)
        return VFW_E_NOT_FOUND;
    HRESULT hr = g_graph->RemoveFilter(renderer);
    if (FAILED(hr))
        return hr;
    ComPtr<IBaseFilter> grabber;
    hr = AddGrabber(major, sub, grabberName, grabber);
    if (FAILED(hr))
        return hr;
    ComPtr<IPin> grabberIn = FindPin(grabber, PINDIR_INPUT);
    ComPtr<IPin> grabberOut = FindPin(grabber, PINDIR_OUTPUT);
    if (!grabberIn || !grabberOut)
        return VFW_E_NOT_FOUND;
    hr = g_graph->Connect(upstream, grabberIn);
    ComPtr<IFilterGraph2> graph2;
    if (SUCCEEDED(hr))
        hr = g_graph.QueryInterface(graph2);
    if (SUCCEEDED(hr))
        hr = graph2->RenderEx(grabberOut, AM_RENDEREX_RENDERTOEXISTINGRENDERERS, nullptr);
    return hr;
}

// Connects the pictures top row first when the source offers them so: a decoder that
// makes them that way (Wine's GStreamer parser does) then need not turn every picture
// upside down for the bottom-up form. Any refusal leaves the connections as they were.
void PreferTopDownPictures(IBaseFilter* grabber)
{
    ComPtr<IPin> in = FindPin(grabber, PINDIR_INPUT), out = FindPin(grabber, PINDIR_OUTPUT);
    ComPtr<IPin> upstream = ConnectedPin(in), downstream = ConnectedPin(out);
    CMediaType type;
    if (!upstream || !downstream || FAILED(in->ConnectionMediaType(&type)) || type.formattype != FORMAT_VideoInfo ||
        type.cbFormat < sizeof(VIDEOINFOHEADER))
        return;
    auto* vih = reinterpret_cast<VIDEOINFOHEADER*>(type.pbFormat);
    if (vih->bmiHeader.biHeight <= 0)
        return;
    CMediaType topDown(type);
    reinterpret_cast<VIDEOINFOHEADER*>(topDown.pbFormat)->bmiHeader.biHeight = -vih->bmiHeader.biHeight;
    if (upstream->QueryAccept(&topDown) != S_OK || downstream->QueryAccept(&topDown) != S_OK)
        return;
    g_graph->Disconnect(upstream);
    g_graph->Disconnect(in);
    g_graph->Disconnect(out);
    g_graph->Disconnect(downstream);
    if (SUCCEEDED(g_graph->ConnectDirect(upstream, in, &topDown)) &&
        SUCCEEDED(g_graph->ConnectDirect(out, downstream, &topDown)))
        return;
    g_graph->Disconnect(upstream);
    g_graph->Disconnect(in);
    g_graph->Disconnect(out);
    g_graph->Disconnect(downstream);
    g_graph->ConnectDirect(upstream, in, &type);
    g_graph->ConnectDirect(out, downstream, &type);
}

// The size of the pictures that reach the grabber.
HRESULT GrabbedVideoSize(IBaseFilter* grabber, long& width, long& height)
{
    ComPtr<IPin> input = FindPin(grabber, PINDIR_INPUT);
    AM_MEDIA_TYPE type = {};
    if (!input || FAILED(input->ConnectionMediaType(&type)))
        return VFW_E_NOT_CONNECTED;
    HRESULT hr = VFW_E_INVALIDMEDIATYPE;
    const BITMAPINFOHEADER* header = nullptr;
    if (type.formattype == FORMAT_VideoInfo && type.cbFormat >= sizeof(VIDEOINFOHEADER))
        header = &reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader;
    else if (type.formattype == FORMAT_VideoInfo2 && type.cbFormat >= sizeof(VIDEOINFOHEADER2))
        header = &reinterpret_cast<const VIDEOINFOHEADER2*>(type.pbFormat)->bmiHeader;
    if (header) {
        width = header->biWidth;
        height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
        hr = S_OK;
    }
    FreeMediaType(type);
    return hr;
}

// Adds the writer filter as "FlashWriter" with the job's file and options.
HRESULT AddWriter(const SwfJob& job)
{
    HRESULT created = S_OK;
    ComPtr<IBaseFilter> writer;
    (new CSwfWriterFilter(&created))->NonDelegatingQueryInterface(IID_IBaseFilter, writer.OutVoid());
    if (FAILED(created))
        return created;
    HRESULT hr = g_graph->AddFilter(writer, L"FlashWriter");
    ComPtr<IFileSinkFilter> sink;
    if (SUCCEEDED(hr))
        hr = writer.QueryInterface(sink);
    if (SUCCEEDED(hr))
        hr = sink->SetFileName(job.swfFile.c_str(), nullptr);
    if (SUCCEEDED(hr))
        hr = writer.QueryInterface(g_writer);
    if (SUCCEEDED(hr)) {
        SwfOptions options = MakeSwfOptions(job);
        hr = g_writer->SetOptions(&options);
    }
    return hr;
}

const long kPollMs = 20;
// How long rendering the file or stopping the graph may take before the run gives up.
const DWORD kGraphCallMs = 30000;

// A call into the graph on a thread of its own, answering the main thread's messages
// while it waits. A damaged file can keep the system's parser busy for good (Wine's
// GStreamer parser reads some sound headers for ever, and its graph then never stops),
// and the run must end all the same: when the time is up, the thread keeps what the call
// uses, and the run fails.
struct GraphCall {
    std::function<HRESULT()> call;
    HRESULT hr = E_FAIL;
};

DWORD WINAPI GraphCallThread(void* param)
{
    auto* job = static_cast<GraphCall*>(param);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    job->hr = job->call();
    CoUninitialize();
    return 0;
}

HRESULT CallWithin(std::function<HRESULT()> call, DWORD ms, const char* what)
{
    auto* job = new GraphCall{std::move(call)};
    HANDLE thread = CreateThread(nullptr, 0, GraphCallThread, job, 0, nullptr);
    if (!thread) {
        HRESULT hr = job->call();
        delete job;
        return hr;
    }
    DWORD start = GetTickCount();
    for (;;) {
        DWORD passed = GetTickCount() - start;
        DWORD w = MsgWaitForMultipleObjects(1, &thread, FALSE, passed < ms ? ms - passed : 0, QS_ALLINPUT);
        if (w == WAIT_OBJECT_0)
            break;
        if (w != WAIT_OBJECT_0 + 1) {
            CloseHandle(thread);
            std::fprintf(stderr, "\nError: the system did not %s within %lu seconds\n", what,
                         static_cast<unsigned long>(ms / 1000));
            // What the thread uses stays with it.
            g_writer.Detach();
            g_graph.Detach();
            g_abandoned = true;
            return HRESULT_FROM_WIN32(ERROR_TIMEOUT);
        }
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    CloseHandle(thread);
    HRESULT hr = job->hr;
    delete job;
    return hr;
}

int RoundPercent(LONGLONG position, LONGLONG duration)
{
    return static_cast<int>(std::floor(static_cast<double>(position) * 100.0 / static_cast<double>(duration) + 0.5));
}

} // namespace

// The playback graph the system builds for the file, with the writer and the video
// grabber in it before the file is rendered: rendering takes the filters a graph holds
// before any other, so the pictures go straight to the grabber and the writer, and no
// video renderer is made (under Wine it costs half a second and a colour conversion of
// every picture). Sound goes to the writer's other pin the same way. When the pictures
// did go to a video renderer, it is replaced by a grabber after all.
HRESULT BuildSwfGraph(const SwfJob& job, long& width, long& height)
{
    HRESULT hr = g_graph.CoCreate(CLSID_FilterGraph);
    if (SUCCEEDED(hr))
        hr = AddWriter(job);
    ComPtr<IBaseFilter> grabber;
    if (SUCCEEDED(hr))
        hr = AddGrabber(MEDIATYPE_Video, MEDIASUBTYPE_RGB24, L"VideoGrabber", grabber);
    if (SUCCEEDED(hr))
        hr = CallWithin([graph = g_graph, file = job.videoFile] { return graph->RenderFile(file.c_str(), nullptr); },
                        kGraphCallMs, "open the source");
    if (FAILED(hr))
        return hr;
    if (SUCCEEDED(GrabbedVideoSize(grabber, width, height))) {
        ComPtr<IPin> out = FindPin(grabber, PINDIR_OUTPUT);
        if (!ConnectedPin(out)) {
            ComPtr<IFilterGraph2> graph2;
            hr = g_graph.QueryInterface(graph2);
            if (SUCCEEDED(hr))
                hr = graph2->RenderEx(out, AM_RENDEREX_RENDERTOEXISTINGRENDERERS, nullptr);
        }
        if (SUCCEEDED(hr))
            PreferTopDownPictures(grabber);
    } else {
        g_graph->RemoveFilter(grabber);
        ComPtr<IBasicVideo2> video;
        hr = g_graph.QueryInterface(IID_IBasicVideo2, video);
        if (SUCCEEDED(hr))
            hr = video->GetVideoSize(&width, &height);
        ComPtr<IBaseFilter> videoRenderer;
        if (SUCCEEDED(hr))
            hr = g_graph->FindFilterByName(L"Video Renderer", videoRenderer.Out());
        if (SUCCEEDED(hr))
            hr = ReplaceRenderer(videoRenderer, MEDIATYPE_Video, MEDIASUBTYPE_RGB24, L"VideoGrabber");
    }
    if (FAILED(hr))
        return hr;
    // Sound the writer cannot take leaves the movie without a sound track: the grabber
    // and the renderer go, and the sound's pin stays unconnected.
    ComPtr<IBaseFilter> soundRenderer;
    if (SUCCEEDED(g_graph->FindFilterByName(L"Default DirectSound Device", soundRenderer.Out())) &&
        FAILED(ReplaceRenderer(soundRenderer, MEDIATYPE_Audio, MEDIASUBTYPE_PCM, L"AudioGrabber"))) {
        std::fprintf(stderr, "\nNote: the source's sound cannot be encoded; the movie has no sound\n");
        g_graph->RemoveFilter(soundRenderer);
        ComPtr<IBaseFilter> audioGrabber;
        if (SUCCEEDED(g_graph->FindFilterByName(L"AudioGrabber", audioGrabber.Out())))
            g_graph->RemoveFilter(audioGrabber);
    }
    return S_OK;
}

HRESULT RunSwfGraph(const SwfJob& job)
{
    ComPtr<IMediaControl> control;
    ComPtr<IMediaSeeking> seeking;
    ComPtr<IMediaEvent> events;
    ComPtr<IMediaFilter> filter;
    HRESULT hr = g_graph.QueryInterface(control);
    if (SUCCEEDED(hr))
        hr = g_graph.QueryInterface(seeking);
    if (SUCCEEDED(hr))
        hr = g_graph.QueryInterface(IID_IMediaEvent, events);
    if (SUCCEEDED(hr))
        hr = g_graph.QueryInterface(filter);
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
    ComPtr<IMediaSeeking> writerPosition;
    if (SUCCEEDED(hr))
        hr = g_writer.QueryInterface(writerPosition);
    CProgressChannel progress(job.window);
    int reported = 0;
    while (SUCCEEDED(hr)) {
        long code = 0;
        // A short wait: the writer tells its end only by IsFinished, which is asked
        // after each wait.
        events->WaitForCompletion(kPollMs, &code);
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
    // Stopping the graph stops the writer, whose worker finishes and closes the file.
    if (control) {
        HRESULT stopped = CallWithin([control] { return control->Stop(); }, kGraphCallMs, "stop the graph");
        if (stopped == HRESULT_FROM_WIN32(ERROR_TIMEOUT)) {
            control.Detach();
            seeking.Detach();
            events.Detach();
            filter.Detach();
            writerPosition.Detach();
            return stopped;
        }
    }
    if (SUCCEEDED(hr)) {
        HRESULT written = E_FAIL;
        g_writer->GetResult(&written);
        BOOL finished = FALSE;
        g_writer->IsFinished(&finished);
        hr = finished ? written : E_FAIL;
    }
    return hr;
}

bool SwfGraphAbandoned()
{
    return g_abandoned;
}

void ReleaseSwfGraph()
{
    g_writer.Reset();
    g_graph.Reset();
}
