#include "VolumeMeterFilter.h"

#include "WaveFormat.h"
#include "dbg_util.h"

const CLSID CLSID_VolumeMeterFilter = {0x6c84af75, 0xd96e, 0x4b33, {0x82, 0x99, 0x6a, 0xdd, 0x31, 0x8b, 0x3f, 0x73}};

CVolumeMeterFilter::CVolumeMeterFilter(HRESULT* phr)
    : CTransInPlaceFilter(TEXT(""), nullptr, CLSID_VolumeMeterFilter, phr, true), m_hTargetWnd(nullptr), m_format(),
      m_nNoiseFloor(100)
{
    DbgTrace(3, "[CVolumeMeterFilter: Constructor]");
}

HRESULT STDMETHODCALLTYPE CVolumeMeterFilter::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    return CTransInPlaceFilter::NonDelegatingQueryInterface(riid, ppv);
}

BOOL CVolumeMeterFilter::CanPerformTransform(const CMediaType* type)
{
    DbgTrace(3, "[CVolumeMeterFilter::CanPerformTransform]");
    BOOL result = IsPcmWaveFormat(type);
    if (!result && type && IsEqualGUID(*type->FormatType(), FORMAT_WaveFormatEx) && type->Format())
        DbgTrace(1, "  Error: format tag 0x%04x is not PCM",
                 static_cast<unsigned>(reinterpret_cast<const WAVEFORMATEX*>(type->Format())->wFormatTag));
    DbgTrace(7, "  Result: %s", result ? "TRUE" : "FALSE");
    return result;
}

HRESULT CVolumeMeterFilter::CheckInputType(const CMediaType* type)
{
    DbgTrace(3, "[CVolumeMeterFilter::CheckInputType]");
    if (CanPerformTransform(type)) {
        DbgTrace(3, "  Media Type: OK");
        return S_OK;
    }
    DbgTrace(1, "  Media Type: Not Accepted!");
    return VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CVolumeMeterFilter::CompleteConnect(PIN_DIRECTION direction, IPin* receivePin)
{
    DbgTrace(3, "[CVolumeMeterFilter::CompleteConnect]");
    HRESULT hr = CTransInPlaceFilter::CompleteConnect(direction, receivePin);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: could not complete connect hr=0x%x", static_cast<unsigned>(hr));
        return hr;
    }
    if (direction == PINDIR_INPUT) {
        DbgTrace(3, "  Direction: PINDIR_INPUT");
        if (!GetAudioFormat(&m_format)) {
            DbgTrace(1, "  Error: could not get audio format!");
            return E_FAIL;
        }
        LogAudioFormat();
    }
    return S_OK;
}

BOOL CVolumeMeterFilter::GetAudioFormat(WAVEFORMATEX* format)
{
    DbgTrace(3, "[CVolumeMeterFilter::GetAudioFormat]");
    if (CopyWaveFormat(m_pInput->CurrentMediaType(), format))
        return TRUE;
    DbgTrace(1, "  Error: Unknown audio format!");
    return FALSE;
}

void CVolumeMeterFilter::LogAudioFormat()
{
    TraceWaveFormat(m_format);
}

HRESULT CVolumeMeterFilter::Transform(IMediaSample* sample)
{
    if (m_format.wBitsPerSample != 16)
        return S_OK;
    BYTE* data = nullptr;
    if (FAILED(sample->GetPointer(&data)))
        return S_OK;
    const long length = sample->GetActualDataLength();
    const short* values = reinterpret_cast<const short*>(data);
    const long quarter = (length / 2) / 4;
    for (int k = 0; k < 4; ++k) {
        int peak = 0;
        for (long i = k * quarter; i < (k + 1) * quarter; ++i) {
            int magnitude = values[i] < 0 ? -static_cast<int>(values[i]) : values[i];
            if (magnitude > peak)
                peak = magnitude;
        }
        unsigned level = static_cast<unsigned>(peak / 32767.0 * 100.0);
        if (level > 100)
            level = 100;
        if (level < m_nNoiseFloor)
            m_nNoiseFloor = level;
        const unsigned reading = level - m_nNoiseFloor;
        HWND target = m_hTargetWnd;
        if (target && IsWindow(target))
            PostMessageA(target, WM_VOLUMELEVEL, 0, static_cast<LPARAM>(reading));
    }
    return S_OK;
}

STDMETHODIMP CVolumeMeterFilter::Stop()
{
    DbgTrace(3, "[CVolumeMeterFilter::Stop]");
    return CTransInPlaceFilter::Stop();
}
