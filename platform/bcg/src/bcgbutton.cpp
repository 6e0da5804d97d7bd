// CBCGButton and CBCGURLLinkButton.
#include "BCGCB.h"
#include <shellapi.h>

IMPLEMENT_DYNAMIC(CBCGButton, CButton)
IMPLEMENT_DYNAMIC(CBCGURLLinkButton, CBCGButton)

BEGIN_MESSAGE_MAP(CBCGButton, CButton)
ON_WM_MOUSEMOVE()
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

CBCGButton::CBCGButton() : m_bHighlighted(FALSE), m_bTracking(FALSE), m_pToolTip(NULL) {}

void CBCGButton::PreSubclassWindow()
{
    // The kit draws its buttons itself.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    globalData.EnsureFonts();
    CButton::PreSubclassWindow();
}

void CBCGButton::SetTooltip(LPCTSTR lpszToolTipText)
{
    m_strToolTip = lpszToolTipText != NULL ? lpszToolTipText : "";
    if (m_hWnd == NULL)
        return;
    if (m_pToolTip == NULL) {
        m_pToolTip = new CToolTipCtrl;
        m_pToolTip->Create(this, TTS_ALWAYSTIP);
        m_pToolTip->AddTool(this, m_strToolTip);
        m_pToolTip->Activate(TRUE);
    } else {
        m_pToolTip->UpdateTipText(m_strToolTip, this);
    }
}

BOOL CBCGButton::PreTranslateMessage(MSG* pMsg)
{
    if (m_pToolTip != NULL && m_pToolTip->m_hWnd != NULL && pMsg->message >= WM_MOUSEFIRST &&
        pMsg->message <= WM_MOUSELAST)
        m_pToolTip->RelayEvent(pMsg);
    return CButton::PreTranslateMessage(pMsg);
}

void CBCGButton::OnDestroy()
{
    delete m_pToolTip;
    m_pToolTip = NULL;
    CButton::OnDestroy();
}

CSize CBCGButton::SizeToContent(BOOL bCalcOnly)
{
    CString strText;
    GetWindowText(strText);
    CClientDC dc(this);
    CSelectGuard font(dc.m_hDC, GetTextFont()->m_hObject);
    CRect rectText(0, 0, 0, 0);
    dc.DrawText(strText, &rectText, DT_CALCRECT | DT_SINGLELINE);
    CSize size(rectText.Width() + 8, rectText.Height() + 6);
    if (!bCalcOnly)
        SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

BOOL CBCGButton::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CBCGButton::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bHighlighted) {
        m_bHighlighted = TRUE;
        Invalidate();
    }
    if (!m_bTracking) {
        TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE, m_hWnd, 0};
        m_bTracking = ::TrackMouseEvent(&tme);
    }
    CButton::OnMouseMove(nFlags, point);
}

LRESULT CBCGButton::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracking = FALSE;
    if (m_bHighlighted) {
        m_bHighlighted = FALSE;
        Invalidate();
    }
    return 0;
}

void CBCGButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDCHandle dc(lpDIS->hDC);
    OnDraw(&dc, lpDIS->rcItem, lpDIS->itemState);
}

void CBCGButton::DrawFace(CDC* pDC, const CRect& rect, UINT uiState)
{
    // The parent's background behind the button (its WM_CTLCOLORBTN brush).
    HBRUSH hbr = (HBRUSH)::SendMessageA(::GetParent(m_hWnd), WM_CTLCOLORBTN, (WPARAM)pDC->m_hDC, (LPARAM)m_hWnd);
    if (hbr != NULL)
        ::FillRect(pDC->m_hDC, &rect, hbr);
    else
        pDC->FillSolidRect(&rect, globalData.clrBarFace);
    if (uiState & ODS_SELECTED)
        pDC->Draw3dRect(&rect, globalData.clrBarShadow, globalData.clrBarHilite);
    else if (m_bHighlighted)
        pDC->Draw3dRect(&rect, globalData.clrBarHilite, globalData.clrBarShadow);
}

void CBCGButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState)
{
    DrawFace(pDC, rect, uiState);
    BOOL bPressed = (uiState & ODS_SELECTED) != 0;
    CString strText;
    GetWindowText(strText);
    CRect rectText = rect;
    if (bPressed)
        rectText.OffsetRect(1, 1);
    CSelectGuard font(pDC->m_hDC, GetTextFont()->m_hObject);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor((uiState & ODS_DISABLED) ? globalData.clrGrayedText : globalData.clrBarText);
    pDC->DrawText(strText, &rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (uiState & ODS_FOCUS) {
        CRect rectFocus = rect;
        rectFocus.DeflateRect(3, 3);
        pDC->DrawFocusRect(&rectFocus);
    }
}

// ---- link buttons -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBCGURLLinkButton, CBCGButton)
ON_WM_SETCURSOR()
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CBCGURLLinkButton::CBCGURLLinkButton() : m_bVisited(FALSE) {}

CString CBCGURLLinkButton::GetTarget() const
{
    CString strTarget = m_strURL;
    if (strTarget.IsEmpty())
        GetWindowText(strTarget);
    return m_strPrefix + strTarget;
}

void CBCGURLLinkButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState)
{
    HBRUSH hbr = (HBRUSH)::SendMessageA(::GetParent(m_hWnd), WM_CTLCOLORBTN, (WPARAM)pDC->m_hDC, (LPARAM)m_hWnd);
    if (hbr != NULL)
        ::FillRect(pDC->m_hDC, &rect, hbr);
    CString strText;
    GetWindowText(strText);
    CSelectGuard font(pDC->m_hDC, globalData.fontUnderline.m_hObject);
    pDC->SetBkMode(TRANSPARENT);
    COLORREF clrLink = m_bHighlighted ? RGB(255, 0, 0) : m_bVisited ? RGB(128, 0, 128) : RGB(0, 0, 255);
    pDC->SetTextColor((uiState & ODS_DISABLED) ? globalData.clrGrayedText : clrLink);
    CRect rectText = rect;
    pDC->DrawText(strText, &rectText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (uiState & ODS_FOCUS)
        pDC->DrawFocusRect(&rect);
}

BOOL CBCGURLLinkButton::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursorA(NULL, IDC_HAND));
    return TRUE;
}

BOOL CBCGURLLinkButton::OnClicked()
{
    if (OnOpenURL())
        m_bVisited = TRUE;
    Invalidate();
    return FALSE; // the parent sees the click too
}

BOOL CBCGURLLinkButton::OnOpenURL()
{
    // Opening the address is what the user asked for by clicking.
    HINSTANCE hResult = ::ShellExecuteA(GetParent()->GetSafeHwnd(), NULL, GetTarget(), NULL, NULL, SW_SHOWNORMAL);
    return (INT_PTR)hResult > 32;
}
