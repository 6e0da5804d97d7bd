// CPropertyPage: a dialog page shown as a child window of its host or in a property sheet.
#include "afxstate.h"
#include <afxdlgs.h>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

void* AFXAPI AfxMakeChildTemplate(LPCTSTR lpszTemplateName, DWORD dwAddStyle, DWORD dwRemoveStyle);

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CDialog(nIDTemplate), m_psp(), m_bChanged(FALSE), m_pChildTemplate(NULL)
{
    if (nIDTemplate == 0)
        m_lpszTemplateName = NULL;
    if (nIDCaption != 0)
        m_strCaption.LoadString(nIDCaption);
    m_psp.dwSize = sizeof(m_psp);
    m_psp.hInstance = AfxGetResourceHandle();
    m_psp.pszTemplate = m_lpszTemplateName;
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption)
    : CDialog(lpszTemplateName), m_psp(), m_bChanged(FALSE), m_pChildTemplate(NULL)
{
    if (nIDCaption != 0)
        m_strCaption.LoadString(nIDCaption);
    m_psp.dwSize = sizeof(m_psp);
    m_psp.hInstance = AfxGetResourceHandle();
    m_psp.pszTemplate = m_lpszTemplateName;
}

CPropertyPage::~CPropertyPage()
{
    if (m_hWnd != NULL)
        DestroyWindow();
    free(m_pChildTemplate);
}

LPCDLGTEMPLATE CPropertyPage::LoadDialogTemplate()
{
    // A page is a child of its host whatever its template says: no caption or frame, enabled,
    // keyboard navigation into its controls (DS_CONTROL). It is visible when the template is.
    free(m_pChildTemplate);
    m_pChildTemplate = AfxMakeChildTemplate(m_lpszTemplateName, WS_CHILD | WS_TABSTOP | DS_CONTROL | DS_3DLOOK,
                                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME |
                                                WS_DISABLED | DS_SYSMODAL);
    return (LPCDLGTEMPLATE)m_pChildTemplate;
}

BOOL CPropertyPage::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    m_psp.pszTemplate = lpszTemplateName;
    m_pParentWnd = pParentWnd;
    return CreateFromTemplate(LoadDialogTemplate(), pParentWnd, NULL);
}

BOOL CPropertyPage::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CPropertyPage::OnSetActive()
{
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnOK()
{
    m_bChanged = FALSE;
}

void CPropertyPage::OnCancel()
{
    OnReset();
}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::PreTranslateMessage(pMsg);
}

namespace
{
// The dialog procedure of a page in a sheet: the sheet makes the page window, which is bound
// to its object here, before the object initialises it.
INT_PTR CALLBACK PropPageDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG && CWnd::FromHandlePermanent(hWnd) == NULL) {
        const PROPSHEETPAGEA* pPsp = (const PROPSHEETPAGEA*)lParam;
        CPropertyPage* pPage = pPsp != NULL ? (CPropertyPage*)pPsp->lParam : NULL;
        if (pPage != NULL && pPage->m_hWnd == NULL)
            pPage->SubclassWindow(hWnd);
    }
    return AfxDlgProc(hWnd, message, wParam, lParam);
}
} // namespace

PROPSHEETPAGEA CPropertyPage::GetSheetPage()
{
    PROPSHEETPAGEA psp = m_psp;
    psp.dwSize = sizeof(psp);
    psp.dwFlags &= ~PSP_USECALLBACK;
    // A page may bring its template in memory (PSP_DLGINDIRECT with m_psp.pResource).
    if (!(psp.dwFlags & PSP_DLGINDIRECT)) {
        psp.hInstance = AfxGetResourceHandle();
        psp.pszTemplate = m_lpszTemplateName;
    }
    psp.pfnDlgProc = &PropPageDlgProc;
    psp.lParam = (LPARAM)this;
    if (!m_strCaption.IsEmpty()) {
        psp.dwFlags |= PSP_USETITLE;
        psp.pszTitle = m_strCaption;
    }
    return psp;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = (NMHDR*)lParam;
    // Only the sheet's own notifications; those of the page's controls go the usual way.
    if (pNMHDR->hwndFrom != ::GetParent(m_hWnd) || pNMHDR->code > PSN_FIRST || pNMHDR->code < PSN_LAST)
        return CDialog::OnNotify(wParam, lParam, pResult);
    LRESULT lResult = 0;
    switch (pNMHDR->code) {
    case PSN_SETACTIVE:
        lResult = OnSetActive() ? 0 : -1;
        break;
    case PSN_KILLACTIVE:
        lResult = !OnKillActive();
        break;
    case PSN_APPLY:
        lResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        break;
    case PSN_RESET:
        OnReset();
        break;
    case PSN_QUERYCANCEL:
        lResult = !OnQueryCancel();
        break;
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
    // The sheet reads the answer from the dialog's result as well as from the call.
    ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, lResult);
    *pResult = lResult;
    return TRUE;
}
