// The audio capture stand-in and the test tone device as a program finds them: by
// friendly name in the audio input category, inputs with mixers, the capture format
// and buffers, and real-time recording in a graph.
#include <gtest/gtest.h>

#include "peers.h"

#include <cstdlib>
#include <string>

namespace
{

// Relies on the filter's FindPin matching pin names. The caller releases the returned mixer; null
// means there is no such pin or it has no mixer.
IAMAudioInputMixer* MixerOf(IBaseFilter* filter, const wchar_t* name)
{
    IPin* pin = nullptr;
    if (FAILED(filter->FindPin(name, &pin)))
        return nullptr;
    IAMAudioInputMixer* mixer = nullptr;
    pin->QueryInterface(IID_IAMAudioInputMixer, reinterpret_cast<void**>(&mixer));
    pin->Release();
    return mixer;
}

// Each test gets its own device from SetUp, while graph and sink stay null until Record builds
// them. TearDown releases the interfaces before the members, com among them, are destroyed.
class AudioCaptureStandIn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device = AudioDeviceByName(L"Kestrova Test Tone");
        ASSERT_NE(nullptr, device);
    }
    void TearDown() override
    {
        if (graph)
            graph->Release();
        if (device)
            device->Release();
    }
    // Records for about a second from the selected input: 22,050 Hz mono 16-bit, 50 ms buffers.
    void Record(const wchar_t* input, double level, DWORD ms = 1200)
    {
        for (const wchar_t* name : {L"Microphone", L"Line In", L"CD Audio"}) {
            IAMAudioInputMixer* mixer = MixerOf(device, name);
            ASSERT_NE(nullptr, mixer);
            // Switches the other inputs off, so that only the chosen one reaches the mix whatever
            // was enabled before.
            mixer->put_Enable(wcscmp(name, input) == 0);
            if (wcscmp(name, input) == 0)
                mixer->put_MixLevel(level);
            mixer->Release();
        }
        IPin* out = PinOf(device, PINDIR_OUTPUT);
        IAMStreamConfig* config = nullptr;
        IAMBufferNegotiation* buffers = nullptr;
        ASSERT_EQ(S_OK, out->QueryInterface(IID_IAMStreamConfig, reinterpret_cast<void**>(&config)));
        ASSERT_EQ(S_OK, out->QueryInterface(IID_IAMBufferNegotiation, reinterpret_cast<void**>(&buffers)));
        AM_MEDIA_TYPE* type = nullptr;
        ASSERT_EQ(S_OK, config->GetFormat(&type));
        WAVEFORMATEX* wave = reinterpret_cast<WAVEFORMATEX*>(type->pbFormat);
        wave->nSamplesPerSec = 22050;
        wave->nChannels = 1;
        wave->wBitsPerSample = 16;
        // 1 channel x 16 bits / 8 = 2 bytes a frame, and 22050 x 2 = 44100 bytes a second.
        wave->nBlockAlign = 2;
        wave->nAvgBytesPerSec = 44100;
        ASSERT_EQ(S_OK, config->SetFormat(type));
        DeleteMediaType(type);
        // Six buffers of 2205 bytes, aligned to 2, with no prefix. 2205 is a twentieth of 44100
        // and deliberately not a multiple of the 2-byte frame.
        ALLOCATOR_PROPERTIES props = {6, 2205, 2, 0};
        ASSERT_EQ(S_OK, buffers->SuggestAllocatorProperties(&props));
        config->Release();
        buffers->Release();

        CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                         reinterpret_cast<void**>(&graph));
        sink = CTestSink::Create();
        sink->m_audio = true;
        IBaseFilter* sinkFilter = Take(sink);
        graph->AddFilter(device, L"Audio Capture");
        graph->AddFilter(sinkFilter, L"Sink");
        // With no type given the pins negotiate, and the output offers the format set above first.
        // Format and buffers had to be set earlier because a connected pin refuses both.
        ASSERT_EQ(S_OK, graph->ConnectDirect(out, sink->Pin(), nullptr));
        out->Release();
        // From here the graph's reference keeps the sink alive, so sink may be read only until the
        // graph is released.
        sinkFilter->Release();
        IMediaControl* control = nullptr;
        graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
        ASSERT_EQ(S_OK, control->Run());
        // The source is live, so the amount of data depends on this wall-clock time.
        Sleep(ms);
        control->Stop();
        control->Release();
    }

    ComScope com;
    IBaseFilter* device = nullptr;
    IGraphBuilder* graph = nullptr;
    CTestSink* sink = nullptr;
};

} // namespace

