// AppUtil.cpp: system and version queries, shell and process start, hexadecimal coding,
// COM creation without registration, DirectShow error texts and the overlay switch.
#include "AppUtil.h"
#include "AppFiles.h"
#include "AppWindows.h"
#include "SysQueries.h"

#include <afxcoll.h>
#include <afxwin.h>
#include <cstdio>
#include <cstring>
#include <dshow.h>
#include <mmsystem.h>
#include <qedit.h>

#include <dsbase/guidnames.h>

#include "ActionQueue.h"
#include "dbg_util.h"
#include "hwaccel.h"

namespace
{

// The video engine's class and interface, created from its DLL without registration.
const CLSID CLSID_TurbineVideoEngine = {0x3C43B553, 0x3E0E, 0x4976, {0x8D, 0xDB, 0xCC, 0xAC, 0xC5, 0x6B, 0x61, 0x1F}};
const IID IID_ITurbineVideoEngine = {0x3091F567, 0x008B, 0x4B1E, {0xB4, 0xCD, 0x87, 0x5E, 0x77, 0xC5, 0xA4, 0xDF}};

const int WAVE_RESOURCE_SNAPSHOT = 269;

// Where crash reports go, and their subject.
const char CRASH_REPORT_RECIPIENT[] = "support@quorvel.com";
const char CRASH_REPORT_SUBJECT[] = "Kestrova Bug Report";

// The crash-report library's calls (C calling convention, undecorated names).
typedef BOOL(CALLBACK* CrashReportCallbackProc)(LPVOID hState);
typedef LPVOID (*CrashInstallProc)(CrashReportCallbackProc pfnCallback, LPCSTR pszTo, LPCSTR pszSubject);
typedef void (*CrashAddFileProc)(LPVOID hState, LPCSTR pszFile, LPCSTR pszDescription);
typedef void (*CrashGenerateErrorReportProc)(LPVOID hState, PEXCEPTION_POINTERS pExceptionInfo);

struct CrashReporter {
    HMODULE hLibrary;
    LPVOID hState; // returned by Install, kept for later reports
    CrashAddFileProc pfnAddFile;
    CrashGenerateErrorReportProc pfnGenerateErrorReport;
};
CrashReporter g_CrashReporter;

void AttachDataFiles(LPVOID hState, LPCTSTR pszPattern, LPCSTR pszDescription)
{
    CString strFolder = GetAppDataFolder();
    CStringList names;
    if (!g_CrashReporter.pfnAddFile || !FindFiles(strFolder, pszPattern, names))
        return;
    for (POSITION pos = names.GetHeadPosition(); pos;)
        g_CrashReporter.pfnAddFile(hState, strFolder + _T("\\") + names.GetNext(pos), pszDescription);
}

// Called by the library while it builds a report.
BOOL CALLBACK CrashReportCallback(LPVOID hState)
{
    AttachDataFiles(hState, _T("*.log"), "Application Log");
    AttachDataFiles(hState, _T("*.xml"), "Application Settings");
    return TRUE;
}

} // namespace

double _ttof(LPCTSTR pszText)
{
    DbgTrace(7, "[_ttof]: %s", pszText ? pszText : "NULL");
    if (!pszText)
        return 0.0;
    const TCHAR* p = pszText;
    double dInteger = 0.0;
    for (int n = 0; n < 254 && *p >= '0' && *p <= '9'; ++n, ++p)
        dInteger = dInteger * 10 + (*p - '0');
    double dFraction = 0.0;
    if (*p == '.') {
        ++p;
        int nDigits = 0;
        for (; nDigits < 254 && *p >= '0' && *p <= '9'; ++nDigits, ++p)
            dFraction = dFraction * 10 + (*p - '0');
        for (int i = 0; i < nDigits; ++i)
            dFraction /= 10;
    }
    return dInteger + dFraction;
}

BOOL AppShellExecute(HWND hOwner, LPCTSTR pszFile)
{
    DbgTrace(4, "[AppShellExecute]: %s", pszFile);
    HINSTANCE hResult = ShellExecute(hOwner, nullptr, pszFile, nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(hResult) <= 32) {
        DbgTrace(1, "iRes <= 32");
        return FALSE;
    }
    return TRUE;
}

DWORD RunProgram(LPCTSTR pszCommandLine, BOOL bWait)
{
    CString strCommand = pszCommandLine;
    STARTUPINFO si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWDEFAULT;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcess(nullptr, strCommand.GetBuffer(), nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE, nullptr,
                       nullptr, &si, &pi))
        return 0;
    if (bWait)
        WaitForInputIdle(pi.hProcess, INFINITE);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return pi.dwThreadId;
}

