// MainFrmRecord.cpp: the life of a recording as the main window leads it: start (with its
// checks), pause and resume, few frames, stop and the recorded file opened as the document,
// the 100 ms timer (control panel time, follow-mouse from the pan keys, watch-and-decide)
// and the recording engine's messages.
#include "MainFrm.h"

#include "AppWindows.h"
#include "ControlPanel.h"
#include "KrovApp.h"
#include "KrovMessages.h"
#include "MessageBoxDialog.h"
#include "Options.h"
#include "QVScrRec.h"
#include "ScreenGrab.h"
#include "VideoRecorder.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{

const UINT_PTR RECORDING_TIMER = 200;
const UINT RECORDING_TIMER_MS = 100;
// Ten ticks of 100 ms: the screen must keep differing for about one second before watch-and-decide
// resumes a paused recording.
const int CHANGED_TICKS_TO_RESUME = 10;

unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

// May be null. StartRecording and OnTimer test for that; stop, pause and resume go by
// RecorderState() before they call through it.
CVideoRecorder* Recorder()
{
    return theApp.m_pVideoRecorder;
}

// The pan keys held down now: bit 8 always, else any of Ctrl (1), Shift (2), Alt (4).
BOOL PanKeysDown(UINT nPanKeys)
{
    if (nPanKeys & 8)
        return TRUE;
    return ((nPanKeys & 1) && (GetKeyState(VK_CONTROL) & 0x8000)) ||
           ((nPanKeys & 2) && (GetKeyState(VK_SHIFT) & 0x8000)) || ((nPanKeys & 4) && (GetKeyState(VK_MENU) & 0x8000));
}

} // namespace

// Both counts are in timer ticks. WadStopTime is multiplied by 10 because ten 100 ms ticks make a
// second: a value of 5 gives 50 ticks.
void CMainFrame::ResetCountdowns()
{
    m_nStillCountdown = static_cast<int>(g_Options.get_WadStopTime()) * 10;
    m_nChangeCountdown = CHANGED_TICKS_TO_RESUME;
}

// Fills rcArea from the options. An area without width or height, such as (100,100,100,400),
// counts as none, and the user is asked to pick one. The answer is FALSE even after a pick, so the
// caller gives up and the command has to be given again.
BOOL CMainFrame::CheckScreenArea(RECT& rcArea)
{
    g_Options.get_ScreenArea(rcArea);
    if (rcArea.right > rcArea.left && rcArea.bottom > rcArea.top)
        return TRUE;
    if (AppShowQuestion(IDS_SELECT_AREA_QUESTION) == IDYES)
        OnScreenSelectRectangle();
    return FALSE;
}

