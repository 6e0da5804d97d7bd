// PellwickApp.cpp: start-up and shut-down in their order, one instance, crash reports,
// the temporary folders and the message filter.
#include "PellwickApp.h"

#include <commctrl.h>

#include "AboutDlg.h"
#include "CrashRpt.h"
#include "DocManagerEx.h"
#include "HotKeys.h"
#include "LanguageDlg.h"
#include "LanguageFile.h"
#include "MainFrm.h"
#include "PellwickDoc.h"
#include "PellwickView.h"
#include "ProcessUtil.h"
#include "ShellUtil.h"
#include "SysInfo.h"
#include "TipDlg.h"
#include "TraceLog.h"
#include "res/resource.h"

CPellwickApp theApp;

BEGIN_MESSAGE_MAP(CPellwickApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_HELP_TIPOFTHEDAY, OnTipOfTheDay)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

namespace
{

const char MAKER[] = "Quorvel";

struct SavingParams {
    int nBmp, nGif, nJpg, nTiff, nIco1, nIco2, nPng, nJp2;
};
SavingParams g_savedParams;
int g_nBackups = 0;

CRASHRPT_ADDFILE g_pfnAddFile = NULL;

BOOL CALLBACK CrashLogCallback(LPVOID hState)
{
    if (!g_pfnAddFile)
        return TRUE;
    CString strFolder = GetProgramTempFolder();
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA(strFolder + "\\*.log", &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return TRUE;
    do
        g_pfnAddFile(hState, strFolder + "\\" + data.cFileName, "Application Log");
    while (::FindNextFileA(hFind, &data));
    ::FindClose(hFind);
    return TRUE;
}

void DeleteFolderFiles(const CString& strFolder)
{
    if (::GetFileAttributesA(strFolder) == INVALID_FILE_ATTRIBUTES)
        return;
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA(strFolder + "\\*.*", &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            ::DeleteFileA(strFolder + "\\" + data.cFileName);
    while (::FindNextFileA(hFind, &data));
    ::FindClose(hFind);
}

} // namespace

void InstallCrashReporting()
{
    // From the program's folder only: a library of that name elsewhere on the search path
    // is not ours.
    CString strFolder;
    GetModuleFolder(strFolder);
    HMODULE hCrash = ::LoadLibraryA(strFolder + "\\CrashRpt.dll");
    if (!hCrash) {
        ShowWarning("Could not find 'CrashRpt.dll' library!");
        return;
    }
    CRASHRPT_INSTALL pfnInstall = (CRASHRPT_INSTALL)(void*)::GetProcAddress(hCrash, "Install");
    g_pfnAddFile = (CRASHRPT_ADDFILE)(void*)::GetProcAddress(hCrash, "AddFile");
    if (pfnInstall)
        pfnInstall(CrashLogCallback, "crashes@pellwick.example", "Pellwick Bug Report");
}

BOOL FindRunningInstance(LPCTSTR pszCommandLine)
{
    HWND hOther = ::FindWindowA("PellwickClass", NULL);
    if (!hOther)
        return TRUE;
    if (::IsWindowVisible(hOther))
        ::SetForegroundWindow(::GetLastActivePopup(hOther));
    // The file this start was asked to open goes to the running one.
    if (pszCommandLine && *pszCommandLine) {
        CString strLine = pszCommandLine;
        COPYDATASTRUCT data = {PELLWICK_OPEN_FILE, (DWORD)strLine.GetLength() + 1, (void*)(LPCTSTR)strLine};
        HWND hSender = ::CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
        DWORD_PTR nResult = 0;
        ::SendMessageTimeoutA(hOther, WM_COPYDATA, (WPARAM)hSender, (LPARAM)&data, SMTO_ABORTIFHUNG, 10000, &nResult);
        ::DestroyWindow(hSender);
    }
    return FALSE;
}

CPellwickApp::CPellwickApp()
    : m_bCaptureRunning(FALSE), m_bTimerRunning(FALSE), m_bClosing(FALSE), m_rcLastCapture(0, 0, 0, 0),
      m_hLastRegion(NULL), m_nSmtpPort(25), m_hMouseButtonWnd(NULL), m_hKeyWnd(NULL), m_bHotKeysRegistered(FALSE),
      m_bOleInitialized(FALSE)
{
    m_szTiffTitle[0] = m_szTiffAuthor[0] = m_szTiffDescription[0] = '\0';
    HookKitInitialize();
}

CString CPellwickApp::GetProgramFolder() const
{
    CString strFolder;
    GetModuleFolder(strFolder);
    return strFolder + "\\";
}

void CPellwickApp::OnFileNewDocument()
{
    CWinApp::OnFileNew();
}

void CPellwickApp::OnFileNew()
{
    CWinApp::OnFileNew();
}

void CPellwickApp::OnFileOpen()
{
    CString strPath;
    if (!m_pDocManager->DoPromptFileName(strPath, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, NULL))
        return;
    OpenDocumentFile(strPath);
}

CDocument* CPellwickApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (CMainFrame* pFrame = GetMainFrame())
        if (CPellwickDoc* pDoc = dynamic_cast<CPellwickDoc*>(pFrame->GetActiveDocument()))
            pDoc->AddToGallery();
    return CWinApp::OpenDocumentFile(lpszFileName);
}

void CPellwickApp::OnAppAbout()
{
    CPellwickAboutDlg dialog;
    dialog.DoModal();
}

void CPellwickApp::OnTipOfTheDay()
{
    CTipDlg dialog;
    dialog.DoModal();
}

BOOL CPellwickApp::OnIdle(LONG lCount)
{
    CMainFrame* pFrame = GetMainFrame();
    if (pFrame && pFrame->GetStatusBar().m_hWnd) {
        CPellwickView* pView = dynamic_cast<CPellwickView*>(pFrame->GetActiveView());
        CString strSelection, strSize;
        if (pView && pView->HasSelection()) {
            CRect rc = pView->GetSelectionRect();
            strSelection.Format(IDS_SELECTION_PANE, (int)rc.left, (int)rc.top, (int)rc.right, (int)rc.bottom);
            strSize.Format(IDS_SIZE_PANE, (int)(rc.right - rc.left + 1), (int)(rc.bottom - rc.top + 1));
        }
        CStatusBar& bar = pFrame->GetStatusBar();
        bar.SetPaneText(bar.CommandToIndex(ID_INDICATOR_SELECTION), strSelection);
        bar.SetPaneText(bar.CommandToIndex(ID_INDICATOR_SIZE), strSize);
    }
    return CWinApp::OnIdle(lCount);
}

BOOL CPellwickApp::ProcessMessageFilter(int, LPMSG lpMsg)
{
    if (m_hMouseButtonWnd && ::IsChild(m_hMouseButtonWnd, lpMsg->hwnd)) {
        if (lpMsg->message == WM_LBUTTONDOWN)
            ::PostMessageA(m_hMouseButtonWnd, WM_USER + 2, 0, 0);
        else if (lpMsg->message == WM_LBUTTONUP)
            ::PostMessageA(m_hMouseButtonWnd, WM_USER + 1, 0, 0);
    } else if (m_hKeyWnd && lpMsg->message == WM_KEYDOWN) {
        ::SendMessageA(m_hKeyWnd, WM_KEYDOWN, lpMsg->wParam, lpMsg->lParam);
    }
    return FALSE;
}

BOOL CPellwickApp::PreTranslateMessage(MSG* pMsg)
{
    ProcessMessageFilter(MSGF_DIALOGBOX, pMsg);
    return CWinApp::PreTranslateMessage(pMsg);
}

BOOL CPellwickApp::LoadSettings()
{
    HKEY hKey;
    CString strKey = GetSettingsKeyPath(m_pszRegistryKey, m_pszAppName);
    if (RegOpenKeyExA(HKEY_CURRENT_USER, strKey, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return FALSE;
    Read(hKey);
    RegCloseKey(hKey);
    m_VideoCompressors.Load();
    return TRUE;
}

BOOL CPellwickApp::SaveSettings()
{
    HKEY hKey;
    CString strKey = GetSettingsKeyPath(m_pszRegistryKey, m_pszAppName);
    if (RegOpenKeyExA(HKEY_CURRENT_USER, strKey, 0, KEY_WRITE, &hKey) != ERROR_SUCCESS)
        return FALSE;
    VidCompressor = m_VideoCompressors.GetSelected();
    VidCompressQuality = m_VideoCompressors.GetQuality();
    Write(hKey);
    RegCloseKey(hKey);
    return TRUE;
}

void CPellwickApp::BackupSavingParams()
{
    g_savedParams = {BmpParams, GifParams, JpgParams, TiffParams, IcoParams1, IcoParams2, PngParams, Jp2Params};
    ++g_nBackups;
}

void CPellwickApp::RestoreSavingParams()
{
    if (g_nBackups < 1)
        return;
    BmpParams = g_savedParams.nBmp;
    GifParams = g_savedParams.nGif;
    JpgParams = g_savedParams.nJpg;
    TiffParams = g_savedParams.nTiff;
    IcoParams1 = g_savedParams.nIco1;
    IcoParams2 = g_savedParams.nIco2;
    PngParams = g_savedParams.nPng;
    Jp2Params = g_savedParams.nJp2;
}

void CPellwickApp::CleanTempFolders()
{
    char szTemp[MAX_PATH + 1] = "";
    if (!::GetTempPathA(MAX_PATH, szTemp))
        return;
    CString strFolder = GetProgramTempFolder();
    if (::GetFileAttributesA(strFolder) == INVALID_FILE_ATTRIBUTES)
        return;
    for (LPCTSTR pszSub : {"\\mail", "\\edit", "\\bkgnd", "\\ftp", "\\video"})
        DeleteFolderFiles(strFolder + pszSub);
}

void CPellwickApp::WriteStartBanner()
{
    TraceSetBase(GetProgramTempFolder() + "\\pw");
    TraceSetLevel(40);
    CString strLine('-', 35);
    std::vector<char> report(5120, '\0');
    HRESULT hr = ::CoInitialize(NULL);
    SYSINFO_REQUEST request = {SYSINFO_ALL, 0};
    SystemInfoReport(&report[0], &request);
    if (SUCCEEDED(hr))
        ::CoUninitialize();
    report.back() = '\0';
    TraceWrite(20, "\n%s", (LPCTSTR)strLine);
    TraceWrite(20, "\n%s\n", &report[0]);
    TraceWrite(20, "\n%s", (LPCTSTR)strLine);
}

void CPellwickApp::RunFirstStartDialog()
{
    CLanguageDlg dialog;
    if (dialog.DoModal() != IDOK)
        return;
    Language = dialog.m_strLanguage;
    ToolBarBtnSize = CaptureBarBtnSize = dialog.m_bLargeButtons ? 1 : 0;
}

void CPellwickApp::BuildMainMenu()
{
    CMainFrame* pFrame = GetMainFrame();
    if (!pFrame)
        return;
    BCMenu::SetMenuDrawMode(MenuStyle ? BCMENU_DRAWMODE_XP : BCMENU_DRAWMODE_ORIGINAL);
    HMENU hOld = ::GetMenu(pFrame->m_hWnd);
    ::SetMenu(pFrame->m_hWnd, NULL);
    if (hOld)
        ::DestroyMenu(hOld);
    HMENU hMenu = pFrame->BuildMainMenu();
    ::SetMenu(pFrame->m_hWnd, hMenu);
    pFrame->m_hMenuDefault = hMenu;
    pFrame->DrawMenuBar();
}

BOOL CPellwickApp::InitInstance()
{
    InstallCrashReporting();
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_USEREX_CLASSES};
    ::InitCommonControlsEx(&icc);
    InstallLanguageStringLoader();
    m_bOleInitialized = AfxOleInit();
    if (!FindRunningInstance(m_lpCmdLine))
        return FALSE;
    ::CreateMutexA(NULL, FALSE, "PellwickMutex");
    SetRegistryKey(MAKER);
    CString strTitle;
    if (strTitle.LoadString(AFX_IDS_APP_TITLE)) {
        free((void*)m_pszAppName);
        m_pszAppName = _tcsdup(strTitle);
        free((void*)m_pszProfileName);
        m_pszProfileName = _tcsdup(strTitle);
    }
    LoadStdProfileSettings(4);
    // The profile key exists from here on: the settings live in its "Settings" key.
    HKEY hSettings = GetSectionKey("Settings");
    if (hSettings)
        RegCloseKey(hSettings);
    LoadSettings();
    DeleteTempLogs();
    WriteStartBanner();
    if (FirstTime)
        RunFirstStartDialog();
    SetOverlayMediaFile(GetProgramFolder() + "hv.d");
    int nMode = DDAMethod;
    DDAMethod = 0;
    SetDirectXMode(nMode);
    DDAMethod = nMode;
    if (Language.CompareNoCase("English") != 0)
        LoadLanguageFile();
    CSingleDocTemplate* pTemplate = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CPellwickDoc),
                                                           RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CPellwickView));
    m_pDocManager = new CDocManagerEx;
    AddDocTemplate(pTemplate);
    CWinApp::OnFileNew();
    if (!m_pMainWnd)
        return FALSE;
    if (ActivateHotKeys)
        RegisterHotKeys();
    m_pMainWnd->SendMessage(
        WM_SETICON, ICON_SMALL,
        (LPARAM)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, 16, 16, 0));
    m_strHelpPath = GetProgramFolder() + "Pellwick.chm";
    free((void*)m_pszHelpFilePath);
    m_pszHelpFilePath = _tcsdup(m_strHelpPath);
    BuildMainMenu();
    m_pMainWnd->DragAcceptFiles(TRUE);
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    if (!FirstTime)
        m_VideoCompressors.Select(VidCompressor);
    m_VideoCompressors.SetQuality(VidCompressQuality);
    if (FirstTime) {
        FirstTime = 0;
        SaveSettings();
    }
    m_DataWnd.CreateDataWindow();
    ShowTipAtStartup();
    if (m_lpCmdLine && *m_lpCmdLine)
        m_pMainWnd->PostMessage(WM_OPENCMDLINEFILE);
    return TRUE;
}

int CPellwickApp::ExitInstance()
{
    SaveSettings();
    SetDirectXMode(0);
    HookKitFinalize();
    CleanTempFolders();
    if (m_hLastRegion) {
        ::DeleteObject(m_hLastRegion);
        m_hLastRegion = NULL;
    }
    TraceClose();
    if (m_bOleInitialized)
        AfxOleTerm();
    return CWinApp::ExitInstance();
}
