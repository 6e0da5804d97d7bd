// BCMenu: measuring and drawing the owner-drawn items, and their mnemonics.
#include "BCMenu.h"

#include <commctrl.h>

namespace
{

const int IMAGE_COLUMN = 24; // the strip at the left for images and check marks
const int TEXT_GAP = 8;
const int SHORTCUT_GAP = 24;

HFONT MenuFont()
{
    static HFONT s_hFont = NULL;
    if (!s_hFont) {
        NONCLIENTMETRICSA ncm;
        memset(&ncm, 0, sizeof(ncm));
        ncm.cbSize = sizeof(ncm);
        ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
        s_hFont = ::CreateFontIndirectA(&ncm.lfMenuFont);
    }
    return s_hFont;
}

void SplitText(const CString& strText, CString& strLeft, CString& strRight)
{
    int nTab = strText.Find('\t');
    strLeft = nTab >= 0 ? strText.Left(nTab) : strText;
    strRight = nTab >= 0 ? strText.Mid(nTab + 1) : CString();
    strRight.Trim();
}

COLORREF Mix(COLORREF a, COLORREF b, int nPercentA)
{
    return RGB((GetRValue(a) * nPercentA + GetRValue(b) * (100 - nPercentA)) / 100,
               (GetGValue(a) * nPercentA + GetGValue(b) * (100 - nPercentA)) / 100,
               (GetBValue(a) * nPercentA + GetBValue(b) * (100 - nPercentA)) / 100);
}

void FillSolid(HDC hDC, const RECT& rc, COLORREF c)
{
    ::SetBkColor(hDC, c);
    ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
}

void DrawCheck(HDC hDC, const RECT& rcBox, COLORREF c)
{
    HPEN hPen = ::CreatePen(PS_SOLID, 1, c);
    HGDIOBJ hOld = ::SelectObject(hDC, hPen);
    int x = (rcBox.left + rcBox.right) / 2 - 4, y = (rcBox.top + rcBox.bottom) / 2 - 1;
    for (int k = 0; k < 3; ++k) {
        ::MoveToEx(hDC, x, y + k, NULL);
        ::LineTo(hDC, x + 2, y + 2 + k);
        ::LineTo(hDC, x + 7, y - 3 + k);
    }
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hPen);
}

} // namespace

void BCMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    const BCMenuData* pData = reinterpret_cast<const BCMenuData*>(lpMIS->itemData);
    if (!pData)
        return;
    if (pData->bSeparator) {
        lpMIS->itemWidth = 10;
        lpMIS->itemHeight = 6;
        return;
    }
    HDC hDC = ::GetDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, MenuFont());
    CString strLeft, strRight;
    SplitText(pData->strText, strLeft, strRight);
    RECT rcLeft = {0, 0, 0, 0}, rcRight = {0, 0, 0, 0};
    ::DrawTextA(hDC, strLeft, -1, &rcLeft, DT_SINGLELINE | DT_CALCRECT);
    if (!strRight.IsEmpty())
        ::DrawTextA(hDC, strRight, -1, &rcRight, DT_SINGLELINE | DT_CALCRECT);
    TEXTMETRICA tm;
    ::GetTextMetricsA(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(NULL, hDC);
    lpMIS->itemWidth =
        IMAGE_COLUMN + TEXT_GAP + rcLeft.right + (strRight.IsEmpty() ? 0 : SHORTCUT_GAP + rcRight.right) + TEXT_GAP;
    int nHeight = tm.tmHeight + 6;
    lpMIS->itemHeight = nHeight < 20 ? 20 : nHeight;
}

void BCMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    const BCMenuData* pData = reinterpret_cast<const BCMenuData*>(lpDIS->itemData);
    if (!pData || lpDIS->CtlType != ODT_MENU)
        return;
    HDC hDC = lpDIS->hDC;
    RECT rc = lpDIS->rcItem;
    bool bXP = GetMenuDrawMode() == BCMENU_DRAWMODE_XP;
    bool bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    bool bGrayed = (lpDIS->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    bool bChecked = (lpDIS->itemState & ODS_CHECKED) != 0;
    COLORREF clrMenu = ::GetSysColor(COLOR_MENU), clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    COLORREF clrStrip = bXP ? Mix(::GetSysColor(COLOR_3DFACE), RGB(255, 255, 255), 70) : clrMenu;
    COLORREF clrBack = bXP ? Mix(clrMenu, RGB(255, 255, 255), 30) : clrMenu;
    RECT rcStrip = rc;
    rcStrip.right = rc.left + IMAGE_COLUMN;
    FillSolid(hDC, rc, clrBack);
    FillSolid(hDC, rcStrip, clrStrip);
    if (pData->bSeparator) {
        RECT rcLine = rc;
        rcLine.left += bXP ? IMAGE_COLUMN + TEXT_GAP : 2;
        rcLine.top = (rc.top + rc.bottom) / 2;
        rcLine.bottom = rcLine.top + 1;
        FillSolid(hDC, rcLine, ::GetSysColor(COLOR_3DSHADOW));
        return;
    }
    if (bSelected && !bGrayed) {
        RECT rcSel = rc;
        if (bXP) {
            ::InflateRect(&rcSel, -1, 0);
            FillSolid(hDC, rcSel, Mix(clrHighlight, RGB(255, 255, 255), 30));
            HBRUSH hFrame = ::CreateSolidBrush(clrHighlight);
            ::FrameRect(hDC, &rcSel, hFrame);
            ::DeleteObject(hFrame);
        } else {
            FillSolid(hDC, rcSel, clrHighlight);
        }
    }
    RECT rcImage = {rc.left + 2, rc.top + 1, rc.left + IMAGE_COLUMN - 2, rc.bottom - 1};
    HIMAGELIST hImages = GetImageList();
    if (bChecked) {
        if (bXP) {
            FillSolid(hDC, rcImage, Mix(clrHighlight, RGB(255, 255, 255), 20));
        }
        if (pData->nImage < 0 || !hImages)
            DrawCheck(hDC, rcImage, bGrayed ? ::GetSysColor(COLOR_GRAYTEXT) : ::GetSysColor(COLOR_MENUTEXT));
    }
    if (pData->nImage >= 0 && hImages) {
        int cx = 16, cy = 16;
        ImageList_GetIconSize(hImages, &cx, &cy);
        int x = (rcImage.left + rcImage.right - cx) / 2, y = (rcImage.top + rcImage.bottom - cy) / 2;
        if (bGrayed) {
            IMAGELISTDRAWPARAMS params;
            memset(&params, 0, sizeof(params));
            params.cbSize = sizeof(params);
            params.himl = hImages;
            params.i = pData->nImage;
            params.hdcDst = hDC;
            params.x = x;
            params.y = y;
            params.rgbBk = CLR_NONE;
            params.rgbFg = CLR_NONE;
            params.fStyle = ILD_TRANSPARENT | ILD_BLEND50;
            ImageList_DrawIndirect(&params);
        } else {
            ImageList_Draw(hImages, pData->nImage, hDC, x, y, ILD_TRANSPARENT);
        }
    }
    CString strLeft, strRight;
    SplitText(pData->strText, strLeft, strRight);
    HGDIOBJ hOld = ::SelectObject(hDC, MenuFont());
    ::SetBkMode(hDC, TRANSPARENT);
    COLORREF clrText = bGrayed             ? ::GetSysColor(COLOR_GRAYTEXT)
                       : bSelected && !bXP ? ::GetSysColor(COLOR_HIGHLIGHTTEXT)
                                           : ::GetSysColor(COLOR_MENUTEXT);
    ::SetTextColor(hDC, clrText);
    RECT rcText = rc;
    rcText.left += IMAGE_COLUMN + TEXT_GAP;
    rcText.right -= TEXT_GAP;
    UINT nFormat = DT_SINGLELINE | DT_VCENTER | ((lpDIS->itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0);
    ::DrawTextA(hDC, strLeft, -1, &rcText, nFormat | DT_LEFT);
    if (!strRight.IsEmpty())
        ::DrawTextA(hDC, strRight, -1, &rcText, nFormat | DT_RIGHT);
    ::SelectObject(hDC, hOld);
}

LRESULT BCMenu::FindKeyboardShortcut(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    if (!pMenu || !pMenu->m_hMenu)
        return 0;
    HMENU hMenu = pMenu->m_hMenu;
    int nCount = ::GetMenuItemCount(hMenu);
    TCHAR cWanted = (TCHAR)(UINT_PTR)::CharLowerA((LPSTR)(UINT_PTR)(BYTE)nChar);
    for (int i = 0; i < nCount; ++i) {
        MENUITEMINFOA info;
        memset(&info, 0, sizeof(info));
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA | MIIM_TYPE;
        if (!::GetMenuItemInfoA(hMenu, i, TRUE, &info) || !(info.fType & MFT_OWNERDRAW) || !info.dwItemData)
            continue;
        const CString& strText = reinterpret_cast<const BCMenuData*>(info.dwItemData)->strText;
        int nAmp = strText.Find('&');
        while (nAmp >= 0 && nAmp + 1 < strText.GetLength() && strText[nAmp + 1] == '&')
            nAmp = strText.Find('&', nAmp + 2);
        if (nAmp < 0 || nAmp + 1 >= strText.GetLength())
            continue;
        TCHAR c = (TCHAR)(UINT_PTR)::CharLowerA((LPSTR)(UINT_PTR)(BYTE)strText[nAmp + 1]);
        if (c == cWanted)
            return MAKELRESULT(i, MNC_EXECUTE);
    }
    return 0;
}
