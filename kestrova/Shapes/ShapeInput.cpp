// ShapeInput.cpp: a note under the mouse: dragging it, its text rectangle while it is edited,
// its cursor, and its context menu with its commands.
#include "Shape.h"

#include "AppWindows.h"
#include "PageShapes.h"
#include "ShapeEditSheet.h"
#include "dbg_util.h"
#include "res/resource.h"

// Routes a note's mouse, cursor, paint and menu messages to its handlers. A press sets m_bMoving
// and captures the mouse, each move shifts the window by the change since m_ptLast, and the
// release ends the drag. While m_bEditing is set, the tracker gets presses and cursor requests
// first and the context menu stays away. The menu's commands edit, clone or hide this note, or
// have the page close them all.
BEGIN_MESSAGE_MAP(CShape, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CONTEXTMENU()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_COMMAND(ID_SHAPE_EDIT, OnShapeEdit)
    ON_COMMAND(ID_SHAPE_CLONE, OnShapeClone)
    ON_COMMAND(ID_SHAPE_CLOSE, OnShapeClose)
    ON_COMMAND(ID_SHAPE_CLOSEALL, OnShapeCloseAll)
END_MESSAGE_MAP()

void CShape::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRect rectTrue;
    m_tracker.GetTrueRect(&rectTrue);
    // Asked before Track, which can change the rectangle. The true rectangle includes handles on
    // its outer border, so a press on one does not start a drag of the note.
    BOOL bOnText = m_bEditing && rectTrue.PtInRect(point);
    if (m_bEditing) {
        // A press on a handle resizes the text rectangle, one inside it moves it.
        m_tracker.Track(this, point, FALSE);
        Invalidate();
    }
    CWnd::OnLButtonDown(nFlags, point);
    if (bOnText || m_bMoving)
        return;
    m_bMoving = TRUE;
    m_ptLast = point;
    // Kept in screen coordinates, since client coordinates shift with the window while it moves.
    ClientToScreen(&m_ptLast);
    SetCapture();
}

void CShape::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bMoving) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        // A window at (200, 100) dragged from (500, 300) to (510, 295) goes to (210, 95).
        CRect rect;
        GetWindowRect(&rect);
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, rect.left + ptScreen.x - m_ptLast.x, rect.top + ptScreen.y - m_ptLast.y, 0,
                       0, SWP_NOSIZE);
        m_ptLast = ptScreen;
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CShape::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bMoving) {
        m_bMoving = FALSE;
        ReleaseCapture();
        // After a drag during an edit, the open editor becomes the active window again.
        if (m_bEditing && m_pEditor != NULL && m_pEditor->m_hWnd != NULL) {
            m_pEditor->SetActiveWindow();
            m_pEditor->SetForegroundWindow();
        }
    }
    CWnd::OnLButtonUp(nFlags, point);
}

BOOL CShape::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bEditing && pWnd == this && m_tracker.SetCursor(this, nHitTest))
        return TRUE;
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CShape::OnContextMenu(CWnd*, CPoint point)
{
    DbgTrace(3, "[CShape::OnContextMenu]");
    if (m_bEditing)
        return;
    if (point.x == -1 && point.y == -1) {
        // From the keyboard: at the note's top-left corner.
        CRect rect;
        GetWindowRect(&rect);
        point = rect.TopLeft();
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_NOTE_MENU))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup == NULL)
        return;
    // In the foreground, so that the menu closes when the user clicks elsewhere.
    SetForegroundWindow();
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
    // Goes with the SetForegroundWindow above: without this empty message the next popup menu can
    // vanish as soon as it opens.
    PostMessage(WM_NULL);
}

void CShape::OnShapeEdit()
{
    DbgTrace(3, "[CShape::OnShapeEdit]");
    StartEdit(FALSE);
}

void CShape::OnShapeClone()
{
    DbgTrace(3, "[CShape::OnShapeClone]");
    CShape* pClone = Clone();
    if (pClone != NULL)
        pClone->ShowShape();
}

void CShape::OnShapeClose()
{
    DbgTrace(3, "[CShape::OnShapeClose]");
    HideShape();
}

void CShape::OnShapeCloseAll()
{
    DbgTrace(3, "[CShape::OnShapeCloseAll]");
    if (m_hOwner == NULL)
        return;
    // Only a living CPageShapes object passes both the handle lookup and the class check;
    // otherwise the command does nothing.
    CPageShapes* pPage = DYNAMIC_DOWNCAST(CPageShapes, CWnd::FromHandlePermanent(GetShapeDialogHwnd()));
    if (pPage != NULL)
        pPage->CloseAllShapes();
}
