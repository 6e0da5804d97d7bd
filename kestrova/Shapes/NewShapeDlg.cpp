// NewShapeDlg.cpp: the New Note dialog.
#include "NewShapeDlg.h"

#include "AppWindows.h"
#include "ColorPicker.h"
#include "NoteControls.h"
#include "Options.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{
const ToolTipEntry TOOL_TIPS[] = {
    {IDC_NOTE_NAME, IDS_TIP_NOTE_NAME},
    {IDC_NOTE_SHAPE, IDS_TIP_NOTE_TYPE},
    {IDC_NOTE_KIND, IDS_TIP_NOTE_KIND},
    {IDC_NOTE_FILL, IDS_TIP_NOTE_COLOR},
    {IDC_NOTE_CHOOSE_FILL, IDS_TIP_NOTE_CHOOSE_FILL},
    {IDC_NOTE_PICK_FILL, IDS_TIP_NOTE_PICK_FILL},
    {IDC_NOTE_IMAGE, IDS_TIP_NOTE_IMAGE_TYPE},
    {IDC_NOTE_TRANSPARENT, IDS_TIP_NOTE_TRANSPARENT},
    {IDC_NOTE_TRANSPARENT_COLOR, IDS_TIP_NOTE_TRANSPARENT_COLOR},
    {IDC_NOTE_CHOOSE_TRANSPARENT, IDS_TIP_NOTE_CHOOSE_TRANSPARENT},
    {IDC_NOTE_PICK_TRANSPARENT, IDS_TIP_NOTE_PICK_TRANSPARENT},
    {IDC_NOTE_IMAGE_PATH, IDS_TIP_NOTE_IMAGE_PATH},
    {IDC_NOTE_WIDTH, IDS_TIP_NOTE_IMAGE_WIDTH},
    {IDC_NOTE_HEIGHT, IDS_TIP_NOTE_IMAGE_HEIGHT},
    {IDC_NOTE_TEXT, IDS_TIP_NOTE_TEXT},
};
const DWORD NEW_NOTE_HELP_TOPIC = 1120;
} // namespace

BEGIN_MESSAGE_MAP(CNewShapeDlg, CGenericDialog)
    ON_BN_CLICKED(IDC_NOTE_CHOOSE_FILL, OnBtnSelectShapeColor)
    ON_BN_CLICKED(IDC_NOTE_CHOOSE_TRANSPARENT, OnBtnSelectTransparentColor)
    ON_BN_CLICKED(IDC_NOTE_PICK_FILL, OnBtnPickShapeColor)
    ON_BN_CLICKED(IDC_NOTE_PICK_TRANSPARENT, OnBtnPickTransparentColor)
    ON_BN_CLICKED(IDC_NOTE_BROWSE, OnBtnBrowse)
    ON_BN_CLICKED(IDC_NOTE_IMAGE, OnCheckImage)
    ON_BN_CLICKED(IDC_NOTE_SHAPE, OnCheckShape)
    ON_BN_CLICKED(IDC_NOTE_TRANSPARENT, OnCheckTransparent)
    ON_WM_DRAWITEM()
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CNewShapeDlg::CNewShapeDlg()
    : CGenericDialog(IDD_NEW_NOTE), m_bTransparent(FALSE), m_bImage(FALSE), m_bShape(TRUE), m_crShape(RGB(255, 255, 0)),
      m_crTransparent(RGB(192, 192, 192)), m_nKind(0), m_bTransparentBackground(FALSE)
{
    DbgTrace(3, "[CNewShapeDlg: Constructor]");
}

CNewShapeDlg::~CNewShapeDlg()
{
    DbgTrace(3, "[CNewShapeDlg: Destructor]");
}

void CNewShapeDlg::DoDataExchange(CDataExchange* pDX)
{
    CGenericDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NOTE_KIND, m_wndKind);
    DDX_Text(pDX, IDC_NOTE_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 80);
    DDX_Text(pDX, IDC_NOTE_HEIGHT, m_strHeight);
    DDV_MaxChars(pDX, m_strHeight, 4);
    DDX_Text(pDX, IDC_NOTE_WIDTH, m_strWidth);
    DDV_MaxChars(pDX, m_strWidth, 4);
    DDX_Text(pDX, IDC_NOTE_TEXT, m_strText);
    DDV_MaxChars(pDX, m_strText, 512);
    DDX_Text(pDX, IDC_NOTE_IMAGE_PATH, m_strImagePath);
    DDV_MaxChars(pDX, m_strImagePath, 255);
    DDX_Check(pDX, IDC_NOTE_TRANSPARENT, m_bTransparent);
    DDX_Check(pDX, IDC_NOTE_IMAGE, m_bImage);
    DDX_Check(pDX, IDC_NOTE_SHAPE, m_bShape);
    DDX_Check(pDX, IDC_NOTE_TRANSPARENT_BACKGROUND, m_bTransparentBackground);
}

