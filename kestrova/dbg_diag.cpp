// dbg_diag.cpp: the symbol handler of the process, the call context of a trace line and
// the fatal report.
#include "dbg_diag.h"

#include "dbg_util_impl.h"

#include <dbghelp.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

namespace __dbg_util
{

namespace
{

const DWORD SYMBOL_OPTIONS = SYMOPT_DEFERRED_LOADS | SYMOPT_LOAD_LINES;
const DWORD MAX_SYMBOL_NAME = 2000;

// Debug-type tags and basic types of the symbol handler.
enum { TAG_UDT = 11, TAG_ENUM = 12, TAG_POINTER = 14, TAG_ARRAY = 15, TAG_BASE = 16, TAG_TYPEDEF = 17 };
enum {
    BT_VOID = 1,
    BT_CHAR = 2,
    BT_WCHAR = 3,
    BT_INT = 6,
    BT_UINT = 7,
    BT_FLOAT = 8,
    BT_BOOL = 10,
    BT_LONG = 13,
    BT_ULONG = 14
};

// Cuts at the last separator of either kind and drops it: "C:\app\x.exe" gives "C:\app". A bare
// file name gives an empty string, which the callers test for.
std::string FolderOf(const char* pszPath)
{
    const char* pCut = nullptr;
    for (const char* p = pszPath; *p; ++p)
        if (*p == '\\' || *p == '/')
            pCut = p;
    return pCut ? std::string(pszPath, pCut - pszPath) : std::string();
}

// Some systems name the modules without their folders: the folder comes from the module.
BOOL CALLBACK CollectModuleFolder(PCSTR pszModule, ULONG nBase, ULONG, PVOID pParam)
{
    char szPath[MAX_PATH];
    DWORD n = GetModuleFileNameA(reinterpret_cast<HMODULE>(nBase), szPath, sizeof szPath);
    // A return equal to the buffer size means the path was truncated. Such a path and a failed
    // call (0) both fall back to the name the enumeration passed in.
    std::string folder = FolderOf(n && n < sizeof szPath ? szPath : pszModule);
    // Many modules share a folder; the set keeps one entry for it. An empty folder would add an
    // empty element to the search path.
    if (!folder.empty())
        static_cast<std::set<std::string>*>(pParam)->insert(folder);
    // TRUE keeps the enumeration going to the next module.
    return TRUE;
}

// This module's own symbols, for a module whose process already has a symbol handler.
void LoadOwnModuleSymbols(const void* pInModule)
{
    HMODULE hKernel = GetModuleHandleA("kernel32.dll");
    typedef HANDLE(WINAPI * SnapshotProc)(DWORD, DWORD);
    typedef BOOL(WINAPI * ModuleProc)(HANDLE, MODULEENTRY32*);
    // The snapshot functions are looked up at run time, so this module still loads where kernel32
    // does not export them. In that case its symbols are simply not added.
    SnapshotProc pfnSnapshot = reinterpret_cast<SnapshotProc>(GetProcAddress(hKernel, "CreateToolhelp32Snapshot"));
    ModuleProc pfnFirst = reinterpret_cast<ModuleProc>(GetProcAddress(hKernel, "Module32First"));
    ModuleProc pfnNext = reinterpret_cast<ModuleProc>(GetProcAddress(hKernel, "Module32Next"));
    if (!pfnSnapshot || !pfnFirst || !pfnNext)
        return;
    HANDLE hSnapshot = pfnSnapshot(TH32CS_SNAPMODULE, GetCurrentProcessId());
    // A failed snapshot is reported as INVALID_HANDLE_VALUE, not as null.
    if (hSnapshot == INVALID_HANDLE_VALUE)
        return;
    MODULEENTRY32 entry = {};
    // Module32First fails unless the structure size is filled in beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL bMore = pfnFirst(hSnapshot, &entry); bMore; bMore = pfnNext(hSnapshot, &entry)) {
        const BYTE* p = static_cast<const BYTE*>(pInModule);
        // The end of the range is exclusive: a module at 0x10000000 with size 0x5000 holds
        // 0x10004FFF but not 0x10005000. An address on the stack or heap matches no module, and
        // then nothing is loaded.
        if (p >= entry.modBaseAddr && p < entry.modBaseAddr + entry.modBaseSize) {
            // Base and size are passed explicitly because the handler was initialised by another
            // module, whose module list need not contain this one.
            SymLoadModule(GetCurrentProcess(), nullptr, entry.szExePath, entry.szModule,
                          reinterpret_cast<DWORD>(entry.modBaseAddr), entry.modBaseSize);
            break;
        }
    }
    CloseHandle(hSnapshot);
}

// The name of a debug type, as this compiler's demangler would spell it.
std::string TypeName(ULONG64 nBase, DWORD nType, int nDepth = 0)
{
    HANDLE hProcess = GetCurrentProcess();
    DWORD nTag = 0;
    // The depth limit ends the recursion on long or circular type chains. "?" stands in for
    // whatever cannot be resolved, so a signature is still produced.
    if (nDepth > 8 || !SymGetTypeInfo(hProcess, nBase, nType, TI_GET_SYMTAG, &nTag))
        return "?";
    if (nTag == TAG_POINTER || nTag == TAG_TYPEDEF) {
        DWORD nSub = 0;
        SymGetTypeInfo(hProcess, nBase, nType, TI_GET_TYPE, &nSub);
        // A pointer adds its "*" after the text of its target, and a typedef adds nothing and
        // vanishes into its target. A char** is resolved as "char", then "char*", then "char**".
        return TypeName(nBase, nSub, nDepth + 1) + (nTag == TAG_POINTER ? "*" : "");
    }
    if (nTag == TAG_BASE) {
        DWORD nBaseType = 0;
        ULONG64 nLength = 0;
        SymGetTypeInfo(hProcess, nBase, nType, TI_GET_BASETYPE, &nBaseType);
        SymGetTypeInfo(hProcess, nBase, nType, TI_GET_LENGTH, &nLength);
        switch (nBaseType) {
        case BT_VOID:
            return "void";
        case BT_CHAR:
            return "char";
        case BT_WCHAR:
            return "wchar_t";
        case BT_INT:
            // The basic type gives only the kind of number; the length in bytes picks the C++
            // name. A BT_INT of 2 bytes is "short", one of 8 bytes "long long", and a length that
            // could not be read (0) ends as "int".
            return nLength == 1 ? "signed char" : nLength == 2 ? "short" : nLength == 8 ? "long long" : "int";
        case BT_UINT:
            return nLength == 1   ? "unsigned char"
                   : nLength == 2 ? "unsigned short"
                   : nLength == 8 ? "unsigned long long"
                                  : "unsigned int";
        case BT_FLOAT:
            return nLength == 4 ? "float" : nLength == 8 ? "double" : "long double";
        case BT_BOOL:
            return "bool";
        case BT_LONG:
            return "long";
        case BT_ULONG:
            return "unsigned long";
        default:
            return "?";
        }
    }
    WCHAR* pszName = nullptr;
    std::string name = "?";
    // Structures, enumerations and the remaining tags are shown by their own name. The handler
    // allocates that string and the caller must release it with LocalFree.
    if (SymGetTypeInfo(hProcess, nBase, nType, TI_GET_SYMNAME, &pszName) && pszName) {
        char szName[MAX_SYMBOL_NAME];
        WideCharToMultiByte(CP_ACP, 0, pszName, -1, szName, sizeof szName, nullptr, nullptr);
        LocalFree(pszName);
        name = szName;
    }
    return nTag == TAG_ARRAY ? name + "[]" : name;
}

// "name(type, type)" from the debug types of the function at an address, for symbols
// whose names carry no parameter list. A member's own object pointer travels in a
// register with this compiler and is left out.
std::string SignatureFromTypes(DWORD nAddress, const char* pszName)
{
    // SYMBOL_INFO ends in a one-character name array, and the name runs on into the extra bytes
    // behind it. MaxNameLen tells the handler how far it may write.
    char aBuffer[sizeof(SYMBOL_INFO) + MAX_SYMBOL_NAME] = {};
    SYMBOL_INFO* pSymbol = reinterpret_cast<SYMBOL_INFO*>(aBuffer);
    pSymbol->SizeOfStruct = sizeof(SYMBOL_INFO);
    pSymbol->MaxNameLen = MAX_SYMBOL_NAME;
    DWORD64 nDisplacement = 0;
    HANDLE hProcess = GetCurrentProcess();
    // A type index of 0 means that the symbol has no type information. The empty result makes
    // FrameText work from the name alone.
    if (!SymFromAddr(hProcess, nAddress, &nDisplacement, pSymbol) || !pSymbol->TypeIndex)
        return std::string();
    ULONG64 nBase = pSymbol->ModBase;
    DWORD nCount = 0;
    if (!SymGetTypeInfo(hProcess, nBase, pSymbol->TypeIndex, TI_GET_CHILDRENCOUNT, &nCount) || nCount > 64)
        return std::string();
    // The structure starts with two ULONGs, Count and Start, followed by the child ids. Three
    // parameters therefore need 2 + 3 = 5 elements.
    std::vector<ULONG> params(2 + nCount);
    TI_FINDCHILDREN_PARAMS* pChildren = reinterpret_cast<TI_FINDCHILDREN_PARAMS*>(params.data());
    pChildren->Count = nCount;
    pChildren->Start = 0;
    // A function without parameters skips the query and ends as "name()".
    if (nCount && !SymGetTypeInfo(hProcess, nBase, pSymbol->TypeIndex, TI_FINDCHILDREN, pChildren))
        return std::string();
    std::string name = pszName;
    size_t nScope = name.rfind("::");
    // Everything before the last "::" is taken as the class: "ns::Widget::Draw" gives
    // "ns::Widget". A first parameter of type "ns::Widget*" is then the object pointer. Listing it
    // would shift the later values by one word, since it has no place on the stack.
    std::string owner = nScope == std::string::npos ? std::string() : name.substr(0, nScope);
    std::string list;
    for (DWORD i = 0; i < nCount; ++i) {
        DWORD nType = 0;
        SymGetTypeInfo(hProcess, nBase, pChildren->ChildId[i], TI_GET_TYPE, &nType);
        std::string type = TypeName(nBase, nType);
        if (i == 0 && !owner.empty() && type == owner + "*")
            continue;
        list += (list.empty() ? "" : ", ") + type;
    }
    return name + "(" + list + ")";
}

} // namespace

