// ShapeEditSheet.cpp: the note editor's sheet and its placement beside the note.
#include "ShapeEditSheet.h"

#include "ClearWnd.h"
#include "Shape.h"
#include "dbg_util.h"
#include "res/resource.h"

// Copies a note's values into the three pages of the sheet and leads each page back to its note
// through the parent window. The constructor registers the pages once through Init, and
// FillFromShape loads them from a note. m_pShape, set from outside, ties the sheet to the edited
// note so that DestroyWindow can end the edit. Two free functions place a window on the primary
// screen and look up a page's note.
IMPLEMENT_DYNAMIC(CShapeEditSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CShapeEditSheet, CPropertySheet)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

namespace
{
const DWORD EDITOR_HELP_TOPIC = 1130;
} // namespace

CShapeEditSheet::CShapeEditSheet() : CPropertySheet(IDS_NOTES_EDITOR), m_pShape(NULL)
{
    DbgTrace(3, "[CShapeEditSheet: Constructor]");
    Init();
}

CShapeEditSheet::~CShapeEditSheet()
{
    DbgTrace(3, "[CShapeEditSheet: Destructor]");
    // Done here while the page members still exist, since they are destroyed after this body;
    // DestroyWindow also ends a live edit.
    if (m_hWnd != NULL)
        DestroyWindow();
}

void CShapeEditSheet::Init()
{
    DbgTrace(3, "[CShapeEditSheet::Init]");
    // The sheet keeps pointers to the pages, not copies, so they must live as long as it does.
    AddPage(&m_pageText);
    AddPage(&m_pageSize);
    AddPage(&m_pageView);
}

void CShapeEditSheet::FillFromShape(CShape* pShape)
{
    DbgTrace(3, "[CShapeEditSheet::FillFromShape]");
    m_pageText.m_strText = pShape->GetText();
    LOGFONT lf;
    pShape->GetTextFont(lf);
    m_pageText.SetTextFont(lf);
    m_pageText.m_crText = pShape->GetTextColor();

    m_pageSize.m_nHorzScale = pShape->GetHorzScale();
    m_pageSize.m_nVertScale = pShape->GetVertScale();

    CShapeViewPage& view = m_pageView;
    view.m_bShape = pShape->m_nType == CShape::TYPE_SHAPE;
    view.m_nKind = pShape->m_nKind;
    view.m_crFill = pShape->GetFillColor();
    view.m_bImage = pShape->HasBitmap();
    view.m_crTransparent = pShape->GetTransparentColor();
    view.m_bTransparent = pShape->m_nType == CShape::TYPE_PICTURE;
    view.m_bBorder = pShape->m_bBorder;
    view.m_crBorder = pShape->m_crBorder;
    view.m_strBorderSize.Format(_T("%d"), pShape->m_nBorderWidth);
    view.m_bTransparentBackground = pShape->m_bTransparentBackground;

    // Pages already shown (an edit started again while the editor is open) show them too.
    m_pageText.Refresh();
    m_pageSize.Refresh();
    m_pageView.Refresh();
}

BOOL CShapeEditSheet::Create()
{
    DbgTrace(3, "[CShapeEditSheet::Create]");
    return CPropertySheet::Create(NULL);
}

BOOL CShapeEditSheet::DestroyWindow()
{
    DbgTrace(3, "[CShapeEditSheet::DestroyWindow]");
    // The edit ends while the window still exists; without a note or a window there is no edit to
    // end.
    if (m_pShape != NULL && m_hWnd != NULL)
        m_pShape->EndEdit();
    return CPropertySheet::DestroyWindow();
}

BOOL CShapeEditSheet::OnHelpInfo(HELPINFO*)
{
    HtmlHelp(EDITOR_HELP_TOPIC, 0x000F /* HH_HELP_CONTEXT */);
    return TRUE;
}

void MoveWindowInsideScreen(CWnd* pWnd, int x, int y)
{
    DbgTrace(3, "[MoveWindowInsideScreen]: %d, %d", x, y);
    CRect rect;
    pWnd->GetWindowRect(&rect);
    int w = rect.Width(), h = rect.Height();
    int cxScreen = ::GetSystemMetrics(SM_CXSCREEN), cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    // A window 300 wide asked to x = 900 on a screen 1024 wide would end at 1200, so it goes to
    // 724.
    if (x + w > cxScreen)
        x = cxScreen - w;
    if (y + h > cyScreen)
        y = cyScreen - h;
    pWnd->MoveWindow(x, y, w, h, TRUE);
    // A clear window over the place, made and gone at once: what lies under it repaints.
    CClearWnd wndClear;
    wndClear.Construct(CRect(x, y, x + w, y + h));
}

CShape* EditedShape(CWnd* pPage)
{
    // Only windows with a lasting MFC object are found, so a parent of another class gives NULL.
    CShapeEditSheet* pSheet = DYNAMIC_DOWNCAST(CShapeEditSheet, CWnd::FromHandlePermanent(::GetParent(pPage->m_hWnd)));
    return pSheet != NULL ? pSheet->m_pShape : NULL;
}
