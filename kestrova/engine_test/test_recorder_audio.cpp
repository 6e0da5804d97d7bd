// The recorder's audio capture devices and the sound branch of its graph, over the test
// prefix's devices (the tone device has three inputs).
#include <gtest/gtest.h>

#include "QVScrRec.h"
#include "engine_support.h"
#include "VideoRecorder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// Takes ownership of the string: the text is copied and the BSTR freed, so the caller must not
// touch it afterwards. Null gives empty text. This lets one BSTR variable serve several getters in
// turn.
std::wstring Take(BSTR bstr)
{
    std::wstring text = bstr ? bstr : L"";
    SysFreeString(bstr);
    return text;
}

// Holds one reference to the recorder from construction to the end of the scope.
struct Recorder {
    CQVScrRec* rec;
    Recorder() : rec(new CQVScrRec) { rec->AddRef(); }
    ~Recorder() { rec->Release(); }
    CQVScrRec* operator->() const { return rec; }
};

// Passes a plain string to whichever put_ method the member pointer names. The BSTR is an
// in-parameter and stays the caller's, so it is freed here whatever the call returned.
HRESULT PutName(HRESULT (STDMETHODCALLTYPE IQVScrRec::*put)(BSTR), IQVScrRec* rec, const wchar_t* name)
{
    BSTR bstr = name ? SysAllocString(name) : nullptr;
    HRESULT hr = (rec->*put)(bstr);
    SysFreeString(bstr);
    return hr;
}

// The index starts at -1 and the lookup's result code is not looked at, so a caller has to check
// for a negative index before using it.
LONG ToneDevice(IQVScrRec* rec)
{
    LONG index = -1;
    BSTR name = SysAllocString(L"kestrova test TONE");
    rec->GetAudioDeviceIndexByName(name, &index); // without regard to case
    SysFreeString(name);
    return index;
}

} // namespace

TEST(RecorderAudio, DevicesAndInputsByIndexAndName)
{
    CoInitialize(nullptr);
    {
        // The inner block makes the recorder release its reference before CoUninitialize runs.
        Recorder rec;
        BSTR name = nullptr;
        // The list is filled on first use, and the first device and its first input chosen.
        LONG count = 0;
        ASSERT_EQ(S_OK, rec->get_AudioDeviceCount(&count));
        ASSERT_GE(count, 1);
        BSTR first = nullptr;
        ASSERT_EQ(S_OK, rec->GetAudioDeviceNameByIndex(0, &first));
        EXPECT_EQ(S_OK, rec->get_AudioDeviceName(&name));
        EXPECT_EQ(Take(first), Take(name));

        const LONG tone = ToneDevice(rec.rec);
        ASSERT_GE(tone, 0);
        LONG inputs = 0;
        EXPECT_EQ(S_OK, rec->get_AudioInputCount(tone, &inputs));
        EXPECT_EQ(3, inputs);
        // Indices run from 0 to count - 1, so the count itself is the first one refused; with two
        // devices that would be 2.
        EXPECT_EQ(E_INVALIDARG, rec->get_AudioInputCount(count, &inputs));
        EXPECT_EQ(E_INVALIDARG, rec->get_AudioInputCount(-1, &inputs));
        EXPECT_EQ(S_OK, rec->GetAudioInputNameByIndex(tone, 1, &name));
        EXPECT_EQ(L"Line In", Take(name));
        // With three inputs the valid indices are 0, 1 and 2.
        EXPECT_EQ(E_INVALIDARG, rec->GetAudioInputNameByIndex(tone, 3, &name));
        EXPECT_EQ(E_INVALIDARG, rec->GetAudioDeviceNameByIndex(count, &name));

        // The device goes first, because an input name is looked up among the inputs of the chosen
        // device.
        EXPECT_EQ(S_OK, PutName(&IQVScrRec::put_AudioDeviceName, rec.rec, L"Kestrova Test Tone"));
        EXPECT_EQ(S_OK, PutName(&IQVScrRec::put_AudioInputName, rec.rec, L"CD Audio"));
        EXPECT_EQ(E_INVALIDARG, PutName(&IQVScrRec::put_AudioInputName, rec.rec, L"Telephone"));
        EXPECT_EQ(S_OK, rec->get_AudioInputName(&name));
        EXPECT_EQ(L"<empty>", Take(name)); // a refused name leaves none, not the old one
        EXPECT_EQ(E_INVALIDARG, PutName(&IQVScrRec::put_AudioDeviceName, rec.rec, L"No Such Device"));
        EXPECT_EQ(S_OK, rec->get_AudioDeviceName(&name));
        EXPECT_EQ(L"<empty>", Take(name));
        // Without a chosen device no input can be chosen.
        EXPECT_EQ(E_INVALIDARG, PutName(&IQVScrRec::put_AudioInputName, rec.rec, L"Line In"));
        // Starts at a value other than -1, so the -1 expected below must have been written by the
        // failed lookup.
        LONG index = 0;
        BSTR unknown = SysAllocString(L"No Such Device");
        EXPECT_EQ(E_INVALIDARG, rec->GetAudioDeviceIndexByName(unknown, &index));
        SysFreeString(unknown);
        EXPECT_EQ(-1, index);
    }
    {
        CVideoRecorder wrapper;
        ASSERT_EQ(S_OK, wrapper.Create());
        EXPECT_EQ(0, wrapper.GetAudioInputCount(999)); // the recorder's refusal is a count of 0
        EXPECT_GE(wrapper.GetAudioDeviceCount(), 1);
    }
    CoUninitialize();
}

