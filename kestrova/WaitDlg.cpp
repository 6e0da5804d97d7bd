// WaitDlg.cpp: the wait dialog.
#include "WaitDlg.h"

#include "AppWindows.h"
#include "dbg_util.h"

IMPLEMENT_DYNAMIC(CWaitDlg, CDialog)

CWaitDlg::CWaitDlg(UINT nIDTemplate, int* pContinue, CWnd* pParent, CWnd* pDisable)
    : CDialog(nIDTemplate, pParent), m_pContinue(pContinue), m_pDisabled(pDisable)
{
    DbgTrace(3, "[CWaitDlg: Constructor]");
    if (m_pDisabled)
        m_pDisabled->EnableWindow(FALSE);
    Create(nIDTemplate, pParent);
    ShowWindow(SW_SHOW);
    UpdateWindow();
    if (m_pDisabled)
        CenterForegroundWindow(m_pDisabled, this);
}

CWaitDlg::~CWaitDlg()
{
    DbgTrace(3, "[CWaitDlg: Destructor]");
    if (m_pDisabled)
        m_pDisabled->EnableWindow(TRUE);
}

void CWaitDlg::OnCancel()
{
    DbgTrace(3, "[CWaitDlg::OnCancel]");
    if (m_pContinue)
        *m_pContinue = 0;
}
