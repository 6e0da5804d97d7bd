// KrovApp.cpp: the start-up and shut-down sequences of Kestrova, document opening by file
// type, the splash, the About box and the tip of the day.
#include "KrovApp.h"

#include <cstdlib>
#include <ctime>

#include "AboutDlg.h"
#include "AppFiles.h"
#include "AppUtil.h"
#include "AppWindows.h"
#include "SysQueries.h"
#include "DocManagerEx.h"
#include "KrovDoc.h"
#include "KrovView.h"
#include "MainFrm.h"
#include "Options.h"
#include "Screenshot.h"
#include "SplashWnd.h"
#include "SysInfo.h"
#include "TipDlg.h"
#include "VideoRecorder.h"
#include "XMLSettings.h"
#include "dbg_util.h"
#include "res/resource.h"

CKrovApp theApp;

BEGIN_MESSAGE_MAP(CKrovApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
    ON_COMMAND(ID_HELP_TIPOFTHEDAY, ShowTipOfTheDay)
END_MESSAGE_MAP()

namespace
{

const TCHAR SETTINGS_FILE[] = _T("user.xml");
const TCHAR LOG_FILE[] = _T("Kestrova.log");
const TCHAR MAKER_NAME[] = _T("Quorvel");
const TCHAR SPLASH_FILE[] = _T("SplashScreen.jpg");
const UINT RECENT_FILES = 4;
const UINT MAX_FILE_COUNTER = 9999;
// The shut-down question's flags: Yes and No, the warning icon, don't display again.
const UINT DEBUG_QUESTION_FLAGS = 0x1000034;

// The media types a document may be.
const TCHAR* const MEDIA_EXTENSIONS[] = {_T("avi"),  _T("mpg"), _T("mpeg"), _T("wmv"), _T("asf"), _T("wma"),
                                         _T("wav"),  _T("aac"), _T("mov"),  _T("qt"),  _T("dv"),  _T("aif"),
                                         _T("aiff"), _T("3gp"), _T("3g2"),  _T("mp3")};

CKrovView* MainView()
{
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    return pFrame ? dynamic_cast<CKrovView*>(pFrame->GetActiveView()) : NULL;
}

} // namespace

void CKrovCmdLine::ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast)
{
    ++m_nParams;
    // The keywords and their values belong to the program's own command line.
    if (m_bOwnKeywords) {
        ParseLast(bLast);
        return;
    }
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}

CKrovApp::CKrovApp()
    : m_nExitCode(0), m_PathGenerator(_T(".avi")), m_pVideoRecorder(nullptr), m_pConvertDlg(nullptr),
      m_pSplash(nullptr), m_nWin32Type(0), m_bOptionsLoaded(FALSE), m_bRecorderSetUp(FALSE)
{
}

CString CKrovApp::GetDataFilePath(LPCTSTR pszName) const
{
    if (m_strDataFolder.IsEmpty())
        return CString();
    return m_strDataFolder + _T("\\") + pszName;
}

BOOL CKrovApp::IsUninstallSwitch() const
{
    CString strLine = m_lpCmdLine ? m_lpCmdLine : _T("");
    strLine.MakeLower();
    return strLine == _T("-u") || strLine == _T("/u");
}

// The uninstall clean-up: the logs go; the process ends with 1 and runs no shut-down.
void CKrovApp::Uninstall()
{
    DeleteLogFiles();
    if (AppShowQuestion(IDS_REMOVE_SETTINGS_QUESTION) == IDYES) {
        DeleteSettingsFile();
        // A folder that still holds files stays.
        CString strFolder = GetAppDataFolder();
        if (!strFolder.IsEmpty())
            RemoveDirectory(strFolder);
    }
    ExitProcess(1);
}

// The settings file into the tree. What was found is traced once the log is open.
void CKrovApp::LoadSettings()
{
    CString strSettings = GetDataFilePath(SETTINGS_FILE);
    if (!strSettings.IsEmpty())
        LoadXMLSettings(strSettings, &m_SettingsLoad);
}

