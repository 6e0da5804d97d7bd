// strstream: counted strings in a stream, the head of a saved codec state.
//
// A string is an 8-byte header followed by its characters, without terminator:
//
//   byte 0      character flag: 0 8-bit characters of the multibyte code page, 1 UTF-16
//   bytes 1-3   padding, written as zero and ignored on reading
//   bytes 4-7   character count n, 32-bit little-endian
//   then        n bytes (flag 0) or 2 x n bytes (flag 1); nothing when n is 0
//
// Writers always use flag 0.
#pragma once

#include <afx.h>
#include <objidl.h>

#include <vector>

// Writes the header (flag 0, the string's length in bytes) and then the characters.
HRESULT SaveStringToStream(IStream* pStream, const CString& str);

// Reads a header and exactly the characters it announces; UTF-16 text is converted to the
// multibyte code page. A stream that ends early (in the header or in the characters) is a
// failure; on any failure str is empty.
HRESULT LoadStringFromStream(IStream* pStream, CString& str);

// Reads up to nLimit bytes, as many as the stream still holds, into bytes. The buffer grows
// with what arrives, so a large limit costs nothing for a short stream.
HRESULT ReadStreamBytes(IStream* pStream, ULONG nLimit, std::vector<BYTE>& bytes);
