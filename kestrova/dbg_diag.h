// dbg_diag.h: the diagnostic half of the trace module: the process's symbol handler, the
// call-context text that a channel can put in front of its lines (channel flag bits
// 0x700 and their companions), and the fatal report.
//
// The symbol handler is set up when the first call context is asked for (reading the
// symbols of every module of the process takes long, and only a channel that selects
// call contexts needs them) and released by the last trace context (dbg_util.cpp calls
// SymbolCleanUp). Call contexts of several threads take their turns. A named mutex marks that one module of the process
// has initialised it, so that several modules carrying the trace module share one handler.
#pragma once

#include <string>

class DbgTraceContext;

namespace __dbg_util
{

// Bits of the call-context selection (the channel word's bits of 0x1CBF00).
enum DbgContextFlags : unsigned {
    DBG_CTX_NAME = 0x100,          // the function name
    DBG_CTX_SIGNATURE = 0x200,     // the full signature
    DBG_CTX_VALUES = 0x400,        // the full signature with the argument values
    DBG_CTX_OFFSET = 0x800,        // " + n bytes" into the function
    DBG_CTX_NO_TEMPLATES = 0x1000, // template arguments cut to "<>"
    DBG_CTX_BARE_TEXTS = 0x2000,   // text arguments as the text alone
    DBG_CTX_DECORATED = 0x8000,    // the decorated name as the symbols give it
    DBG_CTX_DECIMAL = 0x40000,     // with 0x80000 clear: decimal view of the values
    DBG_CTX_HEXADECIMAL = 0x80000, // with 0x40000 clear: hexadecimal view of the values
    DBG_CTX_HEX_OFFSET = 0x100000, // the offset in hexadecimal
};
const unsigned DBG_CTX_PASSED = 0x1CBF00; // channel bits that reach the call context

// The call context of the calling thread: the text of the first caller outside the trace
// module, after skipping the symbol set-up's frame counts plus nExtraSkip frames; empty
// when the thread context cannot be read. At most nSize - 1 characters.
int DbgCallContext(const DbgTraceContext& ctx, unsigned nFlags, int nExtraSkip, char* pszOut, int nSize);

// Tells the user "Unexpected problem" (bUnexpected) or "Deadlock" with the report path,
// closes hHandle and ends the process with exit code 1.
[[noreturn]] void DbgFatalReport(int bUnexpected, void* hHandle, const char* pszReportPath, const char* pszCaption,
                                 const char* pszProgram);

struct DbgSharedState;

// The first trace context of a module: the fatal report becomes the report handler.
void DiagSetUp(DbgSharedState& state);

// The symbol functions serve one thread at a time: a call context holds this lock while it
// walks the stack and looks names up. The first holder sets the symbol handler up.
class SymbolLock
{
public:
    explicit SymbolLock(const DbgTraceContext& ctx);
    ~SymbolLock();
    SymbolLock(const SymbolLock&) = delete;
    SymbolLock& operator=(const SymbolLock&) = delete;

private:
    DbgSharedState& m_state;
};

// Releases the symbol handler; run by the last trace context.
void SymbolCleanUp(DbgSharedState& state);

// The symbol search path: the program folder, the environment's symbol paths (without
// symbol servers) and the folders of all loaded modules.
std::string SymbolSearchPath();

// The text of one stack frame for the flag word. pszName is the symbol's name as the
// symbols give it (null without a symbol); pszSignature, when not null, a full signature
// "name(type, type)" built from the debug types for a name that carries none; pArgs the
// frame's argument area.
std::string FrameText(unsigned nFlags, unsigned nAddress, const char* pszName, const char* pszSignature,
                      unsigned nDisplacement, const unsigned* pArgs);

} // namespace __dbg_util
