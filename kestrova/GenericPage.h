// GenericPage.h: the base of every settings page: the tool-tip table of CGenericDialog,
// without the hot-key lock (the pages live in the settings view for the whole run).
#pragma once

#include <afxdlgs.h>
#include <afxwin.h>

#include "ToolTipTable.h"

class CGenericPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CGenericPage)
public:
    explicit CGenericPage(UINT nIDTemplate = 0);
    ~CGenericPage() override;

    // As CGenericDialog::SetToolTips; a tip control made for an earlier window of the page
    // (destroyed and created again) is replaced.
    void SetToolTips(const ToolTipEntry* pTable, int nCount);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    virtual void UpdateToolTips() {}

protected:
    CToolTipCtrl* m_pToolTip;
    HWND m_hToolTipHost; // the page window the tip control was made for
};
