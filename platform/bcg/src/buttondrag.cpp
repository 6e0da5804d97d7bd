// Dragging a tool-bar button while the program is customised.
#include "BCGCB.h"
#include "toolbarimpl.h"

namespace
{
// The bar under a screen point that may take a button, NULL none.
CBCGToolBar* CustomizableBarAt(CPoint ptScreen)
{
    for (HWND hWnd = ::WindowFromPoint(ptScreen); hWnd != NULL; hWnd = ::GetParent(hWnd)) {
        CBCGToolBar* pBar = DYNAMIC_DOWNCAST(CBCGToolBar, CWnd::FromHandlePermanent(hWnd));
        if (pBar != NULL)
            return pBar->IsCustomizable() ? pBar : NULL;
    }
    return NULL;
}

// Where the button goes in the bar under the point (-1: not over a bar).
int DropIndex(CBCGToolBar* pBar, CPoint ptScreen)
{
    if (pBar == NULL)
        return -1;
    pBar->ScreenToClient(&ptScreen);
    return pBar->GetInsertIndex(ptScreen);
}

void MarkChanged(CBCGToolBar* pBar)
{
    pBar->KeepOriginalButtons();
    pBar->SetCustomized();
}
} // namespace

BOOL BCGDragToolbarButton(CWnd* pWndCapture, const CBCGToolbarButton& button, CBCGToolBar* pFromBar, int iFrom,
                          CPoint ptStart)
{
    HWND hWndCapture = pWndCapture->m_hWnd;
    ::SetCapture(hWndCapture);
    const CSize sizeDrag(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
    BOOL bDragging = FALSE, bDropped = FALSE;
    CBCGToolBar* pTarget = NULL;
    CPoint ptDrop = ptStart;
    while (::GetCapture() == hWndCapture) {
        MSG msg;
        if (!::GetMessageA(&msg, NULL, 0, 0)) {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            if (!bDragging && abs(msg.pt.x - ptStart.x) <= sizeDrag.cx && abs(msg.pt.y - ptStart.y) <= sizeDrag.cy)
                continue;
            bDragging = TRUE;
            CBCGToolBar* pBar = CustomizableBarAt(msg.pt);
            if (pTarget != NULL && pTarget != pBar)
                pTarget->SetInsertMark(-1);
            pTarget = pBar;
            if (pTarget != NULL)
                pTarget->SetInsertMark(DropIndex(pTarget, msg.pt));
            // Off the bars a button from a bar would be removed.
            ::SetCursor(::LoadCursorA(NULL, pTarget == NULL && pFromBar != NULL ? IDC_NO : IDC_ARROW));
        } else if (msg.message == WM_LBUTTONUP) {
            bDropped = bDragging;
            ptDrop = msg.pt;
            break;
        } else if ((msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) || msg.message == WM_RBUTTONDOWN) {
            break;
        } else if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP) {
            ::DispatchMessageA(&msg);
        }
    }
    if (::GetCapture() == hWndCapture)
        ::ReleaseCapture();
    if (pTarget != NULL)
        pTarget->SetInsertMark(-1);
    if (!bDropped)
        return FALSE;

    pTarget = CustomizableBarAt(ptDrop);
    int iTo = DropIndex(pTarget, ptDrop);
    BOOL bCopy = ::GetKeyState(VK_CONTROL) < 0;
    if (pTarget == NULL) {
        if (pFromBar == NULL)
            return FALSE;
        MarkChanged(pFromBar);
        pFromBar->RemoveButton(iFrom);
        return TRUE;
    }
    if (pTarget == pFromBar && !bCopy) {
        // A move within the bar: the place counts without the button itself.
        if (iTo > iFrom)
            iTo--;
        if (iTo == iFrom)
            return FALSE;
        MarkChanged(pTarget);
        pTarget->RemoveButton(iFrom);
        pTarget->InsertButton(button, iTo);
        return TRUE;
    }
    MarkChanged(pTarget);
    pTarget->InsertButton(button, iTo);
    if (pFromBar != NULL && !bCopy) {
        MarkChanged(pFromBar);
        pFromBar->RemoveButton(iFrom);
    }
    return TRUE;
}
