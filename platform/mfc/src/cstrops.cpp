// CString: extraction, searching and in-place changes. Positions are byte positions; walks
// that compare characters step over double-byte characters whole.
#include <afx.h>
#include <string.h>

namespace
{
// Unlike the helper used for comparing, this one passes NULL through, so callers test for it where
// NULL is allowed.
const unsigned char* U(LPCTSTR p)
{
    return reinterpret_cast<const unsigned char*>(p);
}
unsigned char* U(LPTSTR p)
{
    return reinterpret_cast<unsigned char*>(p);
}

// The next character after p, never beyond end.
LPCTSTR NextChar(LPCTSTR p, LPCTSTR end)
{
    LPCTSTR next = reinterpret_cast<LPCTSTR>(_mbsinc(U(p)));
    // A lead byte at the very end would carry the step past the terminator, so the result is held
    // at end.
    return next > end ? end : next;
}

bool IsSpace(TCHAR ch)
{
    // The cast keeps bytes above 127 from turning into negative values.
    return _ismbcspace(static_cast<unsigned char>(ch)) != 0;
}
bool InSet(LPCTSTR set, TCHAR ch)
{
    // strchr also finds the set's own terminator, so NUL has to be ruled out first.
    return ch != '\0' && strchr(set, ch) != NULL;
}
} // namespace

CString CString::Mid(int nFirst) const
{
    // A start beyond the end gives a negative count, which the other overload turns into 0: Mid(8)
    // on five characters asks for -3 and returns an empty string.
    return Mid(nFirst, GetLength() - (nFirst < 0 ? 0 : nFirst));
}

CString CString::Mid(int nFirst, int nCount) const
{
    int nLen = GetLength();
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    if (nFirst >= nLen)
        return CString();
    // Compares with what is left instead of adding, which could overflow. Mid(4, 10) on "abcdef"
    // cuts the count to 2 and gives "ef".
    if (nCount > nLen - nFirst)
        nCount = nLen - nFirst;
    if (nFirst == 0 && nCount == nLen)
        return *this;
    return CString(m_pchData + nFirst, nCount);
}

// Counts bytes, so on double-byte text the caller picks a position between characters.
CString CString::Left(int nCount) const
{
    if (nCount < 0)
        nCount = 0;
    if (nCount >= GetLength())
        return *this;
    return CString(m_pchData, nCount);
}

CString CString::Right(int nCount) const
{
    if (nCount < 0)
        nCount = 0;
    int nLen = GetLength();
    if (nCount >= nLen)
        return *this;
    return CString(m_pchData + nLen - nCount, nCount);
}

CString CString::SpanIncluding(LPCTSTR lpszCharSet) const
{
    // The run length comes back in bytes, which is what Left takes.
    return Left(static_cast<int>(_mbsspn(U(m_pchData), U(lpszCharSet))));
}

CString CString::SpanExcluding(LPCTSTR lpszCharSet) const
{
    return Left(static_cast<int>(_mbscspn(U(m_pchData), U(lpszCharSet))));
}

CString& CString::MakeUpper()
{
    // The guard keeps the shared empty representation away from functions that write in place.
    if (!IsEmpty())
        _mbsupr(U(m_pchData));
    return *this;
}

CString& CString::MakeLower()
{
    if (!IsEmpty())
        _mbslwr(U(m_pchData));
    return *this;
}

CString& CString::MakeReverse()
{
    // Reverses by character, so the two bytes of a double-byte character keep their order.
    if (!IsEmpty())
        _mbsrev(U(m_pchData));
    return *this;
}

