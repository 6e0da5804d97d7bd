// MclMpeg.cpp: the MPEG conversion run and its progress window.
#include "MclMpeg.h"

#include <afxcmn.h>

#include "AppFiles.h"
#include "AppWindows.h"
#include "ConvertRun.h"
#include "GenericProgress.h"
#include "MclWrapper.h"
#include "Options.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{

// The two numbers go to _MclSetFormatPreset as they stand; nNtsc is 1 for the NTSC rows and 0 for
// the others.
struct Preset {
    int nFormat;
    int nNtsc;
    const char* pszTrace;
};

// Indexed by the MPEG_TYPE_ number, so the rows must keep the order of those constants. Index 2
// sets format 1 with NTSC 1.
const Preset PRESETS[MPEG_TYPE_COUNT] = {
    {0, 1, "  Preset Format: VCD_NTSC"}, {0, 0, "  Preset Format: VCD_PAL"},  {1, 1, "  Preset Format: SVCD_NTSC"},
    {1, 0, "  Preset Format: SVCD_PAL"}, {2, 1, "  Preset Format: DVD_NTSC"}, {2, 0, "  Preset Format: DVD_PAL"},
    {7, 0, "  Preset Format: MPEG4"},    {5, 0, "  Preset Format: MPEG1"},
};

const DWORD SETTLE_MS = 300;
const DWORD FINISH_POLL_MS = 100;

// The library calls plain functions, so the state of the run lives in globals. This allows one
// conversion at a time.
CMpegProgress* g_pDlg = nullptr;
// The progress window gets the address of this flag. Zero means that the user has stopped the run.
int g_nContinue = 1;
int g_nLastResult = 0;

// The library asks for its input by number. As long as the list has a name for it that file is set
// as the source; after the last one the source is declared finished. MclMpegInit puts a single
// file in each list.
int WINAPI VideoSourceCBF(DWORD, int nIndex)
{
    DbgTrace(3, "[VideoSourceCBF]");
    char szName[MAX_PATH] = "";
    if (_MclListGetName(g_Mcl.hVideoList, nIndex, szName))
        return _MclSourceSetFile(szName);
    return _MclSourceFinished();
}

int WINAPI AudioSourceCBF(DWORD, int nIndex)
{
    DbgTrace(3, "[AudioSourceCBF]");
    char szName[MAX_PATH] = "";
    if (_MclListGetName(g_Mcl.hAudioList, nIndex, szName))
        return _MclSourceSetFile(szName);
    return _MclSourceFinished();
}

void WINAPI VideoFrameCBF(DWORD, DWORD hImage, int)
{
    // The window may be gone by the time a frame arrives; the frame is then skipped.
    if (!g_pDlg || !::IsWindow(g_pDlg->GetSafeHwnd()))
        return;
    CWnd* pPreview = g_pDlg->GetDlgItem(IDC_MPEG_PREVIEW);
    if (!pPreview)
        return;
    CRect rcClient;
    pPreview->GetClientRect(&rcClient);
    // Taken and given back for each frame, since a kept one would leak with every picture.
    HDC hDC = ::GetDC(pPreview->GetSafeHwnd());
    _MclImgShowInRect(hImage, hDC, rcClient.Width(), rcClient.Height());
    ::ReleaseDC(pPreview->GetSafeHwnd(), hDC);
}

void WINAPI AudioSampleCBF(DWORD, DWORD, DWORD) {}

// Called while _MclConvert runs, and the place where the window stays alive: PumpMessages handles
// its clicks, Cancel included. A non-zero answer from it lets the run go on. A cleared flag, a
// missing window or an ended message loop aborts the conversion.
int WINAPI ProgressCBF(DWORD, int nStage, int nValue, DWORD, DWORD)
{
    BOOL bWindow = g_pDlg && ::IsWindow(g_pDlg->GetSafeHwnd());
    if (bWindow && nStage == 0) {
        // The library's times are multiplied by 1000 because ShowTimes takes milliseconds.
        g_pDlg->ShowTimes(static_cast<DWORD>(_MclGetElapsedTime() * 1000), 0);
    } else if (bWindow && nStage == 3) {
        g_pDlg->ShowTimes(static_cast<DWORD>(_MclGetElapsedTime() * 1000),
                          static_cast<DWORD>(_MclGetRemainingTime(g_Mcl.nTotalFrames, g_Mcl.nTotalSamples) * 1000));
        // The added 1 avoids a division by zero when no frames were counted. The cast keeps the
        // fraction: frame 150 of 299 gives 150 / 300 * 100 = 50, where whole numbers would give 0.
        g_pDlg->SetPos(static_cast<int>(static_cast<double>(nValue) / (g_Mcl.nTotalFrames + 1) * 100));
    }
    if (g_nContinue && bWindow) {
        int nPumped = PumpMessages();
        if (nPumped)
            return nPumped;
    }
    return _MclAbort();
}

