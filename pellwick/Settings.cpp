// Settings.cpp: reading and writing the settings table in the registry.
#include "Settings.h"

#include <wincrypt.h>

#include "HotKeys.h"

namespace
{

const DWORD TEXT_BUFFER = 255; // a text of 255 bytes or more keeps the field

void ReadNum(HKEY hKey, LPCTSTR pszName, int& nField)
{
    DWORD nValue = 0, nSize = sizeof(nValue), nType = 0;
    if (RegQueryValueExA(hKey, pszName, NULL, &nType, (BYTE*)&nValue, &nSize) == ERROR_SUCCESS &&
        nSize == sizeof(nValue) && (nType == REG_DWORD || nType == REG_BINARY))
        nField = (int)nValue;
}

void ReadText(HKEY hKey, LPCTSTR pszName, CString& strField)
{
    char szValue[TEXT_BUFFER];
    DWORD nSize = sizeof(szValue), nType = 0;
    if (RegQueryValueExA(hKey, pszName, NULL, &nType, (BYTE*)szValue, &nSize) != ERROR_SUCCESS ||
        (nType != REG_SZ && nType != REG_EXPAND_SZ))
        return;
    szValue[nSize < TEXT_BUFFER ? nSize : TEXT_BUFFER - 1] = '\0';
    strField = szValue;
}

void ReadPassword(HKEY hKey, LPCTSTR pszName, CString& strField)
{
    DWORD nSize = 0, nType = 0;
    if (RegQueryValueExA(hKey, pszName, NULL, &nType, NULL, &nSize) != ERROR_SUCCESS)
        return;
    if (nType == REG_SZ) {
        ReadText(hKey, pszName, strField);
        return;
    }
    if (nType != REG_BINARY || nSize > 4096)
        return;
    std::vector<BYTE> bytes(nSize + 1);
    if (RegQueryValueExA(hKey, pszName, NULL, &nType, &bytes[0], &nSize) != ERROR_SUCCESS)
        return;
    if (nSize == 0) {
        strField.Empty();
        return;
    }
    CString strPlain;
    if (UnprotectText(&bytes[0], nSize, strPlain))
        strField = strPlain;
}

void WriteNum(HKEY hKey, LPCTSTR pszName, int nValue)
{
    DWORD n = (DWORD)nValue;
    RegSetValueExA(hKey, pszName, 0, REG_DWORD, (const BYTE*)&n, sizeof(n));
}

void WriteText(HKEY hKey, LPCTSTR pszName, const CString& strValue)
{
    RegSetValueExA(hKey, pszName, 0, REG_SZ, (const BYTE*)(LPCTSTR)strValue, strValue.GetLength() + 1);
}

void WritePassword(HKEY hKey, LPCTSTR pszName, const CString& strValue)
{
    std::vector<BYTE> bytes;
    if (!strValue.IsEmpty() && !ProtectText(strValue, bytes))
        return; // never in the clear
    RegSetValueExA(hKey, pszName, 0, REG_BINARY, bytes.empty() ? NULL : &bytes[0], (DWORD)bytes.size());
}

} // namespace

CString GetSettingsKeyPath(LPCTSTR pszRegistryKey, LPCTSTR pszTitle)
{
    CString strPath;
    strPath.Format("Software\\%s\\%s\\Settings", pszRegistryKey, pszTitle);
    return strPath;
}

bool ProtectText(const CString& strText, std::vector<BYTE>& protectedBytes)
{
    DATA_BLOB in = {(DWORD)strText.GetLength(), (BYTE*)(LPCTSTR)strText}, out = {0, NULL};
    if (!CryptProtectData(&in, L"Pellwick", NULL, NULL, NULL, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return false;
    protectedBytes.assign(out.pbData, out.pbData + out.cbData);
    LocalFree(out.pbData);
    return true;
}

bool UnprotectText(const BYTE* pBytes, DWORD nCount, CString& strText)
{
    DATA_BLOB in = {nCount, const_cast<BYTE*>(pBytes)}, out = {0, NULL};
    if (!CryptUnprotectData(&in, NULL, NULL, NULL, NULL, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return false;
    strText = CString((LPCSTR)out.pbData, (int)out.cbData);
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return true;
}

PellwickSettings::PellwickSettings()
{
    SetDefaultHotKeys(HotKeys);
}

void PellwickSettings::Read(HKEY hKey)
{
#define PW_NUM(name, def)                                                                                              \
    ReadNum(hKey, #name, name);                                                                                        \
    if (&name == &VideoFPS)                                                                                            \
        FramePeriod = VideoFPS > 0 ? (int)(100.0 / VideoFPS + 0.5) : FramePeriod;
#define PW_TEXT(name, def) ReadText(hKey, #name, name);
#define PW_PASSWORD(name)                                                                                              \
    if (&name != &FtpPassword || FtpSavePassword)                                                                      \
        ReadPassword(hKey, #name, name);                                                                               \
    else                                                                                                               \
        name.Empty();
#define PW_HOTKEYS()                                                                                                   \
    for (int i = 0; i < HOTKEY_COUNT; ++i) {                                                                           \
        CString strVk, strMod;                                                                                         \
        strVk.Format("HotKeyVk%d", i);                                                                                 \
        strMod.Format("HotKeyMod%d", i);                                                                               \
        ReadNum(hKey, strVk, HotKeys[i].nKey);                                                                         \
        ReadNum(hKey, strMod, HotKeys[i].nModifiers);                                                                  \
    }
    PELLWICK_SETTINGS(PW_NUM, PW_TEXT, PW_PASSWORD, PW_HOTKEYS)
#undef PW_NUM
#undef PW_TEXT
#undef PW_PASSWORD
#undef PW_HOTKEYS
}

void PellwickSettings::Write(HKEY hKey)
{
#define PW_NUM(name, def) WriteNum(hKey, #name, name);
#define PW_TEXT(name, def) WriteText(hKey, #name, name);
#define PW_PASSWORD(name)                                                                                              \
    if (&name == &FtpPassword && !FtpSavePassword)                                                                     \
        name.Empty();                                                                                                  \
    WritePassword(hKey, #name, name);
#define PW_HOTKEYS()                                                                                                   \
    for (int i = 0; i < HOTKEY_COUNT; ++i) {                                                                           \
        CString strVk, strMod;                                                                                         \
        strVk.Format("HotKeyVk%d", i);                                                                                 \
        strMod.Format("HotKeyMod%d", i);                                                                               \
        WriteNum(hKey, strVk, HotKeys[i].nKey);                                                                        \
        WriteNum(hKey, strMod, HotKeys[i].nModifiers);                                                                 \
    }
    PELLWICK_SETTINGS(PW_NUM, PW_TEXT, PW_PASSWORD, PW_HOTKEYS)
#undef PW_NUM
#undef PW_TEXT
#undef PW_PASSWORD
#undef PW_HOTKEYS
}
