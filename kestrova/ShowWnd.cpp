// ShowWnd.cpp: the area's border window.
#include "ShowWnd.h"

#include "dbg_util.h"

BEGIN_MESSAGE_MAP(CShowWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace
{

const COLORREF BORDER_COLOUR = 0x00FFFF00;
const int BORDER_WIDTH = 4;

} // namespace

CShowWnd::~CShowWnd()
{
    DestroyWindow();
}

BOOL CShowWnd::Show(LONG nLeft, LONG nTop, LONG nRight, LONG nBottom)
{
    DbgTrace(3, "[CShowWnd::Show]");
    LPCTSTR pszClass = AfxRegisterWndClass(0, NULL, NULL, NULL);
    if (!CreateEx(WS_EX_TOPMOST, pszClass, _T("Show"), WS_POPUP, nLeft, nTop, nRight - nLeft, nBottom - nTop,
                  AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : NULL, NULL))
        return FALSE;
    ShowWindow(SW_SHOWNORMAL);
    UpdateWindow();
    return TRUE;
}

BOOL CShowWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CShowWnd::OnPaint()
{
    CPaintDC paint(this);
    CWindowDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CBrush brush(BORDER_COLOUR);
    dc.DrawDragRect(&rc, CSize(BORDER_WIDTH, BORDER_WIDTH), NULL, CSize(BORDER_WIDTH, BORDER_WIDTH), &brush, &brush);
}
