// MonitorsDlg.cpp: the list of displays.
#include "MonitorsDlg.h"

#include "dbg_util.h"
#include "res/resource.h"

namespace
{

const int MAX_ROW = 1000;

} // namespace

CMonitorsDlg::CMonitorsDlg(const CStringArray* pRows, CWnd* pParent)
    : CDialog(IDD_MONITORS, pParent), m_pRows(pRows), m_nChosen(0)
{
}

void CMonitorsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MONITORS_LIST, m_listDisplays);
}

BOOL CMonitorsDlg::OnInitDialog()
{
    DbgTrace(3, "[CMonitorsDlg::OnInitDialog]");
    CDialog::OnInitDialog();
    if (m_pRows) {
        for (INT_PTR i = 0; i < m_pRows->GetSize(); ++i)
            m_listDisplays.AddString(m_pRows->GetAt(i));
        m_listDisplays.SetCurSel(0);
    }
    m_listDisplays.SetFocus();
    return FALSE;
}

void CMonitorsDlg::OnOK()
{
    DbgTrace(3, "[CMonitorsDlg::OnOK]");
    const int nSelected = m_listDisplays.GetCurSel();
    m_nChosen = nSelected < 0 ? 0 : nSelected > MAX_ROW ? MAX_ROW : nSelected;
    CDialog::OnOK();
}
