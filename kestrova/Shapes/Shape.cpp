// Shape.cpp: a note's life, its window, its properties and its size.
#include "Shape.h"

#include "AppWindows.h"
#include "ShapeEditSheet.h"
#include "dbg_util.h"
#include "res/resource.h"

// Builds a note and keeps its fields, window and picture in step. CreateShape and CreateShape4
// store m_hOwner before they call CreateShapeWindow, because PreCreateWindow reads it while the
// window is being made; CreateShape3 loads a picture and goes on to CreateShape. The property
// setters raise m_bModified, and SetSimpleShape and SetImageShape also rebuild the outline through
// SetupRegion2. SetSize computes from m_rectBase, not from the current window, so repeated scaling
// piles up no rounding errors. m_hBitmap is a borrowed handle and has to be renewed or cleared
// when m_picture is loaded again.
IMPLEMENT_DYNAMIC(CShape, CWnd)

int CShape::s_nShapeCount = 0;

namespace
{
const UINT TRACKER_STYLE = CRectTracker::dottedLine | CRectTracker::resizeOutside;
const int TRACKER_MIN_WIDTH = 40;
const int TEXT_MARGIN = 20; // between the text rectangle and a large note's edges
const int SMALL_NOTE = 60;  // a note at most this wide or high has a text margin of 1
const int MIN_WIDTH = 30;   // smaller sizes are refused
const int MIN_HEIGHT = 20;

CSize BitmapSize(HBITMAP hBitmap)
{
    BITMAP bm = {};
    // A NULL handle or one that is no bitmap gives 0 by 0, so callers need no test of their own.
    if (hBitmap == NULL || !::GetObject(hBitmap, sizeof bm, &bm))
        return CSize(0, 0);
    return CSize(bm.bmWidth, abs(bm.bmHeight));
}
} // namespace

// The base rectangle is empty until the note is created, cloned or filled from a record; SetSize
// before that stores the scales but moves nothing.
CShape::CShape()
    : m_nType(TYPE_SHAPE), m_nKind(KIND_ROUND_RECTANGLE), m_bBorder(TRUE), m_nBorderWidth(4), m_crBorder(0x800000),
      m_bTransparentBackground(FALSE), m_hOwner(NULL), m_nHorzAlign(1), m_nVertFlags(4), m_crText(0),
      m_crTransparent(0xC0C0C0), m_crFill(0xFFFFFF), m_tracker(CRect(20, 20, 160, 140), TRACKER_STYLE),
      m_bEditing(FALSE), m_hBitmap(NULL), m_rectBase(0, 0, 0, 0), m_dCorner(0.2), m_bMoving(FALSE), m_ptLast(0, 0),
      m_nHorzScale(SCALE_FULL), m_nVertScale(SCALE_FULL), m_bHideAfterEdit(FALSE), m_bModified(FALSE), m_pEditor(NULL)
{
    DbgTrace(3, "[CShape: Constructor]");
    s_nShapeCount++;
    m_strText.LoadString(IDS_NOTE_DEFAULT_TEXT);
    LOGFONT lf = DefaultFont();
    m_font.CreateFontIndirect(&lf);
    // Only the smallest width of the text rectangle is set; the smallest height stays the one
    // CRectTracker starts with.
    m_tracker.m_sizeMin.cx = TRACKER_MIN_WIDTH;
}

CShape::~CShape()
{
    DbgTrace(3, "[CShape: Destructor]");
    // The window goes while the object is still a whole CShape, so messages sent during its
    // destruction find the members intact. The CWnd destructor would come too late for that.
    if (m_hWnd != NULL)
        DestroyWindow();
    FreeClones();
    if (m_pEditor != NULL) {
        // The editor's window may still be open: it closes without coming back to this note.
        m_pEditor->m_pShape = NULL;
        delete m_pEditor;
        m_pEditor = NULL;
    }
    // The bitmap dies with the picture object freed next, so the borrowed handle is cleared first
    // and is not deleted.
    m_hBitmap = NULL;
    m_picture.Free();
}

int CShape::GetShapeCount()
{
    return s_nShapeCount;
}

