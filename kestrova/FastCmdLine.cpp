// FastCmdLine.cpp: tokenising and keyword recognition of Kestrova's command line.
#include "FastCmdLine.h"

#include "dbg_util.h"

namespace
{

const int MAX_TOKEN = 511;

bool IsBlank(TCHAR ch)
{
    return ch == ' ' || ch == '\t';
}

// Copies one token starting at p (blanks skipped) and returns where the scan goes on. A
// token that begins with a double quote (after its "/" or "-") runs to the closing quote.
LPCTSTR NextToken(LPCTSTR p, CString& strToken)
{
    TCHAR szToken[MAX_TOKEN + 1] = {};
    int n = 0;
    while (IsBlank(*p))
        ++p;
    // The switch character counts against the token's length before it is removed.
    int nMax = MAX_TOKEN;
    if (*p == '/' || *p == '-') {
        ++p;
        --nMax;
    }
    if (*p == '"') {
        for (++p; *p && *p != '"'; ++p)
            if (n < nMax)
                szToken[n++] = *p;
        if (*p == '"')
            ++p;
    }
    for (; *p && !IsBlank(*p); ++p)
        if (n < nMax)
            szToken[n++] = *p;
    strToken = szToken;
    return p;
}

} // namespace

CFastCmdLine::CFastCmdLine() : m_Args(10), m_bConvertToFlash(FALSE), m_bRunMinimized(FALSE), m_nCrash(0) {}

int CFastCmdLine::Parse(LPCTSTR pszCommandLine)
{
    LPCTSTR p = pszCommandLine ? pszCommandLine : _T("");
    DbgTrace(0, "[CFastCmdLine::Parse]: %s", p);

    // An empty line, or one that ends in blanks, gives an empty last token.
    do {
        CString strToken;
        p = NextToken(p, strToken);
        m_Args.AddTail(strToken);
        DbgTrace(3, "  Arg: %s", (LPCTSTR)strToken);
    } while (*p);

    const CString& strHead = m_Args.GetHead();
    const CString& strTail = m_Args.GetTail();
    int nCount = static_cast<int>(m_Args.GetCount());
    DbgTrace(0, "Arg Count: %d, Head: %s, Tail: %s\n", nCount, (LPCTSTR)strHead, (LPCTSTR)strTail);

    if (nCount == 2 && strHead.CompareNoCase(_T("crash")) == 0) {
        m_nCrash = _ttoi(strTail);
        DbgTrace(0, "  Crash: %d\n", m_nCrash);
        return 0;
    }
    if (nCount == 2 && strHead.CompareNoCase(_T("flash")) == 0) {
        m_bConvertToFlash = TRUE;
        m_strJobFile = strTail;
        DbgTrace(0, "  m_bConvertToFlash == TRUE, JobFile: %s\n", (LPCTSTR)m_strJobFile);
        return 0;
    }
    if (nCount == 1 && strHead.CompareNoCase(_T("min")) == 0) {
        m_bRunMinimized = TRUE;
        DbgTrace(0, "  m_bRunMinimized == TRUE\n");
        return 0;
    }
    return -1;
}
