/*
 * A DirectShow source filter that controls a screen-capturing pin. The control methods store area,
 * rate and cursor settings in the pin, while Run, Pause and Stop move the base class and the pin
 * through the same states under the filter's state lock. The picture size is held from the first
 * accepted SetScrRect until Reset, although the area may still move. Stop works out the real frame
 * rate, which GetRealFPS hands out afterwards.
 */
#include "QVScrCap.h"

#include "ScrCapMath.h"
#include "ScrCapPin.h"
#include "dbg_util.h"

#include <new>

const CLSID CLSID_QVScrCap = {0xb7937dc2, 0xa822, 0x4d06, {0xa8, 0x84, 0xc8, 0x8a, 0xc3, 0xee, 0x02, 0xb1}};
const IID IID_QVScrCapControl = {0xabb3b66b, 0x4e25, 0x4f97, {0xb4, 0x01, 0x8e, 0x73, 0x6a, 0x06, 0x27, 0x54}};

namespace
{

// How long a pause from running waits for the frames already grabbed to go downstream.
const DWORD kPauseDeliveryMs = 300;

const char* YesNo(BOOL value)
{
    return value ? "Y" : "N";
}

} // namespace

CQVScrCap* CQVScrCap::CreateInstance(HRESULT* phr)
{
    DbgTrace(3, "[CQVScrCap::CreateInstance]");
    HRESULT hr = S_OK;
    CQVScrCap* filter = new (std::nothrow) CQVScrCap(&hr);
    if (phr)
        *phr = filter ? S_OK : E_OUTOFMEMORY;
    return filter;
}

CQVScrCap::CQVScrCap(HRESULT* phr)
    : CSource(TEXT(""), nullptr, CLSID_QVScrCap), m_pPin(nullptr), m_dRealFPS(0.0), m_bSizeFixed(FALSE)
{
    DbgTrace(3, "[CQVScrCap: Constructor]");
    // The nothrow form returns null on failure, and the filter then exists without a pin. The
    // methods below therefore test m_pPin before using it.
    m_pPin = new (std::nothrow) CScrCapPin(phr, this);
    if (phr)
        *phr = m_pPin ? S_OK : E_OUTOFMEMORY;
}

CQVScrCap::~CQVScrCap()
{
    DbgTrace(3, "[CQVScrCap: Destructor]");
    delete m_pPin;
}

HRESULT STDMETHODCALLTYPE CQVScrCap::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    DbgTrace(6, "[CQVScrCap::NonDelegatingQueryInterface]");
    if (IsEqualIID(riid, IID_QVScrCapControl)) {
        DbgTrace(6, "  Interface: IID_QVScrCapControl");
        // The cast selects the control interface's part of this object, and GetInterface adds the
        // reference that the caller must release.
        return GetInterface(static_cast<IQVScrCapControl*>(this), ppv);
    }
    return CSource::NonDelegatingQueryInterface(riid, ppv);
}

// In the paused state the answer is VFW_S_CANT_CUE, which tells the graph that no data will arrive
// while paused, so it does not wait for a first sample. The timeout is ignored because the state
// is reported at once.
STDMETHODIMP CQVScrCap::GetState(DWORD, FILTER_STATE* state)
{
    if (!state)
        return E_POINTER;
    *state = m_State;
    return m_State == State_Paused ? VFW_S_CANT_CUE : S_OK;
}

STDMETHODIMP CQVScrCap::Run(REFERENCE_TIME start)
{
    CAutoLock lock(&m_cStateLock);
    DbgTrace(3, "[CQVScrCap::Run]");
    m_tStart = start;
    // Run on a stopped filter makes the base class call Pause first, which comes back into this
    // class on the same thread. The state lock can be taken again by its owner, and that Pause
    // does no flush because the state is still stopped.
    HRESULT hr = CBaseFilter::Run(start);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Run(), hr=0x%x", static_cast<unsigned>(hr));
        return hr;
    }
    hr = m_pPin ? m_pPin->Run() : E_UNEXPECTED;
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: pin->Run: hr=0x%x", static_cast<unsigned>(hr));
        return hr;
    }
    return S_OK;
}

