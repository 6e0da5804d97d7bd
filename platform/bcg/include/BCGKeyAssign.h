// CKeyAssign: an edit that captures a key combination instead of taking text. Each key
// pressed in it, with the modifiers held (Ctrl, Shift, Alt), becomes the combination and
// shows its name (CBCGKeyHelper); modifiers alone show as "Ctrl+" while held. A key press
// with key code 0 clears the field. It wants every key, so Tab, Enter and Esc are captured
// too.
#pragma once
#include "BCGKeyHelper.h"

class CKeyAssign : public CEdit
{
    DECLARE_DYNAMIC(CKeyAssign)
public:
    CKeyAssign();

    BOOL IsKeyDefined() const { return m_bIsDefined; }
    // The captured combination (FVIRTKEY with the modifiers, and the key).
    const ACCEL* GetAccel() const { return &m_Accel; }
    void ResetKey();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void KeyPressed(UINT nChar, BOOL bAltDown);
    void KeyReleased(UINT nChar);
    void ShowKey();

    ACCEL m_Accel;
    BOOL m_bIsDefined;
    BYTE m_fHeld; // the modifiers whose keys went down in the field and not up yet
};
