// CBCGButton's picture: its images for the normal, hot, disabled and checked states, and where picture and text go.
#include "BCGCB.h"
#include <algorithm>

namespace
{
const int cxImageGap = 4; // between the picture and the text

HBITMAP LoadBitmapResource(UINT uiResId)
{
    if (uiResId == 0)
        return NULL;
    return (HBITMAP)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(uiResId), IMAGE_BITMAP, 0, 0,
                                 LR_CREATEDIBSECTION);
}

CSize IconSize(HICON hIcon)
{
    ICONINFO info = {};
    if (hIcon == NULL || !::GetIconInfo(hIcon, &info))
        return CSize(0, 0);
    BITMAP bm = {};
    ::GetObjectA(info.hbmMask, sizeof bm, &bm);
    CSize size(bm.bmWidth, info.hbmColor != NULL ? bm.bmHeight : bm.bmHeight / 2);
    if (info.hbmColor != NULL)
        ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return size;
}
} // namespace

void CBCGButton::ClearImages()
{
    // The checked picture is set apart and stays.
    for (int i = IMAGE_NORMAL; i <= IMAGE_DISABLED; i++)
        m_Images[i].DeleteImageList();
    m_sizeImage = CSize(0, 0);
}

void CBCGButton::SetImage(HBITMAP hBitmap, BOOL bAutoDestroy, HBITMAP hBitmapHot, HBITMAP hBitmapDisabled)
{
    ClearImages();
    HBITMAP bitmaps[] = {hBitmap, hBitmapHot, hBitmapDisabled};
    if (hBitmap != NULL && BCGAddMaskedImages(m_Images[IMAGE_NORMAL], hBitmap) >= 0) {
        BITMAP bm;
        ::GetObjectA(hBitmap, sizeof bm, &bm);
        m_sizeImage = CSize(bm.bmWidth, bm.bmHeight);
        // The other states at the normal image's size.
        for (int i = IMAGE_HOT; i <= IMAGE_DISABLED; i++) {
            if (bitmaps[i] != NULL && BCGAddMaskedImages(m_Images[i], bitmaps[i], m_sizeImage) < 0)
                m_Images[i].DeleteImageList();
        }
    }
    if (bAutoDestroy) {
        for (HBITMAP hbm : bitmaps) {
            if (hbm != NULL)
                ::DeleteObject(hbm);
        }
    }
    if (m_hWnd != NULL)
        Invalidate();
}

void CBCGButton::SetImage(HICON hIcon, BOOL bAutoDestroy, HICON hIconHot, HICON hIconDisabled)
{
    ClearImages();
    HICON icons[] = {hIcon, hIconHot, hIconDisabled};
    m_sizeImage = IconSize(hIcon);
    for (int i = 0; i <= IMAGE_DISABLED && m_sizeImage.cx > 0; i++) {
        if (icons[i] == NULL)
            continue;
        m_Images[i].Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR24 | ILC_MASK, 0, 1);
        if (m_Images[i].Add(icons[i]) < 0)
            m_Images[i].DeleteImageList();
    }
    if (!HasImage())
        ClearImages();
    if (bAutoDestroy) {
        for (HICON hicon : icons) {
            if (hicon != NULL)
                ::DestroyIcon(hicon);
        }
    }
    if (m_hWnd != NULL)
        Invalidate();
}

void CBCGButton::SetImage(UINT uiBmpResId, UINT uiBmpHotResId, UINT uiBmpDsblResID)
{
    SetImage(LoadBitmapResource(uiBmpResId), TRUE, LoadBitmapResource(uiBmpHotResId),
             LoadBitmapResource(uiBmpDsblResID));
}

void CBCGButton::SetCheckedImage(UINT uiBmpResId)
{
    m_Images[IMAGE_CHECKED].DeleteImageList();
    HBITMAP hBitmap = LoadBitmapResource(uiBmpResId);
    if (hBitmap != NULL) {
        if (BCGAddMaskedImages(m_Images[IMAGE_CHECKED], hBitmap, HasImage() ? m_sizeImage : CSize(0, 0)) < 0)
            m_Images[IMAGE_CHECKED].DeleteImageList();
        ::DeleteObject(hBitmap);
    }
    if (m_hWnd != NULL)
        Invalidate();
}

