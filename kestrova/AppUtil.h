// AppUtil.h: shell and process start, COM creation without registration, DirectShow error
// texts, the crash reporter and the overlay switch (AppUtil.cpp). The folders, log and
// settings files and the player page are in AppFiles.h, the message boxes, window helpers
// and pickers in AppWindows.h, the system queries in SysQueries.h.
#pragma once

#include <afx.h>
#include <tchar.h>

typedef struct _AMMediaType AM_MEDIA_TYPE;

// The program's own text-to-double conversion replaces the run time's name.
#ifdef _ttof
#undef _ttof
#endif

// Decimal text to double: digits, optionally "." and digits; always "." whatever the locale.
double _ttof(LPCTSTR pszText);

// Programs and the shell.
BOOL AppShellExecute(HWND hOwner, LPCTSTR pszFile);
DWORD RunProgram(LPCTSTR pszCommandLine, BOOL bWait);
// A program of the system folder (such as "control.exe") started by its full path, so that
// a file of the same name in the current folder or on the search path is never run in its
// place; pszArguments follow it on the command line. As RunProgram otherwise.
DWORD RunSystemProgram(LPCTSTR pszProgram, LPCTSTR pszArguments, BOOL bWait);
// The command line RunSystemProgram starts: the quoted full path and the arguments.
CString SystemProgramCommandLine(LPCTSTR pszProgram, LPCTSTR pszArguments);
// The sound control panel ("control.exe mmsys.cpl sounds"), not waited for.
void OpenSoundControlPanel();
BOOL RestoreCOMObjects();
BOOL RebootWindows();
void KillScreenSaver();
void PlayWaveResource();

// Data and objects.
HRESULT CreateComObjectFromDll(HMODULE hModule, void** ppObject);
CString GetDShowErrorText(HRESULT hr);
void TraceMediaType(int nLevel, LPCTSTR pszLabel, const AM_MEDIA_TYPE* pmt);
HRESULT GetVideoFileParams(LPCTSTR pszFile, long& nWidth, long& nHeight, double& dFrameRate);

// The outside crash-report library: installed with the program's report callback, which
// attaches the logs and settings files of the data folder. FALSE when it is missing (after
// telling the user). GenerateCrashReport has it build a report now, for the exception
// when one is given (from a structured-exception filter); FALSE without the library.
BOOL InstallCrashReporter();
BOOL GenerateCrashReport(EXCEPTION_POINTERS* pException = NULL);

// Overlay mode: 0 closes the outside overlay program, 1 also lowers the display's hardware
// acceleration until the program ends (or the next switch). FALSE on Vista and later.
BOOL AppSwitchOverlayMode(int nMode);
