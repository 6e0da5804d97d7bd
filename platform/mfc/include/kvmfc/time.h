// CTime (seconds since 1970, 64 bits, local time for the parts) and CTimeSpan.
#pragma once
#include "cstring.h"
#include <time.h>

// Holds a signed count of seconds and splits it on demand into days, hours, minutes and seconds.
// CTime below holds a point in time as the same kind of 64-bit count, and the two meet in its
// operators: one time minus another gives a span, and a time plus or minus a span gives a time.
// Comparisons in both classes are therefore plain integer comparisons.
class CTimeSpan
{
public:
    CTimeSpan() noexcept : m_timeSpan(0) {}
    CTimeSpan(__time64_t time) noexcept : m_timeSpan(time) {}
    // The cast on 24 makes the whole sum 64 bits wide; in 32 bits it would overflow beyond 24855
    // days. Fields are not range-checked but carry over, so 90 minutes become 1 hour 30. Example:
    // (1, 2, 3, 4) gives 4 + 60 * (3 + 60 * (2 + 24)) = 93784.
    CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
        : m_timeSpan(nSecs + 60 * (nMins + 60 * (nHours + static_cast<__time64_t>(24) * lDays)))
    {
    }

    // Integer division drops the fraction towards zero: 93784 gives 1, and -90000 gives -1.
    LONGLONG GetDays() const noexcept { return m_timeSpan / (24 * 3600); }
    LONGLONG GetTotalHours() const noexcept { return m_timeSpan / 3600; }
    // The hours left after whole days, -23 to 23: 93784 has 26 total hours, less 24, leaves 2. A
    // negative span gives parts that are negative or zero.
    LONG GetHours() const noexcept { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
    LONGLONG GetTotalMinutes() const noexcept { return m_timeSpan / 60; }
    LONG GetMinutes() const noexcept { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
    LONGLONG GetTotalSeconds() const noexcept { return m_timeSpan; }
    LONG GetSeconds() const noexcept { return static_cast<LONG>(GetTotalSeconds() - GetTotalMinutes() * 60); }
    __time64_t GetTimeSpan() const noexcept { return m_timeSpan; }

    CTimeSpan operator+(CTimeSpan span) const noexcept { return CTimeSpan(m_timeSpan + span.m_timeSpan); }
    CTimeSpan operator-(CTimeSpan span) const noexcept { return CTimeSpan(m_timeSpan - span.m_timeSpan); }
    CTimeSpan& operator+=(CTimeSpan span) noexcept { return m_timeSpan += span.m_timeSpan, *this; }
    CTimeSpan& operator-=(CTimeSpan span) noexcept { return m_timeSpan -= span.m_timeSpan, *this; }
    bool operator==(CTimeSpan span) const noexcept { return m_timeSpan == span.m_timeSpan; }
    bool operator!=(CTimeSpan span) const noexcept { return m_timeSpan != span.m_timeSpan; }
    bool operator<(CTimeSpan span) const noexcept { return m_timeSpan < span.m_timeSpan; }
    bool operator>(CTimeSpan span) const noexcept { return m_timeSpan > span.m_timeSpan; }
    bool operator<=(CTimeSpan span) const noexcept { return m_timeSpan <= span.m_timeSpan; }
    bool operator>=(CTimeSpan span) const noexcept { return m_timeSpan >= span.m_timeSpan; }

private:
    __time64_t m_timeSpan;
};

class CTime
{
public:
    static CTime WINAPI GetCurrentTime();

    CTime() noexcept : m_time(0) {}
    // Not explicit, so an integer converts by itself: t + 60 compiles, but t - 60 is ambiguous,
    // since 60 could become a CTime or a CTimeSpan.
    CTime(__time64_t time) noexcept : m_time(time) {}
    // Local time; nDST: 1 daylight saving, 0 standard, -1 let the system decide. Fields out of
    // range throw CInvalidArgException.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    CTime(const SYSTEMTIME& st, int nDST = -1);
    CTime(const FILETIME& ft, int nDST = -1); // a UTC file time

    __time64_t GetTime() const noexcept { return m_time; }
    struct tm* GetLocalTm(struct tm* ptm) const;
    struct tm* GetGmtTm(struct tm* ptm) const;
    bool GetAsSystemTime(SYSTEMTIME& st) const;

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday

    // strftime formats, of the local or the UTC time.
    CString Format(LPCTSTR pszFormat) const;
    CString FormatGmt(LPCTSTR pszFormat) const;

    // Negative when the right-hand time is the later one.
    CTimeSpan operator-(CTime time) const noexcept { return CTimeSpan(m_time - time.m_time); }
    CTime operator-(CTimeSpan span) const noexcept { return CTime(m_time - span.GetTimeSpan()); }
    // Adds elapsed seconds, not calendar days: a one-day span is 86400 seconds, so the local hour
    // can shift across a daylight saving change.
    CTime operator+(CTimeSpan span) const noexcept { return CTime(m_time + span.GetTimeSpan()); }
    CTime& operator+=(CTimeSpan span) noexcept { return m_time += span.GetTimeSpan(), *this; }
    CTime& operator-=(CTimeSpan span) noexcept { return m_time -= span.GetTimeSpan(), *this; }
    bool operator==(CTime time) const noexcept { return m_time == time.m_time; }
    bool operator!=(CTime time) const noexcept { return m_time != time.m_time; }
    bool operator<(CTime time) const noexcept { return m_time < time.m_time; }
    bool operator>(CTime time) const noexcept { return m_time > time.m_time; }
    bool operator<=(CTime time) const noexcept { return m_time <= time.m_time; }
    bool operator>=(CTime time) const noexcept { return m_time >= time.m_time; }

private:
    struct tm LocalTm() const;
    __time64_t m_time;
};
