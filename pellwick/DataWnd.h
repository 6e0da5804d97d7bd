// DataWnd.h: the hidden window "PWDATA_WINDOW" through which pictures from the hook library
// and hot-key queries of other programs arrive. It is created at start-up and answers nothing
// yet, since this build has no DirectX capture.
#pragma once
#include <afxwin.h>

class CDataWnd : public CWnd
{
public:
    BOOL CreateDataWindow();
};

// The DirectX capture mode (0 none, 1 hooking, 2 locking), kept as it is set; a value
// outside them is 0.
void SetDirectXMode(int nMode);
int GetDirectXMode();
// The locking mode's media file (the program's folder and "hv.d").
void SetOverlayMediaFile(LPCTSTR pszPath);
// A capture through the hook library; FALSE while it cannot be done.
BOOL RequestHookCapture(int nKind);

// The hooking kit's start and end (the application's constructor and shut-down).
void HookKitInitialize();
void HookKitFinalize();
