// CRectTracker: a rectangle in a window's client coordinates that the user moves and resizes
// with the mouse. Draw paints its frame and handles; HitTest tells what a point is on; Track,
// started from a button press, follows the mouse until the button comes up, showing the
// changing rectangle as an inverted frame, and keeps the result in m_rect (Escape, the right
// button or a lost capture give the old rectangle back).
#pragma once
#include "wnd.h"

class CRectTracker
{
public:
    enum StyleFlags {
        solidLine = 1,      // a solid frame around the rectangle
        dottedLine = 2,     // a dotted frame
        hatchedBorder = 4,  // a hatched band as wide as a handle around it
        resizeInside = 8,   // handles inside the rectangle
        resizeOutside = 16, // handles outside it
        hatchInside = 32,   // the inside hatched
    };
    enum TrackerHit {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTracker();
    CRectTracker(LPCRECT lpSrcRect, UINT nStyle);
    virtual ~CRectTracker();

    UINT m_nStyle;
    CRect m_rect;      // client coordinates of the window it is tracked in
    CSize m_sizeMin;   // the smallest size a resize leaves
    int m_nHandleSize; // pixels

    void Draw(CDC* pDC) const;
    // The rectangle with its frame, hatching and outside handles: all that Draw paints.
    void GetTrueRect(LPRECT lpTrueRect) const;
    // For WM_SETCURSOR: the cursor of the handle or inside under the cursor, when there is one.
    BOOL SetCursor(CWnd* pWnd, UINT nHitTest) const;
    // From a button press at point (client coordinates of pWnd): moves or resizes by what the
    // point is on; TRUE when the rectangle changed and the change was kept. pWndClipTo, when
    // given, is the window the tracking frame is drawn in (and clipped to).
    BOOL Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = NULL);
    // A new rectangle drawn from point.
    BOOL TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert = TRUE);
    int HitTest(CPoint point) const;
    // The handle as the user sees it when the rectangle is inverted.
    int NormalizeHit(int nHandle) const;

    // Hooks: the frame shown while tracking (inverted: drawn twice it disappears), the
    // rectangle's correction after each mouse move, a change made, the handles shown.
    virtual void DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd);
    virtual void AdjustRect(int nHandle, LPRECT lpRect);
    virtual void OnChangedRect(const CRect& rectOld);
    virtual UINT GetHandleMask() const;

protected:
    BOOL m_bAllowInvert;

    void GetHandleRect(int nHandle, CRect* pHandleRect) const;
    int HitTestHandles(CPoint point) const;
    BOOL TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo);
    // The rectangle during a track: the handle's edges follow the mouse.
    CRect RectForHandle(int nHandle, const CRect& rectStart, CSize sizeOffset) const;
};
