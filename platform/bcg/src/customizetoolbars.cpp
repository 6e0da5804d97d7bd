// The customisation sheet's tool-bars page: the frame's tool bars shown or hidden, their text
// labels, a reset to the program's buttons, and the user's own bars made, renamed and deleted.
#include "BCGCB.h"
#include "dlgtemplate.h"
#include <algorithm>

namespace
{
const DWORD PAGE_STYLE = WS_CHILD | WS_DISABLED | WS_CAPTION | DS_3DLOOK | DS_CONTROL;

// Lays out the list, a column of four buttons and, if its flag is set, the text labels box, which
// the rest of the page must treat as optional.
std::unique_ptr<CBCGDialogTemplate> ToolbarsTemplate(UINT uiFlags)
{
    typedef CBCGCustomizeToolbarsPage Page;
    auto pTemplate = std::make_unique<CBCGDialogTemplate>(PAGE_STYLE, 240, 150, "Toolbars");
    pTemplate->AddControl(CBCGDialogTemplate::STATIC, (UINT)-1, "Toolbars:", SS_LEFT, 7, 7, 150, 8);
    pTemplate->AddControl(WC_LISTVIEWA, Page::IDC_TOOLBARS, "",
                          LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                          7, 17, 160, 104);
    const struct {
        UINT nID;
        const char* pszText;
    } BUTTONS[] = {{Page::IDC_NEW, "&New..."},
                   {Page::IDC_RENAME, "Rena&me..."},
                   {Page::IDC_DELETE, "&Delete"},
                   {Page::IDC_RESET, "&Reset..."}};
    int y = 17;
    // The buttons are 14 high and 18 apart, at 17, 35, 53 and 71.
    for (const auto& button : BUTTONS) {
        pTemplate->AddControl(CBCGDialogTemplate::BUTTON, button.nID, button.pszText, BS_PUSHBUTTON | WS_TABSTOP, 175,
                              y, 58, 14);
        y += 18;
    }
    if (uiFlags & BCGCUSTOMIZE_TEXT_LABELS)
        pTemplate->AddControl(CBCGDialogTemplate::BUTTON, Page::IDC_TEXT_LABELS, "Show text &labels",
                              BS_AUTOCHECKBOX | WS_TABSTOP, 7, 128, 160, 10);
    return pTemplate;
}

BOOL IsChecked(const CListCtrl& list, int iItem)
{
    // The state image number sits in bits 12 to 15, where a check-box list uses 1 for clear and 2
    // for ticked: 0x2000 shifted by 12 gives 2.
    return (list.GetItemState(iItem, LVIS_STATEIMAGEMASK) >> 12) == 2;
}
} // namespace

BEGIN_MESSAGE_MAP(CBCGCustomizeToolbarsPage, CBCGCustomizePage)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_TOOLBARS, OnItemChanged)
    ON_BN_CLICKED(IDC_TEXT_LABELS, OnTextLabels)
    ON_BN_CLICKED(IDC_RESET, OnResetToolbar)
    ON_BN_CLICKED(IDC_NEW, OnNewToolbar)
    ON_BN_CLICKED(IDC_RENAME, OnRenameToolbar)
    ON_BN_CLICKED(IDC_DELETE, OnDeleteToolbar)
END_MESSAGE_MAP()

CBCGCustomizeToolbarsPage::CBCGCustomizeToolbarsPage(UINT uiFlags)
    : CBCGCustomizePage("Toolbars", ToolbarsTemplate(uiFlags)), m_bFilling(FALSE)
{
}

BOOL CBCGCustomizeToolbarsPage::OnInitDialog()
{
    CBCGCustomizePage::OnInitDialog();
    m_wndToolbars.SubclassDlgItem(IDC_TOOLBARS, this);
    // The check boxes are turned on before filling, so that the tick states set by FillList have
    // their images.
    m_wndToolbars.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    CRect rect;
    m_wndToolbars.GetClientRect(&rect);
    // A report list shows no entries without a column; this one takes the full width and, having
    // no header, is not seen as one.
    m_wndToolbars.InsertColumn(0, "", LVCFMT_LEFT, rect.Width());
    FillList();
    return TRUE;
}

