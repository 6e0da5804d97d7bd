// FtpSessionDlg.cpp: the dialog of one FTP connection.
#include "FtpSessionDlg.h"

#include "dbg_util.h"
#include "res/resource.h"

CFtpSessionDlg::CFtpSessionDlg(CWnd* pParent) : CGenericDialog(IDD_FTP_SESSION)
{
    DbgTrace(3, "[CFtpSessionDlg: Constructor]");
    m_pParentWnd = pParent;
}

CFtpSessionDlg::~CFtpSessionDlg()
{
    DbgTrace(3, "[CFtpSessionDlg: Destructor]");
}

void CFtpSessionDlg::SetRecord(const FtpSessionRecord& record)
{
    m_strName = record.strName;
    m_strFtpPath = record.strFtpPath;
    m_strHttpPath = record.strHttpPath;
    m_strUser = record.strUser;
    m_strPassword = record.strPassword;
}

void CFtpSessionDlg::GetRecord(FtpSessionRecord& record) const
{
    record.strName = m_strName;
    record.strFtpPath = m_strFtpPath;
    record.strHttpPath = m_strHttpPath;
    record.strUser = m_strUser;
    record.strPassword = m_strPassword;
}

void CFtpSessionDlg::DoDataExchange(CDataExchange* pDX)
{
    CGenericDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SESSION_NAME, m_strName);
    DDX_Text(pDX, IDC_SESSION_FTP_PATH, m_strFtpPath);
    DDX_Text(pDX, IDC_SESSION_HTTP_PATH, m_strHttpPath);
    DDX_Text(pDX, IDC_SESSION_USER, m_strUser);
    DDX_Text(pDX, IDC_SESSION_PASSWORD, m_strPassword);
}

BOOL CFtpSessionDlg::OnInitDialog()
{
    DbgTrace(3, "[CFtpSessionDlg::OnInitDialog]: %s", (LPCTSTR)m_strName);
    CGenericDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    return TRUE;
}
