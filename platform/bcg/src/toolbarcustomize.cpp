// CBCGToolBar while the program is customised: the list of bars, the mode, the place a dragged
// button would go, the buttons the program gave a bar, and the customisation button.
#include "BCGCB.h"
#include "toolbarimpl.h"
#include <algorithm>

using namespace bcgtoolbar;

// Handles the changes a user makes to tool bars, with one mode flag and one list of bars for the
// whole program. Entering the mode, or loading a stored state, first copies a bar's buttons, and
// RestoreOriginalButtons rebuilds the bar from those copies. GetButtonsState and SetButtonsState
// turn a bar into plain records and back. A press on a button starts a drag, while GetInsertIndex
// and the insert mark deal with the place where a button would land.
BOOL CBCGToolBar::s_bCustomizeMode = FALSE;

namespace
{
std::vector<CBCGToolBar*>& AllToolbars()
{
    // Built on the first call, so it is ready whatever the order in which the source files' static
    // objects are set up.
    static std::vector<CBCGToolBar*> s_bars;
    return s_bars;
}
} // namespace

void BCGRegisterToolbar(CBCGToolBar* pBar, BOOL bAdd)
{
    std::vector<CBCGToolBar*>& bars = AllToolbars();
    // Removing first keeps a bar in the list at most once; adding it again moves it to the end.
    bars.erase(std::remove(bars.begin(), bars.end(), pBar), bars.end());
    if (bAdd)
        bars.push_back(pBar);
}

const std::vector<CBCGToolBar*>& CBCGToolBar::GetAllToolbars()
{
    return AllToolbars();
}

void CBCGToolBar::SetCustomizeMode(BOOL bSet)
{
    if (s_bCustomizeMode == bSet)
        return;
    s_bCustomizeMode = bSet;
    for (CBCGToolBar* pBar : AllToolbars()) {
        // Reset on entering and on leaving, so that no selection, pressed look or insert mark
        // outlives the switch.
        pBar->m_iSelected = pBar->m_iHot = pBar->m_iPressed = pBar->m_iInsertMark = -1;
        if (bSet && pBar->IsCustomizable())
            pBar->KeepOriginalButtons();
        pBar->Invalidate();
    }
}

// Yields 0 to GetCount(), the last meaning after the final button. With buttons at 0-23 and 23-46
// the middles are 11 and 34: x = 10 gives 0, x = 11 gives 1 and x = 34 gives 2.
int CBCGToolBar::GetInsertIndex(CPoint point) const
{
    // Before the first button whose middle lies right of the point.
    for (int i = 0; i < GetCount(); i++) {
        if (point.x < m_Buttons[i]->m_rect.CenterPoint().x)
            return i;
    }
    return GetCount();
}

void CBCGToolBar::SetInsertMark(int iIndex)
{
    // Setting the same place again, as happens with small mouse moves, costs no repaint.
    if (iIndex == m_iInsertMark)
        return;
    m_iInsertMark = iIndex;
    if (m_hWnd != NULL)
        Invalidate();
}

void CBCGToolBar::DrawInsertMark(CDC* pDC)
{
    if (m_iInsertMark < 0)
        return;
    // A thick upright line at the left edge of the button it would precede.
    CRect rect;
    // Only left, top and bottom are used below, so the two made-up rectangles leave right at 0.
    // Past the last button the mark stands at that button's right edge; in an empty bar, just
    // after the border and the gripper.
    if (m_iInsertMark < GetCount())
        rect = m_Buttons[m_iInsertMark]->m_rect;
    else if (GetCount() > 0)
        rect = CRect(m_Buttons.back()->m_rect.right, m_Buttons.back()->m_rect.top, 0, m_Buttons.back()->m_rect.bottom);
    else
        rect = CRect(cxBarBorder + GetGripperWidth(), cyBarBorder, 0, cyBarBorder + GetButtonSize().cy);
    pDC->FillSolidRect(rect.left - 1, rect.top, 3, rect.bottom - rect.top, globalData.clrBarText);
}

void CBCGToolBar::KeepOriginalButtons()
{
    // The first copy stays: a later call, when the bar may already have been changed, must not
    // overwrite it. A flag is tested and not the list, since a bar may have started without
    // buttons.
    if (m_bOriginalKept)
        return;
    m_OriginalButtons.clear();
    for (CBCGToolbarButton* pButton : m_Buttons)
        m_OriginalButtons.push_back(*pButton);
    m_bOriginalKept = TRUE;
}

