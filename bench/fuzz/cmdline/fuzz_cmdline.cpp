// Mutation driver of Kestrova's own command line (CFastCmdLine): the input, up to its
// first zero byte, is the line after the program's name.
#include <afx.h>

#include <cstring>

#include "FastCmdLine.h"
#include "FuzzDriver.h"
#include "dbg_util.h"

void FuzzSetUp(FuzzSettings& settings)
{
    DbgSetTraceLevel(DBG_CRASH_CHANNEL); // the parser's trace lines cost more than the parsing
    settings.nMaxSize = 8192;            // a process's command line holds at most 32767 characters
    settings.tokens = {"min", "flash", "crash", "MIN", "-", "/", "\"", " ", "\t", "-u", "/u", "C:\\My Jobs\\j.txt"};
}

void FuzzOne(const uint8_t* pData, size_t nSize)
{
    // The system's line ends at a zero.
    const char* pszLine = reinterpret_cast<const char*>(pData);
    CString strLine(pszLine, static_cast<int>(strnlen(pszLine, nSize)));
    CFastCmdLine line;
    int nResult = line.Parse(strLine);

    FuzzCheck(line.m_Args.GetCount() >= 1, "at least one token");
    for (POSITION pos = line.m_Args.GetHeadPosition(); pos;)
        FuzzCheck(line.m_Args.GetNext(pos).GetLength() <= 511, "a token holds at most 511 characters");
    int nSet = (line.m_bConvertToFlash ? 1 : 0) + (line.m_bRunMinimized ? 1 : 0);
    if (nResult == 0)
        FuzzCheck(nSet <= 1 && line.m_Args.GetCount() <= 2, "one keyword recognised");
    else
        FuzzCheck(nResult == -1 && nSet == 0 && line.m_nCrash == 0 && line.m_strJobFile.IsEmpty(),
                  "nothing set without a keyword");
}
