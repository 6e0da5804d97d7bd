// SysQueries.cpp: which Windows this is, the program file's name and its version resource.
#include "SysQueries.h"

#include <afxwin.h>
#include <cstdio>

#include "BuildDate.h"
#include "dbg_util.h"

namespace
{

// The build date "year,month,day of week,day,hour,minute,second,millisecond" in the
// system's short date format.
CString FormatBuildDate()
{
    int v[8] = {};
    sscanf(KESTROVA_BUILD_DATE, "%d,%d,%d,%d,%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]);
    SYSTEMTIME st = {static_cast<WORD>(v[0]), static_cast<WORD>(v[1]), static_cast<WORD>(v[2]),
                     static_cast<WORD>(v[3]), static_cast<WORD>(v[4]), static_cast<WORD>(v[5]),
                     static_cast<WORD>(v[6]), static_cast<WORD>(v[7])};
    char szDate[128] = "";
    GetDateFormatA(LOCALE_SYSTEM_DEFAULT, DATE_SHORTDATE, &st, nullptr, szDate, sizeof szDate);
    return szDate;
}

CString QueryVersionText(const void* pVersionInfo, LPCTSTR pszName)
{
    void* pValue = nullptr;
    UINT nLength = 0;
    CString strPath = CString(_T("\\StringFileInfo\\040904B0\\")) + pszName;
    if (!VerQueryValue(pVersionInfo, strPath, &pValue, &nLength) || !pValue)
        return CString();
    return static_cast<LPCTSTR>(pValue);
}

} // namespace

int GetWin32Type()
{
    DbgTrace(7, "[GetWin32Type]");
    OSVERSIONINFOA vi = {};
    vi.dwOSVersionInfoSize = sizeof vi;
    GetVersionExA(&vi);
    bool bNT = (GetVersion() & 0x80000000) == 0;
    DWORD nMajor = vi.dwMajorVersion, nMinor = vi.dwMinorVersion;
    if (!bNT) {
        if (nMajor < 4)
            return 0;
        if (nMajor == 4 && nMinor == 10)
            return 3;
        if (nMajor == 4 && nMinor == 90)
            return 4;
        return 2;
    }
    if (nMajor == 4)
        return 5;
    if (nMajor == 5 && nMinor == 0)
        return 6;
    if (nMajor == 5 && nMinor == 1)
        return 7;
    if (nMajor == 6 && nMinor == 0)
        return 8;
    return 1;
}

CString AppGetModuleName()
{
    DbgTrace(6, "[AppGetModuleName]");
    TCHAR szPath[MAX_PATH] = _T("");
    GetModuleFileName(nullptr, szPath, _countof(szPath) - 1);
    CString strName = szPath;
    int nSlash = strName.ReverseFind('\\');
    if (nSlash >= 0)
        strName = strName.Mid(nSlash + 1);
    int nDot = strName.ReverseFind('.');
    if (nDot >= 0)
        strName = strName.Left(nDot);
    DbgTrace(6, "  ModuleName: %s", (LPCTSTR)strName);
    return strName;
}

BOOL GetAppInfo(CString& strName, CString& strVersion, CString& strLegal)
{
    DbgTrace(6, "[GetAppInfo]");
    CWinApp* pApp = AfxGetApp();
    CString strExe =
        CString(pApp && pApp->m_pszExeName ? pApp->m_pszExeName : (LPCTSTR)AppGetModuleName()) + _T(".exe");
    strName = pApp && pApp->m_pszAppName ? pApp->m_pszAppName : _T("");

    DWORD nHandle = 0;
    DWORD nSize = GetFileVersionInfoSize(strExe, &nHandle);
    if (nSize == 0) {
        DbgTrace(6, "  Could not get version info size!");
        return FALSE;
    }
    CByteArray data;
    data.SetSize(nSize);
    if (!GetFileVersionInfo(strExe, nHandle, nSize, data.GetData())) {
        DbgTrace(6, "  Could not get version info size!");
        return FALSE;
    }
    int v[4] = {};
    CString strProduct = QueryVersionText(data.GetData(), _T("ProductVersion"));
    for (int i = 0, nStart = 0; i < 4 && nStart <= strProduct.GetLength(); ++i) {
        int nComma = strProduct.Find(',', nStart);
        if (nComma < 0)
            nComma = strProduct.GetLength();
        v[i] = _ttoi(strProduct.Mid(nStart, nComma - nStart));
        nStart = nComma + 1;
    }
    strVersion.Format(_T("%d.%d.%d.%d [ %s ]"), v[0], v[1], v[2], v[3], (LPCTSTR)FormatBuildDate());
    strLegal = QueryVersionText(data.GetData(), _T("LegalCopyright"));
    return TRUE;
}
