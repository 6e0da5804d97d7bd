/*
 * Lists a filter's pins and a pin's media types as COM enumerators. Both hold a reference on the
 * object they walk and remember its version; once that changes, Next, Skip and Clone answer
 * VFW_E_ENUM_OUT_OF_SYNC until Reset takes the new one. Items are asked for during Next, not
 * stored beforehand.
 */
#include "dsbase/enums.h"

#include "dsbase/pin.h"

#include <new>
#include <vfwmsgs.h>

namespace
{

// What every Next checks before it hands out anything.
HRESULT CheckNextArguments(const void* items, ULONG count, ULONG* fetched, bool outOfSync)
{
    if (!items)
        return E_POINTER;
    // Only for a single item does the result code alone tell how many came.
    if (!fetched && count != 1)
        return E_INVALIDARG;
    if (fetched)
        *fetched = 0;
    return outOfSync ? VFW_E_ENUM_OUT_OF_SYNC : S_OK;
}

} // namespace

// ---- pins

CEnumPins::CEnumPins(CBaseFilter* filter, const CEnumPins* other)
    : m_pFilter(filter), m_Position(0), m_PinCount(0), m_Version(0)
{
    m_pFilter->AddRef();
    if (other) {
        m_Position = other->m_Position;
        m_PinCount = other->m_PinCount;
        // The copied version makes a clone go stale together with its source.
        m_Version = other->m_Version;
    } else {
        Reset();
    }
}

CEnumPins::~CEnumPins()
{
    m_pFilter->Release();
}

bool CEnumPins::OutOfSync() const
{
    return m_pFilter->GetPinVersion() != m_Version;
}

STDMETHODIMP CEnumPins::Next(ULONG count, IPin** pins, ULONG* fetched)
{
    HRESULT hr = CheckNextArguments(pins, count, fetched, OutOfSync());
    if (hr != S_OK)
        return hr;
    ULONG got = 0;
    while (got < count && m_Position < m_PinCount) {
        CBasePin* pin = m_pFilter->GetPin(m_Position);
        if (!pin)
            break;
        ++m_Position;
        pins[got] = pin;
        // The caller owns this reference and must release it.
        pin->AddRef();
        ++got;
    }
    if (fetched)
        *fetched = got;
    // With three pins, Next(2) gives two and S_OK, a second Next(2) gives one and S_FALSE.
    return got == count ? S_OK : S_FALSE;
}

STDMETHODIMP CEnumPins::Skip(ULONG count)
{
    if (OutOfSync())
        return VFW_E_ENUM_OUT_OF_SYNC;
    ULONG left = static_cast<ULONG>(m_PinCount - m_Position);
    // Too large a skip moves nothing: at position 1 of 3, Skip(3) stays there, while Skip(2)
    // reaches the end.
    if (count > left)
        return S_FALSE;
    m_Position += static_cast<int>(count);
    return S_OK;
}

STDMETHODIMP CEnumPins::Reset()
{
    m_Version = m_pFilter->GetPinVersion();
    m_PinCount = m_pFilter->GetPinCount();
    m_Position = 0;
    return S_OK;
}

STDMETHODIMP CEnumPins::Clone(IEnumPins** ppEnum)
{
    if (!ppEnum)
        return E_POINTER;
    *ppEnum = nullptr;
    if (OutOfSync())
        return VFW_E_ENUM_OUT_OF_SYNC;
    *ppEnum = new (std::nothrow) CEnumPins(m_pFilter, this);
    return *ppEnum ? S_OK : E_OUTOFMEMORY;
}

// ---- media types

CEnumMediaTypes::CEnumMediaTypes(CBasePin* pin, const CEnumMediaTypes* other) : m_pPin(pin), m_Position(0), m_Version(0)
{
    m_pPin->AddRef();
    if (other) {
        m_Position = other->m_Position;
        m_Version = other->m_Version;
    } else {
        Reset();
    }
}

CEnumMediaTypes::~CEnumMediaTypes()
{
    m_pPin->Release();
}

bool CEnumMediaTypes::OutOfSync() const
{
    return m_pPin->GetMediaTypeVersion() != m_Version;
}

STDMETHODIMP CEnumMediaTypes::Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched)
{
    HRESULT hr = CheckNextArguments(types, count, fetched, OutOfSync());
    if (hr != S_OK)
        return hr;
    ULONG got = 0;
    while (got < count) {
        CMediaType type;
        // No count is kept here: any answer but S_OK, errors included, ends the list.
        if (m_pPin->GetMediaType(m_Position, &type) != S_OK)
            break;
        AM_MEDIA_TYPE* copy = CreateMediaType(&type);
        if (!copy)
            break;
        // Advances only once the copy exists, so after a failed allocation the next call offers
        // the same type again.
        ++m_Position;
        types[got++] = copy;
    }
    if (fetched)
        *fetched = got;
    return got == count ? S_OK : S_FALSE;
}

STDMETHODIMP CEnumMediaTypes::Skip(ULONG count)
{
    if (OutOfSync())
        return VFW_E_ENUM_OUT_OF_SYNC;
    // At position 0 the probe below would otherwise ask for type -1.
    if (count == 0)
        return S_OK;
    // Moves first, then probes the last type skipped. With three types, Skip(3) from the start
    // probes 2 and gives S_OK; Skip(4) probes 3 and gives S_FALSE, with the position left at 4.
    m_Position += static_cast<int>(count);
    CMediaType type;
    return m_pPin->GetMediaType(m_Position - 1, &type) == S_OK ? S_OK : S_FALSE;
}

STDMETHODIMP CEnumMediaTypes::Reset()
{
    m_Version = m_pPin->GetMediaTypeVersion();
    m_Position = 0;
    return S_OK;
}

STDMETHODIMP CEnumMediaTypes::Clone(IEnumMediaTypes** ppEnum)
{
    if (!ppEnum)
        return E_POINTER;
    *ppEnum = nullptr;
    if (OutOfSync())
        return VFW_E_ENUM_OUT_OF_SYNC;
    *ppEnum = new (std::nothrow) CEnumMediaTypes(m_pPin, this);
    return *ppEnum ? S_OK : E_OUTOFMEMORY;
}
