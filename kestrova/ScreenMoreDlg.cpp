// ScreenMoreDlg.cpp: the additional screen options.
#include "ScreenMoreDlg.h"

#include "Options.h"
#include "dbg_util.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CScreenMoreDlg, CGenericDialog)
    ON_EN_CHANGE(IDC_MORE_SCALE, OnChangeSize)
    ON_EN_CHANGE(IDC_MORE_ALIGNMENT, OnChangeSize)
    ON_BN_CLICKED(IDC_MORE_HELP, OnBnClickedHelp)
END_MESSAGE_MAP()

namespace
{

const ToolTipEntry TOOL_TIPS[] = {
    {IDC_MORE_HIGHLIGHT, IDS_TIP_MORE_HIGHLIGHT}, {IDC_MORE_COLOR, IDS_TIP_MORE_COLOR},
    {IDC_MORE_RADIUS_SPIN, IDS_TIP_MORE_RADIUS},  {IDC_MORE_THICKNESS_SPIN, IDS_TIP_MORE_THICKNESS},
    {IDC_MORE_ALIGNMENT, IDS_TIP_MORE_ALIGNMENT}, {IDC_MORE_SCALE, IDS_TIP_MORE_SCALE},
};

const int MIN_RADIUS = 28, MAX_RADIUS = 32;
const int MIN_THICKNESS = 1, MAX_THICKNESS = 5;
const int MIN_STOP_SECONDS = 1, MAX_STOP_SECONDS = 600;
const UINT MIN_ALIGNMENT = 1, MAX_ALIGNMENT = 32;
const UINT MIN_SCALE = 10, FULL_SCALE = 100;
const int MAX_ALIGNMENT_DIGITS = 2, MAX_SCALE_DIGITS = 3;
const int COLOR_COLUMNS = 5;
const DWORD HELP_SCREEN_MORE = 1180;
const UINT HH_HELP_CONTEXT_COMMAND = 0x000F;

UINT ClampAlignment(UINT nAlignment)
{
    return nAlignment < MIN_ALIGNMENT ? MIN_ALIGNMENT : nAlignment > MAX_ALIGNMENT ? MAX_ALIGNMENT : nAlignment;
}

} // namespace

CScreenMoreDlg::CScreenMoreDlg() : CGenericDialog(IDD_SCREEN_MORE), m_bHighlight(FALSE)
{
    DbgTrace(3, "[CScreenMoreDlg: Constructor]");
}

void CScreenMoreDlg::DoDataExchange(CDataExchange* pDX)
{
    CGenericDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MORE_COLOR, m_btnColor);
    DDX_Check(pDX, IDC_MORE_HIGHLIGHT, m_bHighlight);
    DDX_Control(pDX, IDC_MORE_RADIUS_SPIN, m_spinRadius);
    DDX_Control(pDX, IDC_MORE_THICKNESS_SPIN, m_spinThickness);
    DDX_Control(pDX, IDC_MORE_ALIGNMENT, m_editAlignment);
    DDX_Control(pDX, IDC_MORE_SCALE, m_editScale);
    DDX_Control(pDX, IDC_MORE_STOP_TIME, m_editStopTime);
    DDX_Control(pDX, IDC_MORE_STOP_SPIN, m_spinStopTime);
    DDX_Control(pDX, IDC_MORE_HELP, m_btnHelp);
}

