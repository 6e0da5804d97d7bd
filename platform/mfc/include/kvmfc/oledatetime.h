// COleDateTime: a point in time as an OLE date (days since 30 December 1899; the fraction is
// the time of day, counted forward also for dates before that day) with a status. The
// calendar fields are exact to the second (a date's fraction is rounded to the nearest
// second); texts are read and written by the system's OLE conversions in the locale given,
// so ParseDateTime and Format(flags, locale) agree with each other only for one locale.
#pragma once
#include "cstring.h"
#include <oleauto.h>
#include <time.h>

class COleDateTime
{
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    // The local time now, to the second.
    static COleDateTime WINAPI GetCurrentTime();

    COleDateTime() noexcept : m_dt(0), m_status(valid) {}
    COleDateTime(DATE dtSrc) noexcept : m_dt(dtSrc), m_status(valid) {}
    COleDateTime(__time64_t timeSrc); // local time of the seconds since 1970; invalid when negative
    COleDateTime(const SYSTEMTIME& st);
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

    // Years 100 to 9999 and fields in their ranges give 0 and a valid date; anything else
    // gives 1 and an invalid one.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

    DateTimeStatus GetStatus() const noexcept { return m_status; }
    void SetStatus(DateTimeStatus status) noexcept { m_status = status; }
    operator DATE() const noexcept { return m_dt; }

    // The fields; -1 (AFX_OLE_DATETIME_ERROR) for a date that is not valid or out of range.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday
    int GetDayOfYear() const; // 1 = 1 January
    bool GetAsSystemTime(SYSTEMTIME& st) const;

    // A date and/or time read in the locale's conventions (VarDateFromStr flags such as
    // VAR_DATEVALUEONLY); false, with the status invalid, for a text that is none.
    bool ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);
    // The locale's text of the date (VarBstrFromDate flags); empty unless valid.
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
    // A strftime format; empty unless valid.
    CString Format(LPCTSTR pszFormat) const;

    // Comparisons in time order (a fraction counts forward also before day 0).
    bool operator==(const COleDateTime& date) const noexcept { return m_status == date.m_status && m_dt == date.m_dt; }
    bool operator!=(const COleDateTime& date) const noexcept { return !(*this == date); }
    bool operator<(const COleDateTime& date) const noexcept { return Linear() < date.Linear(); }
    bool operator>(const COleDateTime& date) const noexcept { return Linear() > date.Linear(); }
    bool operator<=(const COleDateTime& date) const noexcept { return Linear() <= date.Linear(); }
    bool operator>=(const COleDateTime& date) const noexcept { return Linear() >= date.Linear(); }

    DATE m_dt;
    DateTimeStatus m_status;

private:
    double Linear() const noexcept;
    // The calendar fields of a valid date in the years 100 to 9999.
    bool GetFields(struct tm& fields) const;
};

#ifndef AFX_OLE_DATETIME_ERROR
#define AFX_OLE_DATETIME_ERROR (-1)
#endif
