// SignalWnd.h: the recorder's invisible signal window. It receives the recording graph's
// event notifications and carries the recorder's 100 ms timer: on every tick the border
// blinks and, with follow-mouse on, the recorded area moves after the mouse. When the graph
// aborts, it stops the recorder and tells the recorder's owner window.
#pragma once

#include <afxwin.h>

#include <streams.h>

class CQVScrRec;

class CSignalWnd : public CWnd
{
public:
    static const UINT_PTR TIMER_ID = 100;
    static const UINT TIMER_MS = 100;

    CSignalWnd();
    ~CSignalWnd() override;

    // The 1 x 1 popup "Signal Window", never shown; FALSE when it cannot be made.
    BOOL Create();
    // The running graph's event interface and the recorder, not owned; NULL, NULL detaches.
    void SetEventControl(IMediaEventEx* event, CQVScrRec* recorder);

protected:
    LRESULT OnGraphNotify(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    IMediaEventEx* m_pEvent;
    CQVScrRec* m_pRec;
};

// One follow-mouse step: the recorded area and the border move by the distance the mouse
// moved since the last step, on ticks where the border shows its plain look.
void FollowMouseStep(CQVScrRec* recorder);