BOOL CBCGCustomizeToolbarsPage::OnSetActive()
{
    // The bars may have been shown or hidden elsewhere meanwhile.
    FillList();
    return CBCGCustomizePage::OnSetActive();
}

// Gives NULL when the sheet's parent is not a CBCGFrameWnd; the list then stays empty and making,
// renaming or deleting a bar does nothing.
CBCGFrameWnd* CBCGCustomizeToolbarsPage::GetFrame() const
{
    CBCGToolbarCustomize* pSheet = GetSheet();
    return pSheet != NULL ? DYNAMIC_DOWNCAST(CBCGFrameWnd, pSheet->GetParentFrame()) : NULL;
}

// Rebuilds the list and m_Bars together, so that row i always stands for m_Bars[i]. Anything that
// adds, removes or renames a bar calls it afterwards.
void CBCGCustomizeToolbarsPage::FillList()
{
    CBCGFrameWnd* pFrame = GetFrame();
    if (m_wndToolbars.m_hWnd == NULL || pFrame == NULL)
        return;
    // With nothing selected GetNextItem gives -1, which becomes the first row.
    int iSelected = std::max(m_wndToolbars.GetNextItem(-1, LVNI_SELECTED), 0);
    // Inserting rows and setting their ticks sends LVN_ITEMCHANGED too. The flag makes
    // OnItemChanged ignore these, which would otherwise be handled like the user's clicks while
    // m_Bars is still half built.
    m_bFilling = TRUE;
    m_wndToolbars.DeleteAllItems();
    m_Bars.clear();
    for (int i = 0; i < pFrame->GetControlBarCount(); i++) {
        CBCGToolBar* pBar = DYNAMIC_DOWNCAST(CBCGToolBar, pFrame->GetControlBarAt(i));
        // The menu bar is also a CBCGToolBar, but is kept off the list, so it cannot be hidden
        // from here.
        if (pBar == NULL || pBar->IsMenuBar())
            continue;
        CString strName;
        pBar->GetWindowText(strName);
        if (strName.IsEmpty())
            strName.Format("Toolbar %d", (int)m_Bars.size() + 1);
        int iItem = m_wndToolbars.InsertItem((int)m_Bars.size(), strName);
        m_wndToolbars.SetItemState(iItem, INDEXTOSTATEIMAGEMASK(pBar->IsWindowVisible() ? 2 : 1), LVIS_STATEIMAGEMASK);
        m_Bars.push_back(pBar);
    }
    // The same row is chosen again, or the last one if the list got shorter: row 3 of four becomes
    // row 2 when three are left.
    if (!m_Bars.empty())
        m_wndToolbars.SetItemState(std::min<int>(iSelected, (int)m_Bars.size() - 1), LVIS_SELECTED | LVIS_FOCUSED,
                                   LVIS_SELECTED | LVIS_FOCUSED);
    m_bFilling = FALSE;
    // Called directly, since the notices of the new selection were ignored.
    UpdateButtons();
}

CBCGToolBar* CBCGCustomizeToolbarsPage::GetToolBar(int iItem) const
{
    return iItem >= 0 && iItem < (int)m_Bars.size() ? m_Bars[iItem] : NULL;
}

// Before the list is attached, or with no row selected, the index is -1 and the result NULL.
CBCGToolBar* CBCGCustomizeToolbarsPage::GetSelectedBar() const
{
    return GetToolBar(m_wndToolbars.m_hWnd != NULL ? m_wndToolbars.GetNextItem(-1, LVNI_SELECTED) : -1);
}

