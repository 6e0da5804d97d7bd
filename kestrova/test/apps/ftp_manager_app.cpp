// The FTP upload manager on its own, as the program opens it: the selected session and the
// session list come from the options in the file user.xml of a folder named on the command
// line, and go back there when the dialog ends with OK; the trace log is Kestrova.log of the
// same folder.
//
//   kv_ftp_manager_app.exe <folder> [source file...]
//
// The exit code is the dialog's result; <folder>\added.txt holds one line per source file,
// 1 when AddSourceFile took it, else 0.
#include <afxwin.h>

#include "BCGWorkspace.h"
#include "FtpManagerDlg.h"
#include "Options.h"
#include "XMLSettings.h"
#include "dbg_util.h"

class CFtpManagerApp : public CWinApp, public CBCGWorkspace
{
public:
    BOOL InitInstance() override;
    int ExitInstance() override { return m_nExitCode; }

private:
    int m_nExitCode = 0;
};

CFtpManagerApp theFtpManagerApp;

BOOL CFtpManagerApp::InitInstance()
{
    free(const_cast<LPTSTR>(m_pszAppName));
    m_pszAppName = _tcsdup(_T("Kestrova PRO"));
    AfxGetModuleState()->m_lpszCurrentAppName = m_pszAppName;
    SetRegistryKey(_T("KestrovaFtpTest"));
    CBCGRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CBCGXMLSettings));
    if (__argc < 2) {
        m_nExitCode = -1;
        return FALSE;
    }
    CString strFolder = __argv[1];
    DbgResetChannels();
    DbgSetChannelFile(-1, strFolder + _T("\\Kestrova.log"), DBG_FILE_TRUNCATE);
    DbgSetTraceLevel(9);
    CString strSettings = strFolder + _T("\\user.xml");
    LoadXMLSettings(strSettings);
    g_Options.Load();

    CFtpManagerDlg dialog;
    CStdioFile added(strFolder + _T("\\added.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    for (int i = 2; i < __argc; ++i)
        added.WriteString(dialog.AddSourceFile(__argv[i]) ? _T("1\n") : _T("0\n"));
    added.Close();
    dialog.m_strSession = g_Options.get_FtpSession();
    dialog.m_strSessionArray = g_Options.get_FtpSessionArray();
    m_nExitCode = static_cast<int>(dialog.DoModal());
    if (m_nExitCode == IDOK) {
        g_Options.put_FtpSession(dialog.m_strSession);
        g_Options.put_FtpSessionArray(dialog.m_strSessionArray);
    }
    g_Options.Save();
    SaveXMLSettings(strSettings);
    return FALSE;
}
