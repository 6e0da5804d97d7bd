// Synthetic input for the kit's window tests: keys and mouse through the system's input queue,
// as a user's would arrive.
#pragma once
#include <afxwin.h>
// PumpFor, ClickAt, PressKey: the framework's window tests' helpers.
#include "../../../mfc/test/wnd/wndinput.h"
#include <initializer_list>
#include <vector>

inline INPUT KeyInput(WORD wVk, BOOL bDown)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = wVk;
    input.ki.wScan = (WORD)::MapVirtualKeyA(wVk, MAPVK_VK_TO_VSC);
    input.ki.dwFlags = bDown ? 0 : KEYEVENTF_KEYUP;
    return input;
}

// Presses the keys in order and releases them in the reverse order ({VK_CONTROL, 'A'}: Ctrl+A).
inline void TypeKeys(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (WORD wVk : keys)
        inputs.push_back(KeyInput(wVk, TRUE));
    for (auto it = keys.end(); it != keys.begin();)
        inputs.push_back(KeyInput(*--it, FALSE));
    ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

inline void MouseTo(CPoint ptScreen)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    input.mi.dx = (LONG)((((LONGLONG)ptScreen.x << 16) + cx - 1) / cx);
    input.mi.dy = (LONG)((((LONGLONG)ptScreen.y << 16) + cy - 1) / cy);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof input);
}

inline void MouseButton(BOOL bDown, BOOL bRight = FALSE)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = bRight ? (bDown ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                              : (bDown ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
    ::SendInput(1, &input, sizeof input);
}

// A point of a window's client area on the screen.
inline CPoint ScreenPoint(CWnd* pWnd, CPoint ptClient)
{
    pWnd->ClientToScreen(&ptClient);
    return ptClient;
}

inline COLORREF ScreenPixel(CPoint ptScreen)
{
    HDC hScreen = ::GetDC(NULL);
    COLORREF color = ::GetPixel(hScreen, ptScreen.x, ptScreen.y);
    ::ReleaseDC(NULL, hScreen);
    return color;
}
