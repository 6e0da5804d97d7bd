// TimerRecordDlg.h: the dialog of one timer of the schedule: its name and its start and stop
// dates and times. A new timer starts in a minute and stops in two; OK takes only a stop
// later than the start.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "res/resource.h"

class CTimerRecordDlg : public CDialog
{
public:
    explicit CTimerRecordDlg(CWnd* pParent = NULL);

    CString m_strCaption;
    CString m_strName;
    CTime m_StartTime;
    CTime m_StopTime;
    BOOL m_bNewTimer; // FALSE: the pickers show the start and stop times given

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CDateTimeCtrl m_StartDate;
    CDateTimeCtrl m_StartClock;
    CDateTimeCtrl m_StopDate;
    CDateTimeCtrl m_StopClock;

private:
    // The date of one picker with the time of day of the other; FALSE when it is no time.
    static BOOL Combine(const CDateTimeCtrl& date, const CDateTimeCtrl& clock, CTime& time);
    static void Show(CDateTimeCtrl& date, CDateTimeCtrl& clock, const CTime& time);
};
