// TipDlg.h: the tip of the day, one line at a time from "<Language>.tip" beside the program.
#pragma once
#include <afxwin.h>

#include <cstdio>

class CTipDlg : public CDialog
{
public:
    CTipDlg(CWnd* pParent = NULL);
    ~CTipDlg() override;
    BOOL m_bStartup;
    CString m_strTip;
    bool HasFile() const { return m_pFile != NULL; }
    void NextTip();

protected:
    FILE* m_pFile;
    HFONT m_hTipFont;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnNextTip();
    void OnPaint();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};

// At start-up, when the user wants tips.
void ShowTipAtStartup();
