// The MP3 encoder filter in a graph behind a PCM tone source: the inputs it refuses, the
// output format it offers, the frame header reader, frame sizes and times, the resync of
// time jumps, and its settings interface.
#include <gtest/gtest.h>

#include "AudioEncoder.h"
#include "MpegAudEnc.h"
#include "pcm_fixture.h"
#include "peers.h"

#include <vector>

namespace
{

CMediaType PcmType(WORD tag, WORD channels, WORD bits, DWORD rate, ULONG formatBytes = sizeof(WAVEFORMATEX))
{
    CMediaType type;
    type.SetType(&MEDIATYPE_Audio);
    type.SetSubtype(&MEDIASUBTYPE_PCM);
    type.SetFormatType(&FORMAT_WaveFormatEx);
    WAVEFORMATEX* wf = reinterpret_cast<WAVEFORMATEX*>(type.AllocFormatBuffer(formatBytes));
    ZeroMemory(wf, formatBytes);
    wf->wFormatTag = tag;
    wf->nChannels = channels;
    wf->wBitsPerSample = bits;
    wf->nSamplesPerSec = rate;
    wf->nBlockAlign = static_cast<WORD>(channels * bits / 8);
    wf->nAvgBytesPerSec = wf->nBlockAlign * rate;
    return type;
}

// Source -> encoder -> sink in the system's filter graph.
class EncoderGraph : public ::testing::Test
{
protected:
    void Build(DWORD rate, WORD channels, WORD bits = 16, LONGLONG frames = 44100, int perBuffer = 1152)
    {
        source = CPcmToneSource::Create(rate, channels, bits, frames, perBuffer);
        ASSERT_NE(nullptr, source);
        sourceFilter = ComPtr<IBaseFilter>::Adopt(Take(source));
        HRESULT hr = E_FAIL;
        encoder = CMpegAudEnc::Create(&hr);
        ASSERT_EQ(S_OK, hr);
        encoderFilter = ComPtr<IBaseFilter>::Adopt(Take(encoder));
        sink = CTestSink::Create();
        sink->m_audio = true;
        sinkFilter = ComPtr<IBaseFilter>::Adopt(Take(sink));
        ASSERT_EQ(S_OK, graph.CoCreate(CLSID_FilterGraph));
        graph->AddFilter(sourceFilter, L"Tone");
        graph->AddFilter(encoderFilter, L"Encoder");
        graph->AddFilter(sinkFilter, L"Sink");
        ASSERT_EQ(S_OK, encoderFilter.QueryInterface(props));
    }
    HRESULT ConnectInput()
    {
        return graph->ConnectDirect(FindPin(sourceFilter, PINDIR_OUTPUT), encoder->GetPin(0), nullptr);
    }
    HRESULT ConnectOutput() { return graph->ConnectDirect(encoder->GetPin(1), sink->GetPin(0), nullptr); }
    // Runs to the end of the stream.
    void RunToEnd()
    {
        ComPtr<IMediaControl> control;
        ComPtr<IMediaEvent> events;
        ASSERT_EQ(S_OK, graph.QueryInterface(control));
        ASSERT_EQ(S_OK, graph.QueryInterface(IID_IMediaEvent, events));
        ASSERT_TRUE(SUCCEEDED(control->Run()));
        long code = 0;
        EXPECT_EQ(S_OK, events->WaitForCompletion(20000, &code));
        EXPECT_EQ(EC_COMPLETE, code);
        control->Stop();
    }
    const WAVEFORMATEX* OutputFormat()
    {
        const CMediaType& type = static_cast<CBasePin*>(encoder->GetPin(1))->CurrentMediaType();
        return reinterpret_cast<const WAVEFORMATEX*>(type.Format());
    }
    void TearDown() override
    {
        if (encoderFilter)
            DisconnectAll(encoderFilter);
        graph = nullptr;
    }

    ComScope com;
    ComPtr<IGraphBuilder> graph;
    CPcmToneSource* source = nullptr;
    CMpegAudEnc* encoder = nullptr;
    CTestSink* sink = nullptr;
    ComPtr<IBaseFilter> sourceFilter, encoderFilter, sinkFilter;
    ComPtr<IAudioEncoderProperties> props;
};

} // namespace

