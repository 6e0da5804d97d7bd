// ZoomPopupDlg.h: the zoom choice that drops down below the big tool bar's zoom button.
#pragma once
#include <afxwin.h>

class CZoomPopupDlg : public CDialog
{
public:
    explicit CZoomPopupDlg(CWnd* pParent);
    CPoint m_ptAt;
    CString m_strText;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelEndOk();
    DECLARE_MESSAGE_MAP()
};
