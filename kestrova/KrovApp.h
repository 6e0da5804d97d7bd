// KrovApp.h: Kestrova's application object: start-up and shut-down, the process-wide
// objects (output-file names, command-line state, hot-key switch) and the exit code.
#pragma once

#include <afxwin.h>

#include "BCGWorkspace.h"
#include "FastCmdLine.h"
#include "PathGenerator.h"

class CVideoRecorder;
class CSplashWnd;
class CConvertDlg;

class CKrovApp : public CWinApp, public CBCGWorkspace
{
public:
    CKrovApp();

    BOOL InitInstance() override;
    int ExitInstance() override;
    void CleanUp();

    // The data folder's file of that name; empty when the data folder is unknown, so that
    // nothing is read, written or removed elsewhere.
    CString GetDataFilePath(LPCTSTR pszName) const;

    int m_nExitCode;
    CPathGenerator m_PathGenerator;
    CVideoRecorder* m_pVideoRecorder;
    CFastCmdLine m_CmdLine;
    CConvertDlg* m_pConvertDlg;
    CSplashWnd* m_pSplash;
    int m_nWin32Type;
    BOOL m_bHotkeysEnabled;

private:
    BOOL IsUninstallSwitch() const;
    void Uninstall();
    void SetUpLog();
    void TraceBanner();
    int ConvertToFlash();

    CString m_strDataFolder;
    BOOL m_bOleInitialized;
};

extern CKrovApp theApp;
