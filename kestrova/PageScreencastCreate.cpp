// PageScreencastCreate.cpp: the Screencast page's "Create...": the movie's settings from the
// source and the options, the job file, Brazzle's run with its progress window, and the end
// of the run.
#include "PageScreencast.h"

#include "AppFiles.h"
#include "AppUtil.h"
#include "AppWindows.h"
#include "MediaTypeEx.h"
#include "MessageBoxDialog.h"
#include "Options.h"
#include "ScreencastJob.h"
#include "SwfProgress.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{
const DWORD PROCESS_POLL_MS = 200;
// How long a run stopped by the program's end may take to notice it before it is ended.
const DWORD QUIT_GRACE_MS = 10000;
const UINT NOT_OUR_CODEC_STYLE = MB_YESNO | MB_ICONEXCLAMATION | MB_DONT_DISPLAY_AGAIN;

// The active document's path, empty when none is open.
CString ActiveDocumentPath()
{
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CDocument* pDoc = pFrame ? pFrame->GetActiveDocument() : NULL;
    return pDoc ? pDoc->GetPathName() : CString();
}

// A file that may not be there.
void DeleteIfThere(const CString& strPath)
{
    if (::DeleteFile(strPath))
        DbgTrace(4, "  Deleted: %s", (LPCTSTR)strPath);
}

} // namespace

void CPageScreencast::OnBnClickedBtnCreate()
{
    DbgTrace(3, "[CPageScreencast::OnBnClickedBtnCreate]");
    if (m_bRunning)
        return;
    CString strVideo = ActiveDocumentPath();
    if (strVideo.IsEmpty()) {
        AppShowError(IDS_NOTHING_TO_CONVERT, MB_OK);
        return;
    }
    SwfJobSettings job;
    GetDlgItemText(IDC_SWF_FILE, job.strSwfFile);
    if (job.strSwfFile.IsEmpty())
        return;
    if (!PrepareJob(strVideo, job))
        return;
    m_bRunning = TRUE;
    RunBrazzle(job);
    m_bRunning = FALSE;
}

BOOL CPageScreencast::PrepareJob(const CString& strVideo, SwfJobSettings& job)
{
    CMediaFileInfo info;
    HRESULT hr = info.Open(strVideo);
    if (FAILED(hr))
        DbgTrace(2, "  Warning: the source could not be described, hr=0x%08x", static_cast<unsigned>(hr));
    int nAllowed = SwfAllowedFrameRate(info.video.llDuration);
    int nRate = SwfMovieFrameRate(info.video.dFPS, g_Options.get_SwfFrameRate());
    DbgTrace(4, "  Rate=%d, Allowed=%d, Codec=%s", nRate, nAllowed, (LPCTSTR)info.video.strCodec);
    if (nAllowed > 0 && nAllowed < nRate) {
        if (AppShowQuestion(IDS_FRAME_COUNT_QUESTION, SWF_MAX_FRAMES) == IDYES) {
            g_Options.put_SwfFrameRate(static_cast<UINT>(nAllowed));
            ShowOptions();
        }
        return FALSE;
    }
    if (info.video.strCodec.CompareNoCase(SWF_OWN_CODEC) != 0 &&
        AppShowMessageEx(NOT_OUR_CODEC_STYLE, IDS_NOT_OUR_CODEC_QUESTION, SWF_OWN_CODEC) != IDYES)
        return FALSE;
    job.LoadOptions();
    job.strVideoFile = strVideo;
    job.bDirectShow = SwfReadWithDirectShow(info.video.strCodec, info.audio.bPresent, info.audio.strCodec);
    job.nFrameRate = static_cast<UINT>(nRate);
    return TRUE;
}

void CPageScreencast::RunBrazzle(SwfJobSettings& job)
{
    CString strJob = job.strSwfFile + _T(".pdu");
    CString strPage = job.strSwfFile + _T(".html");
    int nContinue = 1;
    // The main window stays disabled for the whole run: closing it would take this page away
    // while its handler waits here.
    CSwfProgress progress(this, &nContinue, AfxGetMainWnd());
    job.strWindow = SwfProgressCaption(job.strSwfFile, progress.GetSafeHwnd());
    progress.SetWindowText(job.strWindow);
    if (!WriteSwfJobFile(strJob, job)) {
        progress.DestroyWindow();
        AppShowError(IDS_UNABLE_TO_OPEN_FILE, MB_OK);
        return;
    }
    CString strCommand;
    strCommand.Format(_T("\"%s\\Brazzle.exe\" \"%s\""), (LPCTSTR)GetAppFolder(), (LPCTSTR)strJob);
    DbgTrace(4, "  Command: %s", (LPCTSTR)strCommand);
    STARTUPINFO si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcess(NULL, strCommand.GetBuffer(), NULL, NULL, FALSE, CREATE_DEFAULT_ERROR_MODE, NULL, NULL, &si,
                       &pi)) {
        DbgTrace(1, "  Error: Could not start Brazzle, err=0x%08x", static_cast<unsigned>(GetLastError()));
        DeleteIfThere(strJob);
        progress.DestroyWindow();
        AppShowError(IDS_COULD_NOT_START_PROCESS, MB_OK);
        return;
    }
    strCommand.ReleaseBuffer();
    CloseHandle(pi.hThread);
    BOOL bQuitting = !WaitForProcess(pi.hProcess, progress, nContinue);
    // What Brazzle posted before it ended is in the queue still.
    if (!bQuitting && ::IsWindow(progress.m_hWnd))
        bQuitting = !PumpMessages();
    DWORD dwExit = STILL_ACTIVE;
    GetExitCodeProcess(pi.hProcess, &dwExit);
    CloseHandle(pi.hProcess);
    DbgTrace(4, "  Brazzle ended, exit code 0x%08x", static_cast<unsigned>(dwExit));

    DeleteIfThere(strJob);
    BOOL bCancelled = !nContinue || bQuitting;
    if (bCancelled) {
        DeleteIfThere(job.strSwfFile);
        DeleteIfThere(strPage);
        return;
    }
    // Only a run that made its movie ends at 100 % and opens its page.
    CString strFailure = BrazzleRunFailure(dwExit, progress.HasReportedEnd(), progress.GetReportedFailure());
    if (!strFailure.IsEmpty()) {
        DbgTrace(1, "  Error: %s", (LPCTSTR)strFailure);
        progress.FinishWithError(strFailure);
        return;
    }
    CString strDone;
    if (dwExit == static_cast<DWORD>(BrazzleMovieCut))
        strDone.LoadString(IDS_BRAZZLE_MOVIE_CUT);
    progress.Finish(strDone.IsEmpty() ? NULL : (LPCTSTR)strDone);
    if (g_Options.get_SwfPlayFinished())
        AppShellExecute(m_hWnd, strPage);
}

BOOL CPageScreencast::WaitForProcess(HANDLE hProcess, CSwfProgress& progress, int& nContinue)
{
    for (;;) {
        DWORD dwWait = MsgWaitForMultipleObjects(1, &hProcess, FALSE, PROCESS_POLL_MS, QS_ALLINPUT);
        if (dwWait == WAIT_OBJECT_0)
            return TRUE;
        if (!PumpMessages()) {
            // The program is quitting: the window goes, Brazzle stops at its next report.
            nContinue = 0;
            if (::IsWindow(progress.m_hWnd))
                progress.DestroyWindow();
            if (WaitForSingleObject(hProcess, QUIT_GRACE_MS) == WAIT_TIMEOUT)
                TerminateProcess(hProcess, static_cast<UINT>(BrazzleEncodeFailed));
            return FALSE;
        }
    }
}
