// CKeyAssign: an edit that captures the key combination typed into it. It shows the combination
// as CBCGKeyHelper writes it and gives it as an ACCEL; every key goes into the field (Tab,
// Enter, Escape, Alt with a key, F10 among them), none reaches the dialog around it. A key
// pressed after all keys were released starts a new combination; modifiers alone define none.
// A key-down message with the key code 0 clears the field.
#pragma once
#include "BCGKeyHelper.h"

class CKeyAssign : public CEdit
{
    DECLARE_DYNAMIC(CKeyAssign)
public:
    CKeyAssign();

    // A combination with a key other than the modifiers was typed.
    BOOL IsKeyDefined() const { return m_bIsDefined; }
    // The combination typed (FVIRTKEY, the modifiers, the key; cmd 0); valid while defined.
    const ACCEL* GetAccel() const { return &m_Accel; }
    void ResetKey();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnKey(UINT nVirtKey, BOOL bDown, LPARAM lParam);
    BOOL IsModifierHeld() const { return m_bCtrl || m_bShift || m_bAlt; }
    void ShowKey();

    ACCEL m_Accel;
    BOOL m_bIsDefined;
    BOOL m_bCtrl, m_bShift, m_bAlt; // modifiers held now
    UINT m_nKeyHeld;                // the other key held now, 0 none
};