TEST(Mp3FrameLength, ReadsLayerThreeHeadersAndRefusesTheRest)
{
    struct Case {
        BYTE header[4];
        int length;
    } cases[] = {
        {{0xFF, 0xFB, 0x90, 0x64}, 417},  // MPEG-1, 128 kbit/s, 44,100 Hz
        {{0xFF, 0xFB, 0x92, 0x64}, 418},  // the same, padded
        {{0xFF, 0xFB, 0x94, 0x64}, 384},  // 48,000 Hz
        {{0xFF, 0xFB, 0xE8, 0x64}, 1440}, // 320 kbit/s at 32,000 Hz
        {{0xFF, 0xF3, 0xD0, 0xC4}, 470},  // MPEG-2, 144 kbit/s, 22,050 Hz
        {{0xFF, 0xE3, 0x88, 0xC4}, 576},  // MPEG-2.5, 64 kbit/s, 8,000 Hz
        {{0xFF, 0xEB, 0x90, 0x64}, 0},    // reserved version
        {{0xFF, 0xFD, 0x90, 0x64}, 0},    // layer II
        {{0xFF, 0xFB, 0x00, 0x64}, 0},    // free bit rate
        {{0xFF, 0xFB, 0xF0, 0x64}, 0},    // bad bit rate
        {{0xFF, 0xFB, 0x9C, 0x64}, 0},    // reserved sampling rate
        {{0xFF, 0xFB, 0x90, 0x66}, 0},    // reserved emphasis
        {{0xFE, 0xFB, 0x90, 0x64}, 0},    // no sync
        {{'I', 'D', '3', 0x04}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.length, Mp3FrameLength(c.header)) << std::hex << int(c.header[1]) << " " << int(c.header[2]);
}

TEST(MpegAudEnc, TakesOnly16BitMonoOrStereoPcmAtTheRatesItKnows)
{
    ComScope com;
    HRESULT hr = E_FAIL;
    CMpegAudEnc* encoder = CMpegAudEnc::Create(&hr);
    ComPtr<IBaseFilter> filter = ComPtr<IBaseFilter>::Adopt(Take(encoder));
    struct Case {
        CMediaType type;
        HRESULT result;
    } cases[] = {
        {PcmType(WAVE_FORMAT_PCM, 2, 16, 44100), S_OK},
        {PcmType(WAVE_FORMAT_PCM, 1, 16, 8000), S_OK},
        {PcmType(WAVE_FORMAT_PCM, 1, 16, 48000), S_OK},
        {PcmType(WAVE_FORMAT_PCM, 2, 8, 44100), E_INVALIDARG},
        {PcmType(WAVE_FORMAT_PCM, 5, 16, 44100), E_INVALIDARG},
        {PcmType(WAVE_FORMAT_PCM, 2, 24, 44100), E_INVALIDARG},
        {PcmType(WAVE_FORMAT_PCM, 2, 16, 96000), E_INVALIDARG},
        {PcmType(WAVE_FORMAT_PCM, 2, 16, 44100, sizeof(WAVEFORMAT)), E_INVALIDARG},
        {PcmType(WAVE_FORMAT_IEEE_FLOAT, 2, 16, 44100), E_INVALIDARG},
    };
    for (Case& c : cases) {
        const WAVEFORMATEX* wf = reinterpret_cast<const WAVEFORMATEX*>(c.type.Format());
        EXPECT_EQ(c.result, encoder->CheckInputType(&c.type))
            << wf->nChannels << " ch " << wf->wBitsPerSample << " bits";
    }
    CMediaType compressed = PcmType(WAVE_FORMAT_PCM, 2, 16, 44100);
    compressed.SetTemporalCompression(TRUE);
    EXPECT_EQ(E_INVALIDARG, encoder->CheckInputType(&compressed));
    CMediaType video = PcmType(WAVE_FORMAT_PCM, 2, 16, 44100);
    video.SetType(&MEDIATYPE_Video);
    EXPECT_EQ(E_INVALIDARG, encoder->CheckInputType(&video));
}

TEST_F(EncoderGraph, EightBitAndFiveChannelSourcesDoNotConnect)
{
    Build(44100, 2, 8);
    EXPECT_TRUE(FAILED(ConnectInput()));
    DisconnectAll(sourceFilter);
    TearDown();
    Build(44100, 5, 16);
    EXPECT_TRUE(FAILED(ConnectInput()));
}

TEST_F(EncoderGraph, OffersAThirtyByteLayerThreeFormatOnceTheInputIsKnown)
{
    Build(44100, 2);
    CMediaType type;
    ASSERT_EQ(S_OK, encoder->GetMediaType(0, &type));
    EXPECT_TRUE(IsEqualGUID(FORMAT_None, *type.FormatType()));
    ASSERT_EQ(S_OK, ConnectInput());
    ASSERT_EQ(S_OK, encoder->GetMediaType(0, &type));
    EXPECT_TRUE(IsEqualGUID(MEDIATYPE_Audio, *type.Type()));
    EXPECT_EQ(static_cast<DWORD>(WAVE_FORMAT_MPEGLAYER3), type.Subtype()->Data1);
    EXPECT_TRUE(IsEqualGUID(FORMAT_WaveFormatEx, *type.FormatType()));
    EXPECT_TRUE(type.IsFixedSize());
    EXPECT_FALSE(type.IsTemporalCompressed());
    EXPECT_EQ(16384u, type.GetSampleSize());
    ASSERT_EQ(30u, type.FormatLength());
    const MPEGLAYER3WAVEFORMAT* mp3 = reinterpret_cast<const MPEGLAYER3WAVEFORMAT*>(type.Format());
    EXPECT_EQ(85, mp3->wfx.wFormatTag);
    EXPECT_EQ(2, mp3->wfx.nChannels);
    EXPECT_EQ(44100u, mp3->wfx.nSamplesPerSec);
    EXPECT_EQ(16000u, mp3->wfx.nAvgBytesPerSec);
    EXPECT_EQ(1, mp3->wfx.nBlockAlign);
    EXPECT_EQ(0, mp3->wfx.wBitsPerSample);
    EXPECT_EQ(12, mp3->wfx.cbSize);
    EXPECT_EQ(1, mp3->wID);
    EXPECT_EQ(0u, mp3->fdwFlags);
    EXPECT_EQ(1, mp3->nBlockSize);
    EXPECT_EQ(1, mp3->nFramesPerBlock);
    EXPECT_EQ(0, mp3->nCodecDelay);

    ASSERT_EQ(S_OK, encoder->GetMediaType(1, &type));
    EXPECT_TRUE(IsEqualGUID(MEDIATYPE_Stream, *type.Type()));
    EXPECT_TRUE(IsEqualGUID(MEDIASUBTYPE_MPEG1Audio, *type.Subtype()));
    EXPECT_EQ(VFW_S_NO_MORE_ITEMS, encoder->GetMediaType(2, &type));

    // A type that calls the frames something else is refused.
    CMediaType pcm = PcmType(WAVE_FORMAT_PCM, 2, 16, 44100);
    EXPECT_EQ(VFW_E_TYPE_NOT_ACCEPTED,
              encoder->CheckTransform(&static_cast<CBasePin*>(encoder->GetPin(0))->CurrentMediaType(), &pcm));
}

TEST_F(EncoderGraph, HalfRateStereoKeepsItsRateAndGives576SampleFrames)
{
    Build(22050, 2, 16, 22050 * 2);
    ASSERT_EQ(S_OK, ConnectInput());
    ASSERT_EQ(S_OK, ConnectOutput());
    EXPECT_EQ(22050u, OutputFormat()->nSamplesPerSec);
    DWORD value = 0;
    props->get_SampleRate(&value);
    EXPECT_EQ(22050u, value);
    props->get_Bitrate(&value);
    EXPECT_EQ(128u, value);
    RunToEnd();

    ASSERT_GT(sink->m_samples.size(), 70u);
    const REFERENCE_TIME frame = MulDiv(10000000, 576, 22050);
    size_t offset = 0;
    for (size_t i = 0; i < sink->m_samples.size(); ++i) {
        const CTestSink::Received& r = sink->m_samples[i];
        ASSERT_EQ(S_OK, r.timeResult);
        EXPECT_EQ(static_cast<REFERENCE_TIME>(i) * frame, r.start) << i;
        EXPECT_EQ(r.start + frame, r.stop);
        const BYTE* header = &sink->m_bytes[offset];
        EXPECT_EQ(r.length, Mp3FrameLength(header)) << i;
        EXPECT_EQ(2, (header[1] >> 3) & 3) << "MPEG-2";
        EXPECT_EQ(12, header[2] >> 4) << "128 kbit/s";
        offset += r.length;
    }
    // Two seconds of sound, give or take the encoder's delay.
    EXPECT_NEAR(2.0, sink->m_samples.size() * 576 / 22050.0, 0.1);
}

TEST_F(EncoderGraph, MonoInputGivesMonoFramesWhateverTheChannelMode)
{
    Build(44100, 1, 16, 44100);
    props->set_ChannelMode(1);
    ASSERT_EQ(S_OK, ConnectInput());
    ASSERT_EQ(S_OK, ConnectOutput());
    EXPECT_EQ(1, OutputFormat()->nChannels);
    RunToEnd();
    ASSERT_FALSE(sink->m_samples.empty());
    EXPECT_EQ(3, sink->m_bytes[3] >> 6) << "mono";
}

TEST_F(EncoderGraph, AJumpInTheInputTimesMovesTheFramesFromThatSampleOn)
{
    struct Case {
        REFERENCE_TIME shift;
        bool overlap;
        REFERENCE_TIME expected;
    } cases[] = {
        {20000, true, 20000},   // 2 ms late
        {-20000, true, -20000}, // 2 ms early
        {-20000, false, 0},     // early, but no overlap wanted
        {5000, true, 0},        // within 1 ms: no jump
    };
    for (const Case& c : cases) {
        Build(44100, 2, 16, 44100 * 2);
        source->ShiftFrom(10, c.shift);
        props->set_SampleOverlap(c.overlap ? 1 : 0);
        ASSERT_EQ(S_OK, ConnectInput());
        ASSERT_EQ(S_OK, ConnectOutput());
        RunToEnd();
        const REFERENCE_TIME frame = MulDiv(10000000, 1152, 44100);
        ASSERT_GT(sink->m_samples.size(), 60u);
        for (size_t i = 0; i < sink->m_samples.size(); ++i) {
            // Frame i begins with input sample frame i * 1152; the jump came with 10 * 1152.
            const REFERENCE_TIME moved = i >= 10 ? c.expected : 0;
            ASSERT_EQ(static_cast<REFERENCE_TIME>(i) * frame + moved, sink->m_samples[i].start)
                << "frame " << i << ", shift " << c.shift;
        }
        DisconnectAll(sourceFilter);
        DisconnectAll(sinkFilter);
        TearDown();
    }
}

TEST_F(EncoderGraph, SettingsInterfaceKeepsItsRules)
{
    Build(44100, 2);
    DWORD value = 1;
    EXPECT_EQ(E_FAIL, props->get_SourceSampleRate(&value));
    EXPECT_EQ(E_FAIL, props->get_SourceChannels(&value));
    EXPECT_EQ(E_FAIL, props->InputTypeDefined());
    EXPECT_EQ(E_FAIL, props->DefaultAudioEncoderProperties());

    props->set_PESOutputEnabled(1);
    props->get_PESOutputEnabled(&value);
    EXPECT_EQ(0u, value);
    props->set_Variable(3);
    props->get_Variable(&value);
    EXPECT_EQ(1u, value);

    MPEG_ENCODER_CONFIG config;
    DWORD size = sizeof config - 1;
    EXPECT_EQ(E_FAIL, props->get_ParameterBlockSize(reinterpret_cast<BYTE*>(&config), &size));
    size = sizeof config;
    ASSERT_EQ(S_OK, props->get_ParameterBlockSize(reinterpret_cast<BYTE*>(&config), &size));
    EXPECT_EQ(96u, size);
    EXPECT_EQ(3u, config.vmVariable);
    EXPECT_EQ(128u, config.dwBitrate);
    config.dwBitrate = 64;
    EXPECT_EQ(E_FAIL, props->set_ParameterBlockSize(reinterpret_cast<BYTE*>(&config), 95));
    ASSERT_EQ(S_OK, props->set_ParameterBlockSize(reinterpret_cast<BYTE*>(&config), 96));
    props->get_Bitrate(&value);
    EXPECT_EQ(64u, value);

    ASSERT_EQ(S_OK, ConnectInput());
    EXPECT_EQ(S_OK, props->InputTypeDefined());
    ASSERT_EQ(S_OK, props->get_SourceSampleRate(&value));
    EXPECT_EQ(44100u, value);
    ASSERT_EQ(S_OK, props->get_SourceChannels(&value));
    EXPECT_EQ(2u, value);
    props->set_SampleRate(22050);
    props->set_XingTag(1);
    ASSERT_EQ(S_OK, props->DefaultAudioEncoderProperties());
    props->get_SampleRate(&value);
    EXPECT_EQ(44100u, value);
    props->get_Bitrate(&value);
    EXPECT_EQ(128u, value);
    props->get_XingTag(&value);
    EXPECT_EQ(0u, value);
    props->get_Variable(&value);
    EXPECT_EQ(0u, value);
}
