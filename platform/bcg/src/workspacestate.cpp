// CBCGWorkspace's window state: the frame's place, its bars (shown, text labels, the buttons of
// a customised bar, the user's own bars with their names) and the program's popup, tip and
// icon settings, through the kit's registry objects. What
// the store holds is read as outside input: a value that is missing, out of range or damaged
// leaves the program's own setting, and a store that fails while reading reads as no state.
#include "BCGCB.h"
#include "BCGToolBarState.h"

namespace
{
CString StateSection(LPCTSTR lpszSectionName)
{
    return lpszSectionName != NULL && *lpszSectionName != '\0' ? CString(lpszSectionName) : CString("Workspace");
}

CString BarEntry(CControlBar* pBar, LPCTSTR pszWhat)
{
    CString strEntry;
    strEntry.Format("Bar-%u%s", pBar->GetDlgCtrlID(), pszWhat);
    return strEntry;
}

CString UserBarEntry(UINT uiID)
{
    CString strEntry;
    strEntry.Format("UserBar-%u", uiID);
    return strEntry;
}

const int nMaxBarName = 128;

// Each bar of a kit frame whose state is kept (the menu bar always shows as it is).
template <class F> void ForEachStateBar(CFrameWnd* pFrame, F fn)
{
    CBCGFrameWnd* pKitFrame = DYNAMIC_DOWNCAST(CBCGFrameWnd, pFrame);
    if (pKitFrame == NULL)
        return;
    for (int i = 0; i < pKitFrame->GetControlBarCount(); i++) {
        CControlBar* pBar = pKitFrame->GetControlBarAt(i);
        if (pBar != NULL && DYNAMIC_DOWNCAST(CBCGMenuBar, pBar) == NULL)
            fn(pBar, DYNAMIC_DOWNCAST(CBCGToolBar, pBar));
    }
}
} // namespace

void CBCGWorkspace::LoadBarState(CControlBar* pBar, CBCGToolBar* pToolBar, LPCTSTR lpszSection)
{
    int nVisible = GetSectionInt(lpszSection, BarEntry(pBar, ""), -1);
    if (nVisible == 0 || nVisible == 1)
        pBar->ShowWindow(nVisible ? SW_SHOWNA : SW_HIDE);
    if (pToolBar == NULL || !pToolBar->IsCustomizable())
        return;
    int nLabels = GetSectionInt(lpszSection, BarEntry(pBar, "-Labels"), -1);
    if (nLabels == 0 || nLabels == 1)
        pToolBar->EnableTextLabels(nLabels);
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    std::vector<BCGToolBarButtonState> buttons;
    if (GetSectionBinary(lpszSection, BarEntry(pBar, "-Buttons"), &pData, &nBytes) &&
        BCGDecodeToolBarButtons(pData, nBytes, buttons))
        pToolBar->SetButtonsState(buttons);
    delete[] pData;
}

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
    // The user's own bars are made again first, by their ids, with their names.
    CBCGFrameWnd* pKitFrame = DYNAMIC_DOWNCAST(CBCGFrameWnd, pFrame);
    for (UINT uiID = CBCGFrameWnd::uiFirstUserToolBarId; pKitFrame != NULL && uiID <= CBCGFrameWnd::uiLastUserToolBarId;
         uiID++) {
        CString strName = GetSectionString(strSection, UserBarEntry(uiID));
        if (!strName.IsEmpty() && strName.GetLength() <= nMaxBarName && pKitFrame->GetUserToolBar(uiID) == NULL)
            pKitFrame->CreateUserToolBar(strName, uiID);
    }
    ForEachStateBar(pFrame, [&](CControlBar* pBar, CBCGToolBar* pToolBar) {
        // The buttons the program made are kept first, for a reset.
        if (pToolBar != NULL && pToolBar->IsCustomizable() && !pKitFrame->IsUserToolBar(pToolBar))
            pToolBar->KeepOriginalButtons();
        LoadBarState(pBar, pToolBar, strSection);
    });
    int nShadows = GetSectionInt(strSection, "MenuShadows", -1);
    if (nShadows == 0 || nShadows == 1)
        CBCGMenuBar::EnableMenuShadows(nShadows);
    int nAnimation = GetSectionInt(strSection, "MenuAnimation", -1);
    if (nAnimation >= CBCGPopupMenu::NO_ANIMATION && nAnimation <= CBCGPopupMenu::SYSTEM_DEFAULT_ANIMATION)
        CBCGPopupMenu::SetAnimationType((CBCGPopupMenu::ANIMATION_TYPE)nAnimation);
    int nTips = GetSectionInt(strSection, "ShowTooltips", -1);
    int nKeys = GetSectionInt(strSection, "ShowShortcutKeys", -1);
    if ((nTips == 0 || nTips == 1) && (nKeys == 0 || nKeys == 1))
        CBCGToolBar::SetShowTooltips(nTips, nKeys);
    int nLarge = GetSectionInt(strSection, "LargeIcons", -1);
    if (nLarge == 0 || nLarge == 1)
        CBCGToolBar::SetLargeIcons(nLarge);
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
    CBCGFrameWnd* pKitFrame = DYNAMIC_DOWNCAST(CBCGFrameWnd, pFrame);
    for (UINT uiID = CBCGFrameWnd::uiFirstUserToolBarId; pKitFrame != NULL && uiID <= CBCGFrameWnd::uiLastUserToolBarId;
         uiID++) {
        CBCGToolBar* pUserBar = pKitFrame->GetUserToolBar(uiID);
        CString strName;
        if (pUserBar != NULL)
            pUserBar->GetWindowText(strName);
        if (strName.IsEmpty())
            DeleteSectionValue(strSection, UserBarEntry(uiID));
        else
            WriteSectionString(strSection, UserBarEntry(uiID), strName.Left(nMaxBarName));
    }
    ForEachStateBar(pFrame, [&](CControlBar* pBar, CBCGToolBar* pToolBar) {
        WriteSectionInt(strSection, BarEntry(pBar, ""), (pBar->GetStyle() & WS_VISIBLE) ? 1 : 0);
        if (pToolBar == NULL || !pToolBar->IsCustomizable())
            return;
        WriteSectionInt(strSection, BarEntry(pBar, "-Labels"), pToolBar->AreTextLabels() ? 1 : 0);
        // Only a bar the user changed (or made) keeps its buttons: the others get the program's
        // next time.
        CString strButtons = BarEntry(pBar, "-Buttons");
        if (!pToolBar->IsCustomized() && !pKitFrame->IsUserToolBar(pToolBar)) {
            DeleteSectionValue(strSection, strButtons);
            return;
        }
        std::vector<BCGToolBarButtonState> buttons;
        pToolBar->GetButtonsState(buttons);
        std::vector<BYTE> bytes;
        BCGEncodeToolBarButtons(buttons, bytes);
        WriteSectionBinary(strSection, strButtons, bytes.data(), (UINT)bytes.size());
    });
    WriteSectionInt(strSection, "MenuShadows", CBCGMenuBar::IsMenuShadows() ? 1 : 0);
    WriteSectionInt(strSection, "MenuAnimation", CBCGPopupMenu::GetAnimationType());
    WriteSectionInt(strSection, "ShowTooltips", CBCGToolBar::IsShowTooltips() ? 1 : 0);
    WriteSectionInt(strSection, "ShowShortcutKeys", CBCGToolBar::IsShowShortcutKeys() ? 1 : 0);
    WriteSectionInt(strSection, "LargeIcons", CBCGToolBar::IsLargeIcons() ? 1 : 0);
    return TRUE;
}
