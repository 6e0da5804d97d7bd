// The context-menu and keyboard managers, and the workspace's window state.
#include "BCGCB.h"

CBCGContextMenuManager* g_pContextMenuManager = NULL;
CBCGKeyboardManager* g_pKeyboardManager = NULL;

// ---- workspace --------------------------------------------------------------------------------

BOOL CBCGWorkspace::InitContextMenuManager()
{
    if (g_pContextMenuManager == NULL)
        g_pContextMenuManager = new CBCGContextMenuManager;
    return TRUE;
}

BOOL CBCGWorkspace::InitKeyboardManager()
{
    if (g_pKeyboardManager == NULL)
        g_pKeyboardManager = new CBCGKeyboardManager;
    return TRUE;
}

CBCGContextMenuManager* CBCGWorkspace::GetContextMenuManager()
{
    return g_pContextMenuManager;
}

CBCGKeyboardManager* CBCGWorkspace::GetKeyboardManager()
{
    return g_pKeyboardManager;
}

void CBCGWorkspace::DestroyManagers()
{
    delete g_pContextMenuManager;
    g_pContextMenuManager = NULL;
    delete g_pKeyboardManager;
    g_pKeyboardManager = NULL;
}

CBCGWorkspace* CBCGWorkspace::GetAppWorkspace()
{
    return dynamic_cast<CBCGWorkspace*>(AfxGetApp());
}

namespace
{
CString StateSection(LPCTSTR lpszSectionName)
{
    return lpszSectionName != NULL && *lpszSectionName != '\0' ? CString(lpszSectionName) : CString("Workspace");
}

// Each bar of a kit frame whose visibility is kept (the menu bar always shows), with its entry name.
template <class F> void ForEachStateBar(CFrameWnd* pFrame, F fn)
{
    CBCGFrameWnd* pKitFrame = DYNAMIC_DOWNCAST(CBCGFrameWnd, pFrame);
    if (pKitFrame == NULL)
        return;
    for (int i = 0; i < pKitFrame->GetControlBarCount(); i++) {
        CControlBar* pBar = pKitFrame->GetControlBarAt(i);
        if (pBar == NULL || DYNAMIC_DOWNCAST(CBCGMenuBar, pBar) != NULL)
            continue;
        CString strEntry;
        strEntry.Format("Bar-%u", pBar->GetDlgCtrlID());
        fn(pBar, strEntry);
    }
}
} // namespace

