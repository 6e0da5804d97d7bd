// CString: storage, assignment, concatenation and comparison.
#include <afx.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>

namespace
{
// The shared representation of every empty string. It is never freed; the only write it
// ever receives is the terminator, which it already holds.
struct EmptyRep {
    // The fields must match the header that Header() finds in front of the characters, because
    // capacity and length are read from the empty string too. A capacity of 0 sends any real
    // growth to a new block.
    int nDataLength;
    int nAllocLength;
    TCHAR chNil;
};
EmptyRep g_emptyRep = {0, 0, 0};

LPTSTR EmptyChars()
{
    return &g_emptyRep.chNil;
}

int SafeLength(LPCSTR lpsz)
{
    return lpsz == NULL ? 0 : static_cast<int>(strlen(lpsz));
}

bool IsResourceId(LPCSTR lpsz)
{
    return lpsz != NULL && HIWORD(reinterpret_cast<UINT_PTR>(lpsz)) == 0;
}
} // namespace

// Tests the address, not the length. A string cut to length 0 by Truncate still owns its block and
// is not shared.
bool CString::IsShared() const
{
    return m_pchData == EmptyChars();
}

// Sets up a block for exactly nLen characters, terminated but otherwise unfilled; the caller must
// write the text. The old pointer is overwritten without being freed, so the string must be in the
// shared empty state when this is called.
void CString::AllocBuffer(int nLen)
{
    if (nLen <= 0) {
        m_pchData = EmptyChars();
        return;
    }
    // Keeps header, text and terminator together within the range of int.
    if (nLen > INT_MAX - static_cast<int>(sizeof(Data)) - 1)
        AfxThrowMemoryException();
    Data* pData = static_cast<Data*>(malloc(sizeof(Data) + nLen + 1));
    if (pData == NULL)
        AfxThrowMemoryException();
    pData->nAllocLength = nLen;
    pData->nDataLength = nLen;
    pData->chars()[nLen] = '\0';
    m_pchData = pData->chars();
}

// Ends in the shared empty state, so the object stays usable and a second call does nothing.
void CString::Release()
{
    if (!IsShared())
        free(Header());
    m_pchData = EmptyChars();
}

// Makes room for nLen characters, keeping the current text.
void CString::EnsureRoom(int nLen)
{
    if (nLen <= Header()->nAllocLength)
        return;
    if (nLen > INT_MAX - static_cast<int>(sizeof(Data)) - 1)
        AfxThrowMemoryException();
    int nOldLen = GetLength();
    Data* pData;
    // The shared representation is static and cannot go to realloc, so a first block is allocated
    // instead.
    if (IsShared()) {
        pData = static_cast<Data*>(malloc(sizeof(Data) + nLen + 1));
    } else {
        pData = static_cast<Data*>(realloc(Header(), sizeof(Data) + nLen + 1));
    }
    // A failed realloc leaves the old block alone, and m_pchData has not changed yet, so the
    // string keeps its text when the exception is thrown.
    if (pData == NULL)
        AfxThrowMemoryException();
    pData->nAllocLength = nLen;
    pData->nDataLength = nOldLen;
    pData->chars()[nOldLen] = '\0';
    m_pchData = pData->chars();
}

// Moves the end of the text within the existing block. nLen must not exceed the capacity; nothing
// is checked or allocated here.
void CString::SetLength(int nLen)
{
    if (IsShared())
        return; // only a length of 0 fits, and the empty string has it
    Header()->nDataLength = nLen;
    m_pchData[nLen] = '\0';
}

void CString::AssignCopy(LPCTSTR lpsz, int nLen)
{
    // Also takes care of a NULL source, which arrives with length 0.
    if (nLen <= 0) {
        Empty();
        return;
    }
    // Without this branch, Release could free the source before it is read, or memcpy could run on
    // overlapping bytes. Assigning a pointer two characters into "abcdef" gives "cdef".
    if (lpsz >= m_pchData && lpsz <= m_pchData + GetLength()) {
        // The source lies inside this string: copy through a new buffer.
        CString copy(lpsz, nLen);
        *this = static_cast<CString&&>(copy);
        return;
    }
    // A block that is large enough is reused. Otherwise the old text is dropped first, as there is
    // no need to carry it over as EnsureRoom does; if the allocation then throws, the string is
    // empty but valid.
    if (nLen > Header()->nAllocLength) {
        Release();
        AllocBuffer(nLen);
    }
    memcpy(m_pchData, lpsz, nLen);
    SetLength(nLen);
}

