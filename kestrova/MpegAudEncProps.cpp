// MpegAudEncProps.cpp: the MP3 encoder filter's settings interface.
#include "MpegAudEnc.h"

#include "dbg_util.h"

HRESULT CMpegAudEnc::GetField(DWORD MPEG_ENCODER_CONFIG::*field, DWORD* pValue)
{
    if (!pValue)
        return E_POINTER;
    CAutoLock lock(m_Encoder.Lock());
    MPEG_ENCODER_CONFIG config;
    *pValue = m_Encoder.GetConfig(&config) ? config.*field : 0;
    return S_OK;
}

HRESULT CMpegAudEnc::SetField(DWORD MPEG_ENCODER_CONFIG::*field, DWORD value)
{
    CAutoLock lock(m_Encoder.Lock());
    m_Encoder.EditConfig().*field = value;
    return S_OK;
}

// clang-format off
#define KV_ENCODER_FIELD(name, field) \
    STDMETHODIMP CMpegAudEnc::get_##name(DWORD* pValue) { return GetField(&MPEG_ENCODER_CONFIG::field, pValue); } \
    STDMETHODIMP CMpegAudEnc::set_##name(DWORD value) { return SetField(&MPEG_ENCODER_CONFIG::field, value); }
KV_ENCODER_FIELD(Bitrate, dwBitrate)
KV_ENCODER_FIELD(VariableMin, dwVariableMin)
KV_ENCODER_FIELD(VariableMax, dwVariableMax)
KV_ENCODER_FIELD(Quality, dwQuality)
KV_ENCODER_FIELD(VariableQ, dwVBRq)
KV_ENCODER_FIELD(SampleRate, dwSampleRate)
KV_ENCODER_FIELD(ChannelMode, ChMode)
KV_ENCODER_FIELD(CRCFlag, bCRCProtect)
KV_ENCODER_FIELD(ForceMono, bForceMono)
KV_ENCODER_FIELD(SetDuration, bSetDuration)
KV_ENCODER_FIELD(OriginalFlag, bOriginal)
KV_ENCODER_FIELD(CopyrightFlag, bCopyright)
KV_ENCODER_FIELD(EnforceVBRmin, dwEnforceVBRmin)
KV_ENCODER_FIELD(VoiceMode, dwVoiceMode)
KV_ENCODER_FIELD(KeepAllFreq, dwKeepAllFreq)
KV_ENCODER_FIELD(StrictISO, dwStrictISO)
KV_ENCODER_FIELD(NoShortBlock, dwNoShortBlock)
KV_ENCODER_FIELD(XingTag, dwXingTag)
KV_ENCODER_FIELD(ForceMS, dwForceMS)
KV_ENCODER_FIELD(ModeFixed, dwModeFixed)
KV_ENCODER_FIELD(SampleOverlap, bSampleOverlap)
#undef KV_ENCODER_FIELD
// clang-format on

STDMETHODIMP CMpegAudEnc::get_PESOutputEnabled(DWORD* pValue)
{
    return GetField(&MPEG_ENCODER_CONFIG::dwPES, pValue);
}

STDMETHODIMP CMpegAudEnc::set_PESOutputEnabled(DWORD)
{
    // The filter makes no PES output.
    return SetField(&MPEG_ENCODER_CONFIG::dwPES, 0);
}

STDMETHODIMP CMpegAudEnc::get_Variable(DWORD* pValue)
{
    HRESULT hr = GetField(&MPEG_ENCODER_CONFIG::vmVariable, pValue);
    if (SUCCEEDED(hr))
        *pValue = *pValue ? 1 : 0;
    return hr;
}

STDMETHODIMP CMpegAudEnc::set_Variable(DWORD value)
{
    return SetField(&MPEG_ENCODER_CONFIG::vmVariable, value);
}

HRESULT CMpegAudEnc::GetInputValue(DWORD (*pfnRead)(const WAVEFORMATEX&), DWORD* pValue)
{
    if (!pValue)
        return E_POINTER;
    WAVEFORMATEX input;
    CAutoLock lock(m_Encoder.Lock());
    if (!m_Encoder.GetInputType(&input))
        return E_FAIL;
    *pValue = pfnRead(input);
    return S_OK;
}

STDMETHODIMP CMpegAudEnc::get_SourceSampleRate(DWORD* pValue)
{
    return GetInputValue([](const WAVEFORMATEX& wf) { return wf.nSamplesPerSec; }, pValue);
}

STDMETHODIMP CMpegAudEnc::get_SourceChannels(DWORD* pValue)
{
    return GetInputValue([](const WAVEFORMATEX& wf) { return static_cast<DWORD>(wf.nChannels); }, pValue);
}

STDMETHODIMP CMpegAudEnc::get_ParameterBlockSize(BYTE* pcBlock, DWORD* pdwSize)
{
    if (!pdwSize)
        return E_POINTER;
    CAutoLock lock(m_Encoder.Lock());
    if (!pcBlock || *pdwSize < sizeof(MPEG_ENCODER_CONFIG)) {
        *pdwSize = sizeof(MPEG_ENCODER_CONFIG);
        return E_FAIL;
    }
    MPEG_ENCODER_CONFIG config = {};
    m_Encoder.GetConfig(&config);
    CopyMemory(pcBlock, &config, sizeof config);
    *pdwSize = sizeof config;
    return S_OK;
}

STDMETHODIMP CMpegAudEnc::set_ParameterBlockSize(BYTE* pcBlock, DWORD dwSize)
{
    if (!pcBlock)
        return E_POINTER;
    if (dwSize != sizeof(MPEG_ENCODER_CONFIG))
        return E_FAIL;
    MPEG_ENCODER_CONFIG config;
    CopyMemory(&config, pcBlock, sizeof config);
    m_Encoder.SetConfig(config);
    return S_OK;
}

STDMETHODIMP CMpegAudEnc::DefaultAudioEncoderProperties()
{
    DbgTrace(3, "[CMpegAudEnc::DefaultAudioEncoderProperties]");
    CAutoLock lock(m_Encoder.Lock());
    WAVEFORMATEX input;
    if (!m_Encoder.GetInputType(&input))
        return E_FAIL;
    MPEG_ENCODER_CONFIG& c = m_Encoder.EditConfig();
    const MPEG_ENCODER_CONFIG defaults = DefaultEncoderConfig();
    const DWORD layer = c.lLayer, mode = c.ChMode;
    c = defaults;
    c.lLayer = layer;
    c.ChMode = mode;
    c.dwSampleRate = input.nSamplesPerSec;
    return S_OK;
}

STDMETHODIMP CMpegAudEnc::InputTypeDefined()
{
    CAutoLock lock(m_Encoder.Lock());
    return m_Encoder.IsInputTypeSet() ? S_OK : E_FAIL;
}

STDMETHODIMP CMpegAudEnc::ApplyChanges()
{
    DbgTrace(3, "[CMpegAudEnc::ApplyChanges]");
    if (!m_pOutput || !m_pOutput->IsConnected())
        return S_OK;
    return ReconnectOutput();
}
