#include <afxwin.h>

#include "dsaudioutil.h"

#include "AudioDevices.h"
#include "dbg_util.h"

namespace
{

unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

// The audio capture devices: S_FALSE for an empty category. The combo-box helpers trace
// an empty category like a failure; the filter lookup traces its failures as errors.
HRESULT AudioDeviceMonikers(ComPtr<IEnumMoniker>& monikers, BOOL comboForm)
{
    ComPtr<ICreateDevEnum> devices;
    HRESULT hr = devices.CoCreate(CLSID_SystemDeviceEnum, IID_ICreateDevEnum);
    if (FAILED(hr)) {
        DbgTrace(1,
                 comboForm ? "  Could nor create a device enumerator: hr=0x%x"
                           : "  Error: Could nor create a device enumerator, hr=0x%x",
                 Hr(hr));
        return hr;
    }
    hr = devices->CreateClassEnumerator(CLSID_AudioInputDeviceCategory, monikers.Out(), 0);
    if (FAILED(hr) || (comboForm && (hr != S_OK || !monikers)))
        DbgTrace(1,
                 comboForm ? "  Could not create a class enumerator: hr=0x%x"
                           : "  Error: Could not create a class enumerator, hr=0x%x",
                 Hr(hr));
    if (FAILED(hr))
        return hr;
    return hr == S_OK && monikers ? S_OK : S_FALSE;
}

// The friendly name of a device; FALSE when its properties cannot be read.
BOOL ReadFriendlyName(IPropertyBag* bag, CString& name)
{
    VARIANT value;
    VariantInit(&value);
    const BOOL read = SUCCEEDED(bag->Read(L"FriendlyName", &value, nullptr)) && value.vt == VT_BSTR;
    if (read)
        name = CString(value.bstrVal);
    VariantClear(&value);
    return read;
}

} // namespace

int AudioRateFromIndex(int rate)
{
    switch (rate) {
    case 0:
    case 8000:
        return 8000;
    case 1:
    case 11025:
        return 11025;
    case 2:
    case 22050:
        return 22050;
    default:
        return 44100;
    }
}

long AudioBufferBytes(unsigned bufferMs, unsigned bytesPerSec)
{
    if (bufferMs < 50)
        bufferMs = 50;
    if (bufferMs > 500)
        bufferMs = 500;
    // bufferMs / 1000 x bytes per second, in whole numbers so that it is not 0.
    return static_cast<long>(static_cast<ULONGLONG>(bufferMs) * bytesPerSec / 1000);
}

HRESULT EnumAudioDevices(CComboBox* combo)
{
    DbgTrace(3, "[EnumAudioDevices]");
    ComPtr<IEnumMoniker> monikers;
    HRESULT hr = AudioDeviceMonikers(monikers, TRUE);
    if (hr != S_OK)
        return FAILED(hr) ? hr : E_POINTER;
    DbgTrace(3, "  Enumerating audio devices...");
    ComPtr<IMoniker> moniker;
    while (monikers->Next(1, moniker.Out(), nullptr) == S_OK) {
        ComPtr<IPropertyBag> bag;
        hr = moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, bag.OutVoid());
        CString name;
        if (FAILED(hr))
            DbgTrace(1, "  Could not bind moniker to storage IPropertyBag: hr=0x%x", Hr(hr));
        else if (ReadFriendlyName(bag, name) && combo)
            combo->AddString(name);
    }
    return S_OK;
}

HRESULT EnumAudioInputs(IBaseFilter* filter, int* selected, CComboBox* combo)
{
    return ListAudioInputs(filter, selected, TRUE, [combo](const CString& name) {
        if (combo)
            combo->AddString(name);
    });
}

HRESULT EnumAudioInputs2(LPCSTR deviceName, CComboBox* combo, int* selected)
{
    if (!deviceName) {
        DbgTrace(3, "[EnumAudioInputs2]: Error, Device Name: null");
        return E_POINTER;
    }
    DbgTrace(3, "[EnumAudioInputs2]: \"%s\"", deviceName);
    *selected = 0;
    ComPtr<IEnumMoniker> monikers;
    HRESULT hr = AudioDeviceMonikers(monikers, TRUE);
    if (hr != S_OK)
        return hr == S_FALSE ? E_FAIL : hr;
    ComPtr<IMoniker> moniker;
    while (monikers->Next(1, moniker.Out(), nullptr) == S_OK) {
        ComPtr<IPropertyBag> bag;
        CString name;
        if (FAILED(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, bag.OutVoid())) ||
            !ReadFriendlyName(bag, name) || name != deviceName)
            continue;
        ComPtr<IBaseFilter> filter;
        hr = moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, filter.OutVoid());
        return SUCCEEDED(hr) ? EnumAudioInputs(filter, selected, combo) : hr;
    }
    return E_FAIL;
}

