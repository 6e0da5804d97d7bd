// FuzzWatch.cpp: findings. A fault on the loop thread (access violation, stack overflow,
// abort) wakes a reporter thread, which keeps the input and ends the process, since the
// faulting thread may have no stack left; a watchdog thread does the same for an input
// that runs too long.
#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "FuzzDriver.h"
#include "FuzzRun.h"

FuzzRun g_run;

namespace
{
HANDLE g_hFault; // set by the fault handler
// What the fault was, kept by the handler without formatting: a thread out of stack has
// little room left.
EXCEPTION_RECORD g_fault;
volatile LONG g_bReported;
unsigned g_nHangSeconds = 10;

DWORD Crc32(const uint8_t* pData, size_t nSize)
{
    DWORD nCrc = 0xFFFFFFFFu;
    for (size_t i = 0; i < nSize; ++i) {
        nCrc ^= pData[i];
        for (int k = 0; k < 8; ++k)
            nCrc = (nCrc & 1) ? 0xEDB88320u ^ (nCrc >> 1) : nCrc >> 1;
    }
    return ~nCrc;
}

const char* FaultName(DWORD nCode)
{
    switch (nCode) {
    case EXCEPTION_ACCESS_VIOLATION:
        return "access violation";
    case EXCEPTION_STACK_OVERFLOW:
        return "stack overflow";
    case EXCEPTION_ILLEGAL_INSTRUCTION:
        return "illegal instruction";
    case EXCEPTION_PRIV_INSTRUCTION:
        return "privileged instruction";
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
        return "integer division by zero";
    case EXCEPTION_INT_OVERFLOW:
        return "integer overflow";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
        return "array bounds exceeded";
    case EXCEPTION_DATATYPE_MISALIGNMENT:
        return "misaligned data";
    case EXCEPTION_IN_PAGE_ERROR:
        return "page error";
    case 0xC0000374:
        return "heap corruption";
    case 0xC0000409:
        return "stack buffer overrun";
    default:
        return NULL;
    }
}

// First in line for every exception of the process: only the faults of the loop thread
// while it runs an input count, all else goes on as usual.
LONG CALLBACK OnException(EXCEPTION_POINTERS* pInfo)
{
    const EXCEPTION_RECORD* pRecord = pInfo->ExceptionRecord;
    const char* pszName = FaultName(pRecord->ExceptionCode);
    if (!pszName || !g_run.bInside)
        return EXCEPTION_CONTINUE_SEARCH;
    g_fault = *pRecord;
    SetEvent(g_hFault);
    Sleep(INFINITE);
    return EXCEPTION_CONTINUE_SEARCH;
}

void OnAbort(int)
{
    FuzzFinding("crash", "abort");
}

DWORD WINAPI Reporter(LPVOID)
{
    WaitForSingleObject(g_hFault, INFINITE);
    char szWhat[160];
    unsigned long nAt = static_cast<unsigned long>(reinterpret_cast<uintptr_t>(g_fault.ExceptionAddress));
    if (g_fault.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && g_fault.NumberParameters >= 2)
        wsprintfA(szWhat, "%s (%s of 0x%08lx) at 0x%08lx", FaultName(g_fault.ExceptionCode),
                  g_fault.ExceptionInformation[0] ? "write" : "read",
                  static_cast<unsigned long>(g_fault.ExceptionInformation[1]), nAt);
    else
        wsprintfA(szWhat, "%s at 0x%08lx", FaultName(g_fault.ExceptionCode), nAt);
    FuzzFinding("crash", szWhat);
}

DWORD WINAPI Watchdog(LPVOID)
{
    for (;;) {
        Sleep(200);
        if (g_run.bInside && GetTickCount() - g_run.nStartTick > g_nHangSeconds * 1000u) {
            char szWhat[64];
            wsprintfA(szWhat, "still running after %u s", g_nHangSeconds);
            FuzzFinding("hang", szWhat);
        }
    }
}
} // namespace

