// QVScrRecControl.cpp: starting, pausing, resuming and stopping a recording, the small
// queries about it, moving the recorded area for follow-mouse, and picking the area.
//
//   state   Start          Pause               Stop
//   0       build and run  VFW_E_NOT_RUNNING   VFW_E_NOT_RUNNING
//   1       resume         VFW_E_NOT_RUNNING   stop
//   2       VFW_E_NOT_STOPPED  pause           stop
#include "QVScrRec.h"

#include "AviFrameRate.h"
#include "RegionSelector.h"
#include "WindowSelector.h"
#include "dbg_util.h"

namespace
{

// In COLORREF order (0x00BBGGRR) this is red 50, green 255 and blue 255, a bright cyan. The paused
// colour has 70 in all three channels, a dark grey.
const COLORREF BORDER_RUNNING = 0xFFFF32;
const COLORREF BORDER_PAUSED = 0x464646;

// HRESULT is a signed long, while %x expects an unsigned int. The cast makes the variadic argument
// match, so E_INVALIDARG prints as 80070057.
unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

} // namespace

void CQVScrRec::PostToOwner(UINT message, WPARAM wParam, LPARAM lParam, const char* trace) const
{
    // The handle was checked when it was set, but the window may have been destroyed since, so it
    // is tested again. PostMessage does not wait for the owner to handle the message.
    if (m_hOwner && IsWindow(m_hOwner)) {
        if (trace)
            DbgTrace(0, "%s", trace);
        PostMessage(m_hOwner, message, wParam, lParam);
    } else if (trace) {
        DbgTrace(0, "  Fire_RecordingComplete(0)");
    }
}

// The state turns to 2 only as the last step, so a failing exit before it leaves the recorder
// stopped as far as the putters and Stop are concerned.
STDMETHODIMP CQVScrRec::Start()
{
    DbgTrace(0, "[CQVScrRec::Start]");
    if (m_nState == 1)
        return Resume();
    if (m_nState == 2)
        return VFW_E_NOT_STOPPED;
    const RECT rc = {m_nLeft, m_nTop, m_nRight, m_nBottom};
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return E_INVALIDARG;
    if (m_bstrVideoFile.IsEmpty()) {
        DbgTrace(1, "  Error: No video file !");
        return E_INVALIDARG;
    }
    // Comes after the area and name checks, so a refused call leaves an existing file alone. Once
    // it is deleted, a later failure does not bring it back. A missing file is no error, hence the
    // ignored result.
    DeleteFileW(m_bstrVideoFile.Get());

    HRESULT hr = BuildAviGraph();
    if (FAILED(hr))
        return hr;
    hr = m_pGraph.QueryInterface(IID_IMediaControl, m_pControl);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: QueryInterface(IID_IMediaControl), hr=0x%x", Hr(hr));
        return hr;
    }
    hr = m_pGraph.QueryInterface(IID_IMediaEventEx, m_pEvent);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: QueryInterface(IID_IMediaEventEx), hr=0x%x", Hr(hr));
        return hr;
    }
    if (!m_wndSignal.GetSafeHwnd())
        m_wndSignal.Create();
    // The window gets the event interface before the graph learns of the window, so that the first
    // WM_GRAPHNOTIFY already finds something to read events from.
    m_wndSignal.SetEventControl(m_pEvent, this);
    m_pEvent->SetNotifyWindow(reinterpret_cast<OAHWND>(m_wndSignal.GetSafeHwnd()), WM_GRAPHNOTIFY, 0);

    ComPtr<IMediaFilter> media;
    if (FAILED(m_pGraph.QueryInterface(IID_IMediaFilter, media))) {
        DbgTrace(2, "  Warning: Could not get IMediaFilter interface!");
        return E_NOINTERFACE;
    }
    // The clock has to be set while the graph is still stopped, so this comes before Run. A
    // failure is only traced and the recording goes on without this clock.
    if (m_pDSoundClock) {
        hr = media->SetSyncSource(m_pDSoundClock);
        if (FAILED(hr))
            DbgTrace(1, "  Error: SetSyncSource(m_pDSoundClock), hr=0x%x", Hr(hr));
    }
    // Run may return S_FALSE while filters are still on their way to running; that is a success
    // code and passes the check.
    hr = m_pControl->Run();
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not run graph hr=0x%x", Hr(hr));
        return hr;
    }
    if (m_bFlashingBorder) {
        m_wndFlashing.SetRegion(rc);
        m_wndFlashing.ShowWindow(SW_SHOW);
        DbgTrace(0, "  Flashing border is dispayed.");
        m_clrBorder = BORDER_RUNNING;
    }
    m_bBorderInverted = FALSE;
    m_bMoving = FALSE;
    m_wndSignal.SetTimer(CSignalWnd::TIMER_ID, CSignalWnd::TIMER_MS);
    GetCursorPos(&m_ptLastMouse);
    m_rcBorder = rc;
    m_nState = 2;
    return S_OK;
}

