// AppFiles.cpp: where the program, its per-user data and its temporary files live, path
// splitters, the log and settings files of the data folder, and the player page.
#include "AppFiles.h"

#include <afxcoll.h>
#include <cstring>
#include <shlobj.h>

#include "XMLSettings.h"
#include "dbg_util.h"

namespace
{

// Download page of the player plug-in named in the player page.
const TCHAR PLAYER_PLUGIN_PAGE[] = _T("http://www.macromedia.com/go/getflashplayer");

const TCHAR PRODUCT_NAME[] = _T("Kestrova");

typedef HRESULT(WINAPI* SHGetFolderPathProc)(HWND, int, HANDLE, DWORD, LPSTR);

// A folder through shfolder.dll, loaded for the call; empty when it or the folder is missing.
CString ShFolderPath(int nFolder)
{
    CString strFolder;
    HMODULE hShFolder = LoadLibraryA("shfolder.dll");
    if (!hShFolder)
        return strFolder;
    SHGetFolderPathProc pfnGetFolderPath =
        reinterpret_cast<SHGetFolderPathProc>(GetProcAddress(hShFolder, "SHGetFolderPathA"));
    char szPath[MAX_PATH];
    if (pfnGetFolderPath && SUCCEEDED(pfnGetFolderPath(nullptr, nFolder, nullptr, SHGFP_TYPE_CURRENT, szPath)))
        strFolder = szPath;
    FreeLibrary(hShFolder);
    return strFolder;
}

// Percent-encodes what would end or change the file value inside the page's flashvars.
CString EncodeFlashVar(LPCTSTR pszValue)
{
    CString strOut;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(pszValue); *p; ++p) {
        if (*p < 0x20 || strchr(_T(" \"#%&+<>"), *p))
            strOut.AppendFormat(_T("%%%02X"), *p);
        else
            strOut.AppendChar(static_cast<TCHAR>(*p));
    }
    return strOut;
}

} // namespace

BOOL FolderExists(LPCTSTR pszPath)
{
    DWORD nAttributes = GetFileAttributes(pszPath);
    return nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL FindFiles(LPCTSTR pszFolder, LPCTSTR pszPattern, CStringList& names)
{
    CString strFolder = pszFolder;
    if (strFolder.IsEmpty())
        return FALSE;
    WIN32_FIND_DATA fd;
    HANDLE hFind = FindFirstFile(strFolder + _T("\\") + pszPattern, &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return TRUE;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.AddTail(fd.cFileName);
    } while (FindNextFile(hFind, &fd));
    FindClose(hFind);
    return TRUE;
}

CString GetAppFolder()
{
    DbgTrace(6, "[GetAppFolder]");
    TCHAR szPath[512] = _T("");
    DWORD n = GetModuleFileName(nullptr, szPath, _countof(szPath));
    if (n >= _countof(szPath))
        n = _countof(szPath) - 1;
    szPath[n] = '\0';
    CString strFolder = szPath;
    int nSlash = strFolder.ReverseFind('\\');
    if (nSlash >= 0)
        strFolder = strFolder.Left(nSlash);
    DbgTrace(6, "  Folder: %s", (LPCTSTR)strFolder);
    return strFolder;
}

CString GetAppDataFolder()
{
    char szPath[MAX_PATH];
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, szPath)))
        return CString();
    CString strFolder = szPath;
    if (strFolder.IsEmpty())
        return strFolder;
    if (strFolder.Right(1) == _T("\\"))
        strFolder = strFolder.Left(strFolder.GetLength() - 1);
    strFolder += CString(_T("\\")) + PRODUCT_NAME + _T("Pro");
    if (!FolderExists(strFolder))
        CreateDirectory(strFolder, nullptr);
    return strFolder;
}

CString GetTempFolder()
{
    DbgTrace(6, "[GetTempFolder]");
    TCHAR szWindows[MAX_PATH] = _T("");
    UINT n = GetWindowsDirectory(szWindows, _countof(szWindows));
    if (n > 0 && n < _countof(szWindows)) {
        CString strFolder = CString(szWindows) + _T("\\temp");
        if (FolderExists(strFolder)) {
            DbgTrace(6, "  Folder: %s", (LPCTSTR)strFolder);
            return strFolder;
        }
    }
    DbgTrace(6, "  Error, return the default directory !");
    return GetAppFolder();
}

CString GetDefaultVideoFolder()
{
    DbgTrace(6, "[GetDefaultVideoFolder]");
    return ShFolderPath(CSIDL_PERSONAL);
}

CString GetSpecialFolderPath()
{
    return ShFolderPath(CSIDL_PROGRAM_FILES);
}

