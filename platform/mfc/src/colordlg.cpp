// CColorDialog: the system's colour dialog.
#include "afxstate.h"
#include <afxdlgs.h>

// Runs the system colour dialog on a CHOOSECOLOR structure that carries the colour in and out.
IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

COLORREF* AFXAPI CColorDialog::GetSavedCustomColors()
{
    // One static array serves every dialog in the process, so custom colours the user defines
    // reappear next time.
    static COLORREF s_colors[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return s_colors;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
    : CDialog((LPCTSTR)NULL, pParentWnd), m_cc()
{
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags;
    m_cc.rgbResult = clrInit;
    // Black is 0 and needs no flag, because the dialog starts at black without it.
    if (clrInit != 0)
        m_cc.Flags |= CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal()
{
    HWND hWndTop = NULL;
    m_cc.hwndOwner = CWnd::GetSafeOwner_(m_pParentWnd->GetSafeHwnd(), &hWndTop);
    // Kept so that cancelling, or a failed call, leaves the colour as it was; both return
    // IDCANCEL.
    COLORREF clrBefore = m_cc.rgbResult;
    BOOL bResult = ::ChooseColorA(&m_cc);
    if (hWndTop != NULL)
        ::EnableWindow(hWndTop, TRUE);
    if (!bResult)
        m_cc.rgbResult = clrBefore;
    return bResult ? IDOK : IDCANCEL;
}
