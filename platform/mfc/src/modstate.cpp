// The module's handles and its application object.
#include <afxwin.h>

namespace
{
// Holds one module-wide state record and its accessors. A resource handle that is not set falls
// back to the instance handle, and that one to the module of the process's executable.
AFX_MODULE_STATE g_moduleState = {NULL, NULL, NULL, NULL};
}

AFX_MODULE_STATE* AFXAPI AfxGetModuleState()
{
    return &g_moduleState;
}

CWinApp* AFXAPI AfxGetApp()
{
    return g_moduleState.m_pCurrentWinApp;
}

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    if (g_moduleState.m_hCurrentInstanceHandle != NULL)
        return g_moduleState.m_hCurrentInstanceHandle;
    return GetModuleHandleA(NULL);
}

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    if (g_moduleState.m_hCurrentResourceHandle != NULL)
        return g_moduleState.m_hCurrentResourceHandle;
    return AfxGetInstanceHandle();
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource)
{
    // Storing NULL brings back the fallback to the instance handle.
    g_moduleState.m_hCurrentResourceHandle = hInstResource;
}

LPCTSTR AFXAPI AfxGetAppName()
{
    return g_moduleState.m_lpszCurrentAppName;
}