void WINAPI ErrorCBF(DWORD, DWORD, int* pAnswer)
{
    DbgTrace(3, "[ErrorCBF]");
    if (pAnswer)
        *pAnswer = 2;
}

CString LogPath()
{
    return GetAppDataFolder() + _T("\\mcl.log");
}

} // namespace

// An unknown type leaves the library's format untouched. MclMpegConvert does not choose a preset,
// so this has to be called separately.
void MclMpegPresetFormat(int nType)
{
    DbgTrace(3, "[MclMpegPresetFormat]");
    if (nType < 0 || nType >= MPEG_TYPE_COUNT)
        return;
    DbgTrace(3, "%s", PRESETS[nType].pszTrace);
    _MclSetFormatPreset(PRESETS[nType].nFormat, PRESETS[nType].nNtsc);
}

// Prepares the library for one run. The same input goes into the video and the audio list, and
// both streams are written to the same output. MclMpegClose must follow to free the lists and end
// the log.
BOOL MclMpegInit(LPCSTR pszOutFile, LPCSTR pszInFile)
{
    DbgTrace(3, "[MclMpegInit]");
    _MclLogStart(LogPath());
    _MclLogExtra(g_Options.GetUInt(0) ? -1 : 0);
    g_Mcl.hVideoList = _MclListCreate();
    g_Mcl.hAudioList = _MclListCreate();
    _MclListAdd(g_Mcl.hVideoList, pszInFile, MCL_KIND_VIDEO);
    _MclVideoSetFileName(pszOutFile);
    _MclListAdd(g_Mcl.hAudioList, pszInFile, MCL_KIND_AUDIO);
    _MclAudioSetFileName(pszOutFile);
    // Counted after the lists are filled; ProgressCBF needs both totals for the bar and the
    // remaining time.
    g_Mcl.nTotalFrames = _MclListGetFrameCount();
    DbgTrace(3, "  Total Frames: %d", g_Mcl.nTotalFrames);
    g_Mcl.nTotalSamples = _MclListGetSampleCount();
    DbgTrace(3, "  Total Samples: %d", g_Mcl.nTotalSamples);
    _MclAssignVideoSource(VideoSourceCBF);
    _MclAssignVideoFunc(VideoFrameCBF);
    _MclAssignAudioSource(AudioSourceCBF);
    _MclAssignAudioFunc(AudioSampleCBF);
    _MclAssignProgress(ProgressCBF);
    _MclAssignError(ErrorCBF);
    // Clears a stop left over from the run before, which would abort this one at its first
    // progress call.
    g_nContinue = 1;
    return TRUE;
}

// The handles and totals go back to 0, so nothing refers to the freed lists.
void MclMpegClose()
{
    DbgTrace(3, "[MclMpegClose]");
    _MclListFree(g_Mcl.hVideoList);
    _MclListFree(g_Mcl.hAudioList);
    _MclLogStop();
    g_Mcl.hVideoList = g_Mcl.hAudioList = 0;
    g_Mcl.nTotalFrames = g_Mcl.nTotalSamples = 0;
}

// 0 after success, the library's error code after a failed run, and -1 when the user stopped it,
// the library was missing or the output could not be written or replaced.
int MclMpegLastResult()
{
    return g_nLastResult;
}

