// CPropertySheet: the system's property sheet around CPropertyPage objects.
#include "afxstate.h"
#include <afxdlgs.h>

// Gathers page objects, hands them to the system's PropertySheet call and binds the window it
// makes to this object. Modal and modeless sheets share one creation path that asks the system for
// a modeless sheet each time; the modal case adds its own message loop and disables the owner
// meanwhile. The system's callback has no argument for the object, so a thread-local pointer
// carries it during creation. Page, title and selection calls work on stored values before the
// window exists and send messages to it afterwards. The last ending button is remembered as the
// fallback result of the modal loop.
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

void AFXAPI AfxModifyTemplateStyle(void* pTemplate, DWORD nSize, DWORD dwRemoveStyle, DWORD dwAddStyle,
                                   DWORD dwAddExStyle);

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace
{
// The sheet being made on this thread: the system's callback binds its window.
thread_local CPropertySheet* t_pSheetInit = NULL;

// The standard buttons a modeless sheet goes without.
const int SHEET_BUTTONS[] = {IDOK, IDCANCEL, 0x3021 /* Apply */, IDHELP};

// Stands in when the creation style is -1, the value the constructor also starts with.
const DWORD MODELESS_STYLE = WS_SYSMENU | WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CONTEXTHELP | WS_VISIBLE;

// The window style of the sheet's template; the styles that tell how the template itself is
// laid out (its font) stay.
void SetTemplateStyle(void* pTemplate, DWORD dwStyle, DWORD dwExStyle)
{
    const DWORD KEEP = DS_SETFONT | DS_FIXEDSYS | DS_3DLOOK | DS_SHELLFONT;
    // Naming everything outside KEEP as styles to remove makes dwStyle replace the template's
    // style instead of adding to it.
    AfxModifyTemplateStyle(pTemplate, sizeof(DLGTEMPLATE), ~KEEP, dwStyle, dwExStyle);
}
} // namespace

CPropertySheet::CPropertySheet()
    : m_psh(), m_pParentWnd(NULL), m_bModeless(FALSE), m_dwCreateStyle((DWORD)-1), m_dwCreateExStyle(0),
      m_nEndID(IDCANCEL)
{
    // The cast picks the string overload; a bare NULL would fit the UINT one as well.
    Construct((LPCTSTR)NULL);
}

// Runs the default constructor first, because Construct fills in only the caption, the parent and
// a few header fields.
CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) : CPropertySheet()
{
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) : CPropertySheet()
{
    Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet()
{
    // The window has to go while the object is still a CPropertySheet: once this destructor has
    // finished, messages no longer reach the overrides of this class.
    if (m_hWnd != NULL)
        DestroyWindow();
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CString strCaption;
    strCaption.LoadString(nIDCaption);
    Construct(strCaption, pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_psh.dwSize = sizeof(m_psh);
    m_psh.nStartPage = iSelectPage;
    m_strCaption = pszCaption;
    m_pParentWnd = pParentWnd;
}

// ---- pages ----------------------------------------------------------------------------------

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    // Only the pointer is kept and the page is not deleted here, so a page must outlive its place
    // in the sheet. Its address also travels to the system in the lParam set by GetSheetPage.
    m_pages.push_back(pPage);
    // Without a window the list is enough: CreateSheet builds the system's pages from it.
    if (m_hWnd == NULL)
        return;
    PROPSHEETPAGEA psp = pPage->GetSheetPage();
    HPROPSHEETPAGE hPage = ::CreatePropertySheetPageA(&psp);
    // Once the sheet accepts the page it owns the handle. A refused handle still belongs to this
    // code and has to be destroyed here.
    if (hPage != NULL && !SendMessage(PSM_ADDPAGE, 0, (LPARAM)hPage))
        ::DestroyPropertySheetPage(hPage);
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    // Sent before the erase, while nPage still means the same page in the sheet and in m_pages.
    if (m_hWnd != NULL)
        SendMessage(PSM_REMOVEPAGE, nPage, 0);
    m_pages.erase(m_pages.begin() + nPage);
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    // An unknown page gives index -1, which the other overload ignores.
    RemovePage(GetPageIndex(pPage));
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[nPage] : NULL;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (m_pages[i] == pPage)
            return i;
    }
    return -1;
}

