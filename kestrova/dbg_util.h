// dbg_util.h: Kestrova's trace log.
//
// Every source file that includes this header owns one trace context. A call
//
//     DbgTrace(3, "[CMainFrame::StartRecording]");
//     DbgTrace(1, "  Error: Could not stop Video Recorder, hr=0x%08x", hr);
//
// stores its file and line in that context and writes one line to the channel whose
// number is the level (0 always, 1 errors, 2 warnings, 3 method entry, 4 to 7 details;
// -2 the crash channel), prefixed with the time and the thread id and ended by CR LF.
// The format must be a literal: text that comes from elsewhere goes through "%s". Formats
// follow the system C run time's rules ("%I64d" for 64-bit values; pass a CString as
// (LPCTSTR)str).
//
// The header stays light (no <windows.h>) so that every module, filters included, can
// use it. The call takes no lock and may be made from any thread.
#pragma once

namespace __dbg_util
{
struct DbgSharedState;
}

// Bits of a channel's flag word. Kestrova's channels hold DBG_DEFAULT_CHANNEL_FLAGS.
enum DbgChannel : unsigned {
    DBG_TIME = 0x1,             // time of day
    DBG_SOURCE = 0x2,           // source file and line
    DBG_PROCESS_ID = 0x4,       // process id
    DBG_THREAD_ID = 0x8,        // thread id
    DBG_PROCESS_TIME = 0x10,    // process time
    DBG_THREAD_TIME = 0x20,     // thread time
    DBG_CPU_TIME = 0x40,        // with 0x10/0x20: CPU time used instead of time since creation
    DBG_CALL_CONTEXT = 0x700,   // name (and arguments) of the tracing function
    DBG_MICROSECONDS = 0x10000, // microseconds in the time of day and in the times
    DBG_HEX_IDS = 0x20000,      // ids in hexadecimal
    DBG_DEBUGGER = 0x400000,    // line to OutputDebugStringA
    DBG_RING_BUFFER = 0x800000, // line to the ring buffer only, when one is set
};

const unsigned DBG_DEFAULT_CHANNEL_FLAGS = DBG_DEBUGGER | DBG_MICROSECONDS | DBG_THREAD_ID | DBG_TIME;

// Call flags stored by every call site: build the prefix, end the line with CR LF.
const unsigned DBG_CALL_PREFIX = 0x1;
const unsigned DBG_CALL_CRLF = 0x2;

// Modes of DbgSetChannelFile.
const unsigned DBG_FILE_WRITE_THROUGH = 0x1;
const unsigned DBG_FILE_TRUNCATE = 0x2;

// The crash channel's level and channel number.
const int DBG_CRASH_CHANNEL = -2;

class DbgTraceContext
{
public:
    DbgTraceContext();
    ~DbgTraceContext();
    DbgTraceContext(const DbgTraceContext&) = delete;
    DbgTraceContext& operator=(const DbgTraceContext&) = delete;

    // Records the call site; used by the DbgTrace macro.
    DbgTraceContext* At(const char* pszFile, int nLine)
    {
        m_pszFile = pszFile;
        m_nLine = nLine;
        m_nCallFlags = DBG_CALL_PREFIX | DBG_CALL_CRLF;
        return this;
    }

    const char* m_pszFile; // source file of the latest call
    int m_nLine;           // its line
    unsigned m_nCallFlags; // call flags of the latest call
    __dbg_util::DbgSharedState& m_State;
    long long m_nFrequency;   // counter ticks per second; 0 without a performance counter
    long long m_nLocalOffset; // local time minus counter time, 100 ns units
    long long m_nUtcOffset;   // UTC time minus counter time, 100 ns units
};

// The trace call itself. Call sites use the DbgTrace(level, format, ...) macro below.
void DbgTrace(DbgTraceContext* pContext, int nLevel, const char* pszFormat, ...)
    __attribute__((format(ms_printf, 3, 4)));

// Highest level written: 0 to 9, or -2 (crash lines only). Other values are ignored.
void DbgSetTraceLevel(int nLevel);

// Channel 0 to 9 opens pszPath for that channel, -1 for all ten; -2 sets the crash file
// (opened by its next line). Other channel numbers do nothing.
void DbgSetChannelFile(int nChannel, const char* pszPath, unsigned nMode);

// All ten channels back to DBG_DEFAULT_CHANNEL_FLAGS.
void DbgResetChannels();

// The trace context of this source file.
static DbgTraceContext g_DbgTraceContext;

#define DbgTrace(level, ...) DbgTrace(g_DbgTraceContext.At(__FILE__, __LINE__), (level), __VA_ARGS__)
