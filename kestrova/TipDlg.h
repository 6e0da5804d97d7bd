// TipDlg.h: the "Tip of the Day" dialog. It shows one tip at a time from the file
// "tips.txt" in the program folder, one tip a line (lines beginning with a blank, a tab, a
// line feed or ";" are skipped), and keeps where the reader stopped and whether it comes
// up at start-up in the options TipDayFilePos, TipDayTimeStamp and TipDayStartUp.
//
// Constructing the dialog reads the next tip and destroying it stores the offset after
// it, whether or not the dialog was shown; a tips file with another creation time starts
// again at its first tip.
#pragma once

#include <afxwin.h>

#include <cstdio>

class CTipDlg : public CDialog
{
public:
    // pszTipsFile: the tips file; NULL for "tips.txt" in the program folder.
    explicit CTipDlg(LPCTSTR pszTipsFile = NULL);
    ~CTipDlg() override;

    BOOL m_bShowAtStartup;
    CString m_strTipText;

    // The time text of a file: its creation time as the C run time's ctime writes it,
    // without the trailing line end.
    static CString FileTimeText(FILE* pFile);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBnClickedNextTip();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

    void GetNextTipString(CString& strNext);

    FILE* m_pTipsFile;
};
