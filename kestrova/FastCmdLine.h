// FastCmdLine.h: Kestrova's own command-line keywords: "min", "flash <job file>" and
// "crash <number>", each with an optional leading "/" or "-", compared without case.
#pragma once

#include <afx.h>
#include <afxcoll.h>

class CFastCmdLine
{
public:
    CFastCmdLine();

    // Splits the line (without the program name) on blanks and tabs and looks for one of the
    // keywords; 0 when one was recognised, -1 otherwise. A token may be put in double quotes
    // to keep its blanks; unquoted lines split exactly on blanks and tabs.
    int Parse(LPCTSTR pszCommandLine);

    CStringList m_Args;
    BOOL m_bConvertToFlash;
    CString m_strJobFile;
    BOOL m_bRunMinimized;
    int m_nCrash;
};
