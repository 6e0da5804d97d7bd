// MpegAudEnc.cpp: the MP3 encoder filter's creation, media types and buffers.
#include "MpegAudEnc.h"

#include "dbg_util.h"

#include <lame.h>

#include <new>

const CLSID CLSID_MpegAudEnc = {0x50e84108, 0x8b4e, 0x4074, {0x98, 0xc4, 0xed, 0xa5, 0x63, 0x4b, 0x7b, 0xba}};
const IID IID_IAudioEncoderProperties = {0xf40d33e4, 0xd32e, 0x41eb, {0x86, 0x89, 0x23, 0x9c, 0x50, 0x56, 0xb4, 0x49}};

namespace
{

// The wave-format subtype of MP3 (tag 0x55) and the MPEG-2 PES types, which the system
// headers do not name.
const GUID MEDIASUBTYPE_MP3 = {
    WAVE_FORMAT_MPEGLAYER3, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
const GUID MEDIATYPE_MPEG2_PES_KV = {0xe06d8020, 0xdb46, 0x11cf, {0xb4, 0xd1, 0x00, 0x80, 0x5f, 0x6c, 0xbb, 0xea}};
const GUID MEDIASUBTYPE_MPEG2_AUDIO_KV = {0xe06d802b, 0xdb46, 0x11cf, {0xb4, 0xd1, 0x00, 0x80, 0x5f, 0x6c, 0xbb, 0xea}};

const DWORD ACCEPTED_RATES[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};

const WAVEFORMATEX* WaveFormatOf(const CMediaType* type)
{
    if (!IsEqualGUID(*type->FormatType(), FORMAT_WaveFormatEx) || !type->Format() ||
        type->FormatLength() < sizeof(WAVEFORMATEX))
        return nullptr;
    return reinterpret_cast<const WAVEFORMATEX*>(type->Format());
}

bool IsAcceptedRate(DWORD rate)
{
    for (DWORD accepted : ACCEPTED_RATES)
        if (rate == accepted)
            return true;
    return false;
}

} // namespace

CMpegAudEnc* CMpegAudEnc::Create(HRESULT* phr)
{
    HRESULT hr = S_OK;
    CMpegAudEnc* pFilter = new (std::nothrow) CMpegAudEnc(&hr);
    if (!pFilter) {
        if (phr)
            *phr = E_OUTOFMEMORY;
        return nullptr;
    }
    if (phr)
        *phr = hr;
    return pFilter;
}

CMpegAudEnc::CMpegAudEnc(HRESULT* phr)
    : CTransformFilter(TEXT("Lame MPEG Layer-3 Encoder"), nullptr, CLSID_MpegAudEnc), m_bStreamOutput(FALSE),
      m_cbAlign(1), m_nBytesPerSample(4), m_nSamplesPerFrame(1152), m_rtFrameTime(0), m_nBytesPerSecond(176400),
      m_nSamplesIn(0), m_nSamplesOut(0), m_rtFrameStart(-1), m_rtEstimatedBase(0), m_nBytesSinceBase(0),
      m_nBytePosition(0), m_bSetDuration(TRUE), m_bSampleOverlap(TRUE), m_bFinished(FALSE), m_Resync(), m_nResyncIn(0),
      m_nResyncOut(0)
{
    DbgTrace(3, "[CMpegAudEnc: Constructor]");
    m_Encoder.SetConfig(DefaultEncoderConfig());
    if (!GetPin(0) && phr)
        *phr = E_OUTOFMEMORY;
}

CMpegAudEnc::~CMpegAudEnc()
{
    DbgTrace(3, "[CMpegAudEnc: Destructor]");
}

HRESULT STDMETHODCALLTYPE CMpegAudEnc::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IAudioEncoderProperties))
        return GetInterface(static_cast<IAudioEncoderProperties*>(this), ppv);
    return CTransformFilter::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT CMpegAudEnc::CheckInputType(const CMediaType* type)
{
    if (!IsEqualGUID(*type->Type(), MEDIATYPE_Audio) || type->IsTemporalCompressed())
        return E_INVALIDARG;
    const WAVEFORMATEX* wf = WaveFormatOf(type);
    if (!wf || wf->wFormatTag != WAVE_FORMAT_PCM || (wf->nChannels != 1 && wf->nChannels != 2) ||
        wf->wBitsPerSample != 16 || !IsAcceptedRate(wf->nSamplesPerSec))
        return E_INVALIDARG;
    return S_OK;
}

HRESULT CMpegAudEnc::CheckTransform(const CMediaType* in, const CMediaType* out)
{
    if (IsEqualGUID(*out->Type(), MEDIATYPE_Stream))
        return IsEqualGUID(*out->Subtype(), MEDIASUBTYPE_MPEG1Audio) ? S_OK : VFW_E_INVALIDMEDIATYPE;
    const WAVEFORMATEX* wfOut = WaveFormatOf(out);
    const WAVEFORMATEX* wfIn = WaveFormatOf(in);
    if (!wfOut || !wfIn)
        return VFW_E_TYPE_NOT_ACCEPTED;
    // The frames are MP3 whatever a downstream pin proposes: a type that calls them
    // something else would mislabel the stream.
    if (wfOut->wFormatTag != WAVE_FORMAT_MPEGLAYER3 && !IsEqualGUID(*out->Type(), MEDIATYPE_MPEG2_PES_KV))
        return VFW_E_TYPE_NOT_ACCEPTED;
    CAutoLock lock(m_Encoder.Lock());
    MPEG_ENCODER_CONFIG config;
    if (m_Encoder.GetConfig(&config) && config.dwSampleRate && wfIn->nSamplesPerSec % config.dwSampleRate == 0 &&
        wfOut->nSamplesPerSec != config.dwSampleRate)
        return VFW_E_INVALIDMEDIATYPE;
    return S_OK;
}

