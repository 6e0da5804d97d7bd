// SignalWnd.cpp: the signal window and the follow-mouse step.
#include "SignalWnd.h"

#include "EngineMessages.h"
#include "QVScrRec.h"
#include "dbg_util.h"

BEGIN_MESSAGE_MAP(CSignalWnd, CWnd)
    ON_MESSAGE(WM_GRAPHNOTIFY, OnGraphNotify)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CSignalWnd::CSignalWnd() : m_pEvent(NULL), m_pRec(NULL)
{
    DbgTrace(0, "[CSignalWnd: Constructor]");
}

CSignalWnd::~CSignalWnd()
{
    DbgTrace(0, "[CSignalWnd: Destructor]");
    // Destroying the window here, while the object is still a CSignalWnd, also ends its timer.
    // Without a window the call does nothing.
    DestroyWindow();
}

BOOL CSignalWnd::Create()
{
    return CreateEx(0, AfxRegisterWndClass(0), _T("Signal Window"), WS_POPUP, 0, 0, 1, 1, NULL, NULL);
}

void CSignalWnd::SetEventControl(IMediaEventEx* event, CQVScrRec* recorder)
{
    DbgTrace(0, "[CSignalWnd::SetEventControl]");
    m_pEvent = event;
    m_pRec = recorder;
}

LRESULT CSignalWnd::OnGraphNotify(WPARAM, LPARAM)
{
    DbgTrace(0, "[CSignalWnd::OnGraphNotify]");
    // After an abort or a detach, late notifications still in the message queue end here.
    if (!m_pEvent || !m_pRec)
        return 1;
    long code = 0;
    LONG_PTR param1 = 0, param2 = 0;
    // One notification can stand for several queued events, so the queue is drained. The timeout
    // of 0 makes GetEvent fail at once when it is empty, which ends the loop; so does clearing
    // m_pEvent below.
    while (m_pEvent && SUCCEEDED(m_pEvent->GetEvent(&code, &param1, &param2, 0))) {
        DbgTrace(0, "  FreeEventParams()");
        // Each event fetched must have its parameters freed. Afterwards param1 is used only as a
        // plain number.
        m_pEvent->FreeEventParams(code, param1, param2);
        DbgTrace(0, "  Event code: 0x%lx, Error code 0x%lx", code, static_cast<long>(param1));
        if (code != EC_ERRORABORT)
            continue;
        // The timer goes first, so that no tick blinks or moves the border of a recorder that is
        // being stopped.
        KillTimer(TIMER_ID);
        DbgTrace(0, "  Fire_RecordingError() call, lParam1: 0x%lx", static_cast<long>(param1));
        CQVScrRec* recorder = m_pRec;
        recorder->Stop();
        recorder->PostToOwner(WM_RECORDINGERROR, static_cast<WPARAM>(code), static_cast<LPARAM>(param1), NULL);
        DbgTrace(0, "  Clear Up(m_pEvent,m_pRec)");
        m_pEvent = NULL;
        m_pRec = NULL;
    }
    return 0;
}

void CSignalWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_ID) {
        Default();
        return;
    }
    // m_bMoving is set for the length of a follow step, so a tick that arrives during one is
    // dropped rather than nested.
    if (m_pRec && !m_pRec->m_bMoving) {
        m_pRec->BlinkBorder();
        FollowMouseStep(m_pRec);
    }
}

void FollowMouseStep(CQVScrRec* recorder)
{
    POINT pt;
    if (!GetCursorPos(&pt))
        return;
    // A skipped tick leaves m_ptLastMouse alone, so no distance is lost. With the last point at
    // (100, 100), a mouse at (110, 105) on an inverted tick moves nothing; at (120, 108) on the
    // next plain tick the step is the full (20, 8).
    if ((pt.x == recorder->m_ptLastMouse.x && pt.y == recorder->m_ptLastMouse.y) || !recorder->m_bFollowMouse ||
        recorder->m_bBorderInverted)
        return;
    recorder->m_bMoving = TRUE;
    const LONG dx = pt.x - recorder->m_ptLastMouse.x;
    const LONG dy = pt.y - recorder->m_ptLastMouse.y;
    OffsetRect(&recorder->m_rcBorder, dx, dy);
    recorder->m_wndFlashing.SetRegion(recorder->m_rcBorder);
    recorder->MoveScreenArea(dx, dy);
    recorder->m_ptLastMouse = pt;
    recorder->m_bMoving = FALSE;
}
