// ScreencastMore.cpp: the dialog of the screencast's logo and colour depth.
#include "ScreencastMore.h"

#include "Options.h"
#include "Shapes/NoteControls.h"
#include "dbg_util.h"
#include "res/resource.h"

#include <afxdlgs.h>
#include <stdlib.h>

BEGIN_MESSAGE_MAP(CScreencastMore, CGenericDialog)
    ON_BN_CLICKED(IDC_LOGO_BROWSE, OnBtnBrowse)
    ON_BN_CLICKED(IDC_LOGO_TRANSPARENCY, OnClickedTransparency)
    ON_BN_CLICKED(IDC_COLOR_32, OnClickedColorDepth)
    ON_BN_CLICKED(IDC_COLOR_16, OnClickedColorDepth)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

namespace
{
const ToolTipEntry TOOL_TIPS[] = {
    {IDC_LOGO_PATH, IDS_TIP_LOGO_PATH},   {IDC_LOGO_POSITION, IDS_TIP_LOGO_POSITION},
    {IDC_LOGO_ALPHA, IDS_TIP_LOGO_ALPHA}, {IDC_LOGO_TRANSPARENCY, IDS_TIP_LOGO_TRANSPARENCY},
    {IDC_LOGO_COLOR, IDS_TIP_LOGO_COLOR}, {IDC_COLOR_32, IDS_TIP_COLOR_32},
    {IDC_COLOR_16, IDS_TIP_COLOR_16},     {IDC_GRID, IDS_TIP_GRID},
};
const char* const POSITIONS[] = {"Left-Top", "Right-Top", "Right-Bottom", "Left-Bottom"};
const UINT MAX_ALPHA = 100;
const UINT MIN_GRID = 16;
const UINT MAX_GRID = 48;
const UINT DEPTH_16 = 16;
const UINT DEPTH_32 = 32;
const DWORD HELP_TOPIC = 1190;
} // namespace

CScreencastMore::CScreencastMore(CWnd* pParent) : CGenericDialog(IDD_SCREENCAST_MORE)
{
    DbgTrace(3, "[CScreencastMore: Constructor]");
    m_pParentWnd = pParent;
}

CScreencastMore::~CScreencastMore()
{
    DbgTrace(3, "[CScreencastMore: Destructor]");
}

void CScreencastMore::UpdateToolTips()
{
    ApplyToolTipsOption(this, TOOL_TIPS);
}

void CScreencastMore::DoDataExchange(CDataExchange* pDX)
{
    CGenericDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOGO_POSITION, m_comboPosition);
    DDX_Control(pDX, IDC_LOGO_ALPHA, m_editAlpha);
    DDX_Control(pDX, IDC_GRID, m_editGrid);
    DDX_Control(pDX, IDC_LOGO_COLOR, m_btnColor);
}

BOOL CScreencastMore::OnInitDialog()
{
    DbgTrace(3, "[CScreencastMore::OnInitDialog]");
    CGenericDialog::OnInitDialog();
    LOGFONT lf = {};
    CFont* pFont = GetFont();
    if (pFont && pFont->GetLogFont(&lf)) {
        lf.lfWeight = FW_BOLD;
        if (m_fontBold.CreateFontIndirect(&lf)) {
            GetDlgItem(IDC_LOGO_GROUP)->SetFont(&m_fontBold);
            GetDlgItem(IDC_COLOR_DEPTH_GROUP)->SetFont(&m_fontBold);
        }
    }
    SetDlgItemText(IDC_LOGO_PATH, g_Options.get_SwfLogoPath());
    for (const char* pszPosition : POSITIONS)
        m_comboPosition.AddString(pszPosition);
    m_comboPosition.SetCurSel(static_cast<int>(g_Options.get_SwfLogoPosition()));

    CString strNumber;
    m_editAlpha.EnableMask(_T("DDD"), _T("___"));
    UINT nAlpha = g_Options.get_SwfLogoAlpha();
    strNumber.Format(_T("%u"), nAlpha > MAX_ALPHA ? MAX_ALPHA : nAlpha);
    m_editAlpha.SetWindowText(strNumber);

    CheckDlgButton(IDC_LOGO_TRANSPARENCY, g_Options.get_SwfLogoTransparency() ? BST_CHECKED : BST_UNCHECKED);
    m_btnColor.EnableOtherButton(_T("Other"));
    m_btnColor.SetColor(static_cast<COLORREF>(g_Options.get_SwfLogoTransparentColor()));

    BOOL b16 = g_Options.get_SwfColorDepth() == DEPTH_16;
    CheckRadioButton(IDC_COLOR_32, IDC_COLOR_16, b16 ? IDC_COLOR_16 : IDC_COLOR_32);
    m_editGrid.EnableMask(_T("DD"), _T("__"));
    UINT nGrid = g_Options.get_SwfBlockSize();
    strNumber.Format(_T("%u"), nGrid < MIN_GRID ? MIN_GRID : (nGrid > MAX_GRID ? MAX_GRID : nGrid));
    m_editGrid.SetWindowText(strNumber);
    EnableDependents();
    return TRUE;
}

void CScreencastMore::EnableDependents()
{
    const ControlRule RULES[] = {
        {IDC_LOGO_COLOR, IsDlgButtonChecked(IDC_LOGO_TRANSPARENCY) == BST_CHECKED},
        {IDC_GRID, IsDlgButtonChecked(IDC_COLOR_16) == BST_CHECKED},
    };
    EnableControls(this, RULES);
}

UINT CScreencastMore::EditNumber(const CMFCMaskedEdit& edit)
{
    CString strValue;
    edit.GetWindowText(strValue);
    return static_cast<UINT>(atoi(strValue));
}

void CScreencastMore::OnBtnBrowse()
{
    DbgTrace(3, "[CScreencastMore::OnBtnBrowse]");
    CString strPath;
    GetDlgItemText(IDC_LOGO_PATH, strPath);
    CFileDialog dialog(TRUE, _T("bmp"), strPath, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, _T("*.bmp |*.bmp|"), this);
    if (dialog.DoModal() == IDOK)
        SetDlgItemText(IDC_LOGO_PATH, dialog.GetPathName());
}

void CScreencastMore::OnClickedTransparency()
{
    EnableDependents();
}

void CScreencastMore::OnClickedColorDepth()
{
    EnableDependents();
}

void CScreencastMore::OnOK()
{
    DbgTrace(3, "[CScreencastMore::OnOK]");
    CString strPath;
    GetDlgItemText(IDC_LOGO_PATH, strPath);
    g_Options.put_SwfLogoPath(strPath);
    if (m_comboPosition.GetCurSel() >= 0)
        g_Options.put_SwfLogoPosition(static_cast<UINT>(m_comboPosition.GetCurSel()));
    g_Options.put_SwfLogoAlpha(EditNumber(m_editAlpha));
    g_Options.put_SwfLogoTransparency(IsDlgButtonChecked(IDC_LOGO_TRANSPARENCY) == BST_CHECKED);
    g_Options.put_SwfLogoTransparentColor(static_cast<UINT>(m_btnColor.GetColor()));
    g_Options.put_SwfColorDepth(IsDlgButtonChecked(IDC_COLOR_16) == BST_CHECKED ? DEPTH_16 : DEPTH_32);
    g_Options.put_SwfBlockSize(EditNumber(m_editGrid));
    CGenericDialog::OnOK();
}

BOOL CScreencastMore::OnHelpInfo(HELPINFO*)
{
    HtmlHelp(HELP_TOPIC, 0x000F /* HH_HELP_CONTEXT */);
    return TRUE;
}
