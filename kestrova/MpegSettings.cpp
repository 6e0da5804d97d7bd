// MpegSettings.cpp: the MPEG output size dialog.
#include "MpegSettings.h"

#include "MclWrapper.h"
#include "dbg_util.h"
#include "res/resource.h"

#include <cstdlib>

namespace
{

// The leading digits of a text; 0 when there are none.
int LeadingNumber(const CString& strText)
{
    return static_cast<int>(_tcstoul(strText, NULL, 10));
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CMpegSettings, CGenericDialog)
    ON_EN_CHANGE(IDC_MPEG_WIDTH, OnEnChangeEditWidth)
    ON_EN_CHANGE(IDC_MPEG_HEIGHT, OnEnChangeEditHeight)
    ON_BN_CLICKED(IDC_MPEG_CODEC, OnBnClickedBtnCodec)
END_MESSAGE_MAP()
// clang-format on

CMpegSettings::CMpegSettings(int nSourceWidth, int nSourceHeight, CWnd* pParent)
    : CGenericDialog(IDD_MPEG_SETTINGS), m_nSourceWidth(nSourceWidth), m_nSourceHeight(nSourceHeight),
      m_nResultWidth(nSourceWidth), m_nResultHeight(nSourceHeight), m_bBusy(FALSE)
{
    m_pParentWnd = pParent;
}

int CMpegSettings::ProportionalSize(int nEntered, BOOL bWidth, int nSourceWidth, int nSourceHeight)
{
    const double ratio = static_cast<double>(nSourceWidth) / (nSourceHeight < 2 ? 1 : nSourceHeight);
    // A source without a width has no ratio: the height follows as 0.
    if (bWidth)
        return ratio > 0 ? static_cast<int>(nEntered / ratio + 0.5) : 0;
    return static_cast<int>(ratio * nEntered + 0.5);
}

BOOL CMpegSettings::OnInitDialog()
{
    DbgTrace(3, "[CMpegSettings::OnInitDialog]");
    CGenericDialog::OnInitDialog();
    m_bBusy = TRUE;
    SetDlgItemInt(IDC_MPEG_WIDTH, static_cast<UINT>(m_nSourceWidth), FALSE);
    SetDlgItemInt(IDC_MPEG_HEIGHT, static_cast<UINT>(m_nSourceHeight), FALSE);
    m_bBusy = FALSE;
    CheckDlgButton(IDC_MPEG_PROPORTIONAL, BST_CHECKED);
    return TRUE;
}

void CMpegSettings::Follow(UINT nChanged, UINT nOther, BOOL bWidth)
{
    if (m_bBusy || !IsDlgButtonChecked(IDC_MPEG_PROPORTIONAL))
        return;
    CString strText;
    GetDlgItemText(nChanged, strText);
    m_bBusy = TRUE;
    SetDlgItemInt(nOther,
                  static_cast<UINT>(ProportionalSize(LeadingNumber(strText), bWidth, m_nSourceWidth, m_nSourceHeight)),
                  FALSE);
    m_bBusy = FALSE;
}

void CMpegSettings::OnEnChangeEditWidth()
{
    DbgTrace(3, "[CMpegSettings::OnEnChangeEditWidth]");
    Follow(IDC_MPEG_WIDTH, IDC_MPEG_HEIGHT, TRUE);
}

void CMpegSettings::OnEnChangeEditHeight()
{
    DbgTrace(3, "[CMpegSettings::OnEnChangeEditHeight]");
    Follow(IDC_MPEG_HEIGHT, IDC_MPEG_WIDTH, FALSE);
}

void CMpegSettings::OnOK()
{
    DbgTrace(3, "[CMpegSettings::OnOK]");
    CString strWidth, strHeight;
    GetDlgItemText(IDC_MPEG_WIDTH, strWidth);
    GetDlgItemText(IDC_MPEG_HEIGHT, strHeight);
    m_nResultWidth = LeadingNumber(strWidth);
    m_nResultHeight = LeadingNumber(strHeight);
    EndDialog(IDOK);
}

void CMpegSettings::OnBnClickedBtnCodec()
{
    DbgTrace(3, "[CMpegSettings::OnBnClickedBtnCodec]");
    _MclVideoShowCodecDlg();
}
