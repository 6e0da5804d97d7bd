// IMediaSeeking for a filter or pin that answers for the streams upstream of it: every
// call goes to the IMediaSeeking of the pins that its input pins are connected to. With
// several inputs, the duration and the stop position are the largest of theirs, the
// current position the smallest (how far all streams have come), capabilities those all
// share; a position or rate that is set goes to all. Only media time is spoken. Without
// an upstream pin that seeks, the answer is E_NOTIMPL.
//
// It is an inner object of its owner (a filter or pin), whose reference count it uses.
#pragma once

#include "dsbase/comptr.h"
#include "dsbase/unknown.h"

#include <strmif.h>

#include <functional>
#include <vector>

// What IMediaSeeking gives when it speaks media time only: the time-format questions,
// CheckCapabilities and GetPositions in terms of the other operations.
class CMediaTimeSeeking : public IMediaSeeking
{
public:
    STDMETHODIMP CheckCapabilities(DWORD* pCapabilities) override;
    STDMETHODIMP IsFormatSupported(const GUID* pFormat) override;
    STDMETHODIMP QueryPreferredFormat(GUID* pFormat) override;
    STDMETHODIMP GetTimeFormat(GUID* pFormat) override;
    STDMETHODIMP IsUsingTimeFormat(const GUID* pFormat) override;
    STDMETHODIMP SetTimeFormat(const GUID* pFormat) override;
    STDMETHODIMP ConvertTimeFormat(LONGLONG* pTarget, const GUID* pTargetFormat, LONGLONG source,
                                   const GUID* pSourceFormat) override;
    STDMETHODIMP GetPositions(LONGLONG* pCurrent, LONGLONG* pStop) override;
};

class CSeekingPassThru : public CUnknown, public CMediaTimeSeeking
{
public:
    // inputs gives the owner's input pins at the moment of each call.
    CSeekingPassThru(LPUNKNOWN owner, std::function<std::vector<IPin*>()> inputs);

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    STDMETHODIMP GetCapabilities(DWORD* pCapabilities) override;
    STDMETHODIMP GetDuration(LONGLONG* pDuration) override;
    STDMETHODIMP GetStopPosition(LONGLONG* pStop) override;
    STDMETHODIMP GetCurrentPosition(LONGLONG* pCurrent) override;
    STDMETHODIMP SetPositions(LONGLONG* pCurrent, DWORD currentFlags, LONGLONG* pStop, DWORD stopFlags) override;
    STDMETHODIMP GetAvailable(LONGLONG* pEarliest, LONGLONG* pLatest) override;
    STDMETHODIMP SetRate(double rate) override;
    STDMETHODIMP GetRate(double* pRate) override;
    STDMETHODIMP GetPreroll(LONGLONG* pPreroll) override;

private:
    // The IMediaSeeking of every upstream pin that has one.
    std::vector<ComPtr<IMediaSeeking>> Upstream() const;
    // The largest or smallest of one value over the upstream pins.
    HRESULT Combine(HRESULT (STDMETHODCALLTYPE IMediaSeeking::*get)(LONGLONG*), bool largest, LONGLONG* pValue);

    std::function<std::vector<IPin*>()> m_inputs;
};