std::string SymbolSearchPath()
{
    char szModule[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, szModule, sizeof szModule);
    // The comma expression terminates the buffer before FolderOf scans it. A failed or truncated
    // module path leaves the string empty, and "." takes its place below.
    std::string path = n && n < sizeof szModule ? FolderOf((szModule[n] = '\0', szModule)) : std::string();
    if (path.empty())
        path = ".";
    for (const char* pszVariable : {"_NT_SYMBOL_PATH", "_NT_ALTERNATE_SYMBOL_PATH", "SYSTEMROOT"}) {
        char szValue[4096];
        DWORD nValue = GetEnvironmentVariableA(pszVariable, szValue, sizeof szValue);
        // 0 means unset or empty. For a value that does not fit, the call returns the size it
        // needs, and the variable is left out rather than used in part.
        if (nValue == 0 || nValue >= sizeof szValue)
            continue;
        std::string value = szValue;
        // The lower-case copy serves the test alone; the value is appended with its own spelling.
        std::string lower = value;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return static_cast<char>(tolower(c)); });
        if (lower.find("symsrv*") == std::string::npos)
            path += ";" + value;
    }
    std::set<std::string> folders;
    // The set delivers the folders sorted and without duplicates, after the program folder and the
    // environment's paths, so those are searched first.
    EnumerateLoadedModules(GetCurrentProcess(), CollectModuleFolder, &folders);
    for (const std::string& folder : folders)
        path += ";" + folder;
    return path;
}