BOOL CBCGWorkspace::LoadState(CFrameWnd* pFrame, LPCTSTR lpszSectionName)
{
    if (pFrame == NULL || pFrame->m_hWnd == NULL)
        return FALSE;
    CString strSection = StateSection(lpszSectionName);
    // The frame keeps its size (it may fit its view); only its place comes back, on screen.
    int x = GetSectionInt(strSection, "FrameLeft", INT_MIN);
    int y = GetSectionInt(strSection, "FrameTop", INT_MIN);
    if (x != INT_MIN && y != INT_MIN) {
        CRect rectScreen(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0);
        rectScreen.right = rectScreen.left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
        rectScreen.bottom = rectScreen.top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
        if (rectScreen.PtInRect(CPoint(x + 20, y + 10)))
            pFrame->SetWindowPos(NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ForEachStateBar(pFrame, [&](CControlBar* pBar, const CString& strEntry) {
        int nVisible = GetSectionInt(strSection, strEntry, -1);
        if (nVisible >= 0)
            pBar->ShowWindow(nVisible ? SW_SHOWNA : SW_HIDE);
    });
    pFrame->RecalcLayout();
    return TRUE;
}

BOOL CBCGWorkspace::SaveState(CFrameWnd* pFrame, LPCTSTR lpszSectionName)
{
    if (pFrame == NULL || pFrame->m_hWnd == NULL)
        return FALSE;
    CString strSection = StateSection(lpszSectionName);
    WINDOWPLACEMENT wp = {sizeof wp};
    if (pFrame->GetWindowPlacement(&wp)) {
        WriteSectionInt(strSection, "FrameLeft", wp.rcNormalPosition.left);
        WriteSectionInt(strSection, "FrameTop", wp.rcNormalPosition.top);
    }
    ForEachStateBar(pFrame, [&](CControlBar* pBar, const CString& strEntry) {
        WriteSectionInt(strSection, strEntry, (pBar->GetStyle() & WS_VISIBLE) ? 1 : 0);
    });
    return TRUE;
}

// ---- context menus ------------------------------------------------------------------------------

namespace
{
// Brings a popup's items up to date through a command target (greyed without a handler).
void UpdatePopupItems(HMENU hPopup, CCmdTarget* pTarget)
{
    CCmdUI state;
    state.m_pMenu = CMenu::FromHandle(hPopup);
    state.m_nIndexMax = (UINT)::GetMenuItemCount(hPopup);
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = ::GetMenuItemID(hPopup, state.m_nIndex);
        if (state.m_nID == 0 || state.m_nID == (UINT)-1)
            continue;
        state.m_pSubMenu = NULL;
        state.DoUpdate(pTarget, state.m_nID < 0xF000);
    }
}

CWnd* CommandTarget(CWnd* pWndOwner, BOOL bOwnMessage)
{
    if (bOwnMessage || pWndOwner->IsFrameWnd())
        return pWndOwner;
    CFrameWnd* pFrame = pWndOwner->GetParentFrame();
    return pFrame != NULL ? (CWnd*)pFrame : pWndOwner;
}
} // namespace

BOOL CBCGContextMenuManager::AddMenu(LPCTSTR, UINT)
{
    return TRUE;
}

UINT CBCGContextMenuManager::TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bRightAlign)
{
    if (hmenuPopup == NULL || pWndOwner == NULL)
        return 0;
    UpdatePopupItems(hmenuPopup, pWndOwner);
    CBCGPopupMenu popup(hmenuPopup, pWndOwner);
    CBCGFrameWnd* pFrame = DYNAMIC_DOWNCAST(CBCGFrameWnd, pWndOwner->GetTopLevelFrame());
    if (pFrame != NULL && !pFrame->OnShowPopupMenu(&popup))
        return 0;
    UINT nFlags = TPM_RETURNCMD | TPM_LEFTBUTTON | TPM_RIGHTBUTTON | (bRightAlign ? TPM_RIGHTALIGN : TPM_LEFTALIGN);
    return BCGTrackPopupMenu(hmenuPopup, nFlags, x, y, pWndOwner->m_hWnd);
}

BOOL CBCGContextMenuManager::ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage,
                                           BOOL bRightAlign)
{
    CMenu menu;
    if (pWndOwner == NULL || !menu.LoadMenu(uiMenuResId))
        return FALSE;
    HMENU hPopup = ::GetSubMenu(menu.m_hMenu, 0);
    if (hPopup == NULL)
        return FALSE;
    CWnd* pTarget = CommandTarget(pWndOwner, bOwnMessage);
    // The items follow the target's handlers (through the frame: view, document, application).
    UpdatePopupItems(hPopup, pTarget);
    CBCGPopupMenu popup(hPopup, pWndOwner);
    CBCGFrameWnd* pFrame = DYNAMIC_DOWNCAST(CBCGFrameWnd, pWndOwner->GetTopLevelFrame());
    if (pFrame != NULL && !pFrame->OnShowPopupMenu(&popup))
        return TRUE;
    UINT nFlags = TPM_RETURNCMD | TPM_LEFTBUTTON | TPM_RIGHTBUTTON | (bRightAlign ? TPM_RIGHTALIGN : TPM_LEFTALIGN);
    UINT nCmd = BCGTrackPopupMenu(hPopup, nFlags, x, y, pWndOwner->m_hWnd);
    if (nCmd != 0)
        pTarget->SendMessage(WM_COMMAND, nCmd);
    return TRUE;
}

// ---- keyboard -----------------------------------------------------------------------------------

BOOL CBCGKeyboardManager::FindDefaultAccelerator(UINT uiCmd, CString& str, CFrameWnd* pWndFrame)
{
    str.Empty();
    if (pWndFrame == NULL || pWndFrame->m_hAccelTable == NULL)
        return FALSE;
    int nCount = ::CopyAcceleratorTableA(pWndFrame->m_hAccelTable, NULL, 0);
    if (nCount <= 0)
        return FALSE;
    ACCEL* pAccel = new ACCEL[nCount];
    ::CopyAcceleratorTableA(pWndFrame->m_hAccelTable, pAccel, nCount);
    BOOL bFound = FALSE;
    for (int i = 0; i < nCount && !bFound; i++) {
        if (pAccel[i].cmd != uiCmd)
            continue;
        CBCGKeyHelper(&pAccel[i]).Format(str);
        bFound = TRUE;
    }
    delete[] pAccel;
    return bFound;
}