CString SystemProgramCommandLine(LPCTSTR pszProgram, LPCTSTR pszArguments)
{
    TCHAR szSystem[MAX_PATH] = _T("");
    UINT n = GetSystemDirectory(szSystem, _countof(szSystem));
    if (n == 0 || n >= _countof(szSystem))
        szSystem[0] = '\0';
    CString strCommand;
    strCommand.Format(_T("\"%s\\%s\""), szSystem, pszProgram);
    if (pszArguments && *pszArguments)
        strCommand += CString(_T(" ")) + pszArguments;
    return strCommand;
}

DWORD RunSystemProgram(LPCTSTR pszProgram, LPCTSTR pszArguments, BOOL bWait)
{
    DbgTrace(4, "[RunSystemProgram]: %s %s", pszProgram, pszArguments ? pszArguments : "");
    return RunProgram(SystemProgramCommandLine(pszProgram, pszArguments), bWait);
}

void OpenSoundControlPanel()
{
    RunSystemProgram(_T("control.exe"), _T("mmsys.cpl sounds"), FALSE);
}

BOOL RestoreCOMObjects()
{
    DbgTrace(0, "RestoreCOMObjects");
    TCHAR szCurrent[MAX_PATH] = _T("");
    GetCurrentDirectory(_countof(szCurrent), szCurrent);
    CString strFolder = GetAppFolder();
    SetCurrentDirectory(strFolder);
    // Named with its folder, so that only the program's own script can run.
    const TCHAR szBatch[] = _T("reg.bat");
    BOOL bStarted = AppShellExecute(nullptr, strFolder + _T("\\") + szBatch);
    if (!bStarted)
        DbgTrace(0, "   Could not execute shell command: %s", szBatch);
    SetCurrentDirectory(szCurrent);
    return bStarted;
}

BOOL RebootWindows()
{
    HANDLE hToken;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &hToken))
        return FALSE;
    TOKEN_PRIVILEGES tp = {};
    LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &tp.Privileges[0].Luid);
    tp.PrivilegeCount = 1;
    tp.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    AdjustTokenPrivileges(hToken, FALSE, &tp, 0, nullptr, nullptr);
    DWORD nError = GetLastError();
    CloseHandle(hToken);
    if (nError != ERROR_SUCCESS)
        return FALSE;
    return ExitWindowsEx(EWX_REBOOT, 0);
}

namespace
{

BOOL CALLBACK CloseScreenSaverWindow(HWND hWnd, LPARAM)
{
    if (IsWindowVisible(hWnd))
        PostMessage(hWnd, WM_CLOSE, 0, 0);
    return TRUE;
}

} // namespace

void KillScreenSaver()
{
    DbgTrace(3, "[KillScreenSaver]");
    BOOL bRunning = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &bRunning, 0);
    if (!bRunning)
        return;
    HDESK hDesktop = OpenDesktopA("Screen-saver", 0, FALSE, DESKTOP_READOBJECTS | DESKTOP_WRITEOBJECTS);
    if (hDesktop) {
        EnumDesktopWindows(hDesktop, CloseScreenSaverWindow, 0);
        CloseDesktop(hDesktop);
    } else {
        PostMessage(GetForegroundWindow(), WM_CLOSE, 0, 0);
    }
}

void PlayWaveResource()
{
    HINSTANCE hInstance = AfxGetResourceHandle();
    HRSRC hResource = FindResourceA(hInstance, MAKEINTRESOURCEA(WAVE_RESOURCE_SNAPSHOT), "WAVE");
    if (!hResource)
        return;
    HGLOBAL hData = LoadResource(hInstance, hResource);
    if (LPCSTR pSound = static_cast<LPCSTR>(LockResource(hData)))
        sndPlaySoundA(pSound, SND_MEMORY | SND_ASYNC);
}

HRESULT CreateComObjectFromDll(HMODULE hModule, void** ppObject)
{
    typedef HRESULT(WINAPI * DllGetClassObjectProc)(REFCLSID, REFIID, void**);
    DllGetClassObjectProc pfnGetClassObject =
        reinterpret_cast<DllGetClassObjectProc>(GetProcAddress(hModule, "DllGetClassObject"));
    if (!pfnGetClassObject)
        return E_POINTER;
    IClassFactory* pFactory = nullptr;
    HRESULT hr = pfnGetClassObject(CLSID_TurbineVideoEngine, IID_IClassFactory, reinterpret_cast<void**>(&pFactory));
    if (FAILED(hr))
        return hr;
    hr = pFactory->CreateInstance(nullptr, IID_ITurbineVideoEngine, ppObject);
    pFactory->Release();
    return FAILED(hr) ? hr : S_OK;
}

CString GetDShowErrorText(HRESULT hr)
{
    char szText[160] = "";
    CString strText;
    if (AMGetErrorTextA(hr, szText, _countof(szText)) > 0)
        strText = szText;
    else
        strText.Format(_T("Unknown Error: 0x%08lx"), hr);
    return strText;
}

