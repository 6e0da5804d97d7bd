// MainFrmTray.cpp: the main window out of the way and back: minimising (to the tray with
// option IconizeWhenMinimize), the tray icon with its menu, and the caption buttons.
#include "MainFrm.h"

#include "AppWindows.h"
#include "KrovApp.h"
#include "KrovMessages.h"
#include "Options.h"
#include "VideoRecorder.h"
#include "dbg_util.h"
#include "res/resource.h"

#include <shellapi.h>

namespace
{

const UINT TRAY_ICON_ID = IDR_MAINFRAME;

// Returns either a constant text or the caller's buffer. The buffer must hold 11 characters, as an
// unsigned number has up to ten digits and a closing zero.
const char* HitTestName(UINT nHitTest, char* buffer)
{
    if (nHitTest == HTMINBUTTON)
        return "HTMINBUTTON";
    if (nHitTest == HTCLOSE)
        return "HTCLOSE";
    sprintf(buffer, "%u", nHitTest);
    return buffer;
}

} // namespace

// m_bIconized remembers whether the icon is in the tray, and the command is adjusted to it: adding
// an icon that is there becomes a change, and removing one that is not there does nothing.
void CMainFrame::SysTrayNotify(DWORD dwMessage)
{
    DbgTrace(3, "[CMainFrame::SysTrayNotify]");
    if (dwMessage == NIM_ADD && m_bIconized)
        dwMessage = NIM_MODIFY;
    if (dwMessage == NIM_DELETE && !m_bIconized)
        return;
    NOTIFYICONDATAA nid = {};
    nid.cbSize = NOTIFYICONDATAA_V1_SIZE; // the 488-byte record every shell takes
    nid.hWnd = m_hWnd;
    // OnSysTray gets this number back in wParam and ignores messages with another one.
    nid.uID = TRAY_ICON_ID;
    nid.uCallbackMessage = WM_SYSTRAY;
    lstrcpynA(nid.szTip, AppGetName(), sizeof nid.szTip);
    // Chosen from the recorder's state at each call, so a NIM_MODIFY brings the picture up to
    // date.
    nid.hIcon = AfxGetApp()->LoadIcon(RecorderState() == CVideoRecorder::STOPPED ? IDR_MAINFRAME : IDI_RECORDING);
    switch (dwMessage) {
    case NIM_ADD:
        DbgTrace(3, "  Command: NIM_ADD");
        nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        break;
    case NIM_MODIFY:
        DbgTrace(3, "  Command: NIM_MODIFY");
        // Just the icon is replaced; the tip and the callback message stay as NIM_ADD set them.
        nid.uFlags = NIF_ICON;
        break;
    case NIM_DELETE:
        DbgTrace(3, "  Command: NIM_DELETE");
        nid.uFlags = 0;
        break;
    default:
        DbgTrace(3, "  Unknown command: %lu! Valid commands: NIM_ADD=%d, NIM_MODIFY=%d", dwMessage, NIM_ADD,
                 NIM_MODIFY);
        return;
    }
    Shell_NotifyIconA(dwMessage, &nid);
    m_bIconized = dwMessage != NIM_DELETE;
    DbgTrace(3, "  m_bIconized=%s", m_bIconized ? "TRUE" : "FALSE");
}

void CMainFrame::RemoveFromSysTray()
{
    DbgTrace(3, "[CMainFrame::RemoveFromSysTray]");
    if (!m_bIconized) {
        DbgTrace(3, "  Not iconized!");
        return;
    }
    SysTrayNotify(NIM_DELETE);
    DbgTrace(3, "  Removed.");
}

// Takes the window away and brings it back for the whole frame. m_bMinimized records it, and
// StartRecording and StopRecording go by that flag when they restore the window.
void CMainFrame::Minimize(BOOL bMinimize)
{
    DbgTrace(3, "[CMainFrame::Minimize]: bMinimize=%s", bMinimize ? "TRUE" : "FALSE");
    if (bMinimize) {
        if (g_Options.get_IconizeWhenMinimize()) {
            // A hidden window has no taskbar button either, so the tray icon takes its place.
            ShowWindow(SW_HIDE);
            SysTrayNotify(NIM_ADD);
        } else {
            ShowWindow(SW_MINIMIZE);
        }
        m_bMinimized = TRUE;
    } else {
        // Does nothing but trace when the window was minimised to the taskbar and has no icon.
        RemoveFromSysTray();
        ShowWindow(SW_RESTORE);
        AppSetForegroundWindow(m_hWnd);
        m_bMinimized = FALSE;
    }
}

void CMainFrame::ShowSysTrayMenu()
{
    DbgTrace(3, "[CMainFrame::ShowSysTrayMenu]");
    CPoint point;
    GetCursorPos(&point);
    // The tray menu must own the foreground, or it stays open when the user clicks elsewhere.
    SetForegroundWindow();
    theApp.GetContextMenuManager()->ShowPopupMenu(IDR_POPUP_TRAY, point.x, point.y, this, TRUE);
    // An empty message after the menu makes the window handle its queue again, the known companion
    // of SetForegroundWindow for tray menus; without it the next menu may close at once.
    PostMessage(WM_NULL);
}

// A left click stops the recording, and since a double click begins with a full click, it stops
// the recording too before the window is restored. With nothing being recorded StopRecording just
// traces.
LRESULT CMainFrame::OnSysTray(WPARAM wParam, LPARAM lParam)
{
    DbgTrace(6, "[CMainFrame::OnSysTray]");
    if (wParam != TRAY_ICON_ID)
        return 1;
    switch (lParam) {
    case WM_LBUTTONDBLCLK:
        Minimize(FALSE);
        break;
    case WM_RBUTTONUP:
        ShowSysTrayMenu();
        break;
    case WM_LBUTTONUP:
        OnFileStopRecord();
        break;
    }
    return 1;
}

void CMainFrame::OnRestore()
{
    Minimize(FALSE);
}

void CMainFrame::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    DbgTrace(3, "[CMainFrame::OnNcLButtonDown]");
    char buffer[16];
    DbgTrace(3, "  nHitTest: %s", HitTestName(nHitTest, buffer));
    // Acts on the press of the button and does not pass it on, so the system neither minimises nor
    // closes the window. Closing by keyboard does not come through here.
    if ((nHitTest == HTMINBUTTON && g_Options.get_IconizeWhenMinimize()) ||
        (nHitTest == HTCLOSE && g_Options.get_MinimizeOnClose())) {
        DbgTrace(3, "  Minimize.");
        Minimize(TRUE);
        return;
    }
    DbgTrace(3, "  Call basic method.");
    Default();
}

void CMainFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The system uses the low four bits of the number for itself, so they are masked off: 0xF022
    // still counts as SC_MINIMIZE (0xF020). This catches the ways to minimise that do not press
    // the caption button.
    if ((nID & 0xFFF0) == SC_MINIMIZE && g_Options.get_IconizeWhenMinimize()) {
        Minimize(TRUE);
        return;
    }
    CBCGFrameWnd::OnSysCommand(nID, lParam);
}