HRESULT CQVScrRec::Resume()
{
    DbgTrace(0, "[CQVScrRec::Resume]");
    if (m_nState != 1)
        return VFW_E_NOT_PAUSED;
    m_bMoving = TRUE;
    // BlinkBorder draws with m_clrBorder, so an inverted border is turned back with the old colour
    // before that colour is changed below.
    if (m_wndFlashing.IsWindowVisible() && m_bBorderInverted)
        BlinkBorder();
    DbgTrace(0, "  Resuming Video Recorder...");
    HRESULT hr = m_pControl->Run();
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: IMediaControl::Run() failed, hr=0x%x", Hr(hr));
        m_bMoving = FALSE;
        return hr;
    }
    m_clrBorder = BORDER_RUNNING;
    m_bMoving = FALSE;
    m_nState = 2;
    return S_OK;
}

// The mirror of Resume. Colour and state change only once the graph has accepted the pause, so a
// failure leaves the state at 2 and the call can be repeated.
STDMETHODIMP CQVScrRec::Pause()
{
    DbgTrace(0, "[CQVScrRec::Pause]");
    if (m_nState != 2)
        return VFW_E_NOT_RUNNING;
    m_bMoving = TRUE;
    if (m_wndFlashing.IsWindowVisible() && m_bBorderInverted)
        BlinkBorder();
    DbgTrace(0, "  Pausing Video Recorder...");
    HRESULT hr = m_pControl->Pause();
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: IMediaControl::Pause() failed, hr=0x%x", Hr(hr));
        m_bMoving = FALSE;
        return hr;
    }
    m_clrBorder = BORDER_PAUSED;
    m_bMoving = FALSE;
    m_nState = 1;
    return S_OK;
}

STDMETHODIMP CQVScrRec::Stop()
{
    DbgTrace(0, "[CQVScrRec::Stop]");
    if (m_nState == 0)
        return VFW_E_NOT_RUNNING;
    // Graph events from now on are not ours to handle.
    m_wndSignal.SetEventControl(NULL, NULL);
    if (!m_pControl) {
        DbgTrace(1, "  Error: No IMediaControl interface!");
        return E_POINTER;
    }
    if (m_bFlashingBorder) {
        m_clrBorder = 0;
        if (m_wndFlashing.IsWindowVisible()) {
            DbgTrace(0, "  Hiding Flashing Window...");
            m_wndFlashing.ShowWindow(SW_HIDE);
        }
    }
    m_wndSignal.KillTimer(CSignalWnd::TIMER_ID);
    m_bBorderInverted = FALSE;
    m_bMoving = FALSE;

    HRESULT hr = m_pControl->Stop();
    if (FAILED(hr)) {
        // The graph cannot be trusted any more: it goes, and the recorder is stopped, so
        // that the next recording can start; the caller reports the failure.
        DbgTrace(1, "  Error: IMediaControl::Stop() failed, hr=0x%x", Hr(hr));
        m_bFollowMouse = FALSE;
        m_nState = 0;
        FreeGraph(FALSE);
        // On this path no completion message is posted and the frame rate is not fitted, so the
        // returned code is the only sign of the end.
        return hr;
    }
    if (m_pEvent) {
        long code = 0;
        // Waits at most one second. A timeout or failure is only traced, because the graph is
        // freed below in any case.
        HRESULT hrWait = m_pEvent->WaitForCompletion(1000, &code);
        if (FAILED(hrWait))
            DbgTrace(1, "  Error: IMediaEventEx::WaitForCompletion() failed, hr=0x%x", Hr(hrWait));
    }
    m_bFollowMouse = FALSE;
    m_nState = 0;
    PostToOwner(WM_APP_RECORDING_COMPLETE, 0, 0, "  PostMessage(WM_APP_RECORDING_COMPLETE)");
    if (m_pScrCapCtl) {
        double fps = 0;
        // Asked for before FreeGraph, while the capture filter's interface is still held. The
        // figure goes to the trace only.
        HRESULT hrFps = m_pScrCapCtl->GetRealFPS(&fps);
        if (FAILED(hrFps))
            DbgTrace(1, "  Error: GetRealFPS() failed, hr=0x%08x", Hr(hrFps));
        else
            DbgTrace(0, "  Real FPS: %g", fps);
    } else {
        DbgTrace(2, "  m_pScrCapCtl == NULL");
    }
    FreeGraph(FALSE);
    Sleep(200);
    // Fitting works on the finished file by name, so it has to follow the freeing of the graph
    // that wrote it. Its result is dropped: Stop returns S_OK even when fitting fails.
    if (m_nVideoFormat == 0 && m_nAudioSync == 1 && m_bRecordAudio)
        ChangeFrameRate();
    return S_OK;
}

