// DataWnd.cpp: the data window and the DirectX mode switch.
#include "DataWnd.h"

namespace
{
// Keeps the DirectX capture mode, the media path and the hooking kit's use count behind plain
// functions, and creates the hidden data window.
int g_nDirectXMode = 0;
CString g_strOverlayMedia;
int g_nHookKitUsers = 0;
} // namespace

BOOL CDataWnd::CreateDataWindow()
{
    return CreateEx(0, AfxRegisterWndClass(0), "PWDATA_WINDOW", WS_POPUP, 0, 0, 0, 0, NULL, NULL);
}

void SetDirectXMode(int nMode)
{
    g_nDirectXMode = nMode >= 0 && nMode <= 2 ? nMode : 0;
}

int GetDirectXMode()
{
    return g_nDirectXMode;
}

void SetOverlayMediaFile(LPCTSTR pszPath)
{
    g_strOverlayMedia = pszPath;
}

BOOL RequestHookCapture(int)
{
    return FALSE;
}

void HookKitInitialize()
{
    ++g_nHookKitUsers;
}

void HookKitFinalize()
{
    // An extra finalize call must not take the count below zero.
    if (g_nHookKitUsers > 0)
        --g_nHookKitUsers;
}
