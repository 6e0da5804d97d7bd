// WaitDlg.h: a modeless dialog that asks the user to wait around a long operation.
//
//     int nContinue = 1;
//     CWaitDlg wait(IDD_WAIT, &nContinue, pParent, pParent);
//     while (nContinue && MoreWork()) { DoSomeWork(); PumpMessages(); }
//
// Cancel clears the caller's flag and leaves the window open; the caller deletes the
// dialog when done. A window to disable is disabled for the dialog's life and the dialog
// is centred over it.
#pragma once

#include <afxwin.h>

class CWaitDlg : public CDialog
{
    DECLARE_DYNAMIC(CWaitDlg)
public:
    CWaitDlg(UINT nIDTemplate, int* pContinue, CWnd* pParent, CWnd* pDisable);
    ~CWaitDlg() override;

protected:
    void OnCancel() override;

    int* m_pContinue;  // the caller's flag: nonzero while the operation may go on
    CWnd* m_pDisabled; // the window disabled while the dialog exists, or NULL
};
