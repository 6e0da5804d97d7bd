// HexCoding.cpp: bytes as lower-case hexadecimal text and back, and the CRC-32 that
// guards such texts.
#include "HexCoding.h"

#include <cstdio>
#include <tchar.h>

BOOL BinToHex(CString& strHex, const BYTE* pData, UINT nBytes)
{
    static const char DIGITS[] = "0123456789abcdef";
    LPTSTR p = strHex.GetBuffer(nBytes * 2);
    for (UINT i = 0; i < nBytes; ++i) {
        *p++ = DIGITS[pData[i] >> 4];
        *p++ = DIGITS[pData[i] & 0xF];
    }
    strHex.ReleaseBuffer(nBytes * 2);
    return TRUE;
}

namespace
{
int HexDigit(TCHAR ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}
} // namespace

BOOL HexToBin(LPCTSTR pszHex, BYTE*& pData, UINT& nBytes)
{
    size_t nLength = pszHex ? _tcslen(pszHex) : 0;
    if (nLength % 2)
        return FALSE;
    nBytes = static_cast<UINT>(nLength / 2);
    pData = new BYTE[nBytes ? nBytes : 1];
    for (UINT i = 0; i < nBytes; ++i) {
        int nHigh = HexDigit(pszHex[2 * i]), nLow = HexDigit(pszHex[2 * i + 1]);
        if (nHigh >= 0 && nLow >= 0) {
            pData[i] = static_cast<BYTE>(nHigh << 4 | nLow);
            continue;
        }
        // Any other pair reads as "%x" reads it (a blank, a sign, one digit; else 0).
        TCHAR szPair[3] = {pszHex[2 * i], pszHex[2 * i + 1], 0};
        unsigned nValue = 0;
        _stscanf(szPair, _T("%x"), &nValue);
        pData[i] = static_cast<BYTE>(nValue);
    }
    return TRUE;
}

DWORD ComputeCrc32(const BYTE* pData, size_t nBytes)
{
    static DWORD s_table[256];
    static bool s_ready = false;
    if (!s_ready) {
        for (DWORD n = 0; n < 256; ++n) {
            DWORD c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            s_table[n] = c;
        }
        s_ready = true;
    }
    DWORD crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < nBytes; ++i)
        crc = s_table[(crc ^ pData[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}
