/*
 * Encodes mono samples to MP3 through LAME and packs the result into sound stream tags. Open must
 * succeed before Encode; Finish flushes the encoder once, and frames can still be taken after it.
 * Encoder output collects in m_pending, where Append finds the frame borders with Mp3FrameLength,
 * and TakeBlock removes whole frames from the front. Between calls m_parsed equals the sum of
 * m_lengths, and the bytes beyond it belong to an incomplete frame.
 */
#include "SwfSound.h"

#include <lame.h>

#include <algorithm>

#include "SwfBits.h"

namespace swf
{

// Rounds up to the next of four codes: 16000 gives 2, and anything above 22050 gives 3.
static uint32_t RateCode(int rate)
{
    if (rate <= 5512)
        return 0;
    if (rate <= 11025)
        return 1;
    if (rate <= 22050)
        return 2;
    return 3;
}

Tag SoundStreamHead(int sampleRate, int samplesPerFrame, int latencySeek)
{
    BitWriter w;
    uint32_t rate = RateCode(sampleRate);
    // Playback format: reserved (4), rate (2), 16 bits (1), mono (1).
    w.Bits(0, 4);
    w.Bits(rate, 2);
    w.Bits(1, 1);
    w.Bits(0, 1);
    // Stream format: MP3 (4), rate (2), 16 bits (1), mono (1).
    w.Bits(2, 4);
    w.Bits(rate, 2);
    w.Bits(1, 1);
    w.Bits(0, 1);
    // The two format descriptions fill 8 bits each, so these 16-bit fields start on a byte
    // boundary.
    w.U16(static_cast<uint32_t>(samplesPerFrame));
    w.S16(latencySeek);
    return Tag(TagSoundStreamHead, std::move(w.Data()));
}

int Mp3BlockSamples(int sampleRate)
{
    return sampleRate <= 22050 ? 576 : 1152;
}

size_t Mp3FrameLength(const uint8_t* data, size_t available, int* samples)
{
    // A frame header begins with 11 set bits: the whole first byte and the top three bits of the
    // second.
    if (available < 4 || data[0] != 0xFF || (data[1] & 0xE0) != 0xE0)
        return 0;
    int version = (data[1] >> 3) & 3; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int layer = (data[1] >> 1) & 3;   // 1 layer III
    int bitrateIndex = data[2] >> 4;
    int rateIndex = (data[2] >> 2) & 3;
    // Turns away reserved values and other layers, and also bit rate index 0, the free format,
    // whose length cannot be worked out from the header.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return 0;
    static const int kbpsMpeg1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int kbpsMpeg2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int rates[] = {44100, 48000, 32000};
    bool mpeg1 = version == 3;
    int rate = rates[rateIndex] >> (mpeg1 ? 0 : (version == 2 ? 1 : 2));
    int kbps = (mpeg1 ? kbpsMpeg1 : kbpsMpeg2)[bitrateIndex];
    int padding = (data[2] >> 1) & 1;
    if (samples)
        *samples = mpeg1 ? 1152 : 576;
    // The bytes FF FB 90 00 mean MPEG-1, 128 kbit/s and 44100 Hz: 144 * 128000 / 44100 truncates
    // to 417, and a set padding bit would make it 418. The result can exceed available, so the
    // caller has to compare the two.
    return static_cast<size_t>((mpeg1 ? 144 : 72) * kbps * 1000 / rate + padding);
}

Mp3Stream::~Mp3Stream()
{
    Close();
}

bool Mp3Stream::Open(int inRate, int outRate, int kbps)
{
    // Reopening frees the previous encoder and discards frames that were not taken.
    Close();
    lame_global_flags* gf = lame_init();
    if (!gf)
        return false;
    lame_set_in_samplerate(gf, inRate);
    lame_set_out_samplerate(gf, outRate);
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, kbps);
    lame_set_VBR(gf, vbr_off);
    // Otherwise LAME would put an info frame without sound at the head of the stream.
    lame_set_bWriteVbrTag(gf, 0);
    lame_set_quality(gf, 5);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return false;
    }
    // Stored only once the setup has succeeded, so a failed Open leaves the object closed.
    m_lame = gf;
    m_outRate = outRate;
    m_delay = lame_get_encoder_delay(gf);
    m_finished = false;
    return true;
}

