// The media type of a file's byte stream, found the way the system's graph builder
// finds a file's source: by the byte patterns registered under
// HKCR\Media Type\{MEDIATYPE_Stream}\{subtype}, else by the file name's extension
// under HKCR\Media Type\Extensions.
#pragma once

#include <windows.h>

// The subtype of MEDIATYPE_Stream for the open file: the first registered pattern
// that names the file's bytes; else the subtype registered for the extension; else a
// pattern that takes any file (all its masks zero); else GUID_NULL.
GUID FileStreamSubtype(HANDLE file, LPCWSTR name);

// Whether the file matches one registered pattern: groups of four comma-separated
// fields "offset,length,mask,value" (decimal offset, negative from the end; hex mask,
// empty for all bits; hex value), every group matching. *matchesAny tells whether
// every mask is zero, so that the pattern takes any file long enough.
bool MatchesBytePattern(HANDLE file, const char* pattern, bool* matchesAny);
