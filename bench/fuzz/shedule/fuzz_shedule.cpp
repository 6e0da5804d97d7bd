// Mutation driver of the schedule's stored text: the input, up to its first zero byte, is
// the option's value. Its timers are read, every time in each of a few locales' older form,
// and the alarms planned; the timers written out again must read back the same.
#include <afx.h>

#include <cstring>

#include "FuzzDriver.h"
#include "Shedule.h"
#include "StringTokens.h"
#include "dbg_util.h"

namespace
{

// Checks how results relate to one another, so no expected output is stored for an input. FuzzOne
// splits the text into entries, holds them against the pieces CStringTokens finds, and sends each
// start and end through CheckTime. It also rebuilds a text from the entries, which must split into
// the same ones. Last, the original text goes to PlanSheduleAlarms, whose plan must match the
// first split in size.
const LCID LOCALES[] = {MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT),
                        MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT),
                        MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), SORT_DEFAULT)};

void CheckTime(LPCTSTR pszText)
{
    for (LCID lcid : LOCALES) {
        CTime time;
        // Refusing a text is a valid outcome; the checks below bind only a time that was accepted.
        if (!ParseSheduleTime(pszText, time, lcid))
            continue;
        struct tm fields;
        FuzzCheck(time.GetLocalTm(&fields) != NULL, "a time read has local fields");
        FuzzCheck(fields.tm_year + 1900 >= 1970 && fields.tm_year + 1900 <= 3000, "a time read lies in 1970..3000");
        CTime back;
        // FormatSheduleTime takes no locale, so what it writes must read the same under each
        // locale of the list.
        FuzzCheck(ParseSheduleTime(FormatSheduleTime(time), back, lcid) && back == time,
                  "a time written reads back the same");
    }
}

} // namespace

void FuzzSetUp(FuzzSettings& settings)
{
    DbgSetTraceLevel(DBG_CRASH_CHANNEL);
    settings.nMaxSize = 4096;
    // Among the tokens are years around CheckTime's limits: 1899 and 9999 lie outside, 3000 is the
    // last one allowed.
    settings.tokens = {";",
                       ",",
                       "2025-12-26 09:30:15",
                       "12/26/2025",
                       "26.12.2025",
                       "2025/12/26",
                       " 09:30:15",
                       " 9:30:15 PM",
                       "AM",
                       ":",
                       ".",
                       "-",
                       "1899",
                       "9999",
                       "3000",
                       "1970-01-01 00:00:00"};
}

void FuzzOne(const uint8_t* pData, size_t nSize)
{
    const char* pszText = reinterpret_cast<const char*>(pData);
    // strnlen stops at nSize, so input without a zero byte is not read past its end.
    CString strText(pszText, static_cast<int>(strnlen(pszText, nSize)));

    CArray<SheduleEntry, const SheduleEntry&> entries;
    SplitShedule(strText, entries);
    CStringTokens pieces(strText, ';');
    FuzzCheck(entries.GetSize() <= pieces.GetSize(), "no more timers than pieces");
    CString strAgain;
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        const SheduleEntry& entry = entries[i];
        // Strictly greater: indexes may have gaps, but no two entries may share a piece.
        FuzzCheck(i == 0 || entry.nIndex > entries[i - 1].nIndex, "timers in the order of the text");
        FuzzCheck(entry.nIndex < pieces.GetSize(), "a timer's index names a piece");
        for (const CString* pField : {&entry.strName, &entry.strStart, &entry.strEnd})
            FuzzCheck(pField->Find(';') < 0 && pField->Find(',') < 0, "fields hold no separators");
        CheckTime(entry.strStart);
        CheckTime(entry.strEnd);
        // The names are compared with the uncleaned ones below, so CleanTimerName must leave a
        // name that was read unchanged.
        strAgain += MakeSheduleEntry(CleanTimerName(entry.strName), entry.strStart, entry.strEnd);
    }

    // The timers written out read back the same (what the dialog's rebuild relies on).
    CArray<SheduleEntry, const SheduleEntry&> again;
    SplitShedule(strAgain, again);
    FuzzCheck(again.GetSize() == entries.GetSize(), "the timers written out are as many");
    // nIndex is not compared, since pieces that gave no entry are not written again and later
    // positions may shift.
    for (INT_PTR i = 0; i < again.GetSize() && i < entries.GetSize(); ++i)
        FuzzCheck(again[i].strName == entries[i].strName && again[i].strStart == entries[i].strStart &&
                      again[i].strEnd == entries[i].strEnd,
                  "the timers written out read back the same");

    // A fixed time instead of the clock keeps a failing input repeatable.
    const CTime tNow(2025, 12, 26, 9, 30, 15);
    CArray<SheduleAlarms, const SheduleAlarms&> plan;
    PlanSheduleAlarms(strText, tNow, tNow - CTimeSpan(60), plan);
    FuzzCheck(plan.GetSize() == entries.GetSize(), "one pair of alarms a timer");
    // Armed implies read; a time that was read may stay unarmed.
    for (INT_PTR i = 0; i < plan.GetSize(); ++i)
        FuzzCheck((!plan[i].bArmStart || plan[i].bStart) && (!plan[i].bArmStop || plan[i].bStop),
                  "only times read are armed");
}
