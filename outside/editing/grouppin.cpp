// What the front end's pins share: the group's media type, the streaming loop with its
// pacing, the readers of the lanes' sources and the pin's seeking.
#include "frontend.h"

CGroupPin::CGroupPin(HRESULT* phr, CFrontEnd* pFilter, const GroupPlan& plan, int nIndex, LPCWSTR pszName)
    : CSourceStream(TEXT("group pin"), phr, pFilter, pszName), m_pFrontEnd(pFilter), m_plan(plan), m_nIndex(nIndex)
{
    // One reader slot for each lane, under the same index, so ReaderFor can use the lane's number
    // directly.
    m_readers.resize(m_plan.lanes.size());
}

HRESULT STDMETHODCALLTYPE CGroupPin::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IMediaSeeking))
        return GetInterface(static_cast<IMediaSeeking*>(this), ppv);
    return CSourceStream::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT CGroupPin::GetMediaType(CMediaType* pType)
{
    HRESULT hr = pType->Set(m_plan.type);
    if (FAILED(hr))
        return hr;
    // The frame rate goes into the header, for the compressors and multiplexers behind.
    if (m_plan.bVideo && IsEqualGUID(*pType->FormatType(), FORMAT_VideoInfo) &&
        pType->FormatLength() >= sizeof(VIDEOINFOHEADER)) {
        VIDEOINFOHEADER* vih = reinterpret_cast<VIDEOINFOHEADER*>(pType->Format());
        // Adding 0.5 rounds to the nearest unit of 100 ns: 24 pictures a second give 416666.67,
        // stored as 416667.
        vih->AvgTimePerFrame = static_cast<REFERENCE_TIME>(10000000.0 / m_plan.dFps + 0.5);
    }
    return S_OK;
}

HRESULT CGroupPin::CheckMediaType(const CMediaType* pType)
{
    CMediaType own;
    if (FAILED(GetMediaType(&own)))
        return E_FAIL;
    // The pin offers one type and takes no other. The comparison is with the type as GetMediaType
    // completes it, frame time included, not with the bare one in the plan.
    return own == *pType ? S_OK : S_FALSE;
}

HRESULT CGroupPin::Inactive()
{
    // Waits of this pin (for its turn, for a decoder) end, so that the thread can stop.
    m_pFrontEnd->StopWaits();
    for (LaneReader& lane : m_readers)
        if (lane.reader)
            lane.reader->Abort();
    // Ends the thread and waits for it; OnThreadDestroy, which closes the readers, has run by the
    // time this returns.
    return CSourceStream::Inactive();
}

HRESULT CGroupPin::OnThreadCreate()
{
    // The readers' graphs are made and used on this thread.
    m_bComInitialized = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    m_nUnit = 0;
    m_rtDelivered = 0;
    // A stop that is not above the start means that no position is set; the whole render range is
    // then played. Both values are times on the timeline, not offsets into the range.
    if (m_rtTo <= m_rtFrom) {
        m_rtFrom = m_pFrontEnd->RangeStart();
        m_rtTo = m_pFrontEnd->RangeStop();
    }
    return S_OK;
}

HRESULT CGroupPin::OnThreadDestroy()
{
    // Must come before CoUninitialize, as the readers' graphs are COM objects made on this thread.
    CloseReaders();
    // The next run starts from the range's beginning unless a position is set again.
    m_rtFrom = m_rtTo = 0;
    // Only a CoInitializeEx that succeeded, which includes S_FALSE for a thread already
    // initialized, may be balanced by this call.
    if (m_bComInitialized)
        CoUninitialize();
    m_bComInitialized = false;
    return S_OK;
}

// A clip's stop is exclusive: one that ends at 5 s is closed when rtTime is 5 s. Asking ReaderFor
// for it again would open it anew from its first position, so the time passed here should not run
// back within a run.
void CGroupPin::CloseEndedReaders(REFERENCE_TIME rtTime)
{
    for (LaneReader& lane : m_readers) {
        if (lane.pClip && lane.pClip->rtStop <= rtTime) {
            lane.reader.reset();
            lane.pClip = nullptr;
            lane.bFailed = false;
        }
    }
}

void CGroupPin::CloseReaders()
{
    for (LaneReader& lane : m_readers) {
        lane.reader.reset();
        lane.pClip = nullptr;
        lane.bFailed = false;
    }
}

// Keeps one reader open per lane and changes it when the lane comes to another clip. Clips are
// told apart by address, so the spans must not move while readers are open. The returned pointer
// belongs to the lane and is good until the lane's reader is closed or changed.
CClipReader* CGroupPin::ReaderFor(size_t nLane, const ClipSpan& clip)
{
    LaneReader& lane = m_readers[nLane];
    if (lane.pClip != &clip) {
        lane.reader.reset();
        lane.pClip = &clip;
        lane.bFailed = false;
        // Read from where the source first shows in this run.
        const REFERENCE_TIME from = clip.MediaAt(std::max(clip.rtStart, m_rtFrom));
        HRESULT hr = CClipReader::Open(clip.strPath, m_plan.bVideo, from, true, &lane.reader);
        if (FAILED(hr)) {
            // Remembered for as long as the lane stays on this clip, so a file that does not open
            // is tried and reported once, not for each sample.
            lane.bFailed = true;
            m_pFrontEnd->ReportError(hr);
        }
    }
    return lane.bFailed ? nullptr : lane.reader.get();
}

