// CBCGListCtrl: the kit's list control with its cell hooks.
#include "BCGListCtrl.h"

IMPLEMENT_DYNAMIC(CBCGHeaderCtrl, CHeaderCtrl)
IMPLEMENT_DYNAMIC(CBCGListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CBCGListCtrl, CListCtrl)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

void CBCGListCtrl::BindHeader()
{
    if (!m_hWnd || m_wndHeader.m_hWnd)
        return;
    HWND hHeader = ListView_GetHeader(m_hWnd);
    if (hHeader && !CWnd::FromHandlePermanent(hHeader))
        m_wndHeader.SubclassWindow(hHeader);
}

CBCGHeaderCtrl& CBCGListCtrl::GetHeaderCtrl()
{
    BindHeader();
    return m_wndHeader;
}

void CBCGListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    // A list of a dialog template already has its header; a list being created gets it in
    // WM_CREATE.
    BindHeader();
}

int CBCGListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    BindHeader();
    return 0;
}

COLORREF CBCGListCtrl::OnGetCellTextColor(int, int)
{
    return (COLORREF)-1;
}

COLORREF CBCGListCtrl::OnGetCellBkColor(int, int)
{
    return (COLORREF)-1;
}

HFONT CBCGListCtrl::OnGetCellFont(int, int, DWORD)
{
    return NULL;
}

void CBCGListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMLVCUSTOMDRAW* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    switch (pDraw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT:
        *pResult = CDRF_NOTIFYSUBITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        int nRow = static_cast<int>(pDraw->nmcd.dwItemSpec);
        int nColumn = pDraw->iSubItem;
        COLORREF clrText = OnGetCellTextColor(nRow, nColumn);
        COLORREF clrBack = OnGetCellBkColor(nRow, nColumn);
        // The control's own colours are those of the list (what an earlier cell set stays
        // otherwise).
        pDraw->clrText = clrText != (COLORREF)-1 ? clrText : ListView_GetTextColor(m_hWnd);
        pDraw->clrTextBk = clrBack != (COLORREF)-1 ? clrBack : ListView_GetTextBkColor(m_hWnd);
        *pResult = CDRF_DODEFAULT;
        if (HFONT hFont = OnGetCellFont(nRow, nColumn, static_cast<DWORD>(pDraw->nmcd.lItemlParam))) {
            ::SelectObject(pDraw->nmcd.hdc, hFont);
            *pResult = CDRF_NEWFONT;
        }
        return;
    }
    default:
        *pResult = CDRF_DODEFAULT;
        return;
    }
}
