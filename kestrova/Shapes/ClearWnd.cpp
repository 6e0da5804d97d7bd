// ClearWnd.cpp: the clear window.
#include "ClearWnd.h"

#include "dbg_util.h"

CClearWnd::CClearWnd()
{
    DbgTrace(6, "[CClearWnd: Constructor]");
}

CClearWnd::~CClearWnd()
{
    DbgTrace(6, "[CClearWnd: Destructor]");
    DestroyWindow();
}

BOOL CClearWnd::Construct(const CRect& rect)
{
    DbgTrace(6, "[CClearWnd::Construct]");
    // No cursor, no background and no painting of its own: it shows what lies beneath it.
    LPCTSTR pszClass = AfxRegisterWndClass(0, NULL, NULL, NULL);
    if (!CreateEx(WS_EX_TOPMOST, pszClass, _T("Clear window"), WS_POPUP, rect, NULL, 0))
        return FALSE;
    ShowWindow(SW_SHOW);
    UpdateWindow();
    return TRUE;
}
