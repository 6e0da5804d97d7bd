// The front-end filter: its pins, the pacing between them and its clock.
#include "frontend.h"

#include <algorithm>
#include <climits>
#include <new>

namespace
{
// {2C3E0F51-8A47-4D2B-B6E3-41D9C07A5E21}
const CLSID CLSID_EditingFrontEnd = {0x2c3e0f51, 0x8a47, 0x4d2b, {0xb6, 0xe3, 0x41, 0xd9, 0xc0, 0x7a, 0x5e, 0x21}};
// How far one pin may run ahead of the others.
const REFERENCE_TIME PACE_LEAD = 5000000;
// How often the clock looks at its advises.
const DWORD ADVISE_POLL_MS = 5;
} // namespace

// ---- clock

CFrontEndClock::CFrontEndClock(CFrontEnd* pFilter)
    : CUnknown(TEXT("front end clock"), static_cast<IBaseFilter*>(pFilter))
{
}

CFrontEndClock::~CFrontEndClock()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_bQuit = true;
        m_wake.notify_all();
    }
    // Joined outside the lock: the thread has to take m_lock again to leave its wait and see
    // m_bQuit. It exists only if an advise was ever asked for.
    if (m_thread.joinable())
        m_thread.join();
}

// Callers hold m_lock, since this also writes m_rtLast.
REFERENCE_TIME CFrontEndClock::Now()
{
    // The wall clock; while a run delivers faster than real time, the delivered time on
    // this clock (the run's start plus the stream time); never backwards.
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    REFERENCE_TIME now = static_cast<REFERENCE_TIME>(static_cast<double>(counter.QuadPart) * 10000000.0 /
                                                     static_cast<double>(frequency.QuadPart));
    // With a run start of 50000000, 30000000 delivered and a counter at 60000000, the time is
    // 80000000. Before the first run the start is -1 and the wall clock stands alone.
    if (m_rtRunStart >= 0 && m_rtRunStart + m_rtDelivered > now)
        now = m_rtRunStart + m_rtDelivered;
    // A new run sets the delivered time back to 0, which could pull the result down; the last
    // value then holds until the computed time catches up.
    if (now < m_rtLast)
        now = m_rtLast;
    m_rtLast = now;
    return now;
}

STDMETHODIMP CFrontEndClock::GetTime(REFERENCE_TIME* pTime)
{
    if (!pTime)
        return E_POINTER;
    std::lock_guard<std::mutex> lock(m_lock);
    *pTime = Now();
    return S_OK;
}

void CFrontEndClock::SetRunStart(REFERENCE_TIME rtStart)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_rtRunStart = rtStart;
    m_rtDelivered = 0;
}

void CFrontEndClock::SetDelivered(REFERENCE_TIME rtStream)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (rtStream > m_rtDelivered)
        m_rtDelivered = rtStream;
    m_wake.notify_all();
}

STDMETHODIMP CFrontEndClock::AdviseTime(REFERENCE_TIME baseTime, REFERENCE_TIME streamTime, HEVENT hEvent,
                                        DWORD_PTR* pCookie)
{
    if (!pCookie)
        return E_POINTER;
    if (!hEvent)
        return E_INVALIDARG;
    std::lock_guard<std::mutex> lock(m_lock);
    *pCookie = m_nNextCookie++;
    m_advises[*pCookie] = {baseTime + streamTime, 0, reinterpret_cast<HANDLE>(hEvent)};
    if (!m_thread.joinable())
        m_thread = std::thread(&CFrontEndClock::AdviseLoop, this);
    m_wake.notify_all();
    return S_OK;
}