void DiagSetUp(DbgSharedState& state)
{
    state.pfnReport = DbgFatalReport;
}

namespace
{

void InitSymbols(const DbgTraceContext& ctx)
{
    DbgSharedState& state = ctx.m_State;
    SymSetOptions(SYMBOL_OPTIONS);

    char szMutex[64];
    // The process id makes the name unique to this process: id 1234 gives
    // "z__dbg_util__mutex_01234". No thread waits on this mutex; its existence is the signal.
    snprintf(szMutex, sizeof szMutex, "z__dbg_util__mutex_%05u", static_cast<unsigned>(GetCurrentProcessId()));
    HANDLE hMutex = CreateMutexA(nullptr, FALSE, szMutex);
    // CreateMutexA returns a valid handle for an existing mutex too, so only the last error tells
    // the cases apart. It must be read before another call changes it.
    if (hMutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        // Another module of this process owns the handler: add this module to it.
        CloseHandle(hMutex);
        LoadOwnModuleSymbols(&ctx);
    } else {
        state.hSymbolMutex = hMutex;
        // TRUE makes the handler enumerate the modules already loaded in the process. The -1
        // entries record a failure, and SymbolCleanUp tests them before it calls SymCleanup.
        if (!SymInitialize(GetCurrentProcess(), SymbolSearchPath().c_str(), TRUE)) {
            state.aFrameSkip[0] = state.aFrameSkip[1] = -1;
            return;
        }
    }
    // DbgCallContext adds both counts: 1 + 2 = 3, so frame 3 is the first candidate when
    // nExtraSkip is 0.
    state.aFrameSkip[0] = 1;
    state.aFrameSkip[1] = 2;
}

} // namespace

