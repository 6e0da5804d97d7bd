// DebugDlg.cpp: the trace level dialog.
#include "DebugDlg.h"

#include "Options.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{

const int MAX_TRACE_LEVEL = 9;

} // namespace

CDebugDlg::CDebugDlg() : CGenericDialog(IDD_DEBUG), m_nLevel(0)
{
    DbgTrace(3, "[CDebugDlg: Constructor]");
}

CDebugDlg::~CDebugDlg()
{
    DbgTrace(3, "[CDebugDlg: Destructor]");
}

void CDebugDlg::DoDataExchange(CDataExchange* pDX)
{
    CGenericDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DEBUG_LEVEL, m_comboLevel);
}

BOOL CDebugDlg::OnInitDialog()
{
    DbgTrace(3, "[CDebugDlg::OnInitDialog]");
    // MFC's dialog initialisation runs DoDataExchange, which attaches m_comboLevel; the list can
    // be filled only after that.
    CGenericDialog::OnInitDialog();
    // The entries go in ascending from 0, so the index of an entry is its level. The selection set
    // below and the one read in OnOK rely on this and convert nothing.
    for (int i = 0; i <= MAX_TRACE_LEVEL; ++i) {
        CString strLevel;
        strLevel.Format("%d", i);
        m_comboLevel.AddString(strLevel);
    }
    m_nLevel = static_cast<int>(g_Options.get_TraceLevel());
    // A level outside 0 to 9 (an edited settings file) shows no selection.
    m_comboLevel.SetCurSel(m_nLevel >= 0 && m_nLevel < m_comboLevel.GetCount() ? m_nLevel : -1);
    return TRUE;
}

void CDebugDlg::OnOK()
{
    DbgTrace(3, "[CDebugDlg::OnOK]");
    UpdateData(TRUE);
    const int nSelected = m_comboLevel.GetCurSel();
    // Nothing chosen keeps the stored level.
    if (nSelected >= 0) {
        m_nLevel = nSelected;
        // Reached only with a selection, so the cast never sees the -1 of an empty one.
        g_Options.put_TraceLevel(static_cast<UINT>(m_nLevel));
    }
    CGenericDialog::OnOK();
}