LOGFONT CShape::DefaultFont()
{
    LOGFONT lf = {};
    // A positive height is that of the character cell, in logical units; a negative one would mean
    // the characters themselves.
    lf.lfHeight = 12;
    lf.lfWidth = 8;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpy(lf.lfFaceName, _T("Arial"));
    return lf;
}

// ---- the window -----------------------------------------------------------------------------

BOOL CShape::PreCreateWindow(CREATESTRUCT& cs)
{
    // A pop-up owned by the owner window: no task-bar button, not minimised with the program.
    cs.hwndParent = m_hOwner;
    return CWnd::PreCreateWindow(cs);
}

BOOL CShape::CreateShapeWindow(LPCTSTR pszName, const CRect& rect)
{
    // The class has no background brush, so the system does not fill the window: the note has to
    // paint its whole area itself.
    LPCTSTR pszClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), NULL, NULL);
    // Without WS_VISIBLE the window starts hidden, and ShowShape brings it up. The parent is NULL
    // here because PreCreateWindow puts the owner in.
    return CreateEx(WS_EX_TOPMOST, pszClass, pszName, WS_POPUP | WS_SYSMENU, rect, NULL, 0);
}

void CShape::SetDefaultTextRect(int nWidth, int nHeight)
{
    // A note of 200 by 100 gets the text rectangle (20, 20, 180, 80). At 200 by 60 the height is
    // not above SMALL_NOTE, so it gets (1, 1, 198, 58).
    if (nWidth > SMALL_NOTE && nHeight > SMALL_NOTE)
        m_tracker.m_rect.SetRect(TEXT_MARGIN, TEXT_MARGIN, nWidth - TEXT_MARGIN, nHeight - TEXT_MARGIN);
    else
        m_tracker.m_rect.SetRect(1, 1, nWidth - 2, nHeight - 2);
}

BOOL CShape::CreateShape(LPCTSTR pszName, HBITMAP hBitmap, BOOL bUseBitmapSize, HWND hOwner, const CRect& rectIn)
{
    DbgTrace(3, "[CShape::CreateShape]: %s", pszName);
    // A note can be created again: the old window goes first, since a CWnd holds only one window
    // at a time.
    if (m_hWnd != NULL)
        DestroyWindow();
    m_hOwner = hOwner;
    CRect rect = rectIn;
    // The top left corner stays where the caller put it; only the right and bottom edges follow
    // the bitmap.
    if (hBitmap != NULL && bUseBitmapSize) {
        CSize size = BitmapSize(hBitmap);
        rect.right = rect.left + size.cx;
        rect.bottom = rect.top + size.cy;
    }
    BOOL bCreated = CreateShapeWindow(pszName, rect);
    m_rectBase = rect;
    SetDefaultTextRect(rect.Width(), rect.Height());
    m_hBitmap = hBitmap;
    // Comes after the window, the base rectangle and the bitmap are in place, so that the outline
    // is cut from the new values.
    SetupRegion2();
    return bCreated;
}

BOOL CShape::CreateShape3(LPCTSTR pszName, LPCTSTR pszPicturePath, BOOL bUseBitmapSize, HWND hOwner, const CRect& rect)
{
    DbgTrace(3, "[CShape::CreateShape3]: %s", pszPicturePath);
    if (!m_picture.Load(pszPicturePath))
        return FALSE;
    HBITMAP hBitmap = m_picture.GetBitmap();
    // A metafile or an icon loads well but has no bitmap, and is refused here before a window is
    // made.
    if (hBitmap == NULL)
        return FALSE;
    return CreateShape(pszName, hBitmap, bUseBitmapSize, hOwner, rect);
}

BOOL CShape::CreateShape4(LPCTSTR pszName, HWND hOwner, const CRect& rect)
{
    DbgTrace(3, "[CShape::CreateShape4]: %s", pszName);
    if (m_hWnd != NULL)
        DestroyWindow();
    m_hOwner = hOwner;
    if (!CreateShapeWindow(pszName, rect))
        return FALSE;
    // Works from the fields as they stand, so a caller such as Clone must fill them before it
    // calls this method.
    SetupRegion2();
    return TRUE;
}