SymbolLock::SymbolLock(const DbgTraceContext& ctx) : m_state(ctx.m_State)
{
    // Spins until the lock word goes from 0 to 1, giving up the time slice between attempts. The
    // lock is not recursive: a thread that takes it twice waits for itself forever.
    while (InterlockedCompareExchange(&m_state.nSymbolLock, 1, 0) != 0)
        Sleep(0);
    if (!m_state.bSymbolsSetUp) {
        // The flag is set before the set-up and stays set if that fails, so a failure is not
        // retried at each call context. Holding the lock keeps a second thread from starting the
        // set-up.
        m_state.bSymbolsSetUp = TRUE;
        InitSymbols(ctx);
    }
}

SymbolLock::~SymbolLock()
{
    InterlockedExchange(&m_state.nSymbolLock, 0);
}

void SymbolCleanUp(DbgSharedState& state)
{
    // A module that joined another module's handler holds no mutex and must leave the handler to
    // its owner.
    if (!state.hSymbolMutex)
        return;
    if (state.aFrameSkip[0] >= 0)
        SymCleanup(GetCurrentProcess());
    // The name is given up after the handler is released. In the other order another module could
    // find the name free and initialise a handler that still exists. No lock is taken here, so no
    // call context may be running.
    CloseHandle(state.hSymbolMutex);
    state.hSymbolMutex = nullptr;
    state.bSymbolsSetUp = FALSE;
    state.aFrameSkip[0] = state.aFrameSkip[1] = -1;
}

