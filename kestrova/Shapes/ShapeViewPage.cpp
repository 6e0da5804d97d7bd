// ShapeViewPage.cpp: the note editor's View page: the kind of note, its colours, its border
// and its picture.
#include "ShapeEditSheet.h"

#include "AppWindows.h"
#include "ColorPicker.h"
#include "NoteControls.h"
#include "Options.h"
#include "Shape.h"
#include "dbg_util.h"
#include "res/resource.h"

// Lets the user change one note while watching it: a handler finds the note through EditedShape,
// stores the new value in it and in most cases redraws it with UpdateView. The page's members are
// a second copy of the note's settings. ReadControls brings the controls into them, and Refresh
// goes the other way, after which SetState greys what does not apply. A handler that changes a
// setting on its own account therefore changes member and note alike and then calls Refresh.
// Colours come from a dialog at once, or from a screen picker that reports back later with
// WM_COLORPICKED.
IMPLEMENT_DYNAMIC(CShapeViewPage, CGenericPage)

BEGIN_MESSAGE_MAP(CShapeViewPage, CGenericPage)
    ON_BN_CLICKED(IDC_NOTE_SHAPE, OnCheckShape)
    ON_CBN_SELCHANGE(IDC_NOTE_KIND, OnSelChangeComboShapeType)
    ON_BN_CLICKED(IDC_NOTE_TRANSPARENT, OnCheckTransparent)
    ON_BN_CLICKED(IDC_NOTE_BORDER, OnCheckBorder)
    ON_EN_CHANGE(IDC_NOTE_BORDER_SIZE, OnChangeEditSize)
    ON_BN_CLICKED(IDC_NOTE_TRANSPARENT_BACKGROUND, OnBnClickedCheckTransparentShape)
    ON_BN_CLICKED(IDC_NOTE_NEW_IMAGE, OnBtnNewImage)
    ON_BN_CLICKED(IDC_NOTE_CHOOSE_FILL, OnBtnSelectShapeColor)
    ON_BN_CLICKED(IDC_NOTE_CHOOSE_TRANSPARENT, OnBtnSelectTransparentColor)
    ON_BN_CLICKED(IDC_NOTE_CHOOSE_BORDER, OnBtnSelectBorderColor)
    ON_BN_CLICKED(IDC_NOTE_PICK_FILL, OnBtnPickShapeColor)
    ON_BN_CLICKED(IDC_NOTE_PICK_TRANSPARENT, OnBtnPickTransparentColor)
    ON_BN_CLICKED(IDC_NOTE_PICK_BORDER, OnBtnPickBorderColor)
    ON_MESSAGE(WM_COLORPICKED, OnColorPickFinished)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

namespace
{
const ToolTipEntry TOOL_TIPS[] = {
    {IDC_NOTE_SHAPE, IDS_TIP_NOTE_TYPE},
    {IDC_NOTE_KIND, IDS_TIP_NOTE_KIND},
    {IDC_NOTE_FILL, IDS_TIP_NOTE_OBJECT_COLOR},
    {IDC_NOTE_CHOOSE_FILL, IDS_TIP_NOTE_CHOOSE_FILL},
    {IDC_NOTE_PICK_FILL, IDS_TIP_NOTE_PICK_FILL},
    {IDC_NOTE_IMAGE, IDS_TIP_NOTE_IMAGE_TYPE},
    {IDC_NOTE_TRANSPARENT, IDS_TIP_NOTE_TRANSPARENT},
    {IDC_NOTE_TRANSPARENT_COLOR, IDS_TIP_NOTE_TRANSPARENT_COLOR},
    {IDC_NOTE_CHOOSE_TRANSPARENT, IDS_TIP_NOTE_CHOOSE_TRANSPARENT},
    {IDC_NOTE_PICK_TRANSPARENT, IDS_TIP_NOTE_PICK_TRANSPARENT},
    {IDC_NOTE_NEW_IMAGE, IDS_TIP_NOTE_NEW_IMAGE},
    {IDC_NOTE_BORDER, IDS_TIP_NOTE_BORDER},
    {IDC_NOTE_BORDER_COLOR, IDS_TIP_NOTE_BORDER_COLOR},
    {IDC_NOTE_CHOOSE_BORDER, IDS_TIP_NOTE_CHOOSE_BORDER},
    {IDC_NOTE_PICK_BORDER, IDS_TIP_NOTE_PICK_BORDER},
    {IDC_NOTE_BORDER_SIZE, IDS_TIP_NOTE_BORDER_SIZE},
};
// Upper end of the spin control; it has two digits, which suits the two characters the size box
// takes.
const int BORDER_MAX = 32;
} // namespace

