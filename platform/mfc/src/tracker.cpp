// CRectTracker: a rectangle moved and resized with the mouse.
#include "afxstate.h"
#include <afxext.h>

namespace
{
// Draws a rectangle with borders and handles, finds what lies under the mouse and runs the drag
// that moves or resizes it. A drag goes from HitTestHandles to TrackHandle, whose own message loop
// computes each new rectangle with RectForHandle, limits it with AdjustRect and shows it as an
// inverted frame. m_rect may be inverted, with right less than left or bottom less than top.
// Handle numbers therefore come in two senses, the edges of m_rect itself and the corners as seen
// on screen, and NormalizeHit converts between them in either direction.
const int HANDLE_SIZE = 4;

// Which edges of the rectangle a handle moves: -1 the left (top), 1 the right (bottom), 0 none.
struct HandleEdges {
    int x, y;
};
// Indexed by the hit codes from hitTopLeft to hitLeft, and MirrorHandle returns an index as a
// code, so the order must match theirs.
const HandleEdges HANDLE_EDGES[] = {
    {-1, -1}, // top left
    {1, -1},  // top right
    {1, 1},   // bottom right
    {-1, 1},  // bottom left
    {0, -1},  // top
    {1, 0},   // right
    {0, 1},   // bottom
    {-1, 0},  // left
};

BOOL IsHandle(int nHandle)
{
    // Leaves out hitMiddle and hitNothing, which have no entry in HANDLE_EDGES.
    return nHandle >= CRectTracker::hitTopLeft && nHandle <= CRectTracker::hitLeft;
}

// The handle with the same edges but the horizontal or vertical sense turned round.
int MirrorHandle(int nHandle, BOOL bX, BOOL bY)
{
    if (!IsHandle(nHandle))
        return nHandle;
    // Top left is (-1, -1); turned round horizontally it is (1, -1), which is top right. The top
    // handle has no horizontal sense and stays itself. Mirroring twice with the same flags gives
    // back the first handle.
    HandleEdges edges = HANDLE_EDGES[nHandle];
    if (bX)
        edges.x = -edges.x;
    if (bY)
        edges.y = -edges.y;
    for (int i = 0; i < (int)_countof(HANDLE_EDGES); ++i) {
        if (HANDLE_EDGES[i].x == edges.x && HANDLE_EDGES[i].y == edges.y)
            return i;
    }
    return nHandle;
}

// Keeps the extent between a fixed and a moving edge at least nMin; without bAllowInvert the
// moving edge stays on its own side of the fixed one.
void KeepExtent(LONG& nFixed, LONG& nMoving, int nSense, int nMin, BOOL bAllowInvert)
{
    // With nFixed 100, nSense 1 and nMin 8, a moving edge at 103 has extent 3 and is pushed to
    // 108. For a left edge nSense is -1, so 95 against a fixed 100 has extent 5 and goes to 92.
    LONG nExtent = (nMoving - nFixed) * nSense; // positive while not inverted
    if (nExtent >= nMin)
        return;
    // Already past the fixed edge and allowed to be: the minimum applies on that side. From 97
    // against 100 the edge goes to 92, while at 80 it is left alone. Without bAllowInvert both go
    // to 108.
    if (bAllowInvert && nExtent < 0) {
        if (-nExtent < nMin)
            nMoving = nFixed - nSense * nMin;
        return;
    }
    nMoving = nFixed + nSense * nMin;
}

HCURSOR CursorForHandle(int nHandle)
{
    // Indexed by hit code, with hitMiddle as the last entry; the caller must rule out hitNothing.
    static const LPCSTR CURSORS[] = {IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENS,
                                     IDC_SIZEWE,   IDC_SIZENS,   IDC_SIZEWE,   IDC_SIZEALL};
    return ::LoadCursorA(NULL, CURSORS[nHandle]);
}
} // namespace

CRectTracker::CRectTracker()
    : m_nStyle(0), m_rect(0, 0, 0, 0), m_sizeMin(HANDLE_SIZE * 2, HANDLE_SIZE * 2), m_nHandleSize(HANDLE_SIZE),
      m_bAllowInvert(FALSE)
{
}

CRectTracker::CRectTracker(LPCRECT lpSrcRect, UINT nStyle) : CRectTracker()
{
    // Copied as given, even when inverted; the drawing and hit-testing methods normalise their own
    // copies.
    m_rect = *lpSrcRect;
    m_nStyle = nStyle;
}

CRectTracker::~CRectTracker() {}

