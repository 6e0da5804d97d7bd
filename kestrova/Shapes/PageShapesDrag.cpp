// PageShapesDrag.cpp: the Notes page's drag and drop: list items dragged to reorder the
// library, or out of the page onto the screen.
#include "PageShapes.h"

#include "Shape.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{
const CPoint DRAG_HOT_SPOT(-10, -14); // the image stands right of and below the cursor
const int DRAG_IMAGE_WIDTH = 18;
const int DRAG_IMAGE_GROWTH = 10;
const int DROP_STEP = 20; // between the centres of notes dropped together
} // namespace

void CPageShapes::OnBeginDragListShapes(NMHDR* pNMHDR, LRESULT* pResult)
{
    DbgTrace(3, "[CPageShapes::OnBeginDragListShapes]");
    NMLISTVIEW* pInfo = (NMLISTVIEW*)pNMHDR;
    *pResult = 0;
    m_nDragIndex = pInfo->iItem;
    delete m_pDragImage;
    m_pDragImage = NULL;
    // Several notes: a picture of several; one: the list's own image of the item.
    if (m_wndList.GetSelectedCount() > 1) {
        m_pDragImage = new CImageList;
        if (!m_pDragImage->Create(IDB_NOTES_DRAG, DRAG_IMAGE_WIDTH, DRAG_IMAGE_GROWTH, RGB(255, 255, 255))) {
            delete m_pDragImage;
            m_pDragImage = NULL;
        }
    } else {
        CPoint ptImage;
        m_pDragImage = m_wndList.CreateDragImage(m_nDragIndex, &ptImage);
    }
    if (m_pDragImage == NULL) {
        m_nDragIndex = -1;
        return;
    }
    m_pDragImage->BeginDrag(0, DRAG_HOT_SPOT);
    CPoint ptScreen = pInfo->ptAction;
    m_wndList.ClientToScreen(&ptScreen);
    CImageList::DragEnter(CWnd::GetDesktopWindow(), ptScreen);
    m_bDragging = TRUE;
    SetCapture();
}

void CPageShapes::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        CImageList::DragMove(ptScreen);
    }
    CGenericPage::OnMouseMove(nFlags, point);
}

void CPageShapes::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        ReleaseCapture();
        m_bDragging = FALSE;
        CImageList::DragLeave(CWnd::GetDesktopWindow());
        CImageList::EndDrag();
        delete m_pDragImage;
        m_pDragImage = NULL;
        // In the list: a new order; anywhere else: the notes onto the screen.
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        HWND hTarget = ::WindowFromPoint(ptScreen);
        if (hTarget == m_wndList.m_hWnd) {
            CPoint ptList = ptScreen;
            m_wndList.ScreenToClient(&ptList);
            DropItems(m_wndList.HitTest(ptList));
        } else {
            ShowDropItems();
        }
        m_nDragIndex = -1;
    }
    CGenericPage::OnLButtonUp(nFlags, point);
}

void CPageShapes::DropItems(int nTarget)
{
    DbgTrace(3, "[CPageShapes::DropItems]: %d", nTarget);
    int nCount = m_wndList.GetItemCount();
    if (nTarget < 0 || nTarget >= nCount)
        nTarget = nCount - 1;
    std::vector<int> selected;
    for (POSITION pos = m_wndList.GetFirstSelectedItemPosition(); pos != NULL;)
        selected.push_back(m_wndList.GetNextSelectedItem(pos));
    // Onto its own items, or between the first and the last of them, nothing moves.
    if (selected.empty() || (selected.front() <= nTarget && nTarget <= selected.back()))
        return;
    const int nMoved = (int)selected.size();
    std::vector<_SHAPEINFO*> entries;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        entries.insert(entries.begin(), m_library.ExtractShape(*it));
    if (nTarget > selected.back())
        nTarget -= nMoved;
    int nAfter = nTarget;
    for (_SHAPEINFO* pInfo : entries)
        m_library.InsertShape2(nAfter++, pInfo);
    m_library.FillListCtrl(&m_wndList);
    SelectRange(nTarget + 1, nTarget + nMoved);
    m_wndList.SetFocus();
}

void CPageShapes::ShowDropItems()
{
    DbgTrace(3, "[CPageShapes::ShowDropItems]");
    CPoint point;
    ::GetCursorPos(&point);
    for (CShape* pShape : SelectedShapes()) {
        point.Offset(DROP_STEP, DROP_STEP);
        CShape* pClone = CShape::Clone2(pShape, point.x, point.y);
        if (pClone != NULL)
            pClone->ShowShape();
    }
}
