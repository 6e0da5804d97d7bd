// StringTokens.h: a text split at a one-character separator into an array of pieces. Every
// separator ends a piece, empty pieces included, and what follows the last separator is
// always a last piece, so "a;;b" gives "a", "", "b", "a;" gives "a", "" and an empty text
// gives one empty piece.
#pragma once

#include <afxcoll.h>

class CStringTokens : public CStringArray
{
public:
    CStringTokens(LPCTSTR pszText, TCHAR chSeparator);

    // A piece; an index outside the pieces throws CStringTokens::CIndexException, whose
    // message is "Index out of Bounds".
    CString GetAt(INT_PTR nIndex) const;

    class CIndexException : public CInvalidArgException
    {
    protected:
        LPCTSTR MessageText() const override;
    };
};
