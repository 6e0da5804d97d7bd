// SplashWnd.cpp: the splash window.
#include "SplashWnd.h"

#include "dbg_util.h"

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CSplashWnd::CSplashWnd()
{
    DbgTrace(3, "[CSplashWnd: Constructor]");
}

CSplashWnd::~CSplashWnd()
{
    DbgTrace(3, "[CSplashWnd: Destructor]");
    DestroyWindow();
}

BOOL CSplashWnd::Create()
{
    LPCTSTR pszClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW));
    if (!CreateEx(0, pszClass, NULL, WS_POPUP | WS_VISIBLE, 0, 0, m_Picture.m_nWidth, m_Picture.m_nHeight, NULL, NULL))
        return FALSE;
    ShowWindow(SW_SHOW);
    CenterWindow();
    UpdateWindow();
    return TRUE;
}

void CSplashWnd::OnPaint()
{
    CPaintDC dc(this);
    m_Picture.UpdateSizeForDC(&dc);
    CRect rc;
    GetClientRect(&rc);
    m_Picture.Draw(&dc, rc);
}
