// CBCGCaptionBar.
#include "BCGCB.h"

IMPLEMENT_DYNAMIC(CBCGCaptionBar, CControlBar)

BEGIN_MESSAGE_MAP(CBCGCaptionBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

CBCGCaptionBar::CBCGCaptionBar() : m_textAlignment(ALIGN_LEFT), m_nHeight(-1), m_nBorderSize(4), m_bFlatBorder(FALSE) {}

BOOL CBCGCaptionBar::Create(DWORD dwStyle, CWnd* pParentWnd, UINT uID, int nHeight)
{
    globalData.EnsureFonts();
    m_nHeight = nHeight;
    if ((dwStyle & CBRS_ALIGN_ANY) == 0)
        dwStyle |= CBRS_ALIGN_TOP;
    if (!CreateBar(AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_ARROW)), dwStyle, pParentWnd, uID))
        return FALSE;
    BCGRegisterControlBar(this);
    return TRUE;
}

void CBCGCaptionBar::SetText(const CString& strText, BarElementAlignment align)
{
    m_strText = strText;
    m_textAlignment = align;
    if (m_hWnd != NULL) {
        // The window text follows, so the caption reads like any window's text.
        ::DefWindowProcA(m_hWnd, WM_SETTEXT, 0, (LPARAM)(LPCTSTR)m_strText);
        Invalidate();
        UpdateWindow();
    }
}

void CBCGCaptionBar::SetFlatBorder(BOOL bFlat)
{
    m_bFlatBorder = bFlat;
    if (m_hWnd != NULL)
        Invalidate();
}

void CBCGCaptionBar::SetBorderSize(int nSize)
{
    m_nBorderSize = nSize;
}

CSize CBCGCaptionBar::CalcFixedLayout(BOOL, BOOL)
{
    int cy = m_nHeight;
    if (cy < 0) {
        // The text's height with the border around it.
        CClientDC dc(this);
        CSelectGuard font(dc.m_hDC, globalData.fontCaption.m_hObject);
        TEXTMETRICA tm;
        dc.GetTextMetrics(&tm);
        cy = tm.tmHeight + 2 * m_nBorderSize + 4;
    }
    return CSize(32767, cy);
}

BOOL CBCGCaptionBar::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CBCGCaptionBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    Invalidate();
}

void CBCGCaptionBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    CBCGVisualManager* pManager = CBCGVisualManager::GetInstance();
    pManager->OnFillCaptionBarBackground(&dc, this, rect);
    if (!m_bFlatBorder)
        dc.Draw3dRect(&rect, globalData.clrBarShadow, globalData.clrBarHilite);
    rect.DeflateRect(m_nBorderSize + 4, m_nBorderSize);
    CSelectGuard font(dc.m_hDC, globalData.fontCaption.m_hObject);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(pManager->GetCaptionBarTextColor(this));
    UINT nAlign = m_textAlignment == ALIGN_CENTER ? DT_CENTER : m_textAlignment == ALIGN_RIGHT ? DT_RIGHT : DT_LEFT;
    dc.DrawText(m_strText, &rect, nAlign | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

LRESULT CBCGCaptionBar::OnSetText(WPARAM, LPARAM lParam)
{
    SetText((LPCTSTR)lParam, m_textAlignment);
    return TRUE;
}
