// CrashRpt.cpp: a stand-in for the outside crash-report library, for tests and for runs
// under Wine. It keeps what it is told, writes each report as a text file and records
// every call, one line each, in "calls.log"; both lie in the folder named by the
// environment variable CRASHRPT_REPORT_DIR, or in "CrashRpt" under the temporary folder.
// A crash of a program that installed it (an exception no handler took) builds a report
// before the program ends.
#include "CrashRpt.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{

struct Installation {
    CRASHRPT_CALLBACK pfnCallback;
    std::string to;
    std::string subject;
    std::vector<std::pair<std::string, std::string>> files; // path, description
    int nReports;
};

Installation* g_pInstalled = nullptr; // the one the crash handler reports for
CRITICAL_SECTION g_lock;

std::string ReportFolder()
{
    char szFolder[MAX_PATH] = "";
    DWORD n = GetEnvironmentVariableA("CRASHRPT_REPORT_DIR", szFolder, sizeof szFolder);
    if (n == 0 || n >= sizeof szFolder) {
        n = GetTempPathA(sizeof szFolder, szFolder);
        if (n == 0 || n >= sizeof szFolder)
            return ".";
        std::string folder = std::string(szFolder) + "CrashRpt";
        CreateDirectoryA(folder.c_str(), nullptr);
        return folder;
    }
    CreateDirectoryA(szFolder, nullptr);
    return szFolder;
}

void AppendFile(const std::string& path, const std::string& text)
{
    HANDLE h = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    DWORD nWritten;
    WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &nWritten, nullptr);
    CloseHandle(h);
}

void Record(const std::string& line)
{
    char szPrefix[32];
    snprintf(szPrefix, sizeof szPrefix, "[%lu] ", GetCurrentProcessId());
    AppendFile(ReportFolder() + "\\calls.log", szPrefix + line + "\r\n");
}

std::string Text(LPCSTR psz)
{
    return psz ? psz : "(null)";
}

long long FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

void WriteReport(Installation* pState, PEXCEPTION_POINTERS pInfo)
{
    pState->files.clear();
    if (pState->pfnCallback)
        pState->pfnCallback(pState);
    char szName[64];
    snprintf(szName, sizeof szName, "\\report-%lu-%d.txt", GetCurrentProcessId(), ++pState->nReports);
    std::string text = "To: " + pState->to + "\r\nSubject: " + pState->subject + "\r\n";
    char szLine[128];
    if (pInfo && pInfo->ExceptionRecord) {
        snprintf(szLine, sizeof szLine, "Exception: 0x%08lX at 0x%p\r\n", pInfo->ExceptionRecord->ExceptionCode,
                 pInfo->ExceptionRecord->ExceptionAddress);
        text += szLine;
    } else {
        text += "Exception: none\r\n";
    }
    for (const auto& file : pState->files) {
        snprintf(szLine, sizeof szLine, " (%lld bytes)\r\n", FileSize(file.first));
        text += "File: " + file.first + " | " + file.second + szLine;
    }
    AppendFile(ReportFolder() + szName, text);
}

LONG WINAPI CrashFilter(EXCEPTION_POINTERS* pInfo)
{
    EnterCriticalSection(&g_lock);
    Installation* pState = g_pInstalled;
    if (pState) {
        Record("Crash");
        WriteReport(pState, pInfo);
    }
    LeaveCriticalSection(&g_lock);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

extern "C" {

LPVOID Install(CRASHRPT_CALLBACK pfnCallback, LPCSTR pszTo, LPCSTR pszSubject)
{
    Installation* pState = new Installation{pfnCallback, Text(pszTo), Text(pszSubject), {}, 0};
    EnterCriticalSection(&g_lock);
    g_pInstalled = pState;
    LeaveCriticalSection(&g_lock);
    SetUnhandledExceptionFilter(CrashFilter);
    Record("Install to=" + pState->to + " subject=" + pState->subject + (pfnCallback ? " callback" : " no callback"));
    return pState;
}

void AddFile(LPVOID hState, LPCSTR pszFile, LPCSTR pszDescription)
{
    Record("AddFile " + Text(pszFile) + " | " + Text(pszDescription));
    if (hState)
        static_cast<Installation*>(hState)->files.emplace_back(Text(pszFile), Text(pszDescription));
}

void GenerateErrorReport(LPVOID hState, PEXCEPTION_POINTERS pExceptionInfo)
{
    Record(std::string("GenerateErrorReport") + (pExceptionInfo ? " exception" : " no exception"));
    if (hState)
        WriteReport(static_cast<Installation*>(hState), pExceptionInfo);
}

} // extern "C"

BOOL WINAPI DllMain(HINSTANCE, DWORD nReason, LPVOID)
{
    if (nReason == DLL_PROCESS_ATTACH)
        InitializeCriticalSection(&g_lock);
    return TRUE;
}
