// The kit's shared look: system colours and fonts as the bars draw with them, the screen's
// colour depth, and the global clean-up.
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

struct CBCGGlobalData {
    CBCGGlobalData();

    // Refreshed when the system's colours or fonts change (and at first use).
    void UpdateSysColors();
    void UpdateFonts();
    void EnsureFonts()
    {
        if (fontRegular.m_hObject == NULL)
            UpdateFonts();
    }

    COLORREF clrBarFace, clrBarShadow, clrBarHilite, clrBarDkShadow, clrBarLight, clrBarText;
    COLORREF clrHilite, clrTextHilite, clrWindow, clrWindowText, clrGrayedText, clrHotText;
    CFont fontRegular; // the menu font
    CFont fontBold;
    CFont fontUnderline; // link buttons
    CFont fontCaption;   // caption bars: bold and larger
    int m_nBitsPerPixel; // of the screen
    int m_nTextHeight;   // of fontRegular, in pixels
};

extern CBCGGlobalData globalData;

// Frees what the kit made for the whole program (visual manager, context-menu and keyboard
// managers); the program calls it once at the end.
void BCGCBCleanUp();

// The colour between two others (nPercent of clr1).
COLORREF BCGBlendColors(COLORREF clr1, COLORREF clr2, int nPercent);
// A vertical (bHorz FALSE: top to bottom) or horizontal gradient.
void BCGFillGradient(CDC* pDC, const CRect& rect, COLORREF clrStart, COLORREF clrFinish, BOOL bHorz = FALSE);

// The kit's pictures: grey 192,192,192 is transparent in every bitmap that its bars and buttons
// show.
const COLORREF BCG_TRANSPARENT_COLOR = RGB(192, 192, 192);
// Adds the images of a bitmap, cut at sizeImage (the bitmap's own size when empty), to a list
// (made at that size when it has none yet), the transparent colour masked out. The index of the
// first image added, -1 on failure. The bitmap stays the caller's.
int BCGAddMaskedImages(CImageList& list, HBITMAP hBitmap, CSize sizeImage = CSize(0, 0));