BOOL CNewShapeDlg::OnInitDialog()
{
    DbgTrace(3, "[CNewShapeDlg::OnInitDialog]");
    CGenericDialog::OnInitDialog();
    FillShapeKinds(m_wndKind, 0);
    SetButtonIcon(this, IDC_NOTE_CHOOSE_FILL, IDI_CHOOSE_COLOR);
    SetButtonIcon(this, IDC_NOTE_CHOOSE_TRANSPARENT, IDI_CHOOSE_COLOR);
    SetButtonIcon(this, IDC_NOTE_PICK_FILL, IDI_PICK_COLOR);
    SetButtonIcon(this, IDC_NOTE_PICK_TRANSPARENT, IDI_PICK_COLOR);
    SetButtonIcon(this, IDC_NOTE_BROWSE, IDI_BROWSE);
    SetState();
    return TRUE;
}

void CNewShapeDlg::UpdateToolTips()
{
    ApplyToolTipsOption(this, TOOL_TIPS);
}

BOOL CNewShapeDlg::DestroyWindow()
{
    // The kind stays readable once the dialog has closed.
    if (m_wndKind.m_hWnd != NULL)
        m_nKind = m_wndKind.GetCurSel();
    return CGenericDialog::DestroyWindow();
}

void CNewShapeDlg::SetState()
{
    const ControlRule rules[] = {
        {IDC_NOTE_KIND, m_bShape},
        {IDC_NOTE_CHOOSE_FILL, m_bShape},
        {IDC_NOTE_PICK_FILL, m_bShape},
        {IDC_NOTE_TRANSPARENT, !m_bShape},
        {IDC_NOTE_CHOOSE_TRANSPARENT, !m_bShape},
        {IDC_NOTE_PICK_TRANSPARENT, !m_bShape},
        {IDC_NOTE_WIDTH, !m_bImage},
        {IDC_NOTE_HEIGHT, !m_bImage},
        {IDC_NOTE_IMAGE_PATH, m_bImage},
        {IDC_NOTE_BROWSE, m_bImage},
        {IDC_NOTE_TRANSPARENT_BACKGROUND, m_bShape && !m_bImage},
    };
    EnableControls(this, rules);
}

void CNewShapeDlg::OnBtnSelectShapeColor()
{
    DbgTrace(3, "[CNewShapeDlg::OnBtnSelectShapeColor]");
    if (ChooseNoteColor(this, m_crShape))
        Invalidate();
}

void CNewShapeDlg::OnBtnSelectTransparentColor()
{
    DbgTrace(3, "[CNewShapeDlg::OnBtnSelectTransparentColor]");
    if (ChooseNoteColor(this, m_crTransparent))
        Invalidate();
}

void CNewShapeDlg::OnBtnPickShapeColor()
{
    DbgTrace(3, "[CNewShapeDlg::OnBtnPickShapeColor]");
    // Straight into the member; the swatch shows it when the dialog paints again.
    (new CColorPicker(&m_crShape))->Start(NULL, 0);
}

void CNewShapeDlg::OnBtnPickTransparentColor()
{
    DbgTrace(3, "[CNewShapeDlg::OnBtnPickTransparentColor]");
    (new CColorPicker(&m_crTransparent))->Start(NULL, 0);
}

void CNewShapeDlg::OnBtnBrowse()
{
    DbgTrace(3, "[CNewShapeDlg::OnBtnBrowse]");
    CString strPath;
    if (!GetShapeImagePath(strPath))
        return;
    m_strImagePath = strPath;
    SetDlgItemText(IDC_NOTE_IMAGE_PATH, strPath);
}

void CNewShapeDlg::OnCheckImage()
{
    UpdateData(TRUE);
    SetState();
}

void CNewShapeDlg::OnCheckShape()
{
    UpdateData(TRUE);
    if (m_bShape) {
        m_bTransparent = FALSE;
        CheckDlgButton(IDC_NOTE_TRANSPARENT, BST_UNCHECKED);
    }
    SetState();
}

void CNewShapeDlg::OnCheckTransparent()
{
    UpdateData(TRUE);
    m_bShape = FALSE;
    CheckDlgButton(IDC_NOTE_SHAPE, BST_UNCHECKED);
    SetState();
}

void CNewShapeDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (nIDCtl == IDC_NOTE_FILL)
        DrawColorSwatch(lpDrawItemStruct, m_crShape);
    else if (nIDCtl == IDC_NOTE_TRANSPARENT_COLOR)
        DrawColorSwatch(lpDrawItemStruct, m_crTransparent);
}

BOOL CNewShapeDlg::OnHelpInfo(HELPINFO*)
{
    HtmlHelp(NEW_NOTE_HELP_TOPIC, 0x000F /* HH_HELP_CONTEXT */);
    return TRUE;
}