int CPropertySheet::GetActiveIndex() const
{
    // Before creation the answer is the requested start page, which need not exist yet;
    // GetActivePage then gets NULL from the range check in GetPage.
    if (m_hWnd == NULL)
        return (int)m_psh.nStartPage;
    HWND hPage = (HWND)SendMessage(PSM_GETCURRENTPAGEHWND);
    for (int i = 0; i < GetPageCount(); ++i) {
        // Pages without a window have a NULL m_hWnd. The test of hPage keeps them from matching
        // when the sheet reports no current page.
        if (hPage != NULL && m_pages[i]->m_hWnd == hPage)
            return i;
    }
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(GetActiveIndex());
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (m_hWnd == NULL) {
        // Remembered for CreateSheet, which passes it on as the page to open.
        m_psh.nStartPage = nPage;
        return TRUE;
    }
    return (BOOL)SendMessage(PSM_SETCURSEL, nPage, 0);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    return SetActivePage(GetPageIndex(pPage));
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText;
    // Only the PSH_PROPTITLE bit is taken from nStyle; the other header flags keep their values.
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
    if (m_hWnd != NULL)
        SendMessage(PSM_SETTITLEA, nStyle, (LPARAM)lpszText);
}

CWnd* CPropertySheet::GetTabControl() const
{
    return CWnd::FromHandle((HWND)SendMessage(PSM_GETTABCONTROL));
}

BOOL CPropertySheet::PressButton(int nButton)
{
    return (BOOL)SendMessage(PSM_PRESSBUTTON, nButton, 0);
}

// ---- creation -------------------------------------------------------------------------------

int CALLBACK CPropertySheet::SheetCallback(HWND hWnd, UINT nMessage, LPARAM lParam)
{
    CPropertySheet* pSheet = t_pSheetInit;
    if (pSheet == NULL)
        return 0;
    // At this point the window does not exist and lParam points to the dialog template in memory,
    // so its style can still be changed. Modal sheets keep the system's own style.
    if (nMessage == PSCB_PRECREATE && pSheet->m_bModeless) {
        DWORD dwStyle = pSheet->m_dwCreateStyle == (DWORD)-1 ? MODELESS_STYLE : pSheet->m_dwCreateStyle;
        SetTemplateStyle((void*)lParam, dwStyle, pSheet->m_dwCreateExStyle);
    } else if (nMessage == PSCB_INITIALIZED && pSheet->m_hWnd == NULL) {
        // Cleared before the object runs its own code: later callbacks for this sheet then do
        // nothing, and a sheet made inside OnInitDialog does not find this one.
        t_pSheetInit = NULL;
        pSheet->SubclassWindow(hWnd);
        pSheet->OnInitDialog();
    }
    return 0;
}

BOOL CPropertySheet::CreateSheet(HWND hWndParent, BOOL bModeless)
{
    if (m_hWnd != NULL)
        return FALSE;
    AfxInitCommonControls();
    // psh.ppsp points into this vector, so it must stay alive and unchanged until PropertySheetA
    // has returned.
    std::vector<PROPSHEETPAGEA> pages;
    for (CPropertyPage* pPage : m_pages)
        pages.push_back(pPage->GetSheetPage());
    PROPSHEETHEADERA psh = m_psh;
    psh.dwSize = sizeof(psh);
    // PSH_MODELESS is set for modal sheets too: the call then returns the window at once, and
    // DoModal runs the loop itself.
    psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_USECALLBACK;
    psh.hwndParent = hWndParent;
    psh.hInstance = AfxGetResourceHandle();
    psh.pszCaption = m_strCaption;
    psh.nPages = (UINT)pages.size();
    // A start page of 3 with two pages opens page 0; an empty list ends at 0 as well.
    if (psh.nStartPage >= psh.nPages)
        psh.nStartPage = 0;
    psh.ppsp = pages.empty() ? NULL : pages.data();
    psh.pfnCallback = &CPropertySheet::SheetCallback;

    m_bModeless = bModeless;
    m_nEndID = IDCANCEL;
    // The earlier pointer is put back after the call, so a sheet made while another is being
    // created does not take over the outer one's binding.
    CPropertySheet* pOuter = t_pSheetInit;
    t_pSheetInit = this;
    HWND hWnd = (HWND)::PropertySheetA(&psh);
    t_pSheetInit = pOuter;
    if (hWnd == NULL || hWnd == (HWND)-1)
        return FALSE;
    if (m_hWnd == NULL) {
        // The system made the window without the callback: bind it now.
        SubclassWindow(hWnd);
        OnInitDialog();
    }
    return TRUE;
}

BOOL CPropertySheet::OnInitDialog()
{
    if (m_bModeless)
        HideButtons();
    return TRUE;
}