void TraceMediaType(int nLevel, LPCTSTR pszLabel, const AM_MEDIA_TYPE* pmt)
{
    DbgTrace(nLevel, "[TraceMediaType]");
    if (!pmt)
        return;
    const char* pszSubtype = GuidNames[pmt->subtype];
    DbgTrace(nLevel, "  %s  M type %s  S type %s", pszLabel ? pszLabel : "", GuidNames[pmt->majortype], pszSubtype);
    const char szPrefix[] = "MEDIASUBTYPE_";
    if (strncmp(pszSubtype, szPrefix, sizeof szPrefix - 1) == 0)
        pszSubtype += sizeof szPrefix - 1;
    DbgTrace(nLevel, "  Subtype description %s", pszSubtype);
    DbgTrace(nLevel, pmt->bTemporalCompression ? "  Temporally compressed" : "  Not temporally compressed");
    if (pmt->bFixedSizeSamples)
        DbgTrace(nLevel, "  Sample size %lu", pmt->lSampleSize);
    else
        DbgTrace(nLevel, "  Variable size samples");

    if (pmt->formattype == FORMAT_VideoInfo && pmt->pbFormat && pmt->cbFormat >= sizeof(VIDEOINFOHEADER)) {
        const VIDEOINFOHEADER* pVih = reinterpret_cast<const VIDEOINFOHEADER*>(pmt->pbFormat);
        const RECT& rcSource = pVih->rcSource;
        const RECT& rcTarget = pVih->rcTarget;
        const BITMAPINFOHEADER& bih = pVih->bmiHeader;
        DbgTrace(nLevel, "  Source rectangle (Left %ld, Top %ld, Right %ld, Bottom %ld)", rcSource.left, rcSource.top,
                 rcSource.right, rcSource.bottom);
        DbgTrace(nLevel, "  Target rectangle (Left %ld, Top %ld, Right %ld, Bottom %ld)", rcTarget.left, rcTarget.top,
                 rcTarget.right, rcTarget.bottom);
        DbgTrace(nLevel, "  Size of BITMAPINFO structure %lu", bih.biSize);
        if (bih.biCompression < 256) {
            DbgTrace(nLevel, "  biWidth: %ld, biHeight: %ld, biBitCount: %u, biCompression: %lu", bih.biWidth,
                     bih.biHeight, bih.biBitCount, bih.biCompression);
        } else {
            char szFourCC[5] = {};
            memcpy(szFourCC, &bih.biCompression, 4);
            DbgTrace(nLevel, "  biWidth: %ld, biHeight: %ld, biBitCount: %u, biCompression: '%4.4s'", bih.biWidth,
                     bih.biHeight, bih.biBitCount, szFourCC);
        }
        DbgTrace(nLevel, "  Image size %lu", bih.biSizeImage);
        DbgTrace(nLevel, "  Planes %u", bih.biPlanes);
        DbgTrace(nLevel, "  X Pels per metre %ld", bih.biXPelsPerMeter);
        DbgTrace(nLevel, "  Y Pels per metre %ld", bih.biYPelsPerMeter);
        DbgTrace(nLevel, "  Colors used %lu", bih.biClrUsed);
    } else if (pmt->majortype == MEDIATYPE_Audio) {
        DbgTrace(nLevel, "   Format type %s", GuidNames[pmt->formattype]);
        DbgTrace(nLevel, "   Subtype %s", GuidNames[pmt->subtype]);
        if (pmt->subtype != MEDIASUBTYPE_MPEG1Packet && pmt->pbFormat && pmt->cbFormat >= 16) {
            const WAVEFORMATEX* pwfx = reinterpret_cast<const WAVEFORMATEX*>(pmt->pbFormat);
            DbgTrace(nLevel, "  wFormatTag %u", pwfx->wFormatTag);
            DbgTrace(nLevel, "  nChannels %u", pwfx->nChannels);
            DbgTrace(nLevel, "  nSamplesPerSec %lu", pwfx->nSamplesPerSec);
            DbgTrace(nLevel, "  nAvgBytesPerSec %lu", pwfx->nAvgBytesPerSec);
            DbgTrace(nLevel, "  nBlockAlign %u", pwfx->nBlockAlign);
            DbgTrace(nLevel, "  wBitsPerSample %u", pwfx->wBitsPerSample);
            if (pmt->cbFormat >= 18)
                DbgTrace(nLevel, "  cbSize %u", pwfx->cbSize);
        }
    } else {
        DbgTrace(nLevel, "  Format type %s", GuidNames[pmt->formattype]);
    }
}

