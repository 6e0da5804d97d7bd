#include "pcm_fixture.h"

#include <cmath>
#include <new>

namespace
{
// {7D41C2A0-55E3-4F0B-9C61-2B8E7A30D101}
const CLSID CLSID_PcmToneSource = {0x7d41c2a0, 0x55e3, 0x4f0b, {0x9c, 0x61, 0x2b, 0x8e, 0x7a, 0x30, 0xd1, 0x01}};
} // namespace

CPcmTonePin::CPcmTonePin(HRESULT* phr, CPcmToneSource* filter)
    : CSourceStream(TEXT("pcm tone pin"), phr, filter, L"Out"), m_source(filter)
{
}

HRESULT CPcmTonePin::GetMediaType(CMediaType* type)
{
    type->InitMediaType();
    type->SetType(&MEDIATYPE_Audio);
    type->SetSubtype(&MEDIASUBTYPE_PCM);
    type->SetFormatType(&FORMAT_WaveFormatEx);
    WAVEFORMATEX* wf = reinterpret_cast<WAVEFORMATEX*>(type->AllocFormatBuffer(sizeof(WAVEFORMATEX)));
    if (!wf)
        return E_OUTOFMEMORY;
    wf->wFormatTag = WAVE_FORMAT_PCM;
    wf->nChannels = m_source->m_nChannels;
    wf->nSamplesPerSec = m_source->m_nRate;
    wf->wBitsPerSample = m_source->m_nBits;
    wf->nBlockAlign = static_cast<WORD>(wf->nChannels * wf->wBitsPerSample / 8);
    wf->nAvgBytesPerSec = wf->nBlockAlign * wf->nSamplesPerSec;
    wf->cbSize = 0;
    type->SetSampleSize(wf->nBlockAlign);
    type->SetTemporalCompression(FALSE);
    return S_OK;
}

HRESULT CPcmTonePin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
    request->cBuffers = 4;
    request->cbBuffer = m_source->m_nFramesPerBuffer * m_source->m_nChannels * (m_source->m_nBits / 8);
    ALLOCATOR_PROPERTIES granted;
    HRESULT hr = allocator->SetProperties(request, &granted);
    if (FAILED(hr))
        return hr;
    return granted.cbBuffer < request->cbBuffer ? E_FAIL : S_OK;
}

HRESULT CPcmTonePin::OnThreadCreate()
{
    m_nDone = 0;
    m_nBuffer = 0;
    m_rtShift = 0;
    return S_OK;
}

HRESULT CPcmTonePin::FillBuffer(IMediaSample* sample)
{
    const CPcmToneSource& s = *m_source;
    if (m_nDone >= s.m_nTotalFrames)
        return S_FALSE;
    LONGLONG frames = s.m_nTotalFrames - m_nDone;
    if (frames > s.m_nFramesPerBuffer)
        frames = s.m_nFramesPerBuffer;
    BYTE* data = nullptr;
    sample->GetPointer(&data);
    const double step = 2.0 * 3.14159265358979323846 * s.m_dFrequency / s.m_nRate;
    for (LONGLONG i = 0; i < frames; ++i) {
        const double v = 0.5 * std::sin(step * static_cast<double>(m_nDone + i));
        for (int c = 0; c < s.m_nChannels; ++c) {
            if (s.m_nBits == 16) {
                reinterpret_cast<short*>(data)[i * s.m_nChannels + c] = static_cast<short>(v * 32767);
            } else {
                data[i * s.m_nChannels + c] = static_cast<BYTE>(128 + v * 127);
            }
        }
    }
    sample->SetActualDataLength(static_cast<long>(frames * s.m_nChannels * (s.m_nBits / 8)));
    auto shift = s.m_shifts.find(m_nBuffer);
    if (shift != s.m_shifts.end())
        m_rtShift += shift->second;
    REFERENCE_TIME start = m_nDone * 10000000 / s.m_nRate + m_rtShift;
    REFERENCE_TIME stop = (m_nDone + frames) * 10000000 / s.m_nRate + m_rtShift;
    if (!s.m_bUntimed)
        sample->SetTime(&start, &stop);
    sample->SetSyncPoint(TRUE);
    m_nDone += frames;
    ++m_nBuffer;
    return S_OK;
}

CPcmToneSource::CPcmToneSource(HRESULT* phr)
    : CSource(TEXT("pcm tone"), nullptr, CLSID_PcmToneSource), m_nRate(44100), m_nChannels(2), m_nBits(16),
      m_nTotalFrames(44100), m_nFramesPerBuffer(1152), m_dFrequency(1000.0)
{
    new (std::nothrow) CPcmTonePin(phr, this);
}

CPcmToneSource* CPcmToneSource::Create(DWORD nRate, WORD nChannels, WORD nBits, LONGLONG nTotalFrames,
                                       int nFramesPerBuffer, double dFrequency)
{
    HRESULT hr = S_OK;
    CPcmToneSource* source = new (std::nothrow) CPcmToneSource(&hr);
    if (!source)
        return nullptr;
    source->m_nRate = nRate;
    source->m_nChannels = nChannels;
    source->m_nBits = nBits;
    source->m_nTotalFrames = nTotalFrames;
    source->m_nFramesPerBuffer = nFramesPerBuffer;
    source->m_dFrequency = dFrequency;
    return source;
}
