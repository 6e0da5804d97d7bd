// KrovApp.cpp: the start-up and shut-down sequences of Kestrova.
//
// The steps that need windows or the recorder (the uninstall question, splash, recorder and
// codec states, document template, main window, tips, configuration wizard, debug-mode
// question, screenshot library) are marked "Windows:" and are completed in place when the
// program gets its windows; the batch conversion waits for the video engine's wrapper.
#include "KrovApp.h"

#include <cstdlib>
#include <ctime>

#include "AppUtil.h"
#include "Options.h"
#include "SysInfo.h"
#include "XMLSettings.h"
#include "dbg_util.h"
#include "res/resource.h"

CKrovApp theApp;

namespace
{

const TCHAR SETTINGS_FILE[] = _T("user.xml");
const TCHAR LOG_FILE[] = _T("Kestrova.log");
const TCHAR MAKER_NAME[] = _T("Quorvel");

} // namespace

CKrovApp::CKrovApp()
    : m_nExitCode(0), m_PathGenerator(_T(".avi")), m_pVideoRecorder(nullptr), m_pConvertDlg(nullptr),
      m_pSplash(nullptr), m_nWin32Type(0), m_bHotkeysEnabled(TRUE), m_bOleInitialized(FALSE)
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
    // Windows: question IDS_REMOVE_SETTINGS_QUESTION (AppShowQuestion); on Yes
    // DeleteSettingsFile() and RemoveDirectory of the data folder (kept when not empty).
    ExitProcess(1);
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
    HRESULT hr = CoInitialize(nullptr);
    SYSINFO_REQUEST request = {SYSINFO_ALL, 0};
    SystemInfoReport(pszReport, &request);
    if (SUCCEEDED(hr))
        CoUninitialize();

    // The banner is one long text: it goes through "%s", never as a format.
    CString strBanner;
    strBanner.Format(
        _T("\r\n-------\r\n%s-------\r\nSoftware: %s v%s\r\nTrace Level: %u\r\nLog File: %s\r\n-------\r\n"), pszReport,
        (LPCTSTR)strName, (LPCTSTR)strVersion, g_Options.get_TraceLevel(), (LPCTSTR)GetDataFilePath(LOG_FILE));
    DbgTrace(0, "%s", (LPCTSTR)strBanner);
    delete[] pszReport;
}

// The batch FLV/SWF conversion of the "flash" keyword; its result is the exit code.
int CKrovApp::ConvertToFlash()
{
    DbgTrace(0, "  Converting to Flash...");
    // The video engine wrapper loads the job file and encodes it here; until it exists
    // every job ends as an encoder failure.
    return -99;
}

