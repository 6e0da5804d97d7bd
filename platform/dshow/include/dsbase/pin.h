// The base of every pin: IPin with media type agreement and connection, and the
// activation hooks the filter calls on state changes. A pin lives inside its
// filter: its reference count is the filter's.
#pragma once

#include "dsbase/filter.h"
#include "dsbase/mtype.h"

// Carries the connection state and default behaviour that input and output pins share. A derived
// pin must supply CheckMediaType, while the other hooks have defaults it may override. The
// connected pin, the agreed type and the segment times are kept here, but the running state is
// read from the owning filter, so the pin has no state of its own to keep in step.
class CBasePin : public CUnknown, public IPin, public IQualityControl
{
public:
    CBasePin(LPCTSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR pinName,
             PIN_DIRECTION direction);
    ~CBasePin() override;

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
    // Overridden together with the release below so that both act on the same count; a caller
    // holding just a pin thereby keeps the whole filter alive.
    ULONG STDMETHODCALLTYPE NonDelegatingAddRef() override;
    ULONG STDMETHODCALLTYPE NonDelegatingRelease() override;

    // IPin
    STDMETHODIMP Connect(IPin* receivePin, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP Disconnect() override;
    STDMETHODIMP ConnectedTo(IPin** pin) override;
    STDMETHODIMP ConnectionMediaType(AM_MEDIA_TYPE* type) override;
    STDMETHODIMP QueryPinInfo(PIN_INFO* info) override;
    STDMETHODIMP QueryDirection(PIN_DIRECTION* direction) override;
    STDMETHODIMP QueryId(LPWSTR* id) override;
    STDMETHODIMP QueryAccept(const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP EnumMediaTypes(IEnumMediaTypes** ppEnum) override;
    STDMETHODIMP QueryInternalConnections(IPin** pins, ULONG* count) override;
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

    // IQualityControl
    STDMETHODIMP Notify(IBaseFilter* sender, Quality q) override;
    STDMETHODIMP SetSink(IQualityControl* sink) override;

    // Connection hooks.
    virtual HRESULT CheckConnect(IPin* pin);
    // Succeeds by default, as does CompleteConnect, so a pin with nothing to set up overrides
    // neither. CBaseOutputPin overrides both and agrees its allocator in CompleteConnect.
    virtual HRESULT BreakConnect() { return S_OK; }
    virtual HRESULT CompleteConnect(IPin*) { return S_OK; }
    virtual HRESULT CheckMediaType(const CMediaType* type) = 0;
    virtual HRESULT SetMediaType(const CMediaType* type);
    // The types the pin offers, by position (VFW_S_NO_MORE_ITEMS past the end).
    virtual HRESULT GetMediaType(int position, CMediaType* type);
    virtual LONG GetMediaTypeVersion() { return m_TypeVersion; }
    // Call this when the offered types change. An enumerator that saved version 4 then finds 5 and
    // knows its position is stale.
    void IncrementTypeVersion() { InterlockedIncrement(&m_TypeVersion); }

    // State hooks, called by the filter for connected pins.
    virtual HRESULT Active() { return S_OK; }
    virtual HRESULT Inactive();
    virtual HRESULT Run(REFERENCE_TIME) { return S_OK; }

    BOOL IsConnected() const { return m_Connected != nullptr; }
    // Borrowed: no reference is added, unlike the pointer handed out by ConnectedTo, which the
    // caller releases.
    IPin* GetConnected() const { return m_Connected; }
    // Reads the filter's protected state, which works because CBaseFilter names this class a
    // friend. It takes no lock, so the answer can be outdated unless the caller holds the filter's
    // lock.
    BOOL IsStopped() const { return m_pFilter->m_State == State_Stopped; }
    LPCWSTR Name() const { return m_pName; }
    // A reference to the member itself: writing through it changes the stored type without running
    // CheckMediaType or SetMediaType.
    CMediaType& CurrentMediaType() { return m_mt; }
    REFERENCE_TIME CurrentStartTime() const { return m_tStart; }
    REFERENCE_TIME CurrentStopTime() const { return m_tStop; }
    double CurrentRate() const { return m_dRate; }
    void SetReconnectWhenActive(bool canReconnect) { m_bCanReconnectWhenActive = canReconnect; }
    bool CanReconnectWhenActive() const { return m_bCanReconnectWhenActive; }

protected:
    HRESULT DisconnectInternal();
    HRESULT CanConnectNow() const;
    HRESULT AgreeMediaType(IPin* receivePin, const CMediaType* type);
    HRESULT TryMediaTypes(IPin* receivePin, const CMediaType* type, IEnumMediaTypes* types);
    HRESULT AttemptConnection(IPin* receivePin, const CMediaType* type);

    WCHAR* m_pName;
    IPin* m_Connected;
    PIN_DIRECTION m_dir;
    CCritSec* m_pLock;
    bool m_bRunTimeError;
    bool m_bCanReconnectWhenActive;
    bool m_bTryMyTypesFirst;
    // A plain pointer, since the pin lives inside this filter and cannot outlast it.
    CBaseFilter* m_pFilter;
    IQualityControl* m_pQSink;
    LONG m_TypeVersion;
    CMediaType m_mt;
    CRefTime m_tStart;
    CRefTime m_tStop;
    double m_dRate;
};