void CGroupPin::OnDelivered(IMediaSample* pSample, HRESULT hr)
{
    REFERENCE_TIME start = 0, stop = 0;
    // A sample that was refused, or that has no time, does not move the position.
    if (hr == S_OK && SUCCEEDED(pSample->GetTime(&start, &stop))) {
        m_rtDelivered = stop;
        m_pFrontEnd->Delivered(m_nIndex, stop);
    }
}

void CGroupPin::OnStreamEnded(HRESULT)
{
    // The front end is told whatever the result was, so a pin that failed also counts as ended.
    m_pFrontEnd->PinEnded(m_nIndex);
}

// ---- seeking: media time, from the start of the render range

STDMETHODIMP CGroupPin::GetCapabilities(DWORD* pCapabilities)
{
    if (!pCapabilities)
        return E_POINTER;
    *pCapabilities = AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanSeekForwards | AM_SEEKING_CanSeekBackwards |
                     AM_SEEKING_CanGetCurrentPos | AM_SEEKING_CanGetStopPos | AM_SEEKING_CanGetDuration;
    return S_OK;
}

STDMETHODIMP CGroupPin::GetDuration(LONGLONG* pDuration)
{
    if (!pDuration)
        return E_POINTER;
    *pDuration = m_pFrontEnd->RangeStop() - m_pFrontEnd->RangeStart();
    return S_OK;
}

STDMETHODIMP CGroupPin::GetStopPosition(LONGLONG* pStop)
{
    if (!pStop)
        return E_POINTER;
    *pStop = (m_rtTo > m_rtFrom ? m_rtTo : m_pFrontEnd->RangeStop()) - m_pFrontEnd->RangeStart();
    return S_OK;
}

STDMETHODIMP CGroupPin::GetCurrentPosition(LONGLONG* pCurrent)
{
    if (!pCurrent)
        return E_POINTER;
    *pCurrent = m_rtDelivered;
    return S_OK;
}

STDMETHODIMP CGroupPin::SetPositions(LONGLONG* pCurrent, DWORD currentFlags, LONGLONG* pStop, DWORD stopFlags)
{
    // Held to the end, so that the filter cannot start between the test of its state and the
    // storing of the new positions.
    CAutoLock lock(m_pFilter->pStateLock());
    // A new position takes effect with the next run from stopped.
    if (!m_pFilter->IsStopped())
        return VFW_E_WRONG_STATE;
    // Callers count from the range's start, the members from the timeline's. With a range from 10
    // s to 30 s, an absolute start of 5 s becomes 15 s; an absolute stop of 40 s becomes 50 s and
    // is cut to 30 s.
    const REFERENCE_TIME base = m_pFrontEnd->RangeStart();
    REFERENCE_TIME from = m_rtTo > m_rtFrom ? m_rtFrom : base;
    REFERENCE_TIME to = m_rtTo > m_rtFrom ? m_rtTo : m_pFrontEnd->RangeStop();
    const DWORD currentMode = currentFlags & AM_SEEKING_PositioningBitsMask;
    const DWORD stopMode = stopFlags & AM_SEEKING_PositioningBitsMask;
    // Both pointers are checked before anything is stored, so a refused call leaves the old
    // positions in force.
    if (currentMode != AM_SEEKING_NoPositioning && !pCurrent)
        return E_POINTER;
    if (stopMode != AM_SEEKING_NoPositioning && !pStop)
        return E_POINTER;
    if (currentMode == AM_SEEKING_AbsolutePositioning)
        from = base + *pCurrent;
    else if (currentMode == AM_SEEKING_RelativePositioning)
        from += *pCurrent;
    if (stopMode == AM_SEEKING_AbsolutePositioning)
        to = base + *pStop;
    else if (stopMode == AM_SEEKING_RelativePositioning)
        to += *pStop;
    from = std::max(base, std::min(from, m_pFrontEnd->RangeStop()));
    // Bounded below by the new start and not by the range's, so the stop never comes before the
    // start.
    to = std::max(from, std::min(to, m_pFrontEnd->RangeStop()));
    m_rtFrom = from;
    m_rtTo = to;
    return S_OK;
}

STDMETHODIMP CGroupPin::GetAvailable(LONGLONG* pEarliest, LONGLONG* pLatest)
{
    if (pEarliest)
        *pEarliest = 0;
    if (pLatest)
        GetDuration(pLatest);
    return S_OK;
}

STDMETHODIMP CGroupPin::SetRate(double rate)
{
    // Other rates are refused, and GetRate can therefore answer with a constant.
    return rate == 1.0 ? S_OK : E_NOTIMPL;
}

STDMETHODIMP CGroupPin::GetRate(double* pRate)
{
    if (!pRate)
        return E_POINTER;
    *pRate = 1.0;
    return S_OK;
}

STDMETHODIMP CGroupPin::GetPreroll(LONGLONG* pPreroll)
{
    if (!pPreroll)
        return E_POINTER;
    *pPreroll = 0;
    return S_OK;
}
