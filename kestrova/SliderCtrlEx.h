// SliderCtrlEx.h: a track bar on which a click in the channel moves the thumb straight to
// the clicked place (the owner gets SB_THUMBTRACK and SB_ENDSCROLL); a click on the thumb
// drags as usual.
#pragma once

#include <afxcmn.h>

class CSliderCtrlEx : public CSliderCtrl
{
    DECLARE_DYNAMIC(CSliderCtrlEx)
public:
    // The position for a click at x: the channel of width nChannel taken as centred in a
    // client area nClient wide, over the range nMin..nMax.
    static int PositionForClick(int x, int nClient, int nChannel, int nMin, int nMax);

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
