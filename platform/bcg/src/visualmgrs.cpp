// The other four looks: Office XP, Office 2003, Windows XP and VS.NET 2005.
#include "BCGCB.h"

// Draws toolbars, buttons, separators, status panes and caption bars in four styles by overriding
// the drawing methods of a common manager class. The Office and VS.NET looks work out their
// colours in the constructor and keep them in members that the drawing methods read later. VS2005
// derives from 2003 and 2003 from XP, so the base constructors run first, each derived one
// overwrites what it wants changed, and an inherited method then paints in the derived colours.
// The Windows XP look stands apart: it blends from globalData on each call and keeps no colours
// here.
IMPLEMENT_DYNCREATE(CBCGVisualManagerXP, CBCGVisualManager)
IMPLEMENT_DYNCREATE(CBCGVisualManager2003, CBCGVisualManagerXP)
IMPLEMENT_DYNCREATE(CBCGWinXPVisualManager, CBCGVisualManager)
IMPLEMENT_DYNCREATE(CBCGVisualManagerVS2005, CBCGVisualManager2003)

// ---- Office XP --------------------------------------------------------------------------------

CBCGVisualManagerXP::CBCGVisualManagerXP()
{
    m_clrBarBkgnd = BCGBlendColors(globalData.clrBarFace, globalData.clrWindow, 40);
    m_clrHighlight = BCGBlendColors(globalData.clrHilite, globalData.clrWindow, 30);
    m_clrHighlightDn = BCGBlendColors(globalData.clrHilite, globalData.clrWindow, 50);
    m_clrMenuBorder = globalData.clrHilite;
    // Blends in m_clrBarBkgnd, so it has to come after that member is set.
    m_clrSeparator = BCGBlendColors(globalData.clrBarShadow, m_clrBarBkgnd, 60);
}

void CBCGVisualManagerXP::OnFillBarBackground(CDC* pDC, CWnd*, CRect rectClient)
{
    pDC->FillSolidRect(&rectClient, m_clrBarBkgnd);
}

// Deliberately empty: the bar's fill is left without a frame. The 2003 and VS2005 looks define no
// border of their own here, so they share this.
void CBCGVisualManagerXP::OnDrawBarBorder(CDC*, CWnd*, CRect&) {}

// The marks are 3 pixels long, 1 thick and 2 apart, and keep 3 pixels away from both ends. With
// bHorz, a grip from top 0 to bottom 22 gets marks at y = 3, 5, ... 17, eight in all; one 6 pixels
// high or less gets none.
void CBCGVisualManagerXP::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CWnd*)
{
    // A column (or row) of dots.
    COLORREF clr = globalData.clrBarShadow;
    if (bHorz) {
        for (int y = rectGripper.top + 3; y < rectGripper.bottom - 3; y += 2)
            pDC->FillSolidRect(rectGripper.left + 3, y, 3, 1, clr);
    } else {
        for (int x = rectGripper.left + 3; x < rectGripper.right - 3; x += 2)
            pDC->FillSolidRect(x, rectGripper.top + 3, 1, 3, clr);
    }
}

void CBCGVisualManagerXP::OnDrawSeparator(CDC* pDC, CWnd*, CRect rect, BOOL bHorz)
{
    // bHorz describes the bar, not the line: a horizontal bar gets a vertical line. In a rect 22
    // high the line is 18 long, leaving 2 pixels free at each end.
    if (bHorz)
        pDC->FillSolidRect(rect.CenterPoint().x, rect.top + 2, 1, rect.Height() - 4, m_clrSeparator);
    else
        pDC->FillSolidRect(rect.left + 2, rect.CenterPoint().y, rect.Width() - 4, 1, m_clrSeparator);
}

void CBCGVisualManagerXP::OnFillButtonInterior(CDC* pDC, CBCGToolbarButton* pButton, CRect rect, BCGBUTTON_STATE state)
{
    // Pressed is tested first, so a checked button still shows the darker colour while it is held
    // down. A regular, unchecked button is not painted at all, and the bar's background stays
    // visible through it.
    if (state == ButtonsIsPressed)
        pDC->FillSolidRect(&rect, m_clrHighlightDn);
    else if (state == ButtonsIsHighlighted || (pButton->m_nStyle & TBBS_CHECKED))
        pDC->FillSolidRect(&rect, m_clrHighlight);
}

