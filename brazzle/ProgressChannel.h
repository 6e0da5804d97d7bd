// Brazzle's reports to its caller: WM_SWFPROGRESS posted to the window whose caption
// is the job's WINDOW, and the progress line on the console.
#pragma once

#include <windows.h>

#include <string>

class CProgressChannel
{
public:
    explicit CProgressChannel(const std::wstring& window) : m_window(window) {}

    // The caller cancels by destroying its window: true when WINDOW is set and no
    // window of that caption exists any more.
    bool Cancelled() const;
    // Posts to the caller's window when there is one.
    void Post(WPARAM wParam, LPARAM lParam) const;
    // "\rProgress: N%" on the console.
    static void Console(int percent, bool flush);

private:
    HWND Find() const;
    std::wstring m_window;
};

// A system error code as an HRESULT (0x8007xxxx when positive, else as it is).
HRESULT HresultFromError(DWORD error);
