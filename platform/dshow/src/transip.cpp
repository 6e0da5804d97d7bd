/*
 * Lets a filter change samples in the buffer they arrive in, by keeping both of its pins on one
 * allocator where that is allowed. While pins connect, the input pin passes allocator calls and
 * type checks on to the pin downstream, and the output pin offers the input's allocator and
 * accepts just the input's media type, so the input has to be connected first. While streaming,
 * Receive compares the two pins' allocators: if they are the same it transforms the sample where
 * it lies, otherwise Copy moves it into an output buffer beforehand.
 */
#include "dsbase/transip.h"

#include "dsbase/enums.h"

#include <cstring>
#include <evcode.h>
#include <new>
#include <vfwmsgs.h>

// ---- input pin

CTransInPlaceInputPin::CTransInPlaceInputPin(LPCTSTR objectName, CTransInPlaceFilter* filter, HRESULT* phr,
                                             LPCWSTR pinName)
    : CTransformInputPin(objectName, filter, phr, pinName), m_pTIPFilter(filter)
{
}

// Hands the upstream pin the downstream pin's allocator, so that one set of buffers can serve the
// whole path. With no downstream connection, or when that pin offers none, the base class answers
// instead.
STDMETHODIMP CTransInPlaceInputPin::GetAllocator(IMemAllocator** allocator)
{
    if (!allocator)
        return E_POINTER;
    CAutoLock lock(m_pLock);
    CTransformOutputPin* output = m_pTIPFilter->m_pOutput;
    IMemInputPin* downstream = output ? output->ConnectedIMemInputPin() : nullptr;
    if (downstream) {
        HRESULT hr = downstream->GetAllocator(allocator);
        if (SUCCEEDED(hr)) {
            output->SetAllocator(*allocator);
            return hr;
        }
    }
    return CTransformInputPin::GetAllocator(allocator);
}

STDMETHODIMP CTransInPlaceInputPin::NotifyAllocator(IMemAllocator* allocator, BOOL readOnly)
{
    if (!allocator)
        return E_POINTER;
    CAutoLock lock(m_pLock);
    CTransformOutputPin* output = m_pTIPFilter->m_pOutput;
    IMemInputPin* downstream = output ? output->ConnectedIMemInputPin() : nullptr;
    // Sharing is ruled out only when both flags hold: a read-only buffer must not be written by a
    // filter that modifies data. The output then keeps another allocator, and Receive copies each
    // media sample before transforming it.
    if (downstream && !(readOnly && m_pTIPFilter->m_bModifiesData)) {
        // A refusal downstream is not an error. The output's allocator stays as it was and the
        // comparison in Receive picks the copying path.
        if (SUCCEEDED(downstream->NotifyAllocator(allocator, readOnly)))
            output->SetAllocator(allocator);
    }
    return CTransformInputPin::NotifyAllocator(allocator, readOnly);
}

STDMETHODIMP CTransInPlaceInputPin::EnumMediaTypes(IEnumMediaTypes** ppEnum)
{
    if (!ppEnum)
        return E_POINTER;
    CTransformOutputPin* output = m_pTIPFilter->m_pOutput;
    if (!output || !output->IsConnected()) {
        *ppEnum = nullptr;
        return VFW_E_NOT_CONNECTED;
    }
    // The type is the same on both sides of the filter, so the types worth proposing upstream are
    // those the downstream pin lists.
    return output->GetConnected()->EnumMediaTypes(ppEnum);
}

HRESULT CTransInPlaceInputPin::CheckMediaType(const CMediaType* type)
{
    if (!type)
        return E_POINTER;
    HRESULT hr = m_pTIPFilter->CheckInputType(type);
    if (hr != S_OK)
        return hr;
    CTransformOutputPin* output = m_pTIPFilter->m_pOutput;
    // QueryAccept refuses with S_FALSE, which SUCCEEDED would let through, hence the comparison
    // with S_OK.
    if (output && output->IsConnected())
        return output->GetConnected()->QueryAccept(type) == S_OK ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
    return S_OK;
}

// ---- output pin

CTransInPlaceOutputPin::CTransInPlaceOutputPin(LPCTSTR objectName, CTransInPlaceFilter* filter, HRESULT* phr,
                                               LPCWSTR pinName)
    : CTransformOutputPin(objectName, filter, phr, pinName), m_pTIPFilter(filter)
{
}

