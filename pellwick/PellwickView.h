// PellwickView.h: the document's picture centred in a scrolling window at a zoom factor,
// with a rectangular selection made, moved and resized by mouse or keys, and the editing
// commands that act on the picture or the selection.
#pragma once
#include <afxwin.h>

class CPellwickDoc;

class CPellwickView : public CScrollView
{
    DECLARE_DYNCREATE(CPellwickView)
public:
    CPellwickView();
    ~CPellwickView() override;
    CPellwickDoc* GetDocument() const;

    double GetZoom() const { return m_dZoom; }
    void SetZoom(double dZoom);
    int ZoomToFit();
    // The selected pixels (image coordinates, inclusive corners).
    CRect GetSelectionRect() const;
    BOOL HasSelection() const { return m_bHasSelection; }
    void CopyToClipboard();
    // Sets the selection's image corners (as a mouse drag from (x1, y1) to (x2, y2) would).
    void SelectImageRect(int x1, int y1, int x2, int y2);
    void DropSelection();
    void Crop();
    // The image offset and the zoomed picture's rectangle in client coordinates.
    CPoint ImageOffset() const;
    CRect ImageRect() const;

    BOOL m_bSelectionChanged;
    BOOL m_bSelectionEnabled;

    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    double m_dZoom;
    int m_nZoomedWidth, m_nZoomedHeight;
    int m_x1, m_y1, m_x2, m_y2; // image corners, one pixel outside the selected pixels
    BOOL m_bHasSelection, m_bCreating, m_bMoving;
    int m_nEdgeX, m_nEdgeY; // -1 left/top, 1 right/bottom, 0 none (resizing)
    CPoint m_ptLast;
    BOOL m_bCtrl, m_bDragReady, m_bDragging;
    HCURSOR m_hArrow, m_hMove, m_hSizeNESW, m_hSizeNS, m_hSizeNWSE, m_hSizeWE, m_hSelect, m_hReady, m_hDrag;
    HCURSOR m_hCurrent;

    CPoint ToImage(CPoint ptClient, bool bRound) const;
    CPoint ToClient(int x, int y) const;
    void ClampCorners();
    void ChooseCursor(CPoint pt);
    void MoveSelection(int dx, int dy, bool bKeepInside);
    void StartDrag();
    void ShowContextMenu(CPoint ptScreen);

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnEraseBkgnd(CDC* pDC);

    void OnEnableSelection();
    void OnUpdateEnableSelection(CCmdUI* pCmdUI);
    void OnZoomIn();
    void OnZoomOut();
    void OnUpdateImageLoaded(CCmdUI* pCmdUI);
    void OnEditCopy();
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    void OnEditPaste();
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnEditSelectAll();
    void OnEditCrop();
    void OnUpdateEditCrop(CCmdUI* pCmdUI);
    void OnEditUndo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnEditRedo();
    void OnUpdateEditRedo(CCmdUI* pCmdUI);
    void OnHelpOnline();
    void OnHelpDemo();
    void OnUpdateLater(CCmdUI* pCmdUI);
    void OnUpdateAlways(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
