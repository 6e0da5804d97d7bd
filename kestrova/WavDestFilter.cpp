/*
 * Passes each incoming buffer on unchanged, but replaces its time stamps with the byte range it
 * takes in the output file, leaving room at the front for a header. StartStreaming fixes the
 * header size and clears the byte count, Receive and Transform move the count on, and
 * StopStreaming builds the header from both. The header comes last because its length fields
 * depend on the final count.
 */
#include "WavDestFilter.h"

#include <cstring>
#include <new>
#include <vector>

const CLSID CLSID_WavDestFilter = {0x03f3a1e3, 0xa737, 0x4b20, {0x8e, 0xf1, 0x95, 0x7e, 0xdc, 0xc5, 0x89, 0x2c}};

namespace
{

// Stores the lowest byte first whatever the host's byte order, as RIFF fields need: 0x00000124
// becomes 24 01 00 00.
void PutLe32(BYTE* p, ULONG value)
{
    p[0] = static_cast<BYTE>(value);
    p[1] = static_cast<BYTE>(value >> 8);
    p[2] = static_cast<BYTE>(value >> 16);
    p[3] = static_cast<BYTE>(value >> 24);
}

} // namespace

// ---- output pin

CWavDestOutputPin::CWavDestOutputPin(CTransformFilter* filter, HRESULT* phr)
    : CTransformOutputPin(TEXT(""), filter, phr, L"Out")
{
}

HRESULT CWavDestOutputPin::CheckMediaType(const CMediaType* type)
{
    if (!type)
        return E_POINTER;
    return IsEqualGUID(*type->Type(), MEDIATYPE_Stream) && IsEqualGUID(*type->Subtype(), MEDIASUBTYPE_WAVE) ? S_OK
                                                                                                            : S_FALSE;
}

STDMETHODIMP CWavDestOutputPin::EnumMediaTypes(IEnumMediaTypes** ppEnum)
{
    // The base enumerator asks the pin's GetMediaType, which CTransformOutputPin forwards to
    // CWavDestFilter::GetMediaType once the input is connected, so one type is listed.
    return CBasePin::EnumMediaTypes(ppEnum);
}

// ---- filter

CWavDestFilter::CWavDestFilter(HRESULT* phr)
    : CTransformFilter(TEXT(""), nullptr, CLSID_WavDestFilter), m_cbWavData(0), m_cbHeader(0)
{
    HRESULT hr = S_OK;
    CWavDestOutputPin* out = new (std::nothrow) CWavDestOutputPin(this, &hr);
    if (!out) {
        if (phr)
            *phr = E_OUTOFMEMORY;
        return;
    }
    if (FAILED(hr)) {
        delete out;
        if (phr)
            *phr = hr;
        return;
    }
    // From here the base class's destructor deletes the pin, so the failures below leave it alone.
    m_pOutput = out;
    CTransformInputPin* in = new (std::nothrow) CTransformInputPin(TEXT(""), this, &hr, L"In");
    if (!in) {
        if (phr)
            *phr = E_OUTOFMEMORY;
        return;
    }
    if (FAILED(hr)) {
        delete in;
        if (phr)
            *phr = hr;
        return;
    }
    // With both pins set, CTransformFilter::GetPin does not create its stock pins, whose output
    // would lack the type check above.
    m_pInput = in;
}

HRESULT CWavDestFilter::CheckInputType(const CMediaType* type)
{
    return IsEqualGUID(*type->FormatType(), FORMAT_WaveFormatEx) ? S_OK : S_FALSE;
}

HRESULT CWavDestFilter::CheckTransform(const CMediaType* in, const CMediaType*)
{
    HRESULT hr = CheckInputType(in);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CWavDestFilter::GetMediaType(int position, CMediaType* type)
{
    if (position != 0)
        return VFW_S_NO_MORE_ITEMS;
    if (!type)
        return E_POINTER;
    type->InitMediaType();
    type->SetType(&MEDIATYPE_Stream);
    type->SetSubtype(&MEDIASUBTYPE_WAVE);
    return S_OK;
}

HRESULT CWavDestFilter::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
    if (!m_pInput->IsConnected())
        return E_UNEXPECTED;
    if (!allocator || !request)
        return E_POINTER;
    request->cBuffers = 1;
    request->cbAlign = 1;
    IMemAllocator* inputAllocator = nullptr;
    HRESULT hr = m_pInput->GetAllocator(&inputAllocator);
    if (FAILED(hr))
        return hr;
    ALLOCATOR_PROPERTIES inputProps;
    hr = inputAllocator->GetProperties(&inputProps);
    // Transform copies byte for byte, so an output buffer must hold as much as an input buffer.
    if (SUCCEEDED(hr))
        request->cbBuffer = inputProps.cbBuffer;
    inputAllocator->Release();
    if (FAILED(hr))
        return hr;
    ALLOCATOR_PROPERTIES granted;
    hr = allocator->SetProperties(request, &granted);
    if (FAILED(hr))
        return hr;
    // SetProperties may succeed and still grant less than was asked.
    if (granted.cBuffers < request->cBuffers || granted.cbBuffer < request->cbBuffer)
        return E_FAIL;
    return S_OK;
}

