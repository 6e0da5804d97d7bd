// CWinThread and CWinApp: construction, start-up (AfxWinInit, AfxWinMain) and shut-down.
// The windowing half adds the document templates, the command line information and the
// recent-file list to the application's start-up and shut-down.
#include <afxwin.h>
#include <afxdisp.h>
#include <stdlib.h>
#include <string.h>

// Takes an application object from construction to exit. The CWinApp constructor registers the
// object in the module state, so the object has to exist before AfxWinMain asks for it. AfxWinMain
// then has AfxWinInit store the start-up arguments and derive the names and paths, and calls
// InitApplication, InitInstance and Run in that order. The name strings are heap copies that the
// object owns and its destructor frees, while the module state only borrows the application name.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinThread::CWinThread() : m_pMainWnd(NULL), m_hThread(NULL), m_nThreadID(0), m_bAutoDelete(TRUE), m_msgCur() {}

CWinThread::~CWinThread() = default;

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::ExitInstance()
{
    // When the message loop ends on WM_QUIT, wParam is the exit code that was given to
    // PostQuitMessage.
    return static_cast<int>(m_msgCur.wParam);
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_hInstance(NULL), m_lpCmdLine(NULL), m_nCmdShow(SW_SHOWNORMAL),
      m_pszAppName(lpszAppName != NULL ? _strdup(lpszAppName) : NULL), m_pszExeName(NULL), m_pszHelpFilePath(NULL),
      m_pszRegistryKey(NULL), m_pszProfileName(NULL), m_pDocManager(NULL), m_pRecentFileList(NULL), m_pCmdInfo(NULL),
      m_bHtmlHelp(FALSE)
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    ASSERT(pState->m_pCurrentWinApp == NULL); // one application object per program
    pState->m_pCurrentWinApp = this;
    if (m_pszAppName != NULL)
        pState->m_lpszCurrentAppName = m_pszAppName;
}

CWinApp::~CWinApp()
{
    delete m_pDocManager;
    delete m_pRecentFileList;
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    // The module state holds this very pointer, not a copy, so it must be cleared before the
    // string is freed below.
    if (pState->m_lpszCurrentAppName == m_pszAppName)
        pState->m_lpszCurrentAppName = NULL;
    if (pState->m_pCurrentWinApp == this)
        pState->m_pCurrentWinApp = NULL;
    free(const_cast<LPTSTR>(m_pszAppName));
    free(const_cast<LPTSTR>(m_pszExeName));
    free(const_cast<LPTSTR>(m_pszHelpFilePath));
    free(const_cast<LPTSTR>(m_pszRegistryKey));
    free(const_cast<LPTSTR>(m_pszProfileName));
}

void CWinApp::SetCurrentHandles()
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    pState->m_hCurrentInstanceHandle = m_hInstance;
    if (pState->m_hCurrentResourceHandle == NULL)
        pState->m_hCurrentResourceHandle = m_hInstance;

    char szPath[MAX_PATH + 1] = "";
    DWORD nLen = GetModuleFileNameA(m_hInstance, szPath, MAX_PATH);
    // A path that is too long fills the buffer and returns MAX_PATH, and may lack a terminator;
    // the extra element of szPath leaves room for one.
    szPath[nLen < MAX_PATH ? nLen : MAX_PATH] = '\0';
    CString strPath(szPath);
    int nSlash = strPath.ReverseFind('\\');
    int nDot = strPath.ReverseFind('.');
    // A dot counts as the start of the extension only after the last backslash. For
    // C:\Apps\Edit.exe, nSlash is 7 and nDot is 12, which gives Edit, C:\Apps\Edit.HLP and
    // Edit.INI. For C:\v1.2\Edit the dot belongs to the folder, so the whole length is used.
    if (nDot <= nSlash)
        nDot = strPath.GetLength();

    if (m_pszHelpFilePath == NULL)
        m_pszHelpFilePath = _strdup(strPath.Left(nDot) + ".HLP");
    if (m_pszExeName == NULL)
        m_pszExeName = _strdup(strPath.Mid(nSlash + 1, nDot - nSlash - 1));
    // The program name is the fallback for the title, so m_pszExeName has to be set first.
    if (m_pszAppName == NULL) {
        CString strTitle;
        if (strTitle.LoadString(AFX_IDS_APP_TITLE))
            m_pszAppName = _strdup(strTitle);
        else
            m_pszAppName = _strdup(m_pszExeName);
    }
    pState->m_lpszCurrentAppName = m_pszAppName;
    if (m_pszProfileName == NULL)
        m_pszProfileName = _strdup(CString(m_pszExeName) + ".INI");
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    if (m_pMainWnd == NULL)
        AfxPostQuitMessage(0); // nothing to run without a main window
    return CWinThread::Run();
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return CWinThread::ExitInstance();
}

CWinThread* AFXAPI AfxGetThread()
{
    return AfxGetApp();
}

void AFXAPI AfxPostQuitMessage(int nExitCode)
{
    ::PostQuitMessage(nExitCode);
}

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    pState->m_hCurrentInstanceHandle = hInstance;
    if (pState->m_hCurrentResourceHandle == NULL)
        pState->m_hCurrentResourceHandle = hInstance;

    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL) {
        // SetCurrentHandles reads m_hInstance, so it is called only after this assignment.
        pApp->m_hInstance = hInstance;
        pApp->m_lpCmdLine = lpCmdLine;
        pApp->m_nCmdShow = nCmdShow;
        pApp->SetCurrentHandles();
        pApp->m_hThread = GetCurrentThread();
        pApp->m_nThreadID = GetCurrentThreadId();
    }
    return TRUE;
}

void AFXAPI AfxWinTerm()
{
    AfxOleTerm();
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    int nReturnCode = -1;
    CWinThread* pThread = AfxGetThread();
    CWinApp* pApp = AfxGetApp();
    if (!AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) || pThread == NULL)
        goto InitFailure;
    if (pApp != NULL && !pApp->InitApplication())
        goto InitFailure;
    // A FALSE result skips the message loop, but ExitInstance still runs and supplies the return
    // code; the earlier failures return -1 without calling it.
    if (!pThread->InitInstance()) {
        nReturnCode = pThread->ExitInstance();
        goto InitFailure;
    }
    nReturnCode = pThread->Run();

InitFailure:
    AfxWinTerm();
    return nReturnCode;
}
