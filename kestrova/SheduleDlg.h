// SheduleDlg.h: the schedule of timed recordings (Tools > Sheduler). A list of timers with
// their names, start and end times, added, changed and deleted through the timer dialog.
// The caller sets the schedule text before DoModal and reads it back after IDOK.
#pragma once

#include <afxwin.h>

#include "ShedListCtrl.h"
#include "res/resource.h"

class CSheduleDlg : public CDialog
{
public:
    explicit CSheduleDlg(CWnd* pParent = NULL);

    CString m_strShedule; // the stored text of the timers (Shedule.h)

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnAdd();
    void OnEdit();
    void OnDelete();
    DECLARE_MESSAGE_MAP()

    CShedListCtrl m_wndList;

private:
    // The first selected row, row 0 when none is; -1 without rows.
    int CurrentRow() const;
    void Select(int nRow);
    // Writes a row's texts; a new row goes at the end.
    void SetRow(int nRow, LPCTSTR pszName, const CTime& tStart, const CTime& tEnd);
    // The text from the rows, and the list drawn anew.
    void RebuildText();
};
