// AlarmClock.cpp: the alarm's worker thread and its arming and stopping.
//
// Locking: the state lock is held only while the state changes, never while waiting. Stop
// marks the alarm stopped and wakes the worker under the lock, then waits for the thread
// without it; the worker, after a delivery, takes the lock to mark itself done. So Stop and a
// delivery that happen together never wait for each other.
#include "AlarmClock.h"

#include <mmsystem.h>
#include <process.h>

#include "dbg_util.h"

namespace
{

const ULONGLONG ONE_SECOND = 10000000; // FILETIME units of 100 ns

} // namespace

CAlarmClock::CAlarmClock()
    : m_nTarget(0), m_pfnCallback(NULL), m_dwUserData(0), m_hWnd(NULL), m_hEvent(NULL), m_evStop(TRUE), m_bStop(FALSE),
      m_bRunning(FALSE), m_hThread(NULL)
{
    Stop();
}

CAlarmClock::~CAlarmClock()
{
    Stop();
    // A worker that has just delivered may still be on its way out.
    if (m_hThread) {
        WaitForSingleObject(m_hThread, INFINITE);
        CloseHandle(m_hThread);
    }
}

ULONGLONG CAlarmClock::LocalNow()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return ToFileTime(st);
}

ULONGLONG CAlarmClock::ToFileTime(const SYSTEMTIME& st)
{
    FILETIME ft;
    if (!SystemTimeToFileTime(&st, &ft))
        return 0;
    return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

BOOL CAlarmClock::SetAlarm(HWND hWnd, SYSTEMTIME stTime, DWORD dwUserData)
{
    DbgTrace(3, "[CAlarmClock::SetAlarm]: %04d-%02d-%02d %02d:%02d:%02d, data=%lu", stTime.wYear, stTime.wMonth,
             stTime.wDay, stTime.wHour, stTime.wMinute, stTime.wSecond, dwUserData);
    return Arm(ToFileTime(stTime), dwUserData, hWnd, NULL, NULL);
}

BOOL CAlarmClock::SetAlarm(HANDLE hEvent, SYSTEMTIME stTime)
{
    return Arm(ToFileTime(stTime), 0, NULL, hEvent, NULL);
}

BOOL CAlarmClock::SetAlarm(AlarmCallback pfnCallback, SYSTEMTIME stTime, DWORD dwUserData)
{
    return Arm(ToFileTime(stTime), dwUserData, NULL, NULL, pfnCallback);
}

BOOL CAlarmClock::Start(ULONGLONG nTarget, DWORD dwUserData)
{
    return Arm(nTarget, dwUserData, m_hWnd, m_hEvent, NULL);
}

BOOL CAlarmClock::Arm(ULONGLONG nTarget, DWORD dwUserData, HWND hWnd, HANDLE hEvent, AlarmCallback pfnCallback)
{
    CAutoLock lock(&m_csState);
    if (m_bRunning)
        return FALSE;
    m_nTarget = nTarget;
    m_dwUserData = dwUserData;
    m_hWnd = hWnd;
    m_hEvent = hEvent;
    m_pfnCallback = pfnCallback;
    m_bStop = FALSE;
    m_evStop.Reset();
    m_bRunning = TRUE;
    if (m_hThread) {
        // The previous worker has delivered; let it finish before its handle goes.
        WaitForSingleObject(m_hThread, INFINITE);
        CloseHandle(m_hThread);
    }
    m_hThread = reinterpret_cast<HANDLE>(_beginthreadex(NULL, 0, ThreadProc, this, 0, NULL));
    if (!m_hThread) {
        DbgTrace(1, "  Error: Could not start the alarm's thread, errno=%d", errno);
        m_bRunning = FALSE;
        return FALSE;
    }
    return TRUE;
}

BOOL CAlarmClock::Stop()
{
    HANDLE hThread = NULL;
    {
        CAutoLock lock(&m_csState);
        if (!m_bRunning)
            return FALSE;
        m_bStop = TRUE;
        m_evStop.Set();
        hThread = m_hThread;
        m_hThread = NULL;
    }
    // Outside the lock: the worker may be taking it right now after a delivery.
    WaitForSingleObject(hThread, INFINITE);
    CloseHandle(hThread);
    CAutoLock lock(&m_csState);
    m_bStop = FALSE;
    m_bRunning = FALSE;
    return TRUE;
}

void CAlarmClock::Deliver()
{
    if (m_hEvent)
        SetEvent(m_hEvent);
    else if (m_hWnd)
        PostMessage(m_hWnd, WM_ALARMCLOCK, reinterpret_cast<WPARAM>(this), static_cast<LPARAM>(m_dwUserData));
    else if (m_pfnCallback)
        m_pfnCallback(this, m_dwUserData);
}

void CAlarmClock::WaitTick(HANDLE hTick, UINT nDelayMs)
{
    MMRESULT nTimer = hTick ? timeSetEvent(nDelayMs, 1, reinterpret_cast<LPTIMECALLBACK>(hTick), 0,
                                           TIME_ONESHOT | TIME_CALLBACK_EVENT_SET)
                            : 0;
    if (!nTimer) { // no multimedia timer to be had: a plain wait
        WaitForSingleObject(m_evStop, nDelayMs);
        return;
    }
    HANDLE handles[2] = {m_evStop, hTick};
    if (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0)
        timeKillEvent(nTimer); // stopped: the timer must not set the event once it is closed
    ResetEvent(hTick);
}

unsigned __stdcall CAlarmClock::ThreadProc(void* pParam)
{
    CAlarmClock* pAlarm = static_cast<CAlarmClock*>(pParam);
    HANDLE hTick = CreateEvent(NULL, TRUE, FALSE, NULL);
    while (!pAlarm->m_bStop) {
        ULONGLONG nNow = LocalNow();
        if (nNow >= pAlarm->m_nTarget) {
            pAlarm->Deliver();
            // Every alarm is delivered once. The worker touches the alarm no more after this.
            CAutoLock lockState(&pAlarm->m_csState);
            CAutoLock lockCheck(&pAlarm->m_csCheck);
            pAlarm->m_bStop = TRUE;
            pAlarm->m_bRunning = FALSE;
            break;
        }
        pAlarm->WaitTick(hTick, pAlarm->m_nTarget > nNow + ONE_SECOND ? 1000 : 1);
    }
    if (hTick)
        CloseHandle(hTick);
    return 0;
}
