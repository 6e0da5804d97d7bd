// WmvWriter.cpp: the WMV conversion graph, its passes and the frame index.
#include "WmvWriter.h"

#include <uuids.h>

#include <string>

#include "AppWindows.h"
#include "WMUtils.h"
#include "dbg_util.h"
#include "dsbase/comptr.h"
#include "dsbase/graphutil.h"
#include "res/resource.h"

namespace
{

// The longest wait in one round. It also bounds how late a stop by the user is noticed and how
// often progress is sent.
const long FIRST_PASS_WAIT_MS = 200;
const long SECOND_PASS_WAIT_MS = 100;
const LONGLONG ASSUMED_DURATION = 3000000000LL; // 300 s
// Rounds last up to 200 ms where the guard applies, so these limits come to roughly 10 and 20
// seconds without movement.
const int STALL_AT_END = 50;                    // rounds on one plateau above 99 %
const int STALL_ANYWHERE = 100;                 // rounds on one plateau elsewhere
const TCHAR INDEX_EVENT_NAME[] = _T("{78268A45-34B2-489a-838B-38833C949CBF}");

unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

LPCSTR YesNo(BOOL b)
{
    return b ? "TRUE" : "FALSE";
}

// A text as UTF-16 of at most 260 characters.
std::wstring Wide(LPCTSTR pszText)
{
    // Zero-filled, so a null or empty text gives an empty string.
    WCHAR szWide[MAX_PATH + 1] = {};
    // The first call converts the terminator too and fails when the result does not fit. The
    // second takes the first 260 bytes and writes no terminator, which is why one is set below.
    if (pszText && *pszText && !MultiByteToWideChar(CP_ACP, 0, pszText, -1, szWide, MAX_PATH + 1))
        MultiByteToWideChar(CP_ACP, 0, pszText, MAX_PATH, szWide, MAX_PATH); // cut
    szWide[MAX_PATH] = 0;
    return szWide;
}

// SendMessage returns after the window has handled the message, so a slow handler holds up the
// conversion. A null window drops the message, which spares the callers a test.
void Send(HWND hwnd, UINT nMessage, WPARAM wParam, LPARAM lParam = 0)
{
    if (hwnd)
        ::SendMessage(hwnd, nMessage, wParam, lParam);
}

// One pass of the graph: the rounds of polling, the stall guard, the time limit.
struct PassResult {
    BOOL bStopped = FALSE;  // by the user
    HRESULT hrEvent = S_OK; // an error event's code
    BOOL bStalled = FALSE;
};

// Waits up to nWaitMs for the run's end: S_OK with the ending event's code (completion,
// an error or the user's abort), or E_ABORT when it has not ended. The queue of the
// graph's events is read, so that an end is seen once: an earlier pass's is never seen
// again. *phrError takes an error event's code.
HRESULT WaitForEnd(IMediaEvent* pEvent, long nWaitMs, long* pnCode, HRESULT* phrError)
{
    OAEVENT hQueue = 0;
    // The queue's handle is signalled while events are waiting, so the wait ends early when one
    // arrives. Its result is not needed, since the queue is read either way.
    if (SUCCEEDED(pEvent->GetEventHandle(&hQueue)) && hQueue)
        WaitForSingleObject(reinterpret_cast<HANDLE>(hQueue), static_cast<DWORD>(nWaitMs));
    else
        Sleep(static_cast<DWORD>(nWaitMs));
    long nEvent = 0;
    LONG_PTR nParam1 = 0, nParam2 = 0;
    // A timeout of 0 makes GetEvent return at once when the queue is empty.
    while (pEvent->GetEvent(&nEvent, &nParam1, &nParam2, 0) == S_OK) {
        BOOL bEnd = nEvent == EC_COMPLETE || nEvent == EC_ERRORABORT || nEvent == EC_USERABORT;
        // The first parameter of EC_ERRORABORT is the error's HRESULT. A success code there is
        // turned into E_FAIL so that the caller still sees a failure.
        if (nEvent == EC_ERRORABORT)
            *phrError = FAILED(static_cast<HRESULT>(nParam1)) ? static_cast<HRESULT>(nParam1) : E_FAIL;
        else if (nEvent == EC_USERABORT)
            *phrError = E_ABORT;
        // Each event taken from the queue needs its parameters freed, the ending one included, so
        // this comes before the return.
        pEvent->FreeEventParams(nEvent, nParam1, nParam2);
        if (bEnd) {
            *pnCode = nEvent;
            // Events behind the ending one stay queued. Encode drops them before a second pass.
            return S_OK;
        }
    }
    return E_ABORT;
}

// The events still queued, dropped.
// A run that fails part way may leave some filters paused while the graph still counts itself stopped;
// such a graph cannot take its filters apart, so each one is stopped by hand.
void StopEveryFilter(IFilterGraph* pGraph)
{
    ComPtr<IEnumFilters> pFilters;
    if (FAILED(pGraph->EnumFilters(pFilters.Out())) || !pFilters)
        return;
    ComPtr<IBaseFilter> pFilter;
    while (pFilters->Next(1, pFilter.Out(), nullptr) == S_OK)
        pFilter->Stop();
}

// Empties the queue without waiting. An ending event left from one pass would make WaitForEnd
// report the next pass as ended in its first round.
void DropEvents(IMediaEvent* pEvent)
{
    long nEvent = 0;
    LONG_PTR nParam1 = 0, nParam2 = 0;
    while (pEvent->GetEvent(&nEvent, &nParam1, &nParam2, 0) == S_OK)
        pEvent->FreeEventParams(nEvent, nParam1, nParam2);
}

// The input of RunRounds for one pass. The pointers are borrowed and must stay valid for the whole
// call. Encode fills the struct by position, so the order of the members matters.
struct PassRounds {
    IMediaEvent* pEvent;
    IMediaSeeking* pPosition;
    WmvMakerParams* pParams;
    // In units of 100 ns like the position. It must be above zero because the percentage divides
    // by it.
    LONGLONG llDuration;
    DWORD nStart;   // tick of the pass's start
    DWORD nEarlier; // milliseconds of the passes before (elapsed time shown)
    long nWaitMs;
    BOOL bLimit; // the time limit and the stall guard apply
};

// Polls until the run ends, the user stops it, the time limit passes or the stall guard fires;
// stopping the graph is left to the caller. nElapsed is written after the stop and limit tests, so
// a pass that leaves there in its first round does not change it.
PassResult RunRounds(const PassRounds& r, DWORD& nElapsed)
{
    PassResult result;
    long nCode = 0;
    HRESULT hrError = S_OK;
    HRESULT hrWait = WaitForEnd(r.pEvent, r.nWaitMs, &nCode, &hrError);
    // No real percentage is -1, so the first round cannot count as standing still.
    double dLastPercent = -1;
    int nPlateau = 0;
    for (;;) {
        // Runs the handlers of this thread's windows, which may clear *pbContinue, before the flag
        // is read.
        DrainMessageQueue();
        // A null pbContinue means that this pass cannot be stopped through the flag.
        if (r.pParams->pbContinue && !*r.pParams->pbContinue) {
            DbgTrace(3, "  Terminated by user!");
            result.bStopped = TRUE;
            break;
        }
        LONGLONG llPosition = 0;
        r.pPosition->GetCurrentPosition(&llPosition);
        DWORD dwMax = r.pParams->dwMaxTimeMs;
        // The position is in 100 ns units, so 50000000 / 10000 = 5000 ms. A limit of 0 or
        // 0xFFFFFFFF means none. Leaving here sets no field of the result, so a conversion cut at
        // the limit counts as a success.
        if (r.bLimit && dwMax && dwMax != 0xFFFFFFFF && llPosition / 10000 > static_cast<LONGLONG>(dwMax))
            break;
        double dPercent = static_cast<double>(llPosition) / static_cast<double>(r.llDuration) * 100.0;
        DWORD nPass = GetTickCount() - r.nStart;
        nElapsed = r.nEarlier + nPass;
        if (r.pParams->hwndProgress) {
            Send(r.pParams->hwndProgress, WM_USER_PROGRESS, static_cast<WPARAM>(dPercent));
            // Scales the time of this pass by the share still to do. At 25 % after 10 s it gives
            // (100 / 25.1 - 1) * 10 s, about 29.8 s. The 0.1 avoids a division by zero at the
            // start and makes the value slightly negative at 100 %, which is sent as 0.
            double dRemaining = (100.0 / (dPercent + 0.1) - 1.0) * nPass;
            Send(r.pParams->hwndProgress, WM_USER_TIMES, nElapsed,
                 static_cast<LPARAM>(dRemaining > 0 ? static_cast<DWORD>(dRemaining) : 0));
        }
        DbgTrace(7, "  Round: %.1f %%, wait 0x%08x, event 0x%x", dPercent, Hr(hrWait), static_cast<unsigned>(nCode));
        // The wait's result is looked at after the progress has been sent, so the last position is
        // still shown.
        if (hrWait == S_OK) {
            DbgTrace(3, "  Complete event received: EvCode=0x%x", static_cast<unsigned>(nCode));
            // Only the completion ends a pass well; an error event is the run's failure.
            if (nCode != EC_COMPLETE)
                result.hrEvent = FAILED(hrError) ? hrError : E_FAIL;
            break;
        }
        if (r.bLimit) {
            // The exact comparison is intended: the slightest movement starts the count again.
            nPlateau = dPercent == dLastPercent ? nPlateau + 1 : 0;
            // A run resting at 99.5 % is left at the 51st repeat of that value, one resting at 40
            // % at the 101st.
            if ((nPlateau > STALL_AT_END && dPercent > 99.0) || nPlateau > STALL_ANYWHERE) {
                DbgTrace(2, "  Warning: we have stopped graph because of cycling!!");
                // Standing still at the very end counts as finished; anywhere else not.
                result.bStalled = dPercent <= 99.0;
                break;
            }
        }
        dLastPercent = dPercent;
        // Waiting at the end of the round gives the tests above a fresh result, together with the
        // position read after it.
        hrWait = WaitForEnd(r.pEvent, r.nWaitMs, &nCode, &hrError);
    }
    return result;
}

// The failure of a pass: an error event or a stall; S_OK when there was none.
HRESULT PassFailure(const PassResult& pass, WmvMakerParams* pParams)
{
    // RunRounds leaves its loop on either condition, so at most one of the two is set. A stop by
    // the user is not reported here; Encode tests bStopped first.
    if (FAILED(pass.hrEvent)) {
        DbgTrace(1, "  Error: the graph stopped with an error event, hr=0x%08x", Hr(pass.hrEvent));
        pParams->nError = WMV_ERR_GRAPH_EVENT;
        return pass.hrEvent;
    }
    if (pass.bStalled) {
        DbgTrace(1, "  Error: the conversion stopped moving before its end");
        pParams->nError = WMV_ERR_STALLED;
        return HRESULT_FROM_WIN32(ERROR_TIMEOUT);
    }
    return S_OK;
}

// One conversion from start to end. Make runs the steps in a fixed order, as each uses members
// filled by earlier ones: BuildWriter needs the profile and the graph, Render the splitter's pins
// and the writer, Encode the connected graph. The first failure ends the sequence.
class CWmvGraph
{
public:
    explicit CWmvGraph(WmvMakerParams* pParams) : m_pParams(pParams) {}
    HRESULT Make();

private:
    // Records the error number for the caller and hands back hr, so that a step can fail in one
    // statement. A zero nError leaves the recorded number as it is.
    HRESULT Fail(int nError, HRESULT hr)
    {
        if (nError)
            m_pParams->nError = nError;
        return hr;
    }
    HRESULT LoadProfile();
    HRESULT BuildSource();
    HRESULT BuildWriter();
    HRESULT Render();
    HRESULT Encode();

