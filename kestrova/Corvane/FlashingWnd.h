// CFlashingWnd: the flashing border of a recording. A hidden top-most tool window "Recording"
// over the virtual screen whose window region is four corner brackets just outside the
// recorded area, so it is never in the picture itself. The recorder shows it while it
// records and makes the brackets blink by inverting them.
#pragma once

#include <afxwin.h>

class CFlashingWnd : public CWnd
{
    DECLARE_DYNAMIC(CFlashingWnd)
public:
    // Creates the window, hidden.
    CFlashingWnd();
    ~CFlashingWnd() override;

    // Puts the brackets around the area (screen coordinates).
    void SetRegion(RECT rcArea);
    // The brackets around the stored area, in window coordinates: an 8-pixel frame 8 pixels
    // outside the area, whose arms run 24 pixels from its left and top edges and 28 from
    // its right and bottom ones.
    void CreateRegion(CRgn& rgn);
    // Exclusive-or of the brackets with the colour: twice with one colour restores them.
    void InvertBorder(COLORREF clr);

protected:
    BOOL OnEraseBkgnd(CDC* pDC);

    int m_nVirtualWidth;
    int m_nVirtualHeight;
    int m_nVirtualLeft;
    int m_nVirtualTop;
    RECT m_rcArea; // client coordinates

    DECLARE_MESSAGE_MAP()
};
