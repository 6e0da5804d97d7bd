// VolumeCtrl.cpp: the volume slider.
#include "VolumeCtrl.h"

namespace
{
// Draws a volume slider with its own look and makes a click on the channel jump to that spot
// instead of moving by a page. Create sets the range and start value, OnLButtonDown turns a click
// into a position through PositionForClick, and the parent learns of both through posted
// WM_HSCROLL messages like those of a standard slider. OnCustomDraw paints a wedge and a flat
// thumb while m_bCustomLook is set.
const int VOLUME_MIN = 1;
const int VOLUME_MAX = 100;
const int VOLUME_START = 60;
const int SPAN_LEFT = 3;  // pixels of the channel before the usable span
const int SPAN_RIGHT = 4; // and after it
} // namespace

IMPLEMENT_DYNAMIC(CVolumeCtrl, CSliderCtrl)

BEGIN_MESSAGE_MAP(CVolumeCtrl, CSliderCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_SETFOCUS()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

CVolumeCtrl::CVolumeCtrl() : m_bCustomLook(true) {}

BOOL CVolumeCtrl::Create(CWnd* pParent)
{
    // Created with an empty rectangle, so the parent has to size and place it.
    if (!CSliderCtrl::Create(WS_CHILD | WS_VISIBLE | TBS_NOTICKS, CRect(0, 0, 0, 0), pParent, IDC_VOLUME))
        return FALSE;
    SetRange(VOLUME_MIN, VOLUME_MAX, FALSE);
    SetPos(VOLUME_START);
    // SetPos does not notify the parent, so the start value is announced here. Being posted, the
    // message is handled after Create has returned.
    pParent->PostMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, VOLUME_START), reinterpret_cast<LPARAM>(m_hWnd));
    SetPageSize(8);
    SetLineSize(0);
    return TRUE;
}

// Returns -1 for an empty channel, which callers can tell from a position as long as nMin is not
// negative.
int CVolumeCtrl::PositionForClick(int x, int nLeft, int nRight, int nMin, int nMax)
{
    if (nLeft >= nRight)
        return -1;
    int nStart = nLeft + SPAN_LEFT, nEnd = nRight - SPAN_RIGHT;
    if (x < nStart)
        return nMin;
    if (x >= nEnd)
        return nMax;
    int nSpan = nEnd - nStart;
    if (nMin >= nMax || nSpan <= 0)
        return nMin;
    // Adding half the span rounds to the nearest position. With a channel from 0 to 107 the span
    // is 3 to 103, so x = 53 in the range 1 to 100 gives 1 + (99 * 50 + 50) / 100 = 51.
    return nMin + ((nMax - nMin) * (x - nStart) + nSpan / 2) / nSpan;
}

void CVolumeCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRect rcChannel;
    GetChannelRect(&rcChannel);
    int nMin = 0, nMax = 0;
    GetRange(nMin, nMax);
    int nPos = PositionForClick(point.x, rcChannel.left, rcChannel.right, nMin, nMax);
    if (nPos < 0)
        return; // an empty channel: the click is ignored
    SetPos(nPos);
    int nStart = rcChannel.left + SPAN_LEFT, nEnd = rcChannel.right - SPAN_RIGHT;
    // Only a click inside the span tells the parent; the ends are set silently.
    if (point.x >= nStart && point.x < nEnd && nMin < nMax)
        GetParent()->PostMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, nPos), reinterpret_cast<LPARAM>(m_hWnd));
    // The standard handling follows with the thumb already at its new place.
    CSliderCtrl::OnLButtonDown(nFlags, point);
}

void CVolumeCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CSliderCtrl::OnSetFocus(pOldWnd);
    // The slider passes the focus on, so the keyboard stays with the parent.
    if (CWnd* pParent = GetParent())
        pParent->SetFocus();
}

void CVolumeCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMCUSTOMDRAW* pDraw = reinterpret_cast<NMCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    if (!m_bCustomLook)
        return;
    // Clearing the focus state keeps the control from drawing a focus rectangle.
    pDraw->uItemState &= ~CDIS_FOCUS;
    // Without this answer the control would send no notifications for its items, and the channel
    // and thumb below would not be reached.
    if (pDraw->dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (pDraw->dwDrawStage != CDDS_ITEMPREPAINT)
        return;
    CDC* pDC = CDC::FromHandle(pDraw->hdc);
    if (pDraw->dwItemSpec == TBCD_CHANNEL) {
        // A wedge rising to the right.
        CRect rc;
        GetClientRect(&rc);
        rc.left += 8;
        rc.top += 4;
        rc.right -= 10;
        rc.bottom -= 6;
        CPen penLight(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        CPen penShadow(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
        CPen* pOldPen = pDC->SelectObject(&penLight);
        // Draws down the right edge, left along the bottom, then the slope back up in the shadow
        // colour. A client area of 120 by 30 gives corners at 110,4, 110,24 and 8,24.
        pDC->MoveTo(rc.right, rc.top);
        pDC->LineTo(rc.right, rc.bottom);
        pDC->LineTo(rc.left, rc.bottom);
        pDC->SelectObject(&penShadow);
        pDC->LineTo(rc.right, rc.top);
        // The old pen goes back before the two local pens are destroyed, as a pen must not be
        // deleted while selected.
        pDC->SelectObject(pOldPen);
        *pResult = CDRF_SKIPDEFAULT;
    } else if (pDraw->dwItemSpec == TBCD_THUMB) {
        // A flat thumb.
        CRect rc(pDraw->rc);
        rc.bottom -= 1;
        CRect rcOuter(rc);
        rcOuter.right -= 1;
        pDC->Draw3dRect(&rcOuter, ::GetSysColor(COLOR_BTNHIGHLIGHT), RGB(0, 0, 0));
        rc.right -= 1;
        rc.bottom -= 1;
        pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        // Moves inside the border just drawn, so that the fill leaves it visible.
        rc.DeflateRect(1, 1);
        pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
        pDC->SetPixel(rc.left + 7, rc.top - 1, ::GetSysColor(COLOR_BTNFACE));
        *pResult = CDRF_SKIPDEFAULT;
    }
}
