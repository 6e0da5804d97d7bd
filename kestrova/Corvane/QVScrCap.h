// QVScrCap: Kestrova's screen-capture source filter. It turns a rectangle of the
// screen into time-stamped uncompressed video frames; its one output pin
// (CScrCapPin) does the streaming work. Created directly, never through COM.
#pragma once

#include <streams.h>

// {B7937DC2-A822-4D06-A884-C88AC3EE02B1}
EXTERN_C const CLSID CLSID_QVScrCap;
// {ABB3B66B-4E25-4F97-B401-8E736A062754}
EXTERN_C const IID IID_QVScrCapControl;

// The filter's control interface, used by the recorder object only.
struct IQVScrCapControl : public IUnknown {
    // The screen area; scale below 1 shrinks the picture, alignment cuts its size down to
    // a multiple. The first call after construction or Reset fixes the picture size (while
    // the pin is connected, to the connection's); later calls must keep it (E_FAIL
    // otherwise) and only move the area.
    virtual HRESULT STDMETHODCALLTYPE SetScrRect(LONG left, LONG top, LONG right, LONG bottom, double scale,
                                                 UINT alignment) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFrameRate(double fps) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCaptureCursor(BOOL capture) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStreamTimeMs(LONG* ms) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRealFPS(double* fps) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetHighlightParams(BOOL highlight, int radius, int thickness,
                                                         COLORREF colour) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCaptureLayeredWindows(BOOL capture) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
};

class CScrCapPin;

class CQVScrCap : public CSource, public IQVScrCapControl
{
public:
    // The filter with a reference count of 0; NULL (and E_OUTOFMEMORY) only when it
    // cannot be allocated.
    static CQVScrCap* CreateInstance(HRESULT* phr);
    ~CQVScrCap() override;

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // A live source: VFW_S_CANT_CUE while paused.
    STDMETHODIMP GetState(DWORD timeoutMs, FILTER_STATE* state) override;
    STDMETHODIMP Run(REFERENCE_TIME start) override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP Stop() override;

    // IQVScrCapControl
    STDMETHODIMP SetScrRect(LONG left, LONG top, LONG right, LONG bottom, double scale, UINT alignment) override;
    STDMETHODIMP SetFrameRate(double fps) override;
    STDMETHODIMP SetCaptureCursor(BOOL capture) override;
    STDMETHODIMP GetStreamTimeMs(LONG* ms) override;
    STDMETHODIMP GetRealFPS(double* fps) override;
    STDMETHODIMP SetHighlightParams(BOOL highlight, int radius, int thickness, COLORREF colour) override;
    STDMETHODIMP SetCaptureLayeredWindows(BOOL capture) override;
    STDMETHODIMP Reset() override;

    CScrCapPin* OutputPin() const { return m_pPin; }

private:
    explicit CQVScrCap(HRESULT* phr);

    CScrCapPin* m_pPin;
    double m_dRealFPS;
    BOOL m_bSizeFixed;
};