HRESULT GetAudioSourceByDeviceName(LPCWSTR deviceName, IBaseFilter** filter)
{
    DbgTrace(3, "[GetAudioSourceByDeviceName]");
    if (!filter)
        return E_POINTER;
    *filter = nullptr;
    ComPtr<IEnumMoniker> monikers;
    HRESULT hr = AudioDeviceMonikers(monikers, FALSE);
    if (FAILED(hr))
        return hr;
    const CString wanted = deviceName ? CString(deviceName) : CString();
    ComPtr<IMoniker> moniker;
    while (monikers && monikers->Next(1, moniker.Out(), nullptr) == S_OK) {
        ComPtr<IPropertyBag> bag;
        hr = moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, bag.OutVoid());
        if (FAILED(hr)) {
            DbgTrace(1, "  Error: Could not bind moniker to storage IPropertyBag, hr=0x%x", Hr(hr));
            continue;
        }
        CString name;
        if (!ReadFriendlyName(bag, name) || (deviceName && name != wanted))
            continue;
        hr = moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, reinterpret_cast<void**>(filter));
        if (FAILED(hr)) {
            DbgTrace(1, "  Error: BindToObject(), hr=0x%x", Hr(hr));
            *filter = nullptr;
        }
        break;
    }
    if (*filter)
        return S_OK;
    DbgTrace(1, "  Error: Could not get an audio source filter!");
    return E_FAIL;
}

HRESULT SetAudioInput(IBaseFilter* filter, BSTR inputName, IAMAudioInputMixer** mixer, double volume)
{
    DbgTrace(3, "[SetAudioInput]");
    if (!inputName) {
        DbgTrace(1, "  Error: bstrInputName == NULL !");
        return E_POINTER;
    }
    if (!filter)
        return E_POINTER;
    ComPtr<IEnumPins> pins;
    HRESULT hr = filter->EnumPins(pins.Out());
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not get IEnumPins, hr=0x%x", Hr(hr));
        return hr;
    }
    DbgTrace(3, "  Enumerating audio inputs...");
    const CString wanted(inputName);
    ComPtr<IPin> pin;
    while (pins->Next(1, pin.Out(), nullptr) == S_OK) {
        PIN_INFO info;
        if (FAILED(pin->QueryPinInfo(&info)))
            continue;
        if (info.pFilter)
            info.pFilter->Release();
        ComPtr<IAMAudioInputMixer> inputMixer;
        if (info.dir != PINDIR_INPUT || FAILED(pin.QueryInterface(IID_IAMAudioInputMixer, inputMixer)))
            continue;
        if (CString(info.achName) == wanted) {
            DbgTrace(3, "    Found.");
            inputMixer->put_Enable(TRUE);
            inputMixer->put_MixLevel(volume);
            if (mixer)
                *mixer = ComPtr<IAMAudioInputMixer>(inputMixer).Detach();
        } else {
            inputMixer->put_Enable(FALSE);
        }
    }
    return S_OK;
}

HRESULT SetAudioProperties(int rate, IBaseFilter* filter, int channels, int bytesPerSample, unsigned bufferMs)
{
    DbgTrace(3, "[SetAudioProperties]");
    const int samplesPerSec = AudioRateFromIndex(rate);
    channels = channels == 1 ? 1 : 2;
    bytesPerSample = bytesPerSample == 1 ? 1 : 2;
    const int bytesPerSec = samplesPerSec * channels * bytesPerSample;

    ComPtr<IPin> out;
    HRESULT hr = GetPin(filter, PINDIR_OUTPUT, 0, out.Out());
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not get output pin for audio input filter: hr=0x%x", Hr(hr));
        return hr;
    }
    ComPtr<IAMBufferNegotiation> negotiation;
    hr = out.QueryInterface(IID_IAMBufferNegotiation, negotiation);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not get IID_IAMBufferNegotiation interface for audio input filter, hr=0x%x",
                 Hr(hr));
        return hr;
    }
    ALLOCATOR_PROPERTIES props;
    props.cBuffers = 6;
    props.cbBuffer = AudioBufferBytes(bufferMs, static_cast<unsigned>(bytesPerSec));
    props.cbAlign = channels * bytesPerSample;
    props.cbPrefix = 0;
    negotiation->SuggestAllocatorProperties(&props);

    ComPtr<IAMStreamConfig> config;
    hr = out.QueryInterface(IID_IAMStreamConfig, config);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not get IID_IAMStreamConfig interface for  audio input filter, hr=0x%x", Hr(hr));
        return hr;
    }
    AM_MEDIA_TYPE* type = nullptr;
    hr = config->GetFormat(&type);
    if (FAILED(hr) || !type) {
        DbgTrace(1, "  Error: Could not get audio format for audio input filter, hr=0x%x", Hr(hr));
        return S_OK;
    }
    if (type->pbFormat && type->cbFormat >= sizeof(WAVEFORMAT) + sizeof(WORD)) {
        WAVEFORMATEX* wave = reinterpret_cast<WAVEFORMATEX*>(type->pbFormat);
        wave->nSamplesPerSec = static_cast<DWORD>(samplesPerSec);
        wave->nAvgBytesPerSec = static_cast<DWORD>(bytesPerSec);
        wave->nChannels = static_cast<WORD>(channels);
        wave->wBitsPerSample = static_cast<WORD>(bytesPerSample * 8);
        wave->nBlockAlign = static_cast<WORD>(channels * bytesPerSample);
        config->SetFormat(type);
    }
    DeleteMediaType(type);
    return S_OK;
}

HRESULT GetPin(IBaseFilter* filter, PIN_DIRECTION direction, int n, IPin** pin)
{
    return FindPin(filter, direction, n, pin);
}

// The pin of the filter without a reference: the filter keeps its pins for its lifetime.
IPin* GetInPin(IBaseFilter* filter, int n)
{
    return FindPin(filter, PINDIR_INPUT, n).Get();
}

IPin* GetOutPin(IBaseFilter* filter, int n)
{
    return FindPin(filter, PINDIR_OUTPUT, n).Get();
}