namespace
{
// Start of the trailing run of characters that match, or NULL.
template <class Match> LPCTSTR TrailingRun(LPCTSTR psz, LPCTSTR end, Match match)
{
    // Walks forward, because going backwards a trail byte cannot be told reliably from a
    // single-byte character. Each mismatch forgets the run: in "a b  " the blank at 1 is dropped
    // at the b, and the run that counts starts at 3.
    LPCTSTR pszLast = NULL;
    while (psz < end) {
        if (match(*psz)) {
            if (pszLast == NULL)
                pszLast = psz;
        } else {
            pszLast = NULL;
        }
        psz = NextChar(psz, end);
    }
    return pszLast;
}

template <class Match> LPCTSTR LeadingRunEnd(LPCTSTR psz, LPCTSTR end, Match match)
{
    while (psz < end && match(*psz))
        psz = NextChar(psz, end);
    return psz;
}

template <class Match> CString& TrimRightWhere(CString& s, Match match)
{
    LPCTSTR psz = s;
    // The pointers stay valid up to the cut because Truncate does not reallocate.
    LPCTSTR last = TrailingRun(psz, psz + s.GetLength(), match);
    if (last != NULL)
        s.Truncate(static_cast<int>(last - psz));
    return s;
}

template <class Match> CString& TrimLeftWhere(CString& s, Match match)
{
    LPCTSTR psz = s;
    // With no leading match the count is 0 and Delete leaves the text alone.
    s.Delete(0, static_cast<int>(LeadingRunEnd(psz, psz + s.GetLength(), match) - psz));
    return s;
}

bool IsTarget(LPCTSTR lpszTargets, TCHAR ch)
{
    // A NULL list matches nothing, so trimming with it changes nothing.
    return lpszTargets != NULL && InSet(lpszTargets, ch);
}
} // namespace

CString& CString::TrimRight()
{
    return TrimRightWhere(*this, IsSpace);
}
CString& CString::TrimRight(TCHAR chTarget)
{
    return TrimRightWhere(*this, [chTarget](TCHAR ch) { return ch == chTarget; });
}
CString& CString::TrimRight(LPCTSTR lpszTargets)
{
    return TrimRightWhere(*this, [lpszTargets](TCHAR ch) { return IsTarget(lpszTargets, ch); });
}
CString& CString::TrimLeft()
{
    return TrimLeftWhere(*this, IsSpace);
}
CString& CString::TrimLeft(TCHAR chTarget)
{
    return TrimLeftWhere(*this, [chTarget](TCHAR ch) { return ch == chTarget; });
}
CString& CString::TrimLeft(LPCTSTR lpszTargets)
{
    return TrimLeftWhere(*this, [lpszTargets](TCHAR ch) { return IsTarget(lpszTargets, ch); });
}

CString& CString::Trim()
{
    // Trimming the right end first leaves fewer bytes for TrimLeft to move.
    return TrimRight().TrimLeft();
}
CString& CString::Trim(TCHAR chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}
CString& CString::Trim(LPCTSTR lpszTargets)
{
    return TrimRight(lpszTargets).TrimLeft(lpszTargets);
}

int CString::Replace(TCHAR chOld, TCHAR chNew)
{
    int nCount = 0;
    if (chOld == chNew || IsEmpty())
        return 0;
    LPTSTR end = m_pchData + GetLength();
    // Works in place, as the length cannot change. Stepping by whole characters keeps a trail byte
    // that equals chOld from being replaced.
    for (LPTSTR p = m_pchData; p < end; p = const_cast<LPTSTR>(NextChar(p, end))) {
        if (*p == chOld) {
            *p = chNew;
            ++nCount;
        }
    }
    return nCount;
}

int CString::Replace(LPCTSTR lpszOld, LPCTSTR lpszNew)
{
    int nOldLen = lpszOld == NULL ? 0 : static_cast<int>(strlen(lpszOld));
    // An empty pattern would match at every position without advancing, so it counts as no match.
    if (nOldLen == 0 || IsEmpty())
        return 0;
    int nNewLen = lpszNew == NULL ? 0 : static_cast<int>(strlen(lpszNew));

    // Build the result in one pass; the text may hold NULs, which end a search segment.
    CString result;
    int nCount = 0;
    LPCTSTR start = m_pchData;
    LPCTSTR end = m_pchData + GetLength();
    // Marks the first source byte not yet in the result.
    LPCTSTR copied = start;
    while (start < end) {
        LPCTSTR hit;
        while ((hit = reinterpret_cast<LPCTSTR>(_mbsstr(U(start), U(lpszOld)))) != NULL) {
            result.Append(copied, static_cast<int>(hit - copied));
            result.Append(lpszNew, nNewLen);
            // The search resumes after the match, so matches do not overlap and inserted text is
            // not searched. Replacing "aa" with "b" in "aaa" gives "ba" and a count of 1.
            start = copied = hit + nOldLen;
            ++nCount;
        }
        // Skips the rest of the segment and its NUL. For the last segment this moves start past
        // end, which ends the loop.
        start += strlen(start) + 1;
    }
    if (nCount == 0)
        return 0;
    // Adds the tail after the last match. The string itself changes only in the move that follows,
    // so both arguments may point into it.
    result.Append(copied, static_cast<int>(end - copied));
    *this = static_cast<CString&&>(result);
    return nCount;
}

