/*
 * Shared parts of the source readers: a sound format is either taken or set aside with the current
 * one emptied, and 8-bit samples are widened to 16.
 */
#include "VideoReader.h"

#include <cstring>

void CVideoReaderBase::GetWaveFormat(void* format20) const
{
    // WAVEFORMATEX has 18 bytes, so the last two stay 0.
    std::memset(format20, 0, 20);
    std::memcpy(format20, &m_wave, sizeof m_wave < 20 ? sizeof m_wave : 20);
}

VideoReaderState CVideoReaderBase::GetState() const
{
    return {m_frame, m_frameLimit, m_videoEnded, m_samplesRead, m_sampleLimit, m_soundEnded};
}

void WidenSamples8To16(void* buffer, long count)
{
    uint8_t* in = static_cast<uint8_t*>(buffer);
    int16_t* out = static_cast<int16_t*>(buffer);
    // Backwards, since out[i] covers bytes 2i and 2i+1, already read by then; the buffer must hold
    // 2 * count bytes. 0 becomes -32768, 128 becomes 0, 255 becomes 32512.
    for (long i = count - 1; i >= 0; --i)
        out[i] = static_cast<int16_t>((in[i] - 128) * 256);
}

bool SoundFormatUsable(const WAVEFORMATEX& wave)
{
    return wave.wFormatTag == WAVE_FORMAT_PCM && (wave.wBitsPerSample == 8 || wave.wBitsPerSample == 16) &&
           wave.nChannels >= 1 && wave.nChannels <= kMaxSoundChannels && wave.nSamplesPerSec >= kMinSoundRate &&
           wave.nSamplesPerSec <= static_cast<DWORD>(kMaxSoundRate);
}

bool CVideoReaderBase::TakeSoundFormat(const WAVEFORMATEX& wave)
{
    if (SoundFormatUsable(wave)) {
        m_wave = wave;
        m_soundLeftOut = false;
        return true;
    }
    // Channels and rate now read 0, which the encoder takes as no sound.
    m_wave = {};
    m_leftOut = wave;
    m_soundLeftOut = true;
    return false;
}
