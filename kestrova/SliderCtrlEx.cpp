// SliderCtrlEx.cpp: the track bar that jumps to the click.
#include "SliderCtrlEx.h"

IMPLEMENT_DYNAMIC(CSliderCtrlEx, CSliderCtrl)

BEGIN_MESSAGE_MAP(CSliderCtrlEx, CSliderCtrl)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

int CSliderCtrlEx::PositionForClick(int x, int nClient, int nChannel, int nMin, int nMax)
{
    if (nChannel <= 0)
        return nMin;
    int nX = x - (nClient - nChannel) / 2;
    if (nX > nChannel)
        return nMax;
    return nMin + static_cast<int>(static_cast<double>(nX) / nChannel * (nMax - nMin));
}

void CSliderCtrlEx::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRect rcThumb;
    GetThumbRect(&rcThumb);
    if (rcThumb.PtInRect(point)) {
        CSliderCtrl::OnLButtonDown(nFlags, point);
        return;
    }
    CRect rcChannel, rcClient;
    GetChannelRect(&rcChannel);
    GetClientRect(&rcClient);
    int nMin = 0, nMax = 0;
    GetRange(nMin, nMax);
    SetPos(PositionForClick(point.x, rcClient.Width(), rcChannel.right - rcChannel.left, nMin, nMax));
    CWnd* pOwner = GetOwner();
    if (!pOwner)
        pOwner = GetParent();
    if (pOwner) {
        pOwner->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), 0);
        pOwner->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    }
}
