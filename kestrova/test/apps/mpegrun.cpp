// The MPEG conversion as the MPEG page runs it, for the tests: the library loaded from the
// program folder, the type's preset, the run under its progress window (which waits for
// nobody: the program runs unattended), and optionally Cancel pressed after some time.
//
//     kv_mpegrun <avi> <output> <type 0..7> [size <width> <height>] [cancel <ms>] [unload]
//
// "unload" frees the library first, as if it were missing. Prints "result=<n>" (0 done,
// the library's error, -1 stopped or not run) and ends with 0.
#include <afxwin.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "AppWindows.h"
#include "BCGWorkspace.h"
#include "MclMpeg.h"
#include "MclWrapper.h"
#include "Options.h"
#include "XMLSettings.h"

class CMpegRunApp : public CWinApp, public CBCGWorkspace
{
public:
    BOOL InitInstance() override;
    int ExitInstance() override { return m_nExitCode; }

private:
    int m_nExitCode = 0;
};

CMpegRunApp theMpegRunApp;

namespace
{

DWORD WINAPI PressCancel(void* pDelay)
{
    Sleep(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(pDelay)));
    for (int i = 0; i < 200; ++i) {
        if (HWND hwnd = FindWindowA(nullptr, "MPEG conversion")) {
            PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
            return 0;
        }
        Sleep(20);
    }
    return 1;
}

} // namespace

BOOL CMpegRunApp::InitInstance()
{
    AppSetUnattended(TRUE);
    // The options with their defaults, from a settings file of the test's own.
    SetRegistryKey(_T("KestrovaMpegRunTest"));
    CBCGRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CBCGXMLSettings));
    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    LoadXMLSettings(CString(szTemp) + _T("kv_mpegrun.xml"));
    g_Options.Load();
    if (__argc < 4) {
        m_nExitCode = 2;
        return FALSE;
    }
    MclMpegParams params = {};
    params.pszInFile = __argv[1];
    params.pszOutFile = __argv[2];
    params.nType = atoi(__argv[3]);
    BOOL bUnload = FALSE;
    DWORD nCancelMs = 0;
    for (int i = 4; i < __argc; ++i) {
        if (!strcmp(__argv[i], "size") && i + 2 < __argc) {
            params.ResX = atoi(__argv[++i]);
            params.ResY = atoi(__argv[++i]);
        } else if (!strcmp(__argv[i], "cancel") && i + 1 < __argc) {
            nCancelMs = static_cast<DWORD>(atoi(__argv[++i]));
        } else if (!strcmp(__argv[i], "unload")) {
            bUnload = TRUE;
        }
    }
    BOOL bLoaded = _MclCreate();
    if (bUnload)
        _MclFree();
    MclMpegPresetFormat(params.nType);
    if (nCancelMs)
        CloseHandle(CreateThread(nullptr, 0, PressCancel, reinterpret_cast<void*>(static_cast<UINT_PTR>(nCancelMs)), 0,
                                 nullptr));
    BOOL bRun = MclMpegConvert(&params, nullptr);
    printf("loaded=%d run=%d result=%d\n", bLoaded, bRun, MclMpegLastResult());
    fflush(stdout);
    _MclFree();
    return FALSE;
}