// TRUE means that the conversion was run, not that it succeeded; MclMpegLastResult tells how it
// ended. The call returns after the progress window is closed, with messages handled in between.
BOOL MclMpegConvert(const MclMpegParams* pParams, CWnd* pOwner)
{
    DbgTrace(3, "[MclMpegConvert]");
    if (!pParams->pszInFile || !pParams->pszOutFile) {
        DbgTrace(1, "  pszInFile == NULL || pszOutFile = NULL");
        return FALSE;
    }
    DbgTrace(3, "  In  File: %s", pParams->pszInFile);
    DbgTrace(3, "  Out File: %s", pParams->pszOutFile);
    // Without the library nothing would happen; the user hears of it.
    if (!_MclIsLoaded()) {
        DbgTrace(1, "  Error: the MPEG library is not loaded");
        g_nLastResult = -1;
        AppShowError(IDS_MCL_MISSING, MB_OK);
        return FALSE;
    }
    // The library writes a file beside the output, which takes its name once it is whole.
    CTempOutputFile output(pParams->pszOutFile);
    if (!output.IsValid()) {
        g_nLastResult = -1;
        AppShowError(IDS_OUTPUT_NOT_WRITABLE, MB_OK, pParams->pszOutFile);
        return FALSE;
    }
    MclMpegInit(output.Path(), pParams->pszInFile);
    // These two types take their picture size from the parameters; the others keep that of the
    // preset.
    if (pParams->nType == MPEG_TYPE_MPEG4 || pParams->nType == MPEG_TYPE_MPEG1) {
        DbgTrace(3, "  ResX: %d, ResY: %d", pParams->ResX, pParams->ResY);
        _MclVideoSetFormat(pParams->ResX, pParams->ResY);
    }
    DbgTrace(3, "  Conversion started...");
    // Must exist before _MclConvert, because ProgressCBF aborts a run that has no window.
    g_pDlg = new CMpegProgress(&g_nContinue, pOwner);
    Sleep(SETTLE_MS);
    DbgTrace(7, " g_pDlg->SetRange(0, 100))");
    g_pDlg->SetRange(0, 100);
    DbgTrace(7, " g_pDlg->SetPos(0)");
    g_pDlg->SetPos(0);

    _MclConvert();
    int nCode = _MclGetError();
    // Read before WaitFinished: there the same button says OK, and pressing it clears the same
    // flag, which would make a finished run look stopped.
    BOOL bStopped = !g_nContinue;
    if (nCode == 0) {
        DbgTrace(3, "  Conversion finished.");
    } else {
        CString strLine;
        strLine.Format(_T("Conversion finished with errors, code: %d"), nCode);
        DbgTrace(3, "  %s", static_cast<LPCTSTR>(strLine));
    }
    g_nLastResult = bStopped ? -1 : nCode;
    // The output gets its name just when the run was neither stopped nor failed; in the other
    // cases Commit is not called. A stop by the user brings no error box.
    if (!bStopped && nCode == 0) {
        HRESULT hr = output.Commit();
        if (FAILED(hr)) {
            DbgTrace(1, "  Error: the output file could not be replaced, hr=0x%08x", static_cast<unsigned>(hr));
            g_nLastResult = -1;
            AppShowError(IDS_OUTPUT_NOT_REPLACED, MB_OK, pParams->pszOutFile);
        }
    } else if (!bStopped) {
        AppShowError(IDS_MCL_FAILED, MB_OK, nCode, static_cast<LPCTSTR>(LogPath()));
    }
    g_pDlg->SetPos(100);
    g_pDlg->WaitFinished();
    delete g_pDlg;
    // The callbacks take a null pointer as the sign that there is no window.
    g_pDlg = nullptr;
    DbgTrace(3, "  Free resources...");
    MclMpegClose();
    DbgTrace(3, "  Done.");
    return TRUE;
}

// ---- CMpegProgress

CMpegProgress::CMpegProgress(int* pContinue, CWnd* pOwner) : CWaitDlg(IDD_MPEG_PROGRESS, pContinue, pOwner, pOwner)
{
    DbgTrace(3, "[CMpegProgress: Constructor]");
    // The window was made by the base's constructor, before this class's own set-up could
    // take part in it.
    SetRange(0, 100);
    SetPos(0);
}

CMpegProgress::~CMpegProgress()
{
    DbgTrace(3, "[CMpegProgress: Destructor]");
}

// While the base's constructor runs, virtual calls reach the base's OnInitDialog, not this one.
// That is why the constructor sets the range and position as well.
BOOL CMpegProgress::OnInitDialog()
{
    DbgTrace(3, "[CMpegProgress::OnInitDialog]");
    CWaitDlg::OnInitDialog();
    DbgTrace(7, "  m_Progress.SetRange32(0,100)");
    SetRange(0, 100);
    DbgTrace(7, "  m_Progress.SetPos(0)");
    SetPos(0);
    return TRUE;
}

// The setters do nothing once the window is gone, so the conversion may call them at any time.
void CMpegProgress::SetRange(int nLow, int nHigh)
{
    if (::IsWindow(m_hWnd))
        SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_SETRANGE32, static_cast<WPARAM>(nLow), nHigh);
}

void CMpegProgress::SetPos(int nPosition)
{
    if (::IsWindow(m_hWnd))
        SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_SETPOS, static_cast<WPARAM>(nPosition));
}

void CMpegProgress::ShowTimes(DWORD nElapsed, DWORD nRemaining)
{
    if (!::IsWindow(m_hWnd))
        return;
    SetDlgItemText(IDC_PROGRESS_ELAPSED, CGenericProgress::FormatTime(nElapsed));
    SetDlgItemText(IDC_PROGRESS_REMAINING, CGenericProgress::FormatTime(nRemaining));
}

// Keeps the finished window open until the user presses the button, now labelled OK. After a
// stopped run the flag is already 0, so the loop is not entered. An unattended run does not wait
// either.
void CMpegProgress::WaitFinished()
{
    DbgTrace(3, "[CMpegProgress::WaitFinished]");
    if (::IsWindow(m_hWnd))
        SetDlgItemText(IDCANCEL, _T("OK"));
    if (AppIsUnattended())
        return;
    // Without the window nobody could press OK any more: the wait ends with it.
    while (m_pContinue && *m_pContinue && ::IsWindow(m_hWnd)) {
        if (!PumpMessages())
            break;
        // Keeps the loop from using up the processor; a click is noticed within about 100 ms.
        Sleep(FINISH_POLL_MS);
    }
}
