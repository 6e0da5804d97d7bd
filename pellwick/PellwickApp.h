// PellwickApp.h: the application object: every setting, the hot-key table, the flags by
// which the capture tools exclude each other, the last capture area, and start-up and
// shut-down in their order.
#pragma once
#include <afxwin.h>

#include "DataWnd.h"
#include "Settings.h"
#include "VideoCompressors.h"

class CPellwickApp : public CWinApp, public PellwickSettings
{
public:
    CPellwickApp();

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override;

    // Messages of the modal loops: the semi-automatic scroll dialog hears the left button
    // over its children, the gallery dialog the keys.
    BOOL ProcessMessageFilter(int nCode, LPMSG lpMsg);

    BOOL LoadSettings();
    BOOL SaveSettings();
    void RegisterHotKeys();
    void UnregisterHotKeys();
    BOOL AreHotKeysRegistered() const { return m_bHotKeysRegistered; }
    void BackupSavingParams();
    void RestoreSavingParams();
    static void CleanTempFolders();

    // The framework's "new document" (every capture finish resets the document with it).
    void OnFileNewDocument();
    // The program's folder with a trailing backslash.
    CString GetProgramFolder() const;

    BOOL m_bCaptureRunning;
    BOOL m_bTimerRunning;
    BOOL m_bClosing;
    CRect m_rcLastCapture;
    HRGN m_hLastRegion;
    int m_nSmtpPort;
    char m_szTiffTitle[81], m_szTiffAuthor[81], m_szTiffDescription[81];
    HWND m_hMouseButtonWnd;
    HWND m_hKeyWnd;
    CDataWnd m_DataWnd;
    CVideoCompressors m_VideoCompressors;
    CString m_strHelpPath;

protected:
    void OnFileNew();
    void OnFileOpen();
    void OnAppAbout();
    void OnTipOfTheDay();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bHotKeysRegistered;
    BOOL m_bOleInitialized;
    void WriteStartBanner();
    void RunFirstStartDialog();
    void BuildMainMenu();
};

extern CPellwickApp theApp;

// Finds a running Pellwick; when there is one, brings its window forward (unless it sits in
// the tray) and hands it the file the command line names. TRUE when none runs.
BOOL FindRunningInstance(LPCTSTR pszCommandLine);

// Crash reports through the crash-report library in the program's folder.
void InstallCrashReporting();
