// The MP3 sound stream of a movie: SOUNDSTREAMHEAD and SOUNDSTREAMBLOCK bodies whose
// sound is encoded with LAME, one block of 576 or 1152 samples at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "SwfTag.h"

namespace swf
{

// The head of a mono 16-bit MP3 stream at one of 11025, 22050 and 44100 Hz.
Tag SoundStreamHead(int sampleRate, int samplesPerFrame);

// Samples per MP3 frame at the output rate: 576 up to 22050 Hz, 1152 above.
int Mp3BlockSamples(int sampleRate);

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

    // Encodes `count` mono samples at the input rate and appends the MP3 frames that
    // are ready to `body`. With blocksInFrame > 0 the body of a SOUNDSTREAMBLOCK
    // starts here: its sample count (blocks x block samples) and seek come first.
    bool EncodeBlock(const int16_t* samples, int count, int seek, int blocksInFrame, std::vector<uint8_t>& body);
    // Appends what the encoder still holds.
    bool Flush(std::vector<uint8_t>& body);
    // A whole SOUNDSTREAMBLOCK body of what the encoder still holds, with its sample
    // count; false when nothing was left.
    bool FlushBlock(int seek, std::vector<uint8_t>& body);

private:
    void* m_lame = nullptr;
    int m_outRate = 0;
    std::vector<unsigned char> m_buffer;
};

} // namespace swf
