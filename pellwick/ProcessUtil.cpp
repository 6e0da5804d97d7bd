// ProcessUtil.cpp: processes and folders.
#include "ProcessUtil.h"

#include <vector>

namespace
{

CString QuoteArgument(const CString& strArgument)
{
    CString strOut = "\"";
    int nSlashes = 0;
    for (int i = 0; i < strArgument.GetLength(); ++i) {
        TCHAR c = strArgument[i];
        if (c == '\\') {
            ++nSlashes;
            continue;
        }
        for (int k = 0; k < (c == '"' ? 2 * nSlashes + 1 : nSlashes); ++k)
            strOut += '\\';
        nSlashes = 0;
        strOut += c;
    }
    for (int k = 0; k < 2 * nSlashes; ++k)
        strOut += '\\';
    return strOut + "\"";
}

CString ProgramFileName()
{
    char szPath[MAX_PATH] = "";
    GetModuleFileNameA(NULL, szPath, MAX_PATH);
    CString strName = szPath;
    strName = strName.Mid(strName.ReverseFind('\\') + 1);
    int nDot = strName.ReverseFind('.');
    return nDot > 0 ? strName.Left(nDot) : strName;
}

} // namespace

CString QuoteCommandLine(LPCTSTR pszProgram, const CStringArray* pArguments)
{
    // A program path needs no escaping: it holds no quotes.
    CString strLine = CString("\"") + pszProgram + "\"";
    for (int i = 0; pArguments && i < pArguments->GetSize(); ++i)
        strLine += " " + QuoteArgument(pArguments->GetAt(i));
    return strLine;
}

DWORD RunProgram(LPCTSTR pszCommandLine)
{
    STARTUPINFOA si;
    memset(&si, 0, sizeof(si));
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWDEFAULT;
    PROCESS_INFORMATION pi;
    std::vector<char> line(pszCommandLine, pszCommandLine + strlen(pszCommandLine) + 1);
    if (!CreateProcessA(NULL, &line[0], NULL, NULL, FALSE, CREATE_DEFAULT_ERROR_MODE, NULL, NULL, &si, &pi))
        return 0;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return pi.dwThreadId;
}

void ForceForegroundWindow(HWND hWnd)
{
    HWND hForeground = GetForegroundWindow();
    DWORD nOwn = GetCurrentThreadId();
    DWORD nOther = hForeground ? GetWindowThreadProcessId(hForeground, NULL) : nOwn;
    BOOL bAttached = nOther != nOwn && AttachThreadInput(nOwn, nOther, TRUE);
    SetForegroundWindow(hWnd);
    SetFocus(hWnd);
    if (bAttached)
        AttachThreadInput(nOwn, nOther, FALSE);
}

CString RemoveTrailingChar(const CString& strText, TCHAR ch)
{
    int n = strText.GetLength();
    return n > 0 && strText[n - 1] == ch ? strText.Left(n - 1) : strText;
}

CString GetProgramTempFolder()
{
    char szTemp[MAX_PATH + 1] = "";
    GetTempPathA(MAX_PATH, szTemp);
    CString strFolder = RemoveTrailingChar(szTemp, '\\') + "\\~" + ProgramFileName();
    if (GetFileAttributesA(strFolder) == INVALID_FILE_ATTRIBUTES)
        CreateDirectoryA(strFolder, NULL);
    return strFolder;
}

void DeleteTempLogs()
{
    CString strFolder = GetProgramTempFolder();
    std::vector<CString> names;
    WIN32_FIND_DATAA data;
    HANDLE hFind = FindFirstFileA(strFolder + "\\*.log", &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(data.cFileName);
    } while (FindNextFileA(hFind, &data));
    FindClose(hFind);
    for (const CString& strName : names)
        DeleteFileA(strFolder + "\\" + strName);
}
