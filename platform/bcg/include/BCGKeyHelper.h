// CBCGKeyHelper: the text of a keyboard accelerator, as menus, buttons and messages show it:
// the modifiers "Ctrl+", "Shift+" and "Alt+" in that order, then the key as the system names
// it ("Ctrl+Shift+F3"). Keys the system gives no name get a name of the kit's own.
#pragma once
#include <afxwin.h>

class CBCGKeyHelper
{
public:
    CBCGKeyHelper() : m_lpAccel(NULL) {}
    explicit CBCGKeyHelper(const ACCEL* lpAccel) : m_lpAccel(lpAccel) {}

    void SetAccelerator(const ACCEL* lpAccel) { m_lpAccel = lpAccel; }
    // The accelerator's text; empty without one.
    void Format(CString& str) const;
    // The system's name of a virtual key ("F3", "A"), the kit's own where it has none.
    static CString GetKeyName(UINT uiVirtKey);
    // The modifiers of fVirt as they precede the key ("Ctrl+Shift+"); empty without any.
    static CString FormatModifiers(BYTE fVirt);

protected:
    const ACCEL* m_lpAccel;
};
