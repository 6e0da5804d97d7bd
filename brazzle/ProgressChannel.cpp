#include "ProgressChannel.h"

#include <cstdio>

#include "SwfJobFile.h"

HWND CProgressChannel::Find() const
{
    return m_window.empty() ? nullptr : FindWindowW(nullptr, m_window.c_str());
}

bool CProgressChannel::Cancelled() const
{
    return !m_window.empty() && !Find();
}

void CProgressChannel::Post(WPARAM wParam, LPARAM lParam) const
{
    if (HWND wnd = Find())
        PostMessageW(wnd, WM_SWFPROGRESS, wParam, lParam);
}

void CProgressChannel::Console(int percent, bool flush)
{
    std::printf("\rProgress: %d%%", percent);
    if (flush)
        std::fflush(stdout);
}

HRESULT HresultFromError(DWORD error)
{
    return static_cast<LONG>(error) > 0 ? static_cast<HRESULT>((error & 0xFFFF) | 0x80070000)
                                        : static_cast<HRESULT>(error);
}
