// The pages of the customisation sheet: their common part and the commands page.
#include "BCGCB.h"
#include "dlgtemplate.h"
#include "toolbarimpl.h"

// Runs the sheet's pages from dialog templates built in memory, with no dialog resource. The page
// owns its template through m_pTemplate, because m_psp holds only a bare pointer that must stay
// valid until the page's window is created. Once created, the commands page reaches its sheet
// through GetSheet, lists the categories and fills the commands list from the chosen one. Pressing
// a command there starts a drag with a copy of its button.
CBCGCustomizePage::CBCGCustomizePage(LPCTSTR lpszCaption, std::unique_ptr<CBCGDialogTemplate> pTemplate)
    : m_pTemplate(std::move(pTemplate))
{
    m_strCaption = lpszCaption;
    m_psp.dwFlags |= PSP_DLGINDIRECT;
    m_psp.pResource = m_pTemplate->GetTemplate();
}

CBCGCustomizePage::~CBCGCustomizePage() = default;

// The page's parent window is the sheet. NULL comes back while the page has no window, or if the
// parent is not a CBCGToolbarCustomize, so callers test for it.
CBCGToolbarCustomize* CBCGCustomizePage::GetSheet() const
{
    return DYNAMIC_DOWNCAST(CBCGToolbarCustomize, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

namespace
{
const DWORD PAGE_STYLE = WS_CHILD | WS_DISABLED | WS_CAPTION | DS_3DLOOK | DS_CONTROL;
const int cxPage = 240, cyPage = 150;

std::unique_ptr<CBCGDialogTemplate> CommandsTemplate()
{
    auto pTemplate = std::make_unique<CBCGDialogTemplate>(PAGE_STYLE, cxPage, cyPage, "Commands");
    typedef CBCGCustomizeCommandsPage Page;
    pTemplate->AddControl(CBCGDialogTemplate::STATIC, (UINT)-1,
                          "To add a command to a tool bar, choose a category, then drag the command out of this "
                          "box onto the tool bar.",
                          SS_LEFT, 7, 7, 226, 18);
    pTemplate->AddControl(CBCGDialogTemplate::STATIC, (UINT)-1, "Categories:", SS_LEFT, 7, 29, 82, 8);
    pTemplate->AddControl(CBCGDialogTemplate::LISTBOX, Page::IDC_CATEGORIES, "",
                          LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 39, 82, 84);
    pTemplate->AddControl(CBCGDialogTemplate::STATIC, (UINT)-1, "Commands:", SS_LEFT, 96, 29, 137, 8);
    // LBS_HASSTRINGS makes the box keep the texts although it draws its own entries. There is no
    // LBS_SORT, because an entry's position must equal its index in m_Buttons.
    pTemplate->AddControl(CBCGDialogTemplate::LISTBOX, Page::IDC_COMMANDS, "",
                          LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                              WS_BORDER | WS_TABSTOP,
                          96, 39, 137, 84);
    // SS_NOPREFIX lets an ampersand in a command's prompt show as it is.
    pTemplate->AddControl(CBCGDialogTemplate::STATIC, Page::IDC_DESCRIPTION, "", SS_LEFT | SS_NOPREFIX, 7, 128, 226,
                          16);
    return pTemplate;
}
} // namespace

// ---- the commands list -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBCGCommandsListBox, CListBox)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CBCGCommandsListBox::SetButtons(const std::vector<CBCGToolbarButton>& buttons)
{
    // The list keeps its own copy; pointers from GetButton are good only until the next call of
    // SetButtons.
    m_Buttons = buttons;
    ResetContent();
    // Each entry is as tall as the largest picture of its commands.
    int cyItem = globalData.m_nTextHeight + 4;
    for (size_t i = 0; i < m_Buttons.size(); i++) {
        CSize sizeImage;
        // With a text height of 13 the entry starts at 17; a picture 24 high raises it to 28.
        if (CBCGToolBarImages::FindCommand(m_Buttons[i].m_nID, &sizeImage) != NULL)
            cyItem = std::max<int>(cyItem, sizeImage.cy + 4);
        AddString(m_Buttons[i].m_strText);
        SetItemData((int)i, i);
    }
    // A fixed owner-drawn list has one height for all entries, set through index 0.
    SetItemHeight(0, cyItem);
}

// Gives NULL for -1, which is what GetCurSel returns when nothing is selected.
const CBCGToolbarButton* CBCGCommandsListBox::GetButton(int iItem) const
{
    return iItem >= 0 && iItem < (int)m_Buttons.size() ? &m_Buttons[iItem] : NULL;
}

void CBCGCommandsListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // An empty list that has the focus is drawn with an item ID of -1; pButton is then NULL and
    // only the background is painted.
    const CBCGToolbarButton* pButton = GetButton((int)lpDIS->itemID);
    CDCHandle dc(lpDIS->hDC);
    CRect rect = lpDIS->rcItem;
    BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    dc.FillSolidRect(&rect, bSelected ? globalData.clrHilite : globalData.clrWindow);
    if (pButton == NULL)
        return;
    // The picture in a column as wide as the bars' pictures, then the text.
    CSize sizeImage(16, 16);
    CBCGToolBarImages* pImages = CBCGToolBarImages::FindCommand(pButton->m_nID, &sizeImage);
    // A picture up to 16 wide gives a column of 22, so those texts line up; one 24 wide gives 30.
    int cxColumn = std::max<int>(sizeImage.cx, 16) + 6;
    if (pImages != NULL)
        pImages->Draw(&dc, pImages->GetCommandImage(pButton->m_nID),
                      CPoint(rect.left + 3, rect.top + (rect.Height() - sizeImage.cy) / 2), FALSE, FALSE);
    CRect rectText = rect;
    rectText.left += cxColumn;
    CSelectGuard font(dc.m_hDC, globalData.fontRegular.m_hObject);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(bSelected ? globalData.clrTextHilite : globalData.clrWindowText);
    // The text has no access-key marks, so DT_NOPREFIX keeps a real ampersand from being taken for
    // one.
    dc.DrawText(pButton->m_strText, &rectText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (lpDIS->itemState & ODS_FOCUS)
        dc.DrawFocusRect(&rect);
}

void CBCGCommandsListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    CListBox::OnLButtonDown(nFlags, point); // chooses the entry
    int iItem = GetCurSel();
    const CBCGToolbarButton* pButton = GetButton(iItem);
    CRect rectItem;
    // A press below the last entry leaves the selection where it was; the rectangle test keeps
    // that from dragging a command that was not pressed.
    if (pButton == NULL || SendMessage(LB_GETITEMRECT, iItem, (LPARAM)&rectItem) == LB_ERR || !rectItem.PtInRect(point))
        return;
    // A copy is dragged, so the drag holds no pointer into m_Buttons.
    CBCGToolbarButton button = *pButton;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    BCGDragToolbarButton(this, button, NULL, -1, ptScreen);
    // The list still waits for its button to come up.
    CPoint ptNow;
    ::GetCursorPos(&ptNow);
    ScreenToClient(&ptNow);
    // Without this message the list would go on tracking the mouse as if the button were still
    // down.
    SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptNow.x, ptNow.y));
}

