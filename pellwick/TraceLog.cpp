// TraceLog.cpp: the trace log under a re-entrant spin lock.
#include "TraceLog.h"

#include <cstdio>
#include <string>

namespace
{

struct TraceState {
    HANDLE hFile = INVALID_HANDLE_VALUE;
    int nLevel = 0;
    volatile LONG nOwner = 0;
    std::string strBase;
    WORD nYear = 0, nMonth = 0, nDay = 0;
} g_trace;

// Re-entrant: the owner goes on; others wait 25 ms and try again.
bool Lock()
{
    LONG nSelf = (LONG)GetCurrentThreadId();
    if (g_trace.nOwner == nSelf)
        return false;
    while (InterlockedCompareExchange(&g_trace.nOwner, nSelf, 0) != 0)
        Sleep(25);
    return true;
}

void Unlock(bool bTaken)
{
    if (bTaken)
        InterlockedCompareExchange(&g_trace.nOwner, 0, (LONG)GetCurrentThreadId());
}

void CloseFile()
{
    if (g_trace.hFile != INVALID_HANDLE_VALUE)
        CloseHandle(g_trace.hFile);
    g_trace.hFile = INVALID_HANDLE_VALUE;
}

} // namespace

void TraceSetBase(const char* pszName)
{
    bool bTaken = Lock();
    CloseFile();
    g_trace.strBase = pszName ? pszName : "";
    Unlock(bTaken);
}

void TraceSetLevel(int nLevel)
{
    bool bTaken = Lock();
    g_trace.nLevel = nLevel < 0 ? 0 : nLevel;
    Unlock(bTaken);
}

void TraceClose()
{
    bool bTaken = Lock();
    CloseFile();
    g_trace.strBase.clear();
    Unlock(bTaken);
}

int TraceWrite(int nLevel, const char* pszFormat, ...)
{
    if (g_trace.nLevel == 0 || g_trace.nLevel < nLevel)
        return g_trace.nLevel;
    bool bTaken = Lock();
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (g_trace.hFile != INVALID_HANDLE_VALUE &&
        (now.wYear != g_trace.nYear || now.wMonth != g_trace.nMonth || now.wDay != g_trace.nDay))
        CloseFile();
    if (g_trace.hFile == INVALID_HANDLE_VALUE) {
        char szName[MAX_PATH + 64];
        snprintf(szName, sizeof(szName), "%s_%04d%02d%02d_%02d%02d%02d_%lX.log",
                 g_trace.strBase.empty() ? "Trace" : g_trace.strBase.c_str(), now.wYear, now.wMonth, now.wDay,
                 now.wHour, now.wMinute, now.wSecond, (unsigned long)GetCurrentProcessId());
        g_trace.hFile =
            CreateFileA(szName, GENERIC_WRITE, FILE_SHARE_READ, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        g_trace.nYear = now.wYear;
        g_trace.nMonth = now.wMonth;
        g_trace.nDay = now.wDay;
    }
    if (g_trace.hFile != INVALID_HANDLE_VALUE) {
        // One write per line: the prefix, the message (at most 32,768 characters) and CR LF.
        static char s_szLine[32768 + 64];
        int n = snprintf(s_szLine, 64, "%02d:%02d:%02d_%03d_%lX: ", now.wHour, now.wMinute, now.wSecond,
                         now.wMilliseconds, (unsigned long)GetCurrentThreadId());
        va_list args;
        va_start(args, pszFormat);
        int nText = vsnprintf(s_szLine + n, 32768 + 1, pszFormat, args);
        va_end(args);
        if (nText < 0)
            nText = 0;
        if (nText > 32768)
            nText = 32768;
        n += nText;
        s_szLine[n++] = '\r';
        s_szLine[n++] = '\n';
        DWORD nWritten = 0;
        WriteFile(g_trace.hFile, s_szLine, (DWORD)n, &nWritten, NULL);
    }
    Unlock(bTaken);
    return 0;
}