void CKrovApp::ReportSettingsLoad()
{
    CString strSettings = GetDataFilePath(SETTINGS_FILE);
    switch (m_SettingsLoad.nOutcome) {
    case XMLSettingsLoad::Read:
        break;
    case XMLSettingsLoad::NotFound:
        DbgTrace(0, "File not found: %s", (LPCTSTR)strSettings);
        break;
    case XMLSettingsLoad::KeptAside:
        DbgTrace(0, "Could not read %s: kept as %s", (LPCTSTR)strSettings, (LPCTSTR)m_SettingsLoad.strKeptAs);
        break;
    case XMLSettingsLoad::NotKept:
        // The only copy of the user's settings: this run neither uses nor replaces it.
        DbgTrace(0, "Could not read %s, nor keep a copy of it (error %lu): it stays as it is", (LPCTSTR)strSettings,
                 m_SettingsLoad.nError);
        AppShowError(IDS_SETTINGS_NOT_KEPT, MB_OK, (LPCTSTR)strSettings);
        break;
    }
}

// All options into the tree, the tree into the file, unless the file is one that could be
// neither read nor kept aside.
void CKrovApp::SaveSettings()
{
    g_Options.Save();
    CString strSettings = GetDataFilePath(SETTINGS_FILE);
    DbgTrace(0, "  Writing options to file %s ...", (LPCTSTR)strSettings);
    if (strSettings.IsEmpty())
        return;
    if (!m_SettingsLoad.MaySave()) {
        DbgTrace(0, "  Not written: the file that is there could not be kept aside");
        return;
    }
    SaveXMLSettings(strSettings);
}

void CKrovApp::SetUpLog()
{
    BackupLogs();
    CString strLog = GetDataFilePath(LOG_FILE);
    static bool s_bChannelsSet = false;
    if (!s_bChannelsSet) {
        s_bChannelsSet = true;
        DbgResetChannels();
        // Without a data folder the lines reach the debugger output only.
        for (int nChannel = 0; nChannel <= 9 && !strLog.IsEmpty(); ++nChannel)
            DbgSetChannelFile(nChannel, strLog, DBG_FILE_TRUNCATE);
    }
}

void CKrovApp::TraceBanner()
{
    CString strName, strVersion, strLegal;
    GetAppInfo(strName, strVersion, strLegal);

    char* pszReport = new char[SYSINFO_REPORT_SIZE];
    pszReport[0] = '\0';
    m_ReportAhead.Take(pszReport);

    // The banner is one long text: it goes through "%s", never as a format.
    CString strBanner;
    strBanner.Format(
        _T("\r\n-------\r\n%s-------\r\nSoftware: %s v%s\r\nTrace Level: %u\r\nLog File: %s\r\n-------\r\n"), pszReport,
        (LPCTSTR)strName, (LPCTSTR)strVersion, g_Options.get_TraceLevel(), (LPCTSTR)GetDataFilePath(LOG_FILE));
    DbgTrace(0, "%s", (LPCTSTR)strBanner);
    delete[] pszReport;
}

int CKrovApp::BatchExitCode(int nLoadResult, int nEncodeResult)
{
    if (nLoadResult < 0)
        return nLoadResult == -1 ? -1 : -2;
    if (nEncodeResult >= 0)
        return 0;
    return nEncodeResult >= -7 && nEncodeResult <= -3 ? nEncodeResult : -99;
}

// The batch FLV/SWF conversion of the "flash" keyword; its result is the exit code.
int CKrovApp::ConvertToFlash()
{
    DbgTrace(0, "  Converting to Flash...");
    int nLoad = m_Tve.LoadJobFromFile(m_CmdLine.m_strJobFile);
    return BatchExitCode(nLoad, nLoad < 0 ? 0 : m_Tve.Encode());
}

BOOL CKrovApp::IsMediaExtension(LPCTSTR pszExtension)
{
    for (const TCHAR* pszKnown : MEDIA_EXTENSIONS)
        if (strcmp(pszExtension, pszKnown) == 0)
            return TRUE;
    return FALSE;
}

