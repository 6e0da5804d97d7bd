// TraceLog.h: diagnostic lines in a file per day and run, named
// "<base>_<yyyymmdd>_<hhmmss>_<process id in hex>.log"; any thread may write.
#pragma once
#include <windows.h>

void TraceSetBase(const char* pszName);
void TraceSetLevel(int nLevel);
// Writes one line when the level set is at least the message's; returns the level set when
// it writes nothing.
int TraceWrite(int nLevel, const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
// Closes the file (program end).
void TraceClose();
