// GenericProgress.h: a wait dialog with a progress bar (0 to 100), the elapsed and the
// remaining time, and a final state in which its Cancel button reads "OK".
//
// Workers report progress by posting or sending WM_USER_PROGRESS (wParam = percent) to
// the dialog's window; the owner calls ShowTimes as it goes and Finish at the end.
#pragma once

#include <afxcmn.h>

#include "WaitDlg.h"

#define WM_USER_PROGRESS (WM_USER + 113)

class CGenericProgress : public CWaitDlg
{
public:
    CGenericProgress(UINT nIDTemplate, int* pContinue, CWnd* pParent, CWnd* pDisable);
    ~CGenericProgress() override;

    // Elapsed and remaining time in milliseconds, as hh:mm:ss.
    void ShowTimes(DWORD nElapsed, DWORD nRemaining);
    // The bar at 100 and "OK" on the button; waits until the user presses it or closes the
    // window, the window goes away or the program quits.
    void Finish();
    // "OK" on the button and the same wait, the bar as it is (an end that is no success).
    void WaitForUser();

    // "hh:mm:ss" of a time in milliseconds (hours may have more digits).
    static CString FormatTime(DWORD nMilliseconds);

protected:
    BOOL OnInitDialog() override;
    void ResetBar();
    LRESULT OnUserProgress(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
