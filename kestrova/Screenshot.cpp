// Screenshot.cpp: the screenshot library and the pictures' names.
#include "Screenshot.h"

#include <windows.h>

#include "AppFiles.h"
#include "AppUtil.h"
#include "Options.h"
#include "dbg_util.h"

namespace
{

typedef BOOL(WINAPI* SaveScreenshotProc)(int nLeft, int nTop, int nRight, int nBottom, LPCSTR pszPath);

const int MAX_SUFFIX = 999;

BOOL FileExists(LPCTSTR pszPath)
{
    return GetFileAttributes(pszPath) != INVALID_FILE_ATTRIBUTES;
}

// The folder as it is, or made now (one level).
BOOL MakeFolder(LPCTSTR pszFolder)
{
    return FolderExists(pszFolder) || CreateDirectory(pszFolder, NULL);
}

} // namespace

HMODULE CScreenshot::s_hScreenshotDll = NULL;

BOOL CScreenshot::LoadScreenshotDll()
{
    DbgTrace(3, "[CScreenshot::LoadScreenshotDll]");
    if (s_hScreenshotDll)
        return TRUE;
    CString strPath = GetAppFolder() + _T("\\Pellwick\\Screenshot.dll");
    s_hScreenshotDll = LoadLibraryEx(strPath, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!s_hScreenshotDll) {
        DbgTrace(1, "LoadLibraryEx(): GetLastError()=%d\n", static_cast<int>(GetLastError()));
        return FALSE;
    }
    return TRUE;
}

void CScreenshot::FreeScreenshotDll()
{
    if (s_hScreenshotDll) {
        FreeLibrary(s_hScreenshotDll);
        s_hScreenshotDll = NULL;
    }
}

LPCTSTR CScreenshot::GetExtension(UINT nFormat)
{
    static const LPCTSTR EXTENSIONS[] = {_T("bmp"), _T("jpg"), _T("gif")};
    return nFormat < _countof(EXTENSIONS) ? EXTENSIONS[nFormat] : _T("unk");
}

CString CScreenshot::GetScreenshotBaseFile()
{
    return GetScreenshotBaseFile(CTime::GetCurrentTime());
}

CString CScreenshot::GetScreenshotBaseFile(const CTime& tNow)
{
    DbgTrace(7, "[CScreenshot::GetScreenshotBaseFile]");
    CString strFolder = g_Options.get_ScreenshotPath();
    if (strFolder.IsEmpty())
        strFolder = GetDefaultVideoFolder();
    if (!MakeFolder(strFolder))
        return CString();
    CString strPrefix = g_Options.get_ScreenshotPrefix();
    if (g_Options.get_ScreenshotSubdir()) {
        strFolder += _T("\\") + strPrefix + tNow.Format(_T("%y%m%d"));
        if (!MakeFolder(strFolder))
            return CString();
    }
    return strFolder + _T("\\") + strPrefix + tNow.Format(_T("%y%m%d_%H%M%S"));
}

BOOL CScreenshot::GetScreenshotFiles(LPCTSTR pszBase, LPCTSTR pszExt, int nCount, CStringArray& files)
{
    for (int nSuffix = 1; nSuffix <= MAX_SUFFIX; ++nSuffix) {
        CString strBase = pszBase;
        if (nSuffix > 1)
            strBase.AppendFormat(_T("-%d"), nSuffix);
        files.RemoveAll();
        BOOL bTaken = FALSE;
        for (int i = 1; i <= nCount && !bTaken; ++i) {
            CString strFile;
            if (nCount == 1)
                strFile = strBase + pszExt;
            else
                strFile.Format(_T("%s_%02d%s"), (LPCTSTR)strBase, i, pszExt);
            bTaken = FileExists(strFile);
            files.Add(strFile);
        }
        if (!bTaken)
            return TRUE;
    }
    files.RemoveAll();
    return FALSE;
}

BOOL CScreenshot::TakeScreenshots(int nCount)
{
    DbgTrace(3, "[CScreenshot::TakeScreenshots]: Count=%d", nCount);
    if (!s_hScreenshotDll)
        return FALSE;
    RECT rcArea;
    g_Options.get_ScreenArea(rcArea);
    SaveScreenshotProc pfnSave =
        reinterpret_cast<SaveScreenshotProc>(GetProcAddress(s_hScreenshotDll, "SaveScreenshot"));
    if (!pfnSave)
        return FALSE;
    CString strBase = GetScreenshotBaseFile();
    if (strBase.IsEmpty())
        return FALSE;
    CString strExt = CString(_T(".")) + GetExtension(g_Options.get_ScreenshotFormat());
    CStringArray files;
    if (!GetScreenshotFiles(strBase, strExt, nCount, files))
        return FALSE;
    BOOL bSound = g_Options.get_ScreenshotSound();
    for (INT_PTR i = 0; i < files.GetSize(); ++i) {
        if (bSound && i == 0)
            PlayWaveResource();
        else if (bSound)
            Beep(100, 40);
        DbgTrace(4, "  Screenshot: %s", (LPCTSTR)files[i]);
        if (!pfnSave(rcArea.left, rcArea.top, rcArea.right, rcArea.bottom, files[i]))
            return FALSE;
    }
    return TRUE;
}
