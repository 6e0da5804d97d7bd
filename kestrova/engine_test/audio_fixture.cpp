#include "audio_fixture.h"

#include "peers.h"

#include <cwchar>

bool SetCaptureFormat(IBaseFilter* device, DWORD rate, WORD channels, WORD bits)
{
    IPin* out = PinOf(device, PINDIR_OUTPUT);
    IAMStreamConfig* config = nullptr;
    bool ok = out && SUCCEEDED(out->QueryInterface(IID_IAMStreamConfig, reinterpret_cast<void**>(&config)));
    AM_MEDIA_TYPE* type = nullptr;
    if (ok && SUCCEEDED(config->GetFormat(&type))) {
        WAVEFORMATEX* wave = reinterpret_cast<WAVEFORMATEX*>(type->pbFormat);
        wave->nSamplesPerSec = rate;
        wave->nChannels = channels;
        wave->wBitsPerSample = bits;
        wave->nBlockAlign = static_cast<WORD>(channels * bits / 8);
        wave->nAvgBytesPerSec = rate * wave->nBlockAlign;
        ok = SUCCEEDED(config->SetFormat(type));
        DeleteMediaType(type);
    }
    if (config)
        config->Release();
    if (out)
        out->Release();
    return ok;
}

bool SelectInput(IBaseFilter* device, const wchar_t* input)
{
    IEnumPins* pins = nullptr;
    device->EnumPins(&pins);
    IPin* pin = nullptr;
    bool found = false;
    while (pins->Next(1, &pin, nullptr) == S_OK) {
        IAMAudioInputMixer* mixer = nullptr;
        if (SUCCEEDED(pin->QueryInterface(IID_IAMAudioInputMixer, reinterpret_cast<void**>(&mixer)))) {
            PIN_INFO info;
            pin->QueryPinInfo(&info);
            info.pFilter->Release();
            bool wanted = wcscmp(info.achName, input) == 0;
            found |= wanted;
            mixer->put_Enable(wanted);
            mixer->Release();
        }
        pin->Release();
    }
    pins->Release();
    return found;
}

HRESULT STDMETHODCALLTYPE CManualClock::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IReferenceClock))
        return GetInterface(static_cast<IReferenceClock*>(this), ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

CSampleSource::CSampleSource(long size, long count)
{
    CreateMemoryAllocator(&m_allocator);
    ALLOCATOR_PROPERTIES props = {count, size, 1, 0}, granted;
    m_allocator->SetProperties(&props, &granted);
    m_allocator->Commit();
}

CSampleSource::~CSampleSource()
{
    m_allocator->Decommit();
    m_allocator->Release();
}

IMediaSample* CSampleSource::Make(const void* bytes, long length)
{
    IMediaSample* sample = nullptr;
    if (FAILED(m_allocator->GetBuffer(&sample, nullptr, nullptr, 0)))
        return nullptr;
    BYTE* data = nullptr;
    sample->GetPointer(&data);
    if (length)
        memcpy(data, bytes, static_cast<size_t>(length));
    sample->SetActualDataLength(length);
    return sample;
}