// ---- the commands page ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBCGCustomizeCommandsPage, CBCGCustomizePage)
    ON_LBN_SELCHANGE(IDC_CATEGORIES, OnSelectCategory)
    ON_LBN_SELCHANGE(IDC_COMMANDS, OnSelectCommand)
END_MESSAGE_MAP()

CBCGCustomizeCommandsPage::CBCGCustomizeCommandsPage() : CBCGCustomizePage("Commands", CommandsTemplate()) {}

BOOL CBCGCustomizeCommandsPage::OnInitDialog()
{
    CBCGCustomizePage::OnInitDialog();
    // The list objects must be attached to their controls before anything is added through them.
    m_wndCategories.SubclassDlgItem(IDC_CATEGORIES, this);
    m_wndCommands.SubclassDlgItem(IDC_COMMANDS, this);
    CBCGToolbarCustomize* pSheet = GetSheet();
    if (pSheet != NULL) {
        // The names go in unsorted, so a row of the list is also the sheet's category index.
        for (int i = 0; i < pSheet->GetCategoryCount(); i++)
            m_wndCategories.AddString(pSheet->GetCategoryName(i));
    }
    SelectCategory(0);
    return TRUE;
}

// Used both at the start and for the user's choice. SetCurSel sends no LBN_SELCHANGE, so setting
// the row here does not call OnSelectCategory again.
BOOL CBCGCustomizeCommandsPage::SelectCategory(int iCategory)
{
    CBCGToolbarCustomize* pSheet = GetSheet();
    if (pSheet == NULL || iCategory < 0 || iCategory >= pSheet->GetCategoryCount())
        return FALSE;
    m_wndCategories.SetCurSel(iCategory);
    m_wndCommands.SetButtons(pSheet->GetCategoryButtons(iCategory));
    // The refilled list has no command selected, so the old description must go too.
    SetDlgItemText(IDC_DESCRIPTION, "");
    return TRUE;
}

void CBCGCustomizeCommandsPage::OnSelectCategory()
{
    SelectCategory(m_wndCategories.GetCurSel());
}

void CBCGCustomizeCommandsPage::OnSelectCommand()
{
    // The command's prompt: its string up to the tool tip.
    const CBCGToolbarButton* pButton = m_wndCommands.GetButton(m_wndCommands.GetCurSel());
    CString strPrompt;
    if (pButton != NULL) {
        // A string such as "Save the document\nSave" shows "Save the document"; a command without
        // a string leaves the description empty.
        strPrompt.LoadString(pButton->m_nID);
        int nNewLine = strPrompt.Find('\n');
        if (nNewLine >= 0)
            strPrompt = strPrompt.Left(nNewLine);
    }
    SetDlgItemText(IDC_DESCRIPTION, strPrompt);
}
