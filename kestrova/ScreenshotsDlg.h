// ScreenshotsDlg.h: the screenshot settings (Tools > Screenshots): the folder, the names'
// prefix, the format, a subfolder for each day, the sound and the number of pictures a
// snapshot takes. The caller fills the fields before DoModal and reads them after IDOK.
#pragma once

#include <afxwin.h>

#include "res/resource.h"

class CScreenshotsDlg : public CDialog
{
public:
    explicit CScreenshotsDlg(CWnd* pParent = NULL);

    CComboBox m_wndFormat;
    CString m_strPath;
    CString m_strPrefix;
    int m_nFormat; // the list's position: 0 BMP, 1 JPEG, 2 GIF
    BOOL m_bSound;
    int m_nCount;
    BOOL m_bSubdir;
    CString m_strCount; // at most two digits

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();
    DECLARE_MESSAGE_MAP()
};