// The checks run first and each one can end the start with nothing changed in the frame. The
// panel, the timer and the watch state are set up after the recorder has really started, so a
// failed start has just the minimised window to undo.
void CMainFrame::StartRecording(CString strPath, BOOL bTest)
{
    DbgTrace(3, "[CMainFrame::StartRecording]");
    if (RecorderState() != CVideoRecorder::STOPPED) {
        DbgTrace(1, "  Video Recorder is not stopped!");
        return;
    }
    RECT rcArea;
    if (!CheckScreenArea(rcArea))
        return;
    DbgTrace(4, "  Video File: %s", (LPCTSTR)strPath);
    // "C:\rec\a.avi" is checked for the folder "C:\rec". A name without a backslash has no folder
    // part and skips the check.
    const int nSlash = strPath.ReverseFind('\\');
    if (nSlash >= 0) {
        const CString strFolder = strPath.Left(nSlash);
        if (GetFileAttributes(strFolder) == INVALID_FILE_ATTRIBUTES) {
            DbgTrace(1, "  Folder %s doesn't exist!", (LPCTSTR)strFolder);
            AppShowError(IDS_FOLDER_DOES_NOT_EXIST, MB_OK, (LPCTSTR)strFolder);
            return;
        }
    }
    // A test recording replaces an existing file without asking. Otherwise any answer but Yes ends
    // the start.
    if (!bTest && GetFileAttributes(strPath) != INVALID_FILE_ATTRIBUTES) {
        if (AppShowMessageEx(MB_YESNO | MB_ICONQUESTION | MB_DONT_DISPLAY_AGAIN, IDS_OVERWRITE_QUESTION) != IDYES) {
            DbgTrace(6, "  File %s exists, owerwrite it? : NO", (LPCTSTR)strPath);
            AppShowWarning(IDS_CANNOT_OVERWRITE, MB_OK, (LPCTSTR)strPath);
            return;
        }
        DbgTrace(6, "  File %s exists, owerwrite it? : YES", (LPCTSTR)strPath);
    }
    // Comes before Start, so that the main window is told to leave the screen before frames are
    // taken.
    if (g_Options.get_MinimizeWhenRecord())
        Minimize(TRUE);

    DbgTrace(3, "  Starting Video Recorder...");
    // A missing recorder becomes an error code and so takes the same way out as a failed Start.
    HRESULT hr = Recorder() ? Recorder()->Start(strPath) : E_POINTER;
    if (FAILED(hr)) {
        DbgTrace(1, "  Could not start Video Recorder!");
        // m_bMinimized does not tell who minimised the window, so it also comes back when it was
        // already away before this start.
        if (m_bMinimized)
            Minimize(FALSE);
        AppShowDShowError(hr);
        return;
    }
    // Kept for the whole recording: StopRecording opens the file of a real recording but not of a
    // test, and OnTimer does not follow the mouse in a test.
    m_bTest = bTest;

    if (g_Options.get_ShowControlPanel()) {
        DbgTrace(3, "  Displaying Control Panel...\n");
        delete m_pControlPanel;
        m_pControlPanel = new CControlPanel(this);
        // Without a position the recording goes on with no panel. The pointer must then be NULL,
        // because the other methods take it as the sign that a panel exists.
        if (m_pControlPanel->CalcWindowPos(rcArea)) {
            m_pControlPanel->ShowPanel(::GetForegroundWindow());
        } else {
            DbgTrace(1, "  Could not display Control Panel!\n");
            delete m_pControlPanel;
            m_pControlPanel = NULL;
        }
    }
    SetTimer(RECORDING_TIMER, RECORDING_TIMER_MS, NULL);
    // The starting point for the first tick that moves the panel.
    GetCursorPos(&m_ptLastCursor);
    // Read once here, so a change of the pan keys option takes effect with the next recording.
    m_nPanKeys = g_Options.get_PanKeys();

    // The comparison state belongs to one recording. A test leaves it NULL, which makes
    // CheckScreenChanges do nothing.
    delete m_pGrabState;
    m_pGrabState = NULL;
    if (!bTest) {
        m_pGrabState =
            new ScreenGrabState(g_Options.get_RecordCursor(), rcArea.left, rcArea.top, rcArea.right, rcArea.bottom);
        ResetCountdowns();
    }
    DbgTrace(3, "  Recording started.");
}

// Ends a running or a paused recording. The timer goes first, then the panel, then the recorder,
// so that no further tick is set off for a panel that is gone.
void CMainFrame::StopRecording()
{
    DbgTrace(3, "[CMainFrame::StopRecording]");
    if (RecorderState() == CVideoRecorder::STOPPED) {
        DbgTrace(1, "  Video Recorder is not running or paused!");
        return;
    }
    KillTimer(RECORDING_TIMER);
    if (m_pControlPanel) {
        DbgTrace(3, "  Deleting Control Panel...");
        delete m_pControlPanel;
        m_pControlPanel = NULL;
    }
    DbgTrace(3, "  Stopping Video Recorder...");
    HRESULT hr = Recorder()->Stop();
    if (FAILED(hr))
        DbgTrace(1, "  Error: Could not stop Video Recorder, hr=0x%08x", Hr(hr));
    // While the frame is closing the window is left as it is, since restoring it would bring it
    // back just before it goes.
    if (m_bMinimized && !m_bClosing)
        Minimize(FALSE);
    if (SUCCEEDED(hr)) {
        DbgTrace(3, "  Recording stopped.");
        if (!m_bTest) {
            DbgTrace(3, "  Opening recorded video file...");
            theApp.OpenDocumentFile(theApp.m_PathGenerator.GetFilePath());
        }
    } else {
        AppShowDShowError(hr);
    }
    m_bTest = FALSE;
    ResetCountdowns();
}

