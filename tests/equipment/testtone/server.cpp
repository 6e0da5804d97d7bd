// Test equipment: an audio capture device with named inputs, each with a mixer,
// whose "Line In" carries a 1 kHz tone (the other inputs the default waveIn
// device's signal). Registered in the test prefix only, under the audio input
// category as "Kestrova Test Tone".
#include "audiocapture.h"

namespace
{

// {2B7C5E10-6A1D-4C3E-8F21-9D5A4B3C2E11}
const CLSID CLSID_KvTestTone = {0x2b7c5e10, 0x6a1d, 0x4c3e, {0x8f, 0x21, 0x9d, 0x5a, 0x4b, 0x3c, 0x2e, 0x11}};
const WCHAR kName[] = L"Kestrova Test Tone";

const AudioInputLine g_lines[] = {
    {L"Microphone", false, true},
    {L"Line In", true, false},
    {L"CD Audio", false, false},
};

CUnknown* CALLBACK CreateToneDevice(LPUNKNOWN outer, HRESULT* phr)
{
    return new (std::nothrow) CAudioCapture(outer, CLSID_KvTestTone, g_lines, 3, phr);
}

} // namespace

const CFactoryTemplate g_Templates[] = {{kName, &CLSID_KvTestTone, CreateToneDevice}};
const int g_cTemplates = 1;

// The device's entry in the audio input category.
HRESULT RegisterServerExtras(BOOL registerIt)
{
    HRESULT hrCom = CoInitialize(nullptr);
    IFilterMapper2* mapper = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                                  reinterpret_cast<void**>(&mapper));
    if (SUCCEEDED(hr)) {
        if (registerIt) {
            REGFILTER2 info = {};
            info.dwVersion = 1;
            info.dwMerit = MERIT_DO_NOT_USE;
            hr =
                mapper->RegisterFilter(CLSID_KvTestTone, kName, nullptr, &CLSID_AudioInputDeviceCategory, kName, &info);
        } else {
            hr = mapper->UnregisterFilter(&CLSID_AudioInputDeviceCategory, kName, CLSID_KvTestTone);
        }
        mapper->Release();
    }
    if (SUCCEEDED(hrCom))
        CoUninitialize();
    return hr;
}
