// MainFrmRemote.cpp: another program's commands (WM_COPYDATA with wParam 7777 and a command
// number, the argument as text) and the global hot keys.
//
// The argument comes from any program of the desktop: it is read only within the bytes the
// message carries, up to its first zero byte, and a number that is no number or out of its
// command's range refuses the command (FALSE to the sender).
#include "MainFrm.h"

#include "KrovMessages.h"
#include "KrovView.h"
#include "LockHotkeys.h"
#include "Options.h"
#include "RemoteArgs.h"
#include "VideoRecorder.h"
#include "dbg_util.h"

#include <climits>

namespace
{

const WPARAM REMOTE_COMMAND_MAGIC = 7777;

// One bit for each state, so that a table row can allow several states at once.
enum StateMask { WHEN_STOPPED = 1, WHEN_RECORDING = 2, WHEN_PAUSED = 4 };

// Any state other than recording and paused counts as stopped.
int StateBit(int nState)
{
    return nState == CVideoRecorder::RECORDING ? WHEN_RECORDING
           : nState == CVideoRecorder::PAUSED  ? WHEN_PAUSED
                                               : WHEN_STOPPED;
}

} // namespace

// One remote command: when it may act, and what it does with its argument.
struct CMainFrame::RemoteCommand {
    // Compared with dwData of the message. 0 is no command: OnSvctlCmd returns before it searches
    // the table.
    DWORD nId;
    const char* pszName;
    int nStates;
    // The result goes back to the sender; FALSE means that the argument was refused or there was
    // no view to take it.
    BOOL (CMainFrame::*pHandler)(const CString& strArgument);
};

// Each row names the states its command may act in. Settings, window and exit commands need a
// stopped recorder. Pause leaves out the stopped state, so OnFilePauseResume is not reached from
// here in the case where it would start a new recording. Numbers must stay unique, as the first
// match ends the search.
const CMainFrame::RemoteCommand CMainFrame::REMOTE_COMMANDS[] = {
    {10, "  ID_CMD_START", WHEN_STOPPED, &CMainFrame::RemoteStart},
    // A paused recording stops too: watch-and-decide pauses by itself.
    {20, "  ID_CMD_STOP", WHEN_RECORDING | WHEN_PAUSED, &CMainFrame::RemoteStop},
    {30, "  ID_CMD_PAUSE", WHEN_RECORDING | WHEN_PAUSED, &CMainFrame::RemotePause},
    {40, "  ID_CMD_EXIT", WHEN_STOPPED, &CMainFrame::RemoteExit},
    {50, "  ID_CMD_HIDE", WHEN_STOPPED, &CMainFrame::RemoteHide},
    {60, "  ID_CMD_SHOW", WHEN_STOPPED, &CMainFrame::RemoteShow},
    {70, "  ID_CMD_SOUND", WHEN_STOPPED, &CMainFrame::RemoteSound},
    {80, "  ID_CMD_ADDSEQNUM", WHEN_STOPPED, &CMainFrame::RemoteAddSeqNum},
    {90, "  ID_CMD_SETRECT", WHEN_STOPPED, &CMainFrame::RemoteSetRect},
    {100, "  ID_CMD_SETPATH", WHEN_STOPPED, &CMainFrame::RemoteSetPath},
    {110, "  ID_CMD_SETFPS", WHEN_STOPPED, &CMainFrame::RemoteSetFps},
};

// TRUE does not prove that something was done: a foreign magic number, an unknown command and a
// command given in the wrong state get it too. FALSE comes from the handlers alone.
LRESULT CMainFrame::OnSvctlCmd(WPARAM wParam, LPARAM lParam)
{
    const COPYDATASTRUCT* pCopyDataStruct = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    DbgTrace(3, "[CMainFrame::OnSvctlCmd]: wParam=%u\n", static_cast<unsigned>(wParam));
    if (wParam != REMOTE_COMMAND_MAGIC || !pCopyDataStruct)
        return TRUE;
    const DWORD nId = static_cast<DWORD>(pCopyDataStruct->dwData);
    DbgTrace(7, "dwID=%lu", nId);
    if (nId == 0)
        return TRUE;
    for (const RemoteCommand& command : REMOTE_COMMANDS) {
        if (command.nId != nId)
            continue;
        DbgTrace(3, "%s", command.pszName);
        // The masks must share a bit. Pause has 2 | 4 = 6: recording (2) passes, stopped (1) gives
        // 0 and the command is passed over.
        if (!(command.nStates & StateBit(RecorderState())))
            return TRUE;
        return (this->*command.pHandler)(RemoteArgumentText(pCopyDataStruct));
    }
    DbgTrace(3, " Unknown command %lu", nId);
    return TRUE;
}

BOOL CMainFrame::RemoteStart(const CString&)
{
    OnFileStartRecord();
    return TRUE;
}

// StopRecording also restores the window if it is minimised, and opens the file unless this was a
// test.
BOOL CMainFrame::RemoteStop(const CString&)
{
    OnFileStopRecord();
    return TRUE;
}

BOOL CMainFrame::RemotePause(const CString&)
{
    OnFilePauseResume();
    return TRUE;
}

