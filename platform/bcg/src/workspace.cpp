// CBCGWorkspace: the application's entries through the kit's registry objects.
#include "BCGWorkspace.h"

namespace
{
// A read through the store; a store that throws reads as a missing entry.
template <class F> BOOL ReadEntry(F read)
{
    // MFC throws its exceptions as pointers, so they get a clause of their own that can delete the
    // object; the catch-all below could not reach it and would leak it. Either way the caller sees
    // FALSE, the same as for a missing entry.
    try {
        return read();
    } catch (CException* e) {
        TRACE("CBCGWorkspace: the settings store failed while reading\n");
        e->Delete();
    } catch (...) {
        TRACE("CBCGWorkspace: the settings store failed while reading\n");
    }
    return FALSE;
}
} // namespace

void CBCGWorkspace::SetRegistryBase(LPCTSTR lpszSectionName)
{
    m_strRegSection = lpszSectionName != NULL ? lpszSectionName : _T("");
    // Outer backslashes go because GetRegSectionPath adds its own: "\Workspace\" is kept as
    // "Workspace".
    m_strRegSection.Trim('\\');
}

// Builds the path from the parts that are present and ends each with one backslash, so the result
// has no doubled separators and always ends in one. With key "Company", application "App", base
// "Workspace" and section "Bars" it is "Software\Company\App\Workspace\Bars\".
CString CBCGWorkspace::GetRegSectionPath(LPCTSTR szSectionAdd) const
{
    CString strPath = _T("Software\\");
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL) {
        if (pApp->m_pszRegistryKey != NULL && *pApp->m_pszRegistryKey != '\0') {
            strPath += pApp->m_pszRegistryKey;
            strPath += '\\';
        }
        if (pApp->m_pszAppName != NULL && *pApp->m_pszAppName != '\0') {
            strPath += pApp->m_pszAppName;
            strPath += '\\';
        }
    }
    if (!m_strRegSection.IsEmpty())
        strPath += m_strRegSection + '\\';
    CString strAdd(szSectionAdd);
    // Only the ends are trimmed; backslashes inside stay, so "Workspace\Bars" names a nested
    // section.
    strAdd.Trim('\\');
    if (!strAdd.IsEmpty())
        strPath += strAdd + '\\';
    return strPath;
}

int CBCGWorkspace::GetSectionInt(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, int nDefault)
{
    int nValue = nDefault;
    BOOL bRead = ReadEntry([&] {
        // The registry object is created inside the lambda, so an exception from creating, opening
        // or reading it is caught by ReadEntry.
        CBCGRegistrySP regSP;
        CBCGRegistry& reg = regSP.Create(FALSE, TRUE);
        return reg.Open(GetRegSectionPath(lpszSubSection)) && reg.Read(lpszEntry, nValue);
    });
    // Returns nDefault itself on failure, since a failed read may already have touched nValue.
    return bRead ? nValue : nDefault;
}

CString CBCGWorkspace::GetSectionString(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    CString strValue;
    BOOL bRead = ReadEntry([&] {
        CBCGRegistrySP regSP;
        CBCGRegistry& reg = regSP.Create(FALSE, TRUE);
        return reg.Open(GetRegSectionPath(lpszSubSection)) && reg.Read(lpszEntry, strValue);
    });
    return bRead ? strValue : CString(lpszDefault);
}

// On success the caller owns the buffer and must free it with delete[]. On failure both outputs
// are reset, so there is nothing to free.
BOOL CBCGWorkspace::GetSectionBinary(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    // Both outputs are cleared before the read, so the cleanup below works on a known pointer
    // however early the read fails.
    if (ppData == NULL || pBytes == NULL)
        return FALSE;
    *ppData = NULL;
    *pBytes = 0;
    BOOL bRead = ReadEntry([&] {
        CBCGRegistrySP regSP;
        CBCGRegistry& reg = regSP.Create(FALSE, TRUE);
        return reg.Open(GetRegSectionPath(lpszSubSection)) && reg.Read(lpszEntry, ppData, pBytes);
    });
    if (!bRead) {
        // Frees a buffer that was allocated before the read failed or threw; for NULL, delete[]
        // does nothing.
        delete[] * ppData;
        *ppData = NULL;
        *pBytes = 0;
    }
    return bRead;
}

