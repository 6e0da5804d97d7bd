// CHeaderCtrl: the header control.
#include "afxstate.h"
#include <afxcmn.h>

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxInitCommonControls();
    return CreateEx(0, WC_HEADERA, NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

CString CHeaderCtrl::GetItemText(int nPos) const
{
    char szText[260] = "";
    HDITEMA item = {};
    item.mask = HDI_TEXT;
    item.pszText = szText;
    item.cchTextMax = sizeof szText;
    if (!GetItem(nPos, &item))
        return CString();
    return CString(szText);
}
