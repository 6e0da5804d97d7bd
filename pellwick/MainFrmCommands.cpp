// MainFrmCommands.cpp: the main window's commands, hot keys, tray, zoom box, post-capture
// actions and private messages.
#include "MainFrm.h"

#include "HotKeys.h"
#include "PellwickApp.h"
#include "PellwickDoc.h"
#include "PellwickView.h"
#include "ProcessUtil.h"
#include "ShellUtil.h"
#include "ZoomPopupDlg.h"
#include "res/resource.h"

// Connects the main window's messages and commands to handlers that pass the work on: settings and
// file opening go to the application object, zooming to the active view, captures to the document.
// Hot keys and post-capture actions are turned into menu commands, so they share the handlers
// behind the menu. OnAppExit removes the tray icon and then sends WM_CLOSE, which leads to
// OnClose, where the user can still refuse. Both the zoom box and the zoom popup end in the view's
// SetZoom or ZoomToFit.
BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    // int OnCreate(LPCREATESTRUCT lpCreateStruct)
    ON_WM_CREATE()
    // void OnSize(UINT nType, int cx, int cy)
    ON_WM_SIZE()
    // void OnClose()
    ON_WM_CLOSE()
    // void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
    ON_WM_MEASUREITEM()
    // void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
    ON_WM_DRAWITEM()
    // void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_MENUCHAR, OnMenuChar)
    ON_MESSAGE(WM_HOTKEY, OnHotKey)
    ON_MESSAGE(WM_HELP, OnHelpMessage)
    ON_MESSAGE(WM_COPYDATA, OnCopyData)
    ON_MESSAGE(WM_SETEDITTEXT, OnSetEditText)
    ON_MESSAGE(WM_TRAYICON, OnTrayIcon)
    ON_MESSAGE(WM_AFTERCAPTURE, OnAfterCapture)
    ON_MESSAGE(WM_OPENCMDLINEFILE, OnOpenCmdLineFile)
    ON_MESSAGE(WM_STARTVIDEOCAPTURE, OnStartVideoCapture)
    ON_MESSAGE(WM_STOPVIDEOCAPTURE, OnStopVideoCapture)
    ON_NOTIFY(TBN_DROPDOWN, AFX_IDW_TOOLBAR, OnZoomDropDown)
    ON_CBN_SELENDOK(ID_ZOOM_COMBO, OnZoomSelected)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND(ID_TRAY_RESTORE, OnTrayRestore)
    ON_COMMAND(ID_CAPTURE_CURSOR_TOGGLE, OnToggleCursor)
    ON_UPDATE_COMMAND_UI(ID_CAPTURE_CURSOR_TOGGLE, OnUpdateToggleCursor)
    ON_COMMAND(ID_CAPTURE_HIDE_TOGGLE, OnToggleHide)
    ON_UPDATE_COMMAND_UI(ID_CAPTURE_HIDE_TOGGLE, OnUpdateToggleHide)
    ON_COMMAND(ID_ASK_FRAME_NAME, OnToggleAskFrameName)
    ON_UPDATE_COMMAND_UI(ID_ASK_FRAME_NAME, OnUpdateToggleAskFrameName)
    ON_COMMAND(ID_VIEW_CAPTUREBAR, OnViewCaptureBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_CAPTUREBAR, OnUpdateViewCaptureBar)
    ON_COMMAND(ID_CAPTURE_VIDEO, OnVideo)
    ON_UPDATE_COMMAND_UI(ID_CAPTURE_VIDEO, OnUpdateAlways)
    ON_COMMAND(ID_HELP_HOWTO, OnHelpHowTo)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SELECTION, OnUpdateSelectionPane)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SIZE, OnUpdateSelectionPane)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
END_MESSAGE_MAP()

