// QVAudioPatch: the audio re-timing filter of the recording graph. PCM passes
// unchanged, but every sample is stamped from the bytes delivered so far, so the
// sound is one gap-free run; while the sound runs more than 200 ms ahead of the
// stream clock, packets are shortened. Created directly, never through COM.
#pragma once

#include <streams.h>

// {08EC35E0-D923-4271-A1FD-E8FFFDF773FF}
EXTERN_C const CLSID CLSID_QVAudioPatch;

class CQVAudioPatch : public CTransInPlaceFilter
{
public:
    // The filter with a reference count of 0; NULL (and E_OUTOFMEMORY) when it cannot be allocated.
    static CQVAudioPatch* CreateInstance(HRESULT* phr);
    ~CQVAudioPatch() override;

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
    HRESULT CheckInputType(const CMediaType* type) override;
    HRESULT CompleteConnect(PIN_DIRECTION direction, IPin* receivePin) override;
    HRESULT Transform(IMediaSample* sample) override;
    STDMETHODIMP Stop() override;

    BOOL CanPerformTransform(const CMediaType* type);
    BOOL GetAudioFormat(WAVEFORMATEX* format);
    void Clear();

private:
    explicit CQVAudioPatch(HRESULT* phr);
    // Sound time in ms and the difference from the clock, for a byte count.
    int AudioMs(DWORD bytes) const;

    WAVEFORMATEX m_format;
    LONGLONG m_rtNextSampleTime;
    int m_nPackets;
    DWORD m_dwTotalBytes;
    double m_dAudioTime;  // seconds
    double m_dStreamTime; // seconds
    int m_nUpperThreshold;
    int m_nLowerThreshold;
};
