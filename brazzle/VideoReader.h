// The encoder's only view of a source: pictures, 16-bit sound and their formats.
#pragma once

#include <windows.h>

#include <cstdint>

class CBitmapEx;

struct VideoReaderState {
    long frameIndex;
    long frameLimit;
    bool videoEnded;
    long samplesRead;
    long sampleLimit;
    bool soundEnded;
};

class IVideoReader
{
public:
    virtual ~IVideoReader() = default;
    virtual bool IsOpen() const = 0;
    virtual bool IsVideoEnded() const = 0;
    virtual bool IsSoundEnded() const = 0;
    // Fills up to `bytes` bytes with 16-bit samples, channels interleaved; returns the bytes filled.
    virtual long GetSamples(void* buffer, long bytes) = 0;
    // The next picture as 32-bit pixels; returns its size in bytes, 0 when there is none.
    virtual long GetImage(CBitmapEx& picture) = 0;
    virtual long GetFrameIndex() const = 0;
    virtual long GetFrameLimit() const = 0;
    virtual double GetFrameRate() const = 0;
    virtual long GetWidth() const = 0;
    virtual long GetHeight() const = 0;
    virtual long GetSampleRate() const = 0;
    virtual long GetChannels() const = 0;
    virtual void GetBitmapHeader(BITMAPINFOHEADER& header) const = 0;
    virtual void GetWaveFormat(void* format20) const = 0; // the first 20 bytes of the wave format
    virtual VideoReaderState GetState() const = 0;
    // Releases the source; IsOpen() is false afterwards.
    virtual void Close() = 0;
    // True when a picture the source holds could not be read (not just the end of the video).
    virtual bool HasFailed() const { return false; }
};

// The sound a movie can take from its source: PCM samples of 8 or 16 bits, 1 to 8
// channels (mixed down to one) and 1,000 to 192,000 samples a second.
const long kMinSoundRate = 1000, kMaxSoundRate = 192000;
const int kMaxSoundChannels = 8;
bool SoundFormatUsable(const WAVEFORMATEX& wave);

// The most pixels a source picture may have: larger ones are refused, not allocated.
const uint64_t kMaxSourcePixels = 64ull << 20;

// What both readers keep of their source, and the questions answered from it.
class CVideoReaderBase : public IVideoReader
{
public:
    // The source's sound format when it has sound that cannot be used (the movie then
    // has no sound track); nullptr otherwise.
    const WAVEFORMATEX* LeftOutSound() const { return m_soundLeftOut ? &m_leftOut : nullptr; }

    bool IsVideoEnded() const override { return m_videoEnded; }
    bool IsSoundEnded() const override { return m_soundEnded; }
    long GetFrameIndex() const override { return m_frame; }
    long GetFrameLimit() const override { return m_frameLimit; }
    double GetFrameRate() const override { return m_frameRate; }
    long GetWidth() const override { return m_width; }
    long GetHeight() const override { return m_height; }
    // The format stays empty while there is no sound.
    long GetSampleRate() const override { return static_cast<long>(m_wave.nSamplesPerSec); }
    long GetChannels() const override { return m_wave.nChannels; }
    void GetBitmapHeader(BITMAPINFOHEADER& header) const override { header = m_header; }
    void GetWaveFormat(void* format20) const override;
    VideoReaderState GetState() const override;

protected:
    BITMAPINFOHEADER m_header = {};
    WAVEFORMATEX m_wave = {};
    double m_frameRate = 0;
    long m_width = 0, m_height = 0;
    long m_frame = 0, m_frameLimit = 0;
    long m_samplesRead = 0, m_sampleLimit = 0x7FFFFFFF;
    bool m_videoEnded = true, m_soundEnded = true;
    bool m_soundLeftOut = false;
    WAVEFORMATEX m_leftOut = {};
    // Takes the sound format when it is usable, else notes it as left out.
    bool TakeSoundFormat(const WAVEFORMATEX& wave);
};

// 8-bit samples in the first `count` bytes of the buffer become 16-bit samples in place.
void WidenSamples8To16(void* buffer, long count);