BOOL CBCGToolBar::RestoreOriginalButtons()
{
    if (!m_bOriginalKept)
        return FALSE;
    RemoveAllButtons();
    // The kept copies are not used up, so the bar can be restored again later.
    for (const CBCGToolbarButton& button : m_OriginalButtons)
        InsertButton(button);
    m_bCustomized = FALSE;
    if (m_hWnd != NULL) {
        AdjustLayout();
        // The frame may set up what the program adds to the bar again.
        CWnd* pOwner = GetOwner();
        if (pOwner != NULL)
            pOwner->SendMessage(BCGM_RESETTOOLBAR, (WPARAM)m_uiResID);
    }
    return TRUE;
}

void CBCGToolBar::GetButtonsState(std::vector<BCGToolBarButtonState>& buttons) const
{
    buttons.clear();
    for (const CBCGToolbarButton* pButton : m_Buttons) {
        BCGToolBarButtonState button;
        // A separator's entry keeps its default values; SetButtonsState reads an ID of 0 as a
        // separator.
        if (!pButton->IsSeparator()) {
            button.nID = pButton->m_nID;
            button.bImage = pButton->m_bImage;
            button.bText = pButton->m_bText;
            button.strText = pButton->m_strText;
        }
        buttons.push_back(button);
    }
}

void CBCGToolBar::SetButtonsState(const std::vector<BCGToolBarButtonState>& buttons)
{
    // Must come before RemoveAllButtons, or there would be nothing left to restore.
    KeepOriginalButtons();
    RemoveAllButtons();
    for (const BCGToolBarButtonState& state : buttons) {
        if (state.nID == 0) {
            InsertSeparator();
            continue;
        }
        // A button shows its picture only while its command has one, else its text; a button
        // with neither is left out.
        CBCGToolbarButton button(state.nID, -1, state.strText);
        button.m_bImage = state.bImage && GetImages()->GetCommandImage(state.nID) >= 0;
        button.m_bText = state.bText || !button.m_bImage;
        // A stored text wins over the command's label, which only fills in for a button with
        // neither picture nor text.
        if (!button.m_bImage && button.m_strText.IsEmpty())
            button.m_strText = BCGCommandLabel(state.nID);
        if (button.m_bImage || !button.m_strText.IsEmpty())
            InsertButton(button);
    }
    m_bCustomized = TRUE;
    if (m_hWnd != NULL)
        AdjustLayout();
}

void CBCGToolBar::OnCustomizeButtonDown(int iButton, CPoint point)
{
    m_iSelected = iButton;
    InvalidateButton(iButton);
    // Paints the selection now, before the drag takes over the mouse.
    UpdateWindow();
    // A copy, because the drag may take the bar's own button away.
    CBCGToolbarButton button = *m_Buttons[iButton];
    ClientToScreen(&point);
    BCGDragToolbarButton(this, button, this, iButton, point);
}

void CBCGToolBar::DrawCustomizeButton(CDC* pDC)
{
    if (m_rectCustomize.IsRectEmpty())
        return;
    // A default button, neither checked nor disabled, to hand to the visual manager, which draws
    // buttons only.
    CBCGToolbarButton face;
    CBCGVisualManager::BCGBUTTON_STATE state =
        m_bCustomizeHot ? CBCGVisualManager::ButtonsIsHighlighted : CBCGVisualManager::ButtonsIsRegular;
    CBCGVisualManager* pManager = CBCGVisualManager::GetInstance();
    pManager->OnFillButtonInterior(pDC, &face, m_rectCustomize, state);
    // A small arrow pointing down, at the bottom of the button.
    CPoint pt(m_rectCustomize.CenterPoint().x, m_rectCustomize.bottom - 8);
    // Rows of 5, 3 and 1 pixels, each starting one pixel further right.
    for (int i = 0; i < 3; i++)
        pDC->FillSolidRect(pt.x - 2 + i, pt.y + i, 5 - 2 * i, 1, globalData.clrBarText);
    pManager->OnDrawButtonBorder(pDC, &face, m_rectCustomize, state);
}

void CBCGToolBar::OnClickCustomizeButton()
{
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL || m_uiCustomizeCmd == 0)
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, m_uiCustomizeCmd, m_strCustomizeText);
    CRect rect = m_rectCustomize;
    ClientToScreen(&rect);
    m_bCustomizeHot = TRUE;
    InvalidateRect(&m_rectCustomize);
    // Painted at once, so the button looks hot while the menu is open.
    UpdateWindow();
    UINT uiCmd = BCGTrackPopupMenu(menu.m_hMenu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_LEFTBUTTON, rect.left, rect.bottom,
                                   pOwner->m_hWnd);
    m_bCustomizeHot = FALSE;
    InvalidateRect(&m_rectCustomize);
    // Posted, not sent, so the command runs after this method has returned; 0 means that nothing
    // was chosen.
    if (uiCmd != 0)
        pOwner->PostMessage(WM_COMMAND, uiCmd);
}
