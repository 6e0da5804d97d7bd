// AppUtil.h: the program's shared free functions: system and version queries, shell and
// process start, hexadecimal coding, COM creation without registration, DirectShow error
// texts, the overlay switch (AppUtil.cpp), and the folders, log and settings files and the
// player page (AppFiles.cpp). The message boxes and the window helpers join them in
// AppUtil.h when the program gets its windows.
#pragma once

#include <afx.h>
#include <tchar.h>

typedef struct _AMMediaType AM_MEDIA_TYPE;
class CStringList;

// The program's own text-to-double conversion replaces the run time's name.
#ifdef _ttof
#undef _ttof
#endif

// System queries.

// The Windows family: 0 Win32s, 1 other NT (Windows Server 2003, 7 and later), 2 Windows 95,
// 3 Windows 98, 4 Windows Me, 5 NT 4, 6 Windows 2000, 7 XP, 8 Vista.
int GetWin32Type();

// The program file's name without folder and extension.
CString AppGetModuleName();

// Product name, version ("2.5.0.17 [ <build date> ]") and legal notice from the program
// file's version resource; FALSE without one.
BOOL GetAppInfo(CString& strName, CString& strVersion, CString& strLegal);

// Decimal text to double: digits, optionally "." and digits; always "." whatever the locale.
double _ttof(LPCTSTR pszText);

// Programs and the shell.
BOOL AppShellExecute(HWND hOwner, LPCTSTR pszFile);
DWORD RunProgram(LPCTSTR pszCommandLine, BOOL bWait);
BOOL RestoreCOMObjects();
BOOL RebootWindows();
void KillScreenSaver();
void PlayWaveResource();

// Data and objects.
BOOL BinToHex(CString& strHex, const BYTE* pData, UINT nBytes);
// A new buffer (the caller frees it with delete[]) of half the text's length; FALSE for a
// text of odd length.
BOOL HexToBin(LPCTSTR pszHex, BYTE*& pData, UINT& nBytes);
HRESULT CreateComObjectFromDll(HMODULE hModule, void** ppObject);
CString GetDShowErrorText(HRESULT hr);
void TraceMediaType(int nLevel, LPCTSTR pszLabel, const AM_MEDIA_TYPE* pmt);
HRESULT GetVideoFileParams(LPCTSTR pszFile, long& nWidth, long& nHeight, double& dFrameRate);

// The outside crash-report library: installed with the program's report callback, which
// attaches the logs and settings files of the data folder. FALSE when it is missing (after
// telling the user). GenerateCrashReport has it build a report now; FALSE without it.
BOOL InstallCrashReporter();
BOOL GenerateCrashReport();

// Overlay mode: 0 closes the outside overlay program, 1 also lowers the display's hardware
// acceleration until the program ends (or the next switch). FALSE on Vista and later.
BOOL AppSwitchOverlayMode(int nMode);

// Folders (no trailing backslash).
CString GetAppFolder();
CString GetAppDataFolder(); // empty when the system cannot name it
CString GetTempFolder();
CString GetDefaultVideoFolder();
CString GetSpecialFolderPath();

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
void DeleteSettingsFile();

// The HTML page that plays a produced FLV or SWF file: 0 done, -1 no folder in the path,
// -2 the player movie is missing from the program folder.
int CreateHTML(LPCTSTR pszOutputFile, BOOL bAutoStart, BOOL bRepeat, int nWidth, int nHeight, int nDisplayHeight);