void CPropertySheet::HideButtons()
{
    // The buttons go, and the window loses the band they stood in: the tab control then
    // keeps the same margin below it as at its left.
    for (int nID : SHEET_BUTTONS) {
        // A sheet need not have each of these buttons, so a missing one is passed over.
        HWND hButton = ::GetDlgItem(m_hWnd, nID);
        if (hButton != NULL)
            ::ShowWindow(hButton, SW_HIDE);
    }
    CWnd* pTab = GetTabControl();
    if (pTab == NULL)
        return;
    CRect rectTab, rectClient, rectWindow;
    pTab->GetWindowRect(&rectTab);
    ScreenToClient(&rectTab);
    GetClientRect(&rectClient);
    // With a client bottom of 300 and a tab control whose bottom is 250 and left is 7, this gives
    // 300 - 257 = 43, and the window becomes 43 lower. Zero or less means there is no spare band,
    // and the size stays.
    int nShrink = rectClient.bottom - (rectTab.bottom + rectTab.left);
    if (nShrink <= 0)
        return;
    GetWindowRect(&rectWindow);
    SetWindowPos(NULL, 0, 0, rectWindow.Width(), rectWindow.Height() - nShrink,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    // Both styles must be stored before CreateSheet, since SheetCallback reads them while the
    // window is being made.
    m_dwCreateStyle = dwStyle;
    m_dwCreateExStyle = dwExStyle;
    if (pParentWnd != NULL)
        m_pParentWnd = pParentWnd;
    return CreateSheet(pParentWnd->GetSafeHwnd(), TRUE);
}

INT_PTR CPropertySheet::DoModal()
{
    HWND hWndTop = NULL;
    HWND hWndParent = CWnd::GetSafeOwner_(m_pParentWnd->GetSafeHwnd(), &hWndTop);
    BOOL bEnableParent = FALSE;
    if (hWndParent != NULL && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        // Remembered so that a parent which was already disabled is not enabled at the end.
        bEnableParent = TRUE;
    }
    INT_PTR nResult = -1;
    // Set before creation, so that an EndDialog from within OnInitDialog can clear it; the test
    // below then skips the loop.
    m_nFlags |= WF_CONTINUEMODAL;
    if (CreateSheet(hWndParent, FALSE)) {
        m_nModalResult = IDCANCEL;
        if (m_nFlags & WF_CONTINUEMODAL)
            RunModalLoop(MLF_SHOWONIDLE);
        nResult = m_nModalResult;
    }
    m_nFlags &= ~WF_CONTINUEMODAL;
    // The parent is enabled before the sheet is destroyed. While it is disabled Windows cannot
    // activate it, and the focus could pass to another program's window.
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent != NULL && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    DestroyWindow();
    if (hWndTop != NULL)
        ::EnableWindow(hWndTop, TRUE);
    // -1 tells that the sheet could not be made.
    return nResult;
}

BOOL CPropertySheet::ContinueModal()
{
    if (!CWnd::ContinueModal())
        return FALSE;
    // The system's sheet has ended (OK, Cancel, closed) once it has no current page.
    if (SendMessage(PSM_GETCURRENTPAGEHWND) != 0)
        return TRUE;
    // A positive result is an OK (or an OK that asks for a restart); sheets of the system
    // that cannot tell leave the button seen last (buttons pressed by program code never pass
    // through the sheet's commands).
    m_nModalResult = SendMessage(PSM_GETRESULT) > 0 ? IDOK : m_nEndID;
    return FALSE;
}

void CPropertySheet::EndDialog(int nEndID)
{
    // Ends the loop first, then lets the sheet finish as if cancelled. A modal window is destroyed
    // later by DoModal, a modeless one right here.
    m_nEndID = nEndID;
    EndModalLoop(nEndID);
    if (m_bModeless)
        DestroyWindow();
    else
        PressButton(PSBTN_CANCEL);
}

// ---- messages -------------------------------------------------------------------------------

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // The sheet's keys: tabs between pages and controls, Ctrl+Tab, default buttons.
    return (BOOL)SendMessage(PSM_ISDIALOGMESSAGE, 0, (LPARAM)pMsg);
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Noted before the base class handles the command, since the sheet may have ended by the time
    // that call returns.
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
        m_nEndID = LOWORD(wParam);
    // Kept in a local variable because the object may be gone after the base call. The check below
    // compares the pointer without reading through it.
    HWND hWnd = m_hWnd;
    LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
    // A modeless sheet that its own buttons or keys have ended (Escape, Enter) goes away.
    // (The object is looked at only while it still owns the window.)
    if (message != WM_COMMAND || !::IsWindow(hWnd) || FromHandlePermanent(hWnd) != this)
        return lResult;
    if (m_bModeless && ::SendMessageA(hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) == 0)
        DestroyWindow();
    return lResult;
}

void CPropertySheet::OnClose()
{
    // Closing counts as Cancel. For a modal sheet the default handling ends the system's sheet,
    // ContinueModal notices the missing page, and DoModal destroys the window.
    m_nEndID = IDCANCEL;
    if (m_bModeless)
        DestroyWindow();
    else
        Default();
}
