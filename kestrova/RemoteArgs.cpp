// RemoteArgs.cpp: the remote commands' arguments, read within the bytes of the message.
#include "RemoteArgs.h"

#include <afxwin.h>

#include <cerrno>
#include <cstdlib>

CString RemoteArgumentText(const COPYDATASTRUCT* pData)
{
    if (!pData->lpData || pData->cbData == 0)
        return CString();
    const char* p = static_cast<const char*>(pData->lpData);
    size_t n = 0;
    while (n < pData->cbData && n < REMOTE_MAX_ARGUMENT && p[n])
        ++n;
    return CString(p, static_cast<int>(n));
}

BOOL ReadRemoteNumber(CString strText, long low, long high, long* pValue)
{
    strText.Trim();
    if (strText.IsEmpty())
        return FALSE;
    char* end = NULL;
    errno = 0;
    const long value = strtol(strText, &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high)
        return FALSE;
    *pValue = value;
    return TRUE;
}

BOOL ReadRemoteRect(const CString& strArgument, long values[4])
{
    long read[4] = {0, 0, 100, 100};
    int nStart = 0;
    for (int i = 0; i < 4 && nStart <= strArgument.GetLength(); ++i) {
        int nComma = strArgument.Find(',', nStart);
        if (nComma < 0)
            nComma = strArgument.GetLength();
        const CString strPiece = strArgument.Mid(nStart, nComma - nStart);
        if (!(i == 0 && strPiece.IsEmpty() && nComma == strArgument.GetLength()) &&
            !ReadRemoteNumber(strPiece, 0, 0xFFFF, &read[i]))
            return FALSE;
        nStart = nComma + 1;
    }
    for (int i = 0; i < 4; ++i)
        values[i] = read[i];
    return TRUE;
}
