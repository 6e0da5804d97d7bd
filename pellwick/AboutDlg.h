// AboutDlg.h: the about box, drawn over its picture with the version and a web link.
#pragma once
#include <afxwin.h>

class CPellwickAboutDlg : public CDialog
{
public:
    CPellwickAboutDlg(CWnd* pParent = NULL);
    ~CPellwickAboutDlg() override;
    CString m_strName, m_strVersion, m_strLegal, m_strLink;
    CRect m_rcLink;

protected:
    HBITMAP m_hBackground;
    HCURSOR m_hLink, m_hArrow;
    HFONT m_hFont, m_hLinkFont, m_hSmallFont;
    BOOL OnInitDialog() override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};

// The product name, version and legal notice of the program file's version block (read
// beside the program, whatever folder is current).
void GetVersionTexts(CString& strName, CString& strVersion, CString& strLegal);
