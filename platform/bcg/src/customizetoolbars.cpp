// The customisation sheet's tool-bars page: the frame's tool bars shown or hidden, their text
// labels, and a reset to the program's buttons.
#include "BCGCB.h"
#include "dlgtemplate.h"

namespace
{
const DWORD PAGE_STYLE = WS_CHILD | WS_DISABLED | WS_CAPTION | DS_3DLOOK | DS_CONTROL;

std::unique_ptr<CBCGDialogTemplate> ToolbarsTemplate(UINT uiFlags)
{
    typedef CBCGCustomizeToolbarsPage Page;
    auto pTemplate = std::make_unique<CBCGDialogTemplate>(PAGE_STYLE, 240, 150, "Toolbars");
    pTemplate->AddControl(CBCGDialogTemplate::STATIC, (UINT)-1, "Toolbars:", SS_LEFT, 7, 7, 150, 8);
    pTemplate->AddControl(WC_LISTVIEWA, Page::IDC_TOOLBARS, "",
                          LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                          7, 17, 160, 104);
    pTemplate->AddControl(CBCGDialogTemplate::BUTTON, Page::IDC_RESET, "&Reset...", BS_PUSHBUTTON | WS_TABSTOP, 175, 17,
                          58, 14);
    if (uiFlags & BCGCUSTOMIZE_TEXT_LABELS)
        pTemplate->AddControl(CBCGDialogTemplate::BUTTON, Page::IDC_TEXT_LABELS, "Show text &labels",
                              BS_AUTOCHECKBOX | WS_TABSTOP, 7, 128, 160, 10);
    return pTemplate;
}

BOOL IsChecked(const CListCtrl& list, int iItem)
{
    return (list.GetItemState(iItem, LVIS_STATEIMAGEMASK) >> 12) == 2;
}
} // namespace

BEGIN_MESSAGE_MAP(CBCGCustomizeToolbarsPage, CBCGCustomizePage)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_TOOLBARS, OnItemChanged)
ON_BN_CLICKED(IDC_TEXT_LABELS, OnTextLabels)
ON_BN_CLICKED(IDC_RESET, OnResetToolbar)
END_MESSAGE_MAP()

CBCGCustomizeToolbarsPage::CBCGCustomizeToolbarsPage(UINT uiFlags)
    : CBCGCustomizePage("Toolbars", ToolbarsTemplate(uiFlags)), m_bFilling(FALSE)
{
}

BOOL CBCGCustomizeToolbarsPage::OnInitDialog()
{
    CBCGCustomizePage::OnInitDialog();
    m_wndToolbars.SubclassDlgItem(IDC_TOOLBARS, this);
    m_wndToolbars.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    CRect rect;
    m_wndToolbars.GetClientRect(&rect);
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

void CBCGCustomizeToolbarsPage::FillList()
{
    CBCGToolbarCustomize* pSheet = GetSheet();
    CBCGFrameWnd* pFrame = pSheet != NULL ? DYNAMIC_DOWNCAST(CBCGFrameWnd, pSheet->GetParentFrame()) : NULL;
    if (m_wndToolbars.m_hWnd == NULL || pFrame == NULL)
        return;
    int iSelected = std::max(m_wndToolbars.GetNextItem(-1, LVNI_SELECTED), 0);
    m_bFilling = TRUE;
    m_wndToolbars.DeleteAllItems();
    m_Bars.clear();
    for (int i = 0; i < pFrame->GetControlBarCount(); i++) {
        CBCGToolBar* pBar = DYNAMIC_DOWNCAST(CBCGToolBar, pFrame->GetControlBarAt(i));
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
    if (!m_Bars.empty())
        m_wndToolbars.SetItemState(std::min<int>(iSelected, (int)m_Bars.size() - 1), LVIS_SELECTED | LVIS_FOCUSED,
                                   LVIS_SELECTED | LVIS_FOCUSED);
    m_bFilling = FALSE;
    UpdateButtons();
}

CBCGToolBar* CBCGCustomizeToolbarsPage::GetToolBar(int iItem) const
{
    return iItem >= 0 && iItem < (int)m_Bars.size() ? m_Bars[iItem] : NULL;
}

CBCGToolBar* CBCGCustomizeToolbarsPage::GetSelectedBar() const
{
    return GetToolBar(m_wndToolbars.m_hWnd != NULL ? m_wndToolbars.GetNextItem(-1, LVNI_SELECTED) : -1);
}

void CBCGCustomizeToolbarsPage::UpdateButtons()
{
    CBCGToolBar* pBar = GetSelectedBar();
    BOOL bCustomizable = pBar != NULL && pBar->IsCustomizable();
    CWnd* pLabels = GetDlgItem(IDC_TEXT_LABELS);
    if (pLabels != NULL) {
        pLabels->EnableWindow(bCustomizable);
        ((CButton*)pLabels)->SetCheck(pBar != NULL && pBar->AreTextLabels() ? BST_CHECKED : BST_UNCHECKED);
    }
    CWnd* pReset = GetDlgItem(IDC_RESET);
    if (pReset != NULL)
        pReset->EnableWindow(bCustomizable && pBar->CanRestoreOriginalButtons());
}

void CBCGCustomizeToolbarsPage::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    NMLISTVIEW* pNMLV = (NMLISTVIEW*)pNMHDR;
    if (m_bFilling)
        return;
    if ((pNMLV->uChanged & LVIF_STATE) && ((pNMLV->uNewState ^ pNMLV->uOldState) & LVIS_STATEIMAGEMASK)) {
        // The box of a bar was ticked or cleared: the bar shows or hides.
        CBCGToolBar* pBar = GetToolBar(pNMLV->iItem);
        CFrameWnd* pFrame = pBar != NULL ? pBar->GetParentFrame() : NULL;
        BOOL bShow = IsChecked(m_wndToolbars, pNMLV->iItem);
        if (pFrame != NULL && bShow != pBar->IsWindowVisible())
            pFrame->ShowControlBar(pBar, bShow, FALSE);
    }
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
    if (pBar == NULL || !pBar->CanRestoreOriginalButtons())
        return;
    CString strName, strQuestion;
    pBar->GetWindowText(strName);
    strQuestion.Format("Are you sure you want to reset the changes made to the '%s' toolbar?", (LPCTSTR)strName);
    if (MessageBox(strQuestion, "Customize", MB_OKCANCEL | MB_ICONWARNING) == IDOK)
        pBar->RestoreOriginalButtons();
    UpdateButtons();
}
