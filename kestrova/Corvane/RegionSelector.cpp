#include "RegionSelector.h"

#include <algorithm>

#include "EngineResources.h"

namespace
{
const CSize kDragBorder(1, 1);
} // namespace

CRegionSelector::CRegionSelector(IQVScrRec* pRecorder)
    : CGenericSelector(pRecorder), m_ptCrosshair{0, 0}, m_nClicks(0), m_rcDrag{0, 0, 0, 0}, m_ptAnchor{0, 0},
      m_brDrag(RGB(0xC0, 0xC0, 0xC0))
{
}

CRegionSelector::~CRegionSelector()
{
    if (::IsWindow(m_wndSize.m_hWnd))
        m_wndSize.DestroyWindow();
}

HCURSOR CRegionSelector::LoadSelectorCursor()
{
    return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_SELECT_RECTANGLE));
}

HWND CRegionSelector::Open()
{
    HWND hWnd = CGenericSelector::Open();
    if (hWnd == NULL)
        return NULL;
    // The pointer is in screen coordinates; the window starts at the virtual screen's
    // corner, which is left of or above the primary monitor when one lies there.
    ::GetCursorPos(&m_ptCrosshair);
    ScreenToClient(&m_ptCrosshair);
    InvertCrosshair(m_ptCrosshair);
    m_wndSize.Create(this);
    return hWnd;
}

void CRegionSelector::InvertCrosshair(POINT point)
{
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    CSelectGuard brush(dc, m_brDrag);
    dc.PatBlt(0, point.y, client.Width(), 1, PATINVERT);
    dc.PatBlt(point.x, 0, 1, client.Height(), PATINVERT);
}

BEGIN_MESSAGE_MAP(CRegionSelector, CGenericSelector)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CRegionSelector::OnMouseMove(UINT, CPoint point)
{
    if (m_nClicks == 0) {
        InvertCrosshair(m_ptCrosshair);
        InvertCrosshair(point);
        m_ptCrosshair = point;
    } else if (m_nClicks == 1) {
        DragTo(point);
    }
}

// The rubber band from the anchor to the point, drawn on the window and into the snapshot
// (so that a repaint keeps it), and its size on the label.
void CRegionSelector::DragTo(CPoint point)
{
    CRect rect(std::min(m_ptAnchor.x, point.x), std::min(m_ptAnchor.y, point.y), std::max(m_ptAnchor.x, point.x) + 1,
               std::max(m_ptAnchor.y, point.y) + 1);
    {
        CClientDC dc(this);
        dc.DrawDragRect(&rect, kDragBorder, &m_rcDrag, kDragBorder, &m_brDrag);
    }
    m_dcSnapshot.DrawDragRect(&rect, kDragBorder, &m_rcDrag, kDragBorder, &m_brDrag);
    m_rcDrag = rect;
    ClientToScreen(&rect);
    m_wndSize.ShowSize(rect);
}

void CRegionSelector::OnLButtonDown(UINT, CPoint point)
{
    if (m_nClicks == 0) {
        InvertCrosshair(m_ptCrosshair);
        m_rcDrag = CRect(point, point);
        m_ptAnchor = point;
        m_nClicks = 1;
    } else if (m_nClicks == 1) {
        m_nClicks = 2;
        Finish(m_rcDrag.left, m_rcDrag.top, m_rcDrag.right, m_rcDrag.bottom); // deletes the selector
    }
}
