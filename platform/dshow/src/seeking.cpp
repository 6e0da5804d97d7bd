#include "dsbase/seeking.h"

#include "dsbase/graphutil.h"

#include <uuids.h>

// ---- media time only

STDMETHODIMP CMediaTimeSeeking::CheckCapabilities(DWORD* pCapabilities)
{
    if (!pCapabilities)
        return E_POINTER;
    DWORD have = 0;
    HRESULT hr = GetCapabilities(&have);
    if (FAILED(hr))
        return hr;
    const DWORD wanted = *pCapabilities;
    *pCapabilities &= have;
    return *pCapabilities == wanted ? S_OK : (*pCapabilities ? S_FALSE : E_FAIL);
}

STDMETHODIMP CMediaTimeSeeking::IsFormatSupported(const GUID* pFormat)
{
    if (!pFormat)
        return E_POINTER;
    return IsEqualGUID(*pFormat, TIME_FORMAT_MEDIA_TIME) ? S_OK : S_FALSE;
}

STDMETHODIMP CMediaTimeSeeking::QueryPreferredFormat(GUID* pFormat)
{
    if (!pFormat)
        return E_POINTER;
    *pFormat = TIME_FORMAT_MEDIA_TIME;
    return S_OK;
}

STDMETHODIMP CMediaTimeSeeking::GetTimeFormat(GUID* pFormat)
{
    return QueryPreferredFormat(pFormat);
}

STDMETHODIMP CMediaTimeSeeking::IsUsingTimeFormat(const GUID* pFormat)
{
    return IsFormatSupported(pFormat);
}