HRESULT GetVideoFileParams(LPCTSTR pszFile, long& nWidth, long& nHeight, double& dFrameRate)
{
    DbgTrace(3, "[GetVideoFileParams]");
    IMediaDet* pDet = nullptr;
    HRESULT hr =
        CoCreateInstance(CLSID_MediaDet, nullptr, CLSCTX_INPROC_SERVER, IID_IMediaDet, reinterpret_cast<void**>(&pDet));
    if (FAILED(hr))
        return hr;
    BSTR bstrFile = CString(pszFile).AllocSysString();
    hr = pDet->put_Filename(bstrFile);
    SysFreeString(bstrFile);
    long nStreams = 0;
    if (SUCCEEDED(hr))
        hr = pDet->get_OutputStreams(&nStreams);
    // With several video streams the last one's values remain.
    for (long i = 0; SUCCEEDED(hr) && i < nStreams; ++i) {
        hr = pDet->put_CurrentStream(i);
        AM_MEDIA_TYPE mt = {};
        if (SUCCEEDED(hr))
            hr = pDet->get_StreamMediaType(&mt);
        if (FAILED(hr))
            break;
        if (mt.majortype == MEDIATYPE_Video) {
            if (mt.formattype == FORMAT_VideoInfo && mt.cbFormat >= sizeof(VIDEOINFOHEADER)) {
                const VIDEOINFOHEADER* pVih = reinterpret_cast<const VIDEOINFOHEADER*>(mt.pbFormat);
                nWidth = pVih->bmiHeader.biWidth;
                nHeight = pVih->bmiHeader.biHeight;
            }
            hr = pDet->get_FrameRate(&dFrameRate);
        }
        if (mt.cbFormat)
            CoTaskMemFree(mt.pbFormat);
        if (mt.pUnk)
            mt.pUnk->Release();
    }
    pDet->Release();
    return FAILED(hr) ? hr : S_OK;
}

BOOL InstallCrashReporter()
{
    HMODULE hLibrary = LoadLibraryA("CrashRpt.dll");
    if (!hLibrary) {
        AppShowWarning(_T("%s"), MB_OK, _T("Could not find 'CrashRpt.dll' library!"));
        return FALSE;
    }
    CrashInstallProc pfnInstall = reinterpret_cast<CrashInstallProc>(GetProcAddress(hLibrary, "Install"));
    g_CrashReporter.hLibrary = hLibrary;
    g_CrashReporter.pfnAddFile = reinterpret_cast<CrashAddFileProc>(GetProcAddress(hLibrary, "AddFile"));
    g_CrashReporter.pfnGenerateErrorReport =
        reinterpret_cast<CrashGenerateErrorReportProc>(GetProcAddress(hLibrary, "GenerateErrorReport"));
    if (!pfnInstall)
        return FALSE;
    g_CrashReporter.hState = pfnInstall(CrashReportCallback, CRASH_REPORT_RECIPIENT, CRASH_REPORT_SUBJECT);
    return TRUE;
}

BOOL GenerateCrashReport(EXCEPTION_POINTERS* pException)
{
    if (!g_CrashReporter.hState || !g_CrashReporter.pfnGenerateErrorReport)
        return FALSE;
    g_CrashReporter.pfnGenerateErrorReport(g_CrashReporter.hState, pException);
    return TRUE;
}

BOOL AppSwitchOverlayMode(int nMode)
{
    DbgTrace(3, "[AppSwitchOverlayMode]: %d\n", nMode);
    int nFamily = GetWin32Type();
    if (nFamily >= 8)
        return FALSE;
    // Built on the first switch, run when the program ends.
    static CActionQueue s_ExitActions;
    s_ExitActions.Process();
    if (nMode != 0 && nMode != 1)
        return TRUE;

    if (nMode == 0)
        DbgTrace(3, "  Mode: OVERLAYS_DO_NOTHING\n");
    else
        DbgTrace(3, "  Mode: DISABLE_HARDWARE_ACCELERATION\n");

    const char szClass[] = "DXLOCK", szTitle[] = "dxlock";
    if (HWND hLock = FindWindowA(szClass, szTitle)) {
        DbgTrace(3, "  Sending WM_CLOSE message to (%s,%s) window\n", szClass, szTitle);
        SendMessage(hLock, WM_CLOSE, 0, 0);
    } else {
        DbgTrace(1, " Could not find (%s,%s) window\n", szClass, szTitle);
    }
    HKEY hRun;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0,
                      KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, &hRun) == ERROR_SUCCESS) {
        RegDeleteValueA(hRun, szTitle);
        RegFlushKey(hRun);
        RegCloseKey(hRun);
    }

    if (nMode == 1) {
        ActionRecord restore = {ACTION_SET_HW_ACCELERATION, GetHardwareAccelerationLevel()};
        s_ExitActions.Append(restore);
        // On Windows 98 and Me the lowest acceleration is level 0 of that system's scale.
        SetHardwareAccelerationLevel(nFamily == 3 || nFamily == 4 ? 0 : 5);
    }
    return TRUE;
}
