// The message loop of CWinThread: Run with idle processing, PumpMessage with the
// pre-translation walk, and OnIdle (command-state updates, then freeing temporary objects).
// Run ends on WM_QUIT, leaves that message in m_msgCur and returns ExitInstance().
#include "afxstate.h"

namespace
{
// The pump of a thread without a CWinThread object (tests, worker threads with windows).
BOOL PumpPlainMessage()
{
    MSG msg;
    if (::GetMessageA(&msg, NULL, 0, 0) <= 0) {
        ::PostQuitMessage((int)msg.wParam);
        return FALSE;
    }
    if (msg.message != WM_KICKIDLE && !CWnd::WalkPreTranslateTree(NULL, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return TRUE;
}
} // namespace

BOOL AFXAPI AfxPumpMessage()
{
    CWinThread* pThread = AfxGetThread();
    if (pThread == NULL)
        return PumpPlainMessage();
    if (!pThread->PumpMessage()) {
        // An inner loop (modal dialog, long operation) leaves; the outer loop must end too.
        ::PostQuitMessage((int)pThread->m_msgCur.wParam);
        return FALSE;
    }
    return TRUE;
}

BOOL CWinThread::PumpMessage()
{
    if (::GetMessageA(&m_msgCur, NULL, 0, 0) <= 0)
        return FALSE;
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    CWnd* pMainWnd = m_pMainWnd;
    if (CWnd::WalkPreTranslateTree(pMainWnd->GetSafeHwnd(), pMsg))
        return TRUE;
    // Messages of other top-level windows (modeless dialogs) still meet the main window's
    // accelerators.
    if (pMainWnd != NULL && pMainWnd->m_hWnd != NULL && pMsg->hwnd != NULL) {
        HWND hWndTop = pMsg->hwnd;
        while (::GetParent(hWndTop) != NULL && (::GetWindowLongA(hWndTop, GWL_STYLE) & WS_CHILD))
            hWndTop = ::GetParent(hWndTop);
        if (hWndTop != pMainWnd->m_hWnd && ::GetWindow(hWndTop, GW_OWNER) == NULL)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    static POINT s_ptCursorLast = {-1, -1};
    static UINT s_nMsgLast = 0;
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // A mouse move without moving is no reason to idle again.
        if (pMsg->pt.x == s_ptCursorLast.x && pMsg->pt.y == s_ptCursorLast.y && pMsg->message == s_nMsgLast)
            return FALSE;
        s_ptCursorLast = pMsg->pt;
        s_nMsgLast = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118; // the caret blink timer
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd != NULL && pMainWnd->m_hWnd != NULL && pMainWnd->IsWindowVisible()) {
            AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    } else {
        AfxDeleteTempMaps();
    }
    return lCount < 0;
}

int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    MSG msgPeek;
    for (;;) {
        while (bIdle && !::PeekMessageA(&msgPeek, NULL, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&msgPeek, NULL, 0, 0, PM_NOREMOVE));
    }
}
