// Test equipment: a crash-report library like the one Kestrova loads by name, except that
// its Install starts COM in the multithreaded apartment on the calling thread, as outside
// libraries sometimes do. Kestrova installs the crash reporter before it starts OLE, which
// then cannot start on that thread.
#include <objbase.h>
#include <windows.h>

extern "C" {

LPVOID __cdecl Install(LPVOID, LPCSTR, LPCSTR)
{
    CoInitializeEx(NULL, COINIT_MULTITHREADED);
    static int s_nState;
    return &s_nState;
}

void __cdecl AddFile(LPVOID, LPCSTR, LPCSTR) {}

void __cdecl GenerateErrorReport(LPVOID, PEXCEPTION_POINTERS) {}
}
