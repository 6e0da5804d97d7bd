// ProcessUtil.h: starting programs, forcing a window forward, the program's temporary
// folder and its old logs.
#pragma once
#include <afxwin.h>

// Program and arguments as one command line, each in double quotes (a quote inside an
// argument is escaped as the C run time reads it back).
CString QuoteCommandLine(LPCTSTR pszProgram, const CStringArray* pArguments = NULL);
// Starts a program; its main thread's id, 0 when it could not be started. The handles
// the system returns are closed.
DWORD RunProgram(LPCTSTR pszCommandLine);
void ForceForegroundWindow(HWND hWnd);
CString RemoveTrailingChar(const CString& strText, TCHAR ch);
// <system temporary folder>\~<program file name>, created when missing.
CString GetProgramTempFolder();
void DeleteTempLogs();
