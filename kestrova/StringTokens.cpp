// StringTokens.cpp: the text splitter.
#include "StringTokens.h"

#include <string.h>

CStringTokens::CStringTokens(LPCTSTR pszText, TCHAR chSeparator)
{
    LPCTSTR pszPiece = pszText ? pszText : _T("");
    for (;;) {
        // The separators the program uses (",", ";") are never the second byte of a
        // double-byte character, so the bytes can be looked at one by one.
        LPCTSTR pszEnd = strchr(pszPiece, chSeparator);
        if (!pszEnd || chSeparator == _T('\0')) {
            Add(pszPiece);
            return;
        }
        Add(CString(pszPiece, static_cast<int>(pszEnd - pszPiece)));
        pszPiece = pszEnd + 1;
    }
}

CString CStringTokens::GetAt(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= GetSize())
        throw new CIndexException;
    return CStringArray::GetAt(nIndex);
}

LPCTSTR CStringTokens::CIndexException::MessageText() const
{
    return _T("Index out of Bounds");
}
