// The application's profile: registry entries under
// HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section> when a registry key is
// set, else the .ini file m_pszProfileName.
#include <afxwin.h>
#include <stdlib.h>
#include <string.h>

// Reads and writes integers, strings and byte blocks, with m_pszRegistryKey choosing the store:
// while it is NULL every call goes to the .ini file. SetRegistryKey switches to the registry and
// replaces the profile name by a copy of the application name, so the application name should be
// settled before the call. Each registry access opens its section through GetSectionKey, which
// builds on GetAppRegistryKey, and closes the handle again before returning. AfxDelRegTreeHelper
// stands apart and removes a key with all its subkeys.
void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    ASSERT(lpszRegistryKey != NULL);
    free(const_cast<LPTSTR>(m_pszRegistryKey));
    m_pszRegistryKey = _strdup(lpszRegistryKey != NULL ? lpszRegistryKey : "");
    // With a registry key the profile name is the application name.
    free(const_cast<LPTSTR>(m_pszProfileName));
    // A separate copy is needed because the destructor frees both names.
    m_pszProfileName = _strdup(m_pszAppName != NULL ? m_pszAppName : "");
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString strKey;
    strKey.LoadString(nIDRegistryKey);
    SetRegistryKey(strKey);
}

// Returns a key that the caller must close, or NULL on failure. RegCreateKeyExA opens a key that
// exists and creates one that doesn't, so even a read can leave new keys behind.
HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == NULL || m_pszProfileName == NULL)
        return NULL;
    HKEY hAppKey = NULL;
    HKEY hSoftKey = NULL;
    HKEY hCompanyKey = NULL;
    DWORD dw;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_WRITE | KEY_READ, &hSoftKey) == ERROR_SUCCESS) {
        if (RegCreateKeyExA(hSoftKey, m_pszRegistryKey, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, NULL,
                            &hCompanyKey, &dw) == ERROR_SUCCESS) {
            if (RegCreateKeyExA(hCompanyKey, m_pszProfileName, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                                NULL, &hAppKey, &dw) != ERROR_SUCCESS)
                hAppKey = NULL;
            RegCloseKey(hCompanyKey);
        }
        RegCloseKey(hSoftKey);
    }
    return hAppKey;
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    ASSERT(lpszSection != NULL);
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == NULL || lpszSection == NULL) {
        if (hAppKey != NULL)
            RegCloseKey(hAppKey);
        return NULL;
    }
    HKEY hSectionKey = NULL;
    DWORD dw;
    if (RegCreateKeyExA(hAppKey, lpszSection, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, NULL,
                        &hSectionKey, &dw) != ERROR_SUCCESS)
        hSectionKey = NULL;
    // The section handle stays valid after its parent is closed.
    RegCloseKey(hAppKey);
    return hSectionKey;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey == NULL)
        return ::GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return nDefault;
    DWORD dwValue = 0;
    DWORD dwType = 0;
    DWORD dwCount = sizeof(DWORD);
    LONG lResult = RegQueryValueExA(hSecKey, lpszEntry, NULL, &dwType, reinterpret_cast<LPBYTE>(&dwValue), &dwCount);
    RegCloseKey(hSecKey);
    // A value of another type or size counts as absent and yields the default.
    if (lResult == ERROR_SUCCESS && dwType == REG_DWORD && dwCount == sizeof(DWORD))
        return static_cast<UINT>(dwValue);
    return nDefault;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey == NULL) {
        CString strValue;
        strValue.Format("%d", nValue);
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, strValue, m_pszProfileName);
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return FALSE;
    // Negative numbers keep their bit pattern: -5 is stored as 0xFFFFFFFB, and GetProfileInt
    // returns it as 4294967291, which converts back to -5 in an int.
    DWORD dwValue = static_cast<DWORD>(nValue);
    LONG lResult =
        RegSetValueExA(hSecKey, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue));
    RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

