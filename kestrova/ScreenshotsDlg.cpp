// ScreenshotsDlg.cpp: the screenshot settings dialog.
#include "ScreenshotsDlg.h"

#include <stdlib.h>

#include "AppWindows.h"
#include "Options.h"
#include "dbg_util.h"

BEGIN_MESSAGE_MAP(CScreenshotsDlg, CDialog)
    ON_BN_CLICKED(IDC_SHOT_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CScreenshotsDlg::CScreenshotsDlg(CWnd* pParent)
    : CDialog(IDD_SCREENSHOTS, pParent), m_nFormat(1), m_bSound(TRUE), m_nCount(1), m_bSubdir(TRUE)
{
}

void CScreenshotsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHOT_FORMAT, m_wndFormat);
    DDX_Text(pDX, IDC_SHOT_PATH, m_strPath);
    DDX_Text(pDX, IDC_SHOT_PREFIX, m_strPrefix);
    DDX_Check(pDX, IDC_SHOT_SOUND, m_bSound);
    DDX_Check(pDX, IDC_SHOT_SUBDIR, m_bSubdir);
    DDX_Text(pDX, IDC_SHOT_COUNT, m_strCount);
    DDV_MaxChars(pDX, m_strCount, 2);
}

BOOL CScreenshotsDlg::OnInitDialog()
{
    DbgTrace(3, "[CScreenshotsDlg::OnInitDialog]");
    CDialog::OnInitDialog();
    for (LPCTSTR pszFormat : {_T("BMP"), _T("JPEG"), _T("GIF")})
        m_wndFormat.AddString(pszFormat);
    m_wndFormat.SetCurSel(m_nFormat);
    m_nCount = static_cast<int>(g_Options.get_ScreenshotCount());
    m_strCount.Format(_T("%d"), m_nCount);
    UpdateData(FALSE);
    return TRUE;
}

void CScreenshotsDlg::OnBrowse()
{
    CString strPath = GetSHPath(m_hWnd);
    if (!strPath.IsEmpty())
        SetDlgItemText(IDC_SHOT_PATH, strPath);
}

void CScreenshotsDlg::OnOK()
{
    DbgTrace(3, "[CScreenshotsDlg::OnOK]");
    if (!UpdateData(TRUE))
        return;
    // A format the list does not show (an unknown code) stays as it was.
    if (m_wndFormat.GetCurSel() >= 0)
        m_nFormat = m_wndFormat.GetCurSel();
    m_nCount = _ttoi(m_strCount);
    EndDialog(IDOK);
}
