// Helpers of the window tests: the thread's messages dispatched for a while, and the real
// mouse and keyboard (SendInput, so the input goes where the user's would).
#pragma once
#include <afxwin.h>

#include "TestSupport.h"

inline void PumpFor(DWORD nMs)
{
    kvtest::PumpFor(nMs);
}

// A left click at a screen point.
inline void ClickAt(CPoint pt)
{
    INPUT input[3] = {};
    input[0].type = INPUT_MOUSE;
    input[0].mi.dx = MulDiv(pt.x, 65536, ::GetSystemMetrics(SM_CXSCREEN)) + 1;
    input[0].mi.dy = MulDiv(pt.y, 65536, ::GetSystemMetrics(SM_CYSCREEN)) + 1;
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input[1].type = input[2].type = INPUT_MOUSE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(3, input, sizeof input[0]);
}

// A key pressed and released.
inline void PressKey(WORD nKey)
{
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = nKey;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof input[0]);
}