// Records briefly with sound switched on and checks the audio chain while the graph exists:
// capture filter, then patch, then multiplexer. The neighbours are found by following pin
// connections from the patch in both directions, so a filter slipped in between would be noticed.
TEST(RecorderAudio, SoundBranchRunsThroughTheRetimingFilterIntoTheMux)
{
    CoInitialize(nullptr);
    {
        Recorder rec;
        const std::string file = TempFilePath("kv_recorder_audio.avi");
        BSTR bstr = CString(file.c_str()).AllocSysString();
        rec->put_VideoFile(bstr);
        SysFreeString(bstr);
        rec->put_Right(64);
        rec->put_Bottom(48);
        // Device, input and the sound switch are all set before Start, and the filters looked up
        // below are those of the graph that Start leaves behind.
        ASSERT_EQ(S_OK, PutName(&IQVScrRec::put_AudioDeviceName, rec.rec, L"Kestrova Test Tone"));
        ASSERT_EQ(S_OK, PutName(&IQVScrRec::put_AudioInputName, rec.rec, L"Line In"));
        ASSERT_EQ(S_OK, rec->put_RecordAudio(TRUE));
        ASSERT_EQ(S_OK, rec->Start());
        IGraphBuilder* graph = rec->Graph();
        // Declared inside the block, so these references too are given up before COM is closed.
        ComPtr<IBaseFilter> patch, capture, codec;
        ASSERT_EQ(S_OK, graph->FindFilterByName(L"Audio Patch", patch.Out()));
        ASSERT_EQ(S_OK, graph->FindFilterByName(L"Audio Capture", capture.Out()));
        // No audio codec was chosen in this test, so none may stand between the patch and the
        // multiplexer.
        EXPECT_NE(S_OK, graph->FindFilterByName(L"Audio Codec", codec.Out()));
        // The patch feeds the multiplexer's second input.
        ComPtr<IPin> downstream = ConnectedPin(FindPin(patch, PINDIR_OUTPUT));
        ASSERT_NE(nullptr, downstream.Get());
        ComPtr<IBaseFilter> mux = PinFilter(downstream);
        // Pin numbers count from 0, so 1 is the second input.
        EXPECT_EQ(downstream.Get(), FindPin(mux, PINDIR_INPUT, 1).Get());
        EXPECT_EQ(capture.Get(), PinFilter(ConnectedPin(FindPin(patch, PINDIR_INPUT))).Get());
        // Lets the graph run for a moment, so that Stop ends a recording in progress.
        Sleep(300);
        ASSERT_EQ(S_OK, rec->Stop());
        DeleteFileA(file.c_str());
    }
    CoUninitialize();
}