CString::CString() noexcept : m_pchData(EmptyChars()) {}

// Copies the characters into a block of its own; only the empty representation is shared between
// strings. The stored length is used, so embedded NULs survive.
CString::CString(const CString& stringSrc) : m_pchData(EmptyChars())
{
    AllocBuffer(stringSrc.GetLength());
    memcpy(m_pchData, stringSrc.m_pchData, stringSrc.GetLength());
}

// Takes the block without allocating and leaves the source empty, so its destructor has nothing to
// free.
CString::CString(CString&& stringSrc) noexcept : m_pchData(stringSrc.m_pchData)
{
    stringSrc.m_pchData = EmptyChars();
}

CString::CString(TCHAR ch, int nRepeat) : m_pchData(EmptyChars())
{
    if (nRepeat > 0) {
        AllocBuffer(nRepeat);
        memset(m_pchData, ch, nRepeat);
    }
}

CString::CString(LPCSTR lpsz) : m_pchData(EmptyChars())
{
    // An id packed by MAKEINTRESOURCE is accepted in place of text. If the load fails, the string
    // stays empty.
    if (IsResourceId(lpsz)) {
        LoadString(LOWORD(reinterpret_cast<UINT_PTR>(lpsz)));
        return;
    }
    int nLen = SafeLength(lpsz);
    AllocBuffer(nLen);
    memcpy(m_pchData, lpsz, nLen);
}

// Takes exactly nLength bytes without looking for a terminator, so the text may hold NULs.
CString::CString(LPCSTR lpch, int nLength) : m_pchData(EmptyChars())
{
    if (lpch != NULL && nLength > 0) {
        AllocBuffer(nLength);
        memcpy(m_pchData, lpch, nLength);
    }
}

CString::CString(const unsigned char* psz) : CString(reinterpret_cast<LPCSTR>(psz)) {}

CString::CString(LPCWSTR lpsz) : CString(lpsz, lpsz == NULL ? 0 : static_cast<int>(wcslen(lpsz))) {}

CString::CString(LPCWSTR lpch, int nLength) : m_pchData(EmptyChars())
{
    if (lpch == NULL || nLength <= 0)
        return;
    // The first call only measures, since one wide character can need more than one byte in the
    // ANSI code page. The length is explicit, so no terminator is counted; AllocBuffer has already
    // written it.
    int nBytes = WideCharToMultiByte(CP_ACP, 0, lpch, nLength, NULL, 0, NULL, NULL);
    if (nBytes <= 0)
        return;
    AllocBuffer(nBytes);
    WideCharToMultiByte(CP_ACP, 0, lpch, nLength, m_pchData, nBytes, NULL, NULL);
}

CString::~CString()
{
    Release();
}

// Gives the memory back as well, so pointers obtained earlier from the string are no longer valid.
void CString::Empty()
{
    Release();
}

TCHAR CString::GetAt(int nIndex) const
{
    // The index may equal the length, which reads the terminator. SetAt stops one earlier, because
    // overwriting the terminator would leave the text without an end.
    ASSERT(nIndex >= 0 && nIndex <= GetLength());
    if (nIndex < 0 || nIndex > GetLength())
        AfxThrowInvalidArgException();
    return m_pchData[nIndex];
}

void CString::SetAt(int nIndex, TCHAR ch)
{
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    m_pchData[nIndex] = ch;
}

CString& CString::operator=(const CString& stringSrc)
{
    if (this != &stringSrc)
        AssignCopy(stringSrc.m_pchData, stringSrc.GetLength());
    return *this;
}

CString& CString::operator=(CString&& stringSrc) noexcept
{
    // Moving a string onto itself must be a no-op, as Release would destroy the text about to be
    // taken.
    if (this != &stringSrc) {
        Release();
        m_pchData = stringSrc.m_pchData;
        stringSrc.m_pchData = EmptyChars();
    }
    return *this;
}

CString& CString::operator=(TCHAR ch)
{
    AssignCopy(&ch, 1);
    return *this;
}

CString& CString::operator=(LPCSTR lpsz)
{
    if (IsResourceId(lpsz)) {
        // Cleared first because a failed LoadString leaves the string unchanged; the result is
        // then empty and not the old text.
        Empty();
        LoadString(LOWORD(reinterpret_cast<UINT_PTR>(lpsz)));
        return *this;
    }
    AssignCopy(lpsz, SafeLength(lpsz));
    return *this;
}

