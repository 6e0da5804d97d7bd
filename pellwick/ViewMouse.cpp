// ViewMouse.cpp: the selection by mouse and keys, the cursors, and dragging the picture out.
#include "PellwickView.h"

#include <cmath>

#include "ImageDataObject.h"
#include "MainFrm.h"
#include "PellwickApp.h"
#include "PellwickDoc.h"

namespace
{
// Turns mouse and keyboard input into a selection on the picture, or into a drag of the picture
// out of the window. ChooseCursor() does the hit test while the left button is up and leaves the
// result in m_hCurrent, m_nEdgeX and m_nEdgeY; OnLButtonDown() reads these to choose between
// dragging out, moving, resizing and creating. OnMouseMove() carries the chosen action on until
// OnLButtonUp() ends it. The corners (m_x1, m_y1) and (m_x2, m_y2) are image coordinates in either
// order, so they are sorted wherever a side matters.
const int BAND = 3;
int RoundHalfAway(double v)
{
    // The cast cuts toward zero, so a negative value is mirrored first: -1.5 gives -(int)2.0 = -2,
    // just as 1.5 gives 2.
    return v < 0 ? -(int)(-v + 0.5) : (int)(v + 0.5);
}
} // namespace

void CPellwickView::ChooseCursor(CPoint pt)
{
    CPellwickDoc* pDoc = GetDocument();
    m_hCurrent = m_hArrow;
    m_nEdgeX = m_nEdgeY = 0;
    if (!pDoc->IsImageLoaded())
        return;
    // Drag-ready mode wins over the selection, so a press then drags the picture even on a
    // selection border.
    if (m_bDragReady) {
        m_hCurrent = m_hReady;
        return;
    }
    CRect rcImage = ImageRect();
    rcImage.OffsetRect(-GetScrollPosition());
    if (m_bHasSelection) {
        CRect rc(ToClient(std::min(m_x1, m_x2), std::min(m_y1, m_y2)),
                 ToClient(std::max(m_x1, m_x2), std::max(m_y1, m_y2)));
        CRect rcOuter = rc, rcInner = rc;
        // With rc.left at 100, x from 97 to 102 takes the left edge and 103 is already inside.
        rcOuter.InflateRect(BAND, BAND);
        rcInner.DeflateRect(BAND, BAND);
        if (rcInner.PtInRect(pt)) {
            m_hCurrent = m_hMove;
            return;
        }
        if (rcOuter.PtInRect(pt)) {
            bool bLeft = abs(pt.x - rc.left) <= BAND, bRight = abs(pt.x - rc.right) <= BAND;
            bool bTop = abs(pt.y - rc.top) <= BAND, bBottom = abs(pt.y - rc.bottom) <= BAND;
            // When a selection is so narrow that both borders are in reach, left and top win.
            m_nEdgeX = bLeft ? -1 : bRight ? 1 : 0;
            m_nEdgeY = bTop ? -1 : bBottom ? 1 : 0;
            // Equal signs mean top left (-1, -1) or bottom right (1, 1), which share one diagonal.
            if (m_nEdgeX && m_nEdgeY)
                m_hCurrent = m_nEdgeX == m_nEdgeY ? m_hSizeNWSE : m_hSizeNESW;
            else if (m_nEdgeX)
                m_hCurrent = m_hSizeWE;
            else if (m_nEdgeY)
                m_hCurrent = m_hSizeNS;
            if (m_nEdgeX || m_nEdgeY)
                return;
        }
    }
    if (m_bSelectionEnabled && rcImage.PtInRect(pt))
        m_hCurrent = m_hSelect;
}

BOOL CPellwickView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTCLIENT)
        return CScrollView::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(m_bDragging ? m_hDrag : m_hCurrent);
    // TRUE ends the processing here; the default handling would put the window class's cursor
    // back.
    return TRUE;
}

void CPellwickView::OnLButtonDown(UINT, CPoint point)
{
    CPellwickDoc* pDoc = GetDocument();
    if (!pDoc->IsImageLoaded())
        return;
    if (m_hCurrent == m_hReady && m_bDragReady) {
        // The cursor is not clipped in this mode: the pointer has to leave the window for
        // OnMouseMove() to start the drag.
        m_bDragging = TRUE;
        ::SetCursor(m_hDrag);
        SetCapture();
        return;
    }
    if (!m_bSelectionEnabled)
        return;
    m_ptLast = point;
    if (m_hCurrent == m_hMove) {
        m_bMoving = TRUE;
        // m_bMoving with both edges 0 means a move; with an edge set it means a resize.
        m_nEdgeX = m_nEdgeY = 0;
    } else if (m_hCurrent == m_hSelect) {
        CPoint pt = ToImage(point, true);
        m_x1 = m_x2 = pt.x;
        m_y1 = m_y2 = pt.y;
        ClampCorners();
        m_bCreating = TRUE;
        m_bHasSelection = FALSE;
    } else if (m_nEdgeX || m_nEdgeY) {
        m_bMoving = TRUE;
        Invalidate(FALSE);
    } else {
        return;
    }
    SetCapture();
    CRect rcClip = ImageRect();
    rcClip.OffsetRect(-GetScrollPosition());
    // Corners may lie at -1, so the pointer may go one image pixel past the left and top, which is
    // 2 client pixels at zoom 2.
    rcClip.left -= RoundHalfAway(m_dZoom);
    rcClip.top -= RoundHalfAway(m_dZoom);
    CRect rcClient;
    GetClientRect(&rcClient);
    rcClip.IntersectRect(&rcClip, &rcClient);
    ClientToScreen(&rcClip);
    ::ClipCursor(&rcClip);
}

