// Shedule.cpp: the schedule's stored text and the alarms it asks for.
#include "Shedule.h"

#include <afxdisp.h>
#include <stdio.h>

#include "StringTokens.h"

namespace
{

const TCHAR TIME_FORMAT[] = _T("%Y-%m-%d %H:%M:%S");
// CTime holds the local times of these years.
const int FIRST_YEAR = 1970;
const int LAST_YEAR = 3000;

BOOL MakeTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond, CTime& time)
{
    // The fields are checked as a date first, so that CTime gets only real days.
    COleDateTime date(nYear, nMonth, nDay, nHour, nMinute, nSecond);
    if (date.GetStatus() != COleDateTime::valid || nYear < FIRST_YEAR || nYear > LAST_YEAR)
        return FALSE;
    time = CTime(nYear, nMonth, nDay, nHour, nMinute, nSecond);
    return TRUE;
}

// The fixed form's shape: a four-digit year, then two digits for each other field.
BOOL HasFixedForm(LPCTSTR pszText)
{
    static const char SHAPE[] = "dddd-dd-dd dd:dd:dd";
    if (strlen(pszText) != sizeof SHAPE - 1)
        return FALSE;
    for (size_t i = 0; i < sizeof SHAPE - 1; ++i) {
        bool bDigit = pszText[i] >= '0' && pszText[i] <= '9';
        if (SHAPE[i] == 'd' ? !bDigit : pszText[i] != SHAPE[i])
            return FALSE;
    }
    return TRUE;
}

BOOL ParseFixedForm(LPCTSTR pszText, CTime& time)
{
    int nYear, nMonth, nDay, nHour, nMinute, nSecond;
    if (sscanf(pszText, "%4d-%2d-%2d %2d:%2d:%2d", &nYear, &nMonth, &nDay, &nHour, &nMinute, &nSecond) != 6)
        return FALSE;
    return MakeTime(nYear, nMonth, nDay, nHour, nMinute, nSecond, time);
}

BOOL ParseInLocale(LPCTSTR pszText, LCID lcid, CTime& time)
{
    COleDateTime date;
    if (!date.ParseDateTime(pszText, 0, lcid))
        return FALSE;
    return MakeTime(date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(), date.GetSecond(),
                    time);
}

} // namespace

CString FormatSheduleTime(const CTime& time)
{
    return time.Format(TIME_FORMAT);
}

BOOL ParseSheduleTime(LPCTSTR pszText, CTime& time, LCID lcidOld)
{
    if (!pszText || !*pszText)
        return FALSE;
    if (HasFixedForm(pszText))
        return ParseFixedForm(pszText, time);
    // The older form: the system locale's short date wrote it.
    return ParseInLocale(pszText, lcidOld, time);
}

CString CleanTimerName(LPCTSTR pszName)
{
    CString strName(pszName);
    strName.Replace(_T(','), _T(' '));
    strName.Replace(_T(';'), _T(' '));
    return strName;
}

CString MakeSheduleEntry(LPCTSTR pszName, LPCTSTR pszStart, LPCTSTR pszEnd)
{
    CString strEntry;
    strEntry.Format(_T("%s,%s,%s;"), pszName, pszStart, pszEnd);
    return strEntry;
}

void SplitShedule(LPCTSTR pszText, CArray<SheduleEntry, const SheduleEntry&>& entries)
{
    entries.RemoveAll();
    CStringTokens pieces(pszText, _T(';'));
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        if (pieces.GetAt(i).IsEmpty())
            continue;
        CStringTokens fields(pieces.GetAt(i), _T(','));
        if (fields.GetSize() < 3)
            continue;
        SheduleEntry entry = {static_cast<int>(i), fields.GetAt(0), fields.GetAt(1), fields.GetAt(2)};
        entries.Add(entry);
    }
}

void PlanSheduleAlarms(LPCTSTR pszText, const CTime& tNow, const CTime& tSince,
                       CArray<SheduleAlarms, const SheduleAlarms&>& plan)
{
    plan.RemoveAll();
    CArray<SheduleEntry, const SheduleEntry&> entries;
    SplitShedule(pszText, entries);
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        SheduleAlarms alarms = {};
        alarms.nIndex = entries[i].nIndex;
        alarms.bStart = ParseSheduleTime(entries[i].strStart, alarms.tStart);
        alarms.bStop = ParseSheduleTime(entries[i].strEnd, alarms.tStop);
        BOOL bEnded = alarms.bStop && alarms.tStop <= tNow;
        alarms.bArmStart = alarms.bStart && (alarms.tStart > tNow || (alarms.tStart > tSince && !bEnded));
        alarms.bArmStop = alarms.bStop && alarms.tStop > tSince;
        plan.Add(alarms);
    }
}

SheduleAlarmAction GetSheduleAlarmAction(int nRecorderState, DWORD dwUserData)
{
    if (dwUserData == SHEDULE_ALARM_START)
        return nRecorderState == 0 ? SHEDULE_START : SHEDULE_ALREADY_RECORDING;
    if (dwUserData == SHEDULE_ALARM_STOP)
        return nRecorderState != 0 ? SHEDULE_STOP : SHEDULE_NOT_RECORDING;
    return SHEDULE_NOTHING;
}
