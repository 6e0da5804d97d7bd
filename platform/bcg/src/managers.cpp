// The context-menu and keyboard managers, and the workspace's access to them.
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
