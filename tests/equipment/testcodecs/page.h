// The persist codec's property page.
#pragma once

#include <streams.h>

#include <ocidl.h>

#include "testcodecs.h"

// The frame's calls run from SetObjects through Activate and Apply to Deactivate. The window
// exists only between Activate and Deactivate, while the settings interface may be held without
// one.
class CPersistPage : public CUnknown, public IPropertyPage
{
public:
    static CUnknown* CALLBACK Create(LPUNKNOWN outer, HRESULT* phr);
    ~CPersistPage() override;

    // Sends the IUnknown calls to the owner, which is the outer object if the page is aggregated.
    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    STDMETHODIMP SetPageSite(IPropertyPageSite* site) override;
    STDMETHODIMP Activate(HWND parent, LPCRECT rect, BOOL modal) override;
    STDMETHODIMP Deactivate() override;
    STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override;
    STDMETHODIMP SetObjects(ULONG count, IUnknown** objects) override;
    STDMETHODIMP Show(UINT command) override;
    STDMETHODIMP Move(LPCRECT rect) override;
    STDMETHODIMP IsPageDirty() override { return m_bDirty ? S_OK : S_FALSE; }
    STDMETHODIMP Apply() override;
    STDMETHODIMP Help(LPCOLESTR) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG*) override { return S_FALSE; }

private:
    explicit CPersistPage(LPUNKNOWN outer);
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    ComPtr<IPropertyPageSite> m_site;
    ComPtr<IKvTestCodecSettings> m_settings;
    // Null whenever the page is not active.
    HWND m_hWnd = NULL;
    // Set by an edit in the control, cleared by Activate and by a successful Apply.
    bool m_bDirty = false;
    // True only while Activate fills the control.
    bool m_bLoading = false;
};
