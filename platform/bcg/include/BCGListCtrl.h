// CBCGListCtrl: the kit's list control. In the report view each cell asks the list for its
// colours and font as it is drawn (OnGetCellTextColor, OnGetCellBkColor, OnGetCellFont), so
// a derived list colours rows or cells from its data; the header is a kit object bound to
// the list's own header window (GetHeaderCtrl).
#pragma once
#include <afxcmn.h>

class CBCGHeaderCtrl : public CHeaderCtrl
{
    DECLARE_DYNAMIC(CBCGHeaderCtrl)
};

class CBCGListCtrl : public CListCtrl
{
    DECLARE_DYNAMIC(CBCGListCtrl)
public:
    // The header, bound to the list's header window once there is one.
    virtual CBCGHeaderCtrl& GetHeaderCtrl();

    // Asked for every cell of the report view as it is drawn. A colour, or (COLORREF)-1 for
    // the control's own; a font, or NULL for the control's own. dwData is the row's item data.
    virtual COLORREF OnGetCellTextColor(int nRow, int nColumn);
    virtual COLORREF OnGetCellBkColor(int nRow, int nColumn);
    virtual HFONT OnGetCellFont(int nRow, int nColumn, DWORD dwData = 0);

protected:
    void PreSubclassWindow() override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    // Binds the header object to the header window when both exist and are not bound yet.
    void BindHeader();

    CBCGHeaderCtrl m_wndHeader;
};