void CBCGVisualManagerXP::OnDrawButtonBorder(CDC* pDC, CBCGToolbarButton* pButton, CRect rect, BCGBUTTON_STATE state)
{
    // Frames the same buttons that get a fill: a regular one needs the checked style to have a
    // border.
    if (state != ButtonsIsRegular || (pButton->m_nStyle & TBBS_CHECKED)) {
        CBrush brush(m_clrMenuBorder);
        pDC->FrameRect(&rect, &brush);
    }
}

COLORREF CBCGVisualManagerXP::GetToolbarButtonTextColor(CBCGToolbarButton* pButton, BCGBUTTON_STATE state)
{
    // Disabled wins over the state, so a greyed button keeps its grey text even while highlighted
    // or pressed.
    if (pButton->m_nStyle & TBBS_DISABLED)
        return globalData.clrGrayedText;
    return state == ButtonsIsPressed ? globalData.clrWindowText : globalData.clrBarText;
}

void CBCGVisualManagerXP::OnDrawStatusBarPaneBorder(CDC* pDC, CWnd*, CRect rectPane, UINT, UINT nStyle)
{
    // The frame is the default; a pane has to ask for none with SBPS_NOBORDERS.
    if (!(nStyle & SBPS_NOBORDERS)) {
        CBrush brush(globalData.clrBarShadow);
        pDC->FrameRect(&rectPane, &brush);
    }
}

void CBCGVisualManagerXP::OnFillCaptionBarBackground(CDC* pDC, CWnd*, CRect rectClient)
{
    pDC->FillSolidRect(&rectClient, BCGBlendColors(globalData.clrBarShadow, globalData.clrBarDkShadow, 70));
}

// ---- Office 2003 ------------------------------------------------------------------------------

CBCGVisualManager2003::CBCGVisualManager2003()
{
    // Bars shaded from a light to a slightly blue face; warm hot buttons.
    m_clrBarGradientLight = BCGBlendColors(globalData.clrWindow, RGB(158, 190, 245), 75);
    m_clrBarGradientDark = BCGBlendColors(globalData.clrBarFace, RGB(158, 190, 245), 40);
    m_clrBarBkgnd = BCGBlendColors(m_clrBarGradientLight, m_clrBarGradientDark, 50);
    m_clrHighlight = RGB(255, 238, 194);
    m_clrHighlightDn = RGB(254, 128, 62);
    // The border method inherited from the XP look frames buttons with this colour.
    m_clrMenuBorder = RGB(0, 0, 128);
    m_clrSeparator = BCGBlendColors(globalData.clrBarShadow, m_clrBarBkgnd, 60);
}

void CBCGVisualManager2003::OnFillBarBackground(CDC* pDC, CWnd*, CRect rectClient)
{
    BCGFillGradient(pDC, rectClient, m_clrBarGradientLight, m_clrBarGradientDark);
}

void CBCGVisualManager2003::OnFillButtonInterior(CDC* pDC, CBCGToolbarButton* pButton, CRect rect,
                                                 BCGBUTTON_STATE state)
{
    // Only the pressed gradient starts from a member; the hot and checked one uses fixed colours,
    // so changing m_clrHighlight does not alter it.
    if (state == ButtonsIsPressed)
        BCGFillGradient(pDC, rect, m_clrHighlightDn, RGB(255, 213, 140));
    else if (state == ButtonsIsHighlighted || (pButton->m_nStyle & TBBS_CHECKED))
        BCGFillGradient(pDC, rect, RGB(255, 244, 204), RGB(255, 208, 145));
}

void CBCGVisualManager2003::OnFillCaptionBarBackground(CDC* pDC, CWnd*, CRect rectClient)
{
    BCGFillGradient(pDC, rectClient, RGB(89, 135, 214), RGB(4, 57, 148));
}

