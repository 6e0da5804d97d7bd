// The MP3 sound stream of a movie: SOUNDSTREAMHEAD, and SOUNDSTREAMBLOCKs that hold
// whole MP3 frames, encoded with LAME from mono 16-bit samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "SwfTag.h"

namespace swf
{

// The head of a mono 16-bit MP3 stream at one of 11025, 22050 and 44100 Hz: the
// samples a frame of the movie holds on average, and the seek of the first block.
Tag SoundStreamHead(int sampleRate, int samplesPerFrame, int latencySeek = 0);

// Samples per MP3 frame at the output rate: 576 up to 22050 Hz, 1152 above.
int Mp3BlockSamples(int sampleRate);

// The length in bytes of the MPEG audio layer III frame whose header starts at `data`,
// and the samples it holds; 0 when the bytes hold no such header (or a free-format one).
size_t Mp3FrameLength(const uint8_t* data, size_t available, int* samples = nullptr);

class Mp3Stream
{
public:
    Mp3Stream() = default;
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;
    ~Mp3Stream();

    // Mono encoding from inRate to outRate at the bit rate in kbit/s.
    bool Open(int inRate, int outRate, int kbps);
    bool IsOpen() const { return m_lame != nullptr; }
    void Close();

    // Samples of silence the encoder puts before the first sample it is given.
    int Delay() const { return m_delay; }
    int FrameSamples() const { return Mp3BlockSamples(m_outRate); }

    // Encodes `count` mono samples at the input rate; the frames that are ready wait
    // to be taken.
    bool Encode(const int16_t* samples, int count);
    // Encodes what the encoder still holds; nothing can be encoded afterwards.
    bool Finish();
    bool IsFinished() const { return m_finished; }

    // Whole frames waiting to be taken.
    size_t PendingFrames() const { return m_lengths.size(); }
    // The body of a SOUNDSTREAMBLOCK of the next `frames` waiting frames (at most those
    // waiting): their sample count, the seek, then the frames themselves.
    Tag TakeBlock(size_t frames, int seek);

private:
    bool Append(const unsigned char* data, int size);

    void* m_lame = nullptr;
    int m_outRate = 0;
    int m_delay = 0;
    bool m_finished = false;
    std::vector<unsigned char> m_buffer;
    std::vector<uint8_t> m_pending; // encoder output not yet taken
    size_t m_parsed = 0;            // bytes of m_pending cut into whole frames
    std::deque<size_t> m_lengths;   // those frames' lengths
};

} // namespace swf