CShapeViewPage::CShapeViewPage()
    : CGenericPage(IDD_NOTE_VIEW), m_bShape(FALSE), m_bImage(FALSE), m_bTransparent(FALSE), m_bBorder(FALSE),
      m_bTransparentBackground(FALSE), m_nKind(0), m_crFill(0), m_crTransparent(0), m_crBorder(0), m_bFilling(FALSE)
{
    DbgTrace(3, "[CShapeViewPage: Constructor]");
}

void CShapeViewPage::UpdateToolTips()
{
    ApplyToolTipsOption(this, TOOL_TIPS);
}

void CShapeViewPage::DoDataExchange(CDataExchange* pDX)
{
    CGenericPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NOTE_BORDER_SPIN, m_wndSpin);
    DDX_Control(pDX, IDC_NOTE_KIND, m_wndKind);
    DDX_Check(pDX, IDC_NOTE_SHAPE, m_bShape);
    DDX_Check(pDX, IDC_NOTE_IMAGE, m_bImage);
    DDX_Check(pDX, IDC_NOTE_TRANSPARENT, m_bTransparent);
    DDX_Check(pDX, IDC_NOTE_BORDER, m_bBorder);
    DDX_Check(pDX, IDC_NOTE_TRANSPARENT_BACKGROUND, m_bTransparentBackground);
    DDX_Text(pDX, IDC_NOTE_BORDER_SIZE, m_strBorderSize);
    // Must stay directly after the DDX_Text of the size box: when the exchange fills the controls,
    // MFC sets the text limit on the control handled last.
    DDV_MaxChars(pDX, m_strBorderSize, 2);
}

BOOL CShapeViewPage::OnInitDialog()
{
    DbgTrace(3, "[CShapeViewPage::OnInitDialog]");
    // The base class runs the first data exchange, which fills the size box; the flag marks that
    // text as the program's and not the user's.
    m_bFilling = TRUE;
    CGenericPage::OnInitDialog();
    m_bFilling = FALSE;
    for (int nId : {IDC_NOTE_CHOOSE_FILL, IDC_NOTE_CHOOSE_TRANSPARENT, IDC_NOTE_CHOOSE_BORDER})
        SetButtonIcon(this, nId, IDI_CHOOSE_COLOR);
    for (int nId : {IDC_NOTE_PICK_FILL, IDC_NOTE_PICK_TRANSPARENT, IDC_NOTE_PICK_BORDER})
        SetButtonIcon(this, nId, IDI_PICK_COLOR);
    m_wndSpin.SetBuddy(GetDlgItem(IDC_NOTE_BORDER_SIZE));
    // The range comes before Refresh, because SetPos keeps the position within the range in force
    // at that moment.
    m_wndSpin.SetRange(0, BORDER_MAX);
    Refresh();
    return TRUE;
}

void CShapeViewPage::Refresh()
{
    // A page of a sheet may have no window yet, and the kind list is attached only by the first
    // data exchange. Until then the members just keep their values, and OnInitDialog shows them.
    if (m_hWnd == NULL || m_wndKind.m_hWnd == NULL)
        return;
    // Setting the size box's text sends EN_CHANGE at once. Without the flag OnChangeEditSize would
    // read half-filled controls back into the members and write the border width to the note.
    m_bFilling = TRUE;
    UpdateData(FALSE);
    FillShapeKinds(m_wndKind, m_nKind);
    m_wndSpin.SetPos(_ttoi(m_strBorderSize));
    // Written again after SetPos, since a spin control can put its own number into its buddy: for
    // "05" the position is 5, but the box keeps "05".
    SetDlgItemText(IDC_NOTE_BORDER_SIZE, m_strBorderSize);
    m_bFilling = FALSE;
    SetState();
    Invalidate();
}

