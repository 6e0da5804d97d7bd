// MainFrmSchedule.cpp: the main frame's schedule: the schedule dialog, the timers' alarms,
// and what an alarm does when it falls due.
#include "MainFrm.h"

#include "AlarmClock.h"
#include "AppUtil.h"
#include "KrovApp.h"
#include "KrovMessages.h"
#include "Options.h"
#include "Shedule.h"
#include "SheduleDlg.h"
#include "VideoRecorder.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{

// The fields are in local time, as CTime breaks itself down.
SYSTEMTIME ToSystemTime(const CTime& time)
{
    SYSTEMTIME st = {};
    time.GetAsSystemTime(st);
    return st;
}

// The local time of an alarm's target, to the second (the time itself when it is none).
CTime TargetTime(const CAlarmClock* pAlarm, const CTime& tDefault)
{
    ULONGLONG nTarget = pAlarm->GetTarget();
    // The 64-bit target is cut into the two halves of a FILETIME, the low one first.
    FILETIME ft = {static_cast<DWORD>(nTarget), static_cast<DWORD>(nTarget >> 32)};
    SYSTEMTIME st;
    // CTime counts from 1970 and its conversion ends with the year 3000. Years outside 1971 to
    // 2999 are turned away before they reach its constructor.
    if (!FileTimeToSystemTime(&ft, &st) || st.wYear < 1971 || st.wYear > 2999)
        return tDefault;
    // No time zone is applied on the way: the target already holds local time, which is what this
    // constructor expects.
    return CTime(st);
}

} // namespace

// The modal dialog keeps dispatching messages, so alarms can fall due while the schedule is being
// edited. m_bSheduleDlgOpen makes OnAlarmClock note them instead of acting. A call made while the
// dialog is already open leaves the flag and the noted alarms to the outer call.
void CMainFrame::OnToolsTimer()
{
    DbgTrace(3, "[CMainFrame::OnToolsTimer]");
    if (RecorderState() != 0)
        return;
    BOOL bWasOpen = m_bSheduleDlgOpen;
    m_bSheduleDlgOpen = TRUE;
    if (!bWasOpen) {
        m_bAlarmsWaiting = FALSE;
        // The lower bound for the later planning; OnAlarmClock moves it back if a noted alarm was
        // due earlier.
        m_tAlarmsWaitingSince = CTime::GetCurrentTime();
    }
    CSheduleDlg dialog(this);
    dialog.m_strShedule = g_Options.get_Shedule();
    BOOL bChanged = FALSE;
    // Cancel, or OK with the same text, leaves the stored schedule alone.
    if (dialog.DoModal() == IDOK && dialog.m_strShedule != g_Options.get_Shedule()) {
        g_Options.put_Shedule(dialog.m_strShedule);
        bChanged = TRUE;
    }
    // Lowered before the alarms are armed, so that those now delivered act instead of being noted
    // again.
    m_bSheduleDlgOpen = bWasOpen;
    if (bWasOpen)
        return;
    // Alarms that fell due meanwhile are delivered now, from the schedule as it stands.
    if (m_bAlarmsWaiting)
        ArmAlarms(m_tAlarmsWaitingSince);
    else if (bChanged)
        SetAlarms();
    m_bAlarmsWaiting = FALSE;
}

// With the present moment as the starting point, nothing from the past is asked for.
BOOL CMainFrame::SetAlarms()
{
    ArmAlarms(CTime::GetCurrentTime());
    return TRUE;
}

// Rebuilds the whole list from the stored schedule. tSince is how far back the plan looks:
// SetAlarms passes the present, OnToolsTimer an earlier moment, so that alarms held back by the
// dialog are planned once more.
void CMainFrame::ArmAlarms(const CTime& tSince)
{
    DbgTrace(3, "[CMainFrame::SetAlarms()]\n");
    RemoveAllAlarms();
    CArray<SheduleAlarms, const SheduleAlarms&> plan;
    PlanSheduleAlarms(g_Options.get_Shedule(), CTime::GetCurrentTime(), tSince, plan);
    for (INT_PTR i = 0; i < plan.GetSize(); ++i) {
        const SheduleAlarms& timer = plan[i];
        // Both clocks are made even if just one is armed, so the pointers of an entry are valid
        // for the lookup and for the deletion.
        AlarmEntry entry = {timer.nIndex, new CAlarmClock, new CAlarmClock};
        if (timer.bArmStart) {
            entry.pStart->SetAlarm(m_hWnd, ToSystemTime(timer.tStart), SHEDULE_ALARM_START);
            DbgTrace(4, "  Timer %d starts at %s", timer.nIndex, (LPCTSTR)FormatSheduleTime(timer.tStart));
        }
        if (timer.bArmStop) {
            entry.pStop->SetAlarm(m_hWnd, ToSystemTime(timer.tStop), SHEDULE_ALARM_STOP);
            DbgTrace(4, "  Timer %d stops at %s", timer.nIndex, (LPCTSTR)FormatSheduleTime(timer.tStop));
        }
        // The list takes over both clocks; RemoveAllAlarms deletes them.
        m_Alarms.AddTail(entry);
    }
}

