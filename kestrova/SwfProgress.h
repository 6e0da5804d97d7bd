// SwfProgress.h: the modeless window that shows Brazzle's progress while the Screencast page
// waits for it. Brazzle finds it by its caption and posts WM_SWFPROGRESS to it; closing it
// (its Cancel button or the window's close) is how the user stops a run: the window goes,
// and Brazzle, finding no window at its next report, stops.
#pragma once

#include "GenericProgress.h"
#include "KrovMessages.h"

class CSwfProgress : public CGenericProgress
{
public:
    // pContinue: the caller's flag, set to 1; pDisable: the window disabled for the run.
    CSwfProgress(CWnd* pOwner, int* pContinue, CWnd* pDisable);
    ~CSwfProgress() override;

    // The end of a run that made its movie: "100%" (or the text given), a full bar and "OK",
    // then the wait for the user. Returns at once when the window is gone.
    void Finish(LPCTSTR pszStatus = NULL);
    // The end of a failed run: the text, the bar where it stopped and "OK", then the wait.
    void FinishWithError(LPCTSTR pszText);

    // The failure Brazzle reported last (0 for none), and whether it reported its end (100 %
    // after the page was written).
    HRESULT GetReportedFailure() const { return m_hrFailure; }
    BOOL HasReportedEnd() const { return m_bEndReported; }

protected:
    LRESULT OnSwfProgress(WPARAM wParam, LPARAM lParam);
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

    DWORD m_dwStart;          // tick count when the window was made
    BOOL m_bProgressReceived; // a progress message has come
    BOOL m_bEndReported;      // the message of the finished movie has come
    HRESULT m_hrFailure;
};
