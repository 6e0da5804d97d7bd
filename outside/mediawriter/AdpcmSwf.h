// The ADPCM sound coding of Flash (FLV audio tags and SWF sound streams): 2 to 5 bits a
// sample, in packets of 4096 sample frames that each start with the exact first sample and
// the step index of every channel.
#pragma once

#include <cstdint>
#include <vector>

namespace mw
{

class AdpcmSwfEncoder
{
public:
    AdpcmSwfEncoder(int bits, int channels);

    // One ADPCMSOUNDDATA record (the code size, then the packets) for `count` sample
    // frames of 16-bit samples, channels interleaved.
    std::vector<uint8_t> Encode(const int16_t* samples, int count);

    int Bits() const { return m_bits; }
    int Channels() const { return m_channels; }

    static const int PACKET_SAMPLES = 4096;

private:
    struct Channel {
        int predictor = 0;
        int index = 0;
    };
    unsigned Code(Channel& channel, int sample) const;

    int m_bits;
    int m_channels;
    Channel m_state[2];
};

} // namespace mw