BOOL CKrovApp::InitInstance()
{
    // 1. Uninstall switch: the whole line "-u" or "/u".
    if (IsUninstallSwitch())
        Uninstall();

    // 2. Crash reports; without the library start-up goes on.
    InstallCrashReporter();

    // 3. OLE.
    if (FAILED(OleInitialize(nullptr))) {
        AfxMessageBox(IDS_OLE_INIT_FAILED, MB_OK);
        return FALSE;
    }
    m_bOleInitialized = TRUE;

    // 4. A named mutex that lives as long as the process.
    CreateMutexA(nullptr, FALSE, "KestrovaMutex");

    // 5. Names and the settings store.
    CString strAppName;
    strAppName.LoadString(IDS_APP_TITLE);
    strAppName += _T(" PRO");
    free(const_cast<LPTSTR>(m_pszAppName));
    m_pszAppName = _tcsdup(strAppName);
    AfxGetModuleState()->m_lpszCurrentAppName = m_pszAppName;
    SetRegistryKey(MAKER_NAME);
    // Windows: the recent-file list of 4 entries.
    CBCGRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CBCGXMLSettings));

    // 6. The settings file.
    m_strDataFolder = GetAppDataFolder();
    CString strSettings = GetDataFilePath(SETTINGS_FILE);
    if (!strSettings.IsEmpty())
        LoadXMLSettings(strSettings);

    // 7. The log, after the last run's logs became backups.
    SetUpLog();

    // 8, 9. Options and the program's own command line.
    g_Options.Load();
    m_CmdLine.Parse(m_lpCmdLine);

    // 10. Batch mode: no window; the exit code is the conversion's.
    if (m_CmdLine.m_bConvertToFlash && m_CmdLine.m_nCrash == 0) {
        m_nExitCode = ConvertToFlash();
        return TRUE;
    }

    // 11. Windows: the splash screen, unless started minimized.

    // 12. Overlay mode.
    if (g_Options.get_Overlays() == 1)
        AppSwitchOverlayMode(1);

    // 13, 14. The options and the banner in the log.
    g_Options.TraceAllOptions();
    DbgTrace(0, "[CKrovApp::InitInstance]: Kestrova started.");
    TraceBanner();

    // 15. From here on the log holds what option TraceLevel asks for.
    static bool s_bLevelSet = false;
    if (!s_bLevelSet) {
        s_bLevelSet = true;
        DbgSetTraceLevel(static_cast<int>(g_Options.get_TraceLevel()));
    }

    // 16. Output file names.
    DbgTrace(0, "[CKrovApp::InitInstance]");
    DbgTrace(0, "  Initializing Path Generator...");
    CString strTemplate = g_Options.get_FileTemplate();
    if (strTemplate.IsEmpty())
        strTemplate = GetDefaultVideoFolder();
    m_PathGenerator.Init(strTemplate, g_Options.get_FileCount());

    // 17-21. Windows: the recorder and its codec states, the kit's managers, the document
    // template and the framework's command line.

    // 22. The help file next to the program.
    TCHAR szModule[260] = _T("");
    GetModuleFileName(nullptr, szModule, _countof(szModule) - 1);
    CString strHelp = szModule;
    strHelp = strHelp.Left(strHelp.ReverseFind('\\') + 1) + _T("Kestrova.chm");
    free(const_cast<LPTSTR>(m_pszHelpFilePath));
    m_pszHelpFilePath = _tcsdup(strHelp);

    // 23-25. Windows: the command-line document, the main window and the tip of the day.
    srand(static_cast<unsigned>(time(nullptr)));

    // 26.
    m_nWin32Type = GetWin32Type();

    // 27-29. Windows: configuration wizard, minimized start, screenshot library.
    return TRUE;
}

int CKrovApp::ExitInstance()
{
    DbgTrace(0, "[CKrovApp::ExitInstance]: Kestrova terminating...");

    // 2-4. Windows: the splash, the debug-mode question while TraceLevel is above 0, and
    // the recorder's codec states.

    // 5, 6. All options into the tree, the tree into the file.
    g_Options.Save();
    CString strSettings = GetDataFilePath(SETTINGS_FILE);
    DbgTrace(0, "  Writing options to file %s ...", (LPCTSTR)strSettings);
    if (!strSettings.IsEmpty())
        SaveXMLSettings(strSettings);

    CleanUp();

    DbgTrace(0, "  Exit Code: %d", m_nExitCode);
    CWinApp::ExitInstance();
    return m_nExitCode;
}

void CKrovApp::CleanUp()
{
    DbgTrace(0, "[CKrovApp::CleanUp]");
    DbgTrace(0, "  Release TVE object...");
    DbgTrace(0, "  Delete Video Recorder ...");
    // Windows: the recorder object and the video engine are released here.
    // The kit's global clean-up runs between these lines once the kit has windows to free.
    DbgTrace(0, "  Before BCGCBCleanUp");
    DbgTrace(0, "  After  BCGCBCleanUp");
    // Windows: the screenshot library is freed here.
    if (m_bOleInitialized) {
        OleUninitialize();
        m_bOleInitialized = FALSE;
    }
}
