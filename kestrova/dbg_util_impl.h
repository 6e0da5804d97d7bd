// dbg_util_impl.h: the process-wide state of the trace log and the steps of a trace
// line, for the trace module itself, the crash diagnostics and the tests.
#pragma once

#include <windows.h>

#include "dbg_util.h"

namespace __dbg_util
{

const int DBG_CHANNELS = 10;
const int DBG_LINE_SIZE = 20480;  // bytes of one formatted line, terminating zero included
const int DBG_PREFIX_SIZE = 1024; // characters of the prefix

typedef void (*DbgReportHandler)(BOOL bUnexpected, HANDLE hHandle, const char* pszReportPath, const char* pszCaption,
                                 const char* pszProgram);

struct DbgSharedState {
    volatile LONG nMaxLevel;
    unsigned aChannelFlags[DBG_CHANNELS];
    HANDLE aChannelFiles[DBG_CHANNELS];
    char aChannelPaths[DBG_CHANNELS][MAX_PATH];
    unsigned nCrashFlags;
    unsigned nCrashOpenMode;
    char szCrashFile[MAX_PATH];
    HANDLE volatile hCrashFile;
    DbgReportHandler pfnReport;
    char* pRingBuffer;
    volatile LONG nRingPos;
    volatile LONG nRingSize;
    volatile LONG nRingWrap;
    LONG aFrameSkip[2];
    volatile LONG nContexts;
    // The symbol handler: its lock (the symbol functions serve one thread at a time), set
    // up or not (a failed set-up counts: see the frame-skip counts), and the mutex when
    // this module initialised it for the process.
    volatile LONG nSymbolLock;
    BOOL bSymbolsSetUp;
    HANDLE hSymbolMutex;
    // The counter calibration made by the first context, copied by every later one.
    long long nFrequency;
    long long nLocalOffset;
    long long nUtcOffset;
};

DbgSharedState& State();

// Writes the prefix of a line for the channel flag word into pszOut (DBG_PREFIX_SIZE
// characters at most); returns its length.
int BuildPrefix(const DbgTraceContext& ctx, unsigned nFlags, char* pszOut);

// Copies a line (n characters and its terminating zero) into the ring buffer.
void RingWrite(DbgSharedState& state, const char* pszLine, int n);

// Points the ring-buffer sink at a buffer of nSize bytes plus room for one longest line
// (nSize + DBG_LINE_SIZE bytes in all); null removes it.
void SetRingBuffer(char* pBuffer, LONG nSize);

} // namespace __dbg_util
