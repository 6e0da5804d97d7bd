// ZoomPopupDlg.cpp: the zoom popup.
#include "ZoomPopupDlg.h"

#include "LanguageFile.h"
#include "res/resource.h"

// Offers a list of zoom levels that is already dropped down when the dialog opens, and hands the
// choice back as text. The caller sets m_ptAt and m_strText beforehand; choosing an entry or
// confirming typed text replaces m_strText and ends the dialog with IDOK.
BEGIN_MESSAGE_MAP(CZoomPopupDlg, CDialog)
    ON_CBN_SELENDOK(IDC_ZOOM_COMBO, OnSelEndOk)
END_MESSAGE_MAP()

CZoomPopupDlg::CZoomPopupDlg(CWnd* pParent) : CDialog(IDD_ZOOMPOPUP, pParent) {}

BOOL CZoomPopupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (g_pLanguage)
        g_pLanguage->TranslateDialog(this, IDD_ZOOMPOPUP);
    static const char* const ITEMS[] = {"25%", "50%", "75%", "100%", "200%", "300%", "400%", "Fit to window"};
    CComboBox* pCombo = (CComboBox*)GetDlgItem(IDC_ZOOM_COMBO);
    for (const char* pszItem : ITEMS)
        pCombo->AddString(pszItem);
    pCombo->SetWindowText(m_strText);
    SetWindowPos(NULL, m_ptAt.x, m_ptAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pCombo->ShowDropDown(TRUE);
    return TRUE;
}

void CZoomPopupDlg::OnSelEndOk()
{
    CComboBox* pCombo = (CComboBox*)GetDlgItem(IDC_ZOOM_COMBO);
    int nSel = pCombo->GetCurSel();
    // Read from the list, as the edit field may not show the new choice yet.
    if (nSel >= 0)
        pCombo->GetLBText(nSel, m_strText);
    EndDialog(IDOK);
}

void CZoomPopupDlg::OnOK()
{
    // Takes typed text as it is, so a value outside the list, such as 150%, reaches the caller
    // unchecked.
    GetDlgItemText(IDC_ZOOM_COMBO, m_strText);
    CDialog::OnOK();
}