BOOL CBCGWorkspace::GetSectionObject(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, CObject& obj)
{
    // There is no default to fall back on, and nothing here restores obj if reading stops halfway,
    // so callers should go by the result.
    return ReadEntry([&] {
        CBCGRegistrySP regSP;
        CBCGRegistry& reg = regSP.Create(FALSE, TRUE);
        return reg.Open(GetRegSectionPath(lpszSubSection)) && reg.Read(lpszEntry, obj);
    });
}

BOOL CBCGWorkspace::WriteSectionInt(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, int nValue)
{
    // Writers do not go through ReadEntry: an exception from the store reaches the caller.
    // CreateKey is used instead of Open so that the first write to a section can make it, and &&
    // skips the write when there is no key.
    CBCGRegistrySP regSP;
    CBCGRegistry& reg = regSP.Create(FALSE, FALSE);
    return reg.CreateKey(GetRegSectionPath(lpszSubSection)) && reg.Write(lpszEntry, nValue);
}

BOOL CBCGWorkspace::WriteSectionString(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    CBCGRegistrySP regSP;
    CBCGRegistry& reg = regSP.Create(FALSE, FALSE);
    return reg.CreateKey(GetRegSectionPath(lpszSubSection)) && reg.Write(lpszEntry, lpszValue);
}

BOOL CBCGWorkspace::WriteSectionBinary(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    CBCGRegistrySP regSP;
    CBCGRegistry& reg = regSP.Create(FALSE, FALSE);
    return reg.CreateKey(GetRegSectionPath(lpszSubSection)) && reg.Write(lpszEntry, pData, nBytes);
}

BOOL CBCGWorkspace::WriteSectionObject(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, CObject& obj)
{
    CBCGRegistrySP regSP;
    CBCGRegistry& reg = regSP.Create(FALSE, FALSE);
    return reg.CreateKey(GetRegSectionPath(lpszSubSection)) && reg.Write(lpszEntry, obj);
}

BOOL CBCGWorkspace::DeleteSectionValue(LPCTSTR lpszSubSection, LPCTSTR lpszEntry)
{
    CBCGRegistrySP regSP;
    CBCGRegistry& reg = regSP.Create(FALSE, FALSE);
    // Opens and never creates, so deleting from a missing section just returns FALSE and leaves no
    // empty key behind.
    return reg.Open(GetRegSectionPath(lpszSubSection)) && reg.DeleteValue(lpszEntry);
}

int CBCGWorkspace::GetInt(LPCTSTR lpszEntry, int nDefault)
{
    // The short forms go through the section versions, so failures and defaults behave the same in
    // both.
    return GetSectionInt(_T(""), lpszEntry, nDefault);
}

CString CBCGWorkspace::GetString(LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    return GetSectionString(_T(""), lpszEntry, lpszDefault);
}

BOOL CBCGWorkspace::GetBinary(LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    return GetSectionBinary(_T(""), lpszEntry, ppData, pBytes);
}

BOOL CBCGWorkspace::GetObject(LPCTSTR lpszEntry, CObject& obj)
{
    return GetSectionObject(_T(""), lpszEntry, obj);
}

BOOL CBCGWorkspace::WriteInt(LPCTSTR lpszEntry, int nValue)
{
    return WriteSectionInt(_T(""), lpszEntry, nValue);
}

BOOL CBCGWorkspace::WriteString(LPCTSTR lpszEntry, LPCTSTR lpszVal)
{
    return WriteSectionString(_T(""), lpszEntry, lpszVal);
}

BOOL CBCGWorkspace::WriteBinary(LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    return WriteSectionBinary(_T(""), lpszEntry, pData, nBytes);
}

BOOL CBCGWorkspace::WriteObject(LPCTSTR lpszEntry, CObject& obj)
{
    return WriteSectionObject(_T(""), lpszEntry, obj);
}