void CMainFrame::RemoveAllAlarms()
{
    DbgTrace(3, "[CMainFrame::RemoveAllAlarms()]\n");
    while (!m_Alarms.IsEmpty()) {
        AlarmEntry entry = m_Alarms.RemoveHead();
        delete entry.pStart; // stops the alarm first
        delete entry.pStop;
    }
}

// lParam tells which clock of the entries to look at, and wParam is its address. The address is
// compared but not followed, since a message may still be waiting when its clock has been deleted.
// Such a message normally finds no match and is ignored.
CAlarmClock* CMainFrame::FindSheduleAlarm(WPARAM wParam, LPARAM lParam) const
{
    for (POSITION pos = m_Alarms.GetHeadPosition(); pos;) {
        const AlarmEntry& entry = m_Alarms.GetNext(pos);
        CAlarmClock* pAlarm = lParam == SHEDULE_ALARM_START  ? entry.pStart
                              : lParam == SHEDULE_ALARM_STOP ? entry.pStop
                                                             : NULL;
        if (pAlarm && reinterpret_cast<WPARAM>(pAlarm) == wParam)
            return pAlarm;
    }
    return NULL;
}

LRESULT CMainFrame::OnAlarmClock(WPARAM wParam, LPARAM lParam)
{
    DbgTrace(3, "[CMainFrame::OnAlarmClock]: wParam=%d, lParam=%d", static_cast<int>(wParam), static_cast<int>(lParam));
    CAlarmClock* pAlarm = FindSheduleAlarm(wParam, lParam);
    if (!pAlarm) {
        DbgTrace(2, "  Warning: Not an alarm of the schedule, ignored.");
        return 1;
    }
    if (m_bSheduleDlgOpen) {
        DbgTrace(2, "  Warning: The schedule is open, the alarm waits for it to close.");
        // An alarm can be reported a little after its time. If the dialog opened at 10:00:30 and a
        // noted alarm was due at 10:00:29, the bound moves back to 10:00:29; otherwise the new
        // plan would miss it. An unreadable target leaves the bound where it is.
        CTime tTarget = TargetTime(pAlarm, m_tAlarmsWaitingSince);
        if (tTarget < m_tAlarmsWaitingSince)
            m_tAlarmsWaitingSince = tTarget;
        m_bAlarmsWaiting = TRUE;
        return 1;
    }
    // The recording commands of the frame, as the menu gives them.
    switch (GetSheduleAlarmAction(RecorderState(), static_cast<DWORD>(lParam))) {
    case SHEDULE_START:
        DbgTrace(3, "  Alarm: Start Record");
        Beep(8000, 100);
        // Before the start, because the recording takes what is on the screen.
        KillScreenSaver();
        // Runs the same checks as the menu command, so its questions about the area or an existing
        // file can also appear when an alarm falls due.
        OnFileStartRecord();
        break;
    case SHEDULE_ALREADY_RECORDING:
        DbgTrace(3, "  Alarm: Start Record");
        DbgTrace(2, "  Warning: Is already recording, ignored.");
        break;
    case SHEDULE_STOP:
        DbgTrace(3, "  Alarm: Stop Record");
        Beep(2000, 100);
        OnFileStopRecord();
        break;
    case SHEDULE_NOT_RECORDING:
        DbgTrace(3, "  Alarm: Stop Record");
        DbgTrace(2, "  Warning: Is not recording, ignored.");
        break;
    case SHEDULE_NOTHING:
        break;
    }
    return 1;
}
