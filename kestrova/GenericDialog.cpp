// GenericDialog.cpp: tool tips and the hot-key lock of Kestrova's dialogs.
#include "GenericDialog.h"

#include "dbg_util.h"

CGenericDialog::CGenericDialog(UINT nIDTemplate, UINT nIDHelp) : CDialog(nIDTemplate, NULL), m_pToolTip(NULL)
{
    DbgTrace(3, "[CGenericDialog: Constructor]");
    if (nIDHelp)
        m_nIDHelp = nIDHelp;
}

CGenericDialog::~CGenericDialog()
{
    DbgTrace(3, "[CGenericDialog: Destructor]");
    SetToolTips(NULL, -1);
}

void CGenericDialog::SetToolTips(const ToolTipEntry* pTable, int nCount)
{
    DbgTrace(3, "[CGenericDialog::SetToolTips]");
    ApplyToolTipTable(this, m_pToolTip, pTable, nCount, NULL);
}

BOOL CGenericDialog::PreTranslateMessage(MSG* pMsg)
{
    RelayToolTipMessage(m_pToolTip, pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CGenericDialog::OnInitDialog()
{
    DbgTrace(3, "[CGenericDialog::OnInitDialog]");
    CDialog::OnInitDialog();
    UpdateToolTips();
    return TRUE;
}
