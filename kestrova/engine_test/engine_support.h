// Small helpers of the engine's tests and test tools: running the thread's messages for a
// while, as the program's message loop would, and a file in the temporary folder.
#pragma once

#include <windows.h>

#include <string>

#include "TestSupport.h"

// Dispatches what comes for the given time.
inline void PumpFor(DWORD ms)
{
    kvtest::PumpFor(ms);
}

// The path of a file of that name in the temporary folder.
inline std::string TempFilePath(const char* name)
{
    return kvtest::TempFilePath(name);
}
