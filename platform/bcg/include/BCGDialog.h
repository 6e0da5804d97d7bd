// CBCGDialog: a dialog whose background is the visual manager's (when asked) or a colour of
// its own; static texts, check boxes and radio buttons sit on it transparently.
#pragma once
#include "BCGVisualManager.h"

class CBCGDialog : public CDialog
{
    DECLARE_DYNAMIC(CBCGDialog)
public:
    CBCGDialog();
    explicit CBCGDialog(UINT nIDTemplate, CWnd* pParent = NULL);
    explicit CBCGDialog(LPCTSTR lpszTemplateName, CWnd* pParent = NULL);

    // A plain colour behind everything (the About box is white).
    void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);
    // The visual manager's dialog colour instead of the system's.
    void EnableVisualManagerStyle(BOOL bEnable = TRUE);
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }

protected:
    // The brush of the background, NULL for the system's usual one.
    HBRUSH GetBackgroundBrush();
    CBrush m_brBkgr;
    COLORREF m_clrBkgr;
    BOOL m_bBackColor;
    BOOL m_bVisualManagerStyle;

    BOOL OnEraseBkgnd(CDC* pDC);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};
