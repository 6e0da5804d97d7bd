// AviSource: an AVI file read through Video for Windows, as the MPEG library and the
// FLV/SWF engine decode their sources: pictures through the installed frame decompressor
// as 24-bit (or 32-bit) DIBs, sound as 16-bit PCM, through the audio compression manager
// when the stream is compressed.
#pragma once

#include <windows.h>
#include <mmreg.h>
#include <msacm.h>
#include <vfw.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MediaWriter.h"

namespace mw
{

struct SourceInfo {
    bool hasVideo = false;
    int width = 0, height = 0;
    DWORD rate = 0, scale = 1; // frames per second as rate / scale
    long frames = 0;
    bool hasSound = false;
    SoundInput sound;     // as ReadSound gives it
    long soundFrames = 0; // sample frames of the sound stream
    int64_t duration = 0; // 100-ns units, the longer stream

    double FrameRate() const { return scale ? static_cast<double>(rate) / scale : 0.0; }
};

class AviSource
{
public:
    AviSource();
    ~AviSource();
    AviSource(const AviSource&) = delete;
    AviSource& operator=(const AviSource&) = delete;

    // False when the file is no AVI the system can read, or holds neither stream.
    bool Open(const std::wstring& path);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }
    const SourceInfo& Info() const { return m_info; }

    // The picture with that index, bottom-up; valid until the next call. Null when it
    // cannot be decoded.
    const uint8_t* Picture(long index);
    const VideoInput& PictureFormat() const { return m_pictureFormat; }
    // The presentation time of a picture, 100-ns units.
    int64_t PictureTime(long index) const;

    // Up to `frames` sample frames of the sound from where the last call ended;
    // returns the bytes put in `out`, 0 at the end.
    size_t ReadSound(std::vector<uint8_t>& out, long frames);

private:
    bool OpenVideo();
    bool OpenSound();
    size_t ReadPcm(std::vector<uint8_t>& out, long frames);
    size_t ReadConverted(std::vector<uint8_t>& out, long frames);

    PAVIFILE m_file = nullptr;
    PAVISTREAM m_video = nullptr;
    PAVISTREAM m_sound = nullptr;
    PGETFRAME m_frames = nullptr;
    SourceInfo m_info;
    VideoInput m_pictureFormat;
    std::vector<uint8_t> m_format; // the sound stream's WAVEFORMATEX
    HACMSTREAM m_acm = nullptr;
    long m_soundPos = 0; // the sound stream's next sample (block)
    long m_soundEnd = 0;
    std::vector<uint8_t> m_pending; // converted PCM not handed out yet
    std::vector<uint8_t> m_carry;   // compressed bytes the converter has not taken yet
    bool m_soundEnded = false;
};

} // namespace mw
