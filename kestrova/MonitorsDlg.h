// MonitorsDlg.h: "Displays", the list from which the user picks the display whose full
// screen the Screen page records, when more than one is attached.
#pragma once

#include <afxcoll.h>
#include <afxwin.h>

class CMonitorsDlg : public CDialog
{
public:
    // The rows are the caller's (not owned); NULL shows an empty list.
    explicit CMonitorsDlg(const CStringArray* pRows, CWnd* pParent = NULL);

    CListBox m_listDisplays;
    const CStringArray* m_pRows;
    int m_nChosen; // the row chosen on OK (0 without a selection, at most 1000)

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
