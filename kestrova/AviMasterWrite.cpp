// AviMasterWrite.cpp: the joiner's graph behind the render engine, and its run with the
// progress window.
#include "AviMaster.h"

#include "AppWindows.h"
#include "ConvertRun.h"
#include "GenericProgress.h"
#include "dbg_util.h"
#include "res/resource.h"

#include <evcode.h>

namespace
{

// Turns a finished timeline into a written file. WriteTL drives the steps in a fixed order: the
// render engine builds the front of the graph, BuildOutput puts the multiplexer and file writer
// behind it, the multiplexer is configured, the compressors are added, the groups are connected
// and the graph runs. All steps work on the one graph that comes from the engine, and m_pBuilder
// is made in BuildOutput and used again to connect the groups. An error in building the output or
// adding a compressor ends the work before the run, while a refused multiplexer setting is only
// traced.
const REFERENCE_TIME DEFAULT_DURATION = 3000000000LL; // 300 seconds
// The longest wait for a graph event in one turn of the run loop. With no events coming, the
// progress window is still served about five times a second.
const long POLL_MS = 200;

// The events after which the graph writes no more.
bool IsFinalEvent(long code)
{
    return code == EC_COMPLETE || code == EC_ERRORABORT || code == EC_USERABORT || code == EC_STREAM_ERROR_STOPPED ||
           code == EC_ERROR_STILLPLAYING;
}

} // namespace

HRESULT CAviMaster::BuildOutput(IRenderEngine* pEngine, LPCWSTR pszOutput, ComPtr<IGraphBuilder>* pGraph,
                                ComPtr<IBaseFilter>* pMux)
{
    // Has to come first: it builds the source side of the graph and the groups' output pins, which
    // GetFilterGraph here and GetGroupOutputPin in RenderGroups then hand out.
    HRESULT hr = pEngine->ConnectFrontEnd();
    if (FAILED(hr)) {
        DbgTrace(1, "  ConnectFrontEnd: 0x%x", static_cast<unsigned>(hr));
        return hr;
    }
    hr = m_pBuilder.CoCreate(CLSID_CaptureGraphBuilder2);
    if (FAILED(hr)) {
        DbgTrace(1, "  CoCreateInstance(CLSID_CaptureGraphBuilder2, ...): 0x%x", static_cast<unsigned>(hr));
        return hr;
    }
    hr = pEngine->GetFilterGraph(pGraph->Out());
    // A success code without a graph becomes E_UNEXPECTED, so the caller can use the pointer
    // whenever the result is a success.
    if (FAILED(hr) || !*pGraph) {
        DbgTrace(1, "  GetFilterGraph: 0x%x", static_cast<unsigned>(hr));
        return FAILED(hr) ? hr : E_UNEXPECTED;
    }
    // The builder must work on the engine's own graph, otherwise the multiplexer would land in a
    // different graph from the pins it is to be connected to.
    hr = m_pBuilder->SetFiltergraph(*pGraph);
    if (FAILED(hr)) {
        DbgTrace(1, "  SetFiltergraph: 0x%x", static_cast<unsigned>(hr));
        return hr;
    }
    ComPtr<IFileSinkFilter> sink;
    // Creates both the multiplexer and the file writer and adds them to the graph. The sink
    // pointer may go at the end of this method, since the graph keeps its own reference to the
    // writer.
    hr = m_pBuilder->SetOutputFileName(&MEDIASUBTYPE_Avi, pszOutput, pMux->Out(), sink.Out());
    if (FAILED(hr))
        DbgTrace(1, "  SetOutputFileName: 0x%x", static_cast<unsigned>(hr));
    return hr;
}

void CAviMaster::ConfigureMux(IBaseFilter* pMux)
{
    // Without sound there is nothing to interleave and no sound stream that could be the master.
    if (!m_bHasAudio)
        return;
    ComPtr<IConfigInterleaving> interleaving;
    if (FAILED(ComPtr<IBaseFilter>(pMux).QueryInterface(interleaving))) {
        DbgTrace(1, "  Could not get IConfigInterleaving interface!");
    } else {
        // 0 gives INTERLEAVE_NONE and 2 gives INTERLEAVE_FULL; 1 and any other value fall through
        // to INTERLEAVE_CAPTURE.
        const InterleavingMode mode = m_Params.nInterleave == 0   ? INTERLEAVE_NONE
                                      : m_Params.nInterleave == 2 ? INTERLEAVE_FULL
                                                                  : INTERLEAVE_CAPTURE;
        HRESULT hr = interleaving->put_Mode(mode);
        if (FAILED(hr))
            DbgTrace(1, "  Could not set interleaving mode, hr=0x%x", static_cast<unsigned>(hr));
        // Reference times count 100 ns units, so 10000000 is one second for each of the two.
        const REFERENCE_TIME rtInterleave = 10000000, rtPreroll = 10000000;
        hr = interleaving->put_Interleaving(&rtInterleave, &rtPreroll);
        if (FAILED(hr))
            DbgTrace(1, "  put_Interleaving() error, hr=0x%x", static_cast<unsigned>(hr));
    }
    if (m_Params.bAudioMaster) {
        ComPtr<IConfigAviMux> config;
        if (SUCCEEDED(ComPtr<IBaseFilter>(pMux).QueryInterface(config))) {
            DbgTrace(6, "IConfigAviMux found");
            // Streams are numbered from 0, so 1 names the second stream of the multiplexer.
            HRESULT hr = config->SetMasterStream(1);
            if (FAILED(hr))
                DbgTrace(1, "  Warning: Could not set a master stream hr=0x%x", static_cast<unsigned>(hr));
        }
    }
}

