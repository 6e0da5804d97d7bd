// CrashRpt.h: the calls of the crash-report library that programs load by name
// ("CrashRpt.dll", exports "Install", "AddFile", "GenerateErrorReport"; C calling
// convention, undecorated names).
//
// Install registers the program's callback, the report's recipient and its subject and
// returns the handle of the installation; from then on a crash of the program, or a call
// of GenerateErrorReport, builds a report: the library calls the callback, which names the
// files to attach through AddFile, and writes the report.
#pragma once

#include <windows.h>

typedef BOOL(CALLBACK* CRASHRPT_CALLBACK)(LPVOID hState);

typedef LPVOID (*CRASHRPT_INSTALL)(CRASHRPT_CALLBACK pfnCallback, LPCSTR pszTo, LPCSTR pszSubject);
typedef void (*CRASHRPT_ADDFILE)(LPVOID hState, LPCSTR pszFile, LPCSTR pszDescription);
typedef void (*CRASHRPT_GENERATEERRORREPORT)(LPVOID hState, PEXCEPTION_POINTERS pExceptionInfo);