void CShape::TakePictureBitmap()
{
    // To be called after m_picture has taken new data, since the earlier handle belonged to the
    // picture object released by then.
    m_hBitmap = m_picture.m_pPicture != NULL ? m_picture.GetBitmap() : NULL;
}

void CShape::ShowShape()
{
    DbgTrace(3, "[CShape::ShowShape]");
    if (m_hWnd != NULL && !IsWindowVisible())
        ShowWindow(SW_SHOW);
}

void CShape::HideShape()
{
    DbgTrace(3, "[CShape::HideShape]");
    if (m_hWnd != NULL && IsWindowVisible())
        ShowWindow(SW_HIDE);
}

void CShape::CloseAll()
{
    DbgTrace(3, "[CShape::CloseAll]");
    // Goes down through clones of clones. Nothing is destroyed: the windows are only hidden, the
    // lists stay as they are, and ShowShape can bring each note back.
    for (CShape* pClone : m_clones)
        pClone->CloseAll();
    HideShape();
}

void CShape::UpdateView()
{
    DbgTrace(3, "[CShape::UpdateView]");
    // A note without a window leaves the preview alone too.
    if (m_hWnd == NULL)
        return;
    Invalidate(TRUE);
    HWND hPage = GetShapeDialogHwnd();
    // The page may not be open, or may lack the preview control; either gives NULL and the repaint
    // is skipped.
    HWND hPreview = hPage != NULL ? ::GetDlgItem(hPage, IDC_SHAPES_PREVIEW) : NULL;
    if (hPreview != NULL)
        ::InvalidateRect(hPreview, NULL, TRUE);
}

// ---- properties -----------------------------------------------------------------------------

void CShape::SetText(LPCTSTR pszText)
{
    DbgTrace(3, "[CShape::SetText]");
    m_strText = pszText;
    m_bModified = TRUE;
}

void CShape::SetName(LPCTSTR pszName)
{
    DbgTrace(3, "[CShape::SetName]: %s", pszName);
    m_strName = pszName;
    // The window's title follows the name. CreateShape sets only the title and leaves m_strName
    // alone, so a new note needs this call as well to have a name.
    if (m_hWnd != NULL)
        SetWindowText(pszName);
    m_bModified = TRUE;
}

void CShape::SetTextHorzAlign(int nAlign)
{
    DbgTrace(3, "[CShape::SetTextHorzAlign]: %d", nAlign);
    m_nHorzAlign = nAlign;
    m_bModified = TRUE;
}

void CShape::SetTextFont(const LOGFONT& lf)
{
    DbgTrace(3, "[CShape::SetTextFont]: %s", lf.lfFaceName);
    // A CFont must hold no font when a new one is created in it, so the old one is deleted first.
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    m_bModified = TRUE;
}

void CShape::GetTextFont(LOGFONT& lf) const
{
    if (!m_font.GetLogFont(&lf))
        lf = DefaultFont();
}

void CShape::SetTextColor(COLORREF color)
{
    DbgTrace(3, "[CShape::SetTextColor]: 0x%06lx", color);
    m_crText = color;
    m_bModified = TRUE;
}

void CShape::SetFillColor(COLORREF color)
{
    m_crFill = color;
    m_bModified = TRUE;
}

void CShape::SetTransparentColor(COLORREF color)
{
    m_crTransparent = color;
    m_bModified = TRUE;
}

void CShape::SetSimpleShape(int nKind)
{
    DbgTrace(3, "[CShape::SetSimpleShape]: %d", nKind);
    m_nType = TYPE_SHAPE;
    m_nKind = nKind;
    m_bModified = TRUE;
    SetupRegion2();
}

