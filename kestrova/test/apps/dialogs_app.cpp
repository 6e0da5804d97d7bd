// A small program that shows the message box with a don't-show-again box and the tip of
// the day as Kestrova shows them, with its options in the file user.xml of a folder named
// on the command line and its remembered answers under a registry key of its own:
//
//   kv_dialogs_app.exe <folder> msgbox <flags> <text>   the exit code is the answer
//   kv_dialogs_app.exe <folder> startup                  the tip of the day as at start-up
//   kv_dialogs_app.exe <folder> tips                     the tip of the day as from the menu
//   kv_dialogs_app.exe <folder> reset                    forgets every remembered answer
//
// The tips file is tips.txt of the same folder.
#include <afxwin.h>

#include <cstdlib>

#include "AppWindows.h"
#include "BCGWorkspace.h"
#include "MessageBoxDialog.h"
#include "Options.h"
#include "TipDlg.h"
#include "XMLSettings.h"

class CDialogsApp : public CWinApp, public CBCGWorkspace
{
public:
    BOOL InitInstance() override;
    int ExitInstance() override { return m_nExitCode; }

private:
    int m_nExitCode = 0;
};

CDialogsApp theDialogsApp;

BOOL CDialogsApp::InitInstance()
{
    free(const_cast<LPTSTR>(m_pszAppName));
    m_pszAppName = _tcsdup(_T("Kestrova PRO"));
    AfxGetModuleState()->m_lpszCurrentAppName = m_pszAppName;
    SetRegistryKey(_T("KestrovaDialogsTest"));
    CBCGRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CBCGXMLSettings));
    if (__argc < 3) {
        m_nExitCode = -1;
        return FALSE;
    }
    CString strFolder = __argv[1], strVerb = __argv[2];
    CString strSettings = strFolder + _T("\\user.xml");
    LoadXMLSettings(strSettings);
    g_Options.Load();

    if (strVerb == _T("msgbox") && __argc == 5) {
        m_nExitCode = AppShowMessageEx(static_cast<UINT>(strtoul(__argv[3], NULL, 0)), _T("%s"), __argv[4]);
    } else if (strVerb == _T("startup")) {
        CTipDlg tip(strFolder + _T("\\tips.txt"));
        if (tip.m_bShowAtStartup)
            tip.DoModal();
    } else if (strVerb == _T("tips")) {
        CTipDlg tip(strFolder + _T("\\tips.txt"));
        tip.DoModal();
    } else if (strVerb == _T("reset")) {
        CMessageBoxDialog::ResetMessages();
    } else {
        m_nExitCode = -1;
    }

    g_Options.Save();
    SaveXMLSettings(strSettings);
    return FALSE;
}