    // Borrowed from the caller, who reads nError from it afterwards.
    WmvMakerParams* m_pParams;
    std::wstring m_strAvi, m_strWmv, m_strAuthor, m_strTitle;
    ComPtr<IWMProfile> m_pProfile;
    // Set by LoadCustomProfile. When true, the profile's video size is adjusted twice, before the
    // graph exists and again once the writer is connected.
    BOOL m_bSizeFromSource = FALSE;
    ComPtr<IGraphBuilder> m_pGraph;
    // An empty m_pDecompressor after BuildSource means that the video goes to the writer as it is.
    ComPtr<IBaseFilter> m_pSource, m_pSplitter, m_pDecompressor, m_pWriter;
    // Held from BuildSource until Render has connected them.
    ComPtr<IPin> m_pVideoOut, m_pAudioOut;
    ComPtr<IConfigAsfWriter2> m_pConfig;
};

HRESULT CWmvGraph::LoadProfile()
{
    HRESULT hrAudio = FileHasAudioStream(m_strAvi.c_str());
    // Anything but S_OK, a failed probe included, is passed on as having no audio and does not end
    // the conversion.
    LPCSTR pszProfile = GetValidProfile(m_pParams->pszProfile, hrAudio == S_OK);
    HRESULT hr = LoadCustomProfile(pszProfile, m_pProfile.Out(), &m_bSizeFromSource);
    if (FAILED(hr)) {
        DbgTrace(1, "  LoadCustomProfile() failed,  hr=0x%08x", Hr(hr));
        return Fail(WMV_ERR_PROFILE, hr);
    }
    if (m_bSizeFromSource) {
        DbgTrace(3, "  Zero-sized rectangle!");
        // No writer exists yet, hence the null. Render repeats the call with the connected writer.
        hr = SetNativeVideoSize(nullptr, m_pProfile, 1);
        if (FAILED(hr)) {
            DbgTrace(1, "  SetNativeVideoSize() failed,  hr=0x%08x", Hr(hr));
            return Fail(WMV_ERR_NATIVE_SIZE, hr);
        }
    }
    return S_OK;
}

HRESULT CWmvGraph::BuildSource()
{
    HRESULT hr = CreateFilterGraph(m_pGraph.Out());
    if (FAILED(hr))
        return Fail(WMV_ERR_GRAPH, hr);
    hr = m_pGraph->AddSourceFilter(m_strAvi.c_str(), L"Source Filter", m_pSource.Out());
    if (FAILED(hr)) {
        DbgTrace(1, "  AddSourceFilter() failed,  hr=0x%08x", Hr(hr));
        return hr;
    }
    hr = CreateFilter(CLSID_AviSplitter, m_pSplitter.Out());
    if (SUCCEEDED(hr))
        hr = m_pGraph->AddFilter(m_pSplitter, L"AVI Splitter");
    if (FAILED(hr)) {
        DbgTrace(1, "  AVI Splitter not created or added,  hr=0x%08x", Hr(hr));
        return Fail(WMV_ERR_DECODER, hr);
    }
    // ConnectDirect joins exactly these two pins without putting other filters between them. The
    // splitter creates its output pins once its input is connected, so they are looked up after
    // this.
    hr = m_pGraph->ConnectDirect(FindPin(m_pSource, PINDIR_OUTPUT, 0), FindPin(m_pSplitter, PINDIR_INPUT, 0), nullptr);
    if (FAILED(hr)) {
        DbgTrace(1, "  Could not connect the source to the AVI Splitter,  hr=0x%08x", Hr(hr));
        return hr;
    }
    // The first output is taken as the video and the second as the audio. A missing one is traced,
    // and Render then skips it.
    m_pVideoOut = FindPin(m_pSplitter, PINDIR_OUTPUT, 0);
    m_pAudioOut = FindPin(m_pSplitter, PINDIR_OUTPUT, 1);
    if (!m_pVideoOut)
        DbgTrace(2, "  pAviSplitOut1 == NULL");
    if (!m_pAudioOut)
        DbgTrace(2, "  pAviSplitOut2 == NULL");

    hr = CreateFilter(CLSID_AVIDec, m_pDecompressor.Out());
    if (SUCCEEDED(hr))
        hr = m_pGraph->AddFilter(m_pDecompressor, L"AVI Decompressor");
    if (FAILED(hr)) {
        DbgTrace(1, "  AVI Decompressor not created or added,  hr=0x%08x", Hr(hr));
        return Fail(WMV_ERR_DECODER, hr);
    }
    // Video that needs no decompressor goes to the writer as it is.
    if (!m_pVideoOut ||
        FAILED(m_pGraph->ConnectDirect(m_pVideoOut, FindPin(m_pDecompressor, PINDIR_INPUT, 0), nullptr))) {
        DbgTrace(3, "  The video needs no decompressor");
        // The failed connection is itself the test for whether the decompressor is needed. The
        // filter leaves the graph, and the empty pointer tells Render to start from the splitter's
        // pin.
        m_pGraph->RemoveFilter(m_pDecompressor);
        m_pDecompressor.Reset();
    }
    return S_OK;
}

HRESULT CWmvGraph::BuildWriter()
{
    HRESULT hr = CreateFilter(CLSID_WMAsfWriter, m_pWriter.Out());
    if (FAILED(hr))
        return Fail(WMV_ERR_WRITER, hr);
    ComPtr<IFileSinkFilter> pSink;
    if (FAILED(m_pWriter.QueryInterface(pSink)) || !pSink) {
        DbgTrace(1, "  The writer has no IFileSinkFilter");
        return Fail(WMV_ERR_NO_FILE_SINK, E_NOTIMPL);
    }
    hr = pSink->SetFileName(m_strWmv.c_str(), nullptr);
    if (FAILED(hr)) {
        DbgTrace(1, "  SetFileName() failed,  hr=0x%08x", Hr(hr));
        return Fail(WMV_ERR_FILE_NAME, hr);
    }
    hr = m_pGraph->AddFilter(m_pWriter, L"ASF Writer");
    if (FAILED(hr)) {
        DbgTrace(1, "  AddFilter(ASF Writer) failed,  hr=0x%08x", Hr(hr));
        return Fail(WMV_ERR_ADD_WRITER, hr);
    }
    hr = m_pWriter.QueryInterface(m_pConfig);
    if (FAILED(hr) || !m_pConfig) {
        DbgTrace(1, "  The writer has no IConfigAsfWriter2,  hr=0x%08x", Hr(hr));
        return Fail(WMV_ERR_NO_CONFIG, FAILED(hr) ? hr : E_NOINTERFACE);
    }
    // The profile decides which input pins the writer has, so this must come before Render
    // connects anything to them.
    hr = m_pConfig->ConfigureFilterUsingProfile(m_pProfile);
    if (FAILED(hr)) {
        DbgTrace(1, "  ConfigureFilterUsingProfile() failed,  hr=0x%08x", Hr(hr));
        return Fail(WMV_ERR_CONFIGURE, hr);
    }
    // The frame index is built afterwards.
    if (m_pParams->bFrameIndex && FAILED(hr = m_pConfig->SetIndexMode(FALSE))) {
        DbgTrace(1, "  SetIndexMode() failed,  hr=0x%08x", Hr(hr));
        return Fail(WMV_ERR_INDEX_MODE, hr);
    }
    // Must be set before the first run. Encode turns it off again after the second pass.
    if (m_pParams->bMultipass && FAILED(hr = m_pConfig->SetParam(AM_CONFIGASFWRITER_PARAM_MULTIPASS, TRUE, 0))) {
        DbgTrace(1, "  SetParam(MULTIPASS, TRUE) failed,  hr=0x%08x", Hr(hr));
        return Fail(WMV_ERR_MULTIPASS_ON, hr);
    }
    return S_OK;
}

HRESULT CWmvGraph::Render()
{
    // With no reference clock the filters do not hold samples back until their presentation time,
    // so the conversion is not tied to playing speed.
    SetNoClock(m_pGraph);
    DbgTrace(3, "  Copying [%ls] to [%ls] ...", m_strAvi.c_str(), m_strWmv.c_str());
    ComPtr<IFilterGraph2> pGraph2;
    HRESULT hr = m_pGraph.QueryInterface(pGraph2);
    if (FAILED(hr))
        return Fail(WMV_ERR_DECODER, hr);
    ComPtr<IPin> pVideo = m_pDecompressor ? FindPin(m_pDecompressor, PINDIR_OUTPUT, 0) : m_pVideoOut;
    // The flag limits rendering to renderers already in the graph, here the writer. A stream that
    // cannot reach it fails instead of opening a playback window.
    if (pVideo && FAILED(hr = pGraph2->RenderEx(pVideo, AM_RENDEREX_RENDERTOEXISTINGRENDERERS, nullptr))) {
        DbgTrace(1, "  RenderEx(video) failed,  hr=0x%08x", Hr(hr));
        return Fail(WMV_ERR_DECODER, hr);
    }
    if (m_pAudioOut && FAILED(hr = pGraph2->RenderEx(m_pAudioOut, AM_RENDEREX_RENDERTOEXISTINGRENDERERS, nullptr))) {
        DbgTrace(1, "  RenderEx(audio) failed,  hr=0x%08x", Hr(hr));
        return Fail(WMV_ERR_DECODER, hr);
    }
    // The splitter may make its pins anew (a failed run, a new file): they are let go here.
    m_pVideoOut.Reset();
    m_pAudioOut.Reset();
    // Missing source pins were skipped above without an error, so an input of the writer may still
    // be unconnected at this point.
    hr = VerifyInputsConnected(m_pWriter);
    if (FAILED(hr)) {
        DbgTrace(1, "  VerifyInputsConnected() failed,  hr=0x%08x", Hr(hr));
        return Fail(WMV_ERR_INPUTS, hr);
    }
    if (m_bSizeFromSource) {
        hr = SetNativeVideoSize(m_pWriter, m_pProfile, 0);
        if (FAILED(hr)) {
            DbgTrace(1, "  SetNativeVideoSize() failed,  hr=0x%08x", Hr(hr));
            return Fail(WMV_ERR_NATIVE_SIZE, hr);
        }
        // SetNativeVideoSize has worked on the profile, so the writer is given it again.
        hr = m_pConfig->ConfigureFilterUsingProfile(m_pProfile);
        if (FAILED(hr)) {
            DbgTrace(1, "  ConfigureFilterUsingProfile() failed,  hr=0x%08x", Hr(hr));
            return Fail(WMV_ERR_INPUTS, hr);
        }
    }
    if (FAILED(AddMetadata(m_pWriter, m_strAuthor.c_str(), m_strTitle.c_str()))) {
        DbgTrace(1, "  AddMetadata() failed");
        // Missing metadata does not end the conversion, so Make can return S_OK with nError set to
        // this value.
        m_pParams->nError = WMV_ERR_METADATA;
    }
    TraceAllGraphFilters(m_pGraph);
    return S_OK;
}

HRESULT CWmvGraph::Encode()
{
    ComPtr<IMediaControl> pControl;
    if (FAILED(m_pGraph.QueryInterface(pControl)) || !pControl)
        return Fail(WMV_ERR_NO_CONTROL, E_NOTIMPL);
    ComPtr<IMediaSeeking> pSeeking;
    HRESULT hr = m_pGraph.QueryInterface(pSeeking);
    if (FAILED(hr) || !pSeeking)
        return Fail(WMV_ERR_NO_SEEKING, FAILED(hr) ? hr : E_NOINTERFACE);
    DWORD nCapabilities = 0;
    hr = pSeeking->GetCapabilities(&nCapabilities);
    if (FAILED(hr)) {
        DbgTrace(1, "  GetCapabilities() failed,  hr=0x%08x", Hr(hr));
        return Fail(WMV_ERR_CAPABILITIES, hr);
    }
    LONGLONG llDuration = 0;
    // The result is not tested: a failed call leaves 0, which the next test catches.
    pSeeking->GetDuration(&llDuration);
    if (llDuration <= 0) {
        DbgTrace(2, "  Warning: rtDuration == 0, set it to assuemed value");
        // The percentage is then a rough guess: a clip of 60 s would end at 20 %.
        llDuration = ASSUMED_DURATION;
    }
    ComPtr<IMediaEvent> pEvent;
    if (FAILED(m_pGraph.QueryInterface(IID_IMediaEvent, pEvent)) || !pEvent)
        return Fail(WMV_ERR_NO_EVENT, E_NOINTERFACE);
    // Without a clock the writer itself knows how far the writing is.
    ComPtr<IMediaSeeking> pPosition;
    if (FAILED(m_pWriter.QueryInterface(pPosition)) || !pPosition)
        pPosition = pSeeking;

    HWND hwnd = m_pParams->hwndProgress;
    Send(hwnd, WM_USER_STATE, m_pParams->bMultipass ? STATE_PREPROCESSING : STATE_ENCODING);
    DbgTrace(3, "  Starting conversion...");
    // Taken before Run so that the time the graph needs to start counts as elapsed.
    DWORD nStart = GetTickCount();
    hr = pControl->Run();
    if (FAILED(hr)) {
        DbgTrace(1, "  Run() failed, hr=0x%08x", Hr(hr));
        pControl->Stop();
        StopEveryFilter(m_pGraph);
        return Fail(WMV_ERR_RUN, hr);
    }
    DWORD nElapsed = 0;
    // TRUE turns on the time limit and the stall guard for this pass.
    PassResult first =
        RunRounds({pEvent, pPosition, m_pParams, llDuration, nStart, 0, FIRST_PASS_WAIT_MS, TRUE}, nElapsed);
    // The graph is stopped before the result is looked at, so none of the returns below leaves it
    // running.
    pControl->Stop();
    DbgTrace(3, "  Graph Stopped");
    Send(hwnd, WM_USER_PROGRESS, 100);
    Send(hwnd, WM_USER_TIMES, nElapsed, 0);
    if (first.bStopped)
        return Fail(WMV_ERR_STOPPED, E_FAIL);
    if (FAILED(hr = PassFailure(first, m_pParams)))
        return hr;

    if (m_pParams->bMultipass) {
        DbgTrace(3, "  Preprocessing complete.");
        // The first pass's events go before the second pass, whose own end is waited for.
        DropEvents(pEvent);
        LONGLONG llZero = 0;
        // The source has been read through, so it goes back to the start for the second pass. The
        // stop position is left unchanged.
        pSeeking->SetPositions(&llZero, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
        Send(hwnd, WM_USER_STATE, STATE_ENCODING);
        // Carried into the second pass so that the elapsed time shown goes on: 40 s of the first
        // and 10 s of the second show as 50 s. The remaining time is worked out from the second
        // pass alone.
        DWORD nFirst = nElapsed;
        DWORD nSecondStart = GetTickCount();
        hr = pControl->Run();
        if (FAILED(hr)) {
            DbgTrace(1, "  Run() failed (second pass), hr=0x%08x", Hr(hr));
            pControl->Stop();
            StopEveryFilter(m_pGraph);
            return Fail(WMV_ERR_RUN, hr);
        }
        // With FALSE neither the time limit nor the stall guard applies, so this pass goes on
        // until an ending event or a stop by the user.
        PassResult second = RunRounds(
            {pEvent, pPosition, m_pParams, llDuration, nSecondStart, nFirst, SECOND_PASS_WAIT_MS, FALSE}, nElapsed);
        pControl->Stop();
        DbgTrace(3, "  Graph Stopped.");
        if (second.bStopped)
            return Fail(WMV_ERR_STOPPED, E_FAIL);
        if (FAILED(hr = PassFailure(second, m_pParams)))
            return hr;
        DbgTrace(3, "  Complete.");
        hr = m_pConfig->SetParam(AM_CONFIGASFWRITER_PARAM_MULTIPASS, FALSE, 0);
        if (FAILED(hr)) {
            DbgTrace(1, "  SetParam(MULTIPASS, FALSE) failed,  hr=0x%08x", Hr(hr));
            return Fail(WMV_ERR_MULTIPASS_OFF, hr);
        }
        Send(hwnd, WM_USER_PROGRESS, 100);
        Send(hwnd, WM_USER_TIMES, nElapsed, 0);
    }
    return S_OK;
}

HRESULT CWmvGraph::Make()
{
    m_strAvi = Wide(m_pParams->pszAviPath);
    m_strWmv = Wide(m_pParams->pszWmvPath);
    m_strAuthor = Wide(m_pParams->pszAuthor);
    m_strTitle = Wide(m_pParams->pszTitle);
    HRESULT hr;
    // The chain stops at the first failure, and hr then holds that step's code.
    if (FAILED(hr = LoadProfile()) || FAILED(hr = BuildSource()) || FAILED(hr = BuildWriter()) ||
        FAILED(hr = Render()) || FAILED(hr = Encode()))
        return hr;
    // The graph lets the file go before the indexer opens it.
    m_pWriter.Reset();
    m_pConfig.Reset();
    m_pGraph.Reset();
    if (m_pParams->bFrameIndex) {
        Send(m_pParams->hwndProgress, WM_USER_STATE, WMV_STATE_INDEXING);
        DbgTrace(3, "  Creating a new callback object for Frame Indexing");
        // The object starts with a count of zero. IndexFileByFrames takes the first reference and
        // lets it go, so the callback is not deleted here and must not be used after that call.
        CASFCallback* pCallback = new (std::nothrow) CASFCallback(m_pParams->hwndProgress);
        if (!pCallback)
            return E_OUTOFMEMORY;
        hr = IndexFileByFrames(pCallback, m_strWmv.c_str());
        if (FAILED(hr))
            return Fail(WMV_ERR_FRAME_INDEX, hr);
        DbgTrace(3, "  A frame-based index was added to the file.");
    }
    Send(m_pParams->hwndProgress, WM_USER_STATE, WMV_STATE_FINISHED);
    Send(m_pParams->hwndProgress, WM_USER_PROGRESS, 100);
    return S_OK;
}

// The user's message when WMVCORE.DLL is missing.
void ShowWmvCoreMissing(UINT nIDMessage)
{
    AppShowError(nIDMessage, MB_OK);
}

} // namespace

// Handles what is queued for this thread and returns without waiting. Window handlers therefore
// run inside the conversion loop and must be ready for a conversion in progress.
void DrainMessageQueue()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

HRESULT MakeWmvFileSafe(WmvMakerParams* pParams)
{
    DbgTrace(3, "[MakeWmvFileSafe]");
    // Cleared first so that a number left from an earlier call is not taken for this one's.
    pParams->nError = 0;
    if (!pParams->pszAviPath || !pParams->pszWmvPath || !pParams->pszProfile) {
        DbgTrace(1, "  Error: !pParams->pszAviPath || !pParams->pszWmvPath || !pParams->pszProfile");
        pParams->nError = WMV_ERR_PATHS;
        return E_INVALIDARG;
    }
    DbgTrace(3, "AviPath:      %s", pParams->pszAviPath);
    DbgTrace(3, "WmvPath:      %s", pParams->pszWmvPath);
    DbgTrace(3, "Profile:      %s", pParams->pszProfile);
    DbgTrace(3, "Author:       %s", pParams->pszAuthor ? pParams->pszAuthor : "");
    DbgTrace(3, "Title:        %s", pParams->pszTitle ? pParams->pszTitle : "");
    DbgTrace(3, "Multipass:    %s", YesNo(pParams->bMultipass));
    DbgTrace(3, "FrameIndex:   %s", YesNo(pParams->bFrameIndex));
    DbgTrace(3, "SMPTE:        %s", YesNo(pParams->bSMPTE));
    // Set before the graph is made, so that the message is in place when LoadProfile makes its
    // first calls.
    SetWmUtilsReporter(ShowWmvCoreMissing);
    CWmvGraph graph(pParams);
    return graph.Make();
}

HRESULT IndexFileByFrames(CASFCallback* pCallback, LPCWSTR pszFile)
{
    DbgTrace(3, "[IndexFileByFrames]");
    // The callback's only reference, whatever happens below.
    ComPtr<IWMStatusCallback> pStatus;
    // Raises the callback's count from 0 to 1. When pStatus goes out of scope on any return, that
    // reference is dropped, and the object deletes itself if nobody else holds it.
    pCallback->QueryInterface(IID_IWMStatusCallback, pStatus.OutVoid());
    ComPtr<IWMIndexer> pIndexer;
    HRESULT hr = WMCreateIndexer(pIndexer.Out());
    ComPtr<IWMIndexer2> pIndexer2;
    if (SUCCEEDED(hr))
        hr = pIndexer.QueryInterface(pIndexer2);
    if (FAILED(hr) || !pIndexer2) {
        DbgTrace(1, "  Could not get IWMIndexer2, hr=0x%08x", Hr(hr));
        return FAILED(hr) ? hr : E_NOINTERFACE;
    }
    // A seek to a frame number lands on the nearest key frame, from which decoding can start.
    WORD nIndexType = WMT_IT_NEAREST_CLEAN_POINT;
    // Stream number 0 asks for an index of all streams.
    hr = pIndexer2->Configure(0, WMT_IT_FRAME_NUMBERS, nullptr, &nIndexType);
    if (FAILED(hr)) {
        DbgTrace(1, "  Configure() failed, hr=0x%08x", Hr(hr));
        return hr;
    }
    HANDLE hEvent = CreateEvent(nullptr, FALSE, FALSE, INDEX_EVENT_NAME);
    if (!hEvent) {
        DbgTrace(1, "  Error: Failed to create index event");
        return E_FAIL;
    }
    HRESULT hrResult = S_OK;
    // Must come before StartIndexing: status calls may arrive on another thread before that call
    // returns.
    pCallback->SetWait(hEvent, &hrResult);
    DbgTrace(3, "  Starting the frame indexing process...");
    hr = pIndexer2->StartIndexing(pszFile, pStatus, nullptr);
    if (FAILED(hr)) {
        DbgTrace(1, "  StartIndexing() failed, hr=0x%08x", Hr(hr));
        // Takes back the pointers to the event and to the local result before both go away.
        pCallback->SetWait(nullptr, nullptr);
        CloseHandle(hEvent);
        return hr;
    }
    // Has no time limit: it ends when OnStatus reports WMT_ERROR or WMT_CLOSED and Finished sets
    // the event. hrResult is written before that, so it can be read afterwards.
    WaitForSingleObject(hEvent, INFINITE);
    CloseHandle(hEvent);
    if (FAILED(hrResult)) {
        DbgTrace(1, "  Indexing failed, hr=0x%08x", Hr(hrResult));
        return hrResult;
    }
    DbgTrace(3, "  Frame indexing complete.");
    return S_OK;
}

// ---- CASFCallback

CASFCallback::CASFCallback(HWND hwndProgress)
    : m_hEvent(nullptr), m_phrResult(nullptr), m_cRef(0), m_hwndProgress(hwndProgress)
{
}

// Both targets belong to the caller and must stay valid until Finished has run or nulls are set
// here.
void CASFCallback::SetWait(HANDLE hEvent, HRESULT* phrResult)
{
    m_phrResult = phrResult;
    m_hEvent = hEvent;
}

STDMETHODIMP CASFCallback::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // The class has two interface bases at different addresses, so each cast picks the matching
    // one. IUnknown goes through IWMStatusCallback every time, since COM needs a single identity
    // pointer for an object.
    if (IsEqualIID(riid, IID_IWMStatusCallback) || IsEqualIID(riid, IID_IUnknown)) {
        *ppv = static_cast<IWMStatusCallback*>(this);
    } else if (IsEqualIID(riid, __uuidof(IAMWMBufferPassCallback))) {
        *ppv = static_cast<IAMWMBufferPassCallback*>(this);
    } else {
        DbgTrace(3, "CASFCallback::QueryInterface(?]");
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CASFCallback::AddRef()
{
    LONG nCount = InterlockedIncrement(&m_cRef);
    DbgTrace(7, "[CASFCallback::AddRef]:  refCount=0x%x", static_cast<unsigned>(nCount));
    return static_cast<ULONG>(nCount);
}

STDMETHODIMP_(ULONG) CASFCallback::Release()
{
    LONG nCount = InterlockedDecrement(&m_cRef);
    DbgTrace(7, "[CASFCallback::Release]:  refCount=0x%x", static_cast<unsigned>(nCount));
    if (nCount == 0)
        delete this;
    // Returns the local copy, because m_cRef is gone once the object has deleted itself.
    return static_cast<ULONG>(nCount);
}

// Swapping each pointer for null lets a single call take it. When WMT_CLOSED follows WMT_ERROR,
// the second call finds nulls and the error code stays.
void CASFCallback::Finished(HRESULT hr)
{
    // The waiter goes once it is woken: a second last word reaches nobody.
    HRESULT* phrResult = static_cast<HRESULT*>(
        InterlockedExchangePointer(reinterpret_cast<PVOID volatile*>(const_cast<HRESULT**>(&m_phrResult)), nullptr));
    HANDLE hEvent = InterlockedExchangePointer(const_cast<HANDLE*>(&m_hEvent), nullptr);
    // The result must be stored before the event is set: the woken waiter reads it at once, and
    // the variable ends with its function.
    if (phrResult)
        *phrResult = hr;
    if (hEvent)
        SetEvent(hEvent);
}

STDMETHODIMP CASFCallback::OnStatus(WMT_STATUS status, HRESULT hr, WMT_ATTR_DATATYPE, BYTE* pValue, void*)
{
    switch (status) {
    case WMT_ERROR:
        DbgTrace(1, "  Event: WMT_ERROR, hr=0x%08x", Hr(hr));
        Finished(hr);
        break;
    case WMT_CLOSED:
        DbgTrace(7, "  Event: WMT_CLOSED");
        Finished(hr);
        break;
    case WMT_INDEX_PROGRESS:
        // Posted, not sent: the thread that owns the window may be blocked in IndexFileByFrames,
        // and SendMessage would then wait for it without end.
        if (m_hwndProgress && pValue)
            ::PostMessage(m_hwndProgress, WM_USER_PROGRESS, *pValue, 0);
        DrainMessageQueue();
        break;
    default:
        break;
    }
    return S_OK;
}

// Packs a time in 100 ns units as hours, minutes, seconds and frames, two decimal digits to a
// byte. 37255000000 is 3725.5 s, that is 1 h 2 min 5 s and frame 15, and gives 0x01020515.
DWORD CASFCallback::TimecodeOf(REFERENCE_TIME rtStart)
{
    LONGLONG s = rtStart / 10000000;
    DWORD nHours = static_cast<DWORD>(s / 3600);
    DWORD nMinutes = static_cast<DWORD>(s / 60);
    // Below one hour the minutes are under 60 already. At 3725 s they are 62 before this step and
    // 2 after it.
    if (nHours)
        nMinutes %= 60;
    DWORD nSeconds = static_cast<DWORD>(s % 60);
    // 333333 units are one frame at about 30 frames a second, so half a second is frame 15.
    DWORD nFrames = static_cast<DWORD>((rtStart % 10000000) / 333333);
    // Each decimal digit takes four bits, so 45 becomes 0x45. Hundreds are dropped: 123 becomes
    // 0x23.
    auto bcd = [](DWORD n) { return ((n / 10) % 10) << 4 | (n % 10); };
    return bcd(nHours) << 24 | bcd(nMinutes) << 16 | bcd(nSeconds) << 8 | bcd(nFrames);
}

STDMETHODIMP CASFCallback::Notify(INSSBuffer3* pBuffer, IPin*, REFERENCE_TIME* prtStart, REFERENCE_TIME*)
{
    if (!pBuffer || !prtStart)
        return E_POINTER;
    // Zeroed so that the other fields of the extension go out as 0.
    WmTimecodeExtension timecode = {};
    timecode.dwTimecode = TimecodeOf(*prtStart);
    HRESULT hr = pBuffer->SetProperty(WM_SampleExtensionGUID_Timecode, &timecode, sizeof timecode);
    if (FAILED(hr))
        DbgTrace(1, "  CASFCallback::SetProperty() failed,  hr=0x%x", Hr(hr));
    return hr;
}

// ---- CWmvProgress

BEGIN_MESSAGE_MAP(CWmvProgress, CGenericProgress)
    ON_MESSAGE(WM_USER_STATE, OnUserState)
    ON_MESSAGE(WM_USER_TIMES, OnUserTimes)
END_MESSAGE_MAP()

CWmvProgress::CWmvProgress(int* pContinue, CWnd* pParent, CWnd* pDisable)
    : CGenericProgress(IDD_PROGRESS, pContinue, pParent, pDisable)
{
}

LRESULT CWmvProgress::OnUserState(WPARAM wParam, LPARAM)
{
    // Indexed by the state number that arrives in wParam, so the order must match the values of
    // the state constants.
    static const UINT STATES[] = {IDS_WMV_PREPARING, IDS_WMV_PREPROCESSING, IDS_WMV_ENCODING, IDS_WMV_INDEXING,
                                  IDS_WMV_FINISHED};
    CString strState;
    // A number outside the table leaves the text empty, which clears the label.
    if (wParam < _countof(STATES))
        strState.LoadString(STATES[wParam]);
    if (::IsWindow(m_hWnd))
        SetDlgItemText(IDC_PROGRESS_LABEL, strState);
    return 0;
}

LRESULT CWmvProgress::OnUserTimes(WPARAM wParam, LPARAM lParam)
{
    // Both values are milliseconds as sent by RunRounds, elapsed in wParam and remaining in
    // lParam.
    ShowTimes(static_cast<DWORD>(wParam), static_cast<DWORD>(lParam));
    return 0;
}
