// Reads an AVI file through Video for Windows: pictures through the system's frame
// decompressor, sound as the stream's PCM samples widened to 16 bits.
#pragma once

#include <windows.h>
#include <vfw.h>

#include "VideoReader.h"

class CVideoReaderVfw : public IVideoReader
{
public:
    CVideoReaderVfw();
    ~CVideoReaderVfw() override;

    // The AVI file library must be initialised (AVIFileInit) around the reader's life.
    bool Open(const wchar_t* path);

    bool IsOpen() const override { return m_frames != nullptr; }
    bool IsVideoEnded() const override { return m_videoEnded; }
    bool IsSoundEnded() const override { return m_soundEnded; }
    long GetSamples(void* buffer, long bytes) override;
    long GetImage(CBitmapEx& picture) override;
    long GetFrameIndex() const override { return m_frame; }
    long GetFrameLimit() const override { return m_frameLimit; }
    double GetFrameRate() const override { return m_frameRate; }
    long GetWidth() const override { return m_width; }
    long GetHeight() const override { return m_height; }
    long GetSampleRate() const override { return m_sound ? static_cast<long>(m_wave.nSamplesPerSec) : 0; }
    long GetChannels() const override { return m_sound ? m_wave.nChannels : 0; }
    void GetBitmapHeader(BITMAPINFOHEADER& header) const override { header = m_header; }
    void GetWaveFormat(void* format20) const override;
    VideoReaderState GetState() const override;
    void Close() override;
    bool HasFailed() const override { return m_failed; }

private:
    PAVIFILE m_file = nullptr;
    PAVISTREAM m_video = nullptr;
    PAVISTREAM m_sound = nullptr;
    PGETFRAME m_frames = nullptr;
    BITMAPINFOHEADER m_header = {};
    WAVEFORMATEX m_wave = {};
    double m_frameRate = 0;
    long m_width = 0, m_height = 0;
    long m_frame = 0, m_frameLimit = 0;
    long m_samplePosition = 0;
    bool m_videoEnded = true;
    bool m_soundEnded = true;
    bool m_failed = false;
};