CSize CBCGButton::GetContentSize(CDC* pDC)
{
    CString strText;
    GetWindowText(strText);
    CSize sizeText(0, 0);
    if (!strText.IsEmpty()) {
        CSelectGuard font(pDC->m_hDC, GetTextFont()->m_hObject);
        CRect rectText(0, 0, 0, 0);
        pDC->DrawText(strText, &rectText, DT_CALCRECT | DT_SINGLELINE);
        sizeText = rectText.Size();
    }
    if (!HasImage())
        return sizeText;
    int nGap = sizeText.cx > 0 ? cxImageGap : 0;
    if (m_bTopImage)
        return CSize(std::max<int>(m_sizeImage.cx, sizeText.cx), m_sizeImage.cy + nGap + sizeText.cy);
    return CSize(m_sizeImage.cx + nGap + sizeText.cx, std::max<int>(m_sizeImage.cy, sizeText.cy));
}

void CBCGButton::LayOutContent(CDC* pDC, const CRect& rect, CRect& rectImage, CRect& rectText)
{
    CSize sizeContent = GetContentSize(pDC);
    CRect rectContent(
        CPoint(rect.left + (rect.Width() - sizeContent.cx) / 2, rect.top + (rect.Height() - sizeContent.cy) / 2),
        sizeContent);
    if (!HasImage()) {
        rectImage.SetRectEmpty();
        rectText = rect;
        return;
    }
    rectText = rectContent;
    CString strText;
    GetWindowText(strText);
    if ((m_bCheckButton || m_bRadioButton) && !m_bTopImage && !m_bRightImage && !strText.IsEmpty()) {
        // A check box's or radio button's picture stands where its box would: at the left.
        rectImage = CRect(CPoint(rect.left + cxImageGap, rect.top + (rect.Height() - m_sizeImage.cy) / 2), m_sizeImage);
        rectText = CRect(rectImage.right + cxImageGap, rect.top, rect.right, rect.bottom);
    } else if (m_bTopImage) {
        rectImage =
            CRect(CPoint(rectContent.left + (sizeContent.cx - m_sizeImage.cx) / 2, rectContent.top), m_sizeImage);
        rectText.top = rectImage.bottom + cxImageGap;
    } else if (m_bRightImage) {
        rectImage =
            CRect(CPoint(rectContent.right - m_sizeImage.cx, rectContent.top + (sizeContent.cy - m_sizeImage.cy) / 2),
                  m_sizeImage);
        rectText.right = rectImage.left - cxImageGap;
    } else {
        rectImage =
            CRect(CPoint(rectContent.left, rectContent.top + (sizeContent.cy - m_sizeImage.cy) / 2), m_sizeImage);
        rectText.left = rectImage.right + cxImageGap;
    }
}

void CBCGButton::DrawImage(CDC* pDC, const CRect& rectImage, UINT uiState)
{
    if (!HasImage())
        return;
    if (uiState & ODS_DISABLED) {
        if (m_Images[IMAGE_DISABLED].m_hImageList != NULL) {
            ImageList_Draw(m_Images[IMAGE_DISABLED], 0, pDC->m_hDC, rectImage.left, rectImage.top, ILD_TRANSPARENT);
            return;
        }
        // The normal image embossed in the shadow colour.
        HICON hIcon = ImageList_GetIcon(m_Images[IMAGE_NORMAL], 0, ILD_NORMAL);
        ::DrawStateA(pDC->m_hDC, NULL, NULL, (LPARAM)hIcon, 0, rectImage.left, rectImage.top, m_sizeImage.cx,
                     m_sizeImage.cy, DST_ICON | DSS_DISABLED);
        ::DestroyIcon(hIcon);
        return;
    }
    if (m_bChecked && m_Images[IMAGE_CHECKED].m_hImageList != NULL) {
        ImageList_Draw(m_Images[IMAGE_CHECKED], 0, pDC->m_hDC, rectImage.left, rectImage.top, ILD_TRANSPARENT);
        return;
    }
    BOOL bHot = (m_bHighlighted || (uiState & ODS_SELECTED)) && m_Images[IMAGE_HOT].m_hImageList != NULL;
    ImageList_Draw(m_Images[bHot ? IMAGE_HOT : IMAGE_NORMAL], 0, pDC->m_hDC, rectImage.left, rectImage.top,
                   ILD_TRANSPARENT);
}
