// CRegionSelector: the user draws the screen area as a rectangle over the frozen screen.
// Before the first click a crosshair follows the pointer; the first click anchors a corner,
// then a grey rubber band follows the pointer (the pixel under it included) with its size
// shown in the middle; the second click takes the rectangle.
#pragma once

#include "GenericSelector.h"
#include "SizeWnd.h"

class CRegionSelector : public CGenericSelector
{
public:
    explicit CRegionSelector(IQVScrRec* pRecorder);
    ~CRegionSelector() override;

    // The recorder's rectangle selection: runs a new selector for it to its end.
    static void Select(IQVScrRec* pRecorder) { Run(new CRegionSelector(pRecorder)); }

    HCURSOR LoadSelectorCursor() override;
    // The base's Open, then the crosshair at the pointer and the (hidden) size label.
    HWND Open() override;

protected:
    // Inverts a line across the window and one down it through the point: drawing twice
    // at one point takes the crosshair away.
    void InvertCrosshair(POINT point);
    void DragTo(CPoint point);

    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);

    POINT m_ptCrosshair; // window coordinates
    int m_nClicks;       // 0 crosshair, 1 dragging
    RECT m_rcDrag;       // the rectangle last drawn, window coordinates
    POINT m_ptAnchor;    // the first click
    CBrush m_brDrag;
    CSizeWnd m_wndSize;

    DECLARE_MESSAGE_MAP()
};
