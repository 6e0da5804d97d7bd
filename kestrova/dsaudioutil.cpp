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

// The audio capture devices for the combo-box helpers: S_FALSE for an empty category.
HRESULT AudioDeviceMonikers(IEnumMoniker** monikers)
{
    *monikers = nullptr;
    ICreateDevEnum* devices = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                                  reinterpret_cast<void**>(&devices));
    if (FAILED(hr)) {
        DbgTrace(1, "  Could nor create a device enumerator: hr=0x%x", Hr(hr));
        return hr;
    }
    hr = devices->CreateClassEnumerator(CLSID_AudioInputDeviceCategory, monikers, 0);
    devices->Release();
    if (hr != S_OK || !*monikers) {
        DbgTrace(1, "  Could not create a class enumerator: hr=0x%x", Hr(hr));
        return FAILED(hr) ? hr : S_FALSE;
    }
    return S_OK;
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
    IEnumMoniker* monikers = nullptr;
    HRESULT hr = AudioDeviceMonikers(&monikers);
    if (hr != S_OK)
        return FAILED(hr) ? hr : E_POINTER;
    DbgTrace(3, "  Enumerating audio devices...");
    IMoniker* moniker = nullptr;
    while (monikers->Next(1, &moniker, nullptr) == S_OK) {
        IPropertyBag* bag = nullptr;
        hr = moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, reinterpret_cast<void**>(&bag));
        if (FAILED(hr)) {
            DbgTrace(1, "  Could not bind moniker to storage IPropertyBag: hr=0x%x", Hr(hr));
        } else {
            VARIANT name;
            VariantInit(&name);
            if (SUCCEEDED(bag->Read(L"FriendlyName", &name, nullptr)) && name.vt == VT_BSTR && combo)
                combo->AddString(CString(name.bstrVal));
            VariantClear(&name);
            bag->Release();
        }
        moniker->Release();
    }
    monikers->Release();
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
    IEnumMoniker* monikers = nullptr;
    HRESULT hr = AudioDeviceMonikers(&monikers);
    if (hr != S_OK)
        return hr == S_FALSE ? E_FAIL : hr;
    hr = E_FAIL;
    IMoniker* moniker = nullptr;
    while (monikers->Next(1, &moniker, nullptr) == S_OK) {
        IPropertyBag* bag = nullptr;
        bool match = false;
        if (SUCCEEDED(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, reinterpret_cast<void**>(&bag)))) {
            VARIANT name;
            VariantInit(&name);
            match = SUCCEEDED(bag->Read(L"FriendlyName", &name, nullptr)) && name.vt == VT_BSTR &&
                    CString(name.bstrVal) == deviceName;
            VariantClear(&name);
            bag->Release();
        }
        if (match) {
            IBaseFilter* filter = nullptr;
            hr = moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&filter));
            if (SUCCEEDED(hr)) {
                hr = EnumAudioInputs(filter, selected, combo);
                filter->Release();
            }
            moniker->Release();
            break;
        }
        moniker->Release();
    }
    monikers->Release();
    return hr;
}

HRESULT GetAudioSourceByDeviceName(LPCWSTR deviceName, IBaseFilter** filter)
{
    DbgTrace(3, "[GetAudioSourceByDeviceName]");
    if (!filter)
        return E_POINTER;
    *filter = nullptr;
    ICreateDevEnum* devices = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                                  reinterpret_cast<void**>(&devices));
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could nor create a device enumerator, hr=0x%x", Hr(hr));
        return hr;
    }
    IEnumMoniker* monikers = nullptr;
    hr = devices->CreateClassEnumerator(CLSID_AudioInputDeviceCategory, &monikers, 0);
    devices->Release();
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not create a class enumerator, hr=0x%x", Hr(hr));
        return hr;
    }
    const CString wanted = deviceName ? CString(deviceName) : CString();
    IMoniker* moniker = nullptr;
    while (monikers && !*filter && monikers->Next(1, &moniker, nullptr) == S_OK) {
        IPropertyBag* bag = nullptr;
        hr = moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, reinterpret_cast<void**>(&bag));
        if (FAILED(hr)) {
            DbgTrace(1, "  Error: Could not bind moniker to storage IPropertyBag, hr=0x%x", Hr(hr));
            moniker->Release();
            continue;
        }
        bool take = deviceName == nullptr;
        if (!take) {
            VARIANT name;
            VariantInit(&name);
            if (SUCCEEDED(bag->Read(L"FriendlyName", &name, nullptr)) && name.vt == VT_BSTR)
                take = CString(name.bstrVal) == wanted;
            VariantClear(&name);
        }
        bag->Release();
        if (take) {
            hr = moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, reinterpret_cast<void**>(filter));
            if (FAILED(hr)) {
                DbgTrace(1, "  Error: BindToObject(), hr=0x%x", Hr(hr));
                *filter = nullptr;
                moniker->Release();
                break;
            }
        }
        moniker->Release();
    }
    if (monikers)
        monikers->Release();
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
    IEnumPins* pins = nullptr;
    HRESULT hr = filter->EnumPins(&pins);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not get IEnumPins, hr=0x%x", Hr(hr));
        return hr;
    }
    DbgTrace(3, "  Enumerating audio inputs...");
    const CString wanted(inputName);
    IPin* pin = nullptr;
    while (pins->Next(1, &pin, nullptr) == S_OK) {
        PIN_INFO info;
        if (SUCCEEDED(pin->QueryPinInfo(&info))) {
            if (info.pFilter)
                info.pFilter->Release();
            IAMAudioInputMixer* inputMixer = nullptr;
            if (info.dir == PINDIR_INPUT &&
                SUCCEEDED(pin->QueryInterface(IID_IAMAudioInputMixer, reinterpret_cast<void**>(&inputMixer)))) {
                if (CString(info.achName) == wanted) {
                    DbgTrace(3, "    Found.");
                    inputMixer->put_Enable(TRUE);
                    inputMixer->put_MixLevel(volume);
                    if (mixer) {
                        inputMixer->AddRef();
                        *mixer = inputMixer;
                    }
                } else {
                    inputMixer->put_Enable(FALSE);
                }
                inputMixer->Release();
            }
        }
        pin->Release();
    }
    pins->Release();
    return S_OK;
}

