// A small program that opens Kestrova's conversion dialog on a video, as the main window's
// Convert command does, for the tests that drive the dialog through its windows:
//
//   kv_convert_app.exe <folder> <video>
//
// The video is the main window's current document; the options live in the file user.xml
// of the folder, the dialog's remembered compressors under a registry key of its own. The
// exit code is 0 once the dialog was closed.
#include <afxwin.h>

#include "BCGWorkspace.h"
#include "ConvertDlg.h"
#include "Options.h"
#include "TurbineVideoEncoder.h"
#include "XMLSettings.h"
#include "dbg_util.h"

#include <cstdlib>

namespace
{

class CVideoDoc : public CDocument
{
public:
    void SetPath(LPCTSTR pszPath) { m_strPathName = pszPath; }
};

// The main window: hidden, with the video as its active document.
class CConvertFrame : public CFrameWnd
{
public:
    CDocument* GetActiveDocument() override { return &m_doc; }
    CVideoDoc m_doc;
};

} // namespace

class CConvertApp : public CWinApp, public CBCGWorkspace
{
public:
    BOOL InitInstance() override;
    int ExitInstance() override { return m_nExitCode; }

private:
    int m_nExitCode = 0;
};

CConvertApp theConvertApp;

BOOL CConvertApp::InitInstance()
{
    free(const_cast<LPTSTR>(m_pszAppName));
    m_pszAppName = _tcsdup(_T("Kestrova PRO"));
    AfxGetModuleState()->m_lpszCurrentAppName = m_pszAppName;
    SetRegistryKey(_T("KestrovaConvertTest"));
    CBCGRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CBCGXMLSettings));
    if (__argc < 3) {
        m_nExitCode = -1;
        return FALSE;
    }
    // The trace, when the environment names a file for it.
    if (const char* pszLog = getenv("KV_TRACE_FILE")) {
        DbgResetChannels();
        DbgSetChannelFile(-1, pszLog, DBG_FILE_TRUNCATE);
        DbgSetTraceLevel(9);
    }
    CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    const CString strSettings = CString(__argv[1]) + _T("\\user.xml");
    LoadXMLSettings(strSettings);
    g_Options.Load();

    CConvertFrame* pFrame = new CConvertFrame;
    pFrame->Create(NULL, _T("Kestrova Convert Test"));
    pFrame->m_doc.SetPath(__argv[2]);
    m_pMainWnd = pFrame;
    {
        CConvertDlg dlg;
        dlg.DoModal();
    }
    // The engine goes before COM does.
    AppTurbineVideoEncoder().ReleaseEngine();
    g_Options.Save();
    SaveXMLSettings(strSettings);
    pFrame->DestroyWindow();
    m_pMainWnd = NULL;
    CoUninitialize();
    return FALSE;
}
