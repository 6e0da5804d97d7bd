// CKeyAssign: the key-capture edit.
#include "BCGKeyAssign.h"

IMPLEMENT_DYNAMIC(CKeyAssign, CEdit)

namespace
{
BOOL IsKeyMessage(UINT message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}
} // namespace

CKeyAssign::CKeyAssign() : m_Accel(), m_bIsDefined(FALSE), m_bCtrl(FALSE), m_bShift(FALSE), m_bAlt(FALSE), m_nKeyHeld(0)
{
}

void CKeyAssign::ResetKey()
{
    m_Accel = ACCEL();
    m_bIsDefined = FALSE;
    m_bCtrl = m_bShift = m_bAlt = FALSE;
    m_nKeyHeld = 0;
    if (m_hWnd != NULL)
        SetWindowText("");
}

BOOL CKeyAssign::PreTranslateMessage(MSG* pMsg)
{
    // The keys are taken before the dialog manager sees them, and before they become characters.
    if (pMsg->hwnd == m_hWnd && IsKeyMessage(pMsg->message)) {
        SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
}

LRESULT CKeyAssign::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        OnKey((UINT)wParam, message == WM_KEYDOWN || message == WM_SYSKEYDOWN, lParam);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTTAB;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Keys released elsewhere are not seen: the next key starts afresh.
        m_bCtrl = m_bShift = m_bAlt = FALSE;
        m_nKeyHeld = 0;
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_CONTEXTMENU:
        return 0; // the field shows only what the keys made of it
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

void CKeyAssign::OnKey(UINT nVirtKey, BOOL bDown, LPARAM lParam)
{
    if (nVirtKey == 0) {
        if (bDown)
            ResetKey();
        return;
    }
    BOOL* pModifier = NULL;
    switch (nVirtKey) {
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
        pModifier = &m_bCtrl;
        break;
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
        pModifier = &m_bShift;
        break;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
        pModifier = &m_bAlt;
        break;
    case VK_LWIN:
    case VK_RWIN:
        return; // no accelerator can hold them
    }
    BOOL bRepeat = (lParam & (1L << 30)) != 0;
    if (bDown && !bRepeat && !IsModifierHeld() && m_nKeyHeld == 0)
        m_bIsDefined = FALSE; // all keys were up: a new combination
    if (pModifier != NULL) {
        *pModifier = bDown;
    } else if (bDown) {
        m_nKeyHeld = nVirtKey;
        // Alt held is also told by the message itself (keys that went down before the focus came).
        BOOL bAlt = m_bAlt || (lParam & (1L << 29)) != 0;
        m_Accel.fVirt = (BYTE)(FVIRTKEY | (m_bCtrl ? FCONTROL : 0) | (m_bShift ? FSHIFT : 0) | (bAlt ? FALT : 0));
        m_Accel.key = (WORD)nVirtKey;
        m_Accel.cmd = 0;
        m_bIsDefined = TRUE;
    } else if (nVirtKey == m_nKeyHeld) {
        m_nKeyHeld = 0;
    }
    ShowKey();
}

void CKeyAssign::ShowKey()
{
    CString strText;
    if (m_bIsDefined) {
        CBCGKeyHelper(&m_Accel).Format(strText);
    } else {
        // The modifiers held so far, waiting for their key.
        strText = CBCGKeyHelper::FormatModifiers(
            (BYTE)((m_bCtrl ? FCONTROL : 0) | (m_bShift ? FSHIFT : 0) | (m_bAlt ? FALT : 0)));
    }
    SetWindowText(strText);
    SetSel(strText.GetLength(), strText.GetLength());
}
