// CFontDialog: the system's font dialog.
#include "afxstate.h"
#include <afxdlgs.h>

IMPLEMENT_DYNAMIC(CFontDialog, CDialog)

CFontDialog::CFontDialog(LPLOGFONTA lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CDialog((LPCTSTR)NULL, pParentWnd), m_cf(), m_lf()
{
    m_cf.lStructSize = sizeof(m_cf);
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = dwFlags;
    if (lplfInitial != NULL) {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (pdcPrinter != NULL) {
        m_cf.hDC = pdcPrinter->GetSafeHdc();
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

INT_PTR CFontDialog::DoModal()
{
    // Owned by the main window (or the dialog open over it), which is disabled meanwhile.
    HWND hWndTop = NULL;
    m_cf.hwndOwner = CWnd::GetSafeOwner_(m_pParentWnd->GetSafeHwnd(), &hWndTop);
    LOGFONTA lfBefore = m_lf;
    BOOL bResult = ::ChooseFontA(&m_cf);
    if (hWndTop != NULL)
        ::EnableWindow(hWndTop, TRUE);
    if (!bResult)
        m_lf = lfBefore;
    return bResult ? IDOK : IDCANCEL;
}
