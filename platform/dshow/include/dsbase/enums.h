// Enumerators of a filter's pins and of a pin's preferred media types. Each holds
// a reference to what it enumerates and notices changes by a version number.
#pragma once

#include <windows.h>
#include <strmif.h>

#include "dsbase/unknown.h"

class CBaseFilter;
class CBasePin;

class CEnumPins : public CSingleInterface<IEnumPins, IID_IEnumPins>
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

class CEnumMediaTypes : public CSingleInterface<IEnumMediaTypes, IID_IEnumMediaTypes>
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
