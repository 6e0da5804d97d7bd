// ConvertDlg.cpp: the conversion dialog.
#include "ConvertDlg.h"

#include "ConvertRun.h"
#include "dbg_util.h"
#include "res/resource.h"

// clang-format off
BEGIN_MESSAGE_MAP(CConvertDlg, CGenericDialog)
    ON_COMMAND(IDC_CONVERT_AVI, OnFormatBnClicked)
    ON_COMMAND(IDC_CONVERT_FLVSWF, OnFormatBnClicked)
    ON_COMMAND(IDC_CONVERT_MPEG, OnFormatBnClicked)
    ON_COMMAND(IDC_CONVERT_WMV, OnFormatBnClicked)
    ON_WM_HELPINFO()
    ON_WM_DROPFILES()
END_MESSAGE_MAP()
// clang-format on

CConvertDlg::CConvertDlg()
    : CGenericDialog(IDD_CONVERT),
      m_pCurPage(NULL), m_formats{{&m_pageAviPlus, &m_btnAvi, IDD_CONVERT_AVIPLUS, IDH_CONVERT_AVIPLUS},
                                  {&m_pageFlvSwf, &m_btnFlvSwf, IDD_CONVERT_FLVSWF, IDH_CONVERT_FLVSWF},
                                  {&m_pageMpeg, &m_btnMpeg, IDD_CONVERT_MPEG, IDH_CONVERT_MPEG},
                                  {&m_pageWmv, &m_btnWmv, IDD_CONVERT_WMV, IDH_CONVERT_WMV}}
{
    DbgTrace(3, "[CConvertDlg: Constructor]");
}

CConvertDlg::~CConvertDlg()
{
    DbgTrace(3, "[CConvertDlg: Destructor]");
}

void CConvertDlg::DoDataExchange(CDataExchange* pDX)
{
    CGenericDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CONVERT_AVI, m_btnAvi);
    DDX_Control(pDX, IDC_CONVERT_FLVSWF, m_btnFlvSwf);
    DDX_Control(pDX, IDC_CONVERT_MPEG, m_btnMpeg);
    DDX_Control(pDX, IDC_CONVERT_WMV, m_btnWmv);
    DDX_Control(pDX, IDOK, m_btnClose);
}

// Works only once the FLV/SWF page has its window, as that window is measured. For a group of 500
// by 400 and a page of 460 by 370 the offsets are 20 and 15; the result is 460 wide and, with the
// top moved down by 10 and the bottom kept, 360 high.
CRect CConvertDlg::PageRect()
{
    CRect rectGroup;
    GetDlgItem(IDC_CONVERT_PAGES)->GetWindowRect(&rectGroup);
    // GetWindowRect answers in screen coordinates, while MoveWindow on a child page expects the
    // dialog's client coordinates.
    ScreenToClient(&rectGroup);
    // The FLV/SWF page's size is every page's.
    CRect rectPage;
    m_pageFlvSwf.GetWindowRect(&rectPage);
    int dx = (rectGroup.Width() - rectPage.Width()) / 2;
    int dy = (rectGroup.Height() - rectPage.Height()) / 2;
    // A page larger than the group gives a negative offset, which would make DeflateRect enlarge
    // the rectangle; with 0 the page is held to the group's size.
    if (dx < 1)
        dx = 0;
    if (dy < 1)
        dy = 0;
    CRect rect = rectGroup;
    rect.DeflateRect(dx, dy);
    rect.top += 10;
    return rect;
}

