// GenericDialog.h: the base of Kestrova's own modal dialogs: a tool-tip table, and the
// global hot keys off for as long as the dialog object exists (CLockHotkeys).
//
// A dialog with a table overrides UpdateToolTips with one rule:
//     SetToolTips(g_Options.get_ShowToolTips() ? TABLE : NULL, ToolTipCount(TABLE) or -1)
#pragma once

#include <afxwin.h>

#include "LockHotkeys.h"
#include "ToolTipTable.h"

class CGenericDialog : public CDialog, public CLockHotkeys
{
public:
    explicit CGenericDialog(UINT nIDTemplate, UINT nIDHelp = 0);
    ~CGenericDialog() override;

    // The table's tools onto this dialog's tip control; NULL (and -1) removes the control.
    void SetToolTips(const ToolTipEntry* pTable, int nCount);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    virtual void UpdateToolTips() {}

protected:
    CToolTipCtrl* m_pToolTip;
};