BOOL CScreenMoreDlg::OnInitDialog()
{
    DbgTrace(3, "[CScreenMoreDlg::OnInitDialog]");
    CGenericDialog::OnInitDialog();
    m_bHighlight = g_Options.get_HighlightCursor();
    CString strOther;
    strOther.LoadString(IDS_COLOR_OTHER);
    m_btnColor.EnableOtherButton(strOther);
    m_btnColor.SetColumnsNumber(COLOR_COLUMNS);
    m_btnColor.SetColor(static_cast<COLORREF>(g_Options.get_CursorColor()));
    m_spinRadius.SetRange(MIN_RADIUS, MAX_RADIUS);
    m_spinRadius.SetPos(static_cast<int>(g_Options.get_CursorRadius()));
    m_spinThickness.SetRange(MIN_THICKNESS, MAX_THICKNESS);
    m_spinThickness.SetPos(static_cast<int>(g_Options.get_CursorThickness()));
    m_editAlignment.SetLimitText(MAX_ALIGNMENT_DIGITS);
    m_editScale.SetLimitText(MAX_SCALE_DIGITS);
    SetDlgItemInt(IDC_MORE_ALIGNMENT, g_Options.get_ScreenAreaAlignment(), FALSE);
    SetDlgItemInt(IDC_MORE_SCALE, g_Options.get_VideoScale(), FALSE);
    for (int nId : {IDC_MORE_WAD_ENABLE, IDC_MORE_WAD_SOUND, IDC_MORE_STOP_TIME, IDC_MORE_STOP_SPIN})
        GetDlgItem(nId)->EnableWindow(TRUE);
    CheckDlgButton(IDC_MORE_WAD_ENABLE, g_Options.get_WatchAndDecide() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MORE_WAD_SOUND, g_Options.get_WadPlaySound() ? BST_CHECKED : BST_UNCHECKED);
    m_spinStopTime.SetRange(MIN_STOP_SECONDS, MAX_STOP_SECONDS);
    m_spinStopTime.SetPos(static_cast<int>(g_Options.get_WadStopTime()));
    UpdateData(FALSE);
    OnChangeSize();
    return TRUE;
}

void CScreenMoreDlg::UpdateToolTips()
{
    ApplyToolTipsOption(this, TOOL_TIPS);
}

CSize CScreenMoreDlg::AlignedVideoSize(UINT nWidth, UINT nHeight, UINT nAlignment, UINT nScale)
{
    const UINT a = ClampAlignment(nAlignment);
    if (nScale < FULL_SCALE) {
        const UINT s = nScale < MIN_SCALE ? MIN_SCALE : nScale;
        nWidth = (nWidth * s + FULL_SCALE / 2) / FULL_SCALE;
        nHeight = (nHeight * s + FULL_SCALE / 2) / FULL_SCALE;
    }
    return CSize(static_cast<int>(a * (nWidth / a)), static_cast<int>(a * (nHeight / a)));
}

void CScreenMoreDlg::OnChangeSize()
{
    if (!m_editScale.GetSafeHwnd() || !GetDlgItem(IDC_MORE_WIDTH))
        return;
    RECT rcArea;
    g_Options.get_ScreenArea(rcArea);
    const CSize size =
        AlignedVideoSize(static_cast<UINT>(rcArea.right - rcArea.left), static_cast<UINT>(rcArea.bottom - rcArea.top),
                         GetDlgItemInt(IDC_MORE_ALIGNMENT, NULL, FALSE), GetDlgItemInt(IDC_MORE_SCALE, NULL, FALSE));
    SetDlgItemInt(IDC_MORE_WIDTH, static_cast<UINT>(size.cx), TRUE);
    SetDlgItemInt(IDC_MORE_HEIGHT, static_cast<UINT>(size.cy), TRUE);
}

void CScreenMoreDlg::OnOK()
{
    DbgTrace(3, "[CScreenMoreDlg::OnOK]");
    UpdateData(TRUE);
    g_Options.put_HighlightCursor(m_bHighlight);
    g_Options.put_CursorColor(static_cast<UINT>(m_btnColor.GetColor()));
    g_Options.put_CursorRadius(LOWORD(m_spinRadius.GetPos()));
    g_Options.put_CursorThickness(LOWORD(m_spinThickness.GetPos()));
    g_Options.put_ScreenAreaAlignment(ClampAlignment(GetDlgItemInt(IDC_MORE_ALIGNMENT, NULL, FALSE)));
    g_Options.put_VideoScale(GetDlgItemInt(IDC_MORE_SCALE, NULL, FALSE));
    g_Options.put_WatchAndDecide(IsDlgButtonChecked(IDC_MORE_WAD_ENABLE) == BST_CHECKED);
    g_Options.put_WadPlaySound(IsDlgButtonChecked(IDC_MORE_WAD_SOUND) == BST_CHECKED);
    g_Options.put_WadStopTime(LOWORD(m_spinStopTime.GetPos()));
    CGenericDialog::OnOK();
}

void CScreenMoreDlg::OnBnClickedHelp()
{
    DbgTrace(3, "[CScreenMoreDlg::OnBnClickedHelp]");
    HtmlHelp(HELP_SCREEN_MORE, HH_HELP_CONTEXT_COMMAND);
}
