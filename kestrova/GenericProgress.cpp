// GenericProgress.cpp: the progress dialog.
#include "GenericProgress.h"

#include "AppWindows.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{
const int PROGRESS_MAX = 100;
const DWORD FINISH_POLL_MS = 100;
} // namespace

BEGIN_MESSAGE_MAP(CGenericProgress, CWaitDlg)
    ON_MESSAGE(WM_USER_PROGRESS, OnUserProgress)
END_MESSAGE_MAP()

CGenericProgress::CGenericProgress(UINT nIDTemplate, int* pContinue, CWnd* pParent, CWnd* pDisable)
    : CWaitDlg(nIDTemplate, pContinue, pParent, pDisable)
{
    DbgTrace(3, "[CGenericProgress: Constructor]");
    // The window was made by the base's constructor, before this class's own set-up could
    // take part in it.
    ResetBar();
}

CGenericProgress::~CGenericProgress()
{
    DbgTrace(3, "[CGenericProgress: Destructor]");
}

BOOL CGenericProgress::OnInitDialog()
{
    DbgTrace(3, "[CGenericProgress::OnInitDialog]");
    CDialog::OnInitDialog();
    ResetBar();
    return TRUE;
}

void CGenericProgress::ResetBar()
{
    if (::IsWindow(m_hWnd)) {
        SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, PROGRESS_MAX);
        SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_SETPOS, 0);
    }
}

LRESULT CGenericProgress::OnUserProgress(WPARAM wParam, LPARAM)
{
    if (::IsWindow(m_hWnd))
        SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_SETPOS, wParam);
    return 1;
}

CString CGenericProgress::FormatTime(DWORD nMilliseconds)
{
    CString strTime;
    strTime.Format(_T("%02d:%02d:%02d"), static_cast<int>(nMilliseconds / 3600000),
                   static_cast<int>(nMilliseconds / 60000 % 60), static_cast<int>(nMilliseconds / 1000 % 60));
    return strTime;
}

void CGenericProgress::ShowTimes(DWORD nElapsed, DWORD nRemaining)
{
    if (!::IsWindow(m_hWnd))
        return;
    SetDlgItemText(IDC_PROGRESS_ELAPSED, FormatTime(nElapsed));
    SetDlgItemText(IDC_PROGRESS_REMAINING, FormatTime(nRemaining));
}

void CGenericProgress::Finish()
{
    DbgTrace(3, "[CGenericProgress::Finish]");
    if (!::IsWindow(m_hWnd))
        return;
    SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_SETPOS, PROGRESS_MAX);
    WaitForUser();
}

void CGenericProgress::WaitForUser()
{
    if (!::IsWindow(m_hWnd))
        return;
    SetDlgItemText(IDCANCEL, _T("OK"));
    // The wait ends with the user's OK, and also when the window is gone or the program
    // is quitting, or at once when nobody is there to press OK.
    if (AppIsUnattended())
        return;
    while (m_pContinue && *m_pContinue) {
        if (!::IsWindow(m_hWnd) || !PumpMessages())
            break;
        Sleep(FINISH_POLL_MS);
    }
}
