// TimerRecordDlg.cpp: the dialog of one timer.
#include "TimerRecordDlg.h"

#include "AppWindows.h"
#include "dbg_util.h"

// A caller that edits an existing timer sets m_bNewTimer to FALSE and fills the two times before
// the dialog opens, because OnInitDialog reads them.
CTimerRecordDlg::CTimerRecordDlg(CWnd* pParent) : CDialog(IDD_TIMER_RECORD, pParent), m_bNewTimer(TRUE) {}

void CTimerRecordDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TIMER_START_DATE, m_StartDate);
    DDX_Control(pDX, IDC_TIMER_START_TIME, m_StartClock);
    DDX_Control(pDX, IDC_TIMER_STOP_DATE, m_StopDate);
    DDX_Control(pDX, IDC_TIMER_STOP_TIME, m_StopClock);
    DDX_Text(pDX, IDC_TIMER_NAME, m_strName);
}

void CTimerRecordDlg::Show(CDateTimeCtrl& date, CDateTimeCtrl& clock, const CTime& time)
{
    date.SetTime(&time);
    clock.SetTime(&time);
}

BOOL CTimerRecordDlg::OnInitDialog()
{
    DbgTrace(3, "[CTimerRecordDlg::OnInitDialog]");
    CDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    // The times a CTime holds.
    const CTime tFirst(1970, 1, 2, 0, 0, 0), tLast(2999, 12, 31, 23, 59, 59);
    // The range is set before any time, since a picker refuses a time outside its range.
    for (CDateTimeCtrl* pPicker : {&m_StartDate, &m_StartClock, &m_StopDate, &m_StopClock})
        pPicker->SetRange(&tFirst, &tLast);
    if (m_bNewTimer) {
        // The date pickers keep today.
        CTime tNow = CTime::GetCurrentTime();
        CTime tStart = tNow + CTimeSpan(0, 0, 1, 0), tStop = tNow + CTimeSpan(0, 0, 2, 0);
        m_StartClock.SetTime(&tStart);
        m_StopClock.SetTime(&tStop);
    } else {
        Show(m_StartDate, m_StartClock, m_StartTime);
        Show(m_StopDate, m_StopClock, m_StopTime);
    }
    UpdateData(FALSE);
    return TRUE;
}

// Takes year, month and day from one picker and hour, minute and second from the other: 5 March
// 2024 with 14:30:00 gives 5 March 2024 14:30:00. The year is checked before the CTime is built,
// and time stays untouched on FALSE.
BOOL CTimerRecordDlg::Combine(const CDateTimeCtrl& date, const CDateTimeCtrl& clock, CTime& time)
{
    SYSTEMTIME stDate = {}, stClock = {};
    if (date.GetTime(&stDate) != GDT_VALID || clock.GetTime(&stClock) != GDT_VALID || stDate.wYear < 1970 ||
        stDate.wYear > 2999)
        return FALSE;
    // Local time; whether daylight saving applies is the system's to say.
    time = CTime(stDate.wYear, stDate.wMonth, stDate.wDay, stClock.wHour, stClock.wMinute, stClock.wSecond);
    return TRUE;
}

void CTimerRecordDlg::OnOK()
{
    DbgTrace(3, "[CTimerRecordDlg::OnOK]");
    CTime tStart, tStop;
    // Both times go into locals first, so a refused OK leaves the members as they were and the
    // dialog open. Equal times are refused too.
    if (!Combine(m_StartDate, m_StartClock, tStart) || !Combine(m_StopDate, m_StopClock, tStop) || tStop <= tStart) {
        AppShowError(IDS_START_AFTER_STOP, MB_OK);
        return;
    }
    if (!UpdateData(TRUE))
        return;
    m_StartTime = tStart;
    m_StopTime = tStop;
    // EndDialog is called directly because UpdateData has already run; CDialog::OnOK would run it
    // again.
    EndDialog(IDOK);
}
