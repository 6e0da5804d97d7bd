// A fault inside a structured guard and one outside any guard, in a program that installed
// the crash-report library: the guard catches the first, names it and has a report built
// for it; the library's own crash handler reports the second, which ends the program.
#include <windows.h>

#include <cstdio>
#include <string>

#include "AppUtil.h"
#include "SehGuard.h"
#include "SysInfo.h"

namespace
{

int* volatile g_pNowhere = reinterpret_cast<int*>(8); // an address nothing is mapped at

__attribute__((noinline)) void Fault(int nValue)
{
    *g_pNowhere = nValue;
}

} // namespace

int main()
{
    if (!InstallCrashReporter()) {
        printf("no crash reporter\n");
        return 2;
    }
    std::string strLine;
    DWORD nCode = 0;
    BOOL bCompleted = SehGuard([] { Fault(1); },
                               [&](EXCEPTION_POINTERS* p) -> LONG {
                                   if (!GetExceptionName(p->ExceptionRecord, strLine))
                                       return EXCEPTION_CONTINUE_SEARCH;
                                   GenerateCrashReport(p);
                                   return EXCEPTION_EXECUTE_HANDLER;
                               },
                               &nCode);
    printf("guarded: completed=%d code=0x%08lX\n%s", bCompleted, nCode, strLine.c_str());
    printf("unguarded\n");
    fflush(stdout);
    Fault(2);
    printf("survived\n");
    return 0;
}
