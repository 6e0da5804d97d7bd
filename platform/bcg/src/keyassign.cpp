// The kit's key-capture edit.
#include "BCGKeyAssign.h"

IMPLEMENT_DYNAMIC(CKeyAssign, CEdit)

namespace
{

// The modifier flag of a modifier key, 0 for any other key.
BYTE ModifierOf(UINT nChar)
{
    switch (nChar) {
    case VK_CONTROL:
        return FCONTROL;
    case VK_SHIFT:
        return FSHIFT;
    case VK_MENU:
        return FALT;
    default:
        return 0;
    }
}

BOOL IsDown(int nVirtKey)
{
    return (GetKeyState(nVirtKey) & 0x8000) != 0;
}

} // namespace

CKeyAssign::CKeyAssign() : m_Accel(), m_bIsDefined(FALSE), m_fHeld(0) {}

void CKeyAssign::ResetKey()
{
    m_Accel = ACCEL();
    m_bIsDefined = FALSE;
    m_fHeld = 0;
    if (m_hWnd)
        SetWindowText(_T(""));
}

LRESULT CKeyAssign::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTTAB;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        KeyPressed(static_cast<UINT>(wParam), message == WM_SYSKEYDOWN);
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        KeyReleased(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
        return 0; // the field shows combinations only, never typed text
    default:
        return CEdit::WindowProc(message, wParam, lParam);
    }
}

void CKeyAssign::KeyPressed(UINT nChar, BOOL bAltDown)
{
    if (nChar == 0) {
        ResetKey();
        return;
    }
    if (const BYTE fModifier = ModifierOf(nChar)) {
        m_fHeld |= fModifier;
        if (!m_bIsDefined)
            ShowKey();
        return;
    }
    BYTE fVirt = FVIRTKEY | m_fHeld;
    if (IsDown(VK_CONTROL))
        fVirt |= FCONTROL;
    if (IsDown(VK_SHIFT))
        fVirt |= FSHIFT;
    if (bAltDown || IsDown(VK_MENU))
        fVirt |= FALT;
    m_Accel.fVirt = fVirt;
    m_Accel.key = static_cast<WORD>(nChar);
    m_Accel.cmd = 0;
    m_bIsDefined = TRUE;
    ShowKey();
}

void CKeyAssign::KeyReleased(UINT nChar)
{
    m_fHeld &= static_cast<BYTE>(~ModifierOf(nChar));
    if (!m_bIsDefined)
        ShowKey();
}

void CKeyAssign::ShowKey()
{
    // Only modifiers so far: what is held, waiting for the key.
    CString strText = CBCGKeyHelper::ModifierPrefix(m_fHeld);
    if (m_bIsDefined)
        CBCGKeyHelper(&m_Accel).Format(strText);
    SetWindowText(strText);
    SetSel(strText.GetLength(), strText.GetLength());
}
