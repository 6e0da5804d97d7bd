// A filter with one input and one output pin that turns every input sample into
// an output sample of its own allocator. A concrete filter implements the type
// checks, the buffer size and Transform.
#pragma once

#include "dsbase/inpin.h"
#include "dsbase/outpin.h"
#include "dsbase/seeking.h"

#include <new>

class CTransformFilter;

class CTransformInputPin : public CBaseInputPin
{
    friend class CTransformFilter;

public:
    CTransformInputPin(LPCTSTR objectName, CTransformFilter* filter, HRESULT* phr, LPCWSTR pinName);

    STDMETHODIMP QueryId(LPWSTR* id) override { return AMGetWideString(L"In", id); }
    HRESULT CheckConnect(IPin* pin) override;
    HRESULT BreakConnect() override;
    HRESULT CompleteConnect(IPin* receivePin) override;
    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT SetMediaType(const CMediaType* type) override;

    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP BeginFlush() override;
    STDMETHODIMP EndFlush() override;
    STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

    HRESULT CheckStreaming() override;

protected:
    CTransformFilter* m_pTransformFilter;
};

class CTransformOutputPin : public CBaseOutputPin
{
    friend class CTransformFilter;

public:
    CTransformOutputPin(LPCTSTR objectName, CTransformFilter* filter, HRESULT* phr, LPCWSTR pinName);

    STDMETHODIMP QueryId(LPWSTR* id) override { return AMGetWideString(L"Out", id); }
    HRESULT CheckConnect(IPin* pin) override;
    HRESULT BreakConnect() override;
    HRESULT CompleteConnect(IPin* receivePin) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT SetMediaType(const CMediaType* type) override;
    HRESULT GetMediaType(int position, CMediaType* type) override;
    // Quality messages go to the filter, then upstream.
    STDMETHODIMP Notify(IBaseFilter* sender, Quality q) override;
    // IMediaSeeking is answered upstream, through the input pin's peer.
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

protected:
    CTransformFilter* m_pTransformFilter;
    CSeekingPassThru m_seeking;
};

class CTransformFilter : public CBaseFilter
{
    friend class CTransformInputPin;
    friend class CTransformOutputPin;

public:
    CTransformFilter(LPCTSTR name, LPUNKNOWN outer, REFCLSID clsid);
    ~CTransformFilter() override;

    // The two pins are made on first use unless the derived constructor made them.
    int GetPinCount() override { return 2; }
    CBasePin* GetPin(int n) override;
    STDMETHODIMP FindPin(LPCWSTR id, IPin** ppPin) override;
    STDMETHODIMP Stop() override;
    STDMETHODIMP Pause() override;

    virtual HRESULT Transform(IMediaSample* in, IMediaSample* out);
    virtual HRESULT CheckInputType(const CMediaType* in) = 0;
    virtual HRESULT CheckTransform(const CMediaType* in, const CMediaType* out) = 0;
    virtual HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) = 0;
    virtual HRESULT GetMediaType(int position, CMediaType* type) = 0;

    virtual HRESULT StartStreaming() { return S_OK; }
    virtual HRESULT StopStreaming() { return S_OK; }
    virtual HRESULT AlterQuality(Quality) { return S_FALSE; }
    virtual HRESULT SetMediaType(PIN_DIRECTION, const CMediaType*) { return S_OK; }
    virtual HRESULT CheckConnect(PIN_DIRECTION, IPin*) { return S_OK; }
    virtual HRESULT BreakConnect(PIN_DIRECTION) { return S_OK; }
    virtual HRESULT CompleteConnect(PIN_DIRECTION, IPin*) { return S_OK; }

    // Gets an output sample, transforms the input into it and delivers it.
    virtual HRESULT Receive(IMediaSample* sample);
    virtual HRESULT EndOfStream();
    virtual HRESULT BeginFlush();
    virtual HRESULT EndFlush();
    virtual HRESULT NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate);

    CTransformInputPin* InputPin() const { return m_pInput; }
    CTransformOutputPin* OutputPin() const { return m_pOutput; }

protected:
    // An output buffer carrying the input sample's times and flags.
    HRESULT InitializeOutputSample(IMediaSample* sample, IMediaSample** outSample);
    // An empty output buffer asked for with the input sample's times and flags.
    HRESULT GetOutputBuffer(IMediaSample** outSample);

    // Makes both pins on first use (a failure leaves neither) and returns pin n.
    template <class InPin, class OutPin, class Filter>
    CBasePin* PinsOnDemand(Filter* self, int n, LPCWSTR inName, LPCWSTR outName)
    {
        if (!m_pInput) {
            HRESULT hr = S_OK;
            m_pInput = new (std::nothrow) InPin(TEXT("input pin"), self, &hr, inName);
            m_pOutput = m_pInput ? new (std::nothrow) OutPin(TEXT("output pin"), self, &hr, outName) : nullptr;
            if (!m_pOutput || FAILED(hr)) {
                delete m_pInput;
                delete m_pOutput;
                m_pInput = nullptr;
                m_pOutput = nullptr;
            }
        }
        if (!m_pInput)
            return nullptr;
        return n == 0 ? static_cast<CBasePin*>(m_pInput) : n == 1 ? static_cast<CBasePin*>(m_pOutput) : nullptr;
    }

    BOOL m_bEOSDelivered;
    BOOL m_bSampleSkipped;
    BOOL m_bQualityChanged;
    CCritSec m_csFilter;  // the filter's state
    CCritSec m_csReceive; // the streaming path
    CTransformInputPin* m_pInput;
    CTransformOutputPin* m_pOutput;
};
