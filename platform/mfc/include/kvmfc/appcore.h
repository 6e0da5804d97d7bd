// CWinThread and CWinApp: the application object, its start-up and shut-down, and its
// profile (registry or .ini file).
//
// Start-up runs as AfxWinMain: AfxWinInit, InitApplication, InitInstance, then Run, whose
// value (that of ExitInstance) is the process exit code. When InitInstance fails,
// ExitInstance runs at once and its value is the exit code. Run leaves at once, through
// ExitInstance, when InitInstance made no main window.
#pragma once
#include "cmdtarget.h"
#include "cstring.h"

class CWnd;

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

    virtual BOOL InitInstance();
    // The message loop: runs until WM_QUIT, then returns ExitInstance().
    virtual int Run();
    // The value of the WM_QUIT that ended the loop (0 when no loop ran).
    virtual int ExitInstance();

    CWnd* m_pMainWnd;
    HANDLE m_hThread;
    DWORD m_nThreadID;
    BOOL m_bAutoDelete;
    MSG m_msgCur; // the message being handled; WM_QUIT after the loop ended
};

class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    // lpszAppName: the application name; NULL takes the string-table entry
    // AFX_IDS_APP_TITLE, or else the program file's name.
    explicit CWinApp(LPCTSTR lpszAppName = NULL);
    ~CWinApp() override;

    // Set by AfxWinInit from WinMain's arguments.
    HINSTANCE m_hInstance;
    LPTSTR m_lpCmdLine;
    int m_nCmdShow;

    // Allocated with malloc (_tcsdup); a program that changes one frees the old value first.
    LPCTSTR m_pszAppName;
    LPCTSTR m_pszExeName;      // program file name without folder and extension
    LPCTSTR m_pszHelpFilePath; // program path with the extension ".HLP"
    LPCTSTR m_pszRegistryKey;  // NULL: the profile is the .ini file m_pszProfileName
    LPCTSTR m_pszProfileName;  // .ini file name, or the application's registry subkey

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int Run() override;
    int ExitInstance() override;

    // Shows a message box for AfxMessageBox. The windowing half owns and disables the main
    // window around it; here the active window owns it and the caption is the application name.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);

    // Profile. With a registry key, entries live under
    // HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>; without one, in the
    // .ini file m_pszProfileName (in the Windows folder unless the name holds a path).
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    // Open keys for reading and writing (created when missing); the caller closes them.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);

    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = NULL);
    // lpszEntry NULL deletes the whole section; lpszValue NULL deletes the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // *ppData is allocated with new BYTE[]; the caller deletes it with delete [].
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);

    // Deletes a key with all its subkeys and values.
    LONG DelRegTree(HKEY hParentKey, const CString& strKeyName);

    // Called by AfxWinInit: the handles and the derived names.
    void SetCurrentHandles();
};

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
void AFXAPI AfxWinTerm();
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
CWinThread* AFXAPI AfxGetThread();
void AFXAPI AfxPostQuitMessage(int nExitCode);

// Deletes a registry key with all its subkeys and values.
LONG AFXAPI AfxDelRegTreeHelper(HKEY hParentKey, LPCTSTR lpszKeyName);

// Message boxes through the application object (plain system box without one).
int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
