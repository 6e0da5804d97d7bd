// SoundEncoder.cpp: PCM converted to the encoder's rate, channels and sample format with
// swresample, gathered in a FIFO and encoded a whole frame at a time.
#include <climits>
#include <cstdlib>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

#include "MediaParts.h"

namespace mw
{

namespace
{

// Carries PCM from the caller to a PacketSink as encoded packets, along one of two paths. Open
// chooses between a libavcodec encoder and the SWF ADPCM coder and settles the real rate, channels
// and frame size, to which the resampler and the FIFO are then built. Write converts and queues
// samples, and EncodeReady takes frames out while enough are waiting. Flush comes once, at the
// end, to push out the remainder. Packet times count samples at the encoder's rate, not the
// input's.
const int ADPCM_RATES[] = {5512, 11025, 22050, 44100};

// Gives null for None and Adpcm, and also when the linked ffmpeg lacks the encoder. MP3 is asked
// for by name, so no other MP3 encoder is accepted in its place.
const AVCodec* FindEncoder(AudioCodec codec)
{
    switch (codec) {
    case AudioCodec::Wma1:
        return avcodec_find_encoder(AV_CODEC_ID_WMAV1);
    case AudioCodec::Wma2:
        return avcodec_find_encoder(AV_CODEC_ID_WMAV2);
    case AudioCodec::Mp2:
        return avcodec_find_encoder(AV_CODEC_ID_MP2);
    case AudioCodec::Ac3:
        return avcodec_find_encoder(AV_CODEC_ID_AC3);
    case AudioCodec::Aac:
        return avcodec_find_encoder(AV_CODEC_ID_AAC);
    case AudioCodec::Mp3:
        return avcodec_find_encoder_by_name("libmp3lame");
    default:
        return nullptr;
    }
}

// The encoder's rate nearest to the one asked for.
int NearestRate(const int* rates, int wanted)
{
    // No list means that the encoder names no fixed rates, so the wish stands. A list ends with a
    // zero, and on a tie the rate listed first is kept.
    if (!rates)
        return wanted;
    int best = rates[0];
    for (const int* r = rates; *r; ++r)
        if (std::abs(*r - wanted) < std::abs(best - wanted))
            best = *r;
    return best;
}

} // namespace

SoundEncoder::~SoundEncoder()
{
    // Open returns at the first failure without undoing its earlier steps, so this also releases a
    // half-opened encoder.
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    if (m_fifo)
        av_audio_fifo_free(m_fifo);
    swr_free(&m_resampler);
    avcodec_free_context(&m_context);
}

bool SoundEncoder::Open(const AudioSettings& settings, const SoundInput& input, bool globalHeader,
                        const SwfSink* blockGrid, std::string& error)
{
    m_settings = settings;
    m_input = input;
    if (input.sampleRate <= 0 || input.channels < 1 || input.channels > 8 || (input.bits != 8 && input.bits != 16)) {
        error = "the input sound is not 8 or 16-bit PCM";
        return false;
    }
    // The output is mono or stereo; another channel count in the settings becomes stereo, and the
    // resampler mixes the input to fit.
    int channels = settings.channels >= 1 && settings.channels <= 2 ? settings.channels : 2;
    int rate = settings.sampleRate > 0 ? settings.sampleRate : input.sampleRate;

    if (settings.codec == AudioCodec::Adpcm) {
        // Picks the nearest of the four rates. A wish for 32000 is 9950 away from 22050 and 12100
        // away from 44100, so it becomes 22050.
        int best = ADPCM_RATES[0];
        for (int r : ADPCM_RATES)
            if (std::abs(r - rate) < std::abs(best - rate))
                best = r;
        m_settings.sampleRate = best;
        m_settings.channels = channels;
        m_format = AV_SAMPLE_FMT_S16;
        m_adpcm.reset(new AdpcmSwfEncoder(settings.adpcmBits, channels));
        // The grid is borrowed and read again for every block, so it has to live as long as sound
        // is written. Without one, blocks have the coder's own packet size.
        m_grid = blockGrid;
        m_frameSize = AdpcmSwfEncoder::PACKET_SAMPLES;
    } else {
        const AVCodec* codec = FindEncoder(settings.codec);
        if (!codec) {
            error = "no encoder for the sound codec";
            return false;
        }
        m_context = avcodec_alloc_context3(codec);
        if (!m_context) {
            error = "out of memory";
            return false;
        }
        AVCodecContext* c = m_context;
        c->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
        c->sample_rate = NearestRate(codec->supported_samplerates, rate);
        av_channel_layout_default(&c->ch_layout, channels);
        c->bit_rate = settings.bitRate;
        // One tick is one sample, which is why m_pts can simply advance by sample counts.
        c->time_base = av_make_q(1, c->sample_rate);
        c->thread_count = 1;
        if (globalHeader)
            c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        int result = avcodec_open2(c, codec, nullptr);
        if (result < 0) {
            error = "the sound encoder refused its settings: " + AvError(result);
            return false;
        }
        // The rate may differ from the one asked for. The resampler below and Info both read it
        // from m_settings, so it has to be stored before either is used.
        m_settings.sampleRate = c->sample_rate;
        m_settings.channels = channels;
        m_format = c->sample_fmt;
        // An encoder that accepts any frame length reports 0 here; the sound is then cut into
        // pieces of 1152 samples.
        m_frameSize = c->frame_size > 0 ? c->frame_size : 1152;
    }

    AVChannelLayout inLayout, outLayout;
    av_channel_layout_default(&inLayout, input.channels);
    av_channel_layout_default(&outLayout, channels);
    int result =
        swr_alloc_set_opts2(&m_resampler, &outLayout, m_format, m_settings.sampleRate, &inLayout,
                            input.bits == 8 ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_S16, input.sampleRate, 0, nullptr);
    if (result < 0 || swr_init(m_resampler) < 0) {
        error = "no sound conversion between the input and the encoder";
        return false;
    }
    // Four frames is a starting size and no limit: the FIFO grows when a write needs more room.
    m_fifo = av_audio_fifo_alloc(m_format, channels, m_frameSize * 4);
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (!m_fifo || !m_frame || !m_packet) {
        error = "out of memory";
        return false;
    }
    return true;
}

StreamInfo SoundEncoder::Info() const
{
    StreamInfo info;
    // The context remains owned by the encoder and is null for ADPCM, where the codec id has to be
    // given by hand.
    info.context = m_context;
    info.codecId = m_context ? m_context->codec_id : AV_CODEC_ID_ADPCM_SWF;
    info.timeBase = av_make_q(1, m_settings.sampleRate);
    info.sampleRate = m_settings.sampleRate;
    info.channels = m_settings.channels;
    info.adpcmBits = m_adpcm ? m_adpcm->Bits() : 0;
    return info;
}

bool SoundEncoder::Write(const void* samples, size_t bytes, PacketSink& sink, std::string& error)
{
    int frameBytes = m_input.channels * m_input.bits / 8;
    // Counts whole sample frames. For 16-bit stereo a frame takes 4 bytes, so 10 bytes give 2
    // frames and the last 2 bytes are ignored.
    int count = static_cast<int>(bytes / frameBytes);
    if (count <= 0)
        return true;
    m_taken += count;
    // An upper bound that includes samples held back by the resampler from earlier calls. The
    // number really made comes from swr_convert and may be smaller.
    int room = swr_get_out_samples(m_resampler, count);
    uint8_t** converted = nullptr;
    if (av_samples_alloc_array_and_samples(&converted, nullptr, m_settings.channels, room, m_format, 0) < 0) {
        error = "out of memory for sound";
        return false;
    }
    const uint8_t* in[1] = {static_cast<const uint8_t*>(samples)};
    int made = swr_convert(m_resampler, converted, room, in, count);
    bool ok = made >= 0 && av_audio_fifo_write(m_fifo, reinterpret_cast<void**>(converted), made) == made;
    // The samples of all planes lie in one block that starts at the first pointer, so that block
    // goes first and the pointer array after it.
    av_freep(&converted[0]);
    av_freep(&converted);
    if (!ok) {
        error = "the sound conversion failed";
        return false;
    }
    return EncodeReady(false, sink, error);
}

int SoundEncoder::NextBlock() const
{
    if (!m_grid)
        return m_frameSize;
    // Subtracting two rounded totals keeps the blocks from drifting off the movie frames. At 11025
    // Hz and 12 frames a second the totals are 919, 1838, 2756 and 3675, so the blocks hold 919,
    // 919, 918 and 919 samples. The sink must know its sound stream by now, as its totals are 0
    // until then.
    return static_cast<int>(m_grid->SamplesBefore(m_blocks + 1) - m_grid->SamplesBefore(m_blocks));
}

bool SoundEncoder::EncodeReady(bool last, PacketSink& sink, std::string& error)
{
    for (;;) {
        int want = m_adpcm ? NextBlock() : m_frameSize;
        int have = av_audio_fifo_size(m_fifo);
        // A partial frame waits in the FIFO for the next Write; with last set it goes out short,
        // and the loop ends when the FIFO is empty.
        if (have <= 0 || (have < want && !last))
            return true;
        if (!EncodeFrame(have < want ? have : want, sink, error))
            return false;
    }
}

bool SoundEncoder::EncodeFrame(int count, PacketSink& sink, std::string& error)
{
    if (m_adpcm)
        return EncodeAdpcm(count, sink, error);
    // Encoders without a short last frame get silence after the sound.
    bool pad = count < m_frameSize &&
               !(m_context->codec->capabilities & (AV_CODEC_CAP_VARIABLE_FRAME_SIZE | AV_CODEC_CAP_SMALL_LAST_FRAME));
    // Lets go of the previous buffer, which the encoder may still be holding, so that the new
    // samples go into a fresh one. The fields set next determine its size.
    av_frame_unref(m_frame);
    m_frame->nb_samples = pad ? m_frameSize : count;
    m_frame->format = m_format;
    m_frame->sample_rate = m_settings.sampleRate;
    av_channel_layout_copy(&m_frame->ch_layout, &m_context->ch_layout);
    if (av_frame_get_buffer(m_frame, 0) < 0) {
        error = "out of memory for sound";
        return false;
    }
    // Silence fills the whole frame first and the real samples then overwrite its start. With 500
    // samples left for a frame of 1024, positions 500 to 1023 stay silent.
    if (pad)
        av_samples_set_silence(m_frame->extended_data, 0, m_frameSize, m_settings.channels, m_format);
    av_audio_fifo_read(m_fifo, reinterpret_cast<void**>(m_frame->extended_data), count);
    m_frame->pts = m_pts;
    m_pts += count;
    int result = avcodec_send_frame(m_context, m_frame);
    if (result < 0) {
        error = "the sound encoder failed: " + AvError(result);
        return false;
    }
    // Fetching the packets after every frame keeps the encoder ready to accept the next one.
    return Drain(sink, error);
}

bool SoundEncoder::EncodeAdpcm(int count, PacketSink& sink, std::string& error)
{
    std::vector<int16_t> samples(static_cast<size_t>(count) * m_settings.channels);
    void* planes[1] = {samples.data()};
    av_audio_fifo_read(m_fifo, planes, count);
    std::vector<uint8_t> data = m_adpcm->Encode(samples.data(), count);
    // This call resets the packet's fields, so the times and flags have to be set after it.
    if (av_new_packet(m_packet, static_cast<int>(data.size())) < 0) {
        error = "out of memory for sound";
        return false;
    }
    memcpy(m_packet->data, data.data(), data.size());
    m_packet->pts = m_packet->dts = m_pts;
    m_packet->duration = count;
    m_packet->flags |= AV_PKT_FLAG_KEY;
    m_pts += count;
    // Moves NextBlock on to the next movie frame; it has to rise once for each block taken from
    // the FIFO.
    ++m_blocks;
    bool written = sink.WriteSound(m_packet, error);
    av_packet_unref(m_packet);
    return written;
}

bool SoundEncoder::Drain(PacketSink& sink, std::string& error)
{
    for (;;) {
        int result = avcodec_receive_packet(m_context, m_packet);
        // EAGAIN means that the encoder wants more input first, and EOF that it is empty after
        // Flush. Both are the normal way out.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return true;
        if (result < 0) {
            error = "the sound encoder failed: " + AvError(result);
            return false;
        }
        bool written = sink.WriteSound(m_packet, error);
        // Released before the result is looked at, so a refusal by the sink does not leave the
        // packet's data held.
        av_packet_unref(m_packet);
        if (!written)
            return false;
    }
}

bool SoundEncoder::Flush(PacketSink& sink, std::string& error)
{
    // What the resampler still holds, then the partial last frame.
    int room = swr_get_out_samples(m_resampler, 0);
    if (room > 0) {
        uint8_t** converted = nullptr;
        if (av_samples_alloc_array_and_samples(&converted, nullptr, m_settings.channels, room, m_format, 0) >= 0) {
            int made = swr_convert(m_resampler, converted, room, nullptr, 0);
            if (made > 0)
                av_audio_fifo_write(m_fifo, reinterpret_cast<void**>(converted), made);
            av_freep(&converted[0]);
            av_freep(&converted);
        }
    }
    if (!EncodeReady(true, sink, error))
        return false;
    // The ADPCM path has handed over a packet for each block already and holds nothing back.
    if (m_adpcm)
        return true;
    // The null frame switches the encoder to giving up its delayed packets. It takes no more sound
    // after that, so no Write may follow.
    int result = avcodec_send_frame(m_context, nullptr);
    if (result < 0 && result != AVERROR_EOF) {
        error = "the sound encoder failed: " + AvError(result);
        return false;
    }
    return Drain(sink, error);
}

} // namespace mw
