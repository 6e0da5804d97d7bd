// AppUtil.h: the program's shared free functions: shell and process start, COM creation
// without registration, DirectShow error texts, the overlay switch (AppUtil.cpp), the
// folders, log and settings files and the player page (AppFiles.cpp), the message boxes, window helpers, file and folder pickers and
// the crash reporter (AppWindows.cpp).
#pragma once

#include <afx.h>
#include <tchar.h>

// The system queries and the hexadecimal coding have headers of their own.
#include "HexCoding.h"
#include "SysQueries.h"

typedef struct _AMMediaType AM_MEDIA_TYPE;
class CStringList;
class CWnd;
class CComboBox;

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

// Folders (no trailing backslash).
CString GetAppFolder();
CString GetAppDataFolder(); // empty when the system cannot name it
CString GetTempFolder();
CString GetDefaultVideoFolder();
CString GetSpecialFolderPath();

// TRUE when the path names an existing folder.
BOOL FolderExists(LPCTSTR pszPath);

// The names (without folder) of the files of a folder that match a pattern such as
// "*.log"; FALSE, and nothing looked for, when the folder is unknown (empty), so that no
// drive's root stands in for it.
BOOL FindFiles(LPCTSTR pszFolder, LPCTSTR pszPattern, CStringList& names);

// Path splitters.
CString ExtractPathFromFileName(LPCTSTR pszPath); // up to and including the last "\"
CString ExtractFileNameFromPath(LPCTSTR pszPath);
CString ExtractFileExtension(LPCTSTR pszPath); // lower case

// Log and settings files of the data folder. The In forms work on a given folder and do
// nothing at all for an empty one.
void BackupLogs();
void BackupLogsIn(LPCTSTR pszFolder);
void DeleteLogFiles();
void DeleteLogFilesIn(LPCTSTR pszFolder);
void DeleteSettingsFile(); // user.xml and the copies of it that the settings store makes

// The HTML page that plays a produced FLV or SWF file: 0 done, -1 no folder in the path,
// -2 the player movie is missing from the program folder.
int CreateHTML(LPCTSTR pszOutputFile, BOOL bAutoStart, BOOL bRepeat, int nWidth, int nHeight, int nDisplayHeight);

// Message boxes. Each first brings the main window to the front and returns the button
// pressed. The text forms format once; the string-table forms load the string and format
// it once with the arguments, so a "%" inside an argument value is shown as it is. The box
// type is passed through (MB_OK, MB_YESNO ...); the icon comes from the function.
int AppShowWarning(LPCTSTR pszFormat, UINT nType, ...) __attribute__((format(ms_printf, 1, 3)));
int AppShowWarning(UINT nIDFormat, UINT nType, ...);
int AppShowError(LPCTSTR pszFormat, UINT nType, ...) __attribute__((format(ms_printf, 1, 3)));
int AppShowError(UINT nIDFormat, UINT nType, ...);
int AppShowMessage(LPCTSTR pszFormat, UINT nType, ...) __attribute__((format(ms_printf, 1, 3)));
int AppShowMessage(UINT nIDFormat, UINT nType, ...);
// Yes and No with the question icon: IDYES or IDNO.
int AppShowQuestion(LPCTSTR pszFormat, ...) __attribute__((format(ms_printf, 1, 2)));
int AppShowQuestion(UINT nIDFormat, ...);
// The message box with a don't-show-again box (MessageBoxDialog.h flags).
int AppShowMessageEx(UINT nFlags, LPCTSTR pszFormat, ...) __attribute__((format(ms_printf, 2, 3)));
int AppShowMessageEx(UINT nFlags, UINT nIDFormat, ...);
// "Error: 0x..., " and the DirectShow text of a failure code; nothing for S_OK.
void AppShowDShowError(HRESULT hr);

// The application's name as start-up set it ("Kestrova PRO"); empty before.
LPCTSTR AppGetName();

// Without a person to answer (the batch conversion of the command line) the message boxes
// show nothing: they write their text to the log and give the answer that changes least
// (OK, No, Cancel).
void AppSetUnattended(BOOL bUnattended);
BOOL AppIsUnattended();
int AppUnattendedAnswer(UINT nType);

// Windows and input.
// The window to the front, joined for that moment with the input of the foreground
// window's thread; the result is that of the detach (of SetForegroundWindow on 9x).
BOOL AppSetForegroundWindow(HWND hWnd);
void CenterForegroundWindow(CWnd* pParent, CWnd* pWnd);
void EnableChildWindows(HWND hWnd, BOOL bEnable);
void SetEditReadOnly(HWND hEdit);
void SetEditChildReadOnly(HWND hWnd); // the edit part of a drop-down combo box
int FindComboString(CComboBox* pCombo, LPCTSTR pszText);

// While the queue holds messages, runs the message pump; then the idle processing.
// FALSE when the program is quitting (the quit request is posted again).
BOOL PumpMessages();

// The folder picker; empty when the user cancels.
CString GetSHPath(HWND hOwner);
// File dialogs of the note library and its images; the chosen folder is remembered in an
// option for the next time. FALSE, with an empty path, on cancel.
BOOL GetShapeLibPath(CString& strPath, BOOL bOpen);
BOOL GetShapeImagePath(CString& strPath);
// The window of the Notes settings page of the main window's view, or NULL.
HWND GetShapeDialogHwnd();