namespace
{
// An .ini entry of any length.
CString ReadIniString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault, LPCTSTR lpszFile)
{
    CString strValue;
    for (DWORD nSize = 4096;; nSize *= 2) {
        DWORD nRead =
            ::GetPrivateProfileStringA(lpszSection, lpszEntry, lpszDefault, strValue.GetBuffer(nSize), nSize, lpszFile);
        strValue.ReleaseBuffer(static_cast<int>(nRead));
        // A truncated read returns nSize - 1, or nSize - 2 when the section or entry is NULL and a
        // list of names is returned. So with 4096, a count of 4094 or more means trying again with
        // 8192. At 0x4000000 the loop stops growing and takes what it got.
        if (nRead < nSize - 2 || nSize >= 0x4000000)
            return strValue;
    }
}
} // namespace

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    if (m_pszRegistryKey == NULL)
        return ReadIniString(lpszSection, lpszEntry, lpszDefault != NULL ? lpszDefault : "", m_pszProfileName);
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return lpszDefault;
    CString strValue;
    DWORD dwType = 0;
    DWORD dwCount = 0;
    // The first query only asks for the type and the size in bytes; the second one fetches the
    // text. REG_EXPAND_SZ text is returned without expanding its variables.
    LONG lResult = RegQueryValueExA(hSecKey, lpszEntry, NULL, &dwType, NULL, &dwCount);
    if (lResult == ERROR_SUCCESS && (dwType == REG_SZ || dwType == REG_EXPAND_SZ)) {
        LPTSTR buf = strValue.GetBuffer(static_cast<int>(dwCount));
        lResult = RegQueryValueExA(hSecKey, lpszEntry, NULL, &dwType, reinterpret_cast<LPBYTE>(buf), &dwCount);
        // The stored text may or may not carry its terminator; keep what is there.
        strValue.ReleaseBuffer(lResult == ERROR_SUCCESS ? static_cast<int>(strnlen(buf, dwCount)) : 0);
    } else if (lResult == ERROR_SUCCESS) {
        // Turns a value of the wrong type into a failure, so that the default is returned below.
        lResult = ERROR_INVALID_DATA;
    }
    RegCloseKey(hSecKey);
    if (lResult == ERROR_SUCCESS)
        return strValue;
    return lpszDefault;
}

// A NULL entry deletes the whole section and a NULL value deletes just the entry.
// WritePrivateProfileStringA gives NULL the same meanings, so the .ini branch passes the arguments
// straight on.
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (m_pszRegistryKey == NULL)
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
    LONG lResult;
    if (lpszEntry == NULL) {
        HKEY hAppKey = GetAppRegistryKey();
        if (hAppKey == NULL)
            return FALSE;
        // RegDeleteKeyA refuses a key that has subkeys, so only a section without nested keys can
        // be removed here.
        lResult = RegDeleteKeyA(hAppKey, lpszSection);
        RegCloseKey(hAppKey);
    } else {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == NULL)
            return FALSE;
        if (lpszValue == NULL)
            lResult = RegDeleteValueA(hSecKey, lpszEntry);
        else
            lResult = RegSetValueExA(hSecKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                     static_cast<DWORD>(strlen(lpszValue) + 1));
        RegCloseKey(hSecKey);
    }
    return lResult == ERROR_SUCCESS;
}