CString ExtractPathFromFileName(LPCTSTR pszPath)
{
    DbgTrace(6, "[ExtractPathFromFileName]");
    CString strPath = pszPath;
    int nSlash = strPath.ReverseFind('\\');
    if (nSlash >= 0)
        strPath = strPath.Left(nSlash + 1);
    DbgTrace(6, "  Path: %s", (LPCTSTR)strPath);
    return strPath;
}

CString ExtractFileNameFromPath(LPCTSTR pszPath)
{
    CString strPath = pszPath;
    int nSlash = strPath.ReverseFind('\\');
    if (nSlash >= 0)
        return strPath.Mid(nSlash + 1);
    int nDot = strPath.ReverseFind('.');
    if (nDot >= 0)
        return strPath.Mid(nDot + 1);
    return CString();
}

CString ExtractFileExtension(LPCTSTR pszPath)
{
    CString strPath = pszPath;
    int nDot = strPath.ReverseFind('.');
    if (nDot < 0)
        return CString();
    CString strExt = strPath.Mid(nDot + 1);
    strExt.MakeLower();
    return strExt;
}

void BackupLogs()
{
    DbgTrace(3, "[BackupLogs]");
    BackupLogsIn(GetAppDataFolder());
}

// The log of the last run becomes its lower-cased name with "_bak" before the extension;
// the backup before it is lost. Logs that already hold "_bak" are left alone.
void BackupLogsIn(LPCTSTR pszFolder)
{
    CString strFolder = pszFolder;
    CStringList names;
    if (!FindFiles(strFolder, _T("*.log"), names))
        return;
    for (POSITION pos = names.GetHeadPosition(); pos;) {
        CString strName = names.GetNext(pos);
        strName.MakeLower();
        int nDot = strName.ReverseFind('.');
        if (nDot < 0 || strName.Find(_T("_bak")) >= 0)
            continue;
        CString strLog = strFolder + _T("\\") + strName;
        CString strBackup = strFolder + _T("\\") + strName.Left(nDot) + _T("_bak.log");
        DeleteFile(strBackup);
        MoveFile(strLog, strBackup);
    }
}

void DeleteLogFiles()
{
    DeleteLogFilesIn(GetAppDataFolder());
}

void DeleteLogFilesIn(LPCTSTR pszFolder)
{
    CString strFolder = pszFolder;
    CStringList names;
    if (!FindFiles(strFolder, _T("*.log"), names))
        return;
    for (POSITION pos = names.GetHeadPosition(); pos;)
        DeleteFile(strFolder + _T("\\") + names.GetNext(pos));
}

void DeleteSettingsFile()
{
    CString strFolder = GetAppDataFolder();
    if (!strFolder.IsEmpty())
        CBCGXMLSettings::DeleteXMLSettings(strFolder + _T("\\user.xml"));
}

int CreateHTML(LPCTSTR pszOutputFile, BOOL bAutoStart, BOOL bRepeat, int nWidth, int nHeight, int nDisplayHeight)
{
    DbgTrace(3, "[CreateHTML]");
    CString strOutput = pszOutputFile;
    int nSplit = strOutput.ReverseFind('\\');
    if (nSplit < 0)
        nSplit = strOutput.ReverseFind(':');
    if (nSplit < 0)
        return -1;
    CString strFolder = strOutput.Left(nSplit);
    CString strName = strOutput.Mid(nSplit + 1);
    int nDot = strName.ReverseFind('.');
    CString strPage = strFolder + _T("\\") + (nDot >= 0 ? strName.Left(nDot) : strName) + _T(".html");

    CString strText;
    strText.Format(_T("<html>\r\n<head>\r\n<script type=\"text/javascript\" src=\"swfobject.js\"></script>\r\n")
                   _T("</head>\r\n<body>\r\n<embed src=\"mediaplayer.swf\" width=\"%d\" height=\"%d\"\r\n")
                   _T("type=\"application/x-shockwave-flash\" pluginspage=\"%s\"\r\n")
                   _T("flashvars=\"file=%s&displayheight=%d%s%s\"/>\r\n")
                   _T("</body>\r\n</html>\r\n"),
                   nWidth, nHeight, PLAYER_PLUGIN_PAGE, (LPCTSTR)EncodeFlashVar(strName), nDisplayHeight,
                   bAutoStart ? _T("&autostart=true") : _T(""), bRepeat ? _T("&repeat=true") : _T(""));
    HANDLE hPage = CreateFile(strPage, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hPage != INVALID_HANDLE_VALUE) {
        DWORD nWritten;
        WriteFile(hPage, (LPCTSTR)strText, strText.GetLength(), &nWritten, nullptr);
        CloseHandle(hPage);
    }

    CString strPlayer = GetAppFolder() + _T("\\mediaplayer.swf");
    if (GetFileAttributes(strPlayer) == INVALID_FILE_ATTRIBUTES)
        return -2;
    CopyFile(strPlayer, strFolder + _T("\\mediaplayer.swf"), TRUE);
    return 0;
}
