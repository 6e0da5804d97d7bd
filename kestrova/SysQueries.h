// SysQueries.h: what the program asks of the system about itself: the Windows family, the
// program file's name and the product name and version of its version resource.
#pragma once

#include <afx.h>

// The Windows family: 0 Win32s, 1 other NT (Windows Server 2003, 7 and later), 2 Windows 95,
// 3 Windows 98, 4 Windows Me, 5 NT 4, 6 Windows 2000, 7 XP, 8 Vista.
int GetWin32Type();

// The program file's name without folder and extension.
CString AppGetModuleName();

// Product name, version ("2.5.0.17 [ <build date> ]") and legal notice from the program
// file's version resource; FALSE without one.
BOOL GetAppInfo(CString& strName, CString& strVersion, CString& strLegal);