// Shifts both corners within -1 .. width and -1 .. height, one step outside the pixels on each
// side. With bKeepInside, a step that overshoots on one axis is dropped for both; without it the
// step is shortened to fit. The picture must be loaded, and the caller repaints.
void CPellwickView::MoveSelection(int dx, int dy, bool bKeepInside)
{
    const BTCImageData* pData = GetDocument()->GetImage().GetObjectDataPtr();
    int w = pData->GetWidth(), h = pData->GetHeight();
    int nLeft = std::min(m_x1, m_x2), nRight = std::max(m_x1, m_x2);
    int nTop = std::min(m_y1, m_y2), nBottom = std::max(m_y1, m_y2);
    if (nLeft + dx < -1 || nRight + dx > w) {
        if (bKeepInside)
            return;
        // With w = 100 and nRight = 95, dx = 10 becomes 5; with nLeft = 2, dx = -10 becomes -3.
        dx = nLeft + dx < -1 ? -1 - nLeft : w - nRight;
    }
    if (nTop + dy < -1 || nBottom + dy > h) {
        if (bKeepInside)
            return;
        dy = nTop + dy < -1 ? -1 - nTop : h - nBottom;
    }
    m_x1 += dx;
    m_x2 += dx;
    m_y1 += dy;
    m_y2 += dy;
    m_bSelectionChanged = TRUE;
}

void CPellwickView::OnMouseMove(UINT nFlags, CPoint point)
{
    CPellwickDoc* pDoc = GetDocument();
    CMainFrame* pFrame = GetMainFrame();
    if (pDoc->IsImageLoaded() && pFrame) {
        CRect rcImage = ImageRect();
        rcImage.OffsetRect(-GetScrollPosition());
        CString strText;
        if (rcImage.PtInRect(point)) {
            CPoint pt = ToImage(point, false);
            strText.Format("(X,Y): %d,%d", (int)pt.x, (int)pt.y);
        }
        pFrame->SetStatusText(strText);
    }
    if (m_bDragging) {
        CRect rcClient;
        GetClientRect(&rcClient);
        // The capture set on the press keeps moves coming from outside the window, so this can
        // become true.
        if (!rcClient.PtInRect(point)) {
            ::ReleaseCapture();
            StartDrag();
        }
        return;
    }
    if (m_bCreating) {
        CPoint pt = ToImage(point, true);
        m_x2 = pt.x;
        m_y2 = pt.y;
        ClampCorners();
        // A difference of 2 leaves at least one pixel strictly between the corners; less than that
        // is no selection.
        m_bHasSelection = std::abs(m_x2 - m_x1) >= 2 && std::abs(m_y2 - m_y1) >= 2;
        Invalidate(FALSE);
        return;
    }
    if (m_bMoving) {
        int dx = RoundHalfAway((point.x - m_ptLast.x) / m_dZoom), dy = RoundHalfAway((point.y - m_ptLast.y) / m_dZoom);
        if (!dx && !dy)
            return;
        // Advances only by the part that was used, so the rest counts in the next move: at zoom 4
        // a move of 5 gives dx = 1 and leaves 1 over.
        m_ptLast.x += (int)(dx * m_dZoom);
        m_ptLast.y += (int)(dy * m_dZoom);
        const BTCImageData* pData = pDoc->GetImage().GetObjectDataPtr();
        if (!m_nEdgeX && !m_nEdgeY) {
            bool bWhole = std::min(m_x1, m_x2) == -1 && std::max(m_x1, m_x2) == pData->GetWidth() &&
                          std::min(m_y1, m_y2) == -1 && std::max(m_y1, m_y2) == pData->GetHeight();
            // For the whole picture MoveSelection() would cut the step to 0 and still set
            // m_bSelectionChanged.
            if (!bWhole)
                MoveSelection(dx, dy, false);
        } else {
            // References to whichever corner lies on the dragged side at this moment, since either
            // one may be the left or the top one.
            int& xEdge = m_nEdgeX < 0 ? (m_x1 < m_x2 ? m_x1 : m_x2) : (m_x1 < m_x2 ? m_x2 : m_x1);
            int& yEdge = m_nEdgeY < 0 ? (m_y1 < m_y2 ? m_y1 : m_y2) : (m_y1 < m_y2 ? m_y2 : m_y1);
            if (m_nEdgeX)
                xEdge += dx;
            if (m_nEdgeY)
                yEdge += dy;
            ClampCorners();
            m_bSelectionChanged = TRUE;
        }
        Invalidate(FALSE);
        return;
    }
    // With the button held, m_hCurrent and the edges must stay as the press found them.
    if (!(nFlags & MK_LBUTTON))
        ChooseCursor(point);
}

