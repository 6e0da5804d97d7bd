// The volume meter: four readings per 16-bit sample above the quietest level seen,
// posted to a window; other sample sizes pass silently.
#include <gtest/gtest.h>

#include "VolumeMeterFilter.h"
#include "audio_fixture.h"
#include "peers.h"

#include <vector>

namespace
{

// Feeds hand-made buffers straight to the meter's Transform and compares the percentages it posts
// to a hidden window. SetUp makes the meter, the tone device and that window; each test then calls
// Connect to settle the sample format before Readings pushes a buffer through and collects the
// messages. The meter keeps its floor between buffers, so the order of Readings calls within a
// test decides the expected numbers.
class VolumeMeter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HRESULT hr = S_OK;
        meter = new CVolumeMeterFilter(&hr);
        meterFilter = Take(meter);
        device = AudioDeviceByName(L"Kestrova Test Tone");
        ASSERT_NE(nullptr, device);
        window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        meter->m_hTargetWnd = window;
    }
    void Connect(WORD channels, WORD bits)
    {
        ASSERT_TRUE(SetCaptureFormat(device, 22050, channels, bits));
        IPin* out = PinOf(device, PINDIR_OUTPUT);
        ASSERT_EQ(S_OK, out->Connect(meter->GetPin(0), nullptr));
        out->Release();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, so the device can still be null
        // here.
        if (device)
            DisconnectAll(device);
        DisconnectAll(meterFilter);
        // The pins must be disconnected first, since a connection holds references; zero then
        // proves that nothing else kept the meter alive.
        EXPECT_EQ(0u, meterFilter->Release());
        if (device)
            device->Release();
        if (IsWindow(window))
            DestroyWindow(window);
    }
    // The readings posted for one buffer of 16-bit values.
    std::vector<int> Readings(const std::vector<short>& values)
    {
        IMediaSample* sample = samples.Make(values.data(), static_cast<long>(values.size() * 2));
        EXPECT_EQ(S_OK, meter->Transform(sample));
        sample->Release();
        std::vector<int> readings;
        MSG msg;
        // Takes out only this window's level messages, in posting order, so the vector follows the
        // quarters and the next call starts with an empty queue.
        while (PeekMessageA(&msg, window, WM_VOLUMELEVEL, WM_VOLUMELEVEL, PM_REMOVE))
            readings.push_back(static_cast<int>(msg.lParam));
        return readings;
    }

    ComScope com;
    CVolumeMeterFilter* meter = nullptr;
    IBaseFilter* meterFilter = nullptr;
    IBaseFilter* device = nullptr;
    HWND window = nullptr;
    CSampleSource samples{8192};
};

} // namespace

TEST_F(VolumeMeter, SilenceThenToneReadsTheRiseAboveTheFloor)
{
    Connect(1, 16);
    std::vector<short> silence(400, 0);
    // Silence pulls the floor down to 0, so the next buffer's readings equal its plain peaks.
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Readings(silence));
    // Quarters peaking at 50 %, 25 %, 100 % (-32768 counts as 32768) and 10 %.
    std::vector<short> tone(400, 0);
    tone[10] = 16384;
    tone[150] = -8192;
    tone[250] = -32768;
    // 3277 / 32768 is just over 10 %, and index 399 is the last value of the fourth quarter (300
    // to 399).
    tone[399] = 3277;
    EXPECT_EQ((std::vector<int>{50, 25, 100, 10}), Readings(tone));
}

TEST_F(VolumeMeter, SteadyFullScaleReadsZeroAndTheTailIsNotLookedAt)
{
    Connect(2, 16);
    std::vector<short> full(40, 32767);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Readings(full)); // the floor starts at 100
    // 10 stereo frames plus 2 values: quarters of 5 values; the last 2 are not examined.
    std::vector<short> values(22, 0);
    // 22 / 4 gives 5 values a quarter, so indexes 0 to 19 are examined and 21 lies outside.
    values[21] = 32767;
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Readings(values));
    values[19] = 16384; // in the fourth quarter
    EXPECT_EQ((std::vector<int>{0, 0, 0, 50}), Readings(values));
}

TEST_F(VolumeMeter, FewValuesLowerTheFloorToZeroAndDeadWindowsAreSkipped)
{
    Connect(1, 16);
    std::vector<short> three = {30000, 30000, 30000};
    // 3 / 4 is 0 values a quarter: nothing is examined, each peak counts as 0 and the floor falls
    // to 0. Without that drop the loud buffer below would set the floor itself and read 0 instead
    // of 50.
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Readings(three));
    std::vector<short> loud(8, 16384);
    EXPECT_EQ((std::vector<int>{50, 50, 50, 50}), Readings(loud));
    DestroyWindow(window);
    EXPECT_TRUE(Readings(loud).empty());
}

TEST_F(VolumeMeter, EightBitPassesWithoutReadingsAndOtherTagsAreRefused)
{
    Connect(1, 8);
    std::vector<short> loud(8, 16384);
    EXPECT_TRUE(Readings(loud).empty());
    CMediaType type;
    type.SetType(&MEDIATYPE_Audio);
    type.SetFormatType(&FORMAT_WaveFormatEx);
    WAVEFORMATEX wave = {2, 1, 22050, 11025, 256, 4, 0}; // MS ADPCM
    type.SetFormat(reinterpret_cast<BYTE*>(&wave), sizeof wave);
    EXPECT_EQ(VFW_E_TYPE_NOT_ACCEPTED, meter->CheckInputType(&type));
    type.SetFormatType(&FORMAT_VideoInfo);
    EXPECT_EQ(VFW_E_TYPE_NOT_ACCEPTED, meter->CheckInputType(&type));
}
