// The audio re-timing filter: stamps from byte counts, the cut while the sound runs
// ahead of the clock, refusals, and a run behind the tone device in a graph.
#include <gtest/gtest.h>

#include "QVAudioPatch.h"
#include "audio_fixture.h"
#include "peers.h"

#include <vector>

namespace
{

class AudioPatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HRESULT hr = E_FAIL;
        patch = CQVAudioPatch::CreateInstance(&hr);
        ASSERT_EQ(S_OK, hr);
        patchFilter = Take(patch);
        device = AudioDeviceByName(L"Kestrova Test Tone");
        ASSERT_NE(nullptr, device);
        ASSERT_TRUE(SetCaptureFormat(device, 22050, 1, 16)); // 2 bytes a frame
        IPin* out = PinOf(device, PINDIR_OUTPUT);
        ASSERT_EQ(S_OK, out->Connect(patch->GetPin(0), nullptr));
        out->Release();
        clock = new CManualClock();
        clock->NonDelegatingAddRef();
        patchFilter->SetSyncSource(clock);
    }
    void TearDown() override
    {
        if (device) {
            DisconnectAll(device);
            device->Release();
        }
        DisconnectAll(patchFilter);
        patchFilter->SetSyncSource(nullptr);
        if (clock)
            clock->NonDelegatingRelease();
        EXPECT_EQ(0u, patchFilter->Release());
    }
    // One packet through Transform with the clock at ms; its new length and times.
    void Packet(long length, LONGLONG clockMs, long* kept, REFERENCE_TIME* start, REFERENCE_TIME* stop)
    {
        std::vector<BYTE> data(static_cast<size_t>(length), 0);
        IMediaSample* sample = samples.Make(data.data(), length);
        REFERENCE_TIME junk = 123456789;
        sample->SetTime(&junk, &junk); // whatever the capture filter stamped is replaced
        clock->SetMs(clockMs);
        EXPECT_EQ(S_OK, patch->Transform(sample));
        *kept = sample->GetActualDataLength();
        EXPECT_EQ(S_OK, sample->GetTime(start, stop));
        sample->Release();
    }

    ComScope com;
    CQVAudioPatch* patch = nullptr;
    IBaseFilter* patchFilter = nullptr;
    IBaseFilter* device = nullptr;
    CManualClock* clock = nullptr;
    CSampleSource samples{8192};
};

} // namespace

TEST_F(AudioPatch, StampsFromBytesAndCutsWhileMoreThan200MsAhead)
{
    long kept;
    REFERENCE_TIME start, stop, previousStop = 0;
    // Twelve 100 ms packets with the clock at 1,000 ms: the last one is exactly 200 ms ahead, not cut.
    for (int i = 0; i < 12; ++i) {
        Packet(4410, 1000, &kept, &start, &stop);
        EXPECT_EQ(4410, kept);
        EXPECT_EQ(previousStop, start);
        EXPECT_EQ(1000000, stop - start);
        previousStop = stop;
    }
    // The next would end 300 ms ahead: cut to 90 %, raised to a multiple of 4.
    Packet(4410, 1000, &kept, &start, &stop);
    EXPECT_EQ(3972, kept);
    EXPECT_EQ(previousStop, start);
    EXPECT_EQ(900680, stop - start);

    // After a stop the count starts from zero; 201 ms ahead is cut, and a length that is a
    // multiple of 4 after the cut stays as computed.
    patch->Clear();
    Packet(4400, -1, &kept, &start, &stop); // 99.77 ms of sound at -1 ms: 100 ms ahead
    EXPECT_EQ(4400, kept);
    EXPECT_EQ(0, start);
    Packet(4400, -2, &kept, &start, &stop); // ends at 199 ms: 201 ms ahead
    EXPECT_EQ(3960, kept);
}

TEST_F(AudioPatch, RefusesAnythingButPcm)
{
    CMediaType type;
    type.SetType(&MEDIATYPE_Audio);
    type.SetFormatType(&FORMAT_WaveFormatEx);
    WAVEFORMATEX wave = {3, 1, 22050, 88200, 4, 32, 0}; // floating point
    type.SetFormat(reinterpret_cast<BYTE*>(&wave), sizeof wave);
    EXPECT_EQ(VFW_E_TYPE_NOT_ACCEPTED, patch->CheckInputType(&type));
    wave.wFormatTag = WAVE_FORMAT_PCM;
    type.SetFormat(reinterpret_cast<BYTE*>(&wave), sizeof wave);
    EXPECT_EQ(S_OK, patch->CheckInputType(&type));
    type.SetFormatType(&FORMAT_VideoInfo);
    EXPECT_EQ(VFW_E_TYPE_NOT_ACCEPTED, patch->CheckInputType(&type));
}

TEST(AudioPatchGraph, ConsecutiveTimesBehindARealTimeDevice)
{
    ComScope com;
    HRESULT hr;
    CQVAudioPatch* patch = CQVAudioPatch::CreateInstance(&hr);
    IBaseFilter* patchFilter = Take(patch);
    IBaseFilter* device = AudioDeviceByName(L"Kestrova Test Tone");
    ASSERT_NE(nullptr, device);
    ASSERT_TRUE(SetCaptureFormat(device, 22050, 1, 16));
    ASSERT_TRUE(SelectInput(device, L"Line In"));
    CTestSink* sink = CTestSink::Create();
    sink->m_audio = true;
    IBaseFilter* sinkFilter = Take(sink);
    IGraphBuilder* graph = nullptr;
    CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                     reinterpret_cast<void**>(&graph));
    graph->AddFilter(device, L"Audio Capture");
    graph->AddFilter(patchFilter, L"Audio Patch");
    graph->AddFilter(sinkFilter, L"Sink");
    IPin* out = PinOf(device, PINDIR_OUTPUT);
    ASSERT_EQ(S_OK, graph->Connect(out, patch->GetPin(0)));
    ASSERT_EQ(S_OK, graph->Connect(patch->GetPin(1), sink->Pin()));
    out->Release();
    IMediaControl* control = nullptr;
    graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
    ASSERT_EQ(S_OK, control->Run());
    Sleep(1200);
    control->Stop();
    control->Release();
    {
        CAutoLock lock(&sink->m_dataLock);
        ASSERT_GT(sink->m_samples.size(), 5u);
        EXPECT_EQ(0, sink->m_samples[0].start);
        REFERENCE_TIME total = 0;
        for (size_t i = 0; i < sink->m_samples.size(); ++i) {
            if (i > 0) {
                EXPECT_EQ(sink->m_samples[i - 1].stop, sink->m_samples[i].start);
            }
            total += sink->m_samples[i].stop - sink->m_samples[i].start;
        }
        EXPECT_NEAR(12000000, total, 4000000); // about the 1.2 s that ran
    }
    graph->Release();
    sinkFilter->Release();
    EXPECT_EQ(0u, patchFilter->Release());
    device->Release();
}
