// A minimal application object driven by its command line, for the start-up tests:
//   fail N   InitInstance fails; ExitInstance gives N
//   run N    InitInstance succeeds without a main window; ExitInstance gives N
//   names    0 when the application, program and profile names are as expected
#include <afxwin.h>
#include <stdlib.h>
#include <string.h>

class CTestApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        CString strLine(m_lpCmdLine);
        m_bRun = strLine.Left(4) == "run ";
        m_nCode = atoi(strLine.Mid(strLine.Find(' ') + 1));
        if (strLine == "names") {
            m_nCode = CheckNames();
            return TRUE;
        }
        if (m_bRun) {
            // A message posted before Run is still handled; the loop then ends on WM_QUIT.
            PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0);
        }
        return m_bRun;
    }

    int ExitInstance() override
    {
        int nBase = CWinApp::ExitInstance();
        if (m_bRun && m_msgCur.message != WM_QUIT)
            return 1000;
        return nBase + m_nCode;
    }

private:
    int CheckNames() const
    {
        if (strcmp(m_pszAppName, "Kv Test App") != 0) // from the string table
            return 1;
        if (strcmp(m_pszExeName, "kvmfc_testapp") != 0)
            return 2;
        if (strcmp(m_pszProfileName, "kvmfc_testapp.INI") != 0 || m_pszRegistryKey != NULL)
            return 3;
        if (AfxGetInstanceHandle() != GetModuleHandleA(NULL) || AfxGetResourceHandle() != m_hInstance)
            return 4;
        if (strcmp(AfxGetAppName(), m_pszAppName) != 0)
            return 5;
        return 0;
    }

    BOOL m_bRun = FALSE;
    int m_nCode = 0;
};

CTestApp theApp;
