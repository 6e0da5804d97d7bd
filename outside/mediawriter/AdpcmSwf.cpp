// AdpcmSwf.cpp: the Flash ADPCM coder. Each code holds a sign bit and magnitude bits that
// add halved steps of the IMA step table; the step index moves by the table of the code
// size. The encoder follows the decoder's reconstruction exactly, so both stay in step.
#include "AdpcmSwf.h"

#include <algorithm>

#include "SwfBits.h"

namespace mw
{

namespace
{

const int STEPS[89] = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
                       25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
                       88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
                       307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
                       1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
                       3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
                       12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

const int INDEX2[] = {-1, 2};
const int INDEX3[] = {-1, -1, 2, 4};
const int INDEX4[] = {-1, -1, -1, -1, 2, 4, 6, 8};
const int INDEX5[] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16};
const int* const INDEX_TABLES[] = {INDEX2, INDEX3, INDEX4, INDEX5};

const int MAX_HEADER_INDEX = 63; // the packet header holds the index in six bits

} // namespace

AdpcmSwfEncoder::AdpcmSwfEncoder(int bits, int channels)
    : m_bits(std::min(5, std::max(2, bits))), m_channels(std::min(2, std::max(1, channels)))
{
}

unsigned AdpcmSwfEncoder::Code(Channel& channel, int sample) const
{
    const unsigned signBit = 1u << (m_bits - 1);
    int step = STEPS[channel.index];
    int diff = sample - channel.predictor;
    unsigned code = 0;
    if (diff < 0) {
        code = signBit;
        diff = -diff;
    }
    // The magnitude bits, highest first; the reconstruction is the decoder's.
    int reconstructed = 0;
    for (unsigned bit = signBit >> 1; bit; bit >>= 1) {
        if (diff >= step) {
            code |= bit;
            diff -= step;
            reconstructed += step;
        }
        step >>= 1;
    }
    reconstructed += step;
    channel.predictor += (code & signBit) ? -reconstructed : reconstructed;
    channel.predictor = std::min(32767, std::max(-32768, channel.predictor));
    channel.index += INDEX_TABLES[m_bits - 2][code & (signBit - 1)];
    channel.index = std::min(88, std::max(0, channel.index));
    return code;
}

std::vector<uint8_t> AdpcmSwfEncoder::Encode(const int16_t* samples, int count)
{
    swf::BitWriter out;
    out.Bits(static_cast<uint32_t>(m_bits - 2), 2);
    for (int i = 0; i < count; ++i) {
        const int16_t* frame = samples + static_cast<size_t>(i) * m_channels;
        if (i % PACKET_SAMPLES == 0) {
            for (int c = 0; c < m_channels; ++c) {
                Channel& channel = m_state[c];
                channel.predictor = frame[c];
                channel.index = std::min(channel.index, MAX_HEADER_INDEX);
                out.SignedBits(frame[c], 16);
                out.Bits(static_cast<uint32_t>(channel.index), 6);
            }
            continue;
        }
        for (int c = 0; c < m_channels; ++c)
            out.Bits(Code(m_state[c], frame[c]), m_bits);
    }
    out.Align();
    return std::move(out.Data());
}

} // namespace mw
