// CBCGRegistry on the registry: keys, plain values and the run-time class switch.
#include "BCGRegistry.h"

IMPLEMENT_DYNCREATE(CBCGRegistry, CObject)

CRuntimeClass* CBCGRegistrySP::m_pRTIDefault = NULL;

BOOL CBCGRegistrySP::SetRuntimeClass(CRuntimeClass* pRTI)
{
    if (pRTI != NULL && (!pRTI->IsDerivedFrom(RUNTIME_CLASS(CBCGRegistry)) || pRTI->m_pfnCreateObject == NULL))
        return FALSE;
    m_pRTIDefault = pRTI;
    return TRUE;
}

CRuntimeClass* CBCGRegistrySP::GetRuntimeClass()
{
    return m_pRTIDefault != NULL ? m_pRTIDefault : RUNTIME_CLASS(CBCGRegistry);
}

CBCGRegistry& CBCGRegistrySP::Create(BOOL bAdmin, BOOL bReadOnly)
{
    delete m_pRegistry;
    m_pRegistry = NULL;
    CObject* pObject = m_pRTIDefault != NULL ? m_pRTIDefault->CreateObject() : NULL;
    m_pRegistry = pObject != NULL ? static_cast<CBCGRegistry*>(pObject) : new CBCGRegistry;
    m_pRegistry->m_bAdmin = bAdmin;
    m_pRegistry->m_bReadOnly = bReadOnly;
    return *m_pRegistry;
}

CBCGRegistry::CBCGRegistry() : CBCGRegistry(FALSE, FALSE) {}

CBCGRegistry::CBCGRegistry(BOOL bAdmin, BOOL bReadOnly) : m_bAdmin(bAdmin), m_bReadOnly(bReadOnly), m_hKey(NULL) {}

CBCGRegistry::~CBCGRegistry()
{
    Close();
}

CString CBCGRegistry::RegistryPath(LPCTSTR pszPath)
{
    CString strPath(pszPath);
    strPath.TrimRight('\\');
    return strPath;
}

BOOL CBCGRegistry::ReadKeyValues(CStringArray& Values)
{
    Values.RemoveAll();
    if (m_hKey == NULL)
        return FALSE;
    char szName[16384];
    for (DWORD i = 0;; ++i) {
        DWORD nLen = sizeof(szName);
        LONG lResult = RegEnumValueA(m_hKey, i, szName, &nLen, NULL, NULL, NULL, NULL);
        if (lResult == ERROR_NO_MORE_ITEMS)
            return TRUE;
        if (lResult != ERROR_SUCCESS)
            return FALSE;
        Values.Add(CString(szName, static_cast<int>(nLen)));
    }
}

BOOL CBCGRegistry::ReadSubKeys(CStringArray& SubKeys)
{
    SubKeys.RemoveAll();
    if (m_hKey == NULL)
        return FALSE;
    char szName[256];
    for (DWORD i = 0;; ++i) {
        DWORD nLen = sizeof(szName);
        LONG lResult = RegEnumKeyExA(m_hKey, i, szName, &nLen, NULL, NULL, NULL, NULL);
        if (lResult == ERROR_NO_MORE_ITEMS)
            return TRUE;
        if (lResult != ERROR_SUCCESS)
            return FALSE;
        SubKeys.Add(CString(szName, static_cast<int>(nLen)));
    }
}

