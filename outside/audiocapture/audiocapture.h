// Audio capture filter: a live source that records from a waveIn device in real
// time. Its input pins are the device's inputs, each with IAMAudioInputMixer; the
// output carries the enabled inputs mixed at their levels. An input may carry a
// generated tone instead of the device's signal (test equipment).
#pragma once

#include <streams.h>

#include <mmsystem.h>
#include <vector>

class CAudioCapture;

struct AudioInputLine {
    const WCHAR* name;
    bool tone;    // a 1 kHz sine at half scale instead of the device's signal
    bool enabled; // at construction
    bool pulsed;  // the tone sounds for 100 ms of every 200 ms, as a voice comes and goes
};

class CAudioInputPin : public CBasePin, public IAMAudioInputMixer
{
public:
    CAudioInputPin(CAudioCapture* filter, CCritSec* lock, HRESULT* phr, const AudioInputLine& line);

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // An input line takes no connection.
    HRESULT CheckMediaType(const CMediaType*) override { return E_FAIL; }
    STDMETHODIMP BeginFlush() override { return S_OK; }
    STDMETHODIMP EndFlush() override { return S_OK; }

    // IAMAudioInputMixer: enable and mix level; the tone controls are not there.
    STDMETHODIMP put_Enable(BOOL enable) override;
    STDMETHODIMP get_Enable(BOOL* enable) override;
    STDMETHODIMP put_Mono(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_Mono(BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Loudness(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_Loudness(BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_MixLevel(double level) override;
    STDMETHODIMP get_MixLevel(double* level) override;
    STDMETHODIMP put_Pan(double pan) override;
    STDMETHODIMP get_Pan(double* pan) override;
    STDMETHODIMP put_Treble(double) override { return E_NOTIMPL; }
    STDMETHODIMP get_Treble(double*) override { return E_NOTIMPL; }
    STDMETHODIMP get_TrebleRange(double*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Bass(double) override { return E_NOTIMPL; }
    STDMETHODIMP get_Bass(double*) override { return E_NOTIMPL; }
    STDMETHODIMP get_BassRange(double*) override { return E_NOTIMPL; }

    bool IsTone() const { return m_tone; }
    bool IsPulsed() const { return m_pulsed; }
    bool Enabled() const { return m_enabled != 0; }
    double Level() const { return m_level; }

private:
    const bool m_tone;
    const bool m_pulsed;
    volatile LONG m_enabled;
    double m_level;
    double m_pan;
};

class CAudioCapturePin : public CSourceStream, public IAMStreamConfig, public IAMBufferNegotiation
{
    friend class CAudioCapture;

public:
    CAudioCapturePin(CAudioCapture* filter, HRESULT* phr);
    ~CAudioCapturePin() override;

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // The current format first, then the usual PCM formats.
    HRESULT GetMediaType(int position, CMediaType* type) override;
    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT SetMediaType(const CMediaType* type) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
    // Recording runs only while the filter runs.
    HRESULT Run(REFERENCE_TIME start) override;

    // IAMStreamConfig
    STDMETHODIMP SetFormat(AM_MEDIA_TYPE* type) override;
    STDMETHODIMP GetFormat(AM_MEDIA_TYPE** type) override;
    STDMETHODIMP GetNumberOfCapabilities(int* count, int* size) override;
    STDMETHODIMP GetStreamCaps(int index, AM_MEDIA_TYPE** type, BYTE* caps) override;

    // IAMBufferNegotiation
    STDMETHODIMP SuggestAllocatorProperties(const ALLOCATOR_PROPERTIES* props) override;
    STDMETHODIMP GetAllocatorProperties(ALLOCATOR_PROPERTIES* props) override;

protected:
    HRESULT OnThreadCreate() override;
    HRESULT OnThreadDestroy() override;
    HRESULT DoBufferProcessingLoop() override;
    HRESULT FillBuffer(IMediaSample*) override { return E_UNEXPECTED; }

private:
    HRESULT StartDevice();
    void StopDevice();
    // Mixes the enabled inputs of one recorded buffer into the sample.
    void Mix(const BYTE* recorded, DWORD bytes, BYTE* out);

    CAudioCapture* m_capture;
    WAVEFORMATEX m_format;
    ALLOCATOR_PROPERTIES m_suggested;
    HWAVEIN m_wave;
    HANDLE m_waveEvent;
    std::vector<std::vector<BYTE>> m_buffers;
    std::vector<WAVEHDR> m_headers;
    bool m_recording;
    LONGLONG m_bytesDelivered;
    double m_tonePhase;
    LONGLONG m_toneFrames; // frames mixed since the start, for the pulses
};

class CAudioCapture : public CSource, public IPersistPropertyBag
{
    friend class CAudioCapturePin;

public:
    // A filter on the waveIn device (WAVE_MAPPER until a property bag names one).
    CAudioCapture(LPUNKNOWN outer, REFCLSID clsid, const AudioInputLine* lines, int lineCount, HRESULT* phr);
    ~CAudioCapture() override;

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    int GetPinCount() override;
    CBasePin* GetPin(int n) override;
    // By name, or the output by its number.
    STDMETHODIMP FindPin(LPCWSTR id, IPin** ppPin) override;
    STDMETHODIMP GetState(DWORD timeoutMs, FILTER_STATE* state) override;
    STDMETHODIMP Pause() override;

    // IPersistPropertyBag: "WaveInId" names the device.
    STDMETHODIMP GetClassID(CLSID* clsid) override { return CBaseFilter::GetClassID(clsid); }
    STDMETHODIMP InitNew() override { return S_OK; }
    STDMETHODIMP Load(IPropertyBag* bag, IErrorLog* log) override;
    STDMETHODIMP Save(IPropertyBag*, BOOL, BOOL) override { return E_NOTIMPL; }

private:
    CAudioCapturePin* m_output;
    std::vector<CAudioInputPin*> m_inputs;
    UINT m_device;
};
