// ClearWnd.h: the clear window, an empty top-most pop-up that paints nothing. Made over a
// screen rectangle and destroyed again, it makes everything beneath repaint; kept hidden, it
// serves as the owner of windows that should have no task-bar button of their own.
#pragma once

#include <afxwin.h>

class CClearWnd : public CWnd
{
public:
    CClearWnd();
    ~CClearWnd() override; // destroys the window

    // Creates the window over the rectangle (screen coordinates) and shows it.
    BOOL Construct(const CRect& rect);
};