namespace
{

// TRUE when the process runs this very program file.
bool IsSameProgram(DWORD nProcess)
{
    char szOwn[MAX_PATH] = "", szOther[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, szOwn, MAX_PATH);
    typedef BOOL(WINAPI * QUERYNAME)(HANDLE, DWORD, LPSTR, PDWORD);
    typedef DWORD(WINAPI * MODULENAME)(HANDLE, HMODULE, LPSTR, DWORD);
    // Looked up at run time because older Windows versions lack this function, and a direct import
    // would keep the program from loading there. The function in psapi.dll is the fallback.
    QUERYNAME pfnQuery =
        (QUERYNAME)(void*)::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "QueryFullProcessImageNameA");
    // GetModuleFileNameExA needs both rights. A process that cannot be opened counts as a
    // different program.
    HANDLE hProcess = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, nProcess);
    if (!hProcess)
        return false;
    bool bNamed = false;
    // Holds the buffer size going in and the length of the path coming out.
    DWORD nSize = MAX_PATH;
    if (pfnQuery) {
        bNamed = pfnQuery(hProcess, 0, szOther, &nSize) != 0;
    } else if (HMODULE hPsapi = ::LoadLibraryA("psapi.dll")) {
        MODULENAME pfnName = (MODULENAME)(void*)::GetProcAddress(hPsapi, "GetModuleFileNameExA");
        bNamed = pfnName && pfnName(hProcess, NULL, szOther, MAX_PATH) != 0;
    }
    ::CloseHandle(hProcess);
    // Case is ignored, as Windows does for file names. A path that could not be read never counts
    // as a match.
    return bNamed && lstrcmpiA(szOwn, szOther) == 0;
}

} // namespace

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The document's capture commands work with or without an active view.
    if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CDocument* pDoc = GetActiveDocument();
    return GetActiveView() == NULL && pDoc && pDoc->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The combo box's own handle is tested before the comparison, because GetParent returns NULL for a
// window without a parent, which would match a combo box that has not been created.
BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    // Enter in the zoom box's edit applies the zoom.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && m_wndToolBar.m_Combo.m_hWnd &&
        ::GetParent(pMsg->hwnd) == m_wndToolBar.m_Combo.m_hWnd) {
        ApplyZoomText();
        // TRUE ends the handling here, so the edit control never receives the Enter key.
        return TRUE;
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    // The base class is not told about the minimized size, so the bars and the view are not laid
    // out for it; SetTrayMode takes over instead.
    if (nType == SIZE_MINIMIZED) {
        SetTrayMode(true, false);
        return;
    }
    CFrameWnd::OnSize(nType, cx, cy);
}

void CMainFrame::OnClose()
{
    // The question comes up only for a gallery with unsaved content, and any answer but Yes keeps
    // the window. If the window is hidden at that point, it gets the same SetTrayMode call as the
    // tray's restore command.
    CPellwickDoc* pDoc = dynamic_cast<CPellwickDoc*>(GetActiveDocument());
    if (pDoc && pDoc->GalleryHasUnsaved() && AskYesNoId(IDS_GALLERY_UNSAVED) != IDYES) {
        if (!IsWindowVisible())
            SetTrayMode(false, false);
        return;
    }
    // Set only once the question is behind us, since a refused close must leave the flag alone. It
    // has to come before the base class call, which goes on to destroy the window.
    theApp.m_bClosing = TRUE;
    CFrameWnd::OnClose();
}

void CMainFrame::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // Windows passes 0 as the control ID for a menu, so the item type decides. OnDrawItem must
    // split the same way, because an item is drawn in the space that was measured for it here.
    if (lpMeasureItemStruct->CtlType == ODT_MENU)
        BCMenu::MeasureItem(lpMeasureItemStruct);
    else
        CFrameWnd::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

void CMainFrame::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct->CtlType == ODT_MENU)
        BCMenu::DrawItem(lpDrawItemStruct);
    else
        CFrameWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

LRESULT CMainFrame::OnMenuChar(WPARAM wParam, LPARAM lParam)
{
    HMENU hMenu = (HMENU)lParam;
    // Menus that BCMenu does not recognise keep the default handling.
    if (BCMenu::IsMenu(hMenu)) {
        CMenu menu;
        menu.Attach(hMenu);
        // The low word of wParam is the typed character, the high word the kind of menu.
        LRESULT nResult = BCMenu::FindKeyboardShortcut(LOWORD(wParam), HIWORD(wParam), &menu);
        // Without this the destructor of the local CMenu would destroy a menu that is still open.
        menu.Detach();
        return nResult;
    }
    return Default();
}

void CMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    // Runs each time a popup is about to open, ahead of the base class, which then calls the
    // update handlers of the popup's items.
    UpdateCaptureMenuHotkeys();
    CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

