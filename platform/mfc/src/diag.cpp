// Diagnostics of debug builds: failed assertions and TRACE output go to the debugger.
#include <afx.h>
#include <stdio.h>
#include <stdlib.h>

// Sends failed assertions and trace lines to the debugger's output; a failed assertion then breaks
// into an attached debugger or aborts the process, while AfxTrace returns.
void AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine, LPCSTR lpszExpression)
{
    char szMessage[1024];
    _snprintf(szMessage, sizeof(szMessage) - 1, "%s(%d) : Assertion failed: %s\n", lpszFileName, nLine, lpszExpression);
    // _snprintf writes no terminator when it has to cut the text.
    szMessage[sizeof(szMessage) - 1] = '\0';
    OutputDebugStringA(szMessage);
    if (IsDebuggerPresent())
        DebugBreak();
    else
        abort();
}

void AFX_CDECL AfxTrace(LPCTSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    CString strLine;
    strLine.FormatV(lpszFormat, args);
    va_end(args);
    OutputDebugStringA(strLine);
}