HRESULT CTransInPlaceOutputPin::DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator)
{
    *allocator = nullptr;
    CTransformInputPin* input = m_pTIPFilter->m_pInput;
    IMemAllocator* shared = input ? input->PeekAllocator() : nullptr;
    // The same rule as in NotifyAllocator: read-only buffers are shared only if the filter leaves
    // the data alone.
    if (shared && !(input->IsReadOnly() && m_pTIPFilter->m_bModifiesData)) {
        if (SUCCEEDED(pin->NotifyAllocator(shared, input->IsReadOnly()))) {
            *allocator = shared;
            // PeekAllocator lends its pointer without a reference, while the caller of
            // DecideAllocator receives one of its own.
            shared->AddRef();
            return S_OK;
        }
    }
    // Reached when there is nothing to share or the downstream pin refused it; the base class then
    // settles on an allocator.
    return CTransformOutputPin::DecideAllocator(pin, allocator);
}

HRESULT CTransInPlaceOutputPin::CheckMediaType(const CMediaType* type)
{
    if (!type)
        return E_POINTER;
    CTransformInputPin* input = m_pTIPFilter->m_pInput;
    if (!input || !input->IsConnected())
        return VFW_E_NOT_CONNECTED;
    if (m_pTIPFilter->CheckInputType(type) != S_OK)
        return VFW_E_TYPE_NOT_ACCEPTED;
    // Samples leave with the layout they came in with, so a type that differs from the input's in
    // any compared part is refused, even if CheckInputType likes it.
    return *type == input->CurrentMediaType() ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CTransInPlaceOutputPin::GetMediaType(int position, CMediaType* type)
{
    CTransformInputPin* input = m_pTIPFilter->m_pInput;
    if (position < 0)
        return E_INVALIDARG;
    // There is one type to offer, at position 0, and it exists only while the input is connected.
    if (!input || !input->IsConnected() || position > 0)
        return VFW_S_NO_MORE_ITEMS;
    return type->Set(input->CurrentMediaType());
}

STDMETHODIMP CTransInPlaceOutputPin::EnumMediaTypes(IEnumMediaTypes** ppEnum)
{
    if (!ppEnum)
        return E_POINTER;
    CTransformInputPin* input = m_pTIPFilter->m_pInput;
    if (!input || !input->IsConnected()) {
        *ppEnum = nullptr;
        return VFW_E_NOT_CONNECTED;
    }
    return CTransformOutputPin::EnumMediaTypes(ppEnum);
}

// ---- filter

CTransInPlaceFilter::CTransInPlaceFilter(LPCTSTR name, LPUNKNOWN outer, REFCLSID clsid, HRESULT*, bool modifiesData)
    : CTransformFilter(name, outer, clsid), m_bModifiesData(modifiesData)
{
}

CBasePin* CTransInPlaceFilter::GetPin(int n)
{
    return PinsOnDemand<CTransInPlaceInputPin, CTransInPlaceOutputPin>(this, n, L"Input", L"Output");
}

// Asks for the larger of the input allocator's properties and the request, field by field. With 2
// buffers of 768 bytes on the input and a request for 1 of 1000, it asks for 2 of 1000.
HRESULT CTransInPlaceFilter::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
    ALLOCATOR_PROPERTIES wanted = {};
    IMemAllocator* inputAllocator = m_pInput ? m_pInput->PeekAllocator() : nullptr;
    if (inputAllocator) {
        HRESULT hr = inputAllocator->GetProperties(&wanted);
        if (FAILED(hr))
            return hr;
    }
    if (request->cBuffers > wanted.cBuffers)
        wanted.cBuffers = request->cBuffers;
    if (request->cbBuffer > wanted.cbBuffer)
        wanted.cbBuffer = request->cbBuffer;
    if (request->cbAlign > wanted.cbAlign)
        wanted.cbAlign = request->cbAlign;
    if (request->cbPrefix > wanted.cbPrefix)
        wanted.cbPrefix = request->cbPrefix;
    // SetProperties needs positive counts, sizes and alignment; a prefix of zero is valid and
    // stays.
    if (wanted.cBuffers <= 0)
        wanted.cBuffers = 1;
    if (wanted.cbBuffer <= 0)
        wanted.cbBuffer = 1;
    if (wanted.cbAlign <= 0)
        wanted.cbAlign = 1;
    ALLOCATOR_PROPERTIES granted = {};
    HRESULT hr = allocator->SetProperties(&wanted, &granted);
    if (FAILED(hr))
        return hr;
    // The allocator may grant something other than what was asked. More is fine; fewer or smaller
    // buffers fail the connection.
    if (granted.cBuffers < wanted.cBuffers || granted.cbBuffer < wanted.cbBuffer)
        return E_FAIL;
    return S_OK;
}

