// Shape.h: a note, one on-screen annotation: a caption-less top-most pop-up whose outline is
// cut by a window region into its full rectangle, the opaque part of a picture or a simple
// shape (round rectangle, ellipse, rectangle), painted with a fill colour or a picture, with
// word-wrapped text in a text rectangle and an optional border. No layered windows: what is
// see-through is cut away by the region. The note window and its model are one object: it
// makes and reshapes itself, paints itself, follows the mouse when dragged, opens its editor,
// makes clones of itself (owned by it) and writes and reads its record of a library file.
//
// The note library keeps notes as templates; what stands on the screen during a recording are
// normally their clones, placed from the Notes page. Files: Shape.cpp (life, properties and
// size), ShapeRegion.cpp (outlines), ShapePaint.cpp (painting and the preview),
// ShapeInput.cpp (mouse, cursor and context menu), ShapeClone.cpp (clones and the edit mode),
// ShapeRecord.cpp (the library record).
#pragma once

#include <afxext.h>
#include <afxwin.h>

#include <cstdio>
#include <vector>

#include "Picture.h"

class CShapeEditSheet;
struct ShapeRecord;

class CShape : public CWnd
{
    DECLARE_DYNAMIC(CShape)
public:
    enum Type { TYPE_PLAIN = 0, TYPE_PICTURE = 1, TYPE_SHAPE = 2 };
    enum Kind { KIND_ROUND_RECTANGLE = 0, KIND_ELLIPSE = 1, KIND_RECTANGLE = 2 };
    static const int SCALE_FULL = 200; // a scale of 100 %

    CShape();
    ~CShape() override;

    // Every note made so far (the number grows only); it numbers new and cloned notes' names.
    static int GetShapeCount();
    // A new note's font: Arial, 12 high, 8 wide, of normal weight.
    static LOGFONT DefaultFont();

    // ---- the window ----------------------------------------------------------------------
    // A hidden window on the rectangle (screen coordinates), owned by hOwner; with a bitmap
    // and bUseBitmapSize the rectangle takes the bitmap's size. Its rectangle becomes the
    // base rectangle and the text rectangle is fitted into it.
    BOOL CreateShape(LPCTSTR pszName, HBITMAP hBitmap, BOOL bUseBitmapSize, HWND hOwner, const CRect& rect);
    // The same with the picture loaded from a file first; FALSE, with nothing made, when it
    // does not load.
    BOOL CreateShape3(LPCTSTR pszName, LPCTSTR pszPicturePath, BOOL bUseBitmapSize, HWND hOwner, const CRect& rect);
    // A window from the fields already set (clones, records): base rectangle, text rectangle
    // and bitmap stay.
    BOOL CreateShape4(LPCTSTR pszName, HWND hOwner, const CRect& rect);
    void ShowShape();
    void HideShape();
    // Hides all clones (theirs too), then the note.
    void CloseAll();
    // Repaints the note and the Notes page's preview.
    void UpdateView();

    // ---- the outline ---------------------------------------------------------------------
    void SetupRegion2();
    void SetupRegion(CDC* pDC);
    void SetupRegionByTransparentColor(CDC* pDC, COLORREF crKey);
    static void SetupTransparentShapeRegion(CDC* pDC, CShape* pShape, COLORREF crKey);

    // ---- painting ------------------------------------------------------------------------
    void DrawShape(CDC* pDC, const CRect& rectTarget);
    // A reduced copy into a target rectangle over the button face (the library preview).
    static void StretchShapeTransparent(const CRect& rectTarget, CShape* pShape, CDC* pDC);

