// CBCGColorPopup: the palette of a colour button.
#include "BCGCB.h"
#include "BCGColorButton.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CBCGColorPopup, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_CAPTURECHANGED()
    ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

namespace
{
const int MARGIN = 4;
const int CELL = 18;       // a colour cell with the gap around its swatch
const int BAR_HEIGHT = 22; // the "Automatic" and "Other" entries
} // namespace

CBCGColorPopup::CBCGColorPopup(CBCGColorButton* pButton)
    : m_pButton(pButton), m_sizeCell(CELL, CELL), m_nRows(0), m_nHighlighted(ENTRY_NONE), m_bClosing(FALSE)
{
    int nColumns = m_pButton->GetColumnsNumber();
    m_nRows = ((int)m_pButton->GetColors().size() + nColumns - 1) / nColumns;
}

CSize CBCGColorPopup::ClientSize() const
{
    int nWidth = 2 * MARGIN + m_pButton->GetColumnsNumber() * m_sizeCell.cx;
    int nHeight = 2 * MARGIN + m_nRows * m_sizeCell.cy;
    if (!m_pButton->GetAutomaticLabel().IsEmpty())
        nHeight += BAR_HEIGHT + MARGIN;
    if (!m_pButton->GetOtherLabel().IsEmpty())
        nHeight += BAR_HEIGHT + MARGIN;
    // Wide enough for the labels.
    CClientDC dc(NULL);
    CSelectGuard font(dc.m_hDC, globalData.fontRegular.m_hObject);
    for (const CString& str : {m_pButton->GetAutomaticLabel(), m_pButton->GetOtherLabel()}) {
        CRect rectText(0, 0, 0, 0);
        dc.DrawText(str, &rectText, DT_CALCRECT | DT_SINGLELINE);
        nWidth = std::max(nWidth, (int)rectText.Width() + 4 * MARGIN);
    }
    return CSize(nWidth, nHeight);
}

CRect CBCGColorPopup::GetEntryRect(int nEntry) const
{
    CSize size = ClientSize();
    int nTop = MARGIN;
    BOOL bAutomatic = !m_pButton->GetAutomaticLabel().IsEmpty();
    if (nEntry == ENTRY_AUTOMATIC)
        return bAutomatic ? CRect(MARGIN, nTop, size.cx - MARGIN, nTop + BAR_HEIGHT) : CRect(0, 0, 0, 0);
    if (bAutomatic)
        nTop += BAR_HEIGHT + MARGIN;
    if (nEntry == ENTRY_OTHER) {
        if (m_pButton->GetOtherLabel().IsEmpty())
            return CRect(0, 0, 0, 0);
        int nOtherTop = nTop + m_nRows * m_sizeCell.cy + MARGIN;
        return CRect(MARGIN, nOtherTop, size.cx - MARGIN, nOtherTop + BAR_HEIGHT);
    }
    if (nEntry < 0 || nEntry >= (int)m_pButton->GetColors().size())
        return CRect(0, 0, 0, 0);
    int nColumns = m_pButton->GetColumnsNumber();
    int x = MARGIN + (nEntry % nColumns) * m_sizeCell.cx;
    int y = nTop + (nEntry / nColumns) * m_sizeCell.cy;
    return CRect(x, y, x + m_sizeCell.cx, y + m_sizeCell.cy);
}

int CBCGColorPopup::EntryAt(CPoint point) const
{
    for (int nEntry = ENTRY_OTHER; nEntry < (int)m_pButton->GetColors().size(); ++nEntry) {
        if (GetEntryRect(nEntry).PtInRect(point))
            return nEntry;
    }
    return ENTRY_NONE;
}

BOOL CBCGColorPopup::Create(CPoint ptTopLeft)
{
    CSize size = ClientSize();
    CRect rect(ptTopLeft, size);
    ::AdjustWindowRectEx(&rect, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW);
    rect.OffsetRect(ptTopLeft.x - rect.left, ptTopLeft.y - rect.top);
    // Inside the screen: above the button when there is no room below it.
    int cxScreen = ::GetSystemMetrics(SM_CXSCREEN), cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    if (rect.bottom > cyScreen) {
        CRect rectButton;
        m_pButton->GetWindowRect(&rectButton);
        rect.OffsetRect(0, rectButton.top - rect.bottom);
    }
    if (rect.right > cxScreen)
        rect.OffsetRect(cxScreen - rect.right, 0);
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorA(NULL, IDC_ARROW)),
                  NULL, WS_POPUP | WS_BORDER, rect, NULL, 0))
        return FALSE;
    ShowWindow(SW_SHOWNOACTIVATE);
    UpdateWindow();
    SetCapture();
    return TRUE;
}

