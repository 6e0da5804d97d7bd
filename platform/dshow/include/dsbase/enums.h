// Enumerators of a filter's pins and of a pin's preferred media types. Each holds
// a reference to what it enumerates and notices changes by a version number.
#pragma once

#include <windows.h>
#include <strmif.h>

class CBaseFilter;
class CBasePin;

// The IUnknown of an enumerator: a count of its own, starting at 1 for its creator.
template <class Interface, const IID& iid> class CEnumUnknown : public Interface
{
public:
    virtual ~CEnumUnknown() = default;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (IsEqualIID(riid, iid) || IsEqualIID(riid, IID_IUnknown)) {
            *ppv = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_cRef)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        LONG count = InterlockedDecrement(&m_cRef);
        if (count == 0)
            delete this;
        return static_cast<ULONG>(count);
    }

private:
    volatile LONG m_cRef = 1;
};

class CEnumPins : public CEnumUnknown<IEnumPins, IID_IEnumPins>
{
public:
    // Starts at the beginning, or copies the position of another enumerator.
    CEnumPins(CBaseFilter* filter, const CEnumPins* other);
    ~CEnumPins() override;

    STDMETHODIMP Next(ULONG count, IPin** pins, ULONG* fetched) override;
    STDMETHODIMP Skip(ULONG count) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP Clone(IEnumPins** ppEnum) override;

private:
    bool OutOfSync() const;

    CBaseFilter* m_pFilter;
    int m_Position;
    int m_PinCount;
    LONG m_Version;
};

class CEnumMediaTypes : public CEnumUnknown<IEnumMediaTypes, IID_IEnumMediaTypes>
{
public:
    CEnumMediaTypes(CBasePin* pin, const CEnumMediaTypes* other);
    ~CEnumMediaTypes() override;

    STDMETHODIMP Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched) override;
    STDMETHODIMP Skip(ULONG count) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP Clone(IEnumMediaTypes** ppEnum) override;

private:
    bool OutOfSync() const;

    CBasePin* m_pPin;
    int m_Position;
    LONG m_Version;
};