    // ---- properties ----------------------------------------------------------------------
    void SetText(LPCTSTR pszText);
    CString GetText() const { return m_strText; }
    void SetName(LPCTSTR pszName);
    CString GetName() const { return m_strName; }
    void SetTextHorzAlign(int nAlign);
    int GetTextHorzAlign() const { return m_nHorzAlign; }
    void SetTextFont(const LOGFONT& lf);
    void GetTextFont(LOGFONT& lf) const;
    void SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_crText; }
    // Type 2 with that kind.
    void SetSimpleShape(int nKind);
    // nKind >= 0: that shape (without border when bTransparent); else a picture outline by
    // the transparent colour (bTransparent) or the full rectangle.
    void SetImageShape(int nKind, BOOL bTransparent, COLORREF crTransparent);
    // Scales of the base size (200 = 100 %), about the window's centre; negative: back to the
    // base size with the text rectangle at (20, 20).
    void SetSize(int nHorzScale, int nVertScale);
    int GetHorzScale() const { return m_nHorzScale; }
    int GetVertScale() const { return m_nVertScale; }
    // A new picture from a file; the window takes its size.
    BOOL ReplaceImage(LPCTSTR pszPath);

    // The fields the editor sets one by one; those that mark the note modified say so.
    int m_nType;
    int m_nKind;
    BOOL m_bBorder;
    int m_nBorderWidth;
    COLORREF m_crBorder;
    BOOL m_bTransparentBackground;
    void SetFillColor(COLORREF color);        // marks it modified
    void SetTransparentColor(COLORREF color); // marks it modified
    COLORREF GetFillColor() const { return m_crFill; }
    COLORREF GetTransparentColor() const { return m_crTransparent; }
    BOOL HasBitmap() const { return m_hBitmap != NULL; }
    const CPicture& GetPicture() const { return m_picture; }
    CRect GetTextRect() const { return m_tracker.m_rect; }
    CRect GetBaseRect() const { return m_rectBase; }
    double GetCornerFactor() const { return m_dCorner; }

    BOOL IsModified() const { return m_bModified; }
    void SetModified(BOOL bModified = TRUE) { m_bModified = bModified; }
    BOOL IsEditing() const { return m_bEditing; }
    HWND GetOwnerWindow() const { return m_hOwner; }

    // ---- clones --------------------------------------------------------------------------
    // A new hidden note beside this one (10 pixels right and down), kept in its clone list;
    // NULL when its window cannot be made.
    CShape* Clone();
    // A clone of the note centred on the point (screen coordinates).
    static CShape* Clone2(CShape* pShape, int x, int y);
    // Destroys all clones (their clones first) and empties the list.
    void FreeClones();
    // Takes a clone out of the list: the caller owns it from then on. FALSE when it is none.
    BOOL ReleaseClone(CShape* pClone);
    const std::vector<CShape*>& GetClones() const { return m_clones; }

    // ---- editing -------------------------------------------------------------------------
    // Opens the editor beside the note; the note shows as its full rectangle meanwhile.
    BOOL StartEdit(BOOL bHideAfterEdit);
    // The editor's window went: the outline comes back; hidden again when it was before.
    void EndEdit();
    CShapeEditSheet* GetEditor() const { return m_pEditor; }

    // ---- the library record --------------------------------------------------------------
    BOOL SaveShape(FILE* pFile);
    // One record into the note and its hidden window, owned by hOwner. FALSE when the record
    // is damaged (then no window is made) or the window cannot be made.
    BOOL LoadShape(FILE* pFile, HWND hOwner);
    void ToRecord(ShapeRecord& record) const;
    void FromRecord(const ShapeRecord& record);

protected:
    HWND m_hOwner;
    CString m_strText;
    CString m_strName;
    int m_nHorzAlign;
    int m_nVertFlags; // stored, copied and saved; painting does not read it
    CFont m_font;
    COLORREF m_crText;
    COLORREF m_crTransparent;
    COLORREF m_crFill;
    CRectTracker m_tracker; // its rectangle is the text rectangle (client coordinates)
    BOOL m_bEditing;
    HBITMAP m_hBitmap; // the picture's; belongs to m_picture
    CPicture m_picture;
    CRect m_rectBase; // screen; the size that scale 200 stands for
    double m_dCorner;
    BOOL m_bMoving;
    CPoint m_ptLast; // screen
    int m_nHorzScale;
    int m_nVertScale;
    BOOL m_bHideAfterEdit;
    BOOL m_bModified;
    std::vector<CShape*> m_clones;
    CShapeEditSheet* m_pEditor;

    static int s_nShapeCount;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL CreateShapeWindow(LPCTSTR pszName, const CRect& rect);
    void SetDefaultTextRect(int nWidth, int nHeight);
    void TakePictureBitmap();
    // The region's round corners for a size: the corner factor of the shorter side.
    int CornerDiameter(int nWidth, int nHeight) const;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnShapeEdit();
    void OnShapeClone();
    void OnShapeClose();
    void OnShapeCloseAll();
    DECLARE_MESSAGE_MAP()

    friend class CShapeLibrary;
};
