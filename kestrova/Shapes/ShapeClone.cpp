// ShapeClone.cpp: a note's clones and its edit mode.
#include "Shape.h"

#include "AppWindows.h"
#include "ShapeEditSheet.h"
#include "dbg_util.h"

#include <algorithm>

// Copies a note into a new hidden one, and takes a note into and out of its edit mode. Clone fills
// the copy's fields first and makes the window last, because CreateShape4 builds from the fields
// it finds. The finished clone enters m_clones and belongs to this note until ReleaseClone hands
// it over or FreeClones deletes it. StartEdit lifts the window region and opens the editor kept in
// m_pEditor; EndEdit cuts the outline again and hides the note if StartEdit was told so.
CShape* CShape::Clone()
{
    DbgTrace(3, "[CShape::Clone]: %s", (LPCTSTR)m_strName);
    CShape* pClone = new CShape;
    CString strName;
    // The constructor above has already counted the clone. If "Note" is the only note made so far,
    // its clone is "Note2", and a clone of that one is "Note23", since the number is added to the
    // full name.
    strName.Format(_T("%s%d"), (LPCTSTR)m_strName, s_nShapeCount);
    pClone->m_strName = strName;
    pClone->m_tracker.m_rect = m_tracker.m_rect;
    pClone->m_strText = m_strText;
    pClone->m_nHorzAlign = m_nHorzAlign;
    pClone->m_nVertFlags = m_nVertFlags;
    LOGFONT lf;
    GetTextFont(lf);
    // The constructor gave the clone the default font, which must go before another can be created
    // in the same CFont.
    pClone->m_font.DeleteObject();
    pClone->m_font.CreateFontIndirect(&lf);
    pClone->m_crText = m_crText;
    pClone->m_crTransparent = m_crTransparent;
    pClone->m_nType = m_nType;
    pClone->m_nKind = m_nKind;
    pClone->m_dCorner = m_dCorner;
    pClone->m_bBorder = m_bBorder;
    pClone->m_nBorderWidth = m_nBorderWidth;
    pClone->m_crBorder = m_crBorder;
    pClone->m_crFill = m_crFill;
    pClone->m_rectBase = m_rectBase;
    pClone->m_nHorzScale = m_nHorzScale;
    pClone->m_nVertScale = m_nVertScale;
    pClone->m_bTransparentBackground = m_bTransparentBackground;
    // The picture goes over in memory, as its own data.
    if (m_hBitmap != NULL && pClone->m_picture.CopyFrom(m_picture))
        pClone->TakePictureBitmap();
    // A note without a window has no position on the screen, so the base rectangle stands in for
    // it.
    CRect rect = m_rectBase;
    if (m_hWnd != NULL)
        GetWindowRect(&rect);
    rect.OffsetRect(10, 10);
    // The clone is not in the list yet, so deleting it leaves no dangling entry behind.
    if (!pClone->CreateShape4(strName, m_hOwner, rect)) {
        delete pClone;
        return NULL;
    }
    m_clones.push_back(pClone);
    return pClone;
}

CShape* CShape::Clone2(CShape* pShape, int x, int y)
{
    DbgTrace(3, "[CShape::Clone2]: %d, %d", x, y);
    CShape* pClone = pShape != NULL ? pShape->Clone() : NULL;
    if (pClone == NULL)
        return NULL;
    CRect rect;
    pClone->GetWindowRect(&rect);
    // For the point (500, 300) a clone of 140 by 100 goes to left 430 and top 250. No repaint is
    // asked for, as the window is still hidden.
    pClone->MoveWindow(x - rect.Width() / 2, y - rect.Height() / 2, rect.Width(), rect.Height(), FALSE);
    return pClone;
}

void CShape::FreeClones()
{
    DbgTrace(3, "[CShape::FreeClones]");
    // Each clone takes its own clones with it.
    std::vector<CShape*> clones;
    // The list is emptied before the first delete, so code that runs during the deletions cannot
    // meet a pointer to a clone already gone.
    clones.swap(m_clones);
    for (CShape* pClone : clones)
        delete pClone;
}

BOOL CShape::ReleaseClone(CShape* pClone)
{
    // Only the pointer values are compared, so NULL or a note from elsewhere simply gives FALSE.
    auto it = std::find(m_clones.begin(), m_clones.end(), pClone);
    if (it == m_clones.end())
        return FALSE;
    m_clones.erase(it);
    return TRUE;
}

BOOL CShape::StartEdit(BOOL bHideAfterEdit)
{
    DbgTrace(3, "[CShape::StartEdit]");
    m_bHideAfterEdit = bHideAfterEdit;
    m_bEditing = TRUE;
    if (m_hWnd != NULL) {
        // The whole rectangle while edited, so the text rectangle can be reached anywhere.
        ::SetWindowRgn(m_hWnd, NULL, TRUE);
        Invalidate();
        UpdateWindow();
    }
    // The editor is made on the first edit and used again later, so its fields are filled anew
    // from the note each time.
    if (m_pEditor == NULL) {
        m_pEditor = new CShapeEditSheet;
        m_pEditor->m_pShape = this;
    }
    m_pEditor->FillFromShape(this);
    if (m_pEditor->m_hWnd == NULL && !m_pEditor->Create())
        return TRUE;
    CRect rect = m_rectBase;
    if (m_hWnd != NULL)
        GetWindowRect(&rect);
    MoveWindowInsideScreen(m_pEditor, rect.right + 10, rect.top);
    m_pEditor->ShowWindow(SW_SHOW);
    return TRUE;
}

void CShape::EndEdit()
{
    DbgTrace(3, "[CShape::EndEdit]");
    // Cleared before the outline is rebuilt, so that whatever runs from there on sees the note as
    // no longer being edited.
    m_bEditing = FALSE;
    SetupRegion2();
    if (m_hWnd != NULL) {
        Invalidate();
        UpdateWindow();
    }
    if (m_bHideAfterEdit)
        HideShape();
    HWND hPage = GetShapeDialogHwnd();
    if (hPage != NULL)
        ::RedrawWindow(hPage, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