void CMpegAudEnc::AdjustConfigToInput(MPEG_ENCODER_CONFIG* c, const WAVEFORMATEX& input) const
{
    if (!c->dwSampleRate || input.nSamplesPerSec % c->dwSampleRate != 0)
        c->dwSampleRate = input.nSamplesPerSec;
    if (input.nChannels == 1 || c->bForceMono)
        c->ChMode = MONO;
    else if (c->ChMode == MONO)
        c->ChMode = STEREO;
}

HRESULT CMpegAudEnc::MakeOutputType(int position, CMediaType* type)
{
    CAutoLock lock(m_Encoder.Lock());
    MPEG_ENCODER_CONFIG config;
    m_Encoder.GetConfig(&config);
    type->InitMediaType();
    if (position == 1) {
        type->SetType(&MEDIATYPE_Stream);
        type->SetSubtype(&MEDIASUBTYPE_MPEG1Audio);
        type->SetFormatType(&FORMAT_None);
        return S_OK;
    }
    if (config.dwPES) {
        type->SetType(&MEDIATYPE_MPEG2_PES_KV);
        type->SetSubtype(&MEDIASUBTYPE_MPEG2_AUDIO_KV);
    } else {
        type->SetType(&MEDIATYPE_Audio);
        type->SetSubtype(&MEDIASUBTYPE_MP3);
    }
    WAVEFORMATEX input;
    if (!m_pInput || !m_pInput->IsConnected() || !m_Encoder.GetInputType(&input)) {
        type->SetFormatType(&FORMAT_None);
        return S_OK;
    }
    AdjustConfigToInput(&config, input);
    m_Encoder.SetConfig(config);

    MPEGLAYER3WAVEFORMAT* mp3 = reinterpret_cast<MPEGLAYER3WAVEFORMAT*>(type->AllocFormatBuffer(sizeof *mp3));
    if (!mp3)
        return E_OUTOFMEMORY;
    ZeroMemory(mp3, sizeof *mp3);
    mp3->wfx.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
    mp3->wfx.nChannels = config.ChMode == MONO ? 1 : 2;
    mp3->wfx.nSamplesPerSec = config.dwSampleRate;
    mp3->wfx.nAvgBytesPerSec = config.dwBitrate * 1000 / 8;
    mp3->wfx.nBlockAlign = 1;
    mp3->wfx.wBitsPerSample = 0;
    mp3->wfx.cbSize = MPEGLAYER3_WFX_EXTRA_BYTES;
    mp3->wID = MPEGLAYER3_ID_MPEG;
    mp3->fdwFlags = MPEGLAYER3_FLAG_PADDING_ISO;
    mp3->nBlockSize = 1;
    mp3->nFramesPerBlock = 1;
    mp3->nCodecDelay = 0;
    type->SetFormatType(&FORMAT_WaveFormatEx);
    type->SetSampleSize(CAudioEncoder::OUTPUT_BUFFER_SIZE);
    type->SetTemporalCompression(FALSE);
    return S_OK;
}

HRESULT CMpegAudEnc::GetMediaType(int position, CMediaType* type)
{
    if (position < 0)
        return E_INVALIDARG;
    if (position > 1)
        return VFW_S_NO_MORE_ITEMS;
    return MakeOutputType(position, type);
}

HRESULT CMpegAudEnc::SetMediaType(PIN_DIRECTION direction, const CMediaType* type)
{
    const WAVEFORMATEX* wf = WaveFormatOf(type);
    if (direction == PINDIR_INPUT) {
        if (!wf)
            return E_INVALIDARG;
        m_Encoder.SetInputType(*wf);
        m_nBytesPerSecond = wf->nChannels * wf->nSamplesPerSec * 2;
        if (m_pOutput && m_pOutput->IsConnected())
            return ReconnectOutput();
        return S_OK;
    }
    m_bStreamOutput = IsEqualGUID(*type->Type(), MEDIATYPE_Stream);
    if (m_bStreamOutput)
        return S_OK;
    WAVEFORMATEX input;
    if (wf && wf->nSamplesPerSec && m_Encoder.GetInputType(&input) && input.nSamplesPerSec % wf->nSamplesPerSec != 0)
        return VFW_E_INVALIDMEDIATYPE;
    return S_OK;
}

HRESULT CMpegAudEnc::ReconnectOutput()
{
    CMediaType type;
    HRESULT hr = MakeOutputType(0, &type);
    if (FAILED(hr))
        return hr;
    return ReconnectPin(m_pOutput, &type);
}

HRESULT CMpegAudEnc::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
    request->cBuffers = 1;
    request->cbBuffer = CAudioEncoder::OUTPUT_BUFFER_SIZE;
    request->cbAlign = 1;
    if (request->cbPrefix < 0)
        request->cbPrefix = 0;
    ALLOCATOR_PROPERTIES actual;
    HRESULT hr = allocator->SetProperties(request, &actual);
    if (FAILED(hr))
        return hr;
    if (actual.cBuffers < request->cBuffers || actual.cbBuffer < request->cbBuffer)
        return E_INVALIDARG;
    m_cbAlign = actual.cbAlign > 0 ? actual.cbAlign : 1;
    return S_OK;
}