// Derives what is enabled from the members alone, so they must be up to date first. With m_bShape
// set and m_bImage clear, the kind list and the transparent background are open, while the
// transparent colour's controls are grey.
void CShapeViewPage::SetState()
{
    const ControlRule rules[] = {
        {IDC_NOTE_KIND, m_bShape},
        {IDC_NOTE_TRANSPARENT, m_bImage},
        {IDC_NOTE_CHOOSE_TRANSPARENT, m_bImage},
        {IDC_NOTE_PICK_TRANSPARENT, m_bImage},
        {IDC_NOTE_CHOOSE_BORDER, m_bBorder},
        {IDC_NOTE_PICK_BORDER, m_bBorder},
        {IDC_NOTE_BORDER_SIZE, m_bBorder},
        {IDC_NOTE_TRANSPARENT_BACKGROUND, m_bShape && !m_bImage},
    };
    EnableControls(this, rules);
}

// The data exchange attaches the kind list as a control but does not carry its selection, so that
// is fetched separately. Handlers call this before Refresh, which would otherwise overwrite the
// user's input with old members.
void CShapeViewPage::ReadControls()
{
    UpdateData(TRUE);
    m_nKind = m_wndKind.GetCurSel();
}

void CShapeViewPage::OnCheckShape()
{
    DbgTrace(3, "[CShapeViewPage::OnCheckShape]");
    ReadControls();
    CShape* pShape = EditedShape(this);
    if (pShape == NULL)
        return;
    // The note has one type at a time, so becoming a shape clears the transparent picture. Leaving
    // the shape type also takes the border away, in the member and in the note, as a border
    // belongs to a shape.
    if (m_bShape) {
        pShape->m_nType = CShape::TYPE_SHAPE;
        m_bTransparent = FALSE;
    } else {
        pShape->m_nType = CShape::TYPE_PLAIN;
        m_bBorder = FALSE;
        pShape->m_bBorder = FALSE;
    }
    Refresh();
    pShape->UpdateView();
}

void CShapeViewPage::OnSelChangeComboShapeType()
{
    DbgTrace(3, "[CShapeViewPage::OnSelChangeComboShapeType]");
    CShape* pShape = EditedShape(this);
    if (pShape == NULL)
        return;
    m_nKind = m_wndKind.GetCurSel();
    pShape->m_nKind = m_nKind;
    pShape->UpdateView();
}

void CShapeViewPage::OnCheckTransparent()
{
    DbgTrace(3, "[CShapeViewPage::OnCheckTransparent]");
    ReadControls();
    CShape* pShape = EditedShape(this);
    if (pShape == NULL)
        return;
    // A transparent picture excludes both shape and border. Unticking leads to the plain type and
    // does not bring back an earlier shape or border.
    if (m_bTransparent) {
        pShape->m_nType = CShape::TYPE_PICTURE;
        m_bShape = FALSE;
        m_bBorder = FALSE;
        pShape->m_bBorder = FALSE;
    } else {
        pShape->m_nType = CShape::TYPE_PLAIN;
    }
    Refresh();
    pShape->UpdateView();
}

void CShapeViewPage::OnCheckBorder()
{
    DbgTrace(3, "[CShapeViewPage::OnCheckBorder]");
    ReadControls();
    CShape* pShape = EditedShape(this);
    if (pShape == NULL)
        return;
    pShape->m_bBorder = m_bBorder;
    // A border needs a shape: ticking it on a plain note turns the note into TYPE_SHAPE, and
    // Refresh then ticks the shape box and opens the kind list. Unticking leaves the type as it
    // is.
    if (m_bBorder) {
        m_bShape = TRUE;
        pShape->m_nType = CShape::TYPE_SHAPE;
        m_bTransparent = FALSE;
    }
    Refresh();
    pShape->UpdateView();
}