STDMETHODIMP CMediaTimeSeeking::SetTimeFormat(const GUID* pFormat)
{
    if (!pFormat)
        return E_POINTER;
    return IsEqualGUID(*pFormat, TIME_FORMAT_MEDIA_TIME) ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CMediaTimeSeeking::ConvertTimeFormat(LONGLONG* pTarget, const GUID* pTargetFormat, LONGLONG source,
                                                  const GUID* pSourceFormat)
{
    if (!pTarget)
        return E_POINTER;
    if ((pTargetFormat && !IsEqualGUID(*pTargetFormat, TIME_FORMAT_MEDIA_TIME)) ||
        (pSourceFormat && !IsEqualGUID(*pSourceFormat, TIME_FORMAT_MEDIA_TIME)))
        return E_INVALIDARG;
    *pTarget = source;
    return S_OK;
}

STDMETHODIMP CMediaTimeSeeking::GetPositions(LONGLONG* pCurrent, LONGLONG* pStop)
{
    HRESULT hr = S_OK;
    if (pCurrent)
        hr = GetCurrentPosition(pCurrent);
    if (pStop && SUCCEEDED(hr))
        hr = GetStopPosition(pStop);
    return hr;
}

// ---- the pass-through

CSeekingPassThru::CSeekingPassThru(LPUNKNOWN owner, std::function<std::vector<IPin*>()> inputs)
    : CUnknown(TEXT("seeking pass-through"), owner), m_inputs(std::move(inputs))
{
}

HRESULT STDMETHODCALLTYPE CSeekingPassThru::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IMediaSeeking))
        return GetInterface(static_cast<IMediaSeeking*>(this), ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

std::vector<ComPtr<IMediaSeeking>> CSeekingPassThru::Upstream() const
{
    std::vector<ComPtr<IMediaSeeking>> all;
    for (IPin* pInput : m_inputs()) {
        ComPtr<IPin> peer = pInput ? ConnectedPin(pInput) : ComPtr<IPin>();
        ComPtr<IMediaSeeking> seeking;
        if (peer && SUCCEEDED(peer.QueryInterface(IID_IMediaSeeking, seeking)) && seeking)
            all.push_back(seeking);
    }
    return all;
}

HRESULT CSeekingPassThru::Combine(HRESULT (STDMETHODCALLTYPE IMediaSeeking::*get)(LONGLONG*), bool largest,
                                  LONGLONG* pValue)
{
    if (!pValue)
        return E_POINTER;
    std::vector<ComPtr<IMediaSeeking>> all = Upstream();
    HRESULT result = E_NOTIMPL;
    for (const ComPtr<IMediaSeeking>& p : all) {
        LONGLONG value = 0;
        HRESULT hr = (p.Get()->*get)(&value);
        if (FAILED(hr))
            continue;
        if (FAILED(result) || (largest ? value > *pValue : value < *pValue))
            *pValue = value;
        result = S_OK;
    }
    return result;
}

STDMETHODIMP CSeekingPassThru::GetCapabilities(DWORD* pCapabilities)
{
    if (!pCapabilities)
        return E_POINTER;
    std::vector<ComPtr<IMediaSeeking>> all = Upstream();
    if (all.empty())
        return E_NOTIMPL;
    DWORD shared = ~0u;
    for (const ComPtr<IMediaSeeking>& p : all) {
        DWORD caps = 0;
        shared &= SUCCEEDED(p->GetCapabilities(&caps)) ? caps : 0;
    }
    *pCapabilities = shared;
    return S_OK;
}

STDMETHODIMP CSeekingPassThru::GetDuration(LONGLONG* pDuration)
{
    return Combine(&IMediaSeeking::GetDuration, true, pDuration);
}

STDMETHODIMP CSeekingPassThru::GetStopPosition(LONGLONG* pStop)
{
    return Combine(&IMediaSeeking::GetStopPosition, true, pStop);
}

STDMETHODIMP CSeekingPassThru::GetCurrentPosition(LONGLONG* pCurrent)
{
    return Combine(&IMediaSeeking::GetCurrentPosition, false, pCurrent);
}

STDMETHODIMP CSeekingPassThru::SetPositions(LONGLONG* pCurrent, DWORD currentFlags, LONGLONG* pStop, DWORD stopFlags)
{
    std::vector<ComPtr<IMediaSeeking>> all = Upstream();
    HRESULT result = all.empty() ? E_NOTIMPL : S_OK;
    for (const ComPtr<IMediaSeeking>& p : all) {
        // Each stream gets the positions as they were asked for.
        LONGLONG current = pCurrent ? *pCurrent : 0, stop = pStop ? *pStop : 0;
        HRESULT hr = p->SetPositions(pCurrent ? &current : nullptr, currentFlags, pStop ? &stop : nullptr, stopFlags);
        if (FAILED(hr) && SUCCEEDED(result))
            result = hr;
    }
    return result;
}

STDMETHODIMP CSeekingPassThru::GetAvailable(LONGLONG* pEarliest, LONGLONG* pLatest)
{
    HRESULT hr = S_OK;
    if (pEarliest)
        *pEarliest = 0;
    if (pLatest)
        hr = GetDuration(pLatest);
    return hr;
}

STDMETHODIMP CSeekingPassThru::SetRate(double rate)
{
    std::vector<ComPtr<IMediaSeeking>> all = Upstream();
    HRESULT result = all.empty() ? E_NOTIMPL : S_OK;
    for (const ComPtr<IMediaSeeking>& p : all) {
        HRESULT hr = p->SetRate(rate);
        if (FAILED(hr) && SUCCEEDED(result))
            result = hr;
    }
    return result;
}

STDMETHODIMP CSeekingPassThru::GetRate(double* pRate)
{
    if (!pRate)
        return E_POINTER;
    std::vector<ComPtr<IMediaSeeking>> all = Upstream();
    HRESULT hr = all.empty() ? E_NOTIMPL : all.front()->GetRate(pRate);
    return hr;
}

STDMETHODIMP CSeekingPassThru::GetPreroll(LONGLONG* pPreroll)
{
    return Combine(&IMediaSeeking::GetPreroll, true, pPreroll);
}