LRESULT CMainFrame::OnHotKey(WPARAM wParam, LPARAM)
{
    int nId = (int)wParam;
    // This test relies on the hot key IDs being consecutive, with HOTKEY_FRAME the lowest and
    // HOTKEY_VIDEO the highest. An ID outside that range only brings up the error message.
    if (nId < HOTKEY_FRAME || nId > HOTKEY_VIDEO) {
        ShowErrorId(IDS_UNKNOWN_HOTKEY);
        return 0;
    }
    if (nId == HOTKEY_FRAME || nId == HOTKEY_SCREEN) {
        // Another program's capture window takes these two when it is there.
        HWND hOther = ::FindWindowA("CLASS_ILIB_CTLWND", "ILIB_CTLWND");
        // Posted, so this window does not wait for the other program. wParam is 1 for the frame
        // and 0 for the screen, and no capture is started here afterwards.
        if (hOther) {
            ::PostMessageA(hOther, WM_CTLWND_CAPTURE, nId == HOTKEY_FRAME ? 1 : 0, 0);
            return 0;
        }
    }
    if (nId == HOTKEY_VIDEO) {
        OnStartVideoCapture(0, 0);
        return 0;
    }
    // The other hot keys send the menu command they stand for.
    UINT nCommand = HotkeyCommand(nId);
    // WM_COMMAND takes MFC's normal route, which asks the update handler first, so a disabled
    // command does not run from its hot key either. 0 means that the hot key has no command.
    if (nCommand)
        SendMessage(WM_COMMAND, nCommand, 0);
    return 0;
}

LRESULT CMainFrame::OnHelpMessage(WPARAM, LPARAM)
{
    // Reports the message as handled without calling the base class, so no default help handling
    // follows.
    return TRUE;
}

LRESULT CMainFrame::OnCopyData(WPARAM wParam, LPARAM lParam)
{
    const COPYDATASTRUCT* pData = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // Other kinds of data, empty blocks and blocks above 32768 bytes are refused before any of
    // their bytes are read.
    if (!pData || pData->dwData != PELLWICK_OPEN_FILE || !pData->lpData || pData->cbData == 0 || pData->cbData > 32768)
        return FALSE;
    // Only another start of this very program may hand over a file.
    DWORD nProcess = 0;
    ::GetWindowThreadProcessId((HWND)wParam, &nProcess);
    if (!IsSameProgram(nProcess))
        return FALSE;
    // Copied by length, since the sender need not have ended the text with a NUL, and the block is
    // valid only while this message is being handled.
    CString strLine((const char*)pData->lpData, (int)pData->cbData);
    // A counted CString keeps NULs inside the text, so it is cut at the first one: "a.png" sent
    // with its terminator has cbData 6 and leaves five characters.
    int nNul = strLine.Find('\0');
    if (nNul >= 0)
        strLine = strLine.Left(nNul);
    theApp.OpenDocumentFile(CommandLinePath(strLine, theApp.GetProgramFolder()));
    return TRUE;
}

LRESULT CMainFrame::OnSetEditText(WPARAM wParam, LPARAM lParam)
{
    // lParam must point to text that still exists when a posted message gets here. The range 0 to
    // -1 selects everything, so the next typed character replaces the text.
    HWND hEdit = (HWND)wParam;
    if (hEdit) {
        ::SetWindowTextA(hEdit, (LPCSTR)lParam);
        ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
    }
    return 0;
}

LRESULT CMainFrame::OnTrayIcon(WPARAM wParam, LPARAM lParam)
{
    // wParam carries the ID of the icon and lParam the mouse message that occurred on it.
    if (wParam != IDR_MAINFRAME)
        return 0;
    if (lParam == WM_LBUTTONDBLCLK)
        SetTrayMode(false, false);
    else if (lParam == WM_RBUTTONUP)
        ShowTrayMenu();
    return 0;
}

