// The audio device list and utilities on the test prefix's devices: names and
// inputs, finding a device by name, choosing and levelling an input, the capture
// format and buffer, the pin helpers and the combo-box helpers.
#include <afxwin.h>

#include <gtest/gtest.h>

#include "AudioDevices.h"
#include "dsaudioutil.h"
#include "peers.h"

namespace
{

// The result points into the list, so it is dead after Free(); null when no name matches.
const AudioDevice* Find(const CAudioDevices& devices, LPCTSTR name)
{
    for (INT_PTR i = 0; i < devices.GetSize(); ++i)
        if (devices[i].strName == name)
            return &devices[i];
    return nullptr;
}

// The input's name serves as the pin id for FindPin, so it has to match an existing pin. Both
// interfaces are released again, and the caller keeps its own reference to the filter.
BOOL Enabled(IBaseFilter* filter, const wchar_t* input, double* level = nullptr)
{
    IPin* pin = nullptr;
    filter->FindPin(input, &pin);
    IAMAudioInputMixer* mixer = nullptr;
    pin->QueryInterface(IID_IAMAudioInputMixer, reinterpret_cast<void**>(&mixer));
    BOOL enabled = FALSE;
    mixer->get_Enable(&enabled);
    if (level)
        mixer->get_MixLevel(level);
    mixer->Release();
    pin->Release();
    return enabled;
}

class AudioDevices : public ::testing::Test
{
protected:
    // A fixture member outlives the test body's locals, so CAudioDevices and the combo box go
    // before it.
    ComScope com;
};

} // namespace

TEST_F(AudioDevices, ListHoldsDevicesWithTheirInputs)
{
    CAudioDevices devices;
    ASSERT_EQ(S_OK, devices.Enum());
    const AudioDevice* tone = Find(devices, "Kestrova Test Tone");
    ASSERT_NE(nullptr, tone);
    ASSERT_EQ(3, tone->inputs.GetSize());
    EXPECT_EQ(CString("Microphone"), tone->inputs[0]);
    EXPECT_EQ(CString("Line In"), tone->inputs[1]);
    EXPECT_EQ(CString("CD Audio"), tone->inputs[2]);
    EXPECT_EQ(0, tone->nSelectedInput);
    const AudioDevice* system = Find(devices, "Null Input");
    ASSERT_NE(nullptr, system);
    EXPECT_EQ(1, system->inputs.GetSize());

    // Records are copied by value.
    AudioDevice copy = *tone;
    EXPECT_EQ(3, copy.inputs.GetSize());
    // tone points into the list and must not be used after this; the copy has to own its strings
    // to answer the last check.
    devices.Free();
    EXPECT_EQ(0, devices.GetSize());
    EXPECT_EQ(CString("Line In"), copy.inputs[1]);
}

TEST_F(AudioDevices, SourceByNameIsExactAndCaseSensitive)
{
    IBaseFilter* filter = nullptr;
    ASSERT_EQ(S_OK, GetAudioSourceByDeviceName(L"Kestrova Test Tone", &filter));
    ASSERT_NE(nullptr, filter);
    filter->Release();
    // filter still holds the released address from the first call, so the null below shows that a
    // failed search clears the out pointer.
    EXPECT_EQ(E_FAIL, GetAudioSourceByDeviceName(L"kestrova test tone", &filter));
    EXPECT_EQ(nullptr, filter);
    ASSERT_EQ(S_OK, GetAudioSourceByDeviceName(nullptr, &filter)); // the first device
    filter->Release();
}

TEST_F(AudioDevices, SetAudioInputEnablesOneAndDisablesTheRest)
{
    IBaseFilter* filter = nullptr;
    ASSERT_EQ(S_OK, GetAudioSourceByDeviceName(L"Kestrova Test Tone", &filter));
    IAMAudioInputMixer* mixer = nullptr;
    BSTR line = SysAllocString(L"Line In");
    // The mixer comes back with a reference for the caller to release. 0.25 is exact in binary, so
    // the level can be compared for equality.
    ASSERT_EQ(S_OK, SetAudioInput(filter, line, &mixer, 0.25));
    ASSERT_NE(nullptr, mixer);
    mixer->Release();
    double level = 0;
    EXPECT_TRUE(Enabled(filter, L"Line In", &level));
    EXPECT_EQ(0.25, level);
    EXPECT_FALSE(Enabled(filter, L"Microphone"));

    int selected = -1;
    CStringArray names;
    CAudioDevices devices;
    EXPECT_EQ(S_OK, devices.EnumAudioInputs(filter, &selected, names));
    EXPECT_EQ(1, selected);

    BSTR none = SysAllocString(L"Line in"); // no input has that name
    // An unmatched name is no error: S_OK comes back, and Line In, on until now, is switched off
    // as well.
    EXPECT_EQ(S_OK, SetAudioInput(filter, none, nullptr, 1.0));
    EXPECT_FALSE(Enabled(filter, L"Line In"));
    EXPECT_FALSE(Enabled(filter, L"Microphone"));
    names.RemoveAll();
    devices.EnumAudioInputs(filter, &selected, names);
    // An enabled Microphone, the input at index 0, would give 0 too; the check on it above tells
    // the cases apart.
    EXPECT_EQ(0, selected); // none enabled
    EXPECT_EQ(E_POINTER, SetAudioInput(filter, nullptr, nullptr, 1.0));
    SysFreeString(line);
    SysFreeString(none);
    filter->Release();
}