BOOL CKrovApp::CreateRecorder()
{
    DbgTrace(0, "  Creating QVRecorder object...");
    m_pVideoRecorder = new CVideoRecorder;
    if (FAILED(m_pVideoRecorder->Create())) {
        DbgTrace(0, "  Could not create QVScrRec object!");
        AppShowError(IDS_CANNOT_CREATE_RECORDER, MB_OK);
        return FALSE;
    }
    return TRUE;
}

// The recorder's codec and device lists, then the stored codec states.
void CKrovApp::SetUpRecorder()
{
    m_bRecorderSetUp = TRUE;
    if (FAILED(m_pVideoRecorder->Init()))
        DbgTrace(0, "  Error: Could not initialize Video Recorder] !");
    CString strVideo = g_Options.get_VideoCodecData(), strAudio = g_Options.get_AudioCodecData();
    if (!strVideo.IsEmpty())
        m_pVideoRecorder->SetVideoCodecData(strVideo);
    if (!strAudio.IsEmpty())
        m_pVideoRecorder->SetAudioCodecData(strAudio);
}

// What the first sight of the window does not need is made once the window is on the
// screen: the recorder asks every installed compressor and capture device for its lists,
// and the settings pages behind the Screen page are filled from them.
void CKrovApp::FinishShownWindow()
{
    SetUpRecorder();
    if (CKrovView* pView = MainView())
        pView->CreateHiddenPages();
}

