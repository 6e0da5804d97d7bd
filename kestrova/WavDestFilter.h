// WavDestFilter: turns a stream of PCM samples into a WAV file. Each sample goes
// through stamped with the byte position its data takes in the file (the file
// writer downstream writes it there); when streaming stops, the RIFF header is
// written at the start of the file through the downstream pin's IStream.
#pragma once

#include <streams.h>

// {03F3A1E3-A737-4B20-8EF1-957EDCC5892C}
EXTERN_C const CLSID CLSID_WavDestFilter;

class CWavDestOutputPin : public CTransformOutputPin
{
public:
    CWavDestOutputPin(CTransformFilter* filter, HRESULT* phr);
    ~CWavDestOutputPin() override = default;

    // Only a byte stream of WAVE data; the pin offers its own type, never the upstream ones.
    HRESULT CheckMediaType(const CMediaType* type) override;
    STDMETHODIMP EnumMediaTypes(IEnumMediaTypes** ppEnum) override;
};

class CWavDestFilter : public CTransformFilter
{
public:
    explicit CWavDestFilter(HRESULT* phr);
    ~CWavDestFilter() override = default;

    HRESULT Transform(IMediaSample* in, IMediaSample* out) override;
    HRESULT CheckInputType(const CMediaType* type) override;
    HRESULT CheckTransform(const CMediaType* in, const CMediaType* out) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
    HRESULT GetMediaType(int position, CMediaType* type) override;
    HRESULT StartStreaming() override;
    HRESULT StopStreaming() override;
    HRESULT Receive(IMediaSample* sample) override;

private:
    ULONG m_cbWavData; // audio bytes delivered since streaming started
    ULONG m_cbHeader;  // 28 + the size of the input format block
};