STDMETHODIMP CFrontEndClock::AdvisePeriodic(REFERENCE_TIME startTime, REFERENCE_TIME periodTime, HSEMAPHORE hSemaphore,
                                            DWORD_PTR* pCookie)
{
    if (!pCookie)
        return E_POINTER;
    // A period of 0 is refused because it marks a single event in the table.
    if (!hSemaphore || periodTime <= 0)
        return E_INVALIDARG;
    std::lock_guard<std::mutex> lock(m_lock);
    *pCookie = m_nNextCookie++;
    m_advises[*pCookie] = {startTime, periodTime, reinterpret_cast<HANDLE>(hSemaphore)};
    if (!m_thread.joinable())
        m_thread = std::thread(&CFrontEndClock::AdviseLoop, this);
    m_wake.notify_all();
    return S_OK;
}

STDMETHODIMP CFrontEndClock::Unadvise(DWORD_PTR cookie)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // S_FALSE means an unknown cookie, which includes that of a single event that has fired and
    // been removed.
    return m_advises.erase(cookie) ? S_OK : S_FALSE;
}

void CFrontEndClock::AdviseLoop()
{
    std::unique_lock<std::mutex> lock(m_lock);
    while (!m_bQuit) {
        const REFERENCE_TIME now = Now();
        for (auto it = m_advises.begin(); it != m_advises.end();) {
            Advise& a = it->second;
            if (a.rtDue > now) {
                ++it;
            } else if (a.rtPeriod == 0) {
                SetEvent(a.hSignal);
                it = m_advises.erase(it);
            } else {
                // One release a pass: when the clock jumps over several periods, the others follow
                // on later passes. Due at 0 with a period of 100000, a time of 350000 takes four
                // passes.
                ReleaseSemaphore(a.hSignal, 1, nullptr);
                a.rtDue += a.rtPeriod;
                ++it;
            }
        }
        // Gives up the lock while it waits. The timeout is needed because the wall clock moves on
        // without any notify.
        m_wake.wait_for(lock, std::chrono::milliseconds(ADVISE_POLL_MS));
    }
}

// ---- filter

CFrontEnd::CFrontEnd(HRESULT* phr)
    : CSource(TEXT("Editing front end"), nullptr, CLSID_EditingFrontEnd, phr), m_clock(this)
{
}

CFrontEnd::~CFrontEnd() = default;

CFrontEnd* CFrontEnd::Create(const std::vector<GroupPlan>& plans, REFERENCE_TIME rtDuration,
                             REFERENCE_TIME rtRangeStart, REFERENCE_TIME rtRangeStop, HRESULT* phr)
{
    HRESULT hr = S_OK;
    CFrontEnd* pFilter = new (std::nothrow) CFrontEnd(&hr);
    if (!pFilter) {
        *phr = E_OUTOFMEMORY;
        return nullptr;
    }
    // Has to come before SetRange, which limits the range by it.
    pFilter->m_rtDuration = rtDuration;
    pFilter->SetRange(rtRangeStart, rtRangeStop);
    for (size_t g = 0; g < plans.size() && SUCCEEDED(hr); ++g) {
        WCHAR name[32];
        swprintf(name, 32, L"Output %d", static_cast<int>(g));
        const int index = static_cast<int>(g);
        // The pointer is not kept here: the base class constructor adds the pin to the filter,
        // which owns it from then on.
        CGroupPin* pPin =
            plans[g].bVideo
                ? static_cast<CGroupPin*>(new (std::nothrow) CVideoGroupPin(&hr, pFilter, plans[g], index, name))
                : static_cast<CGroupPin*>(new (std::nothrow) CAudioGroupPin(&hr, pFilter, plans[g], index, name));
        if (!pPin)
            hr = E_OUTOFMEMORY;
    }
    pFilter->m_positions.assign(plans.size(), 0);
    if (FAILED(hr)) {
        delete pFilter; // the pins go with it
        *phr = hr;
        return nullptr;
    }
    *phr = S_OK;
    return pFilter;
}

HRESULT STDMETHODCALLTYPE CFrontEnd::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    // Hands out the inner clock, whose reference counting goes to the filter as its owner.
    if (IsEqualIID(riid, IID_IReferenceClock))
        return GetInterface(static_cast<IReferenceClock*>(&m_clock), ppv);
    return CSource::NonDelegatingQueryInterface(riid, ppv);
}