HRESULT CAviMaster::AddCodecs(IGraphBuilder* pGraph)
{
    if (m_pVideoCodec) {
        // The compressor has to be in the graph before RenderGroups asks the builder to connect a
        // group through it.
        HRESULT hr = pGraph->AddFilter(m_pVideoCodec, L"VideoCodec");
        if (FAILED(hr)) {
            DbgTrace(1, "  Could not add Video Codec to graph, hr=0x%x", static_cast<unsigned>(hr));
            return hr;
        }
        ComPtr<IAMVideoCompression> compression;
        // Key frame control sits on the compressor's output pin, not on the filter itself. A
        // missing pin, interface or capability is no error: the compressor then keeps its own key
        // frame spacing.
        ComPtr<IPin> out = FindPin(m_pVideoCodec, PINDIR_OUTPUT);
        long nCaps = 0;
        if (out && SUCCEEDED(out.QueryInterface(compression)) &&
            SUCCEEDED(compression->GetInfo(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &nCaps)) &&
            (nCaps & CompressionCaps_CanKeyFrame))
            compression->put_KeyFrameRate(m_Params.nKeyFrame);
    }
    if (m_pAudioCodec) {
        HRESULT hr = pGraph->AddFilter(m_pAudioCodec, L"AudioCodec");
        if (FAILED(hr)) {
            DbgTrace(1, "  Could not add Audio Codec to graph, hr=0x%x", static_cast<unsigned>(hr));
            return hr;
        }
    }
    return S_OK;
}

void CAviMaster::RenderGroups(IRenderEngine* pEngine, ICaptureGraphBuilder2* pBuilder, IBaseFilter* pMux)
{
    LONG nGroups = 0;
    m_pTimeline->GetGroupCount(&nGroups);
    for (LONG g = 0; g < nGroups; ++g) {
        ComPtr<IPin> pin;
        // Compared with S_OK rather than tested with SUCCEEDED, so that a success code that brings
        // no pin also skips the group.
        if (pEngine->GetGroupOutputPin(g, pin.Out()) != S_OK)
            continue;
        // Each group through the compressor of its own kind (none: uncompressed), so that
        // a sound compressor is used also without a video compressor.
        ComPtr<IAMTimelineObj> obj;
        ComPtr<IAMTimelineGroup> group;
        // Declared inside the loop, so the format block that GetMediaType allocates is freed at
        // the end of each turn and the next group starts with an empty type.
        CMediaType type;
        if (FAILED(m_pTimeline->GetGroup(obj.Out(), g)) || FAILED(obj.QueryInterface(IID_IAMTimelineGroup, group)) ||
            FAILED(group->GetMediaType(&type)))
            continue;
        IBaseFilter* pCodec = IsEqualGUID(*type.Type(), MEDIATYPE_Video) ? m_pVideoCodec.Get() : m_pAudioCodec.Get();
        // Category and media type are null because the source is already one definite pin. A null
        // pCodec connects the pin to the multiplexer without a compressor.
        HRESULT hr = pBuilder->RenderStream(nullptr, nullptr, pin, pCodec, pMux);
        DbgTrace(6, "  Group %ld rendered, hr=0x%x", static_cast<long>(g), static_cast<unsigned>(hr));
    }
}

HRESULT CAviMaster::WriteTL(IAMTimeline* pTimeline, IRenderEngine* pEngine, LPCWSTR pszOutput)
{
    DbgTrace(3, "[CAviMaster::WriteTL]");
    // The engine needs the timeline before ConnectFrontEnd, which builds the graph from it.
    HRESULT hr = pEngine->SetTimelineObject(pTimeline);
    if (FAILED(hr)) {
        DbgTrace(1, "  SetTimelineObject: 0x%x", static_cast<unsigned>(hr));
        return hr;
    }
    ComPtr<IGraphBuilder> graph;
    ComPtr<IBaseFilter> mux;
    hr = BuildOutput(pEngine, pszOutput, &graph, &mux);
    if (FAILED(hr))
        return hr;
    ConfigureMux(mux);
    hr = AddCodecs(graph);
    if (FAILED(hr))
        return hr;
    RenderGroups(pEngine, m_pBuilder, mux);
    hr = RunWithProgress(graph);
    // The builder holds a reference to the graph, which is given up here once the run is over.
    m_pBuilder = nullptr;
    return hr;
}

