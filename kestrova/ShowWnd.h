// ShowWnd.h: the top-most frame with which the main window shows the capture area: a cyan
// border four pixels wide just inside the area, the screen visible through it.
#pragma once

#include <afxwin.h>

class CShowWnd : public CWnd
{
public:
    CShowWnd() = default;
    ~CShowWnd() override;

    // Covers the rectangle (screen coordinates) and paints the border at once.
    BOOL Show(LONG nLeft, LONG nTop, LONG nRight, LONG nBottom);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
