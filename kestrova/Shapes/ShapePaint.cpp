// ShapePaint.cpp: painting a note, and its reduced copy for the library preview.
#include "Shape.h"

#include "dbg_util.h"

#include <math.h>

namespace
{
const COLORREF PREVIEW_KEY = RGB(192, 192, 192); // shows the button face in the preview
const double PREVIEW_BUDGET = 4096.0 * 4096.0;   // pixels a preview paints at most

// The bitmap at (x, y) in the size asked for, its pixels of the key colour left out: the
// destination shows through them.
void DrawBitmapTransparent(CDC* pDC, HBITMAP hBitmap, int nBitmapWidth, int nBitmapHeight, int x, int y, int nWidth,
                           int nHeight, COLORREF crKey)
{
    if (nWidth <= 0 || nHeight <= 0)
        return;
    CDC dcImage;
    dcImage.CreateCompatibleDC(pDC);
    HGDIOBJ hOldImage = ::SelectObject(dcImage.GetSafeHdc(), hBitmap);
    CDC dcSized;
    CBitmap bmSized;
    CDC* pSource = &dcImage;
    HGDIOBJ hOldSized = NULL;
    if (nWidth != nBitmapWidth || nHeight != nBitmapHeight) {
        dcSized.CreateCompatibleDC(pDC);
        bmSized.CreateCompatibleBitmap(pDC, nWidth, nHeight);
        hOldSized = ::SelectObject(dcSized.GetSafeHdc(), bmSized.m_hObject);
        ::SetStretchBltMode(dcSized.GetSafeHdc(), HALFTONE);
        ::SetBrushOrgEx(dcSized.GetSafeHdc(), 0, 0, NULL);
        dcSized.StretchBlt(0, 0, nWidth, nHeight, &dcImage, 0, 0, nBitmapWidth, nBitmapHeight, SRCCOPY);
        pSource = &dcSized;
    }
    // The mask: white where the image has the key colour, black elsewhere.
    CDC dcMask;
    dcMask.CreateCompatibleDC(pDC);
    CBitmap bmMask;
    bmMask.CreateBitmap(nWidth, nHeight, 1, 1, NULL);
    HGDIOBJ hOldMask = ::SelectObject(dcMask.GetSafeHdc(), bmMask.m_hObject);
    COLORREF crOldSourceBk = pSource->SetBkColor(crKey);
    dcMask.BitBlt(0, 0, nWidth, nHeight, pSource, 0, 0, SRCCOPY);
    pSource->SetBkColor(crOldSourceBk);
    // Image, mask, image: the key's pixels come out as the destination was.
    COLORREF crOldBk = pDC->SetBkColor(RGB(255, 255, 255));
    COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
    pDC->BitBlt(x, y, nWidth, nHeight, pSource, 0, 0, SRCINVERT);
    pDC->BitBlt(x, y, nWidth, nHeight, &dcMask, 0, 0, SRCAND);
    pDC->BitBlt(x, y, nWidth, nHeight, pSource, 0, 0, SRCINVERT);
    pDC->SetBkColor(crOldBk);
    pDC->SetTextColor(crOldText);
    ::SelectObject(dcMask.GetSafeHdc(), hOldMask);
    if (hOldSized != NULL)
        ::SelectObject(dcSized.GetSafeHdc(), hOldSized);
    ::SelectObject(dcImage.GetSafeHdc(), hOldImage);
}
} // namespace

