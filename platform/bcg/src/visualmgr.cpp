// The visual managers: the classic look and the switch between looks.
#include "BCGCB.h"

// Draws bars, buttons, status panes and caption bars in the classic look with the colours in
// globalData, and holds the one manager the program draws with. GetInstance makes it on demand;
// SetDefaultManager replaces it, then has the thread's windows lay out, repaint and hear of the
// change. Replacing or destroying deletes the old object, so fetch the pointer for each use and do
// not keep it.
IMPLEMENT_DYNCREATE(CBCGVisualManager, CObject)

CBCGVisualManager* CBCGVisualManager::m_pVisManager = NULL;
// The system gives the same number for the same string, so other modules can register this name
// and handle the message.
const UINT BCGM_CHANGEVISUALMANAGER = ::RegisterWindowMessageA("BCGM_CHANGEVISUALMANAGER");

CBCGVisualManager::CBCGVisualManager() = default;
CBCGVisualManager::~CBCGVisualManager() = default;

CBCGVisualManager* CBCGVisualManager::GetInstance()
{
    // After DestroyInstance the next call makes a classic manager again.
    if (m_pVisManager == NULL)
        m_pVisManager = new CBCGVisualManager;
    return m_pVisManager;
}

void CBCGVisualManager::DestroyInstance()
{
    delete m_pVisManager;
    m_pVisManager = NULL;
}

namespace
{
BOOL CALLBACK RepaintThreadWindow(HWND hWnd, LPARAM)
{
    // Frames lay out their bars again (sizes may differ between looks), then everything repaints.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // A window without a permanent CWnd gives NULL and is just repainted. Layout comes before the
    // redraw, so that bars are painted at their new sizes.
    if (pWnd != NULL && pWnd->IsFrameWnd())
        ((CFrameWnd*)pWnd)->RecalcLayout();
    ::RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return TRUE;
}

// Runs as a second pass, so a frame hears of the new look once the thread's windows have been laid
// out and repainted.
BOOL CALLBACK TellThreadFrame(HWND hWnd, LPARAM)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd != NULL && pWnd->IsFrameWnd())
        pWnd->SendMessage(BCGM_CHANGEVISUALMANAGER);
    return TRUE;
}
} // namespace

void CBCGVisualManager::SetDefaultManager(CRuntimeClass* pRTI)
{
    CBCGVisualManager* pNew = NULL;
    // A class not derived from this one, or one that CreateObject cannot make, falls back to the
    // classic look below.
    if (pRTI != NULL && pRTI->IsDerivedFrom(RUNTIME_CLASS(CBCGVisualManager)))
        pNew = (CBCGVisualManager*)pRTI->CreateObject();
    if (pNew == NULL)
        pNew = new CBCGVisualManager;
    delete m_pVisManager;
    m_pVisManager = pNew;
    // The new manager and the fresh colours must both be in place before the windows repaint,
    // since painting uses them.
    globalData.UpdateSysColors();
    ::EnumThreadWindows(::GetCurrentThreadId(), &RepaintThreadWindow, 0);
    ::EnumThreadWindows(::GetCurrentThreadId(), &TellThreadFrame, 0);
}

void CBCGVisualManager::OnFillBarBackground(CDC* pDC, CWnd*, CRect rectClient)
{
    pDC->FillSolidRect(&rectClient, globalData.clrBarFace);
}

void CBCGVisualManager::OnDrawBarBorder(CDC* pDC, CWnd*, CRect& rect)
{
    pDC->Draw3dRect(&rect, globalData.clrBarHilite, globalData.clrBarShadow);
    // The caller's rectangle shrinks by the border just drawn: 0, 0, 100, 26 becomes 1, 1, 99, 25.
    rect.DeflateRect(1, 1);
}