STDMETHODIMP CQVScrRec::GetRealFPS(double* fps)
{
    DbgTrace(0, "[CQVScrRec::GetRealFPS]");
    if (!m_pScrCapCtl || !fps)
        return E_POINTER;
    HRESULT hr = m_pScrCapCtl->GetRealFPS(fps);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: GetRealFPS() failed, hr=0x%08x", Hr(hr));
        return hr;
    }
    DbgTrace(0, "  Real FPS: %g", *fps);
    return S_OK;
}

STDMETHODIMP CQVScrRec::get_ElapsedTime(LONG* ms)
{
    if (!ms)
        return E_POINTER;
    if (m_pScrCapCtl) {
        *ms = 0;
        // The zero set before this call is the answer if the filter can't give a time. With no
        // capture filter the caller's variable is left as it was.
        m_pScrCapCtl->GetStreamTimeMs(ms);
    }
    return S_OK;
}

// Posts the recording-complete message without any recording and without touching the state, which
// lets an owner's handling of it be tried alone.
STDMETHODIMP CQVScrRec::Dummy()
{
    DbgTrace(7, "[CQVScrRec::Dummy]");
    if (m_hOwner && IsWindow(m_hOwner)) {
        DbgTrace(7, "  PostMessage(0x%p, WM_APP_RECORDING_COMPLETE[0x%x])", static_cast<void*>(m_hOwner),
                 WM_APP_RECORDING_COMPLETE);
        PostMessage(m_hOwner, WM_APP_RECORDING_COMPLETE, 0, 0);
    } else {
        DbgTrace(7, "  Fire_RecordingComplete(0)");
    }
    return S_OK;
}

void CQVScrRec::BlinkBorder()
{
    // A hidden border leaves the phase flag alone too, so m_bBorderInverted keeps telling what was
    // last drawn.
    if (!m_wndFlashing.IsWindowVisible())
        return;
    m_wndFlashing.InvertBorder(m_clrBorder);
    m_bBorderInverted = !m_bBorderInverted;
}

HRESULT CQVScrRec::MoveScreenArea(LONG dx, LONG dy)
{
    DbgTrace(7, "[CQVScrRec::MoveScreenArea]: %ld, %ld", dx, dy);
    m_rcRecorded.left += dx;
    m_rcRecorded.top += dy;
    // The far edges are rebuilt from the size in the properties, because the capture filter
    // refuses a changed size. An area of 0, 0, 200, 200 moved by (30, -10) becomes 30, -10, 230,
    // 190. The properties themselves keep the user's area.
    m_rcRecorded.right = m_rcRecorded.left + (m_nRight - m_nLeft);
    m_rcRecorded.bottom = m_rcRecorded.top + (m_nBottom - m_nTop);
    if (m_pScrCapCtl)
        m_pScrCapCtl->SetScrRect(m_rcRecorded.left, m_rcRecorded.top, m_rcRecorded.right, m_rcRecorded.bottom,
                                 m_dVideoScale, static_cast<UINT>(m_nAlignment));
    return S_OK;
}

// The selector writes the area into the properties and deletes itself, which ends its
// window and the modal pump it runs; a cancelled one leaves the area as it was.
HRESULT CQVScrRec::AnswerArea(LONG* left, LONG* top, LONG* right, LONG* bottom) const
{
    if (left)
        *left = m_nLeft;
    if (top)
        *top = m_nTop;
    if (right)
        *right = m_nRight;
    if (bottom)
        *bottom = m_nBottom;
    return S_OK;
}

STDMETHODIMP CQVScrRec::SelectRectangle(LONG* left, LONG* top, LONG* right, LONG* bottom)
{
    DbgTrace(0, "[CQVScrRec::SelectRectangle]");
    // A cancelled selection also ends in S_OK, so a caller can tell it only by comparing the area
    // with the earlier one.
    CRegionSelector::Select(this);
    return AnswerArea(left, top, right, bottom);
}

STDMETHODIMP CQVScrRec::SelectWindow(LONG* left, LONG* top, LONG* right, LONG* bottom)
{
    DbgTrace(0, "[CQVScrRec::SelectWindow]");
    CWindowSelector::Select(this);
    return AnswerArea(left, top, right, bottom);
}

HRESULT CQVScrRec::ChangeFrameRate()
{
    DbgTrace(0, "[CQVScrRec::ChangeFrameRate]\n");
    const CString file = m_bstrVideoFile.Ansi();
    VideoProperties properties;
    HRESULT hr = GetVideoProperties(file, &properties);
    // Without readable properties the file is not touched and the reading error is returned. The
    // configured rate is passed along with them.
    return SUCCEEDED(hr) ? FitFrameRate(file, properties, m_dFramesPerSecond) : hr;
}