int CString::Remove(TCHAR chRemove)
{
    if (IsEmpty())
        return 0;
    LPTSTR end = m_pchData + GetLength();
    LPTSTR dest = m_pchData;
    for (LPTSTR src = m_pchData; src < end;) {
        LPTSTR next = const_cast<LPTSTR>(NextChar(src, end));
        if (*src != chRemove) {
            // dest never overtakes src, so the kept bytes can be packed forward in the same
            // buffer, whole characters at a time.
            while (src < next)
                *dest++ = *src++;
        }
        src = next;
    }
    int nCount = static_cast<int>(end - dest);
    SetLength(static_cast<int>(dest - m_pchData));
    return nCount;
}

// Inserting a NUL has no effect, because the other overload measures its argument with strlen.
int CString::Insert(int nIndex, TCHAR ch)
{
    return Insert(nIndex, CString(ch));
}

int CString::Insert(int nIndex, LPCTSTR pstr)
{
    int nInsert = pstr == NULL ? 0 : static_cast<int>(strlen(pstr));
    int nLen = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > nLen)
        nIndex = nLen;
    if (nInsert == 0)
        return nLen;
    // Built in a second string, so pstr may point into this one. Inserting "XY" at 2 in "abcd"
    // copies 2, 2 and 2 bytes and gives "abXYcd".
    CString result;
    LPTSTR buf = result.GetBuffer(nLen + nInsert);
    memcpy(buf, m_pchData, nIndex);
    memcpy(buf + nIndex, pstr, nInsert);
    memcpy(buf + nIndex + nInsert, m_pchData + nIndex, nLen - nIndex);
    result.ReleaseBuffer(nLen + nInsert);
    *this = static_cast<CString&&>(result);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    int nLen = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    // An index past the end makes the count negative, and nothing is removed.
    if (nCount > nLen - nIndex)
        nCount = nLen - nIndex;
    if (nCount > 0) {
        // The ranges may overlap, hence memmove. Delete(1, 2) on "abcdef" moves the three bytes
        // "def" to position 1, giving "adef".
        memmove(m_pchData + nIndex, m_pchData + nIndex + nCount, nLen - nIndex - nCount);
        SetLength(nLen - nCount);
    }
    return GetLength();
}

int CString::Find(TCHAR ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    const unsigned char* p = _mbschr(U(m_pchData + nStart), static_cast<unsigned char>(ch));
    // The position counts from the start of the string, not from nStart.
    return p == NULL ? -1 : static_cast<int>(reinterpret_cast<LPCTSTR>(p) - m_pchData);
}

int CString::Find(LPCTSTR lpszSub, int nStart) const
{
    // nStart may equal the length here, unlike in the search for one character, so an empty
    // substring is found even at the end.
    if (lpszSub == NULL || nStart < 0 || nStart > GetLength())
        return -1;
    const unsigned char* p = _mbsstr(U(m_pchData + nStart), U(lpszSub));
    return p == NULL ? -1 : static_cast<int>(reinterpret_cast<LPCTSTR>(p) - m_pchData);
}

int CString::ReverseFind(TCHAR ch) const
{
    const unsigned char* p = _mbsrchr(U(m_pchData), static_cast<unsigned char>(ch));
    return p == NULL ? -1 : static_cast<int>(reinterpret_cast<LPCTSTR>(p) - m_pchData);
}

int CString::FindOneOf(LPCTSTR lpszCharSet) const
{
    if (lpszCharSet == NULL)
        return -1;
    const unsigned char* p = _mbspbrk(U(m_pchData), U(lpszCharSet));
    return p == NULL ? -1 : static_cast<int>(reinterpret_cast<LPCTSTR>(p) - m_pchData);
}
