// The kit's shared colours and fonts, and the global clean-up.
#include "BCGCB.h"

CBCGGlobalData globalData;

CBCGGlobalData::CBCGGlobalData() : m_nBitsPerPixel(0), m_nTextHeight(0)
{
    UpdateSysColors();
}

void CBCGGlobalData::UpdateSysColors()
{
    clrBarFace = ::GetSysColor(COLOR_BTNFACE);
    clrBarShadow = ::GetSysColor(COLOR_BTNSHADOW);
    clrBarHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    clrBarDkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    clrBarLight = ::GetSysColor(COLOR_3DLIGHT);
    clrBarText = ::GetSysColor(COLOR_BTNTEXT);
    clrHilite = ::GetSysColor(COLOR_HIGHLIGHT);
    clrTextHilite = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    clrWindow = ::GetSysColor(COLOR_WINDOW);
    clrWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    clrGrayedText = ::GetSysColor(COLOR_GRAYTEXT);
    clrHotText = ::GetSysColor(COLOR_HOTLIGHT);
    HDC hDC = ::GetDC(NULL);
    m_nBitsPerPixel = ::GetDeviceCaps(hDC, BITSPIXEL) * ::GetDeviceCaps(hDC, PLANES);
    ::ReleaseDC(NULL, hDC);
}

void CBCGGlobalData::UpdateFonts()
{
    fontRegular.DeleteObject();
    fontBold.DeleteObject();
    fontUnderline.DeleteObject();
    fontCaption.DeleteObject();
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof ncm;
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    LOGFONTA lf = ncm.lfMenuFont;
    fontRegular.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    fontBold.CreateFontIndirect(&lf);
    lf = ncm.lfMenuFont;
    lf.lfUnderline = TRUE;
    fontUnderline.CreateFontIndirect(&lf);
    lf = ncm.lfMenuFont;
    lf.lfWeight = FW_BOLD;
    lf.lfHeight = lf.lfHeight * 3 / 2;
    fontCaption.CreateFontIndirect(&lf);
    HDC hDC = ::GetDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, fontRegular.m_hObject);
    TEXTMETRICA tm;
    ::GetTextMetricsA(hDC, &tm);
    m_nTextHeight = tm.tmHeight;
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(NULL, hDC);
}

COLORREF BCGBlendColors(COLORREF clr1, COLORREF clr2, int nPercent)
{
    auto mix = [nPercent](int a, int b) { return (a * nPercent + b * (100 - nPercent)) / 100; };
    return RGB(mix(GetRValue(clr1), GetRValue(clr2)), mix(GetGValue(clr1), GetGValue(clr2)),
               mix(GetBValue(clr1), GetBValue(clr2)));
}

void BCGFillGradient(CDC* pDC, const CRect& rect, COLORREF clrStart, COLORREF clrFinish, BOOL bHorz)
{
    int nSteps = bHorz ? rect.Width() : rect.Height();
    if (nSteps <= 0)
        return;
    for (int i = 0; i < nSteps; i++) {
        COLORREF clr = BCGBlendColors(clrFinish, clrStart, nSteps > 1 ? i * 100 / (nSteps - 1) : 0);
        if (bHorz)
            pDC->FillSolidRect(rect.left + i, rect.top, 1, rect.Height(), clr);
        else
            pDC->FillSolidRect(rect.left, rect.top + i, rect.Width(), 1, clr);
    }
}

void BCGCBCleanUp()
{
    CBCGVisualManager::DestroyInstance();
    CBCGWorkspace::DestroyManagers();
    CBCGToolBarImages::DestroyShared();
    globalData.fontRegular.DeleteObject();
    globalData.fontBold.DeleteObject();
    globalData.fontUnderline.DeleteObject();
    globalData.fontCaption.DeleteObject();
}

int BCGAddMaskedImages(CImageList& list, HBITMAP hBitmap, CSize sizeImage)
{
    BITMAP bm;
    if (hBitmap == NULL || ::GetObjectA(hBitmap, sizeof bm, &bm) == 0)
        return -1;
    if (sizeImage.cx <= 0 || sizeImage.cy <= 0)
        sizeImage = CSize(bm.bmWidth, bm.bmHeight);
    if (list.m_hImageList == NULL && !list.Create(sizeImage.cx, sizeImage.cy, ILC_COLOR24 | ILC_MASK, 0, 4))
        return -1;
    // The list changes the bitmap's transparent pixels: it works on a copy.
    HBITMAP hCopy = (HBITMAP)::CopyImage(hBitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    int iFirst = ImageList_AddMasked(list, hCopy != NULL ? hCopy : hBitmap, BCG_TRANSPARENT_COLOR);
    if (hCopy != NULL)
        ::DeleteObject(hCopy);
    return iFirst;
}
