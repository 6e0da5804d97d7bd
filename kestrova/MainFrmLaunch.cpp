// MainFrmLaunch.cpp: the main window's remaining commands: the companion programs (the
// screenshot program and the note program), the screenshot settings, the conversion dialog, the configuration wizard
// with the video and audio wizards, the debug settings, playing the current file, the default
// settings and the program's components restored, a restart of the system, the bug report and
// the help topics.
#include "MainFrm.h"

#include "AppFiles.h"
#include "AppUtil.h"
#include "AppWindows.h"
#include "SysQueries.h"
#include "AudioWizardDlg.h"
#include "ConfigWizardDlg.h"
#include "ConvertDlg.h"
#include "DebugDlg.h"
#include "FtpManagerDlg.h"
#include "KrovApp.h"
#include "KrovView.h"
#include "MessageBoxDialog.h"
#include "Options.h"
#include "ScreenshotsDlg.h"
#include "VideoRecorder.h"
#include "VideoWizard.h"
#include "WaitDlg.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{

const TCHAR PELLWICK_PROGRAM[] = _T("\\Pellwick\\Pellwick.exe");
const TCHAR ZEMBLIN_PROGRAM[] = _T("\\Quorvel\\Zemblin\\Zemblin.exe");
const TCHAR SETTINGS_FILE[] = _T("user.xml");
const TCHAR SETTINGS_BACKUP[] = _T("user.xml.bak");
const DWORD PELLWICK_SETTLE_MS = 500;
const DWORD ZEMBLIN_SETTLE_MS = 1000;
const UINT HH_HELP_CONTEXT_COMMAND = 0x000F;

// The help topics of the Help menu, and of F1 over each settings page.
enum HelpContext {
    TOPIC_INDEX = 1010,
    TOPIC_PERFORMANCE = 1020,
    TOPIC_TROUBLESHOOTING = 1030,
    TOPIC_SCREEN_PAGE = 1040,
    TOPIC_HOTKEYS_PAGE = 1050,
    TOPIC_VIDEO_PAGE = 1060,
    TOPIC_AUDIO_PAGE = 1070,
    TOPIC_NOTES_PAGE = 1080,
    TOPIC_USING = 1100,
    TOPIC_QUICK_START = 1110,
    TOPIC_SCREENCAST_PAGE = 1190,
};

