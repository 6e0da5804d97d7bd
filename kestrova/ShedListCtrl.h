// ShedListCtrl.h: the schedule dialog's list of timers. Black text on a lilac row while the
// timer's end lies ahead, on a grey one once it has passed (or cannot be read).
#pragma once

#include "BCGListCtrl.h"

class CShedListCtrl : public CBCGListCtrl
{
public:
    // The column holding a row's end time.
    static const int END_COLUMN = 2;
    static const COLORREF PASSED_COLOR = 0xC0C0C0;
    static const COLORREF AHEAD_COLOR = 0xF9F1FD;

    CBCGHeaderCtrl& GetHeaderCtrl() override { return CBCGListCtrl::GetHeaderCtrl(); }
    COLORREF OnGetCellTextColor(int nRow, int nColumn) override;
    COLORREF OnGetCellBkColor(int nRow, int nColumn) override;
    HFONT OnGetCellFont(int nRow, int nColumn, DWORD dwData) override;
};
