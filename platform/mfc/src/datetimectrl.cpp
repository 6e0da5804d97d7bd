// CDateTimeCtrl: the date and time picker.
#include "afxstate.h"
#include <afxdtctl.h>

// Moves dates between a date and time picker and CTime, COleDateTime or SYSTEMTIME. The typed
// GetTime and SetTime overloads convert and then rely on the SYSTEMTIME ones. A picker may also
// hold no date, which is expressed by GDT_NONE, a NULL pointer or a null status.
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The picker's window class must be registered before CreateEx can find it.
    AfxInitCommonControls();
    return CreateEx(0, DATETIMEPICK_CLASSA, NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const
{
    SYSTEMTIME st = {};
    DWORD dwResult = GetTime(&st);
    // For GDT_NONE or GDT_ERROR timeDest keeps its old value, so callers must test the result
    // before using it.
    if (dwResult == GDT_VALID) {
        // Years before 1970 or after 3000 have no CTime.
        if (st.wYear < 1970 || st.wYear > 3000)
            return GDT_ERROR;
        timeDest = CTime(st);
    }
    return dwResult;
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const
{
    SYSTEMTIME st = {};
    DWORD dwResult = GetTime(&st);
    // FALSE covers both no date and an error; only the first sets the null status.
    if (dwResult == GDT_VALID)
        timeDest = COleDateTime(st);
    else if (dwResult == GDT_NONE)
        timeDest.SetStatus(COleDateTime::null);
    return dwResult == GDT_VALID;
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTimeNew)
{
    if (pTimeNew)
        return (BOOL)SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)pTimeNew);
    // Some versions of the control want a time to look at even when told there is none.
    SYSTEMTIME stNone = {};
    ::GetLocalTime(&stNone);
    return (BOOL)SendMessage(DTM_SETSYSTEMTIME, GDT_NONE, (LPARAM)&stNone);
}

BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew)
{
    // The cast selects the SYSTEMTIME overload; a CTime pointer would call this method again.
    if (!pTimeNew)
        return SetTime(static_cast<const SYSTEMTIME*>(NULL));
    SYSTEMTIME st;
    if (!pTimeNew->GetAsSystemTime(st))
        return FALSE;
    return SetTime(&st);
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew)
{
    if (timeNew.GetStatus() == COleDateTime::null)
        return SetTime(static_cast<const SYSTEMTIME*>(NULL));
    SYSTEMTIME st;
    if (!timeNew.GetAsSystemTime(st))
        return FALSE;
    return SetTime(&st);
}

BOOL CDateTimeCtrl::SetRange(const CTime* pMinRange, const CTime* pMaxRange)
{
    SYSTEMTIME range[2] = {};
    DWORD dwFlags = 0;
    // A limit that is NULL or does not convert leaves its flag clear, so its zeroed entry in range
    // is ignored.
    if (pMinRange && pMinRange->GetAsSystemTime(range[0]))
        dwFlags |= GDTR_MIN;
    if (pMaxRange && pMaxRange->GetAsSystemTime(range[1]))
        dwFlags |= GDTR_MAX;
    return (BOOL)SendMessage(DTM_SETRANGE, dwFlags, (LPARAM)range);
}