COLORREF CBCGVisualManager2003::GetCaptionBarTextColor(CWnd*)
{
    // White is meant for the dark gradient above, and VS2005 inherits it for its grey caption bar.
    // A lighter caption fill would need another text colour.
    return RGB(255, 255, 255);
}

// ---- Windows XP -------------------------------------------------------------------------------

void CBCGWinXPVisualManager::OnFillBarBackground(CDC* pDC, CWnd*, CRect rectClient)
{
    BCGFillGradient(pDC, rectClient, BCGBlendColors(globalData.clrBarFace, globalData.clrWindow, 60),
                    globalData.clrBarFace);
}

void CBCGWinXPVisualManager::OnFillButtonInterior(CDC* pDC, CBCGToolbarButton* pButton, CRect rect,
                                                  BCGBUTTON_STATE state)
{
    // Without this early return the code below would draw a rounded face on idle buttons too.
    if (state == ButtonsIsRegular && !(pButton->m_nStyle & TBBS_CHECKED))
        return;
    // A checked button that is not pressed gets the same light face as a highlighted one.
    COLORREF clrFace = state == ButtonsIsPressed ? BCGBlendColors(globalData.clrBarShadow, globalData.clrBarFace, 30)
                                                 : BCGBlendColors(globalData.clrWindow, globalData.clrBarFace, 60);
    // Brush and pen are declared before the guards, so they are destroyed after them: the GDI
    // objects still exist when the guards' destructors run. Keep this order.
    CBrush brush(clrFace);
    CPen pen(PS_SOLID, 1, globalData.clrBarShadow);
    CSelectGuard selBrush(*pDC, brush);
    CSelectGuard selPen(*pDC, pen);
    // Fills with the brush and outlines with the pen in one call, which is why OnDrawButtonBorder
    // has nothing left to do.
    pDC->RoundRect(rect.left, rect.top, rect.right, rect.bottom, 5, 5);
}

void CBCGWinXPVisualManager::OnDrawButtonBorder(CDC*, CBCGToolbarButton*, CRect, BCGBUTTON_STATE)
{
    // The rounded face has its own edge.
}

void CBCGWinXPVisualManager::OnFillCaptionBarBackground(CDC* pDC, CWnd*, CRect rectClient)
{
    BCGFillGradient(pDC, rectClient, RGB(0, 84, 227), RGB(61, 149, 255), TRUE);
}

// ---- VS.NET 2005 -----------------------------------------------------------------------------

CBCGVisualManagerVS2005::CBCGVisualManagerVS2005()
{
    // Runs after the XP and 2003 constructors and replaces their values. m_clrSeparator is not set
    // here, so it keeps the colour blended in the 2003 constructor.
    m_clrBarGradientLight = BCGBlendColors(globalData.clrWindow, globalData.clrBarFace, 80);
    m_clrBarGradientDark = BCGBlendColors(globalData.clrBarFace, globalData.clrBarShadow, 85);
    m_clrBarBkgnd = BCGBlendColors(m_clrBarGradientLight, m_clrBarGradientDark, 50);
    m_clrHighlight = RGB(193, 210, 238);
    m_clrHighlightDn = RGB(152, 181, 226);
    m_clrMenuBorder = RGB(49, 106, 197);
}

void CBCGVisualManagerVS2005::OnFillButtonInterior(CDC* pDC, CBCGToolbarButton* pButton, CRect rect,
                                                   BCGBUTTON_STATE state)
{
    // Returns to flat fills; without this override the buttons would get the warm gradients of the
    // 2003 look.
    if (state == ButtonsIsPressed)
        pDC->FillSolidRect(&rect, m_clrHighlightDn);
    else if (state == ButtonsIsHighlighted || (pButton->m_nStyle & TBBS_CHECKED))
        pDC->FillSolidRect(&rect, m_clrHighlight);
}

void CBCGVisualManagerVS2005::OnFillCaptionBarBackground(CDC* pDC, CWnd*, CRect rectClient)
{
    BCGFillGradient(pDC, rectClient, RGB(83, 83, 83), RGB(128, 128, 128));
}