// In an .ini file a byte block is text: two letters a byte, low half first, each 'A' plus
// the half's value.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    // Both outputs are cleared first, so they are NULL and 0 on every failure. On success the
    // caller owns the block and must release it with delete[].
    ASSERT(ppData != NULL && pBytes != NULL);
    *ppData = NULL;
    *pBytes = 0;
    if (m_pszRegistryKey == NULL) {
        CString str = ReadIniString(lpszSection, lpszEntry, "", m_pszProfileName);
        // A missing entry and an empty one look the same here, and both report no data.
        if (str.IsEmpty())
            return FALSE;
        UINT nBytes = static_cast<UINT>(str.GetLength()) / 2; // an odd last letter is ignored
        *ppData = new BYTE[nBytes == 0 ? 1 : nBytes];
        *pBytes = nBytes;
        // For the letters PE, P is 15 and E is 4, so the byte is 4 * 16 + 15 = 0x4F.
        for (UINT i = 0; i < nBytes; ++i) {
            (*ppData)[i] = static_cast<BYTE>(((str[2 * i + 1] - 'A') << 4) + (str[2 * i] - 'A'));
        }
        return TRUE;
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return FALSE;
    DWORD dwType = 0;
    DWORD dwCount = 0;
    LONG lResult = RegQueryValueExA(hSecKey, lpszEntry, NULL, &dwType, NULL, &dwCount);
    // At least one byte is allocated, so a zero-length value still succeeds with a non-NULL
    // pointer and a count of 0.
    if (lResult == ERROR_SUCCESS && dwType == REG_BINARY) {
        *ppData = new BYTE[dwCount == 0 ? 1 : dwCount];
        lResult = RegQueryValueExA(hSecKey, lpszEntry, NULL, &dwType, *ppData, &dwCount);
        *pBytes = dwCount;
    } else if (lResult == ERROR_SUCCESS) {
        lResult = ERROR_INVALID_DATA;
    }
    RegCloseKey(hSecKey);
    if (lResult == ERROR_SUCCESS)
        return TRUE;
    delete[] * ppData;
    *ppData = NULL;
    *pBytes = 0;
    return FALSE;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (m_pszRegistryKey == NULL) {
        CString str;
        LPTSTR buf = str.GetBuffer(static_cast<int>(nBytes * 2));
        for (UINT i = 0; i < nBytes; ++i) {
            // The reverse of the decoding in GetProfileBinary: 0x4F has the low half 15 and the
            // high half 4, and is written as PE.
            buf[2 * i] = static_cast<TCHAR>((pData[i] & 0x0F) + 'A');
            buf[2 * i + 1] = static_cast<TCHAR>(((pData[i] >> 4) & 0x0F) + 'A');
        }
        str.ReleaseBuffer(static_cast<int>(nBytes * 2));
        return WriteProfileString(lpszSection, lpszEntry, str);
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return FALSE;
    LONG lResult = RegSetValueExA(hSecKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
    RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

// Deletes depth first, because RegDeleteKeyA fails while a key still has subkeys. Returns
// ERROR_SUCCESS or the first error from opening or deleting a key; subkeys deleted before that
// stay deleted.
LONG AFXAPI AfxDelRegTreeHelper(HKEY hParentKey, LPCTSTR lpszKeyName)
{
    HKEY hKey = NULL;
    LONG lResult = RegOpenKeyExA(hParentKey, lpszKeyName, 0, KEY_READ | KEY_WRITE, &hKey);
    if (lResult != ERROR_SUCCESS)
        return lResult;
    char szSubKey[MAX_PATH + 1];
    for (;;) {
        // RegEnumKeyExA overwrites nLen with the length of the name, so it has to be reset to the
        // buffer size on each pass.
        DWORD nLen = sizeof(szSubKey);
        // The index stays 0 because each pass deletes the subkey it found and the next one moves
        // up. Counting upwards would skip keys.
        if (RegEnumKeyExA(hKey, 0, szSubKey, &nLen, NULL, NULL, NULL, NULL) != ERROR_SUCCESS)
            break;
        lResult = AfxDelRegTreeHelper(hKey, szSubKey);
        // Without this exit, a subkey that can't be deleted would be found at index 0 forever.
        if (lResult != ERROR_SUCCESS)
            break;
    }
    RegCloseKey(hKey);
    if (lResult != ERROR_SUCCESS)
        return lResult;
    return RegDeleteKeyA(hParentKey, lpszKeyName);
}

LONG CWinApp::DelRegTree(HKEY hParentKey, const CString& strKeyName)
{
    return AfxDelRegTreeHelper(hParentKey, strKeyName);
}