BOOL CBCGRegistry::VerifyKey(LPCTSTR pszPath)
{
    HKEY hKey;
    if (RegOpenKeyExA(RootOf(m_bAdmin), RegistryPath(pszPath), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return FALSE;
    RegCloseKey(hKey);
    return TRUE;
}

BOOL CBCGRegistry::VerifyValue(LPCTSTR pszValue)
{
    return m_hKey != NULL && RegQueryValueExA(m_hKey, pszValue, NULL, NULL, NULL, NULL) == ERROR_SUCCESS;
}

BOOL CBCGRegistry::CreateKey(LPCTSTR pszPath)
{
    if (m_bReadOnly)
        return FALSE;
    Close();
    m_sPath = pszPath;
    DWORD dw;
    if (RegCreateKeyExA(RootOf(m_bAdmin), RegistryPath(pszPath), 0, NULL, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL,
                        &m_hKey, &dw) != ERROR_SUCCESS) {
        m_hKey = NULL;
        return FALSE;
    }
    return TRUE;
}

BOOL CBCGRegistry::Open(LPCTSTR pszPath)
{
    Close();
    m_sPath = pszPath;
    REGSAM access = m_bReadOnly ? KEY_READ : KEY_ALL_ACCESS;
    if (RegOpenKeyExA(RootOf(m_bAdmin), RegistryPath(pszPath), 0, access, &m_hKey) != ERROR_SUCCESS) {
        m_hKey = NULL;
        return FALSE;
    }
    return TRUE;
}

void CBCGRegistry::Close()
{
    if (m_hKey != NULL)
        RegCloseKey(m_hKey);
    m_hKey = NULL;
}

BOOL CBCGRegistry::DeleteValue(LPCTSTR pszValue)
{
    if (m_bReadOnly || m_hKey == NULL)
        return FALSE;
    return RegDeleteValueA(m_hKey, pszValue) == ERROR_SUCCESS;
}

BOOL CBCGRegistry::DeleteKey(LPCTSTR pszPath, BOOL bAdmin)
{
    if (m_bReadOnly)
        return FALSE;
    CString strPath = RegistryPath(pszPath);
    if (strPath.IsEmpty())
        return FALSE;
    return AfxDelRegTreeHelper(RootOf(bAdmin), strPath) == ERROR_SUCCESS;
}

namespace
{
BOOL SetValue(HKEY hKey, LPCTSTR pszKey, DWORD dwType, const void* pData, DWORD nBytes)
{
    return hKey != NULL &&
           RegSetValueExA(hKey, pszKey, 0, dwType, static_cast<const BYTE*>(pData), nBytes) == ERROR_SUCCESS;
}

// The value's bytes when it has the given type.
bool QueryValue(HKEY hKey, LPCTSTR pszKey, DWORD dwWantType, CByteArray& data)
{
    DWORD dwType = 0;
    DWORD nBytes = 0;
    if (hKey == NULL || RegQueryValueExA(hKey, pszKey, NULL, &dwType, NULL, &nBytes) != ERROR_SUCCESS ||
        dwType != dwWantType)
        return false;
    data.SetSize(nBytes);
    return RegQueryValueExA(hKey, pszKey, NULL, &dwType, data.GetData(), &nBytes) == ERROR_SUCCESS &&
           dwType == dwWantType && (data.SetSize(nBytes), true);
}
} // namespace

BOOL CBCGRegistry::Write(LPCTSTR pszKey, LPBYTE pData, UINT nBytes)
{
    return !m_bReadOnly && SetValue(m_hKey, pszKey, REG_BINARY, pData, nBytes);
}

BOOL CBCGRegistry::Write(LPCTSTR pszKey, LPCTSTR pszVal)
{
    return !m_bReadOnly && pszVal != NULL &&
           SetValue(m_hKey, pszKey, REG_SZ, pszVal, static_cast<DWORD>(strlen(pszVal) + 1));
}

BOOL CBCGRegistry::Write(LPCTSTR pszKey, int iVal)
{
    return Write(pszKey, static_cast<DWORD>(iVal));
}

BOOL CBCGRegistry::Write(LPCTSTR pszKey, DWORD dwVal)
{
    return !m_bReadOnly && SetValue(m_hKey, pszKey, REG_DWORD, &dwVal, sizeof(dwVal));
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, BYTE** ppData, UINT* pBytes)
{
    CByteArray data;
    if (ppData == NULL || pBytes == NULL || !QueryValue(m_hKey, pszKey, REG_BINARY, data))
        return FALSE;
    *pBytes = static_cast<UINT>(data.GetSize());
    *ppData = new BYTE[data.GetSize() == 0 ? 1 : data.GetSize()];
    if (data.GetSize() > 0)
        memcpy(*ppData, data.GetData(), data.GetSize());
    return TRUE;
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, CString& sVal)
{
    CByteArray data;
    if (!QueryValue(m_hKey, pszKey, REG_SZ, data)) {
        sVal.Empty();
        return FALSE;
    }
    const char* p = reinterpret_cast<const char*>(data.GetData());
    sVal = CString(p, static_cast<int>(strnlen(p, data.GetSize())));
    return TRUE;
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, DWORD& dwVal)
{
    CByteArray data;
    if (!QueryValue(m_hKey, pszKey, REG_DWORD, data) || data.GetSize() != sizeof(DWORD))
        return FALSE;
    memcpy(&dwVal, data.GetData(), sizeof(DWORD));
    return TRUE;
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, int& iVal)
{
    DWORD dwVal;
    if (!Read(pszKey, dwVal))
        return FALSE;
    iVal = static_cast<int>(dwVal);
    return TRUE;
}