// Runs the graph on the calling thread and polls it for events, so the loop itself must pump the
// window messages. The result is S_OK on completion, S_FALSE on a stop and a failure code for
// everything else.
HRESULT CAviMaster::RunWithProgress(IGraphBuilder* pGraph)
{
    ComPtr<IMediaControl> control;
    ComPtr<IMediaSeeking> seeking;
    ComPtr<IMediaEvent> events;
    ComPtr<IGraphBuilder> graph(pGraph);
    HRESULT hr = graph.QueryInterface(control);
    if (SUCCEEDED(hr))
        hr = graph.QueryInterface(seeking);
    if (SUCCEEDED(hr))
        hr = graph.QueryInterface(IID_IMediaEvent, events);
    if (FAILED(hr))
        return hr;
    LONGLONG rtDuration = 0;
    HRESULT hrDuration = seeking->GetDuration(&rtDuration);
    if (FAILED(hrDuration))
        DbgTrace(1, "  GetDuration() error, hr=0x%x", static_cast<unsigned>(hrDuration));
    DbgTrace(3, "  Duration: %I64d ms", rtDuration / 10000);
    // The duration is the divisor of the percentage below, so it must not be zero. With the
    // fallback of 300 seconds the display is only an estimate: 30 seconds written show as 10
    // percent.
    if (rtDuration == 0) {
        DbgTrace(2, "  Warning: Duration == 0 (compressor bug)");
        rtDuration = DEFAULT_DURATION;
    }

    CDisableWindowGuard guard(AfxGetMainWnd());
    // The progress window gets the address of this flag, and the loop runs until it becomes 0, so
    // the flag has to outlive the window.
    int nContinue = 1;
    CGenericProgress progress(IDD_PROGRESS, &nContinue, NULL, NULL);
    hr = control->Run();
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: the graph did not run, hr=0x%08x", static_cast<unsigned>(hr));
        progress.DestroyWindow();
        StopGraph(graph);
        return hr;
    }

    // Only the completion is success: an error event ends the run with its error.
    const DWORD dwStart = ::GetTickCount();
    DWORD dwElapsed = 0;
    HRESULT hrResult = S_OK;
    long code = 0;
    while (nContinue) {
        LONG_PTR param1 = 0, param2 = 0;
        const bool bEvent = events->GetEvent(&code, &param1, &param2, POLL_MS) == S_OK;
        // Frees what the parameters may own. param1 is still read further down, but only as a
        // plain number, the error code.
        if (bEvent)
            events->FreeEventParams(code, param1, param2);
        LONGLONG rtPosition = 0;
        seeking->GetCurrentPosition(&rtPosition);
        double dPercent = rtPosition * 100.0 / rtDuration;
        dPercent = dPercent < 0 ? 0 : (dPercent > 100 ? 100 : dPercent);
        dwElapsed = ::GetTickCount() - dwStart;
        // Remaining time is elapsed time times (total / done - 1). The added 0.1 prevents a
        // division by zero at 0 percent. At 25 percent after 10000 ms it gives (100 / 25.1 - 1) *
        // 10000, about 29840 ms.
        progress.ShowTimes(dwElapsed, static_cast<DWORD>((100.0 / (dPercent + 0.1) - 1.0) * dwElapsed));
        if (::IsWindow(progress.GetSafeHwnd())) {
            WaitDlgSetProgress(&progress, static_cast<int>(dPercent));
            if (!PumpMessages())
                nContinue = 0; // the program is ending
        }
        if (bEvent && IsFinalEvent(code)) {
            // The error events carry their HRESULT in the first parameter. When that is no failure
            // code, as with EC_USERABORT, the result becomes E_FAIL so that the run cannot pass
            // for a success.
            if (code != EC_COMPLETE)
                hrResult = FAILED(static_cast<HRESULT>(param1)) ? static_cast<HRESULT>(param1) : E_FAIL;
            break;
        }
    }
    WaitDlgSetProgress(&progress, 100);
    progress.ShowTimes(dwElapsed, 0);
    StopGraph(graph);

    // If the stop and the completion fall into the same turn, the completion wins: the file is
    // whole and S_OK is returned.
    const bool bStopped = !nContinue && code != EC_COMPLETE;
    if (FAILED(hrResult))
        DbgTrace(1, "  Error: the graph ended with event %ld, hr=0x%08x", code, static_cast<unsigned>(hrResult));
    DbgTrace(3, "  AVI conversion finished %s.", bStopped ? "(aborted by user)" : "successfuly");
    // A failure is told by the caller; the window closes without waiting for an OK.
    if (SUCCEEDED(hrResult))
        progress.Finish();
    progress.DestroyWindow();
    if (FAILED(hrResult))
        return hrResult;
    return bStopped ? S_FALSE : S_OK;
}