// Inlining would remove this function's own frame from the stack, and the skip counts would then
// pass over one real caller too many.
__attribute__((noinline)) int DbgCallContext(const DbgTraceContext& ctx, unsigned nFlags, int nExtraSkip, char* pszOut,
                                             int nSize)
{
    if (nSize <= 0)
        return 0;
    // The text starts out empty, so a walk that finds no suitable frame still leaves a terminated
    // string.
    pszOut[0] = '\0';
    SymbolLock lock(ctx);
    // This function's own place is the start of the walk.
    CONTEXT context = {};
    context.ContextFlags = CONTEXT_FULL;
    DWORD nEip, nEsp, nEbp;
    // The call pushes the address of the next instruction and the pop fetches it, which is how
    // 32-bit code reads its own instruction pointer. The stack is level again before esp is
    // copied.
    __asm__ volatile("call 1f\n1: popl %0\n\tmovl %%esp, %1\n\tmovl %%ebp, %2" : "=r"(nEip), "=r"(nEsp), "=r"(nEbp));
    context.Eip = nEip;
    context.Esp = nEsp;
    context.Ebp = nEbp;

    const DbgSharedState& state = ctx.m_State;
    // After a failed set-up the counts add up to -2. With nExtraSkip at 0 the captured place then
    // qualifies as frame 0 and is not skipped.
    int nSkip = state.aFrameSkip[0] + state.aFrameSkip[1] + nExtraSkip;
    HANDLE hProcess = GetCurrentProcess(), hThread = GetCurrentThread();
    STACKFRAME frame = {};
    frame.AddrPC.Offset = context.Eip;
    frame.AddrFrame.Offset = context.Ebp;
    frame.AddrStack.Offset = context.Esp;
    frame.AddrPC.Mode = frame.AddrFrame.Mode = frame.AddrStack.Mode = AddrModeFlat;
    // StackWalk updates the context along with the frame, so the steps must run in order and
    // cannot be repeated. The first successful step yields the starting frame itself, and a zero
    // address marks the end of the stack.
    auto Step = [&](STACKFRAME& f) {
        return StackWalk(IMAGE_FILE_MACHINE_I386, hProcess, hThread, &f, &context, nullptr, SymFunctionTableAccess,
                         SymGetModuleBase, nullptr) &&
               f.AddrPC.Offset != 0;
    };
    // Without a symbol handler the walk cannot start: the captured place is the one frame.
    bool bHave = Step(frame);
    if (!bHave) {
        frame.AddrPC.Offset = context.Eip;
        frame.AddrStack.Offset = context.Esp;
        bHave = true;
    }
    std::vector<char> symbolBuffer(sizeof(IMAGEHLP_SYMBOL) + MAX_SYMBOL_NAME);
    IMAGEHLP_SYMBOL* pSymbol = reinterpret_cast<IMAGEHLP_SYMBOL*>(symbolBuffer.data());
    // The frame limit ends a walk over a damaged stack that leads round in circles.
    for (int nFrame = 0; bHave && nFrame < 256; ++nFrame) {
        // A frame's arguments lie where its caller's stack stood at the call.
        STACKFRAME next = frame;
        // The look-ahead result becomes the current frame at the end of the loop, so the walk
        // advances one step per pass.
        bool bNext = Step(next);
        if (nFrame >= nSkip) {
            unsigned aParams[4] = {frame.Params[0], frame.Params[1], frame.Params[2], frame.Params[3]};
            const unsigned* pArgs = bNext ? reinterpret_cast<const unsigned*>(next.AddrStack.Offset) : aParams;
            pSymbol->SizeOfStruct = sizeof(IMAGEHLP_SYMBOL);
            pSymbol->MaxNameLength = MAX_SYMBOL_NAME;
            DWORD nDisplacement = 0;
            const char* pszName = nullptr;
            if (SymGetSymFromAddr(hProcess, frame.AddrPC.Offset, &nDisplacement, pSymbol))
                pszName = pSymbol->Name;
            std::string signature;
            // Names starting with "?" or "_" may carry their parameters in the decoration, which
            // FrameText decodes, and a name with "(" has its list already. The debug types are
            // consulted just for the plain remainder.
            if (pszName && (nFlags & (DBG_CTX_SIGNATURE | DBG_CTX_VALUES)) && !(nFlags & DBG_CTX_DECORATED) &&
                pszName[0] != '?' && pszName[0] != '_' && !strchr(pszName, '('))
                signature = SignatureFromTypes(frame.AddrPC.Offset, pszName);
            std::string text = FrameText(nFlags, frame.AddrPC.Offset, pszName,
                                         signature.empty() ? nullptr : signature.c_str(), nDisplacement, pArgs);
            // A frame whose text names this namespace belongs to the trace module, and the walk
            // goes on to its caller.
            if (text.find("__dbg_util::") == std::string::npos) {
                snprintf(pszOut, nSize, "%s", text.c_str());
                // snprintf returns the length the full text would have had; strlen gives what
                // fitted into nSize.
                return static_cast<int>(strlen(pszOut));
            }
        }
        frame = next;
        bHave = bNext;
    }
    return 0;
}

void DbgFatalReport(int bUnexpected, void* hHandle, const char* pszReportPath, const char* pszCaption,
                    const char* pszProgram)
{
    // The report path alone may be longer than any fixed buffer: the text is as long as it
    // needs to be.
    std::string text = bUnexpected ? "Unexpected problem" : "Deadlock";
    text += " detected in the program \"";
    text += pszProgram ? pszProgram : "";
    text += "\".\r\n\r\nSee the report file \"";
    text += pszReportPath ? pszReportPath : "";
    text += "\" for more info.";
    // The box holds this thread until the user answers; the handle stays open until then.
    MessageBoxA(nullptr, text.c_str(), pszCaption, MB_ICONERROR);
    if (hHandle)
        CloseHandle(hHandle);
    // TerminateProcess runs no exit handlers or DLL detach code, which after a deadlock could wait
    // for a lock that is never released. The loop behind it keeps the promise not to return.
    TerminateProcess(GetCurrentProcess(), 1);
    for (;;)
        ExitProcess(1);
}

} // namespace __dbg_util