UINT CRectTracker::GetHandleMask() const
{
    // The corners always; the middle handles where the side has room for three handles.
    CRect rect = m_rect;
    rect.NormalizeRect();
    // Bits 0 to 3 are the corners. With handles of 4, a width of 12 adds top and bottom, and 11
    // does not. The bits stand for handles as seen on screen.
    UINT nMask = 0x0F;
    if (rect.Width() >= 3 * m_nHandleSize)
        nMask |= (1 << hitTop) | (1 << hitBottom);
    if (rect.Height() >= 3 * m_nHandleSize)
        nMask |= (1 << hitLeft) | (1 << hitRight);
    return nMask;
}

void CRectTracker::GetHandleRect(int nHandle, CRect* pHandleRect) const
{
    // On the rectangle as the user sees it (normalised); nHandle is one of m_rect's own.
    CRect rect = m_rect;
    rect.NormalizeRect();
    // Only the eight handles are valid here, since hitMiddle would index past the table. Callers
    // that start from a visible handle pass NormalizeHit of it, and this second conversion cancels
    // theirs.
    const HandleEdges& edges = HANDLE_EDGES[NormalizeHit(nHandle)];
    int s = m_nHandleSize;
    BOOL bOutside = (m_nStyle & resizeOutside) != 0;
    // Gives the low coordinate of the handle along one axis. For a side from 10 to 50 and s of 4,
    // an inside handle starts at 10 or 46, an outside one at 6 or 50, and a middle one at 28.
    auto place = [&](int nSense, LONG nLow, LONG nHigh, LONG& nFrom) {
        if (nSense < 0)
            nFrom = bOutside ? nLow - s : nLow;
        else if (nSense > 0)
            nFrom = bOutside ? nHigh : nHigh - s;
        else
            nFrom = (nLow + nHigh) / 2 - s / 2;
    };
    LONG x = 0, y = 0;
    place(edges.x, rect.left, rect.right, x);
    place(edges.y, rect.top, rect.bottom, y);
    pHandleRect->SetRect(x, y, x + s, y + s);
}

void CRectTracker::GetTrueRect(LPRECT lpTrueRect) const
{
    CRect rect = m_rect;
    rect.NormalizeRect();
    int nInflate = 0;
    // The wider margin is tested first, so a solid line together with outside handles gives the
    // handle size and not 1.
    if (m_nStyle & (resizeOutside | hatchedBorder))
        nInflate = m_nHandleSize;
    else if (m_nStyle & (solidLine | dottedLine))
        nInflate = 1;
    rect.InflateRect(nInflate, nInflate);
    *lpTrueRect = rect;
}

void CRectTracker::Draw(CDC* pDC) const
{
    HDC hDC = pDC->GetSafeHdc();
    int nSaved = ::SaveDC(hDC);
    CRect rect = m_rect;
    rect.NormalizeRect();
    if (m_nStyle & (solidLine | dottedLine)) {
        // One pixel outside the rectangle, so that what it frames stays visible.
        CPen pen;
        // The black stock pen is selected again at the end of this block because GDI cannot delete
        // a pen that is still selected, and this one is destroyed there.
        pen.CreatePen((m_nStyle & dottedLine) ? PS_DOT : PS_SOLID, 1, RGB(0, 0, 0));
        ::SelectObject(hDC, pen.m_hObject);
        ::SelectObject(hDC, ::GetStockObject(NULL_BRUSH));
        ::SetBkMode(hDC, OPAQUE);
        ::SetBkColor(hDC, RGB(255, 255, 255));
        ::Rectangle(hDC, rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1);
        ::SelectObject(hDC, ::GetStockObject(BLACK_PEN));
    }
    if (m_nStyle & (hatchedBorder | hatchInside)) {
        CBrush brush;
        brush.CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
        ::SetBkMode(hDC, TRANSPARENT);
        if (m_nStyle & hatchInside)
            ::FillRect(hDC, &rect, (HBRUSH)brush.m_hObject);
        if (m_nStyle & hatchedBorder) {
            CRect rectOuter = rect;
            rectOuter.InflateRect(m_nHandleSize, m_nHandleSize);
            // The top and bottom bands take in the corners and the side bands fill only the height
            // between, so no area is hatched twice.
            CRect bands[] = {{rectOuter.left, rectOuter.top, rectOuter.right, rect.top},
                             {rectOuter.left, rect.bottom, rectOuter.right, rectOuter.bottom},
                             {rectOuter.left, rect.top, rect.left, rect.bottom},
                             {rect.right, rect.top, rectOuter.right, rect.bottom}};
            for (const CRect& band : bands)
                ::FillRect(hDC, &band, (HBRUSH)brush.m_hObject);
        }
    }
    if (m_nStyle & (resizeInside | resizeOutside)) {
        UINT nMask = GetHandleMask();
        for (int i = hitTopLeft; i <= hitLeft; ++i) {
            if (!(nMask & (1 << i)))
                continue;
            CRect rectHandle;
            GetHandleRect(NormalizeHit(i), &rectHandle);
            pDC->FillSolidRect(&rectHandle, RGB(0, 0, 0));
        }
    }
    ::RestoreDC(hDC, nSaved);
}

