// The render engine's front end: a source filter with one output pin per group of the
// timeline, each with a streaming thread that composes the group's output from its lanes
// of sources over the whole render range: video frames of the group's type at its frame
// rate (every source scaled to the group's size and re-timed to its rate, black where no
// source shows), PCM of the group's format (every source resampled and mixed, silence
// where none sounds).
//
// The pins keep pace with each other (none runs more than half a second ahead), so that
// a multiplexer behind them gets its streams interleaved. The filter's clock follows the
// wall clock and, while the graph runs faster than real time, the time of what has been
// delivered, so that the graph's position tells the progress of a file being written.
#pragma once

#include <streams.h>

#include "clipreader.h"
#include "plan.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CFrontEnd;

class CGroupPin : public CSourceStream, public CMediaTimeSeeking
{
public:
    CGroupPin(HRESULT* phr, CFrontEnd* pFilter, const GroupPlan& plan, int nIndex, LPCWSTR pszName);

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    HRESULT GetMediaType(CMediaType* pType) override;
    HRESULT CheckMediaType(const CMediaType* pType) override;
    HRESULT Inactive() override;

    // IMediaSeeking: the render range in media time; positions are set while stopped.
    STDMETHODIMP GetCapabilities(DWORD* pCapabilities) override;
    STDMETHODIMP GetDuration(LONGLONG* pDuration) override;
    STDMETHODIMP GetStopPosition(LONGLONG* pStop) override;
    STDMETHODIMP GetCurrentPosition(LONGLONG* pCurrent) override;
    STDMETHODIMP SetPositions(LONGLONG* pCurrent, DWORD currentFlags, LONGLONG* pStop, DWORD stopFlags) override;
    STDMETHODIMP GetAvailable(LONGLONG* pEarliest, LONGLONG* pLatest) override;
    STDMETHODIMP SetRate(double rate) override;
    STDMETHODIMP GetRate(double* pRate) override;
    STDMETHODIMP GetPreroll(LONGLONG* pPreroll) override;

protected:
    HRESULT OnThreadCreate() override;
    HRESULT OnThreadDestroy() override;
    // The front end learns how far the pin has delivered, and when it is done.
    void OnDelivered(IMediaSample* pSample, HRESULT hr) override;
    void OnStreamEnded(HRESULT hr) override;

    // The reader of a lane's source, opened when the lane moves on to it; NULL when the
    // source cannot be read (the error is reported to the graph once).
    CClipReader* ReaderFor(size_t nLane, const ClipSpan& clip);
    // Lets go of the readers of sources that ended before the time.
    void CloseEndedReaders(REFERENCE_TIME rtTime);
    void CloseReaders();

    CFrontEnd* m_pFrontEnd;
    const GroupPlan m_plan;
    const int m_nIndex;
    LONGLONG m_nUnit = 0;                    // frames or sound chunks delivered since the start
    REFERENCE_TIME m_rtFrom = 0, m_rtTo = 0; // the part of the timeline the run covers
    REFERENCE_TIME m_rtDelivered = 0;        // stream time reached
    bool m_bComInitialized = false;

    struct LaneReader {
        const ClipSpan* pClip = nullptr;
        std::unique_ptr<CClipReader> reader;
        bool bFailed = false;
    };
    std::vector<LaneReader> m_readers;
};

class CVideoGroupPin : public CGroupPin
{
public:
    CVideoGroupPin(HRESULT* phr, CFrontEnd* pFilter, const GroupPlan& plan, int nIndex, LPCWSTR pszName);
    HRESULT DecideBufferSize(IMemAllocator* pAllocator, ALLOCATOR_PROPERTIES* pRequest) override;
    HRESULT FillBuffer(IMediaSample* pSample) override;

private:
    FrameLayout m_layout;
};

class CAudioGroupPin : public CGroupPin
{
public:
    CAudioGroupPin(HRESULT* phr, CFrontEnd* pFilter, const GroupPlan& plan, int nIndex, LPCWSTR pszName);
    HRESULT DecideBufferSize(IMemAllocator* pAllocator, ALLOCATOR_PROPERTIES* pRequest) override;
    HRESULT FillBuffer(IMediaSample* pSample) override;

private:
    WAVEFORMATEX m_format;
    long m_nChunk; // sample frames of one output sample
    std::vector<float> m_mix;
};

// The front end's reference clock (an inner object of the filter).
class CFrontEndClock : public CUnknown, public IReferenceClock
{
public:
    CFrontEndClock(CFrontEnd* pFilter);
    ~CFrontEndClock() override;

    DECLARE_IUNKNOWN
    STDMETHODIMP GetTime(REFERENCE_TIME* pTime) override;
    STDMETHODIMP AdviseTime(REFERENCE_TIME baseTime, REFERENCE_TIME streamTime, HEVENT hEvent,
                            DWORD_PTR* pCookie) override;
    STDMETHODIMP AdvisePeriodic(REFERENCE_TIME startTime, REFERENCE_TIME periodTime, HSEMAPHORE hSemaphore,
                                DWORD_PTR* pCookie) override;
    STDMETHODIMP Unadvise(DWORD_PTR cookie) override;

    // The run's start on this clock, and how far the delivered stream has come.
    void SetRunStart(REFERENCE_TIME rtStart);
    void SetDelivered(REFERENCE_TIME rtStream);

private:
    REFERENCE_TIME Now();
    void AdviseLoop();

    struct Advise {
        REFERENCE_TIME rtDue;
        REFERENCE_TIME rtPeriod; // 0 for a single event
        HANDLE hSignal;
    };
    std::mutex m_lock;
    std::condition_variable m_wake;
    REFERENCE_TIME m_rtLast = 0;
    REFERENCE_TIME m_rtRunStart = -1;
    REFERENCE_TIME m_rtDelivered = 0;
    std::map<DWORD_PTR, Advise> m_advises;
    DWORD_PTR m_nNextCookie = 1;
    std::thread m_thread;
    bool m_bQuit = false;
};

class CFrontEnd : public CSource
{
public:
    // The filter with a pin for each plan, or NULL (and the error).
    static CFrontEnd* Create(const std::vector<GroupPlan>& plans, REFERENCE_TIME rtDuration,
                             REFERENCE_TIME rtRangeStart, REFERENCE_TIME rtRangeStop, HRESULT* phr);
    ~CFrontEnd() override;

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP Run(REFERENCE_TIME tStart) override;
    STDMETHODIMP Pause() override;

    // The render range (the whole timeline unless one was set).
    REFERENCE_TIME RangeStart() const { return m_rtRangeStart; }
    REFERENCE_TIME RangeStop() const { return m_rtRangeStop; }
    void SetRange(REFERENCE_TIME rtStart, REFERENCE_TIME rtStop);

    // Pacing: waits until the pin may deliver up to that stream time (no other pin is
    // more than the lead behind); FALSE when the wait was ended by a stop.
    bool WaitForTurn(int nPin, REFERENCE_TIME rtStream);
    void Delivered(int nPin, REFERENCE_TIME rtStream);
    void PinEnded(int nPin);
    void StopWaits();

    // Tells the graph once that a source failed.
    void ReportError(HRESULT hr);

private:
    CFrontEnd(HRESULT* phr);

    REFERENCE_TIME m_rtDuration = 0;
    REFERENCE_TIME m_rtRangeStart = 0, m_rtRangeStop = 0;
    CFrontEndClock m_clock;

    std::mutex m_paceLock;
    std::condition_variable m_paceChanged;
    std::vector<REFERENCE_TIME> m_positions; // LLONG_MAX for an ended pin
    bool m_bStopWaits = false;
    bool m_bErrorReported = false;
};
