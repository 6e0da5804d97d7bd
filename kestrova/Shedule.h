// Shedule.h: the schedule's stored text (option Shedule), shared by the schedule dialog,
// which writes it, and the main frame, which arms its alarms from it; and what those alarms
// ask of the recorder.
//
// The text is a run of entries, each ended by ";": a timer's name, its start and its end,
// separated by ",". A name holds neither "," nor ";" (both become blanks). Times are
// written in one fixed form, "2025-12-26 09:30:15" (local time), that reads back the same
// whatever the locale; a text written in the older form (the system locale's short date, a
// blank and the time) is still read, in the locale it was written in. Pieces between two
// ";" that do not hold three fields (an empty piece, a hand-edited settings file) are no
// timers and are skipped without harm to the others.
#pragma once

#include <afx.h>
#include <afxtempl.h>

struct SheduleEntry {
    int nIndex; // the piece's position in the text, empty pieces counted
    CString strName;
    CString strStart;
    CString strEnd;
};

// The stored form of a local time.
CString FormatSheduleTime(const CTime& time);
// A stored time as a local time; FALSE for a text that is no time, or a time before 1970
// or after 3000. The older form is read in lcidOld (the system's locale wrote it).
BOOL ParseSheduleTime(LPCTSTR pszText, CTime& time, LCID lcidOld = LOCALE_SYSTEM_DEFAULT);
// A timer's name as stored: "," and ";" become blanks.
CString CleanTimerName(LPCTSTR pszName);
// One entry of the text: "name,start,end;".
CString MakeSheduleEntry(LPCTSTR pszName, LPCTSTR pszStart, LPCTSTR pszEnd);
// The timers of a text, in order.
void SplitShedule(LPCTSTR pszText, CArray<SheduleEntry, const SheduleEntry&>& entries);

// The alarms of one timer: its times (when they can be read) and which of them to arm.
struct SheduleAlarms {
    int nIndex;         // the timer's position in the text
    BOOL bStart, bStop; // the time could be read
    CTime tStart, tStop;
    BOOL bArmStart, bArmStop;
};

// The alarms of a text at tNow: a start or stop is armed when its time lies after tNow (in
// whole seconds). tSince before tNow names the moment the schedule dialog opened: the
// alarms that fell due while it was open are armed as well, to be delivered at once when
// it closes: every stop, and a start whose timer has not ended yet.
void PlanSheduleAlarms(LPCTSTR pszText, const CTime& tNow, const CTime& tSince,
                       CArray<SheduleAlarms, const SheduleAlarms&>& plan);

// What a delivered alarm does in a recorder state (0 stopped, 1 recording, 2 paused): a
// start (user data 0) starts a stopped recorder; a stop (user data 1) stops a recording,
// also a paused one (watch-and-decide pauses by itself, and a timed recording must end).
enum SheduleAlarmAction {
    SHEDULE_NOTHING, // user data that names neither
    SHEDULE_START,
    SHEDULE_STOP,
    SHEDULE_ALREADY_RECORDING, // a start while recording or paused
    SHEDULE_NOT_RECORDING,     // a stop while stopped
};
SheduleAlarmAction GetSheduleAlarmAction(int nRecorderState, DWORD dwUserData);

// The user data of the two alarms of a timer.
const DWORD SHEDULE_ALARM_START = 0;
const DWORD SHEDULE_ALARM_STOP = 1;
