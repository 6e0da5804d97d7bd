// ToolTipTable.cpp: tool-tip controls filled from a table of control and string ids.
#include "ToolTipTable.h"

namespace
{

const int TIP_WIDTH = 400;         // pixels at which a tip wraps
const int TIP_AUTOPOP_TIME = 8000; // milliseconds a tip stays
} // namespace

void ApplyToolTipTable(CWnd* pWnd, CToolTipCtrl*& pToolTip, const ToolTipEntry* pTable, int nCount, HWND* phMadeFor)
{
    if (!pTable) {
        delete pToolTip;
        pToolTip = NULL;
        return;
    }
    // A tip window is owned by the top-level window, so it may outlive the window it was
    // made for; its tools would name that window's controls.
    if (pToolTip && phMadeFor && (!::IsWindow(pToolTip->GetSafeHwnd()) || *phMadeFor != pWnd->GetSafeHwnd())) {
        delete pToolTip;
        pToolTip = NULL;
    }
    if (!pToolTip) {
        pToolTip = new CToolTipCtrl;
        pToolTip->Create(pWnd, TTS_ALWAYSTIP);
        if (phMadeFor)
            *phMadeFor = pWnd->GetSafeHwnd();
        pToolTip->SetMaxTipWidth(TIP_WIDTH);
        pToolTip->SetDelayTime(TTDT_AUTOPOP, TIP_AUTOPOP_TIME);
    }
    for (int i = 0; i < nCount; ++i) {
        CWnd* pCtrl = pWnd->GetDlgItem(pTable[i].nCtrlId);
        if (!pCtrl)
            continue;
        CString strTip;
        strTip.LoadString(pTable[i].nStringId); // a missing string gives an empty tip
        pToolTip->AddTool(pCtrl, strTip);
    }
    pToolTip->Activate(TRUE);
}

void RelayToolTipMessage(CToolTipCtrl* pToolTip, MSG* pMsg)
{
    if (pToolTip)
        pToolTip->RelayEvent(pMsg);
}
