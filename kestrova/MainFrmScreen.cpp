// MainFrmScreen.cpp: the screen area commands (pick a rectangle or a window over the frozen
// screen, show the area) and the screenshots of the area.
#include "MainFrm.h"

#include "KrovApp.h"
#include "KrovView.h"
#include "Options.h"
#include "Screenshot.h"
#include "ShowWnd.h"
#include "VideoRecorder.h"
#include "dbg_util.h"
#include "res/resource.h"

// The main window goes first, and the 100 ms give the desktop time to repaint before the user
// picks. The result is stored whatever it is; if the four values stay 0, CheckScreenArea later
// takes that as no area.
void CMainFrame::SelectArea(BOOL bWindow)
{
    if (!theApp.m_pVideoRecorder)
        return;
    Minimize(TRUE);
    Sleep(100);
    LONG nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    if (bWindow)
        theApp.m_pVideoRecorder->SelectWindow(&nLeft, &nTop, &nRight, &nBottom);
    else
        theApp.m_pVideoRecorder->SelectRectangle(&nLeft, &nTop, &nRight, &nBottom);
    Minimize(FALSE);
    g_Options.put_ScreenArea(nLeft, nTop, nRight, nBottom);
    DbgTrace(4, "  Screen Area: (%ld,%ld,%ld,%ld)\n", nLeft, nTop, nRight - nLeft, nBottom - nTop);
    // The page shows the stored area, so it is refreshed after put_ScreenArea.
    if (CKrovView* pView = dynamic_cast<CKrovView*>(GetActiveView()))
        pView->m_pageScreen.UpdateScreenArea();
}

void CMainFrame::OnScreenSelectRectangle()
{
    DbgTrace(3, "[CMainFrame::OnScreenSelectRectangle]");
    SelectArea(FALSE);
}

void CMainFrame::OnScreenSelectWindow()
{
    DbgTrace(3, "[CMainFrame::OnScreenSelectWindow]");
    SelectArea(TRUE);
}

void CMainFrame::OnScreenShow()
{
    DbgTrace(3, "[CMainFrame::OnScreenShow]");
    RECT rcArea;
    if (!CheckScreenArea(rcArea))
        return;
    Minimize(TRUE);
    Sleep(100);
    {
        // The braces end the life of wndShow before the main window comes back. Sleep holds up
        // this thread for the 1.5 seconds the area is shown.
        CShowWnd wndShow;
        wndShow.Show(rcArea.left, rcArea.top, rcArea.right, rcArea.bottom);
        Sleep(1500);
    }
    Minimize(FALSE);
}

void CMainFrame::OnSnapshot()
{
    DbgTrace(7, "[CMainFrame::OnSnapshot]");
    CScreenshot::TakeScreenshots(static_cast<int>(g_Options.get_ScreenshotCount()));
}