void CMainFrame::PauseRecording()
{
    DbgTrace(3, "[CMainFrame::PauseRecording]");
    if (RecorderState() != CVideoRecorder::RECORDING) {
        DbgTrace(1, "  Video Recorder is not running!");
        return;
    }
    DbgTrace(3, "  Pausing Video Recorder...");
    HRESULT hr = Recorder()->Pause();
    if (FAILED(hr))
        DbgTrace(1, "  Could not pause Video Recorder: 0x%x", Hr(hr));
    else
        DbgTrace(3, "  Recording paused.");
    // Done after a failed call too, so the buttons are refreshed from whatever state the recorder
    // is in now.
    if (m_pControlPanel)
        m_pControlPanel->UpdateButtons();
    // Every pause needs the full ten changed ticks again before it can end by itself.
    m_nChangeCountdown = CHANGED_TICKS_TO_RESUME;
}

void CMainFrame::ResumeRecording()
{
    DbgTrace(3, "[CMainFrame::ResumeRecording]");
    if (RecorderState() != CVideoRecorder::PAUSED) {
        DbgTrace(1, "  Video Recorder is not paused!");
        return;
    }
    DbgTrace(3, "  Resuming Video Recorder...");
    HRESULT hr = Recorder()->Resume();
    if (FAILED(hr))
        DbgTrace(1, "  Could not resume Video Recorder: 0x%x", Hr(hr));
    else
        DbgTrace(3, "  Recording resumed.");
    if (m_pControlPanel)
        m_pControlPanel->UpdateButtons();
    // Needed after a pause made by watch-and-decide, which leaves this count at 0: the next still
    // tick would take it to -1 and pause the recording again at once.
    m_nStillCountdown = static_cast<int>(g_Options.get_WadStopTime()) * 10;
}

void CMainFrame::OnFileStartRecord()
{
    DbgTrace(3, "[CMainFrame::OnFileStartRecord]");
    StartRecording(theApp.m_PathGenerator.GetFilePath(), FALSE);
}

void CMainFrame::OnFileStopRecord()
{
    DbgTrace(3, "[CMainFrame::OnFileStopRecord]");
    StopRecording();
}

// A toggle by state. When nothing is being recorded it starts a recording that is paused straight
// away.
void CMainFrame::OnFilePauseResume()
{
    DbgTrace(3, "[CMainFrame::OnFilePauseResume]");
    switch (RecorderState()) {
    case CVideoRecorder::RECORDING:
        PauseRecording();
        break;
    case CVideoRecorder::PAUSED:
        ResumeRecording();
        break;
    default:
        OnFileStartPaused();
        break;
    }
}

void CMainFrame::OnFileStartPaused()
{
    DbgTrace(3, "[CMainFrame::OnFileStartPaused]");
    OnFileStartRecord();
    // The start may have been refused by one of its checks or have failed, so the state is asked
    // before pausing.
    if (RecorderState() == CVideoRecorder::RECORDING)
        PauseRecording();
}

// Lets a paused recording run for FewFramesInterval milliseconds and pauses it again; in other
// states it does nothing. Sleep holds up this thread, so timer ticks and clicks wait until
// PumpMessages. If a stop is handled there, PauseRecording finds the recorder no longer running
// and returns.
void CMainFrame::OnFileFewFrames()
{
    DbgTrace(3, "[CMainFrame::OnFileFewFrames]");
    if (RecorderState() != CVideoRecorder::PAUSED)
        return;
    ResumeRecording();
    Sleep(g_Options.get_FewFramesInterval());
    if (!PumpMessages()) {
        StopRecording();
        return;
    }
    PauseRecording();
}

