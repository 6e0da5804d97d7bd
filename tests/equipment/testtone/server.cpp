// Test equipment: two audio capture devices with named inputs, each with a mixer. On
// "Kestrova Test Tone" the input "Line In" carries a steady 1 kHz tone; on "Kestrova Test
// Microphone" the input "Microphone" carries the tone in pulses, as a voice comes and goes,
// and "Microphone Rear" is quiet. The other inputs carry the default waveIn device's signal.
// Registered in the test prefix only, under the audio input category.
#include "audiocapture.h"

namespace
{

// {2B7C5E10-6A1D-4C3E-8F21-9D5A4B3C2E11}
const CLSID CLSID_KvTestTone = {0x2b7c5e10, 0x6a1d, 0x4c3e, {0x8f, 0x21, 0x9d, 0x5a, 0x4b, 0x3c, 0x2e, 0x11}};
// {2B7C5E10-6A1D-4C3E-8F21-9D5A4B3C2E12}
const CLSID CLSID_KvTestMicrophone = {0x2b7c5e10, 0x6a1d, 0x4c3e, {0x8f, 0x21, 0x9d, 0x5a, 0x4b, 0x3c, 0x2e, 0x12}};
const WCHAR kToneName[] = L"Kestrova Test Tone";
const WCHAR kMicrophoneName[] = L"Kestrova Test Microphone";

const AudioInputLine g_toneLines[] = {
    {L"Microphone", false, true, false},
    {L"Line In", true, false, false},
    {L"CD Audio", false, false, false},
};

const AudioInputLine g_microphoneLines[] = {
    {L"Line In", false, true, false},
    {L"Microphone Rear", false, false, false},
    {L"Microphone", true, false, true},
};

CUnknown* CALLBACK CreateToneDevice(LPUNKNOWN outer, HRESULT* phr)
{
    return new (std::nothrow) CAudioCapture(outer, CLSID_KvTestTone, g_toneLines, 3, phr);
}

CUnknown* CALLBACK CreateMicrophoneDevice(LPUNKNOWN outer, HRESULT* phr)
{
    return new (std::nothrow) CAudioCapture(outer, CLSID_KvTestMicrophone, g_microphoneLines, 3, phr);
}

} // namespace

const CFactoryTemplate g_Templates[] = {
    {kToneName, &CLSID_KvTestTone, CreateToneDevice},
    {kMicrophoneName, &CLSID_KvTestMicrophone, CreateMicrophoneDevice},
};
const int g_cTemplates = 2;

// The devices' entries in the audio input category.
HRESULT RegisterServerExtras(BOOL registerIt)
{
    HRESULT hrCom = CoInitialize(nullptr);
    IFilterMapper2* mapper = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                                  reinterpret_cast<void**>(&mapper));
    for (int i = 0; i < g_cTemplates && SUCCEEDED(hr); ++i) {
        const CFactoryTemplate& device = g_Templates[i];
        if (registerIt) {
            REGFILTER2 info = {};
            info.dwVersion = 1;
            info.dwMerit = MERIT_DO_NOT_USE;
            hr = mapper->RegisterFilter(*device.m_ClsID, device.m_Name, nullptr, &CLSID_AudioInputDeviceCategory,
                                        device.m_Name, &info);
        } else {
            hr = mapper->UnregisterFilter(&CLSID_AudioInputDeviceCategory, device.m_Name, *device.m_ClsID);
        }
    }
    if (mapper)
        mapper->Release();
    if (SUCCEEDED(hrCom))
        CoUninitialize();
    return hr;
}