void CPellwickView::OnLButtonUp(UINT, CPoint)
{
    // Still set only when the pointer never left the window; StartDrag() clears it otherwise.
    if (m_bDragging) {
        m_bDragging = FALSE;
        ::ReleaseCapture();
        ::SetCursor(m_hReady);
        return;
    }
    if (!m_bCreating && !m_bMoving)
        return;
    ::ReleaseCapture();
    ::ClipCursor(NULL);
    if (m_bCreating)
        m_bHasSelection = std::abs(m_x2 - m_x1) >= 2 && std::abs(m_y2 - m_y1) >= 2;
    m_bCreating = m_bMoving = FALSE;
    m_bSelectionChanged = TRUE;
    Invalidate(FALSE);
}

void CPellwickView::OnRButtonUp(UINT, CPoint point)
{
    ClientToScreen(&point);
    ShowContextMenu(point);
}

void CPellwickView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_bCreating || m_bMoving)
        return;
    CPellwickDoc* pDoc = GetDocument();
    switch (nChar) {
    case VK_CONTROL: {
        POINT pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        CRect rcClient;
        GetClientRect(&rcClient);
        if (pDoc->IsImageLoaded() && rcClient.PtInRect(pt) && !m_bDragging && !m_bCtrl) {
            // Each press of Ctrl toggles the mode. m_bCtrl keeps the key's auto-repeat from
            // toggling it again until OnKeyUp().
            m_bDragReady = !m_bDragReady;
            m_hCurrent = m_bDragReady ? m_hReady : m_hArrow;
            ::SetCursor(m_hCurrent);
        }
        m_bCtrl = TRUE;
        return;
    }
    case VK_SPACE:
        if (pDoc->GetFrameCount() >= 2) {
            pDoc->NextFrame();
            Invalidate(FALSE);
        }
        return;
    case VK_RETURN:
        if (m_bHasSelection)
            Crop();
        return;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (m_bHasSelection) {
            // One press moves about one screen pixel when zoomed out and one image pixel when
            // zoomed in: zoom 0.25 gives nStep 1 and nPixels 4, zoom 4 gives nStep 4 and nPixels
            // 1.
            int nStep = std::max(1, RoundHalfAway(m_dZoom));
            int nPixels = std::max(1, RoundHalfAway(nStep / m_dZoom));
            MoveSelection(nChar == VK_LEFT    ? -nPixels
                          : nChar == VK_RIGHT ? nPixels
                                              : 0,
                          nChar == VK_UP     ? -nPixels
                          : nChar == VK_DOWN ? nPixels
                                             : 0,
                          true);
            Invalidate(FALSE);
        }
        return;
    default:
        CScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CPellwickView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    m_bCtrl = FALSE;
    CScrollView::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CPellwickView::StartDrag()
{
    // Cleared first because DoDragDrop() runs its own message loop and returns only after the drop
    // or cancel.
    m_bDragging = FALSE;
    CPellwickDoc* pDoc = GetDocument();
    const BTCImageData* pData = pDoc->GetImageToActOn().GetObjectDataPtr();
    if (!pData->IsLoaded())
        return;
    HDC hScreen = ::GetDC(NULL);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, pData->GetWidth() + 1, pData->GetHeight() + 1);
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    pData->Draw(hMem, 0, 0);
    // Must come while hBitmap is still selected into hMem, as the picture is read from that DC.
    IDataObject* pObject = CreateImageDataObject(hMem, 0, 0, pData->GetWidth() + 1, pData->GetHeight() + 1);
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    if (!pObject)
        return;
    IDropSource* pSource = CreateImageDropSource();
    // The effect is not looked at afterwards: a move leaves the document as it is, just like a
    // copy.
    DWORD nEffect = 0;
    ::DoDragDrop(pObject, pSource, DROPEFFECT_COPY | DROPEFFECT_MOVE, &nEffect);
    pSource->Release();
    pObject->Release();
}