double FuzzSeconds()
{
    static LARGE_INTEGER s_frequency;
    if (!s_frequency.QuadPart)
        QueryPerformanceFrequency(&s_frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(s_frequency.QuadPart);
}

std::string FuzzKeepInput(const char* pszPrefix, const uint8_t* pData, size_t nSize, bool bCrc)
{
    char szName[MAX_PATH + 64];
    if (bCrc)
        wsprintfA(szName, "%s/%s%08lx.bin", g_run.strOut.c_str(), pszPrefix, Crc32(pData, nSize));
    else
        wsprintfA(szName, "%s/%s.bin", g_run.strOut.c_str(), pszPrefix);
    HANDLE hFile = CreateFileA(szName, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile != INVALID_HANDLE_VALUE) {
        DWORD nWritten = 0;
        WriteFile(hFile, pData, static_cast<DWORD>(nSize), &nWritten, NULL);
        CloseHandle(hFile);
    }
    return szName;
}

void FuzzPrintResult(unsigned nCrashes, unsigned nHangs)
{
    double dSeconds = FuzzSeconds() - g_run.dStartSeconds;
    printf("result: driver=%s executions=%llu crashes=%u hangs=%u seconds=%.1f per_second=%.0f slowest_ms=%.3f "
           "slowest=%s corpus=%u found=%u\n",
           g_run.strName.c_str(), static_cast<unsigned long long>(g_run.nExecutions), nCrashes, nHangs, dSeconds,
           dSeconds > 0 ? static_cast<double>(g_run.nExecutions) / dSeconds : 0.0, g_run.dSlowestMs,
           g_run.strSlowest.empty() ? "-" : g_run.strSlowest.c_str(), static_cast<unsigned>(g_run.nSeeds),
           static_cast<unsigned>(g_run.nFound));
    fflush(stdout);
}

void FuzzFinding(const char* pszKind, const char* pszWhat)
{
    if (InterlockedExchange(&g_bReported, 1))
        Sleep(INFINITE);
    bool bHang = strcmp(pszKind, "hang") == 0;
    std::string strFile = FuzzKeepInput(bHang ? "hang-" : "crash-", g_run.pInput, g_run.nInput);
    printf("finding: %s %s (%u bytes): %s\n", pszKind, strFile.c_str(), static_cast<unsigned>(g_run.nInput), pszWhat);
    FuzzPrintResult(bHang ? 0 : 1, bHang ? 1 : 0);
    TerminateProcess(GetCurrentProcess(), bHang ? 71 : 70);
    ExitProcess(bHang ? 71 : 70);
}

void FuzzCheck(bool bCondition, const char* pszWhat)
{
    if (!bCondition) {
        std::string strWhat = std::string("check failed: ") + pszWhat;
        FuzzFinding("crash", strWhat.c_str());
    }
}

void FuzzWatch(unsigned nHangSeconds)
{
    g_nHangSeconds = nHangSeconds ? nHangSeconds : 1;
    g_hFault = CreateEventA(NULL, TRUE, FALSE, NULL);
    AddVectoredExceptionHandler(1, OnException);
    signal(SIGABRT, OnAbort);
    // The system's libraries have run times of their own: an assertion that fails in one
    // of them (a damaged file read through Video for Windows) aborts through its run time,
    // which would end the process before this one's handler hears of it.
    typedef void(__cdecl * SignalHandler)(int);
    typedef SignalHandler(__cdecl * SignalProc)(int, SignalHandler);
    for (const char* pszRunTime : {"msvcrt.dll", "ucrtbase.dll"}) {
        HMODULE hRunTime = LoadLibraryA(pszRunTime);
        SignalProc pfnSignal = hRunTime ? reinterpret_cast<SignalProc>(GetProcAddress(hRunTime, "signal")) : NULL;
        if (pfnSignal)
            pfnSignal(SIGABRT, OnAbort);
    }
    // A crash dialog of the system would wait for somebody forever.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    CloseHandle(CreateThread(NULL, 64 * 1024, Reporter, NULL, 0, NULL));
    CloseHandle(CreateThread(NULL, 64 * 1024, Watchdog, NULL, 0, NULL));
}

const uint8_t* FuzzGuardedCopy(const uint8_t* pData, size_t nSize)
{
    static uint8_t* s_pRegion;
    static size_t s_nRoom; // readable bytes before the guard page
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const size_t nPage = info.dwPageSize;
    const size_t MAX_COPY = 16 * 1024 * 1024;
    if (nSize > MAX_COPY)
        nSize = MAX_COPY;
    if (!s_pRegion || nSize > s_nRoom) {
        if (s_pRegion)
            VirtualFree(s_pRegion, 0, MEM_RELEASE);
        s_nRoom = (nSize + nPage - 1) / nPage * nPage;
        if (s_nRoom < 64 * 1024)
            s_nRoom = 64 * 1024;
        s_pRegion =
            static_cast<uint8_t*>(VirtualAlloc(NULL, s_nRoom + nPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD nOld;
        VirtualProtect(s_pRegion + s_nRoom, nPage, PAGE_NOACCESS, &nOld);
    }
    uint8_t* pCopy = s_pRegion + s_nRoom - nSize;
    if (nSize)
        memcpy(pCopy, pData, nSize);
    return pCopy;
}
