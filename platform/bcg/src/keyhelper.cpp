// The kit's key-name formatter.
#include "BCGKeyHelper.h"

namespace
{

const struct {
    UINT nKey;
    LPCTSTR pszName;
} KEY_NAMES[] = {
    {VK_BACK, _T("Backspace")},
    {VK_TAB, _T("Tab")},
    {VK_RETURN, _T("Enter")},
    {VK_PAUSE, _T("Pause")},
    {VK_CAPITAL, _T("Caps Lock")},
    {VK_ESCAPE, _T("Esc")},
    {VK_SPACE, _T("Space")},
    {VK_PRIOR, _T("Page Up")},
    {VK_NEXT, _T("Page Down")},
    {VK_END, _T("End")},
    {VK_HOME, _T("Home")},
    {VK_LEFT, _T("Left")},
    {VK_UP, _T("Up")},
    {VK_RIGHT, _T("Right")},
    {VK_DOWN, _T("Down")},
    {VK_SNAPSHOT, _T("Print Screen")},
    {VK_INSERT, _T("Insert")},
    {VK_DELETE, _T("Delete")},
    {VK_MULTIPLY, _T("Num *")},
    {VK_ADD, _T("Num +")},
    {VK_SUBTRACT, _T("Num -")},
    {VK_DECIMAL, _T("Num Del")},
    {VK_DIVIDE, _T("Num /")},
    {VK_NUMLOCK, _T("Num Lock")},
    {VK_SCROLL, _T("Scroll Lock")},
};

} // namespace

CBCGKeyHelper::CBCGKeyHelper() : m_pAccel(NULL) {}

CBCGKeyHelper::CBCGKeyHelper(const ACCEL* pAccel) : m_pAccel(pAccel) {}

CString CBCGKeyHelper::KeyName(UINT nVirtKey)
{
    CString strName;
    if (nVirtKey >= VK_F1 && nVirtKey <= VK_F24)
        strName.Format(_T("F%u"), nVirtKey - VK_F1 + 1);
    else if ((nVirtKey >= '0' && nVirtKey <= '9') || (nVirtKey >= 'A' && nVirtKey <= 'Z'))
        strName = static_cast<TCHAR>(nVirtKey);
    else if (nVirtKey >= VK_NUMPAD0 && nVirtKey <= VK_NUMPAD9)
        strName.Format(_T("Num %u"), nVirtKey - VK_NUMPAD0);
    else {
        for (const auto& key : KEY_NAMES)
            if (key.nKey == nVirtKey)
                return key.pszName;
        // The keyboard's own name of the key, else its code.
        TCHAR szName[64] = _T("");
        const UINT nScan = MapVirtualKey(nVirtKey, 0);
        if (nScan && GetKeyNameText(static_cast<LONG>(nScan << 16), szName, _countof(szName)) > 0)
            strName = szName;
        else
            strName.Format(_T("0x%02X"), nVirtKey);
    }
    return strName;
}

CString CBCGKeyHelper::ModifierPrefix(BYTE fVirt)
{
    CString str;
    if (fVirt & FCONTROL)
        str += _T("Ctrl+");
    if (fVirt & FSHIFT)
        str += _T("Shift+");
    if (fVirt & FALT)
        str += _T("Alt+");
    return str;
}

void CBCGKeyHelper::Format(CString& str) const
{
    str.Empty();
    if (m_pAccel && m_pAccel->key)
        str = ModifierPrefix(m_pAccel->fVirt) + KeyName(m_pAccel->key);
}
