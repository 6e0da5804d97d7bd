// SplashWnd.h: the pop-up window that shows "SplashScreen.jpg" of the program folder
// while the program starts; the main frame removes it at its first activation.
#pragma once

#include <afxwin.h>

#include "Shapes/Picture.h"

class CSplashWnd : public CWnd
{
public:
    CSplashWnd();
    ~CSplashWnd() override;

    // The pop-up at the picture's size, centred on the screen; FALSE when it cannot be made.
    BOOL Create();

    CPicture m_Picture;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