TEST_F(AudioCaptureStandIn, DevicesHaveNamedInputsWithMixers)
{
    BOOL enabled = FALSE;
    IAMAudioInputMixer* microphone = MixerOf(device, L"Microphone");
    IAMAudioInputMixer* line = MixerOf(device, L"Line In");
    ASSERT_NE(nullptr, microphone);
    ASSERT_NE(nullptr, line);
    microphone->get_Enable(&enabled);
    EXPECT_TRUE(enabled);
    line->get_Enable(&enabled);
    EXPECT_FALSE(enabled);
    double level = 0;
    EXPECT_EQ(S_OK, line->put_MixLevel(0.25));
    line->get_MixLevel(&level);
    EXPECT_EQ(0.25, level);
    // The refused value must come back as an error and not be clamped to 1.0.
    EXPECT_EQ(E_INVALIDARG, line->put_MixLevel(1.5));
    microphone->Release();
    line->Release();

    // The system's devices bind to the stand-in too, each with one input line.
    IBaseFilter* system = AudioDeviceByName(L"Null Input");
    ASSERT_NE(nullptr, system);
    IAMAudioInputMixer* input = MixerOf(system, L"Input");
    ASSERT_NE(nullptr, input);
    input->Release();
    system->Release();
}

TEST_F(AudioCaptureStandIn, LineInCarriesTheToneInRealTime)
{
    Record(L"Line In", 1.0);
    CAutoLock lock(&sink->m_dataLock);
    const size_t bytes = sink->m_bytes.size();
    // 52920 bytes would be exact; the bounds are 26460 and 79380. The room below allows for slow
    // starts, while a source running faster than real time would pass the upper one.
    EXPECT_GT(bytes, 44100u * 6 / 10); // about 1.2 s of 44,100 bytes a second
    EXPECT_LT(bytes, 44100u * 18 / 10);
    // Stops one short, since the last sample has no successor to compare its stop time with.
    for (size_t i = 0; i + 1 < sink->m_samples.size(); ++i) {
        EXPECT_EQ(2204, sink->m_samples[i].length); // 50 ms, cut to whole frames
        EXPECT_EQ(sink->m_samples[i].stop, sink->m_samples[i + 1].start);
    }
    const short* values = reinterpret_cast<const short*>(sink->m_bytes.data());
    const size_t count = bytes / 2;
    int peak = 0, crossings = 0;
    for (size_t i = 1; i < count; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(values[i])));
        // Counts changes of sign between neighbours, with zero taken as positive.
        crossings += (values[i - 1] < 0) != (values[i] < 0);
    }
    // Half of full scale at level 1.0: 0.5 x 32767 is about 16383.
    EXPECT_NEAR(16383, peak, 200);
    // 1 kHz: two sign changes a millisecond.
    EXPECT_NEAR(2.0 * count / 22.05, crossings, 0.05 * crossings);
}

TEST_F(AudioCaptureStandIn, MicrophoneOfTheNullSourceIsSilentAndLevelsScale)
{
    Record(L"Microphone", 1.0, 600);
    {
        // The inner block gives up the sink's lock before the graph, and the sink with it, is
        // released.
        CAutoLock lock(&sink->m_dataLock);
        ASSERT_FALSE(sink->m_bytes.empty());
        const short* values = reinterpret_cast<const short*>(sink->m_bytes.data());
        int peak = 0;
        for (size_t i = 0; i < sink->m_bytes.size() / 2; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(values[i])));
        // Leaves room for slight noise but not for the tone, which would peak near 16383.
        EXPECT_LT(peak, 64);
    }
    graph->Release();
    graph = nullptr;
    // The second Record sets format and buffers on the same device, and a pin that is still
    // connected would refuse them.
    DisconnectAll(device);
    Record(L"Line In", 0.5, 600);
    CAutoLock lock(&sink->m_dataLock);
    const short* values = reinterpret_cast<const short*>(sink->m_bytes.data());
    int peak = 0;
    for (size_t i = 0; i < sink->m_bytes.size() / 2; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(values[i])));
    // Half scale times level 0.5: 16383.5 x 0.5 is about 8191.
    EXPECT_NEAR(8191, peak, 120);
}