BOOL CKrovApp::InitInstance()
{
    // Uninstall switch: the whole line "-u" or "/u".
    if (IsUninstallSwitch())
        Uninstall();

    // The batch conversion runs without a person to answer: from here on its message boxes
    // must not wait (the line is parsed again, with its trace, in its place below).
    CFastCmdLine probe;
    probe.Parse(m_lpCmdLine);
    BOOL bBatch = probe.m_bConvertToFlash && probe.m_nCrash == 0;
    AppSetUnattended(bBatch);

    // The system report of the log banner is made beside the steps before the banner (the
    // batch conversion writes no banner).
    if (!bBatch)
        m_ReportAhead.Start();

    // Crash reports; without the library start-up goes on.
    InstallCrashReporter();

    // OLE; the framework undoes it when the program ends. Without it the program ends
    // quietly after the message: shut-down has no options yet to ask about or save.
    if (!AfxOleInit()) {
        AfxMessageBox(IDS_OLE_INIT_FAILED, MB_OK);
        return FALSE;
    }

    // A named mutex that lives as long as the process.
    CreateMutexA(nullptr, FALSE, "KestrovaMutex");

    // Names, recent files and the settings store.
    CString strAppName;
    strAppName.LoadString(IDS_APP_TITLE);
    strAppName += _T(" PRO");
    free(const_cast<LPTSTR>(m_pszAppName));
    m_pszAppName = _tcsdup(strAppName);
    AfxGetModuleState()->m_lpszCurrentAppName = m_pszAppName;
    SetRegistryKey(MAKER_NAME);
    LoadStdProfileSettings(RECENT_FILES);
    CBCGRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CBCGXMLSettings));

    // The settings file.
    m_strDataFolder = GetAppDataFolder();
    LoadSettings();

    // The log, after the last run's logs became backups; then what the settings file held.
    SetUpLog();
    ReportSettingsLoad();

    // Options and the program's own command line.
    g_Options.Load();
    m_bOptionsLoaded = TRUE;
    m_CmdInfo.m_bOwnKeywords = m_CmdLine.Parse(m_lpCmdLine) == 0;

    // Batch mode: no window; the exit code is the conversion's.
    if (m_CmdLine.m_bConvertToFlash && m_CmdLine.m_nCrash == 0) {
        m_nExitCode = ConvertToFlash();
        return TRUE;
    }
    AppSetUnattended(FALSE);

    // The splash screen, unless started minimized.
    if (g_Options.get_SplashScreen() && !m_CmdLine.m_bRunMinimized)
        ShowSplashScreen();

    // Overlay mode.
    if (g_Options.get_Overlays() == 1)
        AppSwitchOverlayMode(1);

    // The options and the banner in the log.
    g_Options.TraceAllOptions();
    DbgTrace(0, "[CKrovApp::InitInstance]: Kestrova started.");
    TraceBanner();

    // From here on the log holds what option TraceLevel asks for.
    static bool s_bLevelSet = false;
    if (!s_bLevelSet) {
        s_bLevelSet = true;
        DbgSetTraceLevel(static_cast<int>(g_Options.get_TraceLevel()));
    }

    // Output file names.
    DbgTrace(0, "[CKrovApp::InitInstance]");
    DbgTrace(0, "  Initializing Path Generator...");
    CString strTemplate = g_Options.get_FileTemplate();
    if (strTemplate.IsEmpty())
        strTemplate = GetDefaultVideoFolder();
    m_PathGenerator.Init(strTemplate, g_Options.get_FileCount());

    // The recorder; its lists and codec states follow once the window shows.
    if (!CreateRecorder())
        return FALSE;

    // The kit's managers.
    DbgTrace(0, "  Initializing BCGControlBar managers...");
    InitContextMenuManager();
    InitKeyboardManager();

    // The one document template: the document, the main frame and the settings view.
    DbgTrace(0, "  Creating document templates...");
    m_pDocManager = new CDocManagerEx;
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CKrovDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CKrovView)));

    // The framework's command line.
    DbgTrace(0, "  Parsing command line...");
    ParseCommandLine(m_CmdInfo);

    // The help file next to the program.
    TCHAR szModule[260] = _T("");
    GetModuleFileName(nullptr, szModule, _countof(szModule) - 1);
    CString strHelp = szModule;
    strHelp = strHelp.Left(strHelp.ReverseFind('\\') + 1) + _T("Kestrova.chm");
    free(const_cast<LPTSTR>(m_pszHelpFilePath));
    m_pszHelpFilePath = _tcsdup(strHelp);

    // A new document, or the file of the command line.
    DbgTrace(0, "  Processing command line options/commands...");
    if (!ProcessShellCommand(m_CmdInfo))
        return FALSE;

    // The main window.
    srand(static_cast<unsigned>(time(nullptr)));
    DbgTrace(0, "  Show Main Window ...");
    m_pMainWnd->DragAcceptFiles();
    m_pMainWnd->ShowWindow(SW_SHOWNORMAL);
    m_pMainWnd->UpdateWindow();
    AppSetForegroundWindow(m_pMainWnd->GetSafeHwnd());
    FinishShownWindow();

    // 25.
    DbgTrace(0, "  Show 'Tip of the Day'...");
    ShowTipAtStartup();

    // 26.
    m_nWin32Type = GetWin32Type();

    // The configuration wizard on first start; a minimized start.
    CMainFrame* pFrame = static_cast<CMainFrame*>(m_pMainWnd);
    if (g_Options.get_RunConfigWizardOnStart())
        pFrame->OnToolsConfigwizard();
    if (m_CmdLine.m_bRunMinimized)
        pFrame->Minimize(TRUE);

    // The screenshot library; the program runs on without it.
    CScreenshot::LoadScreenshotDll();
    return TRUE;
}

int CKrovApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    if (AppIsUnattended()) {
        DbgTrace(0, "  Not shown, nobody to answer: %s", lpszPrompt);
        return AppUnattendedAnswer(nType);
    }
    return CWinApp::DoMessageBox(lpszPrompt, nType, nIDPrompt);
}

int CKrovApp::ExitInstance()
{
    DbgTrace(0, "[CKrovApp::ExitInstance]: Kestrova terminating...");

    // A splash still showing.
    DeleteSplash();

    // A start that ended before the options were read (OLE failed) has nothing to ask about
    // or to save.
    if (m_bOptionsLoaded) {
        // The debug mode: the user may end it for the next start. The batch conversion
        // asks nothing: nobody would answer.
        if (g_Options.get_TraceLevel() > 0 && !AppIsUnattended() &&
            AppShowMessageEx(DEBUG_QUESTION_FLAGS, IDS_DEBUG_MODE_QUESTION) == IDNO)
            g_Options.put_TraceLevel(0);

        // The codec states; an empty one leaves the stored one, and so does a recorder that
        // never took them (start-up ended before the window showed).
        if (m_pVideoRecorder && m_bRecorderSetUp) {
            CString strData;
            if (SUCCEEDED(m_pVideoRecorder->GetVideoCodecData(strData)) && !strData.IsEmpty())
                g_Options.put_VideoCodecData(strData);
            if (SUCCEEDED(m_pVideoRecorder->GetAudioCodecData(strData)) && !strData.IsEmpty())
                g_Options.put_AudioCodecData(strData);
        }

        // All options into the tree, the tree into the file.
        SaveSettings();
    }

    CleanUp();

    DbgTrace(0, "  Exit Code: %d", m_nExitCode);
    CWinApp::ExitInstance();
    return m_nExitCode;
}

