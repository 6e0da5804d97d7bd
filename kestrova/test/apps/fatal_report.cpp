// Shows the trace module's fatal report with a report path longer than any fixed buffer
// would hold; the report ends the process with exit code 1.
#include <windows.h>

#include <string>

#include "dbg_diag.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    std::string path = "C:\\Reports";
    while (path.size() < 400)
        path += "\\a rather long folder name";
    path += "\\Crash.rpt";
    HANDLE hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    __dbg_util::DbgFatalReport(TRUE, hEvent, path.c_str(), "Kestrova", "Kestrova.exe");
}
