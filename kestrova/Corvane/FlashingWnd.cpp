#include "FlashingWnd.h"

#include "dbg_util.h"

namespace
{
const int kThickness = 8; // of the frame, which lies this far outside the area
} // namespace

IMPLEMENT_DYNAMIC(CFlashingWnd, CWnd)

BEGIN_MESSAGE_MAP(CFlashingWnd, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CFlashingWnd::CFlashingWnd()
    : m_nVirtualWidth(::GetSystemMetrics(SM_CXVIRTUALSCREEN)), m_nVirtualHeight(::GetSystemMetrics(SM_CYVIRTUALSCREEN)),
      m_nVirtualLeft(::GetSystemMetrics(SM_XVIRTUALSCREEN)),
      m_nVirtualTop(::GetSystemMetrics(SM_YVIRTUALSCREEN)), m_rcArea{0, 0, 0, 0}
{
    DbgTrace(3, "[CFlashingWnd: Constructor]");
    CRect rect(m_nVirtualLeft, m_nVirtualTop, m_nVirtualWidth - 1, m_nVirtualHeight - 1);
    CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, AfxRegisterWndClass(0), "Recording", WS_POPUP, rect, NULL, 0);
}

CFlashingWnd::~CFlashingWnd()
{
    DbgTrace(3, "[CFlashingWnd: Destructor]");
    DestroyWindow();
}

void CFlashingWnd::SetRegion(RECT rcArea)
{
    DbgTrace(3, "[CFlashingWnd::SetRegion]");
    ScreenToClient(reinterpret_cast<POINT*>(&rcArea.left));
    ScreenToClient(reinterpret_cast<POINT*>(&rcArea.right));
    m_rcArea = rcArea;
    CRgn rgn;
    CreateRegion(rgn);
    // The window owns a region it accepted.
    if (::SetWindowRgn(m_hWnd, rgn, TRUE))
        rgn.Detach();
}

void CFlashingWnd::CreateRegion(CRgn& rgn)
{
    DbgTrace(3, "[CFlashingWnd::CreateRegion]");
    const int w = m_rcArea.right - m_rcArea.left;
    const int h = m_rcArea.bottom - m_rcArea.top;
    // The 8-pixel frame less a band across it and one down it leaves the four corners.
    CRgn inner, across, down;
    inner.CreateRectRgn(8, 8, w + 8, h + 8);
    across.CreateRectRgn(0, 24, w + 16, h - 12);
    down.CreateRectRgn(24, 0, w - 12, h + 16);
    rgn.DeleteObject();
    rgn.CreateRectRgn(0, 0, w + 16, h + 16);
    rgn.CombineRgn(&rgn, &inner, RGN_DIFF);
    rgn.CombineRgn(&rgn, &across, RGN_DIFF);
    rgn.CombineRgn(&rgn, &down, RGN_DIFF);
    rgn.OffsetRgn(m_rcArea.left - kThickness, m_rcArea.top - kThickness);
}

void CFlashingWnd::InvertBorder(COLORREF clr)
{
    CClientDC dc(this);
    CBrush brush(clr);
    CSelectGuard selected(dc, brush);
    // The whole bracket box; the window region keeps the effect to the brackets.
    dc.PatBlt(m_rcArea.left - kThickness, m_rcArea.top - kThickness, m_rcArea.right - m_rcArea.left + 2 * kThickness,
              m_rcArea.bottom - m_rcArea.top + 2 * kThickness, PATINVERT);
}

BOOL CFlashingWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}