STDMETHODIMP CQVScrCap::Pause()
{
    CAutoLock lock(&m_cStateLock);
    // A repeated pause must not send the pin a second command.
    if (m_State == State_Paused)
        return S_OK;
    DbgTrace(3, "[CQVScrCap::Pause]");
    // From running, downstream is flushed while the thread takes the pause command: a
    // paused renderer holds a delivery until a flush, and while the flush lasts no
    // delivery can hold the thread away from the command. The pin makes no more frames
    // from here on.
    const bool flush = m_State == State_Running && m_pPin;
    if (flush) {
        InterlockedExchange(&m_pPin->m_iStreamState, 1);
        // The frames already grabbed go down first (a multiplexer takes them at once; a
        // renderer that holds one is let go by the flush).
        m_pPin->m_delivery.WaitUntilDelivered(kPauseDeliveryMs);
        m_pPin->DeliverBeginFlush();
    }
    HRESULT hr = CBaseFilter::Pause();
    DbgTrace(3, "  - 1 -");
    if (SUCCEEDED(hr)) {
        DbgTrace(3, "  - 2 -");
        hr = m_pPin ? m_pPin->Pause() : E_UNEXPECTED;
        if (FAILED(hr))
            DbgTrace(1, "  Error: pin->Pause(), hr=0x%08x", static_cast<unsigned>(hr));
    } else {
        DbgTrace(1, "  Error: Pause(), hr=0x%08x", static_cast<unsigned>(hr));
    }
    // Sent even when a step above failed, because a begun flush that is never ended leaves the
    // downstream filters refusing samples.
    if (flush)
        m_pPin->DeliverEndFlush();
    if (FAILED(hr))
        return hr;
    DbgTrace(3, "  Paused...");
    return S_OK;
}

STDMETHODIMP CQVScrCap::Stop()
{
    CAutoLock lock(&m_cStateLock);
    DbgTrace(3, "[CQVScrCap::Stop]");
    // A stopped filter has nothing to stop and keeps the rate of its last recording.
    if (m_State == State_Stopped)
        return S_OK;
    LONG elapsed = 0;
    // Time and frame count are read while the stream is still going; once the pin and the base
    // class have stopped, they would no longer describe this recording.
    GetStreamTimeMs(&elapsed);
    m_dRealFPS = RealFrameRate(m_pPin ? m_pPin->FrameCount() : 0, static_cast<DWORD>(elapsed));
    DbgTrace(3, "  Elapsed Time: %d", static_cast<int>(elapsed));
    DbgTrace(3, "  Real FPS: %g", m_dRealFPS);
    // The pin stops before the base class. If it fails, the method returns with the filter's state
    // unchanged, so a later Stop gets past the stopped test and tries again.
    HRESULT hr = m_pPin ? m_pPin->Stop() : E_UNEXPECTED;
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: pin->Stop(), hr=0x%08x", static_cast<unsigned>(hr));
        return hr;
    }
    hr = CBaseFilter::Stop();
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Stop(), hr=0x%08x", static_cast<unsigned>(hr));
        return hr;
    }
    return S_OK;
}

STDMETHODIMP CQVScrCap::SetScrRect(LONG left, LONG top, LONG right, LONG bottom, double scale, UINT alignment)
{
    DbgTrace(3, "[CQVScrCap::SetScrRect]: Value=(L:%d,T:%d,W:%d,H:%d)", static_cast<int>(left), static_cast<int>(top),
             static_cast<int>(right - left), static_cast<int>(bottom - top));
    if (!m_pPin)
        return E_FAIL;
    // An alignment of 0 cannot cut anything: it counts as 1.
    CaptureRects rects = ComputeCaptureRects(left, top, right, bottom, scale, alignment ? alignment : 1);
    CAutoLock lock(&m_pPin->m_cSharedState);
    // Compares the resulting picture size, not the position. With 640 x 480 fixed, moving the area
    // 50 pixels to the right is accepted, but an area that gives 800 x 600 is refused until Reset.
    const bool resized = rects.width != m_pPin->m_iImageWidth || rects.height != m_pPin->m_iImageHeight;
    if (resized && m_bSizeFixed) {
        DbgTrace(1, "  Error: width/height differ from the origin one!");
        return E_FAIL;
    }
    // The connection's samples hold pictures of its size: no other size until it is broken.
    if (resized && m_pPin->IsConnected()) {
        DbgTrace(1, "  Error: width/height differ from those of the connection!");
        return E_FAIL;
    }
    // Reached only after both checks, so a refused call leaves the pin's old size and rectangles
    // in place. Size and rectangles change under one lock to stay consistent with each other.
    m_bSizeFixed = TRUE;
    m_pPin->m_iImageWidth = rects.width;
    m_pPin->m_iImageHeight = rects.height;
    m_pPin->m_rcSource = rects.source;
    m_pPin->m_rcTarget = rects.target;
    return S_OK;
}