void CShape::DrawShape(CDC* pDC, const CRect& rectTarget)
{
    int w = rectTarget.Width(), h = rectTarget.Height();
    // The background: the picture stretched from its base size, or the fill colour.
    if (m_hBitmap != NULL) {
        CDC dcPicture;
        dcPicture.CreateCompatibleDC(pDC);
        HGDIOBJ hOld = ::SelectObject(dcPicture.GetSafeHdc(), m_hBitmap);
        pDC->StretchBlt(0, 0, w, h, &dcPicture, 0, 0, m_rectBase.Width(), m_rectBase.Height(), SRCCOPY);
        ::SelectObject(dcPicture.GetSafeHdc(), hOld);
    } else {
        pDC->FillSolidRect(0, 0, w, h, m_crFill);
    }
    // The text, before the border: a border over the text hides it.
    {
        CSelectGuard font(pDC->GetSafeHdc(), m_font.m_hObject);
        int nOldMode = pDC->SetBkMode(TRANSPARENT);
        COLORREF crOld = pDC->SetTextColor(m_crText);
        CRect rectText = m_tracker.m_rect;
        pDC->DrawText(m_strText, &rectText, (UINT)m_nHorzAlign | DT_WORDBREAK | DT_VCENTER);
        pDC->SetTextColor(crOld);
        pDC->SetBkMode(nOldMode);
    }
    if (m_nType != TYPE_SHAPE || !m_bBorder)
        return;
    CPen pen;
    pen.CreatePen(PS_SOLID, m_nBorderWidth, m_crBorder);
    CSelectGuard penGuard(pDC->GetSafeHdc(), pen.m_hObject);
    CSelectGuard brushGuard(pDC->GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
    int d = m_nBorderWidth / 2;
    if (m_nKind == KIND_ROUND_RECTANGLE) {
        int c = CornerDiameter(w, h);
        pDC->RoundRect(d, d, w - d, h - d, c, c);
    } else if (m_nKind == KIND_ELLIPSE) {
        pDC->Ellipse(d, d, w - d, h - d);
    } else {
        pDC->Rectangle(d, d, w - d, h - d);
    }
}

void CShape::StretchShapeTransparent(const CRect& rectTarget, CShape* pShape, CDC* pDC)
{
    DbgTrace(3, "[CShape::StretchShapeTransparent]");
    ::FillRect(pDC->GetSafeHdc(), &rectTarget, (HBRUSH)(UINT_PTR)(COLOR_BTNFACE + 1));
    if (pShape == NULL || pShape->m_hWnd == NULL)
        return;
    CRect rectClient;
    pShape->GetClientRect(&rectClient);
    int cw = rectClient.Width(), ch = rectClient.Height();
    if (cw <= 0 || ch <= 0)
        return;
    // The note painted off the screen in its own size, then reduced (never enlarged). A note
    // larger than the budget is painted smaller at once, through the device's mapping.
    int nPaintWidth = cw, nPaintHeight = ch;
    if ((double)cw * ch > PREVIEW_BUDGET) {
        double k = sqrt(PREVIEW_BUDGET / ((double)cw * ch));
        nPaintWidth = (int)(cw * k) + 1;
        nPaintHeight = (int)(ch * k) + 1;
    }
    CDC dc;
    dc.CreateCompatibleDC(pDC);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(pDC, nPaintWidth, nPaintHeight);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), bitmap.m_hObject);
    if (nPaintWidth != cw) {
        ::SetMapMode(dc.GetSafeHdc(), MM_ANISOTROPIC);
        ::SetWindowExtEx(dc.GetSafeHdc(), cw, ch, NULL);
        ::SetViewportExtEx(dc.GetSafeHdc(), nPaintWidth, nPaintHeight, NULL);
    }
    pShape->DrawShape(&dc, rectClient);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    double s = (double)rectTarget.Width() / cw;
    if ((double)rectTarget.Height() / ch < s)
        s = (double)rectTarget.Height() / ch;
    if (s > 1.0)
        s = 1.0;
    int nWidth = (int)(cw * s), nHeight = (int)(ch * s);
    int x = rectTarget.left + (rectTarget.Width() - nWidth) / 2;
    int y = rectTarget.top + (rectTarget.Height() - nHeight) / 2;
    DrawBitmapTransparent(pDC, (HBITMAP)bitmap.m_hObject, nPaintWidth, nPaintHeight, x, y, nWidth, nHeight,
                          PREVIEW_KEY);
}

void CShape::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    DrawShape(&dc, rect);
    if (m_bEditing)
        m_tracker.Draw(&dc);
}

BOOL CShape::OnEraseBkgnd(CDC*)
{
    return TRUE; // every pixel is painted in OnPaint
}
