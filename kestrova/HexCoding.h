// HexCoding.h: binary data as text (two lower-case hexadecimal digits a byte) and the
// common CRC-32 (IEEE 802.3) that guards such texts in the settings.
#pragma once

#include <afx.h>

#include <cstddef>

BOOL BinToHex(CString& strHex, const BYTE* pData, UINT nBytes);
// A new buffer (the caller frees it with delete[]) of half the text's length; FALSE for a
// text of odd length.
BOOL HexToBin(LPCTSTR pszHex, BYTE*& pData, UINT& nBytes);

// Reflected polynomial 0xEDB88320, initial value and final exclusive-or 0xFFFFFFFF.
DWORD ComputeCrc32(const BYTE* pData, size_t nBytes);