int CRectTracker::NormalizeHit(int nHandle) const
{
    // An extent of zero does not count as inverted.
    return MirrorHandle(nHandle, m_rect.right < m_rect.left, m_rect.bottom < m_rect.top);
}

int CRectTracker::HitTestHandles(CPoint point) const
{
    CRect rectTrue;
    GetTrueRect(&rectTrue);
    if (!rectTrue.PtInRect(point))
        return hitNothing;
    if (m_nStyle & (resizeInside | resizeOutside)) {
        UINT nMask = GetHandleMask();
        // Corners come first in the order, so where handles overlap on a small rectangle the
        // corner wins.
        for (int i = hitTopLeft; i <= hitLeft; ++i) {
            CRect rectHandle;
            GetHandleRect(NormalizeHit(i), &rectHandle);
            // The mask is tested with the visible handle, but the result names the edges of
            // m_rect. If it is inverted horizontally, a hit on the visible top left returns
            // hitTopRight.
            if ((nMask & (1 << i)) && rectHandle.PtInRect(point))
                return NormalizeHit(i);
        }
    }
    // The hatched band moves the rectangle as its inside does.
    if (m_nStyle & hatchedBorder)
        return hitMiddle;
    // The area tested above includes the border line and outside handles; a point there that is on
    // no handle lies outside the rectangle itself and hits nothing.
    CRect rect = m_rect;
    rect.NormalizeRect();
    return rect.PtInRect(point) ? hitMiddle : hitNothing;
}

int CRectTracker::HitTest(CPoint point) const
{
    return HitTestHandles(point);
}

BOOL CRectTracker::SetCursor(CWnd* pWnd, UINT nHitTest) const
{
    if (nHitTest != HTCLIENT)
        return FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    pWnd->ScreenToClient(&point);
    // The hit is converted back to its visible handle for the cursor, as otherwise an inverted
    // rectangle would show the wrong diagonal.
    int nHandle = HitTestHandles(point);
    if (nHandle < 0)
        return FALSE;
    ::SetCursor(CursorForHandle(NormalizeHit(nHandle)));
    return TRUE;
}

void CRectTracker::DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd)
{
    // An inverted dotted frame: drawn a second time at the same place it is gone.
    CRect rect = *lpRect;
    rect.NormalizeRect();
    // pDC belongs to pWndClipTo when one is given, while the rectangle is in pWnd's coordinates.
    if (pWndClipTo != NULL && pWndClipTo != pWnd)
        pWnd->MapWindowPoints(pWndClipTo, &rect);
    ::DrawFocusRect(pDC->GetSafeHdc(), &rect);
}

// Moves only the edges that the handle drags; the opposite edge is the fixed one. Moving the whole
// rectangle needs no limit, so hitMiddle returns at once.
void CRectTracker::AdjustRect(int nHandle, LPRECT lpRect)
{
    if (!IsHandle(nHandle))
        return;
    const HandleEdges& edges = HANDLE_EDGES[nHandle];
    if (edges.x < 0)
        KeepExtent(lpRect->right, lpRect->left, -1, m_sizeMin.cx, m_bAllowInvert);
    else if (edges.x > 0)
        KeepExtent(lpRect->left, lpRect->right, 1, m_sizeMin.cx, m_bAllowInvert);
    if (edges.y < 0)
        KeepExtent(lpRect->bottom, lpRect->top, -1, m_sizeMin.cy, m_bAllowInvert);
    else if (edges.y > 0)
        KeepExtent(lpRect->top, lpRect->bottom, 1, m_sizeMin.cy, m_bAllowInvert);
}

// Called once after a drag that changed the rectangle: the argument is the old one and m_rect
// already holds the new one.
void CRectTracker::OnChangedRect(const CRect&) {}

