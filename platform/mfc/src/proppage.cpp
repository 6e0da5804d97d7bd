// CPropertyPage: a dialog page shown as a child window of its host.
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
