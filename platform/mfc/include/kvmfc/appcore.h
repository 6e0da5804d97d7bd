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
class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;
class CCommandLineInfo;

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

    virtual BOOL InitInstance();
    // The message loop: runs until WM_QUIT, then returns ExitInstance(). Between messages it
    // calls OnIdle with a growing count until that reports no more work.
    virtual int Run();
    // The value of the WM_QUIT that ended the loop (0 when no loop ran).
    virtual int ExitInstance();
    // Takes and dispatches one message (after PreTranslateMessage); FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // Idle work: count 0 updates the main window's commands (CCmdUI), count 1 frees the
    // temporary window and GDI objects. TRUE while there is more to do.
    virtual BOOL OnIdle(LONG lCount);
    // Offers the message to the windows from its target up to its top-level window (their
    // PreTranslateMessage: accelerators, dialog keys, tool tips); TRUE when one took it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Messages that end an idle phase (mouse moves without moving, paints and caret timers do not).
    virtual BOOL IsIdleMessage(MSG* pMsg);
    CWnd* GetMainWnd() { return m_pMainWnd; }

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
    BOOL OnIdle(LONG lCount) override;

    // Shows a message box for AfxMessageBox, owned by the main window (or the window that
    // holds the modal state), with the application name as caption.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);

    // ---- documents ---------------------------------------------------------------------
    // The first template creates the document manager unless the program made its own.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    // Opens a file with the template that matches it; NULL when that failed.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    int GetOpenDocumentCount();
    // Reads the recent-file list (nMaxMRU entries; 0: none) from the profile.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    CDocManager* m_pDocManager;
    CRecentFileList* m_pRecentFileList;

    // ---- command line ------------------------------------------------------------------
    // Feeds every parameter of the program's command line to rCmdInfo.ParseParam.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // New document, open the file, or nothing; FALSE when that failed (start-up should end).
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    CCommandLineInfo* m_pCmdInfo;

    // ---- resources and help --------------------------------------------------------------
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    HCURSOR LoadOEMCursor(UINT nIDCursor) const;
    // Help goes to m_pszHelpFilePath: WinHelp, or HTML Help after EnableHtmlHelp.
    void EnableHtmlHelp();
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    virtual void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F);
    BOOL m_bHtmlHelp;

    // ---- the framework's command handlers (programs put them into their message maps) ----
    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();
    void OnHelp();
    BOOL OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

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

protected:
    DECLARE_MESSAGE_MAP()
};

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
void AFXAPI AfxWinTerm();
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
CWinThread* AFXAPI AfxGetThread();
void AFXAPI AfxPostQuitMessage(int nExitCode);

// Deletes a registry key with all its subkeys and values.
LONG AFXAPI AfxDelRegTreeHelper(HKEY hParentKey, LPCTSTR lpszKeyName);
// OLE for the application's thread; undone when the program ends. FALSE when it failed.
BOOL AFXAPI AfxOleInit();
void AFXAPI AfxOleTerm();
// The main window of the running thread (NULL when there is none).
CWnd* AFXAPI AfxGetMainWnd();
// One pass of the thread's message pump (AfxGetThread()->PumpMessage()).
BOOL AFXAPI AfxPumpMessage();

// A string of the program's table, or lpszDefault when the table lacks it (the framework's
// own texts: "Untitled", "Ready", validation prompts ...).
CString AFXAPI AfxLoadFrameworkString(UINT nID, LPCTSTR lpszDefault);

// Message boxes through the application object (plain system box without one).
int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