CRect CRectTracker::RectForHandle(int nHandle, const CRect& rectStart, CSize sizeOffset) const
{
    // sizeOffset is the whole way from where the drag began, not the last step. With hitRight and
    // an offset of (5, 9), a right edge at 50 goes to 55 and the vertical part is ignored.
    CRect rect = rectStart;
    if (nHandle == hitMiddle) {
        rect.OffsetRect(sizeOffset);
        return rect;
    }
    const HandleEdges& edges = HANDLE_EDGES[nHandle];
    // The edges of m_rect itself: for an inverted rectangle its "left" is on the right.
    if (edges.x != 0)
        (edges.x < 0 ? rect.left : rect.right) += sizeOffset.cx;
    if (edges.y != 0)
        (edges.y < 0 ? rect.top : rect.bottom) += sizeOffset.cy;
    return rect;
}

BOOL CRectTracker::Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd* pWndClipTo)
{
    int nHandle = HitTestHandles(point);
    if (nHandle < 0)
        return FALSE;
    m_bAllowInvert = bAllowInvert;
    return TrackHandle(nHandle, pWnd, point, pWndClipTo);
}

BOOL CRectTracker::TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert)
{
    m_bAllowInvert = bAllowInvert;
    // The band starts empty at the pressed point and grows from its bottom right. This replaces
    // the earlier m_rect, so a cancelled band leaves the empty rectangle.
    m_rect.SetRect(point.x, point.y, point.x, point.y);
    return TrackHandle(hitBottomRight, pWnd, point, NULL);
}

BOOL CRectTracker::TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo)
{
    // Refuses to start while a window of this thread has the mouse capture.
    if (::GetCapture() != NULL)
        return FALSE;
    pWnd->SetCapture();
    // Pending painting is done first; done later, it would wipe out parts of the inverted frame
    // and the second drawing would leave traces.
    pWnd->UpdateWindow();
    CWnd* pWndDraw = pWndClipTo != NULL ? pWndClipTo : pWnd;
    CClientDC dc(pWndDraw);

    const CRect rectOld = m_rect;
    CRect rectShown;
    BOOL bShown = FALSE;
    // Erases the frame on show, if there is one, by drawing it again, and then draws the new one.
    // A null pointer only erases.
    auto show = [&](const CRect* pRect) {
        if (bShown)
            DrawTrackerRect(&rectShown, pWndClipTo, &dc, pWnd);
        bShown = pRect != NULL;
        if (bShown) {
            rectShown = *pRect;
            DrawTrackerRect(&rectShown, pWndClipTo, &dc, pWnd);
        }
    };

    BOOL bKept = FALSE;
    for (;;) {
        MSG msg;
        // WM_QUIT was meant for the outer message loop, so it is posted again before this loop
        // ends.
        if (!::GetMessageA(&msg, NULL, 0, 0)) {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        // Losing the capture ends the drag as a cancel, because bKept is still FALSE.
        if (::GetCapture() != pWnd->GetSafeHwnd())
            break;
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            // The casts keep the sign: with the mouse captured, a point left of the window arrives
            // as 0xFFFB, which is -5.
            CPoint pt((short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam));
            if (msg.hwnd != pWnd->GetSafeHwnd())
                ::MapWindowPoints(msg.hwnd, pWnd->GetSafeHwnd(), &pt, 1);
            // Computed afresh from rectOld each time, so limits applied by AdjustRect on one move
            // do not carry over into the next.
            CRect rect = RectForHandle(nHandle, rectOld, pt - point);
            AdjustRect(nHandle, &rect);
            m_rect = rect;
            if (msg.message == WM_LBUTTONUP) {
                bKept = TRUE;
                break;
            }
            // An unchanged rectangle is not redrawn, which avoids flicker.
            if (!bShown || rect != rectShown)
                show(&rect);
        } else if ((msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) || msg.message == WM_RBUTTONDOWN) {
            break;
        } else {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    // The frame goes before OnChangedRect runs, since any repainting there would upset the
    // inversion.
    show(NULL);
    if (::GetCapture() == pWnd->GetSafeHwnd())
        ::ReleaseCapture();
    // m_rect followed the mouse during the drag, so every ending but the button release puts the
    // old rectangle back.
    if (!bKept)
        m_rect = rectOld;
    BOOL bChanged = bKept && m_rect != rectOld;
    if (bChanged)
        OnChangedRect(rectOld);
    return bChanged;
}