CString& CString::operator=(const unsigned char* psz)
{
    return *this = reinterpret_cast<LPCSTR>(psz);
}

CString& CString::operator=(LPCWSTR lpsz)
{
    CString converted(lpsz);
    return *this = static_cast<CString&&>(converted);
}

// Adds nLength bytes at the end, growing the block only when the capacity is used up. The source
// may be part of this very string, with or without growth.
void CString::Append(LPCTSTR lpch, int nLength)
{
    if (lpch == NULL || nLength <= 0)
        return;
    int nOldLen = GetLength();
    // Written as a subtraction so that the sum cannot overflow before it is checked.
    if (nLength > INT_MAX - nOldLen - static_cast<int>(sizeof(Data)) - 1)
        AfxThrowMemoryException();
    int nNewLen = nOldLen + nLength;
    if (nNewLen > Header()->nAllocLength) {
        // Grow by half again, so that repeated appends stay linear.
        int nRoom = nNewLen;
        // With 100 characters, adding 10 makes room for 150, while adding 60 makes room for the
        // 160 needed. Near the top of the int range the extra is left out.
        if (nOldLen < INT_MAX / 2 - 64)
            nRoom = nNewLen > nOldLen + nOldLen / 2 ? nNewLen : nOldLen + nOldLen / 2;
        // EnsureRoom may move the block and leave lpch dangling, so text from this string is
        // copied before growing.
        if (lpch >= m_pchData && lpch < m_pchData + nOldLen) {
            CString copy(lpch, nLength);
            EnsureRoom(nRoom);
            memcpy(m_pchData + nOldLen, copy.m_pchData, nLength);
            SetLength(nNewLen);
            return;
        }
        EnsureRoom(nRoom);
    }
    // No growth was needed or the source is elsewhere; memmove allows for a source inside this
    // string.
    memmove(m_pchData + nOldLen, lpch, nLength);
    SetLength(nNewLen);
}

CString& CString::operator+=(const CString& string)
{
    Append(string.m_pchData, string.GetLength());
    return *this;
}

CString& CString::operator+=(TCHAR ch)
{
    Append(&ch, 1);
    return *this;
}

CString& CString::operator+=(LPCTSTR lpsz)
{
    Append(lpsz, SafeLength(lpsz));
    return *this;
}

namespace
{
CString Concat(LPCTSTR p1, int n1, LPCTSTR p2, int n2)
{
    CString s;
    // Room for both parts is taken at once, so joining costs a single allocation.
    LPTSTR buf = s.GetBuffer(n1 + n2);
    memcpy(buf, p1, n1);
    memcpy(buf + n1, p2, n2);
    // The length is given explicitly, since measuring would stop at an embedded NUL.
    s.ReleaseBuffer(n1 + n2);
    return s;
}
} // namespace

CString AFXAPI operator+(const CString& string1, const CString& string2)
{
    return Concat(string1, string1.GetLength(), string2, string2.GetLength());
}

CString AFXAPI operator+(const CString& string, TCHAR ch)
{
    return Concat(string, string.GetLength(), &ch, 1);
}

CString AFXAPI operator+(TCHAR ch, const CString& string)
{
    return Concat(&ch, 1, string, string.GetLength());
}

CString AFXAPI operator+(const CString& string, LPCTSTR lpsz)
{
    return Concat(string, string.GetLength(), lpsz, SafeLength(lpsz));
}

CString AFXAPI operator+(LPCTSTR lpsz, const CString& string)
{
    return Concat(lpsz, SafeLength(lpsz), string, string.GetLength());
}

namespace
{
// Makes a NULL argument compare like an empty string, and gives the multibyte functions the
// unsigned bytes they expect.
const unsigned char* U(LPCTSTR p)
{
    return reinterpret_cast<const unsigned char*>(p == NULL ? "" : p);
}
} // namespace

// Compares by character in the multibyte code page and stops at the first NUL.
int CString::Compare(LPCTSTR lpsz) const
{
    return _mbscmp(U(m_pchData), U(lpsz));
}
int CString::CompareNoCase(LPCTSTR lpsz) const
{
    return _mbsicmp(U(m_pchData), U(lpsz));
}
// Uses the order of the current locale, which can differ from the order Compare gives.
int CString::Collate(LPCTSTR lpsz) const
{
    return _mbscoll(U(m_pchData), U(lpsz));
}
int CString::CollateNoCase(LPCTSTR lpsz) const
{
    return _mbsicoll(U(m_pchData), U(lpsz));
}

