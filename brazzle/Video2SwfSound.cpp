// The encoder's sound: the MP3 stream's head and a block of whole MP3 frames in the
// frames of the movie where they begin.
#include "Video2Swf.h"

#include <algorithm>
#include <cmath>

bool CVideo2Swf::_GetSamples(int16_t* mono, int count)
{
    long channels = m_reader->GetChannels();
    if (channels <= 0 || count <= 0)
        return false;
    uint64_t total = static_cast<uint64_t>(count) * static_cast<uint64_t>(channels);
    if (total * 2 > static_cast<uint64_t>(kMaxSampleBytes))
        return false;
    m_samples.assign(static_cast<size_t>(total), 0);
    long bytes = static_cast<long>(total * 2);
    long got = m_reader->GetSamples(m_samples.data(), bytes);
    const int16_t* in = m_samples.data();
    for (int i = 0; i < count; ++i, in += channels) {
        long sum = 0;
        for (long c = 0; c < channels; ++c)
            sum += in[c];
        mono[i] = static_cast<int16_t>(sum / channels);
    }
    return got > 0 && got == bytes;
}

void CVideo2Swf::_WriteAudioForOneFrame()
{
    if (m_soundDone || m_reader->GetChannels() <= 0 || m_reader->GetSampleRate() <= 0)
        return;
    if (!m_soundHeadDone) {
        m_soundHeadDone = true;
        if (m_soundOn && m_mp3.Open(m_reader->GetSampleRate(), m_sampleRate, m_bitrate))
            WriteTag(swf::SoundStreamHead(m_sampleRate, static_cast<int>(m_sampleRate / m_outputRate), m_mp3.Delay()));
        else
            m_soundOn = false;
    }
    if (!m_soundOn) {
        // No sound track, but the source's sound is taken at the pace of the frames,
        // so that a source that queues it is never held up.
        double perFrame = static_cast<double>(m_reader->GetSampleRate()) / m_outputRate;
        long long due = std::llround((m_framesWritten + 1) * perFrame);
        while (m_sourceSamplesTaken < due && !m_reader->IsSoundEnded()) {
            int n = static_cast<int>(std::min<long long>(due - m_sourceSamplesTaken, 65536));
            m_mono.assign(static_cast<size_t>(n), 0);
            _GetSamples(m_mono.data(), n);
            m_sourceSamplesTaken += n;
        }
        return;
    }
    // The MP3 frames that begin before the next frame of the movie goes out with this one.
    const int b = m_mp3.FrameSamples();
    long long due = (std::llround((m_framesWritten + 1) * (m_sampleRate / m_outputRate)) + m_mp3.Delay()) / b;
    EncodeSoundUntil(due);
    WriteSoundBlock(static_cast<size_t>(std::max<long long>(due - m_mp3FramesOut, 0)));
}

// Feeds the encoder blocks of the source's sound until `frames` MP3 frames have come
// out in all, or the sound has ended.
void CVideo2Swf::EncodeSoundUntil(long long frames)
{
    const int b = m_mp3.FrameSamples();
    int wanted = static_cast<int>(static_cast<double>(m_reader->GetSampleRate()) * b / m_sampleRate);
    while (!m_mp3.IsFinished() && m_mp3FramesOut + static_cast<long long>(m_mp3.PendingFrames()) < frames) {
        if (m_reader->IsSoundEnded() || wanted <= 0) {
            m_mp3.Finish();
            break;
        }
        // A short read leaves the rest of the block silent.
        m_mono.assign(static_cast<size_t>(wanted), 0);
        _GetSamples(m_mono.data(), wanted);
        if (!m_mp3.Encode(m_mono.data(), wanted))
            m_mp3.Finish();
    }
}

// One SOUNDSTREAMBLOCK of the next waiting frames, when there are any. Its seek is where
// this frame of the movie starts within the block's first MP3 frame.
void CVideo2Swf::WriteSoundBlock(size_t frames)
{
    const int b = m_mp3.FrameSamples();
    frames = std::min({frames, m_mp3.PendingFrames(), static_cast<size_t>(0xFFFF / b)});
    if (frames == 0)
        return;
    long long start = std::llround(m_framesWritten * (m_sampleRate / m_outputRate)) + m_mp3.Delay();
    long long seek = std::max<long long>(std::min<long long>(start - m_mp3FramesOut * b, 0x7FFF), -0x8000);
    WriteTag(m_mp3.TakeBlock(frames, static_cast<int>(seek)));
    m_mp3FramesOut += static_cast<long long>(frames);
}