LRESULT CMainFrame::OnAfterCapture(WPARAM wParam, LPARAM lParam)
{
    // The bits of wParam say which follow-ups this capture allows: 1 for saving, 2 for the timer,
    // 4 for printing. PostCaptureAction picks one, and it runs only when its bit is set. With
    // wParam 6, action 3 prints while action 1 does nothing.
    CPellwickDoc* pDoc = dynamic_cast<CPellwickDoc*>(GetActiveDocument());
    if (!pDoc)
        return 0;
    // A nonzero lParam with bit 2 set continues the timer command whatever PostCaptureAction says.
    // It goes straight to the document, without the enabled test that a WM_COMMAND gets.
    if (lParam && (wParam & 2)) {
        pDoc->OnCmdMsg(ID_CAPTURE_TIMER, CN_COMMAND, NULL, NULL);
        return 0;
    }
    switch (theApp.PostCaptureAction) {
    case 1:
        if (wParam & 1)
            SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
        break;
    case 2:
        if (wParam & 2)
            SendMessage(WM_COMMAND, ID_CAPTURE_TIMER, 0);
        break;
    case 3:
        if (wParam & 4)
            SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CMainFrame::OnOpenCmdLineFile(WPARAM, LPARAM)
{
    // A missing command line counts as an empty one, and then nothing is opened.
    CString strLine = theApp.m_lpCmdLine ? theApp.m_lpCmdLine : "";
    if (!strLine.IsEmpty())
        theApp.OpenDocumentFile(CommandLinePath(strLine, theApp.GetProgramFolder()));
    return 0;
}

LRESULT CMainFrame::OnStartVideoCapture(WPARAM, LPARAM)
{
    return 0; // the video capture comes with its own work
}

LRESULT CMainFrame::OnStopVideoCapture(WPARAM, LPARAM)
{
    return 0;
}

void CMainFrame::OnAppExit()
{
    theApp.UnregisterHotKeys();
    // The shell identifies the icon by window handle and uID, so both are filled in. It is removed
    // while the window still exists; otherwise a dead icon could stay in the tray.
    if (!IsWindowVisible() && m_bInTray) {
        NOTIFYICONDATAA nid;
        memset(&nid, 0, sizeof(nid));
        nid.cbSize = sizeof(nid);
        nid.hWnd = m_hWnd;
        nid.uID = IDR_MAINFRAME;
        ::Shell_NotifyIconA(NIM_DELETE, &nid);
        m_bInTray = false;
    }
    // Closing by message rather than destroying the window directly keeps the question about
    // unsaved gallery content in OnClose.
    SendMessage(WM_CLOSE);
}

void CMainFrame::OnTrayRestore()
{
    SetTrayMode(false, false);
}

void CMainFrame::OnToggleCursor()
{
    // The application object holds the only copy of this setting; the update handler reads it back
    // for the check mark. The next two toggles work the same way.
    theApp.CaptureCursor = !theApp.CaptureCursor;
}

void CMainFrame::OnUpdateToggleCursor(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(theApp.CaptureCursor ? 1 : 0);
}

void CMainFrame::OnToggleHide()
{
    theApp.HideBeforeCapture = !theApp.HideBeforeCapture;
}

void CMainFrame::OnUpdateToggleHide(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(theApp.HideBeforeCapture ? 1 : 0);
}

void CMainFrame::OnToggleAskFrameName()
{
    theApp.AskFrameName = !theApp.AskFrameName;
}

void CMainFrame::OnUpdateToggleAskFrameName(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(theApp.AskFrameName ? 1 : 0);
}

void CMainFrame::OnViewCaptureBar()
{
    // The bar's visibility is itself the state, so no separate flag has to be kept in step. The
    // last argument FALSE applies the change at once.
    ShowControlBar(&m_wndCaptureBar, !m_wndCaptureBar.IsWindowVisible(), FALSE);
    RecalcLayout();
}

void CMainFrame::OnUpdateViewCaptureBar(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_wndCaptureBar.IsWindowVisible() ? 1 : 0);
}

void CMainFrame::OnUpdateAlways(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

// Shows Kestrova when it runs, else starts it from beside this program.
void CMainFrame::OnVideo()
{
    HWND hKestrova = ::FindWindowA("Kestrova", NULL);
    if (hKestrova) {
        // The kind alone is the request, so there is no data block. It has to be sent, not posted,
        // because the structure lives on this stack.
        COPYDATASTRUCT data = {KESTROVA_SHOW_WINDOW, 0, NULL};
        ::SendMessageA(hKestrova, WM_COPYDATA, (WPARAM)KESTROVA_REMOTE_CONTROL, (LPARAM)&data);
        return;
    }
    CString strFolder;
    GetModuleFolder(strFolder);
    // The first file that exists is started. For a program folder C:\Apps\P the first candidate
    // lies in C:\Apps and the second in a subfolder of C:\Apps\P. If neither exists, nothing
    // happens.
    for (LPCTSTR pszCandidate : {"\\..\\KestrovaPro.exe", "\\Kestrova\\Kestrova.exe"}) {
        CString strPath = strFolder + pszCandidate;
        if (::GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES) {
            // Quoted so that blanks in the path do not split it into program and arguments.
            RunProgram(QuoteCommandLine(strPath));
            return;
        }
    }
}

void CMainFrame::OnHelpHowTo()
{
    theApp.HtmlHelp(1011, 0x000F);
}

void CMainFrame::OnUpdateSelectionPane(CCmdUI* pCmdUI)
{
    // MFC's status bar leaves out the text of a disabled pane, so these panes have to stay enabled
    // to show theirs.
    pCmdUI->Enable(TRUE);
}

void CMainFrame::OnZoomSelected()
{
    ApplyZoomText();
}

void CMainFrame::ApplyZoomText()
{
    CPellwickView* pView = dynamic_cast<CPellwickView*>(GetActiveView());
    CComboBox& combo = m_wndToolBar.m_Combo;
    if (!pView || !combo.m_hWnd)
        return;
    CString strText, strEdit;
    int nSel = combo.GetCurSel();
    // Text typed over a chosen item: the typed number counts.
    combo.GetWindowText(strEdit);
    if (nSel >= 0) {
        combo.GetLBText(nSel, strText);
        if (strText != strEdit) {
            // Clearing the selection also clears the edit, so the typed text has to be put back
            // afterwards.
            nSel = -1;
            combo.SetCurSel(-1);
            combo.SetWindowText(strEdit);
        }
    }
    if (nSel >= 0) {
        combo.GetLBText(nSel, strText);
    } else {
        combo.GetWindowText(strText);
        // Typed text is brought into the list's form: "150" becomes "150%". Text that does not
        // start with a number becomes "0%".
        strText.Format("%d%%", atoi(strText));
        combo.SetWindowText(strText);
    }
    // Only a list item can lead to the fit branch, since typed text has been turned into a number
    // by now.
    if (strText.Left(3).CompareNoCase("Fit") != 0) {
        combo.SetEditSel(0, -1);
        // atoi stops at the percent sign, so "150%" gives 1.5. Anything below 1 percent is raised
        // to 0.01, which keeps zero and negative factors from the view.
        double dZoom = atoi(strText) * 0.01;
        pView->SetZoom(dZoom < 0.01 ? 0.01 : dZoom);
    } else {
        int nPercent = pView->ZoomToFit();
        // Kept in a member because the posted message carries only a pointer, which must stay
        // valid after this method returns.
        snprintf(m_szZoomText, sizeof(m_szZoomText), "%d%%", nPercent);
        HWND hEdit = ::GetWindow(combo.m_hWnd, GW_CHILD);
        // Posted so that the percentage is written after the current message is done, and the
        // combo box's own update of its edit does not replace it.
        PostMessage(WM_SETEDITTEXT, (WPARAM)hEdit, (LPARAM)m_szZoomText);
    }
}

void CMainFrame::OnZoomDropDown(NMHDR* pNotify, LRESULT* pResult)
{
    NMTOOLBARA* pInfo = reinterpret_cast<NMTOOLBARA*>(pNotify);
    *pResult = TBDDRET_DEFAULT;
    if (pInfo->iItem != ID_ZOOM_COMBO)
        return;
    CRect rc;
    // The rectangle is relative to the tool bar, but the popup is placed in screen coordinates.
    m_wndToolBar.GetItemRect(m_wndToolBar.CommandToIndex(ID_ZOOM_COMBO), &rc);
    m_wndToolBar.ClientToScreen(&rc);
    ShowZoomPopup(rc);
}

void CMainFrame::ShowZoomPopup(const RECT& rcButton)
{
    CPellwickView* pView = dynamic_cast<CPellwickView*>(GetActiveView());
    if (!pView)
        return;
    CZoomPopupDlg dialog(this);
    // The popup's corner is the lower left corner of the button, so it opens just below it.
    dialog.m_ptAt = CPoint(rcButton.left, rcButton.bottom);
    // A zoom factor of 1.5 is offered as "150%".
    dialog.m_strText.Format("%d%%", (int)(pView->GetZoom() * 100));
    if (dialog.DoModal() != IDOK)
        return;
    // Clamped at 1 percent as the zoom box does.
    if (dialog.m_strText.Left(3).CompareNoCase("Fit") != 0) {
        double dZoom = atoi(dialog.m_strText) * 0.01;
        pView->SetZoom(dZoom < 0.01 ? 0.01 : dZoom);
    } else {
        pView->ZoomToFit();
    }
}
