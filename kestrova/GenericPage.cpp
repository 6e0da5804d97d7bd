// GenericPage.cpp: tool tips of the settings pages.
#include "GenericPage.h"

#include "dbg_util.h"

IMPLEMENT_DYNCREATE(CGenericPage, CPropertyPage)

CGenericPage::CGenericPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate), m_pToolTip(NULL), m_hToolTipHost(NULL)
{
    DbgTrace(3, "[CGenericPage: Constructor]");
}

CGenericPage::~CGenericPage()
{
    DbgTrace(3, "[CGenericPage: Destructor]");
    SetToolTips(NULL, -1);
}

void CGenericPage::SetToolTips(const ToolTipEntry* pTable, int nCount)
{
    DbgTrace(3, "[CGenericPage::SetToolTips]");
    ApplyToolTipTable(this, m_pToolTip, pTable, nCount, &m_hToolTipHost);
}

BOOL CGenericPage::PreTranslateMessage(MSG* pMsg)
{
    RelayToolTipMessage(m_pToolTip, pMsg);
    return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL CGenericPage::OnInitDialog()
{
    DbgTrace(3, "[CGenericPage::OnInitDialog]");
    CPropertyPage::OnInitDialog();
    UpdateToolTips();
    return TRUE;
}
