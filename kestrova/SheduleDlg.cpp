// SheduleDlg.cpp: the schedule dialog.
#include "SheduleDlg.h"

#include "Shedule.h"
#include "TimerRecordDlg.h"
#include "dbg_util.h"

namespace
{

enum { NAME_COLUMN, START_COLUMN, END_COLUMN = CShedListCtrl::END_COLUMN };

} // namespace

BEGIN_MESSAGE_MAP(CSheduleDlg, CDialog)
    ON_BN_CLICKED(IDC_SHEDULE_ADD, OnAdd)
    ON_BN_CLICKED(IDC_SHEDULE_EDIT, OnEdit)
    ON_BN_CLICKED(IDC_SHEDULE_DELETE, OnDelete)
END_MESSAGE_MAP()

CSheduleDlg::CSheduleDlg(CWnd* pParent) : CDialog(IDD_SHEDULE, pParent) {}

void CSheduleDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEDULE_LIST, m_wndList);
}

BOOL CSheduleDlg::OnInitDialog()
{
    DbgTrace(3, "[CSheduleDlg::OnInitDialog]");
    CDialog::OnInitDialog();
    m_wndList.InsertColumn(NAME_COLUMN, _T("Name"), LVCFMT_LEFT, 250);
    m_wndList.InsertColumn(START_COLUMN, _T("Start Time"), LVCFMT_LEFT, 150);
    m_wndList.InsertColumn(END_COLUMN, _T("End Time"), LVCFMT_LEFT, 150);
    m_wndList.SetExtendedStyle(m_wndList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);

    CArray<SheduleEntry, const SheduleEntry&> entries;
    SplitShedule(m_strShedule, entries);
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        const SheduleEntry& entry = entries[i];
        int nRow = m_wndList.InsertItem(LVIF_TEXT | LVIF_PARAM, entry.nIndex, entry.strName, 0, 0, 0, entry.nIndex);
        m_wndList.SetItemText(nRow, START_COLUMN, entry.strStart);
        m_wndList.SetItemText(nRow, END_COLUMN, entry.strEnd);
    }
    Select(0);
    m_wndList.SetFocus();
    return FALSE; // the focus is set
}

int CSheduleDlg::CurrentRow() const
{
    if (m_wndList.GetItemCount() == 0)
        return -1;
    int nRow = m_wndList.GetNextItem(-1, LVNI_SELECTED);
    return nRow >= 0 ? nRow : 0;
}

void CSheduleDlg::Select(int nRow)
{
    if (nRow < 0 || nRow >= m_wndList.GetItemCount())
        return;
    m_wndList.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_wndList.EnsureVisible(nRow, FALSE);
}

void CSheduleDlg::SetRow(int nRow, LPCTSTR pszName, const CTime& tStart, const CTime& tEnd)
{
    CString strName = CleanTimerName(pszName);
    if (nRow < 0) {
        nRow = m_wndList.GetItemCount();
        nRow = m_wndList.InsertItem(LVIF_TEXT | LVIF_PARAM, nRow, strName, 0, 0, 0, nRow);
    } else {
        m_wndList.SetItemText(nRow, NAME_COLUMN, strName);
    }
    m_wndList.SetItemText(nRow, START_COLUMN, FormatSheduleTime(tStart));
    m_wndList.SetItemText(nRow, END_COLUMN, FormatSheduleTime(tEnd));
}

void CSheduleDlg::OnAdd()
{
    DbgTrace(3, "[CSheduleDlg::OnAdd]");
    CTimerRecordDlg dialog(this);
    dialog.m_strCaption = _T("Add Timer");
    dialog.m_strName = _T("New Timer");
    if (dialog.DoModal() != IDOK)
        return;
    SetRow(-1, dialog.m_strName, dialog.m_StartTime, dialog.m_StopTime);
    Select(m_wndList.GetItemCount() - 1);
    m_wndList.SetFocus();
    RebuildText();
}

void CSheduleDlg::OnEdit()
{
    DbgTrace(3, "[CSheduleDlg::OnEdit]");
    int nRow = CurrentRow();
    if (nRow < 0)
        return;
    CTimerRecordDlg dialog(this);
    dialog.m_strCaption = _T("Modify Timer");
    dialog.m_strName = m_wndList.GetItemText(nRow, NAME_COLUMN);
    dialog.m_bNewTimer = FALSE;
    // A time that cannot be read shows as a new timer's would.
    CTime tNow = CTime::GetCurrentTime();
    if (!ParseSheduleTime(m_wndList.GetItemText(nRow, START_COLUMN), dialog.m_StartTime))
        dialog.m_StartTime = tNow + CTimeSpan(0, 0, 1, 0);
    if (!ParseSheduleTime(m_wndList.GetItemText(nRow, END_COLUMN), dialog.m_StopTime))
        dialog.m_StopTime = tNow + CTimeSpan(0, 0, 2, 0);
    if (dialog.DoModal() != IDOK)
        return;
    SetRow(nRow, dialog.m_strName, dialog.m_StartTime, dialog.m_StopTime);
    RebuildText();
}

void CSheduleDlg::OnDelete()
{
    DbgTrace(3, "[CSheduleDlg::OnDelete]");
    int nRow = CurrentRow();
    if (nRow < 0)
        return;
    m_wndList.DeleteItem(nRow);
    Select(nRow < m_wndList.GetItemCount() ? nRow : nRow - 1);
    RebuildText();
}

void CSheduleDlg::RebuildText()
{
    m_strShedule.Empty();
    for (int nRow = 0; nRow < m_wndList.GetItemCount(); ++nRow)
        m_strShedule +=
            MakeSheduleEntry(m_wndList.GetItemText(nRow, NAME_COLUMN), m_wndList.GetItemText(nRow, START_COLUMN),
                             m_wndList.GetItemText(nRow, END_COLUMN));
    DbgTrace(4, "  Shedule: %s", (LPCTSTR)m_strShedule);
    m_wndList.UpdateWindow();
    m_wndList.RedrawWindow(NULL, NULL, RDW_ERASE | RDW_INVALIDATE);
}