void CShape::SetImageShape(int nKind, BOOL bTransparent, COLORREF crTransparent)
{
    DbgTrace(3, "[CShape::SetImageShape]: %d, %d", nKind, bTransparent);
    // Kind 1 with bTransparent gives an ellipse without border, and crTransparent is ignored. Kind
    // -1 with bTransparent gives a picture outline keyed on crTransparent, also without border.
    // Kind -1 alone gives the full rectangle and leaves the border setting as it was. A negative
    // kind is not stored, so m_nKind keeps its last value.
    if (nKind >= 0) {
        m_nType = TYPE_SHAPE;
        m_nKind = nKind;
        if (bTransparent)
            m_bBorder = FALSE;
    } else if (bTransparent) {
        m_nType = TYPE_PICTURE;
        m_crTransparent = crTransparent;
        m_bBorder = FALSE;
    } else {
        m_nType = TYPE_PLAIN;
    }
    m_bModified = TRUE;
    SetupRegion2();
}

void CShape::SetSize(int nHorzScale, int nVertScale)
{
    DbgTrace(3, "[CShape::SetSize]: %d, %d", nHorzScale, nVertScale);
    m_bModified = TRUE;
    // One negative scale is enough to reset both directions.
    if (nHorzScale < 0 || nVertScale < 0) {
        // Back to the base size; the text rectangle keeps its size at (20, 20).
        m_nHorzScale = m_nVertScale = SCALE_FULL;
        CRect& rectText = m_tracker.m_rect;
        rectText.SetRect(TEXT_MARGIN, TEXT_MARGIN, TEXT_MARGIN + rectText.Width(), TEXT_MARGIN + rectText.Height());
    } else {
        m_nHorzScale = nHorzScale;
        m_nVertScale = nVertScale;
    }
    // Each step away from 200 is one percent of the base size, and adding 0.5 rounds to the
    // nearest pixel. With a base width of 140, a scale of 250 gives 140 * 1.5 = 210 and a scale of
    // 300 gives 280, while 100 gives 0 and is refused below.
    int nWidth = (int)(m_rectBase.Width() * (1 + (m_nHorzScale - SCALE_FULL) * 0.01) + 0.5);
    int nHeight = (int)(m_rectBase.Height() * (1 + (m_nVertScale - SCALE_FULL) * 0.01) + 0.5);
    // A refused size leaves the window as it is, but the scales are already stored. A note without
    // a window takes the same way out.
    if (nWidth < MIN_WIDTH || nHeight < MIN_HEIGHT || m_hWnd == NULL)
        return;
    // About the centre; the outline follows at the end of the edit.
    CRect rect;
    GetWindowRect(&rect);
    // Half the growth goes to each side. A window at left 100 that grows from 140 to 210 moves to
    // 100 - 70 / 2 = 65, and its centre stays at 170.
    int nLeft = rect.left - (nWidth - rect.Width()) / 2;
    int nTop = rect.top - (nHeight - rect.Height()) / 2;
    MoveWindow(nLeft, nTop, nWidth, nHeight, TRUE);
}

BOOL CShape::ReplaceImage(LPCTSTR pszPath)
{
    DbgTrace(3, "[CShape::ReplaceImage]: %s", pszPath != NULL ? pszPath : "");
    if (pszPath == NULL || *pszPath == 0 || m_hWnd == NULL)
        return FALSE;
    if (!m_picture.Load(pszPath)) {
        // Load has already released the old picture and its bitmap, so the old handle must not be
        // painted from.
        m_hBitmap = NULL; // the note paints its fill colour
        return FALSE;
    }
    TakePictureBitmap();
    CRect rect;
    GetWindowRect(&rect);
    CSize size = BitmapSize(m_hBitmap);
    // The window keeps its top left corner, and the new bitmap's size becomes the base that later
    // scales refer to.
    m_rectBase.SetRect(rect.left, rect.top, rect.left + size.cx, rect.top + size.cy);
    MoveWindow(&m_rectBase, TRUE);
    return TRUE;
}

int CShape::CornerDiameter(int nWidth, int nHeight) const
{
    // The shorter side decides, so the corners stay round on a long note. At 150 by 100 with the
    // factor 0.2 the candidates are 30 and 20, and the result is 20.
    double dWidth = nWidth * m_dCorner, dHeight = nHeight * m_dCorner;
    return (int)(dWidth < dHeight ? dWidth : dHeight);
}
