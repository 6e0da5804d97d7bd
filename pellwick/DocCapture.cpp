// DocCapture.cpp: the capture commands of the menus, bars and hot keys. The tools of the
// regions, windows, colours, scrolling and the frames timer come later: their commands
// are there and disabled.
#include "PellwickDoc.h"

#include "CaptureFinish.h"
#include "DataWnd.h"
#include "HotKeys.h"
#include "MainFrm.h"
#include "PellwickApp.h"
#include "ShellUtil.h"
#include "res/resource.h"

// Routes the document's menu, bar and hot-key commands to handlers that start captures or save the
// picture, with update handlers that set how the commands look. Whole-screen and frame captures
// take one of two routes by theApp.DDAMethod: 1 asks the hook for the picture and returns, other
// values read the screen directly. Repeat and frame captures reuse the rectangle and region kept
// in theApp, and warn when that rectangle is empty.
BEGIN_MESSAGE_MAP(CPellwickDoc, CDocument)
    ON_COMMAND(ID_CAPTURE_SCREEN, OnCaptureScreen)
    ON_UPDATE_COMMAND_UI(ID_CAPTURE_SCREEN, OnUpdateCaptureEnabled)
    ON_COMMAND(ID_CAPTURE_REPEAT, OnCaptureRepeat)
    ON_UPDATE_COMMAND_UI(ID_CAPTURE_REPEAT, OnUpdateCaptureEnabled)
    ON_COMMAND(ID_CAPTURE_FRAME, OnCaptureFrame)
    ON_UPDATE_COMMAND_UI(ID_CAPTURE_FRAME, OnUpdateCaptureEnabled)
    ON_COMMAND(ID_CAPTURE_TIMER, OnCaptureTimer)
    ON_UPDATE_COMMAND_UI(ID_CAPTURE_TIMER, OnUpdateCaptureTimer)
    ON_UPDATE_COMMAND_UI(ID_CAPTURE_REGION, OnUpdateLaterTool)
    ON_UPDATE_COMMAND_UI(ID_CAPTURE_FIXED, OnUpdateLaterTool)
    ON_UPDATE_COMMAND_UI(ID_CAPTURE_WINDOWS, OnUpdateLaterTool)
    ON_UPDATE_COMMAND_UI(ID_CAPTURE_COLOR, OnUpdateLaterTool)
    ON_UPDATE_COMMAND_UI(ID_CAPTURE_AUTOSCROLL, OnUpdateLaterTool)
    ON_UPDATE_COMMAND_UI(ID_CAPTURE_SEMISCROLL, OnUpdateLaterTool)
    ON_UPDATE_COMMAND_UI(ID_CAPTURE_MANUALSCROLL, OnUpdateLaterTool)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateImageLoaded)
    ON_COMMAND(ID_EXTERNAL_EDITOR, OnExternalEditor)
    ON_UPDATE_COMMAND_UI(ID_EXTERNAL_EDITOR, OnUpdateImageLoaded)
    ON_COMMAND(ID_HTML_BACKGROUND, OnHtmlBackground)
    ON_UPDATE_COMMAND_UI(ID_HTML_BACKGROUND, OnUpdateImageLoaded)
END_MESSAGE_MAP()

void CPellwickDoc::OnUpdateCaptureEnabled(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CPellwickDoc::OnUpdateLaterTool(CCmdUI* pCmdUI)
{
    // The commands bound to this handler have no ON_COMMAND entry in this map, so enabling one
    // would offer an item this class does not act on.
    pCmdUI->Enable(FALSE);
}

void CPellwickDoc::OnUpdateFileSave(CCmdUI* pCmdUI)
{
    // Save needs unsaved changes as well as a picture; Save As, through OnUpdateImageLoaded, needs
    // only the picture.
    pCmdUI->Enable(IsImageLoaded() && IsModified());
}

void CPellwickDoc::OnUpdateImageLoaded(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsImageLoaded());
}

void CPellwickDoc::OnCaptureScreen()
{
    // A request that arrives while a capture is running is dropped without a message.
    if (theApp.m_bCaptureRunning)
        return;
    if (theApp.DDAMethod == 1) {
        if (!RequestHookCapture(0))
            ShowErrorId(IDS_HOOK_CAPTURE_FAILED);
        return;
    }
    CaptureWholeScreen(theApp.CaptureCursor != 0);
}

void CPellwickDoc::OnCaptureRepeat()
{
    // IsRectEmpty is also true for a rectangle with zero width or height, so such an area never
    // reaches FinishCapture.
    if (theApp.m_rcLastCapture.IsRectEmpty()) {
        ShowWarningId(IDS_SELECT_REGION_FIRST);
        return;
    }
    HDC hScreen = ::GetDC(NULL);
    // A repeat passes false where OnCaptureFrame passes the CaptureCursor setting.
    FinishCapture(hScreen, theApp.m_rcLastCapture, theApp.m_hLastRegion, false, 0);
    ::ReleaseDC(NULL, hScreen);
}

void CPellwickDoc::OnCaptureFrame()
{
    // The hook route comes before the rectangle test, so it is taken even when there is no earlier
    // area to reuse.
    if (theApp.DDAMethod == 1) {
        if (!RequestHookCapture(1))
            ShowErrorId(IDS_HOOK_CAPTURE_FAILED);
        return;
    }
    if (theApp.m_rcLastCapture.IsRectEmpty()) {
        ShowWarningId(IDS_SELECT_REGION_FIRST);
        return;
    }
    // No frame files are written (there is no frames timer); the main window shows the frame.
    if (theApp.ShowFrameInMainWnd) {
        HDC hScreen = ::GetDC(NULL);
        FinishCapture(hScreen, theApp.m_rcLastCapture, theApp.m_hLastRegion, theApp.CaptureCursor != 0, 0);
        ::ReleaseDC(NULL, hScreen);
    }
}

void CPellwickDoc::OnCaptureTimer()
{
    if (theApp.m_bTimerRunning) {
        theApp.m_bTimerRunning = FALSE;
        return;
    }
    if (theApp.m_rcLastCapture.IsRectEmpty())
        ShowWarningId(IDS_SELECT_REGION_FIRST);
}

void CPellwickDoc::OnUpdateCaptureTimer(CCmdUI* pCmdUI)
{
    CString strText;
    strText.LoadString(theApp.m_bTimerRunning ? IDS_STOP_TIMER : IDS_START_TIMER);
    // Entry 10 is the timer's key: HOTKEY_TIMER is 111 and the ids start at 101. With the default
    // table the text ends in a tab and "Ctrl+Shift+T". MENU_HOTKEYS does not list this command, so
    // its menu text is kept up to date here.
    strText += "\t" + HotkeyText(theApp.HotKeys[10]);
    if (CMainFrame* pFrame = GetMainFrame())
        if (pFrame->GetMainMenu().m_hMenu)
            pFrame->GetMainMenu().ModifyODMenu(strText, ID_CAPTURE_TIMER);
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(theApp.m_bTimerRunning ? 1 : 0);
}