void CKrovApp::CleanUp()
{
    DbgTrace(0, "[CKrovApp::CleanUp]");
    DbgTrace(0, "  Release TVE object...");
    m_Tve.ReleaseEngine();
    DbgTrace(0, "  Delete Video Recorder ...");
    delete m_pVideoRecorder;
    m_pVideoRecorder = nullptr;
    DbgTrace(0, "  Before BCGCBCleanUp");
    BCGCBCleanUp();
    DbgTrace(0, "  After  BCGCBCleanUp");
    CScreenshot::FreeScreenshotDll();
}

void CKrovApp::DeleteSplash()
{
    if (!m_pSplash)
        return;
    Sleep(1000);
    delete m_pSplash;
    m_pSplash = nullptr;
}

BOOL CKrovApp::ShowSplashScreen()
{
    CString strPath = GetAppFolder() + _T("\\") + SPLASH_FILE;
    if (GetFileAttributes(strPath) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    m_pSplash = new CSplashWnd;
    if (!m_pSplash->m_Picture.Load(strPath) || !m_pSplash->Create()) {
        delete m_pSplash;
        m_pSplash = nullptr;
        return FALSE;
    }
    return TRUE;
}

CDocument* CKrovApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    DbgTrace(3, "[KrovApp::OpenDocumentFile()]: %s", lpszFileName);
    CString strExt = ExtractFileExtension(lpszFileName);
    DbgTrace(7, "  Ext: %s", (LPCTSTR)strExt);
    // The extension is one of the list's items, not just a piece of the list's text.
    if (strlen(lpszFileName) <= 2 || strExt.IsEmpty() || !IsMediaExtension(strExt)) {
        AppShowError(IDS_FORMAT_NOT_SUPPORTED, MB_OK);
        return nullptr;
    }
    CDocument* pDocument = CWinApp::OpenDocumentFile(lpszFileName);
    if (CKrovView* pView = MainView()) {
        ShowNextFilePath(&pView->m_pageVideo, TRUE);
        pView->m_pageScreencast.UpdateSwfFileName();
    }
    return pDocument;
}

void CKrovApp::ShowNextFilePath(CPageVideo* pPage, BOOL bAdvance)
{
    if (bAdvance) {
        UINT nCounter = m_PathGenerator.GetCounter() + 1;
        if (nCounter > MAX_FILE_COUNTER)
            nCounter = 1;
        m_PathGenerator.SetCounter(nCounter);
        g_Options.put_FileCount(nCounter);
    }
    if (!pPage || !pPage->m_editFile.GetSafeHwnd())
        return;
    pPage->m_editFile.SetWindowText(m_PathGenerator.GetFilePath());
    pPage->m_editFile.SetSel(0, -1);
    pPage->m_editFile.SendMessage(EM_SCROLLCARET);
}

void CKrovApp::OnAppAbout()
{
    DbgTrace(3, "[CKrovApp::OnAppAbout]");
    CAboutDlg about;
    about.DoModal();
}

void CKrovApp::ShowTipAtStartup()
{
    DbgTrace(3, "[CKrovApp::ShowTipAtStartup]");
    CKrovCmdLine cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!cmdInfo.m_bShowSplash)
        return;
    CTipDlg tip;
    if (tip.m_bShowAtStartup)
        tip.DoModal();
}

void CKrovApp::ShowTipOfTheDay()
{
    DbgTrace(3, "[CKrovApp::ShowTipOfTheDay]");
    CTipDlg tip;
    tip.DoModal();
}