HRESULT SetAudioProperties(int rate, IBaseFilter* filter, int channels, int bytesPerSample, unsigned bufferMs)
{
    DbgTrace(3, "[SetAudioProperties]");
    const int samplesPerSec = AudioRateFromIndex(rate);
    channels = channels == 1 ? 1 : 2;
    bytesPerSample = bytesPerSample == 1 ? 1 : 2;
    const int bytesPerSec = samplesPerSec * channels * bytesPerSample;

    IPin* out = nullptr;
    HRESULT hr = GetPin(filter, PINDIR_OUTPUT, 0, &out);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not get output pin for audio input filter: hr=0x%x", Hr(hr));
        return hr;
    }
    IAMBufferNegotiation* negotiation = nullptr;
    hr = out->QueryInterface(IID_IAMBufferNegotiation, reinterpret_cast<void**>(&negotiation));
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not get IID_IAMBufferNegotiation interface for audio input filter, hr=0x%x",
                 Hr(hr));
        out->Release();
        return hr;
    }
    ALLOCATOR_PROPERTIES props;
    props.cBuffers = 6;
    props.cbBuffer = AudioBufferBytes(bufferMs, static_cast<unsigned>(bytesPerSec));
    props.cbAlign = channels * bytesPerSample;
    props.cbPrefix = 0;
    negotiation->SuggestAllocatorProperties(&props);
    negotiation->Release();

    IAMStreamConfig* config = nullptr;
    hr = out->QueryInterface(IID_IAMStreamConfig, reinterpret_cast<void**>(&config));
    out->Release();
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not get IID_IAMStreamConfig interface for  audio input filter, hr=0x%x", Hr(hr));
        return hr;
    }
    AM_MEDIA_TYPE* type = nullptr;
    hr = config->GetFormat(&type);
    if (FAILED(hr) || !type) {
        DbgTrace(1, "  Error: Could not get audio format for audio input filter, hr=0x%x", Hr(hr));
    } else {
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
    }
    config->Release();
    return S_OK;
}

HRESULT GetPin(IBaseFilter* filter, PIN_DIRECTION direction, int n, IPin** pin)
{
    if (!filter || !pin)
        return E_POINTER;
    *pin = nullptr;
    IEnumPins* pins = nullptr;
    HRESULT hr = filter->EnumPins(&pins);
    if (FAILED(hr))
        return hr;
    IPin* candidate = nullptr;
    while (pins->Next(1, &candidate, nullptr) == S_OK) {
        PIN_DIRECTION pinDirection;
        if (SUCCEEDED(candidate->QueryDirection(&pinDirection)) && pinDirection == direction && n-- == 0) {
            *pin = candidate;
            break;
        }
        candidate->Release();
    }
    pins->Release();
    return *pin ? S_OK : E_FAIL;
}

IPin* GetInPin(IBaseFilter* filter, int n)
{
    IPin* pin = nullptr;
    if (SUCCEEDED(GetPin(filter, PINDIR_INPUT, n, &pin)))
        pin->Release();
    return pin;
}

IPin* GetOutPin(IBaseFilter* filter, int n)
{
    IPin* pin = nullptr;
    if (SUCCEEDED(GetPin(filter, PINDIR_OUTPUT, n, &pin)))
        pin->Release();
    return pin;
}