// Each tick does three things in turn: mouse following, the time on the panel, and the look for
// screen changes. Other timers go on to the default handling.
void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != RECORDING_TIMER) {
        Default();
        return;
    }
    CPoint ptCursor;
    GetCursorPos(&ptCursor);
    const BOOL bFollow = PanKeysDown(m_nPanKeys) && !m_bTest && !g_Options.get_WatchAndDecide();
    if (Recorder())
        Recorder()->SetFollowMouse(bFollow);
    if (bFollow) {
        // The panel moves by the same distance as the cursor: from (100,100) to (130,90) it is
        // shifted by 30 and -10.
        if (ptCursor != m_ptLastCursor && m_pControlPanel)
            m_pControlPanel->OffsetPanel(ptCursor.x - m_ptLastCursor.x, ptCursor.y - m_ptLastCursor.y);
        m_ptLastCursor = ptCursor;
    }
    // The time stands still on the panel during a pause. Without an inner recorder object 0 is
    // shown.
    if (m_pControlPanel && RecorderState() != CVideoRecorder::PAUSED) {
        LONG nElapsed = 0;
        if (Recorder() && Recorder()->Recorder())
            Recorder()->Recorder()->get_ElapsedTime(&nElapsed);
        m_pControlPanel->ShowTime(static_cast<DWORD>(nElapsed));
    }
    // While a panel exists its own switch decides; the option counts when there is none.
    const BOOL bWatch = m_pControlPanel ? m_pControlPanel->m_bWatchAndDecide : g_Options.get_WatchAndDecide();
    if (bWatch)
        CheckScreenChanges();
}

// GrabScreenRect answers whether the screen differs from the kept picture. A recording pauses
// after enough still ticks in a row, and a paused one resumes after enough changed ticks in a row.
// Both go through OnFilePauseResume, which picks the direction from the state.
void CMainFrame::CheckScreenChanges()
{
    if (!m_pGrabState)
        return;
    const BOOL bSound = g_Options.get_WadPlaySound();
    if (RecorderState() == CVideoRecorder::RECORDING) {
        // TRUE renews the kept picture, so each tick is compared with the one before it.
        if (GrabScreenRect(m_pGrabState, TRUE)) {
            // Any change starts the count afresh. With WadStopTime 3 the count is 30, and the
            // thirtieth still tick in a row brings it to 0 and pauses; with 0 the first still tick
            // does.
            m_nStillCountdown = static_cast<int>(g_Options.get_WadStopTime()) * 10;
        } else if (--m_nStillCountdown <= 0) {
            if (bSound)
                Beep(8000, 100);
            OnFilePauseResume();
        }
    } else if (RecorderState() == CVideoRecorder::PAUSED) {
        // The kept picture stays the last one of the recording: changes count against it.
        if (!GrabScreenRect(m_pGrabState, FALSE)) {
            // One tick without a difference starts the count again: nine changed ticks followed by
            // an unchanged one leave the recording paused.
            m_nChangeCountdown = CHANGED_TICKS_TO_RESUME;
        } else if (--m_nChangeCountdown <= 0) {
            if (bSound)
                Beep(4000, 100);
            OnFilePauseResume();
        }
    }
}

LRESULT CMainFrame::RecordingComplete(WPARAM, LPARAM)
{
    DbgTrace(3, "[CMainFrame::RecordingComplete]");
    return 1;
}

LRESULT CMainFrame::RecordingError(WPARAM wParam, LPARAM lParam)
{
    DbgTrace(3, "[CMainFrame::RecordingError]");
    // Posted, not called, so this handler returns before the recorder is stopped. lParam carries
    // the HRESULT on to OnStopRecord.
    PostMessage(WM_STOPRECORD, wParam, lParam);
    return 1;
}

// The recording is stopped first, and then the error is shown. If it had already stopped,
// StopRecording just traces that and the user still sees the error.
LRESULT CMainFrame::OnStopRecord(WPARAM, LPARAM lParam)
{
    DbgTrace(3, "[CMainFrame::OnStopRecord]");
    OnFileStopRecord();
    AppShowDShowError(static_cast<HRESULT>(lParam));
    return 1;
}

LRESULT CMainFrame::OnCodecStateError(WPARAM, LPARAM)
{
    DbgTrace(3, "[CMainFrame::OnCodecStateError]");
    AppShowError(IDS_CODEC_STATE_ERROR, MB_OK);
    return 1;
}