HRESULT CTransInPlaceFilter::CompleteConnect(PIN_DIRECTION direction, IPin*)
{
    // Only an input that connects after the output can leave the two types unequal, since the
    // output pin's own type check compares with the input.
    if (direction == PINDIR_INPUT && m_pOutput && m_pOutput->IsConnected() &&
        m_pOutput->CurrentMediaType() != m_pInput->CurrentMediaType())
        return ReconnectPin(m_pOutput, &m_pInput->CurrentMediaType());
    return S_OK;
}

BOOL CTransInPlaceFilter::UsingDifferentAllocators() const
{
    return m_pInput->PeekAllocator() != m_pOutput->PeekAllocator();
}

// Returns a filled output sample that the caller must release, or null if no buffer could be had
// or the data does not fit.
IMediaSample* CTransInPlaceFilter::Copy(IMediaSample* source)
{
    IMediaSample* dest = nullptr;
    HRESULT hr = GetOutputBuffer(&dest);
    if (FAILED(hr))
        return nullptr;

    BYTE* from = nullptr;
    BYTE* to = nullptr;
    long length = source->GetActualDataLength();
    // The length is checked against the destination before memcpy, since the two allocators may
    // have buffers of different sizes.
    if (FAILED(source->GetPointer(&from)) || FAILED(dest->GetPointer(&to)) || length > dest->GetSize()) {
        dest->Release();
        return nullptr;
    }
    std::memcpy(to, from, static_cast<size_t>(length));
    dest->SetActualDataLength(length);

    REFERENCE_TIME start, stop;
    hr = source->GetTime(&start, &stop);
    // With VFW_S_NO_STOP_TIME only the start is valid. On other results the copy's times are not
    // set here.
    if (hr == S_OK)
        dest->SetTime(&start, &stop);
    else if (hr == VFW_S_NO_STOP_TIME)
        dest->SetTime(&start, nullptr);
    LONGLONG mediaStart, mediaEnd;
    if (source->GetMediaTime(&mediaStart, &mediaEnd) == S_OK)
        dest->SetMediaTime(&mediaStart, &mediaEnd);
    dest->SetSyncPoint(source->IsSyncPoint() == S_OK);
    dest->SetPreroll(source->IsPreroll() == S_OK);
    // A sample dropped before this one is a gap in the stream, so the copy is marked even if its
    // source was not.
    dest->SetDiscontinuity(source->IsDiscontinuity() == S_OK || m_bSampleSkipped);
    AM_MEDIA_TYPE* type = nullptr;
    // S_OK means the sample carries a type change. The structure was allocated for the caller, so
    // it is freed once SetMediaType has been given it.
    if (source->GetMediaType(&type) == S_OK && type) {
        dest->SetMediaType(type);
        DeleteMediaType(type);
    }
    return dest;
}

HRESULT CTransInPlaceFilter::Receive(IMediaSample* sample)
{
    AM_SAMPLE2_PROPERTIES* props = m_pInput->SampleProps();
    // Samples of other streams are not media data and go downstream untransformed.
    if (props->dwStreamId != AM_STREAM_MEDIA)
        return m_pOutput->Deliver(sample);

    // Taken once, because it also decides at the end whether the sample variable holds a copy to
    // release.
    const BOOL copied = UsingDifferentAllocators();
    if (copied) {
        sample = Copy(sample);
        if (!sample)
            return E_UNEXPECTED;
    }
    HRESULT hr = Transform(sample);
    if (hr == S_OK) {
        hr = m_pOutput->Deliver(sample);
        m_bSampleSkipped = FALSE;
    } else if (hr == S_FALSE) {
        // S_FALSE from Transform means drop this sample. Upstream still gets S_OK, as another
        // result could stop the stream, and the quality event is sent only while m_bQualityChanged
        // is unset.
        m_bSampleSkipped = TRUE;
        if (!m_bQualityChanged) {
            NotifyEvent(EC_QUALITY_CHANGE, 0, 0);
            m_bQualityChanged = TRUE;
        }
        hr = S_OK;
    }
    // Only the copy is released; the reference on the incoming sample belongs to the caller.
    if (copied)
        sample->Release();
    return hr;
}