TEST_F(AudioDevices, CaptureFormatAndBufferFromTheSettings)
{
    // The argument may be an index or a rate: 1 gives 11025, 22050 stands for itself, and 48000
    // ends at 44100.
    EXPECT_EQ(8000, AudioRateFromIndex(0));
    EXPECT_EQ(11025, AudioRateFromIndex(1));
    EXPECT_EQ(22050, AudioRateFromIndex(22050));
    EXPECT_EQ(44100, AudioRateFromIndex(3));
    EXPECT_EQ(44100, AudioRateFromIndex(48000));
    // The buffer is a tenth of a second's bytes, not 0 (whole-number division by 1000 first would give 0).
    EXPECT_EQ(4410, AudioBufferBytes(100, 44100));
    // The milliseconds are limited before the bytes are worked out: 20 counts as 50, so 44100 * 50
    // / 1000 = 2205, and 2000 counts as 500, so 176400 / 2 = 88200.
    EXPECT_EQ(2205, AudioBufferBytes(20, 44100));     // at least 50 ms
    EXPECT_EQ(88200, AudioBufferBytes(2000, 176400)); // at most 500 ms
    EXPECT_EQ(15435, AudioBufferBytes(350, 44100));   // exact: 0.35 in binary would lose a byte

    IBaseFilter* filter = nullptr;
    ASSERT_EQ(S_OK, GetAudioSourceByDeviceName(L"Kestrova Test Tone", &filter));
    ASSERT_EQ(S_OK, SetAudioProperties(1, filter, 2, 1, 100));
    // GetOutPin adds no reference, so out isn't released below and is used only while the filter
    // is held.
    IPin* out = GetOutPin(filter, 0);
    ASSERT_NE(nullptr, out);
    IAMStreamConfig* config = nullptr;
    out->QueryInterface(IID_IAMStreamConfig, reinterpret_cast<void**>(&config));
    AM_MEDIA_TYPE* type = nullptr;
    // GetFormat allocates the type for the caller, hence DeleteMediaType. The expected numbers
    // hang together: 2 channels of 8 bits make 2 bytes a frame, and 11025 * 2 = 22050 bytes a
    // second.
    ASSERT_EQ(S_OK, config->GetFormat(&type));
    const WAVEFORMATEX* wave = reinterpret_cast<WAVEFORMATEX*>(type->pbFormat);
    EXPECT_EQ(11025u, wave->nSamplesPerSec);
    EXPECT_EQ(2, wave->nChannels);
    EXPECT_EQ(8, wave->wBitsPerSample);
    EXPECT_EQ(2, wave->nBlockAlign);
    EXPECT_EQ(22050u, wave->nAvgBytesPerSec);
    DeleteMediaType(type);
    config->Release();
    filter->Release();
}

TEST_F(AudioDevices, PinHelpers)
{
    IBaseFilter* filter = nullptr;
    ASSERT_EQ(S_OK, GetAudioSourceByDeviceName(L"Kestrova Test Tone", &filter));
    IPin* pin = nullptr;
    EXPECT_EQ(E_POINTER, GetPin(nullptr, PINDIR_INPUT, 0, &pin));
    ASSERT_EQ(S_OK, GetPin(filter, PINDIR_INPUT, 2, &pin));
    PIN_INFO info;
    // QueryPinInfo adds a reference to the owning filter, which would leak without the Release.
    pin->QueryPinInfo(&info);
    info.pFilter->Release();
    EXPECT_STREQ(L"CD Audio", info.achName);
    pin->Release();
    EXPECT_EQ(E_FAIL, GetPin(filter, PINDIR_INPUT, 3, &pin));
    EXPECT_EQ(nullptr, GetOutPin(filter, 1));
    // Taken just before the call, so that a difference points to GetInPin.
    const ULONG count = RefCount(filter);
    EXPECT_NE(nullptr, GetInPin(filter, 0));
    EXPECT_EQ(count, RefCount(filter)); // the helpers keep no reference
    filter->Release();
}

TEST_F(AudioDevices, ComboBoxHelpersFillTheList)
{
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    // Without CBS_SORT the items keep the order they were added in, so index 1 below can be
    // checked for Line In.
    HWND box = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 200, 200, parent, nullptr, nullptr,
                               nullptr);
    CComboBox combo;
    combo.Attach(box);
    ASSERT_EQ(S_OK, EnumAudioDevices(&combo));
    EXPECT_GE(combo.FindStringExact(-1, "Kestrova Test Tone"), 0);
    int count = combo.GetCount();
    combo.ResetContent();
    // Starts at -1 so that the 0 expected later must have been written by the call.
    int selected = -1;
    ASSERT_EQ(S_OK, EnumAudioInputs2("Kestrova Test Tone", &combo, &selected));
    EXPECT_EQ(3, combo.GetCount());
    CString second;
    combo.GetLBText(1, second);
    EXPECT_EQ(CString("Line In"), second);
    EXPECT_EQ(0, selected);
    EXPECT_EQ(E_FAIL, EnumAudioInputs2("No Such Device", &combo, &selected));
    EXPECT_EQ(E_POINTER, EnumAudioInputs2(nullptr, &combo, &selected));
    EXPECT_GT(count, 1);
    // The CComboBox destructor would destroy a window still attached; the box goes with its parent
    // instead.
    combo.Detach();
    DestroyWindow(parent);
}
