// CArchive: strings with their 1, 3 or 7-byte length prefix.
#include <afx.h>
#include <vector>

CArchive& AFXAPI operator<<(CArchive& ar, const CString& string)
{
    DWORD nLen = static_cast<DWORD>(string.GetLength());
    if (nLen < 255) {
        ar << static_cast<BYTE>(nLen);
    } else if (nLen < 0xFFFE) {
        ar << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(nLen);
    } else {
        ar << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(0xFFFF);
        ar << nLen;
    }
    ar.Write(static_cast<LPCTSTR>(string), nLen);
    return ar;
}

namespace
{
// The length of a stored string; a 0xFFFE marker says its characters are 16-bit.
DWORD ReadStringLength(CArchive& ar, bool& bWide)
{
    bWide = false;
    BYTE bLen;
    ar >> bLen;
    if (bLen < 0xFF)
        return bLen;
    WORD wLen;
    ar >> wLen;
    if (wLen == 0xFFFE) {
        bWide = true;
        ar >> bLen;
        if (bLen < 0xFF)
            return bLen;
        ar >> wLen;
    }
    if (wLen < 0xFFFF)
        return wLen;
    DWORD dwLen;
    ar >> dwLen;
    return dwLen;
}

// Reads nBytes in steps, so that a damaged length fails at the end of the data instead of
// asking for all the memory first.
template <class Grow> void ReadInSteps(CArchive& ar, DWORD nBytes, Grow grow)
{
    const DWORD nStep = 0x10000;
    for (DWORD nDone = 0; nDone < nBytes;) {
        DWORD nChunk = nBytes - nDone < nStep ? nBytes - nDone : nStep;
        ar.EnsureRead(grow(nDone, nChunk), nChunk);
        nDone += nChunk;
    }
}
} // namespace

CArchive& AFXAPI operator>>(CArchive& ar, CString& string)
{
    bool bWide;
    DWORD nLen = ReadStringLength(ar, bWide);
    if (nLen > 0x7FFFFFF0u / (bWide ? 2 : 1))
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    if (!bWide) {
        CString result;
        ReadInSteps(ar, nLen, [&result](DWORD nDone, DWORD nChunk) {
            LPTSTR buf = result.GetBufferSetLength(static_cast<int>(nDone + nChunk));
            return buf + nDone;
        });
        string = static_cast<CString&&>(result);
        return ar;
    }
    std::vector<WCHAR> wide;
    ReadInSteps(ar, nLen * 2, [&wide](DWORD nDone, DWORD nChunk) {
        wide.resize((nDone + nChunk) / 2 + 1);
        return reinterpret_cast<BYTE*>(wide.data()) + nDone;
    });
    string = CString(wide.data(), static_cast<int>(nLen));
    return ar;
}
