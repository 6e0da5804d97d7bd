// Message-map search and command routing of CCmdTarget, and CCmdUI for menus.
#include "afxstate.h"

// Finds handlers in message maps, which are chained from derived class to base, and runs or merely
// reports them. OnCmdMsg does the routing, and CCmdUI::DoUpdate uses it twice: once to let an
// update handler set the item's state, and once to ask whether the command has a handler at all.
// CCmdUI's setters then apply the result to a menu item or to a control, whichever is set.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // An entry without a thunk ends the table, and a NULL base-map function ends the chain; both
    // search loops depend on these two marks.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, NULL, NULL, NULL}};
    static const AFX_MSGMAP messageMap = {NULL, &entries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

namespace
{
BOOL EntryMatches(const AFX_MSGMAP_ENTRY* pEntry, UINT nMsg, UINT nCode, UINT nID)
{
    UINT nEntryMsg = pEntry->nMessage;
    // A registered message gets its number only at run time, so the entry points to the variable
    // that holds it.
    if (pEntry->pnRegMsg != NULL)
        nEntryMsg = *pEntry->pnRegMsg;
    // Codes are compared by their low 16 bits, so -1 and 0xFFFF count as equal. The ID range
    // includes both ends.
    return nEntryMsg == nMsg && (WORD)pEntry->nCode == (WORD)nCode && nID >= pEntry->nID && nID <= pEntry->nLastID;
}
} // namespace

// Returns the first match without calling it, so a derived class's entry hides the same one in its
// bases.
const AFX_MSGMAP_ENTRY* AFXAPI CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID)
{
    for (; pMap != NULL; pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL) {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfnThunk != NULL; ++pEntry) {
            if (EntryMatches(pEntry, nMsg, nCode, nID))
                return pEntry;
        }
    }
    return NULL;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT nMsg = 0;
    // The message travels in the high word and the code in the low word: 0x004E0002 is message
    // 0x4E with code 2, and a zero high word means WM_COMMAND. CN_UPDATE_COMMAND_UI has all bits
    // set and would be torn apart, so it is left whole.
    if ((UINT)nCode != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(nCode);
        nCode = LOWORD(nCode);
    }
    if (nMsg == 0)
        nMsg = WM_COMMAND;

    // Every matching entry, most derived first: an _EX handler may decline.
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != NULL;
         pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL) {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfnThunk != NULL; ++pEntry) {
            if (!EntryMatches(pEntry, nMsg, (UINT)nCode, nID))
                continue;
            // With pHandlerInfo the call is only a question: the handler is reported and not run.
            if (pHandlerInfo != NULL) {
                pHandlerInfo->pTarget = this;
                pHandlerInfo->pmf = pEntry->pfn;
                return TRUE;
            }
            AFX_MSGARGS args = {nMsg, 0, 0, nID, (UINT)nCode, pExtra};
            LRESULT lResult = 0;
            // FALSE from the thunk means the handler declined, and the search goes on with later
            // entries and base maps.
            if (pEntry->pfnThunk(this, pEntry->pfn, args, &lResult))
                return TRUE;
        }
    }
    return FALSE;
}

// ---- CCmdUI ---------------------------------------------------------------------------------

CCmdUI::CCmdUI()
    : m_nID(0), m_nIndex(0), m_pMenu(NULL), m_pSubMenu(NULL), m_pOther(NULL), m_bEnableChanged(FALSE),
      m_bContinueRouting(FALSE), m_nIndexMax(0), m_pParentMenu(NULL)
{
}

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu != NULL) {
        if (m_pSubMenu != NULL)
            return; // a popup's item follows its first command only when asked directly
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther != NULL) {
        // A control losing its enabled state must not keep the focus.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
            CWnd* pParent = m_pOther->GetParent();
            // Done before disabling, while the control can still pass the focus on to the next one
            // in the dialog.
            if (pParent != NULL)
                pParent->SendMessage(WM_NEXTDLGCTL, 0, FALSE);
        }
        m_pOther->EnableWindow(bOn);
    }
    // Tells DoUpdate that a handler has decided the state, whether on or off.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != NULL) {
        if (m_pSubMenu != NULL)
            return;
        // A menu item knows only checked or not, so 2 counts as checked; a button below receives
        // nCheck unchanged.
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther != NULL && (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)) {
        m_pOther->SendMessage(BM_SETCHECK, nCheck);
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    if (m_pMenu != NULL && m_pSubMenu == NULL) {
        MENUITEMINFOA mii = {};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_FTYPE | MIIM_STATE;
        // The current type and state are read first so that only the radio and check bits change
        // and the item keeps the rest, such as being greyed.
        if (::GetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &mii)) {
            mii.fType = bOn ? (mii.fType | MFT_RADIOCHECK) : (mii.fType & ~MFT_RADIOCHECK);
            mii.fState = bOn ? (mii.fState | MFS_CHECKED) : (mii.fState & ~MFS_CHECKED);
            ::SetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &mii);
        }
        return;
    }
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu != NULL) {
        if (m_pSubMenu != NULL)
            return;
        // ModifyMenu replaces the item's flags along with its text, so the greyed and checked
        // state is carried over.
        UINT nState = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | nState, m_nID, lpszText);
    } else if (m_pOther != NULL) {
        m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE; // separators and popups are left as they are
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, NULL);
    // An update handler that set only a check mark or text leaves the flag FALSE, so the item is
    // then enabled only if a command handler exists. Passing info keeps this second call from
    // executing the command.
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info = {NULL, NULL};
        BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(bHandler);
    }
    // Says whether an update handler took the request, not whether the item ended up enabled.
    return bResult;
}