void CFrontEnd::SetRange(REFERENCE_TIME rtStart, REFERENCE_TIME rtStop)
{
    if (rtStop <= 0 || rtStop > m_rtDuration)
        rtStop = m_rtDuration;
    // Checked after the stop, which may just have changed. For a duration of 100, a request of 80
    // to 50 becomes 0 to 50, and -5 to 0 becomes 0 to 100.
    if (rtStart < 0 || rtStart > rtStop)
        rtStart = 0;
    m_rtRangeStart = rtStart;
    m_rtRangeStop = rtStop;
}

STDMETHODIMP CFrontEnd::Pause()
{
    CAutoLock lock(&m_cStateLock);
    // Reset only from stopped, as a pause during a run must keep the pace. It comes before the
    // base call, which starts the pins' threads.
    if (m_State == State_Stopped) {
        std::lock_guard<std::mutex> pace(m_paceLock);
        std::fill(m_positions.begin(), m_positions.end(), 0);
        m_bStopWaits = false;
        m_bErrorReported = false;
    }
    return CSource::Pause();
}

STDMETHODIMP CFrontEnd::Run(REFERENCE_TIME tStart)
{
    m_clock.SetRunStart(tStart);
    return CSource::Run(tStart);
}

bool CFrontEnd::WaitForTurn(int nPin, REFERENCE_TIME rtStream)
{
    std::unique_lock<std::mutex> lock(m_paceLock);
    m_paceChanged.wait(lock, [&] {
        if (m_bStopWaits)
            return true;
        // Ended pins are passed over, so they hold nobody up and LLONG_MAX is not added to. A pin
        // wanting 12000000 waits while another is at 6000000 and goes once that one reaches
        // 7000000.
        for (size_t i = 0; i < m_positions.size(); ++i)
            if (static_cast<int>(i) != nPin && m_positions[i] != LLONG_MAX && m_positions[i] + PACE_LEAD < rtStream)
                return false;
        return true;
    });
    return !m_bStopWaits;
}

void CFrontEnd::Delivered(int nPin, REFERENCE_TIME rtStream)
{
    REFERENCE_TIME slowest = LLONG_MAX;
    {
        std::lock_guard<std::mutex> lock(m_paceLock);
        if (m_positions[nPin] != LLONG_MAX)
            m_positions[nPin] = rtStream;
        for (REFERENCE_TIME p : m_positions)
            slowest = std::min(slowest, p);
        m_paceChanged.notify_all();
    }
    // The clock is told the position of the slowest pin still running. This happens after the pace
    // lock is given up, so the two locks are not nested.
    if (slowest != LLONG_MAX)
        m_clock.SetDelivered(slowest);
}

void CFrontEnd::PinEnded(int nPin)
{
    bool all = true;
    {
        std::lock_guard<std::mutex> lock(m_paceLock);
        m_positions[nPin] = LLONG_MAX;
        for (REFERENCE_TIME p : m_positions)
            all = all && p == LLONG_MAX;
        m_paceChanged.notify_all();
    }
    // The last pin to end reports the full length of the range, 30000000 for 20000000 to 50000000,
    // whatever the time of its last sample was.
    if (all)
        m_clock.SetDelivered(m_rtRangeStop - m_rtRangeStart);
}

void CFrontEnd::StopWaits()
{
    std::lock_guard<std::mutex> lock(m_paceLock);
    // Stays set, so later waits fail at once too, until a pause from stopped clears it.
    m_bStopWaits = true;
    m_paceChanged.notify_all();
}

void CFrontEnd::ReportError(HRESULT hr)
{
    {
        std::lock_guard<std::mutex> lock(m_paceLock);
        if (m_bErrorReported)
            return;
        m_bErrorReported = true;
    }
    // Sent without the pace lock, so that the pins are not held up while the graph takes the
    // event.
    NotifyEvent(EC_ERRORABORT, hr, 0);
}
