// Small helpers of the engine's tests and test tools: running the thread's messages for a
// while, as the program's message loop would, and a file in the temporary folder.
#pragma once

#include <windows.h>

#include <string>

// Dispatches what comes for the given time.
inline void PumpFor(DWORD ms)
{
    const DWORD until = GetTickCount() + ms;
    do {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(5);
    } while (static_cast<LONG>(until - GetTickCount()) > 0);
}

// The path of a file of that name in the temporary folder.
inline std::string TempFilePath(const char* name)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}