// Brings the buttons into line with the selected bar. With no selection they are disabled, apart
// from New, which needs no bar.
void CBCGCustomizeToolbarsPage::UpdateButtons()
{
    CBCGToolBar* pBar = GetSelectedBar();
    BOOL bCustomizable = pBar != NULL && pBar->IsCustomizable();
    // The labels box is missing when its flag was not set.
    CWnd* pLabels = GetDlgItem(IDC_TEXT_LABELS);
    if (pLabels != NULL) {
        pLabels->EnableWindow(bCustomizable);
        ((CButton*)pLabels)->SetCheck(pBar != NULL && pBar->AreTextLabels() ? BST_CHECKED : BST_UNCHECKED);
    }
    CWnd* pReset = GetDlgItem(IDC_RESET);
    if (pReset != NULL)
        pReset->EnableWindow(bCustomizable && pBar->CanRestoreOriginalButtons());
    // Only the user's own bars are renamed or deleted.
    CBCGFrameWnd* pFrame = GetFrame();
    BOOL bUserBar = pFrame != NULL && pBar != NULL && pFrame->IsUserToolBar(pBar);
    for (UINT nID : {(UINT)IDC_RENAME, (UINT)IDC_DELETE})
        GetDlgItem(nID)->EnableWindow(bUserBar);
}

void CBCGCustomizeToolbarsPage::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    NMLISTVIEW* pNMLV = (NMLISTVIEW*)pNMHDR;
    if (m_bFilling)
        return;
    // The XOR leaves the bits that changed. A tick going from 0x1000 to 0x2000 leaves 0x3000,
    // which the mask lets through, while a mere change of selection leaves nothing under the mask.
    if ((pNMLV->uChanged & LVIF_STATE) && ((pNMLV->uNewState ^ pNMLV->uOldState) & LVIS_STATEIMAGEMASK)) {
        // The box of a bar was ticked or cleared: the bar shows or hides.
        CBCGToolBar* pBar = GetToolBar(pNMLV->iItem);
        CFrameWnd* pFrame = pBar != NULL ? pBar->GetParentFrame() : NULL;
        BOOL bShow = IsChecked(m_wndToolbars, pNMLV->iItem);
        // The frame is asked only when the bar's state differs from the box. The last FALSE makes
        // the bar show or hide at once, not at the next idle time.
        if (pFrame != NULL && bShow != pBar->IsWindowVisible())
            pFrame->ShowControlBar(pBar, bShow, FALSE);
    }
    // Selection changes arrive through the same notice, so the buttons are brought up to date for
    // these as well.
    UpdateButtons();
}

void CBCGCustomizeToolbarsPage::OnTextLabels()
{
    CBCGToolBar* pBar = GetSelectedBar();
    if (pBar != NULL && pBar->IsCustomizable())
        pBar->EnableTextLabels(IsDlgButtonChecked(IDC_TEXT_LABELS) == BST_CHECKED);
}

void CBCGCustomizeToolbarsPage::OnResetToolbar()
{
    CBCGToolBar* pBar = GetSelectedBar();
    // Tested again here, so the handler does not depend on the button having been disabled in
    // time.
    if (pBar == NULL || !pBar->CanRestoreOriginalButtons())
        return;
    CString strName, strQuestion;
    pBar->GetWindowText(strName);
    strQuestion.Format("Are you sure you want to reset the changes made to the '%s' toolbar?", (LPCTSTR)strName);
    if (MessageBox(strQuestion, "Customize", MB_OKCANCEL | MB_ICONWARNING) == IDOK)
        pBar->RestoreOriginalButtons();
    // The selection has not moved, so no notice would refresh the buttons after the reset.
    UpdateButtons();
}

