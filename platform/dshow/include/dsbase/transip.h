// A transform filter that works on the samples in place: the output carries the
// input's media type, and the allocator is shared through the filter whenever both
// neighbours accept it, so samples pass without a copy.
#pragma once

#include "dsbase/transform.h"

class CTransInPlaceFilter;

class CTransInPlaceInputPin : public CTransformInputPin
{
public:
    CTransInPlaceInputPin(LPCTSTR objectName, CTransInPlaceFilter* filter, HRESULT* phr, LPCWSTR pinName);

    // Offers the downstream pin's allocator when the output is connected.
    STDMETHODIMP GetAllocator(IMemAllocator** allocator) override;
    // Passes the upstream allocator on downstream when that can be shared.
    STDMETHODIMP NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) override;
    // The types the downstream pin prefers, once the output is connected.
    STDMETHODIMP EnumMediaTypes(IEnumMediaTypes** ppEnum) override;
    // The filter's input check; a connected output must accept the type too.
    HRESULT CheckMediaType(const CMediaType* type) override;

private:
    CTransInPlaceFilter* m_pTIPFilter;
};

class CTransInPlaceOutputPin : public CTransformOutputPin
{
public:
    CTransInPlaceOutputPin(LPCTSTR objectName, CTransInPlaceFilter* filter, HRESULT* phr, LPCWSTR pinName);

    // Shares the input's allocator when the downstream pin takes it.
    HRESULT DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator) override;
    // The output offers exactly the input's connection type.
    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT GetMediaType(int position, CMediaType* type) override;
    STDMETHODIMP EnumMediaTypes(IEnumMediaTypes** ppEnum) override;

private:
    CTransInPlaceFilter* m_pTIPFilter;
};

class CTransInPlaceFilter : public CTransformFilter
{
    friend class CTransInPlaceInputPin;
    friend class CTransInPlaceOutputPin;

public:
    // modifiesData: the filter writes into the samples, so a read-only upstream
    // buffer is copied before Transform.
    CTransInPlaceFilter(LPCTSTR name, LPUNKNOWN outer, REFCLSID clsid, HRESULT* phr, bool modifiesData = true);

    CBasePin* GetPin(int n) override;
    HRESULT GetMediaType(int, CMediaType*) override { return E_UNEXPECTED; }
    HRESULT CheckTransform(const CMediaType*, const CMediaType*) override { return S_OK; }
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
    // Reconnects the output when the input comes back with another type.
    HRESULT CompleteConnect(PIN_DIRECTION direction, IPin* receivePin) override;

    HRESULT Receive(IMediaSample* sample) override;
    virtual HRESULT Transform(IMediaSample* sample) = 0;

protected:
    // A copy of the sample in a buffer of the output allocator; NULL on failure.
    IMediaSample* Copy(IMediaSample* source);
    BOOL UsingDifferentAllocators() const;

    const bool m_bModifiesData;
};