BOOL CConvertDlg::OnInitDialog()
{
    DbgTrace(3, "[CConvertDlg::OnInitDialog]");
    CGenericDialog::OnInitDialog();
    for (Format& f : m_formats) {
        f.pButton->SetImage(IDB_CONVERT_FORMAT);
        f.pButton->SetCheckedImage(IDB_CONVERT_FORMAT_CHECKED);
    }
    m_btnClose.SetImage(IDB_CONVERT_CLOSE);
    CString strAvi;
    m_btnAvi.GetWindowText(strAvi);
    m_btnAvi.SetWindowText(strAvi + _T("+"));

    for (Format& f : m_formats)
        f.pPage->Create(f.nTemplate, this);
    // Needs the pages created above, and is computed once because all four share the place.
    const CRect rect = PageRect();
    for (Format& f : m_formats) {
        f.pPage->MoveWindow(&rect);
        f.pPage->ShowWindow(SW_HIDE);
    }
    // The visible page, the checked button and m_pCurPage must agree from here on; UpdateView
    // relies on it to hide the right page.
    m_pageAviPlus.ShowWindow(SW_SHOW);
    m_btnAvi.SetCheck(BST_CHECKED);
    m_pCurPage = &m_pageAviPlus;
    m_btnAvi.SetFocus();
    return FALSE; // the focus is set
}

// One handler serves the four buttons: it does not look at which was clicked, since UpdateView
// finds the format by the check mark.
void CConvertDlg::OnFormatBnClicked()
{
    DbgTrace(3, "[CConvertDlg::OnFormatBnClicked]");
    UpdateView();
}

void CConvertDlg::UpdateView()
{
    DbgTrace(3, "[CConvertDlg::UpdateView]");
    for (Format& f : m_formats) {
        if (f.pButton->GetCheck() != BST_CHECKED)
            continue;
        // Reads the page's own style bit, which does not depend on whether the dialog itself is
        // visible. Clicking the format already shown skips the switch but still reaches the
        // refresh below.
        if (!(f.pPage->GetStyle() & WS_VISIBLE)) {
            if (m_pCurPage)
                m_pCurPage->ShowWindow(SW_HIDE);
            f.pPage->ShowWindow(SW_SHOW);
            m_pCurPage = f.pPage;
        }
        // Comes after the switch, so that the newly chosen page is already visible when it is
        // asked for its reload.
        RefreshPages();
        return;
    }
}

// Hidden pages are told too, so none keeps the old source when it is shown later.
void CConvertDlg::NotifyPagesNewData()
{
    DbgTrace(3, "[CConvertDlg::NotifyPagesNewData]");
    for (Format& f : m_formats)
        f.pPage->NotifyNewData();
}

void CConvertDlg::RefreshPages()
{
    DbgTrace(3, "[CConvertDlg::RefreshPages]");
    for (Format& f : m_formats)
        f.pPage->RefreshIfPending();
}

DWORD_PTR CConvertDlg::HelpTopic() const
{
    // The handle is tested first because the pages have no windows before OnInitDialog, and
    // GetStyle needs one.
    for (const Format& f : m_formats)
        if (f.pPage->GetSafeHwnd() && (f.pPage->GetStyle() & WS_VISIBLE))
            return f.nHelpTopic;
    return IDH_CONVERT;
}

BOOL CConvertDlg::OnHelpInfo(HELPINFO*)
{
    DbgTrace(3, "[CConvertDlg::OnHelpInfo]");
    HtmlHelp(HelpTopic()); // the help file's topic of that context number
    return TRUE;
}

// When several files are dropped, only the first is used. An empty name leaves both the document
// and the pages alone.
void CConvertDlg::OnDropFiles(HDROP hDropInfo)
{
    DbgTrace(3, "[CConvertDlg::OnDropFiles]");
    const CString strFile = TakeFirstDroppedFile(hDropInfo);
    if (strFile.IsEmpty())
        return;
    // The pages reload from whatever is the current document afterwards.
    OpenDroppedFile(strFile);
    NotifyPagesNewData();
}

// Virtual, so a derived dialog can open the file differently. The result is NULL when the document
// could not be opened; OnDropFiles does not depend on it.
CDocument* CConvertDlg::OpenDroppedFile(LPCTSTR pszFile)
{
    return AfxGetApp()->OpenDocumentFile(pszFile);
}
