// The handles and the application object of the running module.
#pragma once
#include "afxdefs.h"

class CWinApp;

// The application object (NULL before it is constructed and in programs without one).
CWinApp* AFXAPI AfxGetApp();
// The program's module handle, and the module whose resources are loaded (both the program
// file until AfxWinInit or AfxSetResourceHandle says otherwise).
HINSTANCE AFXAPI AfxGetInstanceHandle();
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
LPCTSTR AFXAPI AfxGetAppName();

struct AFX_MODULE_STATE {
    CWinApp* m_pCurrentWinApp;
    HINSTANCE m_hCurrentInstanceHandle;
    HINSTANCE m_hCurrentResourceHandle;
    LPCTSTR m_lpszCurrentAppName;
};
AFX_MODULE_STATE* AFXAPI AfxGetModuleState();