HRESULT CWavDestFilter::StartStreaming()
{
    // 28 is 12 bytes of RIFF and WAVE, 8 of fmt chunk header and 8 of data chunk header. An
    // 18-byte format block gives 46.
    m_cbHeader = 28 + m_pInput->CurrentMediaType().FormatLength();
    m_cbWavData = 0;
    return S_OK;
}

HRESULT CWavDestFilter::Receive(IMediaSample* sample)
{
    // Transform raises the count before the base class delivers the buffer, so the old value is
    // kept for a delivery that fails or returns S_FALSE.
    const ULONG before = m_cbWavData;
    HRESULT hr = CTransformFilter::Receive(sample);
    if (hr != S_OK)
        m_cbWavData = before; // a refused sample does not count
    return hr;
}

HRESULT CWavDestFilter::Transform(IMediaSample* in, IMediaSample* out)
{
    if (!in || !out)
        return E_POINTER;
    BYTE* from = nullptr;
    BYTE* to = nullptr;
    in->GetPointer(&from);
    out->GetPointer(&to);
    long length = in->GetActualDataLength();
    if (length > out->GetSize())
        return E_FAIL;
    std::memcpy(to, from, static_cast<size_t>(length));

    REFERENCE_TIME start, stop;
    if (in->GetTime(&start, &stop) == S_OK)
        out->SetTime(&start, &stop);
    LONGLONG mediaStart, mediaStop;
    if (in->GetMediaTime(&mediaStart, &mediaStop) == S_OK)
        out->SetMediaTime(&mediaStart, &mediaStop);
    AM_MEDIA_TYPE* type = nullptr;
    if (in->GetMediaType(&type) == S_OK && type) {
        out->SetMediaType(type);
        // GetMediaType hands out an allocated copy, which the caller must free.
        DeleteMediaType(type);
    }
    out->SetActualDataLength(length);

    // The output's time stamps are its byte positions in the file.
    const ULONGLONG written = static_cast<ULONGLONG>(out->GetActualDataLength());
    const ULONGLONG position = static_cast<ULONGLONG>(m_cbHeader) + m_cbWavData;
    // The header's length fields have 32 bits. The sum is made in 64 bits so that the test itself
    // cannot wrap.
    if (position + written > 0xFFFFFFFFull)
        return E_FAIL;
    // With a 46-byte header, two samples of 1000 bytes are stamped 46 to 1046 and 1046 to 2046.
    start = static_cast<REFERENCE_TIME>(position);
    stop = static_cast<REFERENCE_TIME>(position + written);
    out->SetTime(&start, &stop);
    m_cbWavData += static_cast<ULONG>(written);
    return S_OK;
}

HRESULT CWavDestFilter::StopStreaming()
{
    if (!m_pOutput->IsConnected())
        return E_FAIL;
    IStream* stream = nullptr;
    HRESULT hr = m_pOutput->GetConnected()->QueryInterface(IID_IStream, reinterpret_cast<void**>(&stream));
    if (FAILED(hr))
        return hr;

    const CMediaType& type = m_pInput->CurrentMediaType();
    const ULONG formatSize = type.FormatLength();
    // The offsets below need m_cbHeader to equal 28 + formatSize, so the format must be the one
    // StartStreaming saw. For 18 format bytes, "data" lands at 38 and its length at 42.
    std::vector<BYTE> header(m_cbHeader);
    std::memcpy(&header[0], "RIFF", 4);
    // The RIFF length leaves out its own first 8 bytes: 46 + 2000 - 8 = 2038.
    PutLe32(&header[4], m_cbHeader + m_cbWavData - 8);
    std::memcpy(&header[8], "WAVE", 4);
    std::memcpy(&header[12], "fmt ", 4);
    PutLe32(&header[16], formatSize);
    if (formatSize)
        std::memcpy(&header[20], type.Format(), formatSize);
    std::memcpy(&header[20 + formatSize], "data", 4);
    PutLe32(&header[24 + formatSize], m_cbWavData);

    LARGE_INTEGER zero = {};
    hr = stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    if (SUCCEEDED(hr))
        hr = stream->Write(header.data(), static_cast<ULONG>(header.size()), nullptr);
    stream->Release();
    return hr;
}