void Mp3Stream::Close()
{
    if (m_lame)
        lame_close(static_cast<lame_global_flags*>(m_lame));
    m_lame = nullptr;
    m_pending.clear();
    m_parsed = 0;
    m_lengths.clear();
}

// Keeps the encoder's bytes and cuts off the frames that are now whole.
bool Mp3Stream::Append(const unsigned char* data, int size)
{
    if (size < 0)
        return false;
    m_pending.insert(m_pending.end(), data, data + size);
    for (;;) {
        size_t left = m_pending.size() - m_parsed;
        if (left < 4)
            break;
        size_t length = Mp3FrameLength(m_pending.data() + m_parsed, left);
        if (length == 0) {
            // Not a frame header: the encoder only writes frames, so this is never
            // expected; the bytes are dropped rather than sent as a frame.
            m_pending.erase(m_pending.begin() + static_cast<ptrdiff_t>(m_parsed));
            continue;
        }
        // The tail waits for a later call: of 500 bytes, a frame of 417 is cut off and the other
        // 83 stay until the rest of their frame arrives.
        if (length > left)
            break;
        m_lengths.push_back(length);
        m_parsed += length;
    }
    return true;
}

bool Mp3Stream::Encode(const int16_t* samples, int count)
{
    if (!m_lame || m_finished)
        return false;
    // LAME's documented worst case is 1.25 bytes per sample plus 7200, so 1152 samples get 8640
    // bytes.
    m_buffer.resize(static_cast<size_t>(count) * 5 / 4 + 7200);
    int n = lame_encode_buffer(static_cast<lame_global_flags*>(m_lame), const_cast<short*>(samples),
                               const_cast<short*>(samples), count, m_buffer.data(), static_cast<int>(m_buffer.size()));
    // Zero bytes is a normal result, since LAME buffers its input; a negative number is an error.
    return n >= 0 && Append(m_buffer.data(), n);
}

bool Mp3Stream::Finish()
{
    if (!m_lame || m_finished)
        return false;
    // Set before the flush, so that a failed flush also ends the stream until Open is called
    // again.
    m_finished = true;
    m_buffer.resize(7200);
    int n =
        lame_encode_flush(static_cast<lame_global_flags*>(m_lame), m_buffer.data(), static_cast<int>(m_buffer.size()));
    return n >= 0 && Append(m_buffer.data(), n);
}

Tag Mp3Stream::TakeBlock(size_t frames, int seek)
{
    frames = std::min(frames, m_lengths.size());
    size_t bytes = 0;
    for (size_t i = 0; i < frames; ++i)
        bytes += m_lengths[i];
    Tag block(TagSoundStreamBlock);
    uint32_t samples = static_cast<uint32_t>(frames * static_cast<size_t>(FrameSamples()));
    block.data.reserve(4 + bytes);
    // Little endian: two frames at 44100 Hz hold 2304 samples, written as 00 09.
    block.data.push_back(static_cast<uint8_t>(samples));
    block.data.push_back(static_cast<uint8_t>(samples >> 8));
    block.data.push_back(static_cast<uint8_t>(seek));
    block.data.push_back(static_cast<uint8_t>(seek >> 8));
    block.data.insert(block.data.end(), m_pending.begin(), m_pending.begin() + static_cast<ptrdiff_t>(bytes));
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<ptrdiff_t>(bytes));
    // m_pending, m_parsed and m_lengths have to shrink together, or the next Append would look for
    // a header at the wrong offset.
    m_parsed -= bytes;
    m_lengths.erase(m_lengths.begin(), m_lengths.begin() + static_cast<ptrdiff_t>(frames));
    return block;
}

} // namespace swf
