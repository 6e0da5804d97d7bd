// ShedListCtrl.cpp: the colours of the schedule's rows.
#include "ShedListCtrl.h"

#include "Shedule.h"

COLORREF CShedListCtrl::OnGetCellTextColor(int, int)
{
    return RGB(0, 0, 0);
}

COLORREF CShedListCtrl::OnGetCellBkColor(int nRow, int)
{
    CTime tEnd;
    if (!ParseSheduleTime(GetItemText(nRow, END_COLUMN), tEnd) || CTime::GetCurrentTime() > tEnd)
        return PASSED_COLOR;
    return AHEAD_COLOR;
}

HFONT CShedListCtrl::OnGetCellFont(int, int, DWORD)
{
    return NULL;
}