void CBCGColorPopup::DrawEntry(CDC* pDC, int nEntry)
{
    CRect rect = GetEntryRect(nEntry);
    if (rect.IsRectEmpty())
        return;
    BOOL bHot = nEntry == m_nHighlighted;
    pDC->FillSolidRect(&rect, bHot ? globalData.clrHilite : globalData.clrBarFace);
    if (nEntry >= 0) {
        CRect rectSwatch = rect;
        rectSwatch.DeflateRect(3, 3);
        pDC->FillSolidRect(&rectSwatch, m_pButton->GetColors()[nEntry]);
        pDC->Draw3dRect(&rectSwatch, globalData.clrBarShadow, globalData.clrBarShadow);
        return;
    }
    CSelectGuard font(pDC->m_hDC, globalData.fontRegular.m_hObject);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(bHot ? globalData.clrTextHilite : globalData.clrBarText);
    pDC->DrawText(nEntry == ENTRY_OTHER ? m_pButton->GetOtherLabel() : m_pButton->GetAutomaticLabel(), &rect,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->Draw3dRect(&rect, globalData.clrBarShadow, globalData.clrBarShadow);
}

void CBCGColorPopup::OnPaint()
{
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(&rectClient);
    dc.FillSolidRect(&rectClient, globalData.clrBarFace);
    for (int nEntry = ENTRY_OTHER; nEntry < (int)m_pButton->GetColors().size(); ++nEntry)
        DrawEntry(&dc, nEntry);
}

void CBCGColorPopup::OnMouseMove(UINT, CPoint point)
{
    int nEntry = EntryAt(point);
    if (nEntry == m_nHighlighted)
        return;
    m_nHighlighted = nEntry;
    Invalidate(FALSE);
}

void CBCGColorPopup::OnLButtonDown(UINT, CPoint point)
{
    // A press anywhere else closes the palette; inside it, the release chooses.
    CRect rectClient;
    GetClientRect(&rectClient);
    if (!rectClient.PtInRect(point))
        Close(ENTRY_NONE);
}

void CBCGColorPopup::OnLButtonUp(UINT, CPoint point)
{
    int nEntry = EntryAt(point);
    if (nEntry != ENTRY_NONE)
        Close(nEntry);
}

void CBCGColorPopup::OnKeyDown(UINT nChar, UINT, UINT)
{
    int nCount = (int)m_pButton->GetColors().size();
    int nColumns = m_pButton->GetColumnsNumber();
    int nEntry = m_nHighlighted >= 0 ? m_nHighlighted : 0;
    switch (nChar) {
    case VK_ESCAPE:
        Close(ENTRY_NONE);
        return;
    case VK_RETURN:
    case VK_SPACE:
        if (m_nHighlighted != ENTRY_NONE)
            Close(m_nHighlighted);
        return;
    case VK_LEFT:
        nEntry = std::max(nEntry - 1, 0);
        break;
    case VK_RIGHT:
        nEntry = std::min(nEntry + 1, nCount - 1);
        break;
    case VK_UP:
        nEntry = nEntry - nColumns >= 0 ? nEntry - nColumns : nEntry;
        break;
    case VK_DOWN:
        nEntry = nEntry + nColumns < nCount ? nEntry + nColumns : nEntry;
        break;
    default:
        return;
    }
    m_nHighlighted = nEntry;
    Invalidate(FALSE);
}

void CBCGColorPopup::OnCaptureChanged(CWnd* pWnd)
{
    // Another window took the mouse: the palette is done with.
    if (pWnd != this)
        Close(ENTRY_NONE);
}

void CBCGColorPopup::OnActivateApp(BOOL bActive, DWORD)
{
    if (!bActive)
        Close(ENTRY_NONE);
}

void CBCGColorPopup::Close(int nEntry)
{
    if (m_bClosing)
        return;
    m_bClosing = TRUE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    CBCGColorButton* pButton = m_pButton;
    COLORREF color = CLR_NONE;
    if (nEntry >= 0)
        color = pButton->GetColors()[nEntry];
    else if (nEntry == ENTRY_AUTOMATIC)
        color = CLR_DEFAULT;
    DestroyWindow(); // deletes this object
    pButton->OnPaletteClosed(color, nEntry == ENTRY_OTHER);
}

void CBCGColorPopup::PostNcDestroy()
{
    delete this;
}