void CBCGVisualManager::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CWnd*)
{
    // Two raised lines across the bar.
    if (bHorz) {
        rectGripper.DeflateRect(0, 2);
        // Light at the left and top with dark at the right and bottom looks raised. The two lines
        // take columns 2 to 4 and 5 to 7, so the gripper must be at least 8 pixels wide.
        pDC->Draw3dRect(rectGripper.left + 2, rectGripper.top, 3, rectGripper.Height(), globalData.clrBarHilite,
                        globalData.clrBarShadow);
        pDC->Draw3dRect(rectGripper.left + 5, rectGripper.top, 3, rectGripper.Height(), globalData.clrBarHilite,
                        globalData.clrBarShadow);
    } else {
        rectGripper.DeflateRect(2, 0);
        pDC->Draw3dRect(rectGripper.left, rectGripper.top + 2, rectGripper.Width(), 3, globalData.clrBarHilite,
                        globalData.clrBarShadow);
        pDC->Draw3dRect(rectGripper.left, rectGripper.top + 5, rectGripper.Width(), 3, globalData.clrBarHilite,
                        globalData.clrBarShadow);
    }
}

void CBCGVisualManager::OnDrawSeparator(CDC* pDC, CWnd*, CRect rect, BOOL bHorz)
{
    if (bHorz) {
        int x = rect.CenterPoint().x;
        // bHorz is the bar's direction, so here the line is upright. In a rectangle from 0 to 8
        // the middle is 4, and the groove fills column 3 in dark and column 4 in light.
        pDC->Draw3dRect(x - 1, rect.top + 2, 2, rect.Height() - 4, globalData.clrBarShadow, globalData.clrBarHilite);
    } else {
        int y = rect.CenterPoint().y;
        pDC->Draw3dRect(rect.left + 2, y - 1, rect.Width() - 4, 2, globalData.clrBarShadow, globalData.clrBarHilite);
    }
}

// An unchecked button, or one that is hot or pressed, is not filled, so what was painted behind it
// stays visible.
void CBCGVisualManager::OnFillButtonInterior(CDC* pDC, CBCGToolbarButton* pButton, CRect rect, BCGBUTTON_STATE state)
{
    // A checked button shows a dithered face unless the mouse is on it.
    if ((pButton->m_nStyle & TBBS_CHECKED) && state == ButtonsIsRegular)
        pDC->FillSolidRect(&rect, BCGBlendColors(globalData.clrBarHilite, globalData.clrBarFace, 50));
}

void CBCGVisualManager::OnDrawButtonBorder(CDC* pDC, CBCGToolbarButton* pButton, CRect rect, BCGBUTTON_STATE state)
{
    BOOL bChecked = (pButton->m_nStyle & TBBS_CHECKED) != 0;
    // Checked is tested along with pressed, so a checked button stays sunken under the mouse; a
    // regular unchecked one gets no border.
    if (state == ButtonsIsPressed || bChecked)
        pDC->Draw3dRect(&rect, globalData.clrBarShadow, globalData.clrBarHilite);
    else if (state == ButtonsIsHighlighted)
        pDC->Draw3dRect(&rect, globalData.clrBarHilite, globalData.clrBarShadow);
}

// Goes by the style alone: hot and pressed buttons keep the usual text colour.
COLORREF CBCGVisualManager::GetToolbarButtonTextColor(CBCGToolbarButton* pButton, BCGBUTTON_STATE)
{
    return (pButton->m_nStyle & TBBS_DISABLED) ? globalData.clrGrayedText : globalData.clrBarText;
}

void CBCGVisualManager::OnDrawStatusBarPaneBorder(CDC* pDC, CWnd*, CRect rectPane, UINT, UINT nStyle)
{
    if (!(nStyle & SBPS_NOBORDERS))
        pDC->Draw3dRect(&rectPane, globalData.clrBarShadow, globalData.clrBarHilite);
}

void CBCGVisualManager::OnFillCaptionBarBackground(CDC* pDC, CWnd*, CRect rectClient)
{
    pDC->FillSolidRect(&rectClient, globalData.clrBarShadow);
}

// Light text to go with the shadow colour that OnFillCaptionBarBackground paints; change the two
// together to keep it readable.
COLORREF CBCGVisualManager::GetCaptionBarTextColor(CWnd*)
{
    return globalData.clrBarHilite;
}

COLORREF CBCGVisualManager::GetDialogBackColor()
{
    return globalData.clrBarFace;
}
