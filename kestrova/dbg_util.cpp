// dbg_util.cpp: the trace call, its channels and their sinks.
#include "dbg_util_impl.h"

#include "dbg_diag.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace __dbg_util
{

namespace
{

const unsigned F = DBG_DEFAULT_CHANNEL_FLAGS;

// Constant-initialised, so it is ready before the first context of any module is built.
DbgSharedState g_State = {
    9, // maximum level
    {F, F, F, F, F, F, F, F, F, F},
    {}, // channel files
    {}, // their paths
    0,  // crash flags
    DBG_FILE_WRITE_THROUGH | DBG_FILE_TRUNCATE,
    "",      // crash file path, made by the first context
    nullptr, // crash file
    nullptr, // report handler (crash diagnostics)
    nullptr,
    0,
    0,
    0,        // ring buffer
    {-1, -1}, // frame-skip counts
    0,        // context count
    0,        // symbol lock free
    FALSE,    // symbol handler not set up
    nullptr,  // its mutex
    0,
    0,
    0, // calibration
};

const long long TICKS_PER_SECOND = 10000000; // 100 ns units

long long FileTimeValue(const FILETIME& ft)
{
    return (static_cast<long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

// Counter value in 100 ns units, without overflowing for long up-times.
long long CounterTime(long long nCounter, long long nFrequency)
{
    return nCounter / nFrequency * TICKS_PER_SECOND + nCounter % nFrequency * TICKS_PER_SECOND / nFrequency;
}

long long CounterNow(const DbgTraceContext& ctx)
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return CounterTime(counter.QuadPart, ctx.m_nFrequency);
}

void Calibrate(DbgTraceContext& ctx)
{
    ctx.m_nFrequency = ctx.m_nLocalOffset = ctx.m_nUtcOffset = 0;
    LARGE_INTEGER frequency;
    if (!QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0)
        return;
    // Sit on a clock tick so that the offsets are as exact as the system clock allows.
    FILETIME start, utc;
    GetSystemTimeAsFileTime(&start);
    do {
        GetSystemTimeAsFileTime(&utc);
    } while (FileTimeValue(utc) == FileTimeValue(start));
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    FILETIME local;
    FileTimeToLocalFileTime(&utc, &local);
    ctx.m_nFrequency = frequency.QuadPart;
    long long nCounterTime = CounterTime(counter.QuadPart, ctx.m_nFrequency);
    ctx.m_nLocalOffset = FileTimeValue(local) - nCounterTime;
    ctx.m_nUtcOffset = FileTimeValue(utc) - nCounterTime;
}

void MakeCrashFilePath(DbgSharedState& state)
{
    char szPath[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, szPath, sizeof szPath);
    if (n == 0 || n >= sizeof szPath)
        n = 0;
    szPath[n] = '\0';
    char* pCut = szPath;
    for (char* p = szPath; *p; ++p)
        if (*p == '\\' || *p == '/')
            pCut = p + 1;
    *pCut = '\0';
    snprintf(state.szCrashFile, sizeof state.szCrashFile, "%sCrash.rpt", szPath);
}

HANDLE OpenFile(const char* pszPath, unsigned nMode)
{
    HANDLE h = CreateFileA(pszPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS,
                           (nMode & DBG_FILE_WRITE_THROUGH) ? FILE_FLAG_WRITE_THROUGH : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return nullptr;
    if (nMode & DBG_FILE_TRUNCATE) {
        SetFilePointer(h, 0, nullptr, FILE_BEGIN);
        SetEndOfFile(h);
    } else {
        SetFilePointer(h, 0, nullptr, FILE_END);
    }
    return h;
}

// Channels that name the same file hold duplicates of one handle: they share one file
// position, which every write advances as one step, so lines written at the same moment
// by several threads on any channels follow each other whole instead of overwriting.
HANDLE OpenChannelFile(DbgSharedState& state, int nChannel, const char* pszPath, unsigned nMode)
{
    for (int i = 0; i < DBG_CHANNELS; ++i) {
        if (i == nChannel || !state.aChannelFiles[i] || lstrcmpiA(state.aChannelPaths[i], pszPath) != 0)
            continue;
        HANDLE h;
        if (!DuplicateHandle(GetCurrentProcess(), state.aChannelFiles[i], GetCurrentProcess(), &h, 0, FALSE,
                             DUPLICATE_SAME_ACCESS))
            break;
        if (nMode & DBG_FILE_TRUNCATE) {
            SetFilePointer(h, 0, nullptr, FILE_BEGIN);
            SetEndOfFile(h);
        }
        return h;
    }
    return OpenFile(pszPath, nMode);
}

// The crash file is opened by its first line; two threads racing keep one handle.
HANDLE CrashFile(DbgSharedState& state)
{
    HANDLE h = state.hCrashFile;
    if (h)
        return h;
    h = OpenFile(state.szCrashFile, state.nCrashOpenMode);
    if (!h)
        return nullptr;
    HANDLE hOld = InterlockedCompareExchangePointer(const_cast<PVOID*>(&state.hCrashFile), h, nullptr);
    if (hOld) {
        CloseHandle(h);
        return hOld;
    }
    return h;
}

int Append(char* pszOut, int nLen, const char* pszFormat, ...) __attribute__((format(ms_printf, 3, 4)));

int Append(char* pszOut, int nLen, const char* pszFormat, ...)
{
    if (nLen >= DBG_PREFIX_SIZE - 1)
        return nLen;
    va_list args;
    va_start(args, pszFormat);
    int nRoom = DBG_PREFIX_SIZE - 1 - nLen;
    int n = _vsnprintf(pszOut + nLen, nRoom, pszFormat, args);
    va_end(args);
    nLen += (n < 0 || n > nRoom) ? nRoom : n;
    pszOut[nLen] = '\0';
    return nLen;
}

// A CPU-time value in 100 ns units: used time (kernel + user) or time since creation.
unsigned long long TimeValue(const DbgTraceContext& ctx, bool bThread, bool bCpu)
{
    FILETIME creation, exitTime, kernel, user;
    BOOL ok = bThread ? GetThreadTimes(GetCurrentThread(), &creation, &exitTime, &kernel, &user)
                      : GetProcessTimes(GetCurrentProcess(), &creation, &exitTime, &kernel, &user);
    if (!ok)
        return 0;
    if (bCpu)
        return FileTimeValue(kernel) + FileTimeValue(user);
    long long nNow;
    if (ctx.m_nFrequency) {
        nNow = CounterNow(ctx) + ctx.m_nUtcOffset;
    } else {
        FILETIME utc;
        GetSystemTimeAsFileTime(&utc);
        nNow = FileTimeValue(utc);
    }
    return nNow - FileTimeValue(creation);
}

int AppendTimes(const DbgTraceContext& ctx, unsigned nFlags, char* pszOut, int nLen)
{
    bool bCpu = (nFlags & DBG_CPU_TIME) != 0;
    bool bMicro = (nFlags & DBG_MICROSECONDS) && !bCpu;
    nLen = Append(pszOut, nLen, "{");
    bool bFirst = true;
    for (int i = 0; i < 2; ++i) {
        bool bThread = i == 1;
        if (!(nFlags & (bThread ? DBG_THREAD_TIME : DBG_PROCESS_TIME)))
            continue;
        unsigned long long us = TimeValue(ctx, bThread, bCpu) / 10;
        unsigned nMicro = static_cast<unsigned>(us % 1000);
        unsigned nMilli = static_cast<unsigned>(us / 1000 % 1000);
        unsigned nSeconds = static_cast<unsigned>(us / 1000000 % 1000);
        if (!bFirst)
            nLen = Append(pszOut, nLen, ",");
        bFirst = false;
        if (bMicro)
            nLen = Append(pszOut, nLen, "%04u:%03u.%03u", nSeconds, nMilli, nMicro);
        else
            nLen = Append(pszOut, nLen, "%04u.%03u", nSeconds, nMilli);
    }
    return Append(pszOut, nLen, "} ");
}

int AppendTimeOfDay(const DbgTraceContext& ctx, unsigned nFlags, char* pszOut, int nLen)
{
    int h, m, s, ms, us;
    if (ctx.m_nFrequency) {
        long long now = CounterNow(ctx) + ctx.m_nLocalOffset;
        h = static_cast<int>(now / 36000000000LL % 24);
        m = static_cast<int>(now / 600000000LL % 60);
        s = static_cast<int>(now / 10000000LL % 60);
        ms = static_cast<int>(now / 10000 % 1000);
        us = static_cast<int>(now / 10 % 1000);
    } else {
        SYSTEMTIME st;
        GetLocalTime(&st);
        h = st.wHour;
        m = st.wMinute;
        s = st.wSecond;
        ms = st.wMilliseconds;
        us = 0;
    }
    if (nFlags & DBG_MICROSECONDS)
        return Append(pszOut, nLen, "%02d:%02d:%02d:%03d.%03d ", h, m, s, ms, us);
    return Append(pszOut, nLen, "%02d:%02d:%02d.%03d ", h, m, s, ms);
}

int AppendIds(unsigned nFlags, char* pszOut, int nLen)
{
    bool bHex = (nFlags & DBG_HEX_IDS) != 0;
    unsigned nProcess = GetCurrentProcessId(), nThread = GetCurrentThreadId();
    if ((nFlags & (DBG_PROCESS_ID | DBG_THREAD_ID)) == (DBG_PROCESS_ID | DBG_THREAD_ID))
        return Append(pszOut, nLen, bHex ? "[%04X,%04X] " : "[%05u,%05u] ", nProcess, nThread);
    unsigned nId = (nFlags & DBG_PROCESS_ID) ? nProcess : nThread;
    return Append(pszOut, nLen, bHex ? "[%04X] " : "[%05u] ", nId);
}

void WriteToFile(HANDLE hFile, const char* pszLine, int n)
{
    HANDLE hThread = GetCurrentThread();
    int nPriority = GetThreadPriority(hThread);
    bool bRaise = nPriority != THREAD_PRIORITY_TIME_CRITICAL && nPriority != THREAD_PRIORITY_ERROR_RETURN;
    if (bRaise)
        SetThreadPriority(hThread, THREAD_PRIORITY_TIME_CRITICAL);
    DWORD nWritten;
    WriteFile(hFile, pszLine, n, &nWritten, nullptr);
    if (bRaise)
        SetThreadPriority(hThread, nPriority);
}

} // namespace

DbgSharedState& State()
{
    return g_State;
}

// Not inlined: the call context counts the frames between the caller and itself.
__attribute__((noinline)) int BuildPrefix(const DbgTraceContext& ctx, unsigned nFlags, char* pszOut)
{
    int nLen = 0;
    pszOut[0] = '\0';
    if (nFlags & DBG_SOURCE)
        nLen = Append(pszOut, nLen, "%s(%d) : ", ctx.m_pszFile ? ctx.m_pszFile : "", ctx.m_nLine);
    if (nFlags & DBG_TIME)
        nLen = AppendTimeOfDay(ctx, nFlags, pszOut, nLen);
    if (nFlags & (DBG_PROCESS_ID | DBG_THREAD_ID))
        nLen = AppendIds(nFlags, pszOut, nLen);
    if (nFlags & (DBG_PROCESS_TIME | DBG_THREAD_TIME))
        nLen = AppendTimes(ctx, nFlags, pszOut, nLen);
    if (nFlags & DBG_CALL_CONTEXT) {
        char szContext[DBG_PREFIX_SIZE];
        if (DbgCallContext(ctx, nFlags & DBG_CTX_PASSED, 0, szContext, sizeof szContext) > 0)
            nLen = Append(pszOut, nLen, "%s : ", szContext);
    }
    if (nLen > 0 && (nLen < 2 || pszOut[nLen - 2] != ':'))
        nLen = Append(pszOut, nLen, ": ");
    return nLen;
}

void RingWrite(DbgSharedState& state, const char* pszLine, int n)
{
    LONG nCopy = n + 1;
    for (;;) {
        LONG p = InterlockedExchangeAdd(&state.nRingPos, nCopy);
        LONG s = state.nRingSize;
        LONG w = state.nRingWrap;
        LONG q = p + nCopy;
        if (p > s) {
            if (InterlockedCompareExchange(&state.nRingPos, nCopy, q) != q)
                continue;
            InterlockedCompareExchange(&state.nRingWrap, p, w);
            memcpy(state.pRingBuffer, pszLine, nCopy);
        } else if (q > s) {
            if (InterlockedCompareExchange(&state.nRingPos, 0, q) != q)
                continue;
            InterlockedCompareExchange(&state.nRingWrap, q, w);
            memcpy(state.pRingBuffer + p, pszLine, nCopy);
        } else {
            memcpy(state.pRingBuffer + p, pszLine, nCopy);
        }
        return;
    }
}

void SetRingBuffer(char* pBuffer, LONG nSize)
{
    g_State.pRingBuffer = nullptr;
    g_State.nRingPos = g_State.nRingWrap = 0;
    g_State.nRingSize = pBuffer ? nSize : 0;
    g_State.pRingBuffer = pBuffer;
}

} // namespace __dbg_util

using namespace __dbg_util;

DbgTraceContext::DbgTraceContext()
    : m_pszFile(nullptr), m_nLine(0), m_nCallFlags(0), m_State(g_State), m_nFrequency(0), m_nLocalOffset(0),
      m_nUtcOffset(0)
{
    if (InterlockedIncrement(&m_State.nContexts) == 1) {
        for (int i = 0; i < DBG_CHANNELS; ++i) {
            m_State.aChannelFiles[i] = nullptr;
            m_State.aChannelFlags[i] = DBG_DEFAULT_CHANNEL_FLAGS;
        }
        MakeCrashFilePath(m_State);
        DiagSetUp(m_State);
        // One wait for a clock tick serves every context: on systems whose clock moves
        // in 15 ms steps, a wait per context would hold the start-up for seconds.
        Calibrate(*this);
        m_State.nFrequency = m_nFrequency;
        m_State.nLocalOffset = m_nLocalOffset;
        m_State.nUtcOffset = m_nUtcOffset;
    } else {
        m_nFrequency = m_State.nFrequency;
        m_nLocalOffset = m_State.nLocalOffset;
        m_nUtcOffset = m_State.nUtcOffset;
    }
}

DbgTraceContext::~DbgTraceContext()
{
    if (InterlockedDecrement(&m_State.nContexts) == 0)
        SymbolCleanUp(m_State);
    // Channel files stay open until the process ends: later statics still trace.
}

void(DbgTrace)(DbgTraceContext* pContext, int nLevel, const char* pszFormat, ...)
{
    DbgSharedState& state = pContext->m_State;
    if (nLevel != DBG_CRASH_CHANNEL && (nLevel < 0 || nLevel > state.nMaxLevel))
        return;

    unsigned nFlags = nLevel == DBG_CRASH_CHANNEL ? state.nCrashFlags : state.aChannelFlags[nLevel];
    char szLine[DBG_LINE_SIZE];
    int nLen = 0;
    if (pContext->m_nCallFlags & DBG_CALL_PREFIX)
        nLen = BuildPrefix(*pContext, nFlags, szLine);

    // The message goes after the prefix; two bytes stay free for the line end.
    const int nRoom = DBG_LINE_SIZE - 2 - nLen;
    va_list args;
    va_start(args, pszFormat);
    // The run time's formatter reports a cut line by -1 and then leaves no terminator.
    int n = _vsnprintf(szLine + nLen, nRoom - 1, pszFormat ? pszFormat : "", args);
    va_end(args);
    nLen += (n < 0 || n > nRoom - 1) ? nRoom - 1 : n;
    szLine[nLen] = '\0';

    if (pContext->m_nCallFlags & DBG_CALL_CRLF) {
        if (nLen >= 1 && szLine[nLen - 1] == '\n') {
            if (nLen < 2 || szLine[nLen - 2] != '\r') {
                szLine[nLen - 1] = '\r';
                szLine[nLen++] = '\n';
            }
        } else {
            szLine[nLen++] = '\r';
            szLine[nLen++] = '\n';
        }
        szLine[nLen] = '\0';
    }

    if ((nFlags & DBG_RING_BUFFER) && state.pRingBuffer) {
        RingWrite(state, szLine, nLen);
        return;
    }
    if (nFlags & DBG_DEBUGGER)
        OutputDebugStringA(szLine);
    HANDLE hFile = nLevel == DBG_CRASH_CHANNEL ? CrashFile(state) : state.aChannelFiles[nLevel];
    if (hFile)
        WriteToFile(hFile, szLine, nLen);
}

void DbgSetTraceLevel(int nLevel)
{
    if ((nLevel >= 0 && nLevel <= 9) || nLevel == DBG_CRASH_CHANNEL)
        g_State.nMaxLevel = nLevel;
}

void DbgSetChannelFile(int nChannel, const char* pszPath, unsigned nMode)
{
    if (nChannel == -1) {
        for (int i = 0; i < DBG_CHANNELS; ++i)
            DbgSetChannelFile(i, pszPath, nMode);
    } else if (nChannel >= 0 && nChannel < DBG_CHANNELS) {
        if (g_State.aChannelFiles[nChannel])
            CloseHandle(g_State.aChannelFiles[nChannel]);
        g_State.aChannelFiles[nChannel] = nullptr;
        HANDLE h = OpenChannelFile(g_State, nChannel, pszPath, nMode);
        snprintf(g_State.aChannelPaths[nChannel], MAX_PATH, "%s", h ? pszPath : "");
        g_State.aChannelFiles[nChannel] = h;
    } else if (nChannel == DBG_CRASH_CHANNEL) {
        HANDLE hOld = InterlockedExchangePointer(const_cast<PVOID*>(&g_State.hCrashFile), nullptr);
        if (hOld)
            CloseHandle(hOld);
        snprintf(g_State.szCrashFile, sizeof g_State.szCrashFile, "%s", pszPath ? pszPath : "");
        g_State.nCrashOpenMode = nMode;
    }
}

void DbgResetChannels()
{
    for (int i = 0; i < DBG_CHANNELS; ++i)
        g_State.aChannelFlags[i] = DBG_DEFAULT_CHANNEL_FLAGS;
}
