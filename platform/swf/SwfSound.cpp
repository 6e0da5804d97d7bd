#include "SwfSound.h"

#include <lame.h>

#include "SwfBits.h"

namespace swf
{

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

Tag SoundStreamHead(int sampleRate, int samplesPerFrame)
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
    w.U16(static_cast<uint32_t>(samplesPerFrame));
    w.S16(0); // latency seek
    return Tag(TagSoundStreamHead, std::move(w.Data()));
}

int Mp3BlockSamples(int sampleRate)
{
    return sampleRate <= 22050 ? 576 : 1152;
}

Mp3Stream::~Mp3Stream()
{
    Close();
}

bool Mp3Stream::Open(int inRate, int outRate, int kbps)
{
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
    lame_set_bWriteVbrTag(gf, 0);
    lame_set_quality(gf, 5);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return false;
    }
    m_lame = gf;
    m_outRate = outRate;
    return true;
}

void Mp3Stream::Close()
{
    if (m_lame)
        lame_close(static_cast<lame_global_flags*>(m_lame));
    m_lame = nullptr;
}

bool Mp3Stream::EncodeBlock(const int16_t* samples, int count, int seek, int blocksInFrame, std::vector<uint8_t>& body)
{
    if (blocksInFrame > 0) {
        uint32_t total = static_cast<uint32_t>(blocksInFrame * Mp3BlockSamples(m_outRate));
        body.push_back(static_cast<uint8_t>(total));
        body.push_back(static_cast<uint8_t>(total >> 8));
        body.push_back(static_cast<uint8_t>(seek));
        body.push_back(static_cast<uint8_t>(seek >> 8));
    }
    if (!m_lame)
        return false;
    m_buffer.resize(static_cast<size_t>(count) * 5 / 4 + 7200);
    int n = lame_encode_buffer(static_cast<lame_global_flags*>(m_lame), const_cast<short*>(samples),
                               const_cast<short*>(samples), count, m_buffer.data(), static_cast<int>(m_buffer.size()));
    if (n < 0)
        return false;
    body.insert(body.end(), m_buffer.begin(), m_buffer.begin() + n);
    return true;
}

bool Mp3Stream::Flush(std::vector<uint8_t>& body)
{
    if (!m_lame)
        return false;
    m_buffer.resize(7200);
    int n =
        lame_encode_flush(static_cast<lame_global_flags*>(m_lame), m_buffer.data(), static_cast<int>(m_buffer.size()));
    if (n < 0)
        return false;
    body.insert(body.end(), m_buffer.begin(), m_buffer.begin() + n);
    return true;
}

} // namespace swf

namespace swf
{

bool Mp3Stream::FlushBlock(int seek, std::vector<uint8_t>& body)
{
    if (!m_lame)
        return false;
    auto* gf = static_cast<lame_global_flags*>(m_lame);
    int before = lame_get_frameNum(gf);
    std::vector<uint8_t> data;
    if (!Flush(data) || data.empty())
        return false;
    uint32_t samples = static_cast<uint32_t>((lame_get_frameNum(gf) - before) * Mp3BlockSamples(m_outRate));
    body.push_back(static_cast<uint8_t>(samples));
    body.push_back(static_cast<uint8_t>(samples >> 8));
    body.push_back(static_cast<uint8_t>(seek));
    body.push_back(static_cast<uint8_t>(seek >> 8));
    body.insert(body.end(), data.begin(), data.end());
    return true;
}

} // namespace swf
