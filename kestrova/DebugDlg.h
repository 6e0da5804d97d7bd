// DebugDlg.h: "Debug": the trace level of the log (option TraceLevel), written on OK; the new
// level takes effect at the next start.
#pragma once

#include "GenericDialog.h"

class CDebugDlg : public CGenericDialog
{
public:
    CDebugDlg();
    ~CDebugDlg() override;

    CComboBox m_comboLevel;
    int m_nLevel;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
