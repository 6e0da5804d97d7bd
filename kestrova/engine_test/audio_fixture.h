// Equipment for the audio filter tests: the test prefix's tone device, a clock the
// test sets, and media samples from a memory allocator.
#pragma once

#include <streams.h>

// Sets the device's capture format (PCM) and enables one of its inputs.
bool SetCaptureFormat(IBaseFilter* device, DWORD rate, WORD channels, WORD bits);
bool SelectInput(IBaseFilter* device, const wchar_t* input);

// A reference clock that reads whatever the test set.
class CManualClock : public CUnknown, public IReferenceClock
{
public:
    CManualClock() : CUnknown(TEXT("manual clock"), nullptr) {}
    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP GetTime(REFERENCE_TIME* time) override
    {
        *time = m_now;
        return S_OK;
    }
    STDMETHODIMP AdviseTime(REFERENCE_TIME, REFERENCE_TIME, HEVENT, DWORD_PTR*) override { return E_NOTIMPL; }
    STDMETHODIMP AdvisePeriodic(REFERENCE_TIME, REFERENCE_TIME, HSEMAPHORE, DWORD_PTR*) override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD_PTR) override { return E_NOTIMPL; }
    void SetMs(LONGLONG ms) { m_now = ms * 10000; }

private:
    REFERENCE_TIME m_now = 0;
};

// Samples of a given size from a committed memory allocator.
class CSampleSource
{
public:
    explicit CSampleSource(long size, long count = 4);
    ~CSampleSource();
    // A sample holding those bytes, its actual length set; the caller releases it.
    IMediaSample* Make(const void* bytes, long length);

private:
    IMemAllocator* m_allocator = nullptr;
};