BOOL FileExists(const CString& strPath)
{
    const DWORD nAttributes = GetFileAttributes(strPath);
    return nAttributes != INVALID_FILE_ATTRIBUTES && !(nAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

CString CMainFrame::GetDocumentPath()
{
    CDocument* pDoc = GetActiveDocument();
    return pDoc ? pDoc->GetPathName() : CString();
}

// ---- the companion programs

void CMainFrame::OnToolsPellwick()
{
    DbgTrace(3, "[CMainFrame::OnToolsPellwick]");
    const CString strProgram = GetAppFolder() + PELLWICK_PROGRAM;
    // The program is named in quotes: a folder with blanks names no other program.
    CWaitDlg wait(IDD_WAIT, NULL, this, NULL);
    if (RunProgram(_T("\"") + strProgram + _T("\""), TRUE))
        Sleep(PELLWICK_SETTLE_MS);
}

void CMainFrame::OnToolsZemblin()
{
    DbgTrace(3, "[CMainFrame::OnToolsZemblin]");
    const CString strVideo = GetDocumentPath();
    if (strVideo.IsEmpty()) {
        AppShowError(IDS_NO_VIDEO_TO_EDIT, MB_OK);
        return;
    }
    CString strProgram = g_Options.get_ZemblinPath();
    if (strProgram.IsEmpty())
        strProgram = GetSpecialFolderPath() + ZEMBLIN_PROGRAM; // the program files folder
    while (!FileExists(strProgram)) {
        if (AppShowQuestion(IDS_FIND_ZEMBLIN_QUESTION) != IDYES)
            return;
        CFileDialog dialog(TRUE, NULL, NULL, OFN_EXPLORER | OFN_HIDEREADONLY, _T("Executable Files (*.exe)|*.exe||"),
                           this);
        if (dialog.DoModal() != IDOK)
            return;
        strProgram = dialog.GetPathName();
        g_Options.put_ZemblinPath(strProgram);
    }
    const CString strCommand = _T("\"") + strProgram + _T("\" \"") + strVideo + _T("\"");
    CWaitDlg wait(IDD_WAIT, NULL, this, NULL);
    RunProgram(strCommand, TRUE);
    Sleep(ZEMBLIN_SETTLE_MS);
}

// ---- settings dialogs

void CMainFrame::OnToolsScreenshots()
{
    DbgTrace(3, "[CMainFrame::OnToolsScreenshots]");
    CScreenshotsDlg dialog(this);
    dialog.m_nFormat = static_cast<int>(g_Options.get_ScreenshotFormat());
    dialog.m_strPrefix = g_Options.get_ScreenshotPrefix();
    dialog.m_strPath = g_Options.get_ScreenshotPath();
    if (dialog.m_strPath.IsEmpty())
        dialog.m_strPath = GetDefaultVideoFolder();
    dialog.m_bSound = g_Options.get_ScreenshotSound();
    dialog.m_bSubdir = g_Options.get_ScreenshotSubdir();
    if (dialog.DoModal() != IDOK)
        return;
    g_Options.put_ScreenshotFormat(static_cast<UINT>(dialog.m_nFormat));
    g_Options.put_ScreenshotPrefix(dialog.m_strPrefix);
    g_Options.put_ScreenshotPath(dialog.m_strPath);
    g_Options.put_ScreenshotSound(dialog.m_bSound);
    g_Options.put_ScreenshotCount(static_cast<UINT>(dialog.m_nCount < 0 ? 0 : dialog.m_nCount));
    g_Options.put_ScreenshotSubdir(dialog.m_bSubdir);
}

void CMainFrame::OnToolsConvert()
{
    DbgTrace(3, "[CMainFrame::OnToolsConvert]");
    if (RecorderState() != CVideoRecorder::STOPPED)
        return;
    if (GetDocumentPath().IsEmpty()) {
        AppShowWarning(IDS_NOTHING_TO_CONVERT, MB_OK);
        return;
    }
    // The dialog takes the file from the current document; the application knows it as the
    // current conversion dialog while it is open.
    CConvertDlg dialog;
    theApp.m_pConvertDlg = &dialog;
    dialog.DoModal();
    theApp.m_pConvertDlg = nullptr;
}

void CMainFrame::OnToolsPublish()
{
    DbgTrace(3, "[CMainFrame::OnToolsPublish]");
    CFtpManagerDlg dialog(this);
    dialog.RunWithStoredSessions();
}

void CMainFrame::OnToolsConfigwizard()
{
    DbgTrace(3, "[CMainFrame::OnToolsConfigwizard]");
    CConfigWizardDlg dialog;
    if (dialog.DoModal() != IDOK)
        return;
    CKrovView* pView = dynamic_cast<CKrovView*>(GetActiveView());
    if (!pView)
        return;
    if (dialog.m_bRunVideoWizard) {
        CVideoWizard wizard(pView);
        wizard.DoModal();
    }
    if (dialog.m_bRunAudioWizard) {
        // The wizard sets up sound for recording: sound recording is on from here.
        pView->SetRecordSound(TRUE);
        CAudioWizardDlg wizard(pView);
        wizard.DoModal();
    }
}

void CMainFrame::OnToolsDebug()
{
    DbgTrace(3, "[CMainFrame::OnToolsDebug]");
    const UINT nLevel = g_Options.get_TraceLevel();
    CDebugDlg dialog;
    if (dialog.DoModal() == IDOK && g_Options.get_TraceLevel() != nLevel)
        AppShowMessageEx(MB_ICONEXCLAMATION | MB_DONT_DISPLAY_AGAIN, IDS_RESTART_FOR_CHANGES);
}

// ---- restoring

void CMainFrame::OnToolsRestoreDefaultSettings()
{
    DbgTrace(3, "[CMainFrame::OnToolsRestoreDefaultSettings]");
    if (AppShowMessageEx(MB_YESNO | MB_ICONQUESTION | MB_DONT_DISPLAY_AGAIN, IDS_RESTORE_DEFAULTS_QUESTION) != IDYES)
        return;
    const CString strSettings = theApp.GetDataFilePath(SETTINGS_FILE);
    if (strSettings.IsEmpty() || !FileExists(strSettings))
        return;
    // One backup: the settings of now replace an older one.
    const CString strBackup = theApp.GetDataFilePath(SETTINGS_BACKUP);
    DeleteFile(strBackup);
    MoveFile(strSettings, strBackup);
    DeleteFile(strSettings);
    for (unsigned n = 0; n < COptions::OPTION_COUNT; ++n)
        g_Options.SetDefault(n);
    g_Options.TraceAllOptions();
    g_Options.Save();
    AppSwitchOverlayMode(static_cast<int>(g_Options.get_Overlays()));
    AppShowMessage(IDS_RESTART_TO_CONTINUE, MB_OK);
    PostMessage(WM_CLOSE);
}

void CMainFrame::OnToolsRestoreCorruptedComponents()
{
    DbgTrace(3, "[CMainFrame::OnToolsRestoreCorruptedComponents]");
    if (RecorderState() == CVideoRecorder::STOPPED)
        RestoreCOMObjects();
}

LRESULT CMainFrame::OnRestartWindows(WPARAM, LPARAM)
{
    DbgTrace(3, "[CMainFrame::OnRestartWindows]");
    DbgTrace(3, "  Restarting Windows...");
    PostMessage(WM_CLOSE);
    AfxGetApp()->PumpMessage();
    RebootWindows();
    return 1;
}

// ---- the current file

void CMainFrame::OnFilePlay()
{
    DbgTrace(3, "[CMainFrame::OnFilePlay]");
    const CString strPath = GetDocumentPath();
    if (!strPath.IsEmpty())
        AppShellExecute(m_hWnd, strPath);
}

void CMainFrame::OnUpdateFilePlay(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(RecorderState() == CVideoRecorder::STOPPED && !GetDocumentPath().IsEmpty());
}

// ---- bug report and help

void CMainFrame::OnHelpSendbugreport()
{
    DbgTrace(3, "[CMainFrame::OnHelpSendbugreport]");
    if (AppShowMessageEx(MB_YESNO | MB_ICONEXCLAMATION | MB_DONT_DISPLAY_AGAIN, IDS_BUG_REPORT_QUESTION) != IDYES)
        return;
    if (!GenerateCrashReport())
        AppShowWarning(IDS_NO_CRASH_REPORT, MB_OK);
    PostMessage(WM_CLOSE);
}

void CMainFrame::ShowHelpTopic(DWORD nContext)
{
    DbgTrace(3, "[CMainFrame::ShowHelpTopic]: %lu", nContext);
    HtmlHelp(nContext, HH_HELP_CONTEXT_COMMAND);
}

void CMainFrame::OnHelpContent()
{
    ShowHelpTopic(TOPIC_INDEX);
}

void CMainFrame::OnHelpUsing()
{
    ShowHelpTopic(TOPIC_USING);
}

void CMainFrame::OnHelpPerformance()
{
    ShowHelpTopic(TOPIC_PERFORMANCE);
}

void CMainFrame::OnHelpTroubleshooting()
{
    ShowHelpTopic(TOPIC_TROUBLESHOOTING);
}

void CMainFrame::OnHelpQuickStart()
{
    ShowHelpTopic(TOPIC_QUICK_START);
}

BOOL CMainFrame::OnHelpInfo(HELPINFO*)
{
    DbgTrace(3, "[CMainFrame::OnHelpInfo]");
    DWORD nContext = TOPIC_INDEX;
    if (CKrovView* pView = dynamic_cast<CKrovView*>(GetActiveView())) {
        const struct {
            CWnd* pPage;
            DWORD nContext;
        } PAGES[] = {
            {&pView->m_pageScreen, TOPIC_SCREEN_PAGE}, {&pView->m_pageHotkeys, TOPIC_HOTKEYS_PAGE},
            {&pView->m_pageVideo, TOPIC_VIDEO_PAGE},   {&pView->m_pageAudio, TOPIC_AUDIO_PAGE},
            {&pView->m_pageShapes, TOPIC_NOTES_PAGE},  {&pView->m_pageScreencast, TOPIC_SCREENCAST_PAGE},
        };
        for (const auto& page : PAGES) {
            if (page.pPage->GetSafeHwnd() && page.pPage->IsWindowVisible()) {
                nContext = page.nContext;
                break;
            }
        }
    }
    ShowHelpTopic(nContext);
    return TRUE;
}
