// VolumeCtrl.h: a level slider from 1 to 100 with a painted wedge-shaped channel and a
// flat thumb; it never keeps the keyboard focus, and arrow keys do not move it.
#pragma once

#include <afxcmn.h>

class CVolumeCtrl : public CSliderCtrl
{
    DECLARE_DYNAMIC(CVolumeCtrl)
public:
    enum { IDC_VOLUME = 1050 };

    CVolumeCtrl();

    // Creates the slider as child 1050 of pParent (which places it), at 60.
    BOOL Create(CWnd* pParent);

    // The position for a click at x on a channel from nLeft to nRight; -1 when the channel
    // is empty (the click is ignored); nMin or nMax before or after the usable span.
    static int PositionForClick(int x, int nLeft, int nRight, int nMin, int nMax);

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnSetFocus(CWnd* pOldWnd);
    void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    bool m_bCustomLook;
};
