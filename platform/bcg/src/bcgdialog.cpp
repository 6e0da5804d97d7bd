// CBCGDialog.
#include "BCGCB.h"

IMPLEMENT_DYNAMIC(CBCGDialog, CDialog)

BEGIN_MESSAGE_MAP(CBCGDialog, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CBCGDialog::CBCGDialog() : m_clrBkgr(0), m_bBackColor(FALSE), m_bVisualManagerStyle(FALSE) {}

CBCGDialog::CBCGDialog(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_clrBkgr(0), m_bBackColor(FALSE), m_bVisualManagerStyle(FALSE)
{
}

CBCGDialog::CBCGDialog(LPCTSTR lpszTemplateName, CWnd* pParent)
    : CDialog(lpszTemplateName, pParent), m_clrBkgr(0), m_bBackColor(FALSE), m_bVisualManagerStyle(FALSE)
{
}

void CBCGDialog::SetBackgroundColor(COLORREF color, BOOL bRepaint)
{
    m_brBkgr.DeleteObject();
    m_brBkgr.CreateSolidBrush(color);
    m_clrBkgr = color;
    m_bBackColor = TRUE;
    if (bRepaint && m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CBCGDialog::EnableVisualManagerStyle(BOOL bEnable)
{
    m_bVisualManagerStyle = bEnable;
    if (m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

HBRUSH CBCGDialog::GetBackgroundBrush()
{
    if (m_bBackColor)
        return (HBRUSH)m_brBkgr.m_hObject;
    if (m_bVisualManagerStyle) {
        COLORREF clr = CBCGVisualManager::GetInstance()->GetDialogBackColor();
        if (m_brBkgr.m_hObject == NULL || clr != m_clrBkgr) {
            m_brBkgr.DeleteObject();
            m_brBkgr.CreateSolidBrush(clr);
            m_clrBkgr = clr;
        }
        return (HBRUSH)m_brBkgr.m_hObject;
    }
    return NULL;
}

BOOL CBCGDialog::OnEraseBkgnd(CDC* pDC)
{
    HBRUSH hbr = GetBackgroundBrush();
    if (hbr == NULL)
        return CDialog::OnEraseBkgnd(pDC);
    CRect rect;
    GetClientRect(&rect);
    ::FillRect(pDC->m_hDC, &rect, hbr);
    return TRUE;
}

HBRUSH CBCGDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbr = GetBackgroundBrush();
    // Texts and buttons show the dialog's background; edits and lists keep their own.
    if (hbr != NULL && (nCtlColor == CTLCOLOR_DLG || nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_BTN)) {
        pDC->SetBkColor(m_clrBkgr);
        pDC->SetBkMode(TRANSPARENT);
        return hbr;
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
