// Synthetic input for the kit's window tests: keys and mouse through the system's input queue,
// as a user's would arrive.
#pragma once
#include <afxwin.h>
// PumpFor, ClickAt, PressKey: the framework's window tests' helpers.
#include "../../../mfc/test/wnd/wndinput.h"
#include <atomic>
#include <functional>
#include <initializer_list>
#include <thread>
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

// The pixels of a screen rectangle, taken at once.
class CScreenPixels
{
public:
    explicit CScreenPixels(const CRect& rect) : m_rect(rect), m_pixels((size_t)rect.Width() * rect.Height())
    {
        BITMAPINFO bmi = {{sizeof(BITMAPINFOHEADER), rect.Width(), -rect.Height(), 1, 32, BI_RGB}};
        void* pBits = NULL;
        HDC hScreen = ::GetDC(NULL);
        HBITMAP hBitmap = ::CreateDIBSection(hScreen, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
        HDC hMem = ::CreateCompatibleDC(hScreen);
        HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
        ::BitBlt(hMem, 0, 0, rect.Width(), rect.Height(), hScreen, rect.left, rect.top, SRCCOPY);
        ::GdiFlush();
        const DWORD* pPixels = (const DWORD*)pBits;
        for (size_t i = 0; i < m_pixels.size(); i++)
            m_pixels[i] = RGB((pPixels[i] >> 16) & 0xFF, (pPixels[i] >> 8) & 0xFF, pPixels[i] & 0xFF);
        ::SelectObject(hMem, hOld);
        ::DeleteDC(hMem);
        ::DeleteObject(hBitmap);
        ::ReleaseDC(NULL, hScreen);
    }
    // The colour at a screen point of the rectangle.
    COLORREF At(CPoint pt) const
    {
        return m_pixels[(size_t)(pt.y - m_rect.top) * m_rect.Width() + (pt.x - m_rect.left)];
    }
    // The bounds of the pixels of a colour (empty when none).
    CRect Find(COLORREF clr) const
    {
        CRect rectFound(0, 0, 0, 0);
        for (int y = m_rect.top; y < m_rect.bottom; y++)
            for (int x = m_rect.left; x < m_rect.right; x++)
                if (At(CPoint(x, y)) == clr)
                    rectFound |= CRect(x, y, x + 1, y + 1);
        return rectFound;
    }
    int Count(BOOL (*pfnTest)(COLORREF), const CRect& rect) const
    {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                n += pfnTest(At(CPoint(x, y))) ? 1 : 0;
        return n;
    }

private:
    CRect m_rect;
    std::vector<COLORREF> m_pixels;
};

// Pumps until the condition holds (TRUE) or the time is up (FALSE).
template <class F> BOOL PumpUntil(F condition, DWORD nTimeoutMs = 2000)
{
    for (DWORD dwStart = ::GetTickCount(); !condition(); PumpFor(20)) {
        if (::GetTickCount() - dwStart > nTimeoutMs)
            return FALSE;
    }
    return TRUE;
}

// Runs the hand's moves on a thread of its own while this thread pumps the windows' messages
// (menus, drags and message boxes hold their own message loops meanwhile).
inline void WhileHandMoves(std::function<void()> hand)
{
    std::atomic<bool> bDone{false};
    std::thread thread([&] {
        hand();
        bDone = true;
    });
    PumpUntil([&] { return bDone.load(); }, 15000);
    thread.join();
    PumpFor(50);
}

// Drags with the left button from one screen point to another in small steps; bEscape presses
// Escape before the button comes up.
inline void Drag(CPoint ptFrom, CPoint ptTo, BOOL bEscape = FALSE)
{
    MouseTo(ptFrom);
    ::Sleep(60);
    MouseButton(TRUE);
    ::Sleep(60);
    for (int i = 1; i <= 8; i++) {
        MouseTo(ptFrom + CSize((ptTo.x - ptFrom.x) * i / 8, (ptTo.y - ptFrom.y) * i / 8));
        ::Sleep(25);
    }
    if (bEscape) {
        TypeKeys({VK_ESCAPE});
        ::Sleep(60);
    }
    MouseButton(FALSE);
    ::Sleep(100);
}

// A left click at a screen point, with the hand's moves on their own thread.
inline void ClickOn(CPoint ptScreen)
{
    WhileHandMoves([=] {
        MouseTo(ptScreen);
        ::Sleep(60);
        MouseButton(TRUE);
        MouseButton(FALSE);
        ::Sleep(150);
    });
}
