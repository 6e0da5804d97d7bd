// KrovApp.h: Kestrova's application object: start-up and shut-down, the process-wide
// objects (recorder, output-file names, video-engine wrapper, command-line state, splash,
// hot-key switch), document opening by file type, the About box and the tip of the day.
#pragma once

#include <afxwin.h>

#include "BCGWorkspace.h"
#include "FastCmdLine.h"
#include "PathGenerator.h"
#include "SysInfo.h"
#include "TurbineVideoEncoder.h"
#include "XMLSettings.h"

class CVideoRecorder;
class CSplashWnd;
class CConvertDlg;
class CPageVideo;

// The framework's command line: a file argument opens that file. A line that holds one of
// the program's own keywords (min, flash <job>, crash <number>) names no file.
class CKrovCmdLine : public CCommandLineInfo
{
public:
    CKrovCmdLine() : m_nParams(0), m_bOwnKeywords(FALSE) {}
    void ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast) override;

    int m_nParams;
    // Set before parsing when the program's own command line recognised its keywords.
    BOOL m_bOwnKeywords;
};

class CKrovApp : public CWinApp, public CBCGWorkspace
{
public:
    CKrovApp();

    BOOL InitInstance() override;
    int ExitInstance() override;
    // Boxes of the framework (a file error's report, an OLE failure) show nothing in an
    // unattended run either: their text goes to the log.
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;
    void CleanUp();

    // Opens a recorded or other media file (by its extension) as the current document.
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override;
    // With bAdvance the output counter moves on (after 9999 comes 1); the video page then
    // shows the path of the next recording.
    void ShowNextFilePath(CPageVideo* pPage, BOOL bAdvance);
    BOOL ShowSplashScreen();
    void ShowTipAtStartup();
    void ShowTipOfTheDay();

    // The exit code of the batch conversion for the results of loading and encoding the job.
    static int BatchExitCode(int nLoadResult, int nEncodeResult);
    // The media types a document may be, by extension (lower case).
    static BOOL IsMediaExtension(LPCTSTR pszExtension);

    // The data folder's file of that name; empty when the data folder is unknown, so that
    // nothing is read, written or removed elsewhere.
    CString GetDataFilePath(LPCTSTR pszName) const;

    int m_nExitCode;
    CPathGenerator m_PathGenerator;
    CVideoRecorder* m_pVideoRecorder;
    CTurbineVideoEncoder& m_Tve = AppTurbineVideoEncoder();
    CFastCmdLine m_CmdLine;
    CConvertDlg* m_pConvertDlg;
    CSplashWnd* m_pSplash;
    int m_nWin32Type;
    CKrovCmdLine m_CmdInfo;

protected:
    void OnAppAbout();
    DECLARE_MESSAGE_MAP()

private:
    BOOL IsUninstallSwitch() const;
    void Uninstall();
    void LoadSettings();
    void ReportSettingsLoad();
    void SaveSettings();
    void SetUpLog();
    void TraceBanner();
    int ConvertToFlash();
    BOOL CreateRecorder();
    void SetUpRecorder();
    void FinishShownWindow();
    void DeleteSplash();

    CString m_strDataFolder;
    XMLSettingsLoad m_SettingsLoad; // what the start found in user.xml
    BOOL m_bOptionsLoaded;          // start-up got as far as the options
    CSysInfoReportAhead m_ReportAhead;
    // The recorder has listed its codecs and devices and taken the stored codec states.
    BOOL m_bRecorderSetUp;
};

extern CKrovApp theApp;
