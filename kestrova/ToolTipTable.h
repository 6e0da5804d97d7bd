// ToolTipTable.h: the tool-tip tables of dialogs and settings pages. Each dialog or page
// that shows tips owns one static array of rows {control id, string id} and applies it
// while option ShowToolTips is set. A tip text may hold "\n" line breaks; tips wrap at
// 400 pixels and disappear after 8 seconds.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "Options.h"

struct ToolTipEntry {
    int nCtrlId;   // dialog control that gets the tip
    int nStringId; // string-table id of the tip text
};

// The steps that CGenericDialog::SetToolTips and CGenericPage::SetToolTips share: with a
// table, creates the tip control of pWnd when there is none, adds one tool per row whose
// control exists and activates it; without a table, deletes the control. phMadeFor, when
// given, holds the window the control was made for: a control whose window is gone, or
// that was made for an earlier window of pWnd, is replaced.
void ApplyToolTipTable(CWnd* pWnd, CToolTipCtrl*& pToolTip, const ToolTipEntry* pTable, int nCount, HWND* phMadeFor);

// Relays a message of a dialog or page to its tip control, when it has one.
void RelayToolTipMessage(CToolTipCtrl* pToolTip, MSG* pMsg);

// The number of rows of a static table.
template <int N> constexpr int ToolTipCount(const ToolTipEntry (&)[N])
{
    return N;
}

// The table's tips on a dialog or page while option ShowToolTips is set, none otherwise: the
// one rule of every UpdateToolTips.
template <class T, int N> void ApplyToolTipsOption(T* pDlg, const ToolTipEntry (&table)[N])
{
    BOOL bShow = g_Options.get_ShowToolTips();
    pDlg->SetToolTips(bShow ? table : NULL, bShow ? N : -1);
}
