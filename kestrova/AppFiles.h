// AppFiles.h: where the program, its per-user data and its temporary files live, path
// splitters, the log and settings files of the data folder, and the player page
// (AppFiles.cpp).
#pragma once

#include <afx.h>
#include <tchar.h>

class CStringList;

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
