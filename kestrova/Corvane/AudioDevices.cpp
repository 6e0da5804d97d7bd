/*
 * Builds the list of audio capture devices through DirectShow's system device enumerator. Enum
 * turns each device moniker into a friendly name and a filter, and hands the filter to
 * ListAudioInputs, which walks its pins and passes the input names back through a callback.
 * EnumAudioInputs uses that callback to append to a string array. The finished entry is copied
 * into m_devices, which the accessors read, so references to its elements do not outlive the next
 * Enum or Free.
 */
#include "AudioDevices.h"

#include "dbg_util.h"

namespace
{

// HRESULT is a signed long; the cast gives the %x of the trace texts the unsigned int it expects.
unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

} // namespace

// Written out because CStringArray cannot be copied by the compiler's own copy operations; a new
// field must be added here and in operator=.
AudioDevice::AudioDevice(const AudioDevice& other) : strName(other.strName), nSelectedInput(other.nSelectedInput)
{
    inputs.Copy(other.inputs);
}

AudioDevice& AudioDevice::operator=(const AudioDevice& other)
{
    if (this != &other) {
        strName = other.strName;
        inputs.Copy(other.inputs);
        nSelectedInput = other.nSelectedInput;
    }
    return *this;
}

CAudioDevices::CAudioDevices()
{
    DbgTrace(3, "[CAudioDevices: Constructor]");
}

CAudioDevices::~CAudioDevices()
{
    DbgTrace(3, "[CAudioDevices: Destructor]");
    m_devices.RemoveAll();
}

void CAudioDevices::Free()
{
    DbgTrace(3, "[CAudioDevices::Free]");
    m_devices.RemoveAll();
}

// COM must be initialised on the calling thread. A device whose name cannot be read is skipped,
// while one whose filter or pins fail ends the run with that error; the devices added before it
// stay in the list.
HRESULT CAudioDevices::Enum()
{
    DbgTrace(3, "[CAudioDevices::Enum]");
    m_devices.RemoveAll();
    ICreateDevEnum* devices = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                                  reinterpret_cast<void**>(&devices));
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: CoCreateInstance(CLSID_SystemDeviceEnum, ...),  hr=0x%x", Hr(hr));
        return hr;
    }
    IEnumMoniker* monikers = nullptr;
    hr = devices->CreateClassEnumerator(CLSID_AudioInputDeviceCategory, &monikers, 0);
    devices->Release();
    // CreateClassEnumerator answers S_FALSE with a null enumerator when the category is empty, so
    // a machine without capture devices gets E_POINTER here, with an empty list.
    if (hr != S_OK || !monikers) {
        DbgTrace(1, "  Error: CreateClassEnumerator(CLSID_AudioInputDeviceCategory, ...), hr=0x%x", Hr(hr));
        return FAILED(hr) ? hr : E_POINTER;
    }
    DbgTrace(3, "  Enumerating audio devices...");
    IMoniker* moniker = nullptr;
    hr = S_OK;
    while (monikers->Next(1, &moniker, nullptr) == S_OK) {
        IPropertyBag* bag = nullptr;
        // Kept apart from hr, so that a skipped device does not change the result of the whole
        // run.
        HRESULT hrDevice = moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, reinterpret_cast<void**>(&bag));
        if (FAILED(hrDevice)) {
            DbgTrace(1, "  Error: BindToStorage(0, 0, IID_IPropertyBag, ...), hr=0x%x", Hr(hrDevice));
            moniker->Release();
            continue;
        }
        VARIANT name;
        // Read looks at the type already in the variant, so it must be VT_EMPTY beforehand.
        VariantInit(&name);
        hrDevice = bag->Read(L"FriendlyName", &name, nullptr);
        bag->Release();
        if (FAILED(hrDevice) || name.vt != VT_BSTR) {
            DbgTrace(1, "  Could not read \"FriendlyName\" property: hr=0x%x", Hr(hrDevice));
            VariantClear(&name);
            moniker->Release();
            continue;
        }
        AudioDevice device;
        // The text is copied before VariantClear frees the BSTR.
        device.strName = CString(name.bstrVal);
        VariantClear(&name);
        DbgTrace(3, "  >>> Device: %s", static_cast<LPCTSTR>(device.strName));
        IBaseFilter* filter = nullptr;
        hrDevice = moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&filter));
        moniker->Release();
        if (FAILED(hrDevice)) {
            DbgTrace(1, "  Error: BindToStorage(0, 0, IID_IBaseFilter, ...), hr=0x%x", Hr(hrDevice));
            hr = hrDevice;
            break;
        }
        hrDevice = EnumAudioInputs(filter, &device.nSelectedInput, device.inputs);
        filter->Release();
        if (FAILED(hrDevice)) {
            hr = hrDevice;
            break;
        }
        // Add copies the device, so its name, inputs and selection must be complete by now.
        m_devices.Add(device);
    }
    monikers->Release();
    return hr;
}

HRESULT CAudioDevices::EnumAudioInputs(IBaseFilter* filter, int* selected, CStringArray& names)
{
    return ListAudioInputs(filter, selected, FALSE, [&names](const CString& name) { names.Add(name); });
}

// Position 0 is also the answer when no mixer is enabled, so it does not prove that the first
// input is on. With inputs 0, 1 and 2 of which 1 and 2 report enabled, the result is 2.
HRESULT ListAudioInputs(IBaseFilter* filter, int* selected, BOOL comboForm,
                        const std::function<void(const CString&)>& add)
{
    if (!filter)
        return E_POINTER;
    IEnumPins* pins = nullptr;
    HRESULT hr = filter->EnumPins(&pins);
    if (FAILED(hr)) {
        if (comboForm)
            DbgTrace(1, "  Could not get IEnumPins: hr=0x%x", Hr(hr));
        else
            DbgTrace(1, "  Error: EnumPins(), hr=0x%x", Hr(hr));
        return hr;
    }
    *selected = 0;
    DbgTrace(3, "  Enumerating audio inputs...");
    int position = 0;
    IPin* pin = nullptr;
    while (pins->Next(1, &pin, nullptr) == S_OK) {
        PIN_DIRECTION direction;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == PINDIR_INPUT) {
            PIN_INFO info;
            HRESULT hrPin = pin->QueryPinInfo(&info);
            if (FAILED(hrPin)) {
                if (comboForm)
                    DbgTrace(1, "  Could not get pin info: hr=0x%x", Hr(hrPin));
                else
                    DbgTrace(1, "  Error: QueryPinInfo(),  hr=0x%x", Hr(hrPin));
            } else {
                // QueryPinInfo adds a reference to the owning filter, which the caller must
                // release or the filter stays alive.
                if (info.pFilter)
                    info.pFilter->Release();
                CString inputName(info.achName);
                if (!comboForm)
                    DbgTrace(3, "  > Input: %s", static_cast<LPCTSTR>(inputName));
                add(inputName);
                IAMAudioInputMixer* mixer = nullptr;
                // A pin without a mixer interface is still listed by name but cannot become the
                // selected one.
                if (FAILED(pin->QueryInterface(IID_IAMAudioInputMixer, reinterpret_cast<void**>(&mixer)))) {
                    DbgTrace(1, "  Could not get IAMAudioInputMixer interface!");
                } else {
                    BOOL enabled = FALSE;
                    if (SUCCEEDED(mixer->get_Enable(&enabled)) && enabled)
                        *selected = position;
                    mixer->Release();
                }
            }
            // Advances for an unreadable input as well: the position counts input pins, not the
            // names given to add.
            ++position;
        }
        pin->Release();
    }
    pins->Release();
    return S_OK;
}