bool AFXAPI operator==(const CString& s1, const CString& s2)
{
    // The length test is a cheap way out, and it also tells "a" from a longer string that has a
    // NUL after the a.
    return s1.GetLength() == s2.GetLength() && s1.Compare(s2) == 0;
}
bool AFXAPI operator==(const CString& s1, LPCTSTR s2)
{
    return s1.Compare(s2) == 0;
}
bool AFXAPI operator==(LPCTSTR s1, const CString& s2)
{
    return s2.Compare(s1) == 0;
}
bool AFXAPI operator!=(const CString& s1, const CString& s2)
{
    return !(s1 == s2);
}
bool AFXAPI operator!=(const CString& s1, LPCTSTR s2)
{
    return s1.Compare(s2) != 0;
}
bool AFXAPI operator!=(LPCTSTR s1, const CString& s2)
{
    return s2.Compare(s1) != 0;
}
bool AFXAPI operator<(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) < 0;
}
bool AFXAPI operator<(const CString& s1, LPCTSTR s2)
{
    return s1.Compare(s2) < 0;
}
bool AFXAPI operator<(LPCTSTR s1, const CString& s2)
{
    // The operands are swapped so that the CString makes the call, which turns the relation round:
    // s1 < s2 becomes s2 > s1.
    return s2.Compare(s1) > 0;
}
bool AFXAPI operator>(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) > 0;
}
bool AFXAPI operator>(const CString& s1, LPCTSTR s2)
{
    return s1.Compare(s2) > 0;
}
bool AFXAPI operator>(LPCTSTR s1, const CString& s2)
{
    return s2.Compare(s1) < 0;
}
bool AFXAPI operator<=(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) <= 0;
}
bool AFXAPI operator<=(const CString& s1, LPCTSTR s2)
{
    return s1.Compare(s2) <= 0;
}
bool AFXAPI operator<=(LPCTSTR s1, const CString& s2)
{
    return s2.Compare(s1) >= 0;
}
bool AFXAPI operator>=(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) >= 0;
}
bool AFXAPI operator>=(const CString& s1, LPCTSTR s2)
{
    return s1.Compare(s2) >= 0;
}
bool AFXAPI operator>=(LPCTSTR s1, const CString& s2)
{
    return s2.Compare(s1) <= 0;
}

// Returns room for at least nMinBufLength characters and a terminator, with the current text kept.
// The recorded length does not change until ReleaseBuffer is called, and the pointer holds only
// until the string next grows or is freed.
LPTSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength < GetLength())
        nMinBufLength = GetLength();
    EnsureRoom(nMinBufLength);
    return m_pchData;
}

// Sets the length at once; characters beyond the old text are uninitialised until the caller
// writes them.
LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = 0;
    EnsureRoom(nNewLength);
    SetLength(nNewLength);
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength)
{
    int nRoom = Header()->nAllocLength;
    // A negative length asks for a search for the terminator, limited to the capacity.
    if (nNewLength < 0)
        nNewLength = static_cast<int>(strnlen(m_pchData, nRoom));
    ASSERT(nNewLength <= nRoom);
    if (nNewLength > nRoom)
        nNewLength = nRoom;
    SetLength(nNewLength);
}

void CString::FreeExtra()
{
    if (IsShared() || GetLength() == Header()->nAllocLength)
        return;
    // Copies into a block of the exact size and frees the old one on the move. A string of length
    // 0 that still owns a block returns to the shared representation.
    CString exact(m_pchData, GetLength());
    *this = static_cast<CString&&>(exact);
}

// Only ever shortens; a negative or larger length is ignored, and the capacity stays.
void CString::Truncate(int nNewLength)
{
    if (nNewLength >= 0 && nNewLength < GetLength())
        SetLength(nNewLength);
}

BSTR CString::AllocSysString() const
{
    int nLen = GetLength();
    // MultiByteToWideChar rejects a length of 0, so empty text skips it and yields a BSTR of
    // length 0, not NULL.
    int nWide = nLen == 0 ? 0 : MultiByteToWideChar(CP_ACP, 0, m_pchData, nLen, NULL, 0);
    // Allocates nWide characters plus a terminator, to be filled below. The caller owns the result
    // and frees it with SysFreeString.
    BSTR bstr = SysAllocStringLen(NULL, nWide);
    if (bstr == NULL)
        AfxThrowMemoryException();
    if (nWide > 0)
        MultiByteToWideChar(CP_ACP, 0, m_pchData, nLen, bstr, nWide);
    return bstr;
}
