// CBCGKeyHelper: accelerator texts from the system's key names.
#include "BCGKeyHelper.h"

namespace
{
// Keys whose scan code is shared with a key of the numeric pad: the system tells them apart
// by the extended-key flag.
BOOL IsExtendedKey(UINT uiVirtKey)
{
    switch (uiVirtKey) {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_SNAPSHOT:
    case VK_CANCEL:
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
        return TRUE;
    default:
        return FALSE;
    }
}

// The kit's own names, for keys without a scan code of their own on the present keyboard.
CString OwnKeyName(UINT uiVirtKey)
{
    CString str;
    if (uiVirtKey >= VK_NUMPAD0 && uiVirtKey <= VK_NUMPAD9)
        str.Format("Num %u", uiVirtKey - VK_NUMPAD0);
    else if (uiVirtKey >= VK_F1 && uiVirtKey <= VK_F24)
        str.Format("F%u", uiVirtKey - VK_F1 + 1);
    else if ((uiVirtKey >= '0' && uiVirtKey <= '9') || (uiVirtKey >= 'A' && uiVirtKey <= 'Z'))
        str = (char)uiVirtKey;
    else {
        static const struct {
            UINT uiKey;
            const char* pszName;
        } names[] = {{VK_MULTIPLY, "Num *"},     {VK_ADD, "Num +"},        {VK_SUBTRACT, "Num -"},
                     {VK_DECIMAL, "Num Del"},    {VK_DIVIDE, "Num /"},     {VK_PAUSE, "Pause"},
                     {VK_SNAPSHOT, "Print"},     {VK_APPS, "Application"}, {VK_LWIN, "Left Windows"},
                     {VK_RWIN, "Right Windows"}, {VK_CANCEL, "Break"}};
        for (const auto& entry : names) {
            if (entry.uiKey == uiVirtKey)
                return entry.pszName;
        }
        str.Format("Key %u", uiVirtKey);
    }
    return str;
}
} // namespace

CString CBCGKeyHelper::GetKeyName(UINT uiVirtKey)
{
    UINT uiScan = ::MapVirtualKeyA(uiVirtKey, MAPVK_VK_TO_VSC);
    if (uiScan != 0) {
        LONG lParam = (LONG)(uiScan << 16);
        if (IsExtendedKey(uiVirtKey))
            lParam |= 1L << 24;
        char szName[64] = "";
        if (::GetKeyNameTextA(lParam, szName, sizeof szName) > 0)
            return szName;
    }
    return OwnKeyName(uiVirtKey);
}

void CBCGKeyHelper::Format(CString& str) const
{
    str.Empty();
    if (m_lpAccel == NULL)
        return;
    str = FormatModifiers(m_lpAccel->fVirt);
    if (m_lpAccel->fVirt & FVIRTKEY)
        str += GetKeyName(m_lpAccel->key);
    else
        str += (char)m_lpAccel->key;
}

CString CBCGKeyHelper::FormatModifiers(BYTE fVirt)
{
    CString str;
    if (fVirt & FCONTROL)
        str += "Ctrl+";
    if (fVirt & FSHIFT)
        str += "Shift+";
    if (fVirt & FALT)
        str += "Alt+";
    return str;
}
