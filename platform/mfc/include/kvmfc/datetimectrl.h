// CDateTimeCtrl: the date and time picker. Its value as a SYSTEMTIME, a CTime or a
// COleDateTime; with DTS_SHOWNONE it may hold no value (GetTime gives GDT_NONE, SetTime
// with NULL clears it).
#pragma once
#include "cmnctrls.h"
#include "oledatetime.h"
#include "time.h"

class CDateTimeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // GDT_VALID with the value, GDT_NONE without one, GDT_ERROR on failure.
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const { return (DWORD)SendMessage(DTM_GETSYSTEMTIME, 0, (LPARAM)pTimeDest); }
    // The picker's local date and time (daylight saving decided by the system).
    DWORD GetTime(CTime& timeDest) const;
    BOOL GetTime(COleDateTime& timeDest) const;
    // NULL clears the value (DTS_SHOWNONE only).
    BOOL SetTime(const SYSTEMTIME* pTimeNew = NULL);
    BOOL SetTime(const CTime* pTimeNew);
    BOOL SetTime(const COleDateTime& timeNew);

    // The earliest and latest value the user can pick; NULL leaves that end open.
    BOOL SetRange(const CTime* pMinRange, const CTime* pMaxRange);

    // A display format such as "HH':'mm':'ss"; NULL goes back to the style's own.
    BOOL SetFormat(LPCTSTR pstrFormat) { return (BOOL)SendMessage(DTM_SETFORMATA, 0, (LPARAM)pstrFormat); }
};