BOOL CMainFrame::RemoteExit(const CString&)
{
    // Posted, so the sender has its answer before the window starts to close.
    PostMessage(WM_CLOSE);
    return TRUE;
}

BOOL CMainFrame::RemoteHide(const CString&)
{
    Minimize(TRUE);
    return TRUE;
}

BOOL CMainFrame::RemoteShow(const CString&)
{
    Minimize(FALSE);
    return TRUE;
}

// Takes any whole number that fits an int: 0 turns the sound off, everything else, -1 included,
// turns it on.
BOOL CMainFrame::RemoteSound(const CString& strArgument)
{
    long value = 0;
    // NULL when there is no active view or it is of another class; the command is then refused, as
    // in the other commands that change a setting through the view.
    CKrovView* pView = dynamic_cast<CKrovView*>(GetActiveView());
    if (!ReadRemoteNumber(strArgument, INT_MIN, INT_MAX, &value) || !pView)
        return FALSE;
    pView->SetRecordSound(value != 0);
    return TRUE;
}

// Read by the same rule as the sound command: 0 is off, any other number is on.
BOOL CMainFrame::RemoteAddSeqNum(const CString& strArgument)
{
    long value = 0;
    CKrovView* pView = dynamic_cast<CKrovView*>(GetActiveView());
    if (!ReadRemoteNumber(strArgument, INT_MIN, INT_MAX, &value) || !pView)
        return FALSE;
    pView->SetAddSeqNum(value != 0);
    return TRUE;
}

BOOL CMainFrame::RemoteSetRect(const CString& strArgument)
{
    // The rectangle travels in 16-bit halves, so each value must fit one.
    long values[4];
    if (!ReadRemoteRect(strArgument, values))
        return FALSE;
    // The order is left, top, width, height. 10, 20, 640, 480 travel as 10 and 20 in wParam and
    // 640 and 480 in lParam. OnScreenArea does the work later, so TRUE means accepted, not yet
    // applied.
    PostMessage(WM_SCREENAREA, MAKEWPARAM(values[0], values[1]), MAKELPARAM(values[2], values[3]));
    return TRUE;
}

// The text goes to the view as it came; the one reason for a refusal here is a missing view.
BOOL CMainFrame::RemoteSetPath(const CString& strArgument)
{
    CKrovView* pView = dynamic_cast<CKrovView*>(GetActiveView());
    if (!pView)
        return FALSE;
    pView->SetFileTemplate(strArgument);
    return TRUE;
}

BOOL CMainFrame::RemoteSetFps(const CString& strArgument)
{
    long value = 0;
    CKrovView* pView = dynamic_cast<CKrovView*>(GetActiveView());
    // Both ends are allowed: 1 and 99 are taken, 0 and 100 give FALSE.
    if (!ReadRemoteNumber(strArgument, 1, 99, &value) || !pView)
        return FALSE;
    pView->m_pageVideo.SetRecordRate(static_cast<int>(value));
    return TRUE;
}

// Turns the position and size into the edges the options store: 10, 20, 640, 480 becomes
// (10,20,650,500). The halves are read as unsigned, so each value lies between 0 and 65535. The
// page is refreshed after the option is stored, if the view is there.
LRESULT CMainFrame::OnScreenArea(WPARAM wParam, LPARAM lParam)
{
    DbgTrace(3, "[CMainFrame::OnScreenArea]");
    const int nLeft = LOWORD(wParam), nTop = HIWORD(wParam);
    const int nWidth = LOWORD(lParam), nHeight = HIWORD(lParam);
    g_Options.put_ScreenArea(nLeft, nTop, nLeft + nWidth, nTop + nHeight);
    DbgTrace(4, "  Screen Area: (%d,%d,%d,%d)\n", nLeft, nTop, nWidth, nHeight);
    if (CKrovView* pView = dynamic_cast<CKrovView*>(GetActiveView()))
        pView->m_pageScreen.UpdateScreenArea();
    return 1;
}

// ---- the global hot keys: 100 start/stop, 101 pause/resume, 102 few frames, 103 screenshot

LRESULT CMainFrame::OnHotkey(WPARAM wParam, LPARAM)
{
    DbgTrace(3, "[CMainFrame::OnHotkey]: wParam=%u", static_cast<unsigned>(wParam));
    // While the keys are locked a press is used up without any action.
    if (!CLockHotkeys::m_bHotkeysEnabled) {
        DbgTrace(3, "  Hotkeys are locked!");
        return 1;
    }
    const BOOL bStopped = RecorderState() == CVideoRecorder::STOPPED;
    switch (wParam) {
    case 100:
        // A paused recording is not stopped in this sense, so the key ends it instead of starting
        // another.
        bStopped ? OnFileStartRecord() : OnFileStopRecord();
        break;
    case 101:
        bStopped ? OnFileStartPaused() : OnFilePauseResume();
        break;
    case 102:
        // Has an effect while paused; OnFileFewFrames returns at once in other states.
        OnFileFewFrames();
        break;
    case 103:
        OnSnapshot();
        break;
    default:
        DbgTrace(1, "  Unknown hotkey!");
        break;
    }
    return 1;
}
