// VolumeMeterFilter: an in-place filter behind an audio capture source that
// passes the sound on unchanged and, for 16-bit PCM, posts four level readings per
// sample to a window. Created with new, never through COM.
#pragma once

#include <streams.h>

// wParam 0, lParam the level above the noise floor, 0..100.
const UINT WM_VOLUMELEVEL = WM_USER + 150;

// {6C84AF75-D96E-4B33-8299-6ADD318B3F73}
EXTERN_C const CLSID CLSID_VolumeMeterFilter;

class CVolumeMeterFilter : public CTransInPlaceFilter
{
public:
    explicit CVolumeMeterFilter(HRESULT* phr);
    ~CVolumeMeterFilter() override = default;

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
    HRESULT CheckInputType(const CMediaType* type) override;
    HRESULT CompleteConnect(PIN_DIRECTION direction, IPin* receivePin) override;
    HRESULT Transform(IMediaSample* sample) override;
    STDMETHODIMP Stop() override;

    BOOL CanPerformTransform(const CMediaType* type);
    BOOL GetAudioFormat(WAVEFORMATEX* format);
    void LogAudioFormat();

    // The receiver of WM_VOLUMELEVEL, set by the owner before the graph runs.
    HWND m_hTargetWnd;

private:
    WAVEFORMATEX m_format;
    unsigned m_nNoiseFloor; // percent: the lowest level seen so far
};
