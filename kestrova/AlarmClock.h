// AlarmClock.h: an alarm that waits on a thread of its own until a local date and time and
// then tells its owner once: by setting an event, by posting WM_ALARMCLOCK to a window
// (wParam the alarm, lParam its user data), or by calling a function on the alarm's thread.
// It checks the clock once a second until the last second before the target and every
// millisecond within it, so it is delivered within about a millisecond of the target; a
// target already past is delivered at the first check.
//
// The owner's thread arms (SetAlarm, Start) and stops (Stop) it; a stopped or delivered
// alarm may be armed again. Deleting the alarm stops it and waits for its thread.
#pragma once

#include <windows.h>

#include "KrovMessages.h" // WM_ALARMCLOCK
#include "dsbase/lock.h"

class CAlarmClock
{
public:
    typedef void (*AlarmCallback)(CAlarmClock* pAlarm, DWORD dwUserData);

    CAlarmClock();
    ~CAlarmClock();
    CAlarmClock(const CAlarmClock&) = delete;
    CAlarmClock& operator=(const CAlarmClock&) = delete;

    // Arms the alarm for a local time: it posts WM_ALARMCLOCK to the window, sets the event,
    // or calls the function. FALSE, with nothing changed, while it is armed.
    BOOL SetAlarm(HWND hWnd, SYSTEMTIME stTime, DWORD dwUserData = 0);
    BOOL SetAlarm(HANDLE hEvent, SYSTEMTIME stTime);
    BOOL SetAlarm(AlarmCallback pfnCallback, SYSTEMTIME stTime, DWORD dwUserData);

    // Arms it again for a target (a FILETIME of local time) towards the window or event it
    // was last given (the function is forgotten). FALSE while it is armed.
    BOOL Start(ULONGLONG nTarget, DWORD dwUserData);
    // Disarms it; nothing is delivered after Stop returns. FALSE when it was not armed.
    BOOL Stop();

    BOOL IsRunning() const { return m_bRunning; }
    // The local time it was last armed for, as a FILETIME.
    ULONGLONG GetTarget() const { return m_nTarget; }
    DWORD GetUserData() const { return m_dwUserData; }

    // The local time now, as a FILETIME.
    static ULONGLONG LocalNow();
    // A local time as a FILETIME; 0 for a time that is none.
    static ULONGLONG ToFileTime(const SYSTEMTIME& st);

private:
    static unsigned __stdcall ThreadProc(void* pAlarm);
    BOOL Arm(ULONGLONG nTarget, DWORD dwUserData, HWND hWnd, HANDLE hEvent, AlarmCallback pfnCallback);
    void Deliver();
    // Waits the delay on a one-shot multimedia timer, or until the alarm is stopped.
    void WaitTick(HANDLE hTick, UINT nDelayMs);

    ULONGLONG m_nTarget;
    AlarmCallback m_pfnCallback;
    DWORD m_dwUserData;
    HWND m_hWnd;
    HANDLE m_hEvent;    // the owner's event to set, not owned
    CAMEvent m_evStop;  // wakes the worker's wait
    CCritSec m_csCheck; // the worker's check after a delivery
    CCritSec m_csState; // arming, stopping and that check
    volatile LONG m_bStop;
    volatile LONG m_bRunning;
    HANDLE m_hThread;
};
