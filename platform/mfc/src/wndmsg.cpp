// CWnd's message handling: the map lookup, reflection of child notifications, command and
// notification routing, the pre-translation walk and the modal loop.
#include "afxstate.h"

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace
{
// The control a parent's message is about, for the messages that are reflected to it.
HWND ChildOfMessage(HWND hWndParent, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        return (HWND)lParam;
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* pDis = (const DRAWITEMSTRUCT*)lParam;
        return pDis->CtlType == ODT_MENU ? NULL : pDis->hwndItem;
    }
    case WM_MEASUREITEM: {
        const MEASUREITEMSTRUCT* pMis = (const MEASUREITEMSTRUCT*)lParam;
        return pMis->CtlType == ODT_MENU ? NULL : ::GetDlgItem(hWndParent, pMis->CtlID);
    }
    case WM_COMPAREITEM:
        return ((const COMPAREITEMSTRUCT*)lParam)->hwndItem;
    case WM_DELETEITEM:
        return ((const DELETEITEMSTRUCT*)lParam)->hwndItem;
    default:
        return NULL;
    }
}

BOOL ReflectToChild(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    CWnd* pChild = CWnd::FromHandlePermanent(hWndChild);
    if (pChild == NULL)
        return FALSE;
    LRESULT lResult = 0;
    if (!pChild->OnChildNotify(message, wParam, lParam, &lResult))
        return FALSE;
    if (pResult != NULL)
        *pResult = lResult;
    return TRUE;
}

// A command's update request that only records whether the command is enabled.
class CTestCmdUI : public CCmdUI
{
public:
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};
} // namespace

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    BOOL bHandled = FALSE;
    if (message == WM_COMMAND) {
        bHandled = OnCommand(wParam, lParam);
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        const NMHDR* pNMHDR = (const NMHDR*)lParam;
        bHandled = pNMHDR->hwndFrom != NULL && OnNotify(wParam, lParam, &lResult);
    } else {
        // A control's own object answers its messages to the parent first.
        HWND hWndChild = ChildOfMessage(m_hWnd, message, wParam, lParam);
        if (hWndChild != NULL && hWndChild != m_hWnd)
            bHandled = ReflectToChild(hWndChild, message, wParam, lParam, &lResult);
        if (!bHandled) {
            UINT nKey = message;
            UINT nCode = 0;
            if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
                nKey = AFX_WM_CTLCOLOR;
                nCode = message - WM_CTLCOLORMSGBOX;
            } else if (message >= WM_REFLECT_BASE + WM_CTLCOLORMSGBOX &&
                       message <= WM_REFLECT_BASE + WM_CTLCOLORSTATIC) {
                nKey = WM_REFLECT_BASE + AFX_WM_CTLCOLOR;
                nCode = message - (WM_REFLECT_BASE + WM_CTLCOLORMSGBOX);
            }
            const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(GetMessageMap(), nKey, 0, 0);
            if (pEntry != NULL) {
                AFX_MSGARGS args = {message, wParam, lParam, 0, nCode, NULL};
                bHandled = pEntry->pfnThunk(this, pEntry->pfn, args, &lResult);
            }
        }
    }
    if (bHandled && pResult != NULL)
        *pResult = lResult;
    return bHandled;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    if (hWndCtrl == NULL) {
        // A menu item, an accelerator or a posted command: refused while it is disabled.
        if (nID == 0)
            return FALSE;
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, NULL);
        if (!state.m_bEnabled)
            return TRUE;
        nCode = CN_COMMAND;
    } else {
        if (ReflectToChild(hWndCtrl, WM_COMMAND, wParam, lParam, NULL))
            return TRUE;
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, NULL, NULL);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = (NMHDR*)lParam;
    HWND hWndCtrl = pNMHDR->hwndFrom;
    if (ReflectToChild(hWndCtrl, WM_NOTIFY, pNMHDR->idFrom, lParam, pResult))
        return TRUE;
    UINT nID = (UINT)::GetDlgCtrlID(hWndCtrl);
    AFX_NOTIFY notify = {pResult, pNMHDR};
    return OnCmdMsg(nID, MAKELONG(pNMHDR->code, WM_NOTIFY), &notify, NULL);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (pResult == NULL)
        pResult = &lResult;
    switch (message) {
    case WM_COMMAND:
        if (CCmdTarget::OnCmdMsg(0, MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), NULL, NULL)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        AFX_NOTIFY notify = {pResult, pNMHDR};
        return CCmdTarget::OnCmdMsg(0, MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, NULL);
    }
    default:
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    }
}

BOOL AFXAPI CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    const MSG& msg = AfxGetThreadState()->lastSentMsg;
    return ReflectToChild(hWndChild, msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const MSG& msg = AfxGetThreadState()->lastSentMsg;
    LRESULT lResult = 0;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult != NULL ? pResult : &lResult);
}

// ---- pre-translation ------------------------------------------------------------------------

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL AFXAPI CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != NULL; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateInput(LPMSG lpMsg)
{
    if ((lpMsg->message < WM_KEYFIRST || lpMsg->message > WM_KEYLAST) &&
        (lpMsg->message < WM_MOUSEFIRST || lpMsg->message > WM_MOUSELAST))
        return FALSE;
    return IsDialogMessage(lpMsg);
}

// ---- the modal loop -------------------------------------------------------------------------

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        PostMessage(WM_NULL); // wakes the loop
    }
}

int CWnd::RunModalLoop(DWORD dwFlags)
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // A dialog made without WS_VISIBLE shows once its initialisation is done, before any of
    // its own messages (timers included) is handled.
    if ((dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE)) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
    }
    HWND hWndParent = ::GetParent(m_hWnd);
    HWND hWnd = m_hWnd;
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    MSG msgPeek;
    CWinThread* pThread = AfxGetThread();
    for (;;) {
        // Idle: tell the owner, let the dialog idle.
        while (bIdle && !::PeekMessageA(&msgPeek, NULL, 0, 0, PM_NOREMOVE)) {
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != NULL && lIdleCount == 0)
                ::SendMessageA(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, (LPARAM)m_hWnd);
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
        }
        // Pump while messages are waiting.
        do {
            if (!AfxPumpMessage()) {
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1; // the quit request was posted again by the pump
            }
            if (!::IsWindow(hWnd) || !ContinueModal())
                goto ExitModal;
            if (pThread != NULL && pThread->IsIdleMessage(&pThread->m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&msgPeek, NULL, 0, 0, PM_NOREMOVE));
    }
ExitModal:
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

// ---- data exchange --------------------------------------------------------------------------

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (CException* e) {
        // A failed validation has told the user already; anything else is reported here.
        if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
            e->ReportError(MB_ICONEXCLAMATION | MB_OK);
        e->Delete();
        return FALSE;
    }
}
