// CString: formatting (bounded, of any length) and the string table.
#include <afx.h>
#include <stdio.h>

namespace
{
// Formats into a new string: the arguments may point into the string being assigned.
CString FormatToNew(LPCTSTR lpszFormat, va_list argList)
{
    CString result;
    // A NULL format gives an empty string.
    if (lpszFormat == NULL)
        return result;
    char stackBuf[512];
    va_list args;
    // Each formatting pass consumes its va_list, so every pass works on a fresh copy and argList
    // stays usable.
    va_copy(args, argList);
    int n = _vsnprintf(stackBuf, sizeof(stackBuf), lpszFormat, args);
    va_end(args);
    // A negative n means the text did not fit. Exactly 512 would leave no room for the terminator,
    // so it also takes the long path.
    if (n >= 0 && n < static_cast<int>(sizeof(stackBuf))) {
        result = CString(stackBuf, n);
        return result;
    }
    va_copy(args, argList);
    // Measures the full length. A text of 600 characters fails above, gives n = 600 here and is
    // then written to a buffer of 601 bytes.
    n = _vscprintf(lpszFormat, args);
    va_end(args);
    if (n <= 0)
        return result;
    LPTSTR buf = result.GetBuffer(n);
    va_copy(args, argList);
    int written = _vsnprintf(buf, n + 1, lpszFormat, args);
    va_end(args);
    // A failure is passed as 0, because ReleaseBuffer treats a negative length as a request to
    // measure the buffer.
    result.ReleaseBuffer(written < 0 ? 0 : (written > n ? n : written));
    return result;
}
} // namespace

void CString::FormatV(LPCTSTR lpszFormat, va_list argList)
{
    *this = FormatToNew(lpszFormat, argList);
}

void AFX_CDECL CString::Format(LPCTSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    FormatV(lpszFormat, argList);
    va_end(argList);
}

// If the id is not found, the format is empty and so is the result.
void AFX_CDECL CString::Format(UINT nFormatID, ...)
{
    CString strFormat;
    strFormat.LoadString(nFormatID);
    va_list argList;
    va_start(argList, nFormatID);
    FormatV(strFormat, argList);
    va_end(argList);
}

// The text is complete before anything is appended, so arguments may point into this string.
void CString::AppendFormatV(LPCTSTR lpszFormat, va_list argList)
{
    *this += FormatToNew(lpszFormat, argList);
}

void AFX_CDECL CString::AppendFormat(LPCTSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    AppendFormatV(lpszFormat, argList);
    va_end(argList);
}

BOOL CString::LoadString(UINT nID)
{
    return LoadString(AfxGetResourceHandle(), nID);
}

// String tables are stored in blocks of sixteen counted UTF-16 strings; block n + 1 holds the
// ids 16n to 16n + 15. A missing or empty string leaves this string unchanged.
namespace
{
// Optional hook that is asked before the resources.
AFX_STRING_LOADER g_pfnStringLoader = NULL;
}

// Returns the previous loader so that the caller can restore it.
AFX_STRING_LOADER AFXAPI AfxSetStringLoader(AFX_STRING_LOADER pfnLoader)
{
    AFX_STRING_LOADER pfnOld = g_pfnStringLoader;
    g_pfnStringLoader = pfnLoader;
    return pfnOld;
}

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID)
{
    if (g_pfnStringLoader != NULL && g_pfnStringLoader(nID, *this))
        return TRUE;
    // For id 1000, 1000 >> 4 is 62, so block 63 is loaded; 1000 & 15 is 8, so eight strings are
    // skipped.
    HRSRC hRes = FindResourceA(hInstance, MAKEINTRESOURCEA((nID >> 4) + 1), MAKEINTRESOURCEA(6));
    if (hRes == NULL)
        return FALSE;
    HGLOBAL hGlobal = LoadResource(hInstance, hRes);
    const WCHAR* p = hGlobal == NULL ? NULL : static_cast<const WCHAR*>(LockResource(hGlobal));
    if (p == NULL)
        return FALSE;
    const WCHAR* end = p + SizeofResource(hInstance, hRes) / sizeof(WCHAR);
    for (UINT i = 0; i < (nID & 15); ++i) {
        if (p >= end)
            return FALSE;
        // Steps over the count and its characters; an empty slot is just the count.
        p += 1 + *p;
    }
    // The bounds test comes first, so the count is read only inside the block; the last test
    // rejects text that would run past the end.
    if (p >= end || *p == 0 || p + 1 + *p > end)
        return FALSE;
    *this = CString(p + 1, *p);
    return TRUE;
}
