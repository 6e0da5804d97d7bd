// CBCGKeyHelper: writes a key combination (an ACCEL record: FSHIFT, FCONTROL, FALT and a
// virtual key) as its readable name, "Ctrl+Shift+Alt+F3" in that order of the modifiers.
//
//     ACCEL accel = {FVIRTKEY | FCONTROL, VK_F3, 1};
//     CString strName;
//     CBCGKeyHelper(&accel).Format(strName); // "Ctrl+F3"
#pragma once
#include <afxwin.h>

class CBCGKeyHelper
{
public:
    CBCGKeyHelper();
    explicit CBCGKeyHelper(const ACCEL* pAccel);

    void SetAccelerator(const ACCEL* pAccel) { m_pAccel = pAccel; }
    // The combination's name; empty without a record or a key.
    void Format(CString& str) const;
    // The name of a virtual key alone ("F3", "K", "Space", "Num 5").
    static CString KeyName(UINT nVirtKey);
    // The modifiers of fVirt as they lead a name ("Ctrl+Alt+"; empty without one).
    static CString ModifierPrefix(BYTE fVirt);

protected:
    const ACCEL* m_pAccel;
};
