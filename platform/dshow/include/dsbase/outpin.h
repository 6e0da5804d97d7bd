// An output pin that delivers media samples through the downstream pin's
// IMemInputPin, with the allocator agreed at connection.
#pragma once

#include "dsbase/pin.h"

class CBaseOutputPin : public CBasePin
{
public:
    CBaseOutputPin(LPCTSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR pinName);

    // Agrees the allocator: the downstream pin's first, else a memory allocator of our own.
    HRESULT CompleteConnect(IPin* receivePin) override;
    virtual HRESULT DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator);
    // Sets the buffer count and size on the allocator; checks what it granted.
    virtual HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) = 0;
    virtual HRESULT InitAllocator(IMemAllocator** allocator);
    HRESULT CheckConnect(IPin* pin) override;
    HRESULT BreakConnect() override;

    // Commits the allocator on activation, decommits it (releasing any waiting
    // GetDeliveryBuffer) on deactivation.
    HRESULT Active() override;
    HRESULT Inactive() override;

    virtual HRESULT GetDeliveryBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* stop, DWORD flags);
    virtual HRESULT Deliver(IMediaSample* sample);
    virtual HRESULT DeliverEndOfStream();
    virtual HRESULT DeliverBeginFlush();
    virtual HRESULT DeliverEndFlush();
    virtual HRESULT DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate);

    // An output pin receives no stream control calls.
    STDMETHODIMP EndOfStream() override { return E_UNEXPECTED; }
    STDMETHODIMP BeginFlush() override { return E_UNEXPECTED; }
    STDMETHODIMP EndFlush() override { return E_UNEXPECTED; }

    IMemAllocator* PeekAllocator() const { return m_pAllocator; }
    IMemInputPin* ConnectedIMemInputPin() const { return m_pInputPin; }
    // Uses another allocator (with a reference), e.g. one shared through a filter.
    void SetAllocator(IMemAllocator* allocator);

protected:
    IMemAllocator* m_pAllocator;
    IMemInputPin* m_pInputPin;
};

// A memory allocator of the system's (CLSID_MemoryAllocator).
HRESULT WINAPI CreateMemoryAllocator(IMemAllocator** allocator);
