// The persist codec's property page: one edit control with the codec's quality, applied
// through IKvTestCodecSettings.
#include "page.h"

#include <new>

#include "resource.h"

extern HMODULE g_hInst;

CPersistPage::CPersistPage(LPUNKNOWN outer) : CUnknown(TEXT("test codec page"), outer) {}

CPersistPage::~CPersistPage()
{
    // Covers a page released while still active. The window stores a raw pointer to this object
    // and must not outlive it.
    if (m_hWnd)
        DestroyWindow(m_hWnd);
}

CUnknown* CALLBACK CPersistPage::Create(LPUNKNOWN outer, HRESULT* phr)
{
    CPersistPage* page = new (std::nothrow) CPersistPage(outer);
    if (!page)
        *phr = E_OUTOFMEMORY;
    return page;
}

STDMETHODIMP CPersistPage::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IPropertyPage))
        return GetInterface(static_cast<IPropertyPage*>(this), ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CPersistPage::SetPageSite(IPropertyPageSite* site)
{
    m_site = site;
    return S_OK;
}

STDMETHODIMP CPersistPage::Activate(HWND parent, LPCRECT rect, BOOL)
{
    if (!rect)
        return E_POINTER;
    // The page's address travels as the creation parameter, and DialogProc stores it in the
    // window.
    m_hWnd = CreateDialogParamA(g_hInst, MAKEINTRESOURCEA(IDD_PERSIST_PAGE), parent, DialogProc,
                                reinterpret_cast<LPARAM>(this));
    if (!m_hWnd)
        return E_FAIL;
    // SetObjects has to come before this for the codec's own quality to appear; without settings
    // the default is shown.
    LONG quality = KVTEST_DEFAULT_QUALITY;
    if (m_settings)
        m_settings->GetQuality(&quality);
    // Filling the control sends EN_CHANGE before SetDlgItemInt returns. The flag keeps DialogProc
    // from taking that for a user's edit and marking the page dirty.
    m_bLoading = true;
    SetDlgItemInt(m_hWnd, KVTEST_IDC_QUALITY, static_cast<UINT>(quality), FALSE);
    m_bLoading = false;
    m_bDirty = false;
    return Move(rect);
}

STDMETHODIMP CPersistPage::Deactivate()
{
    if (m_hWnd)
        DestroyWindow(m_hWnd);
    // A null handle makes Show, Move, Apply and the destructor skip the destroyed window.
    m_hWnd = NULL;
    return S_OK;
}

STDMETHODIMP CPersistPage::GetPageInfo(PROPPAGEINFO* info)
{
    if (!info)
        return E_POINTER;
    static const WCHAR title[] = L"" KVTEST_PAGE_TITLE;
    info->cb = sizeof *info;
    // The caller frees the title with CoTaskMemFree. The array's sizeof is in bytes and includes
    // the terminating null.
    info->pszTitle = static_cast<LPOLESTR>(CoTaskMemAlloc(sizeof title));
    if (info->pszTitle)
        memcpy(info->pszTitle, title, sizeof title);
    info->size.cx = 240;
    info->size.cy = 80;
    info->pszDocString = nullptr;
    info->pszHelpFile = nullptr;
    info->dwHelpContext = 0;
    return S_OK;
}

STDMETHODIMP CPersistPage::SetObjects(ULONG count, IUnknown** objects)
{
    // The old codec is let go first, so a count of zero leaves the page with nothing to edit. Of
    // several objects only the first is used.
    m_settings.Reset();
    if (count == 0)
        return S_OK;
    if (!objects || !objects[0])
        return E_POINTER;
    return objects[0]->QueryInterface(IID_IKvTestCodecSettings, m_settings.OutVoid());
}

STDMETHODIMP CPersistPage::Show(UINT command)
{
    if (m_hWnd)
        ShowWindow(m_hWnd, command);
    return S_OK;
}

STDMETHODIMP CPersistPage::Move(LPCRECT rect)
{
    if (!rect)
        return E_POINTER;
    // MoveWindow wants a width and height: edges at 10 and 250 give a width of 240.
    if (m_hWnd)
        MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
    return S_OK;
}

STDMETHODIMP CPersistPage::Apply()
{
    if (!m_hWnd || !m_settings)
        return S_OK;
    BOOL valid = FALSE;
    UINT quality = GetDlgItemInt(m_hWnd, KVTEST_IDC_QUALITY, &valid, FALSE);
    // A refused entry leaves the page dirty and the codec unchanged, so the user can correct it
    // and apply again.
    if (!valid || quality > 100)
        return E_INVALIDARG;
    HRESULT hr = m_settings->SetQuality(static_cast<LONG>(quality));
    if (SUCCEEDED(hr))
        m_bDirty = false;
    return hr;
}

INT_PTR CALLBACK CPersistPage::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        return TRUE;
    }
    // Still null for messages that arrive before WM_INITDIALOG, which is why the pointer is tested
    // below.
    CPersistPage* page = reinterpret_cast<CPersistPage*>(GetWindowLongPtr(dialog, DWLP_USER));
    if (message == WM_COMMAND && LOWORD(wParam) == KVTEST_IDC_QUALITY && HIWORD(wParam) == EN_CHANGE && page &&
        !page->m_bLoading) {
        page->m_bDirty = true;
        // Tells the property frame that there is something to apply.
        if (page->m_site)
            page->m_site->OnStatusChange(PROPPAGESTATUS_DIRTY);
        return TRUE;
    }
    return FALSE;
}
