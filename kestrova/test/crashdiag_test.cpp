// Crash diagnostics: structured exception guards against real faults, the symbol search
// path, frame texts and the call context of a real trace line.
#include "SehGuard.h"
#include "dbg_diag.h"
#include "dbg_util_impl.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace __dbg_util;

// A member function outside any namespace, as the program's classes are.
struct CMainFrame {
    // Kept out of line so that each call has a frame and stack arguments of its own; the
    // CallContext tests look for this function's name and argument values in the trace line.
    __attribute__((noinline)) void StartRecording(int nCount, const char* pszName);
};

void CMainFrame::StartRecording(int nCount, const char* pszName)
{
    // Channel 3 is the one the CallContext tests give a file and flags of their own, so the level
    // here and the index used there have to stay equal.
    DbgTrace(3, "[CMainFrame::StartRecording]");
    __asm__ volatile("" ::: "memory"); // keeps the call from becoming a tail call
}

namespace
{

// Volatile, so the compiler can't work out 5 / 0 in advance and has to leave a real division to
// fail at run time.
volatile int g_nZero = 0;
// The pointer itself is volatile, not the int behind it: each use loads the address at run time,
// which keeps the compiler from seeing the bad store and dropping or rewriting it.
int* volatile g_pNowhere = reinterpret_cast<int*>(8); // an address nothing is mapped at

// Accepts whatever fault it is asked about, so the guard abandons its body and returns FALSE. It
// serves the tests that care about the outcome and not about the code or the registers.
LONG HandleAll(EXCEPTION_POINTERS*)
{
    return EXCEPTION_EXECUTE_HANDLER;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
// Uses up the stack by endless recursion. Each frame takes more than 4096 bytes, so a stack of 1
// MB, for example, holds fewer than 256 of them and the overflow comes quickly.
__attribute__((noinline)) int Recurse(int n)
{
    volatile char aFill[4096];
    aFill[0] = static_cast<char>(n);
    // The array is read after the inner call, so the frame must live on during it. A plain return
    // of Recurse(n + 1) could become a jump that needs no further stack.
    return Recurse(n + 1) + aFill[0];
}
#pragma GCC diagnostic pop

// One way to cause a fault and the code it must arrive with. pfnFault is a plain function pointer,
// so the lambdas in the table cannot capture anything and take their operands from the globals
// above.
struct Fault {
    const char* pszName;
    void (*pfnFault)();
    DWORD nCode;
};

// Most entries fault in the processor; the raised exception comes from software with a code of its
// own, which shows that the guard hands codes on unchanged and doesn't depend on a fixed list.
const Fault FAULTS[] = {
    {"access violation", [] { *g_pNowhere = 1; }, STATUS_ACCESS_VIOLATION},
    {"division by zero",
     [] {
         // The result goes to a volatile, otherwise the division could be dropped as unused and
         // nothing would fault.
         volatile int n = 5 / g_nZero;
         (void)n;
     },
     STATUS_INTEGER_DIVIDE_BY_ZERO},
    {"illegal instruction", [] { __asm__ volatile("ud2"); }, STATUS_ILLEGAL_INSTRUCTION},
    {"privileged instruction", [] { __asm__ volatile("cli"); }, STATUS_PRIVILEGED_INSTRUCTION},
    {"breakpoint", [] { __asm__ volatile("int3"); }, STATUS_BREAKPOINT},
    {"raised exception", [] { RaiseException(0xE0001234, 0, 0, nullptr); }, 0xE0001234},
    {"stack overflow", [] { Recurse(0); }, STATUS_STACK_OVERFLOW},
};

TEST(SehGuard, RealFaultsReachTheFilterAndAbandonTheBody)
{
    // The second run matters most for the stack overflow. Windows reports it by using up the
    // stack's guard page, and until that page is put back a further overflow does not arrive as
    // STATUS_STACK_OVERFLOW.
    for (const Fault& fault : FAULTS) {
        // Twice each: the second run shows the guard left the thread as it found it.
        for (int nRun = 0; nRun < 2; ++nRun) {
            // No entry of FAULTS expects 0 or 1, so a filter that was not called or an nCode that
            // was not written fails the comparisons below.
            DWORD nSeen = 0, nCode = 1;
            bool bAfterFault = false;
            BOOL bCompleted = SehGuard(
                [&] {
                    fault.pfnFault();
                    // Reached only if the faulting function returns, so the flag tells whether the
                    // body was left at the fault.
                    bAfterFault = true;
                },
                [&](EXCEPTION_POINTERS* p) -> LONG {
                    // Only the code is copied out, because the exception record is valid just
                    // while the filter runs.
                    nSeen = p->ExceptionRecord->ExceptionCode;
                    return EXCEPTION_EXECUTE_HANDLER;
                },
                &nCode);
            EXPECT_FALSE(bCompleted) << fault.pszName;
            EXPECT_FALSE(bAfterFault) << fault.pszName;
            EXPECT_EQ(fault.nCode, nSeen) << fault.pszName;
            EXPECT_EQ(fault.nCode, nCode) << fault.pszName;
        }
    }
}

TEST(SehGuard, BodyWithoutFaultCompletes)
{
    int n = 0;
    // Starts at 7 to show that a body without a fault gets its code set to 0, and not merely left
    // alone.
    DWORD nCode = 7;
    EXPECT_TRUE(SehGuard([&] { n = 1; }, HandleAll, &nCode));
    EXPECT_EQ(1, n);
    EXPECT_EQ(0u, nCode);
}

TEST(SehGuard, InnerGuardPassesOnAndOuterHandles)
{
    bool bInnerFilter = false, bInnerReturned = false;
    BOOL bOuter = SehGuard(
        [&] {
            // The inner filter declines the fault, so the search goes on to the outer guard. This
            // call also leaves out the third argument: the place for the code is optional.
            SehGuard([] { *g_pNowhere = 0; },
                     [&](EXCEPTION_POINTERS*) -> LONG {
                         bInnerFilter = true;
                         return EXCEPTION_CONTINUE_SEARCH;
                     });
            // Not reached: once the outer guard takes the fault, control goes to the end of the
            // outer body and skips everything after the inner call.
            bInnerReturned = true;
        },
        HandleAll);
    EXPECT_FALSE(bOuter);
    EXPECT_TRUE(bInnerFilter);
    EXPECT_FALSE(bInnerReturned);
    // The chain is whole again: a later fault is still caught.
    EXPECT_FALSE(SehGuard([] { *g_pNowhere = 0; }, HandleAll));
}

TEST(SehGuard, FilterCanResumeTheFaultingCode)
{
    static int s_nTarget = 0;
    // Null at first, so the store faults with 0 as its address. Being volatile, the pointer is
    // loaded at run time and the null store isn't treated as undefined in advance.
    int* volatile pTarget = nullptr;
    BOOL bCompleted = SehGuard([&] { *pTarget = 5; },
                               [&](EXCEPTION_POINTERS* p) -> LONG {
                                   // Point the faulting store at a real variable and retry.
                                   pTarget = &s_nTarget;
                                   CONTEXT* c = p->ContextRecord;
                                   // The retry runs the store again with the address already in a
                                   // register, so changing pTarget alone may not be enough. Which
                                   // register holds it is the compiler's choice; therefore each of
                                   // these six that is 0 gets the new address. Ebp and Esp are
                                   // left out because they may locate the stack frame.
                                   for (DWORD* pReg : {&c->Eax, &c->Ebx, &c->Ecx, &c->Edx, &c->Esi, &c->Edi})
                                       if (*pReg == 0)
                                           *pReg = reinterpret_cast<DWORD>(&s_nTarget);
                                   // Resumes instead of abandoning, so the body runs to its end
                                   // and the guard returns TRUE.
                                   return EXCEPTION_CONTINUE_EXECUTION;
                               });
    EXPECT_TRUE(bCompleted);
    EXPECT_EQ(5, s_nTarget);
}

TEST(SehGuard, CppExceptionsPassThroughAndLeaveTheChainWhole)
{
    int nCaught = 0;
    try {
        // HandleAll would accept any fault it was asked about, so 42 arriving at the catch shows
        // that the exception was not taken for one.
        SehGuard([] { throw 42; }, HandleAll);
    } catch (int n) {
        nCaught = n;
    }
    EXPECT_EQ(42, nCaught);
    // The throw left the guard by unwinding and not by its return; a fault caught afterwards shows
    // that the handler chain was put right on that path too.
    EXPECT_FALSE(SehGuard([] { *g_pNowhere = 0; }, HandleAll));
}

// Sets an environment variable for the object's lifetime and puts the earlier state back at the
// end, also when a failed assertion leaves the test early. The environment belongs to the whole
// process, so later tests would otherwise see the change.
class EnvVariable
{
public:
    EnvVariable(const char* pszName, const char* pszValue) : m_name(pszName)
    {
        char szOld[4096];
        DWORD n = GetEnvironmentVariableA(pszName, szOld, sizeof szOld);
        // The call returns 0 for a variable that isn't set and the needed size when the buffer is
        // too small. In both cases szOld holds nothing to keep.
        m_bHad = n > 0 && n < sizeof szOld;
        if (m_bHad)
            m_old = szOld;
        SetEnvironmentVariableA(pszName, pszValue);
    }
    // A null value removes the variable, which is not the same as setting it to an empty text.
    ~EnvVariable() { SetEnvironmentVariableA(m_name.c_str(), m_bHad ? m_old.c_str() : nullptr); }

private:
    std::string m_name, m_old;
    bool m_bHad;
};

TEST(SymbolSearchPath, ProgramFolderEnvironmentPathsAndModuleFoldersWithoutSymbolServers)
{
    // Both variables have to be set before SymbolSearchPath runs, as it is called just once here.
    EnvVariable symbols("_NT_SYMBOL_PATH", "C:\\MySymbols");
    EnvVariable server("_NT_ALTERNATE_SYMBOL_PATH", "symsrv*symsrv.dll*C:\\cache*http://example.invalid");
    std::string path = SymbolSearchPath();

    char szModule[MAX_PATH];
    GetModuleFileNameA(nullptr, szModule, sizeof szModule);
    std::string folder = szModule;
    // Cuts at the last backslash: "C:\\t\\x.exe" becomes "C:\\t".
    folder = folder.substr(0, folder.rfind('\\'));
    // Position 0 makes the order part of the check: the program's folder must be searched first.
    EXPECT_EQ(0u, path.find(folder + ";")) << path;
    EXPECT_NE(std::string::npos, path.find(";C:\\MySymbols;")) << path;
    EXPECT_EQ(std::string::npos, path.find("symsrv")) << path;

    GetModuleFileNameA(GetModuleHandleA("kernel32.dll"), szModule, sizeof szModule);
    std::string system = szModule;
    system = system.substr(0, system.rfind('\\'));
    // Looked for without a closing semicolon, since this folder may be the last entry.
    EXPECT_NE(std::string::npos, path.find(";" + system)) << path;
}

// The input of one FrameText call and its expected text. In pszExpected '$' stands for the address
// and content of s_szText and '#' for the address alone; both are known only at run time. pszName
// or pszSignature is null where a frame has no such information.
struct FrameCase {
    unsigned nFlags;
    const char* pszName;
    const char* pszSignature;
    const char* pszExpected;
};

TEST(FrameText, NamesSignaturesValuesAndOffsets)
{
    static const char s_szText[] = "abc";
    static const char s_szLong[] = "0123456789012345678901234567890123456789";
    static const wchar_t s_szWide[] = L"wide";
    static const char s_szBad[] = "a\x01z";
    unsigned nText = reinterpret_cast<unsigned>(s_szText);
    unsigned aArgs[8] = {0x1000, nText, 7, 0xFFFFFFFE, 0x40490FDB /* 3.14159274f */, 0, 0, 0};
    char szText[32];
    snprintf(szText, sizeof szText, "{0x%08X \"abc\"}", nText);

    // The flags add up across the rows: 0x800 appends the offset and 0x100000 makes it hexadecimal
    // (12 becomes 0xC), 0x8000 keeps the decorated name, 0x2000 shows a text without its address,
    // 0x40000 shows numbers in decimal and 0x80000 in hexadecimal.
    const FrameCase CASES[] = {
        // No symbol: the address, with raw words when values are asked for.
        {0x100, nullptr, nullptr, "0x00401000()"},
        {0x400, nullptr, nullptr, "0x00401000(0x00001000,#,0x00000007,0xFFFFFFFE,0x40490FDB,...)"},
        // Name only; templates always cut; the offset in both forms.
        {0x100, "CArray<int>::Add", nullptr, "CArray<>::Add"},
        {0x900, "CMainFrame::OnTimer", nullptr, "CMainFrame::OnTimer + 12 bytes"},
        {0x100900, "CMainFrame::OnTimer", nullptr, "CMainFrame::OnTimer + 0xC bytes"},
        {0x8100, "?Add@@YAHHH@Z", nullptr, "?Add@@YAHHH@Z"},
        {0x100, "?Add@@YAHHH@Z", nullptr, "Add"},
        // C functions: arguments from the decoration, else five words.
        {0x400, "_Sum@8", nullptr, "_Sum@8(0x00001000,#)"},
        {0x400, "Sum", nullptr, "Sum(0x00001000,#,0x00000007,0xFFFFFFFE,0x40490FDB)"},
        // Full signatures: members called through the stack get their object pointer first.
        {0x400, "?Run@CWorker@@QAGJPBDH@Z", nullptr, "CWorker::Run(this*=0x00001000,char const*=$,int=7)"},
        {0x200, "?Run@CWorker@@QAGJPBDH@Z", nullptr, "CWorker::Run(this*,char const*,int)"},
        {0x400, "?Get@CFoo@@QAIHHH@Z", nullptr, "CFoo::Get(int=??,int=4096)"},
        {0x400, "?StartRecording@CMainFrame@@QAEJXZ", nullptr, "CMainFrame::StartRecording(void)"},
        {0x1400, "?Set@?$CArr@H@@QAEXABH@Z", nullptr, "CArr<>::Set(int const&=0x00001000 {??})"},
        // Signatures built from the debug types, and the views of numbers.
        {0x400, "CPage::Fill", "CPage::Fill(DWORD, char*, int, long, float)",
         "CPage::Fill(DWORD=0x1000, char*=$, int=7, long=-2, float=3.14159)"},
        {0x40400, "CPage::Fill", "CPage::Fill(DWORD, char*, int, long)",
         "CPage::Fill(DWORD=4096, char*=$, int=7, long=-2)"},
        {0x80400, "CPage::Fill", "CPage::Fill(DWORD, char*, int, long)",
         "CPage::Fill(DWORD=0x1000, char*=$, int=0x7, long=0xFFFFFFFE)"},
        {0x2400, "CPage::Fill", "CPage::Fill(DWORD, char*)", "CPage::Fill(DWORD=0x1000, char*=\"abc\")"},
        {0x400, "Wide", "Wide(int, BYTE, WORD)", "Wide(int=4096, BYTE=0x41('A'), WORD=0x7('\x07'))"},
    };
    for (const FrameCase& c : CASES) {
        std::string expected = c.pszExpected;
        // Searches from the start each time, so it ends only because szText holds no '$'; the same
        // goes for szWord and '#' below.
        for (size_t at; (at = expected.find('$')) != std::string::npos;)
            expected.replace(at, 1, szText);
        char szWord[16];
        snprintf(szWord, sizeof szWord, "0x%08X", nText);
        for (size_t at; (at = expected.find('#')) != std::string::npos;)
            expected.replace(at, 1, szWord);
        unsigned aUse[8];
        memcpy(aUse, aArgs, sizeof aUse);
        // A row that expects a BYTE gets 'A', 0x41, as its second word in place of the text's
        // address. The change is made in the copy, so the other rows keep aArgs as it is.
        if (std::string(c.pszExpected).find("BYTE") != std::string::npos)
            aUse[1] = 'A';
        EXPECT_EQ(expected, FrameText(c.nFlags, 0x401000, c.pszName, c.pszSignature, 12, aUse))
            << c.pszName << " " << std::hex << c.nFlags;
    }

    // Texts: long ones cut, wide ones converted, unprintable ones shown as pointers,
    // unreadable memory as the raw word.
    unsigned aTexts[4] = {reinterpret_cast<unsigned>(s_szLong), reinterpret_cast<unsigned>(s_szWide),
                          reinterpret_cast<unsigned>(s_szBad), 0};
    // The long text has 40 characters, of which 28 are kept, followed by three dots.
    std::string text = FrameText(0x2400, 1, "T", "T(char*, wchar_t*, char*, char*)", 0, aTexts);
    char szBad[16];
    snprintf(szBad, sizeof szBad, "0x%08X", aTexts[2]);
    EXPECT_EQ("T(char*=\"0123456789012345678901234567...\", wchar_t*=\"wide\", char*=" + std::string(szBad) +
                  ", char*=NULL)",
              text);
    unsigned aWild[1] = {0x10};
    EXPECT_EQ("R(int&=0x00000010 {??})", FrameText(0x400, 1, "R", "R(int&)", 0, aWild));
    EXPECT_EQ("0x00000001(...)", FrameText(0x400, 1, nullptr, nullptr, 0, reinterpret_cast<unsigned*>(16)));
}

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps each CR LF as it was written. A file that can't be opened gives an empty
    // text.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Has to be the first use of a call context in the process, because aFrameSkip[0] is -1 only until
// then.
TEST(CallContext, TraceLineNamesTheCallerWithItsArgumentValues)
{
    // The symbol handler waits for the first call context.
    ASSERT_EQ(-1, State().aFrameSkip[0]) << "symbol handler set up before it was needed";
    char szTemp[MAX_PATH];
    GetTempPathA(sizeof szTemp, szTemp);
    std::string path = std::string(szTemp) + "kv_context_" + std::to_string(GetCurrentProcessId()) + ".log";
    DbgSetChannelFile(3, path.c_str(), DBG_FILE_TRUNCATE);
    unsigned nOld = State().aChannelFlags[3];
    // The call context is the only flag, so no time or thread id comes before it and the expected
    // text can be compared from the very start of the file.
    State().aChannelFlags[3] = DBG_CALL_CONTEXT;
    static const char s_szName[] = "demo";
    CMainFrame frame;
    frame.StartRecording(42, s_szName);
    EXPECT_EQ(1, State().aFrameSkip[0]) << "symbol handler not initialised";
    EXPECT_EQ(2, State().aFrameSkip[1]);
    // The size of the offset depends on the generated code, so the check below stops at " + ".
    State().aChannelFlags[3] = DBG_CALL_CONTEXT | DBG_CTX_OFFSET;
    frame.StartRecording(7, nullptr);
    State().aChannelFlags[3] = nOld;
    DbgSetChannelFile(3, "", 0);

    char szExpected[256];
    snprintf(szExpected, sizeof szExpected,
             "CMainFrame::StartRecording(int=42, char*={0x%08X \"demo\"}) : [CMainFrame::StartRecording]\r\n",
             reinterpret_cast<unsigned>(s_szName));
    std::string log = ReadAll(path);
    EXPECT_EQ(0u, log.find(szExpected)) << log;
    EXPECT_NE(std::string::npos, log.find("\r\nCMainFrame::StartRecording(int=7, char*=NULL) + ")) << log;
    DeleteFileA(path.c_str());
}

DWORD WINAPI RecordFromThread(void* pParam)
{
    CMainFrame frame;
    // pParam carries the number itself and not an address; it goes through INT_PTR to get back to
    // an int.
    frame.StartRecording(static_cast<int>(reinterpret_cast<INT_PTR>(pParam)), "thread");
    return 0;
}

TEST(CallContext, ThreadsAskingTogetherShareOneSymbolSetUp)
{
    char szTemp[MAX_PATH];
    GetTempPathA(sizeof szTemp, szTemp);
    std::string path = std::string(szTemp) + "kv_threads_" + std::to_string(GetCurrentProcessId()) + ".log";
    DbgSetChannelFile(3, path.c_str(), DBG_FILE_TRUNCATE);
    unsigned nOld = State().aChannelFlags[3];
    State().aChannelFlags[3] = DBG_CALL_CONTEXT;
    const int THREADS = 6;
    HANDLE aThreads[THREADS];
    // The threads get 100 to 105, so each line can be told from the others by its value.
    for (INT_PTR i = 0; i < THREADS; ++i)
        aThreads[i] = CreateThread(nullptr, 0, RecordFromThread, reinterpret_cast<void*>(i + 100), 0, nullptr);
    // Waits for all of them, for at most a minute; the flags and the file may be changed back only
    // after the last line is written.
    WaitForMultipleObjects(THREADS, aThreads, TRUE, 60000);
    for (HANDLE hThread : aThreads)
        CloseHandle(hThread);
    State().aChannelFlags[3] = nOld;
    DbgSetChannelFile(3, "", 0);

    // Every thread's line names its caller with its own value.
    std::string log = ReadAll(path);
    for (int i = 0; i < THREADS; ++i) {
        // Stops after "{0x", as the address of the text passed by the thread function isn't known
        // here.
        std::string expected = "CMainFrame::StartRecording(int=" + std::to_string(i + 100) + ", char*={0x";
        EXPECT_NE(std::string::npos, log.find(expected)) << log;
    }
    EXPECT_EQ(1, State().aFrameSkip[0]);
    DeleteFileA(path.c_str());
}

} // namespace