void CShapeViewPage::OnChangeEditSize()
{
    if (m_bFilling)
        return;
    ReadControls();
    CShape* pShape = EditedShape(this);
    if (pShape == NULL)
        return;
    // _ttoi gives 0 for a box emptied while typing, so the width is 0 until a digit follows.
    pShape->m_nBorderWidth = _ttoi(m_strBorderSize);
    pShape->UpdateView();
}

void CShapeViewPage::OnBnClickedCheckTransparentShape()
{
    DbgTrace(3, "[CShapeViewPage::OnBnClickedCheckTransparentShape]");
    ReadControls();
    CShape* pShape = EditedShape(this);
    if (pShape != NULL)
        pShape->m_bTransparentBackground = m_bTransparentBackground; // the outline follows at the end of the edit
}

void CShapeViewPage::OnBtnNewImage()
{
    DbgTrace(3, "[CShapeViewPage::OnBtnNewImage]");
    CShape* pShape = EditedShape(this);
    CString strPath;
    // The note is checked first, so that no file dialog opens when there is nothing to give the
    // picture to; a cancelled dialog leaves the note as it was.
    if (pShape == NULL || !GetShapeImagePath(strPath))
        return;
    pShape->ReplaceImage(strPath);
    pShape->UpdateView();
}

void CShapeViewPage::OnBtnSelectShapeColor()
{
    CShape* pShape = EditedShape(this);
    if (pShape == NULL || !ChooseNoteColor(this, m_crFill))
        return;
    Invalidate();
    pShape->SetFillColor(m_crFill);
    pShape->UpdateView();
}

void CShapeViewPage::OnBtnSelectTransparentColor()
{
    CShape* pShape = EditedShape(this);
    if (pShape == NULL || !ChooseNoteColor(this, m_crTransparent))
        return;
    Invalidate();
    pShape->SetTransparentColor(m_crTransparent);
    pShape->UpdateView();
}

void CShapeViewPage::OnBtnSelectBorderColor()
{
    CShape* pShape = EditedShape(this);
    if (pShape == NULL || !ChooseNoteColor(this, m_crBorder))
        return;
    Invalidate();
    pShape->m_crBorder = m_crBorder;
    pShape->UpdateView();
}

// The picker gets the address of m_crFill and writes the colour there after this method has
// returned, so the page must outlive it. The note is updated in OnColorPickFinished, which knows
// the swatch by the ID passed here.
void CShapeViewPage::OnBtnPickShapeColor()
{
    (new CColorPicker(&m_crFill))->Start(this, IDC_NOTE_FILL);
}

void CShapeViewPage::OnBtnPickTransparentColor()
{
    (new CColorPicker(&m_crTransparent))->Start(this, IDC_NOTE_TRANSPARENT_COLOR);
}

void CShapeViewPage::OnBtnPickBorderColor()
{
    (new CColorPicker(&m_crBorder))->Start(this, IDC_NOTE_BORDER_COLOR);
}

LRESULT CShapeViewPage::OnColorPickFinished(WPARAM wParam, LPARAM)
{
    DbgTrace(3, "[CShapeViewPage::OnColorPickFinished]: %u", (UINT)wParam);
    CShape* pShape = EditedShape(this);
    if (pShape == NULL)
        return TRUE;
    // The picked colour is already in the member the picker was given, so the message's second
    // parameter is not needed. An ID other than these three changes no colour.
    if (wParam == IDC_NOTE_FILL)
        pShape->SetFillColor(m_crFill);
    else if (wParam == IDC_NOTE_TRANSPARENT_COLOR)
        pShape->SetTransparentColor(m_crTransparent);
    else if (wParam == IDC_NOTE_BORDER_COLOR)
        pShape->m_crBorder = m_crBorder;
    Invalidate();
    pShape->UpdateView();
    return TRUE;
}

void CShapeViewPage::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (nIDCtl == IDC_NOTE_FILL)
        DrawColorSwatch(lpDrawItemStruct, m_crFill);
    else if (nIDCtl == IDC_NOTE_TRANSPARENT_COLOR)
        DrawColorSwatch(lpDrawItemStruct, m_crTransparent);
    else if (nIDCtl == IDC_NOTE_BORDER_COLOR)
        DrawColorSwatch(lpDrawItemStruct, m_crBorder);
}