void CBCGCustomizeToolbarsPage::OnNewToolbar()
{
    CBCGFrameWnd* pFrame = GetFrame();
    if (pFrame == NULL)
        return;
    CString strName;
    // A suggestion the user may overwrite: with two bars of their own it reads "Custom 3".
    strName.Format("Custom %d", pFrame->GetUserToolBarCount() + 1);
    CBCGToolbarNameDlg dlg(this, "New Toolbar", strName);
    if (dlg.DoModal() != IDOK)
        return;
    CBCGToolBar* pBar = pFrame->CreateUserToolBar(dlg.m_strName);
    if (pBar == NULL) {
        MessageBox("The toolbar cannot be made.", "Customize", MB_OK | MB_ICONERROR);
        return;
    }
    FillList();
    // The new bar chosen, at the end of the list.
    int iItem = (int)(std::find(m_Bars.begin(), m_Bars.end(), pBar) - m_Bars.begin());
    // m_bFilling is off by now, so this selection reaches OnItemChanged, which updates the buttons
    // for the new bar.
    m_wndToolbars.SetItemState(iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_wndToolbars.EnsureVisible(iItem, FALSE);
}

void CBCGCustomizeToolbarsPage::OnRenameToolbar()
{
    CBCGFrameWnd* pFrame = GetFrame();
    CBCGToolBar* pBar = GetSelectedBar();
    if (pFrame == NULL || pBar == NULL || !pFrame->IsUserToolBar(pBar))
        return;
    CString strName;
    pBar->GetWindowText(strName);
    CBCGToolbarNameDlg dlg(this, "Rename Toolbar", strName);
    if (dlg.DoModal() != IDOK)
        return;
    // The name lives in the bar's window text, which FillList reads again to show it.
    pBar->SetWindowText(dlg.m_strName);
    FillList();
}

void CBCGCustomizeToolbarsPage::OnDeleteToolbar()
{
    CBCGFrameWnd* pFrame = GetFrame();
    CBCGToolBar* pBar = GetSelectedBar();
    if (pFrame == NULL || pBar == NULL || !pFrame->IsUserToolBar(pBar))
        return;
    CString strName, strQuestion;
    pBar->GetWindowText(strName);
    strQuestion.Format("Are you sure you want to delete the '%s' toolbar?", (LPCTSTR)strName);
    if (MessageBox(strQuestion, "Customize", MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return;
    pFrame->DeleteUserToolBar(pBar);
    // Must follow the deletion directly, because m_Bars still holds the deleted bar's pointer
    // until it is rebuilt.
    FillList();
}

// ---- the name of a tool bar ---------------------------------------------------------------

CBCGToolbarNameDlg::CBCGToolbarNameDlg(CWnd* pParent, LPCTSTR lpszCaption, LPCTSTR lpszName)
    : m_strName(lpszName), m_pTemplate(std::make_unique<CBCGDialogTemplate>(
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 186, 58, lpszCaption))
{
    // The label precedes the edit box so that its access key leads there.
    m_pTemplate->AddControl(CBCGDialogTemplate::STATIC, (UINT)-1, "&Toolbar name:", SS_LEFT, 7, 7, 172, 8);
    m_pTemplate->AddControl(CBCGDialogTemplate::EDIT, IDC_NAME, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 18, 172,
                            12);
    m_pTemplate->AddControl(CBCGDialogTemplate::BUTTON, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 75, 37, 50, 14);
    m_pTemplate->AddControl(CBCGDialogTemplate::BUTTON, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 129, 37, 50,
                            14);
    // Only the pointer is stored here and DoModal reads it later, so m_pTemplate has to live as
    // long as the dialog object.
    InitModalIndirect(m_pTemplate->GetTemplate(), pParent);
}

CBCGToolbarNameDlg::~CBCGToolbarNameDlg() = default;

BOOL CBCGToolbarNameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_NAME, m_strName);
    CEdit* pEdit = (CEdit*)GetDlgItem(IDC_NAME);
    // The whole name is selected, so typing replaces it.
    pEdit->SetSel(0, -1);
    pEdit->SetFocus();
    return FALSE; // the focus is set
}

// Accepts a name only if something is left after trimming: "  My bar " becomes "My bar", while
// blanks alone cause a beep and keep the dialog open.
void CBCGToolbarNameDlg::OnOK()
{
    CString strName;
    GetDlgItemText(IDC_NAME, strName);
    strName.Trim();
    if (strName.IsEmpty()) {
        ::MessageBeep(MB_ICONWARNING);
        GetDlgItem(IDC_NAME)->SetFocus();
        return;
    }
    // m_strName changes only on acceptance; after Cancel it still holds the name passed in.
    m_strName = strName;
    CDialog::OnOK();
}
