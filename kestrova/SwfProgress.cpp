// SwfProgress.cpp: Brazzle's progress window.
#include "SwfProgress.h"

#include "AppFiles.h"
#include "AppWindows.h"
#include "dbg_util.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CSwfProgress, CGenericProgress)
    ON_MESSAGE(WM_SWFPROGRESS, OnSwfProgress)
END_MESSAGE_MAP()

namespace
{
const int PERCENT_MAX = 100;
}

CSwfProgress::CSwfProgress(CWnd* pOwner, int* pContinue, CWnd* pDisable)
    : CGenericProgress(IDD_SWF_PROGRESS, pContinue, pOwner, pDisable), m_dwStart(GetTickCount()),
      m_bProgressReceived(FALSE), m_bEndReported(FALSE), m_hrFailure(S_OK)
{
    DbgTrace(3, "[CSwfProgress: Constructor]");
}

CSwfProgress::~CSwfProgress()
{
    DbgTrace(3, "[CSwfProgress: Destructor]");
    // The disabled window first, so that it is the one that becomes active again.
    if (m_pDisabled)
        m_pDisabled->EnableWindow(TRUE);
    if (::IsWindow(m_hWnd))
        DestroyWindow();
}

LRESULT CSwfProgress::OnSwfProgress(WPARAM wParam, LPARAM lParam)
{
    if (!m_bProgressReceived) {
        m_bProgressReceived = TRUE;
        SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, PERCENT_MAX);
        SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_SETPOS, 0);
    }
    CString strStatus;
    if (lParam != 0) {
        m_hrFailure = static_cast<HRESULT>(lParam);
        DbgTrace(1, "  Error: Brazzle reports a failure, hr=0x%08x", static_cast<unsigned>(lParam));
        strStatus.Format(_T("error 0x%08x"), static_cast<unsigned>(lParam));
        SetDlgItemText(IDC_SWF_STATUS, strStatus);
        return 1;
    }
    int nPercent = wParam > static_cast<WPARAM>(PERCENT_MAX) ? PERCENT_MAX : static_cast<int>(wParam);
    if (nPercent == PERCENT_MAX)
        m_bEndReported = TRUE;
    strStatus.Format(_T("%d%%"), nPercent);
    SetDlgItemText(IDC_SWF_STATUS, strStatus);
    SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_SETPOS, nPercent);
    if (nPercent != 0) {
        DWORD nElapsed = GetTickCount() - m_dwStart;
        double dRemaining = (static_cast<double>(PERCENT_MAX) / nPercent - 1.0) * nElapsed;
        ShowTimes(nElapsed, static_cast<DWORD>(dRemaining));
    }
    return 1;
}

void CSwfProgress::OnCancel()
{
    CGenericProgress::OnCancel();
    ShowWindow(SW_MINIMIZE);
    DestroyWindow();
    AppSetForegroundWindow(AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : NULL);
}

void CSwfProgress::Finish(LPCTSTR pszStatus)
{
    DbgTrace(3, "[CSwfProgress::Finish]");
    if (!::IsWindow(m_hWnd))
        return;
    SetDlgItemText(IDC_SWF_STATUS, pszStatus ? pszStatus : _T("100%"));
    CGenericProgress::Finish();
}

void CSwfProgress::FinishWithError(LPCTSTR pszText)
{
    DbgTrace(3, "[CSwfProgress::FinishWithError]");
    if (!::IsWindow(m_hWnd))
        return;
    SetDlgItemText(IDC_SWF_STATUS, pszText);
    WaitForUser();
}
