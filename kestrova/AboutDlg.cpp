// AboutDlg.cpp: the About box.
#include "AboutDlg.h"

#include "SysQueries.h"
#include "dbg_util.h"
#include "res/resource.h"

CAboutDlg::CAboutDlg() : CBCGDialog(IDD_ABOUTBOX)
{
    DbgTrace(3, "[CAboutDlg: Constructor]");
}

CAboutDlg::~CAboutDlg()
{
    DbgTrace(3, "[CAboutDlg: Destructor]");
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CBCGDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABOUT_MAIL, m_btnMail);
    DDX_Control(pDX, IDC_ABOUT_WEB, m_btnWeb);
}

BOOL CAboutDlg::OnInitDialog()
{
    DbgTrace(3, "[CAboutDlg::OnInitDialog]");
    CBCGDialog::OnInitDialog();
    CString strName, strVersion, strLegal;
    GetAppInfo(strName, strVersion, strLegal);
    SetDlgItemText(IDC_ABOUT_PRODUCT, strName + _T(" ") + strVersion);
    SetDlgItemText(IDC_ABOUT_LEGAL, strLegal);

    CString strWeb, strMail;
    strWeb.LoadString(IDS_MAKER_WEB_ADDRESS);
    strMail.LoadString(IDS_SUPPORT_ADDRESS);
    m_btnWeb.SetWindowText(strWeb);
    m_btnWeb.SetURL(strWeb);
    // The mail link shows the address and opens a message to it.
    m_btnMail.SetWindowText(strMail.Mid(strMail.Find(':') + 1));
    m_btnMail.SetURL(strMail);
    m_btnWeb.SizeToContent();
    m_btnMail.SizeToContent();
    SetBackgroundColor(RGB(255, 255, 255));
    return TRUE;
}