STDMETHODIMP CQVScrCap::SetFrameRate(double fps)
{
    DbgTrace(3, "[CQVScrCap::SetFrameRate]: Value=%g", fps);
    if (!m_pPin)
        return S_OK;
    CAutoLock lock(&m_pPin->m_cSharedState);
    // The frame length is in 100 ns units with the fraction cut off: 25 frames per second give
    // 400,000 and 30 give 333,333.
    m_pPin->m_rtFrameLength = static_cast<LONGLONG>(10000000.0 / fps);
    return S_OK;
}

STDMETHODIMP CQVScrCap::SetCaptureCursor(BOOL capture)
{
    DbgTrace(3, "[CQVScrCap::SetCaptureCursor]: Value=%s", YesNo(capture));
    if (!m_pPin)
        return S_OK;
    CAutoLock lock(&m_pPin->m_cSharedState);
    m_pPin->m_bCaptureCursor = capture;
    return S_OK;
}

STDMETHODIMP CQVScrCap::GetStreamTimeMs(LONG* ms)
{
    if (!ms)
        return E_FAIL;
    // Starts at 0 because StreamTime fails without touching it when the filter has no clock; the
    // caller then gets 0 ms and S_OK.
    CRefTime now(static_cast<REFERENCE_TIME>(0));
    StreamTime(now);
    *ms = static_cast<LONG>(now.GetUnits() / 10000);
    return S_OK;
}

STDMETHODIMP CQVScrCap::GetRealFPS(double* fps)
{
    DbgTrace(3, "[CQVScrCap::GetRealFPS]");
    if (!fps)
        return E_POINTER;
    if (m_pPin) {
        CAutoLock lock(&m_pPin->m_cSharedState);
        *fps = m_dRealFPS;
    } else {
        *fps = m_dRealFPS;
    }
    return S_OK;
}

STDMETHODIMP CQVScrCap::SetHighlightParams(BOOL highlight, int radius, int thickness, COLORREF colour)
{
    DbgTrace(3, "[CQVScrCap::SetHighlightParams]");
    DbgTrace(3, "  HilightCursor: %s", YesNo(highlight));
    DbgTrace(3, "  HighlightRadius: %d", radius);
    DbgTrace(3, "  HighlightThickness: %d", thickness);
    DbgTrace(3, "  cHighlightColor: 0x%06X", static_cast<unsigned>(colour));
    // Without a pin there is nowhere to keep the values, so they are dropped and the call still
    // succeeds; SetScrRect, in contrast, reports E_FAIL.
    if (!m_pPin)
        return S_OK;
    m_pPin->m_bHighlight = highlight;
    m_pPin->m_iHighlightRadius = radius;
    m_pPin->m_iHighlightThickness = thickness;
    m_pPin->m_cHighlightColor = colour;
    return S_OK;
}

STDMETHODIMP CQVScrCap::SetCaptureLayeredWindows(BOOL capture)
{
    DbgTrace(3, "[CQVScrCap::SetCaptureLayeredWindows]: %s", YesNo(capture));
    if (m_pPin)
        m_pPin->m_bCaptureLayered = capture;
    return S_OK;
}

// Lifts the size restriction for the next recording and forgets the last measured rate. The pin
// keeps its size, rectangles and other settings, and while it is connected SetScrRect still
// refuses a different size.
STDMETHODIMP CQVScrCap::Reset()
{
    DbgTrace(3, "[CQVScrCap::Reset]");
    m_dRealFPS = 0.0;
    m_bSizeFixed = FALSE;
    return S_OK;
}
