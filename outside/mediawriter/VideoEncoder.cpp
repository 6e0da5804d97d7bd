// VideoEncoder.cpp: pictures into frame slots, converted and scaled with swscale, encoded
// with ffmpeg's video encoders.
#include <cmath>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include "MediaParts.h"

namespace mw
{

namespace
{

// Turns pictures in several pixel layouts into encoded packets on a fixed grid of frame slots.
// Open picks the codec, checks sizes and rate, opens the encoder and prepares the scaler and the
// box the picture lands in. Encode then maps a picture's time to a slot, Convert fills the one
// shared frame, Send stamps it with the slot number and Drain passes finished packets to the sink.
// Flush must come last, because it ends the encoder's input. m_next, the first free slot, and
// m_havePicture carry the state from one picture to the next.
struct CodecChoice {
    VideoCodec codec;
    AVCodecID id;
    AVPixelFormat format;
};

const CodecChoice VIDEO_CODECS[] = {
    {VideoCodec::Wmv1, AV_CODEC_ID_WMV1, AV_PIX_FMT_YUV420P},
    {VideoCodec::Wmv2, AV_CODEC_ID_WMV2, AV_PIX_FMT_YUV420P},
    {VideoCodec::Mpeg1, AV_CODEC_ID_MPEG1VIDEO, AV_PIX_FMT_YUV420P},
    {VideoCodec::Mpeg2, AV_CODEC_ID_MPEG2VIDEO, AV_PIX_FMT_YUV420P},
    {VideoCodec::Mpeg4, AV_CODEC_ID_MPEG4, AV_PIX_FMT_YUV420P},
    {VideoCodec::Flv1, AV_CODEC_ID_FLV1, AV_PIX_FMT_YUV420P},
    {VideoCodec::ScreenVideo, AV_CODEC_ID_FLASHSV, AV_PIX_FMT_BGR24},
};

// Yv12 shares I420's format because the two differ only in the order of their chroma planes, which
// Convert swaps. A value outside the list gives AV_PIX_FMT_NONE, which Open rejects.
AVPixelFormat InputFormat(PixelFormat format)
{
    switch (format) {
    case PixelFormat::Bgr24:
        return AV_PIX_FMT_BGR24;
    case PixelFormat::Bgr32:
        return AV_PIX_FMT_BGR0;
    case PixelFormat::Rgb555:
        return AV_PIX_FMT_RGB555LE;
    case PixelFormat::Rgb565:
        return AV_PIX_FMT_RGB565LE;
    case PixelFormat::Yuy2:
        return AV_PIX_FMT_YUYV422;
    case PixelFormat::Uyvy:
        return AV_PIX_FMT_UYVY422;
    case PixelFormat::I420:
    case PixelFormat::Yv12:
        return AV_PIX_FMT_YUV420P;
    }
    return AV_PIX_FMT_NONE;
}

bool IsRgb(PixelFormat format)
{
    return format == PixelFormat::Bgr24 || format == PixelFormat::Bgr32 || format == PixelFormat::Rgb555 ||
           format == PixelFormat::Rgb565;
}

// For the planar formats this counts the luma plane alone; PictureBytes and Convert work out the
// chroma planes themselves.
int BytesPerPixel(PixelFormat format)
{
    switch (format) {
    case PixelFormat::Bgr24:
        return 3;
    case PixelFormat::Bgr32:
        return 4;
    case PixelFormat::I420:
    case PixelFormat::Yv12:
        return 1;
    default:
        return 2;
    }
}

// Rows of a packed picture: DIB rows are padded to four bytes.
int DefaultStride(const VideoInput& input)
{
    int row = input.width * BytesPerPixel(input.format);
    // A 24-bit row of 5 pixels takes 15 bytes and is padded to 16. The YUV formats get no padding.
    return IsRgb(input.format) ? (row + 3) & ~3 : row;
}

// The lambda of a quality from 1 (worst) to 100 (best): quantiser 31 down to 2.
int QualityLambda(int quality)
{
    // Values outside 1 to 100 are clamped. Quality 90 gives 31 - 89 * 29 / 99 = 31 - 26 = 5;
    // multiplying before dividing keeps the integer division from losing the steps.
    int q = quality < 1 ? 1 : quality > 100 ? 100 : quality;
    int quantiser = 31 - (q - 1) * 29 / 99;
    return quantiser * FF_QP2LAMBDA;
}

} // namespace

size_t MediaWriter::PictureBytes(const VideoInput& input)
{
    size_t rows = static_cast<size_t>(input.height);
    size_t size = rows * static_cast<size_t>(DefaultStride(input));
    // Chroma halves round up, so odd sizes keep their last column and row: 5 x 3 takes 15 + 2 * 3
    // * 2 = 27 bytes. The sum holds only for rows at the default stride.
    if (input.format == PixelFormat::I420 || input.format == PixelFormat::Yv12)
        size += 2 * static_cast<size_t>((input.width + 1) / 2) * ((input.height + 1) / 2);
    return size;
}

VideoEncoder::~VideoEncoder()
{
    sws_freeContext(m_scaler);
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_context);
    // The context's stats_in points at this copy and the context does not free it, so it goes
    // after the context.
    av_free(m_statsIn);
}

bool VideoEncoder::Open(const VideoSettings& settings, const VideoInput& input, bool globalHeader, bool everySlot,
                        std::string& error)
{
    m_settings = settings;
    m_input = input;
    m_everySlot = everySlot;
    const CodecChoice* choice = nullptr;
    for (const CodecChoice& c : VIDEO_CODECS)
        if (c.codec == settings.codec)
            choice = &c;
    const AVCodec* codec = choice ? avcodec_find_encoder(choice->id) : nullptr;
    if (!codec) {
        error = "no encoder for the video codec";
        return false;
    }
    if (input.width <= 0 || input.height <= 0 || InputFormat(input.format) == AV_PIX_FMT_NONE) {
        error = "the input pictures have no size";
        return false;
    }
    if (settings.rateNum <= 0 || settings.rateDen <= 0) {
        error = "the frame rate is not set";
        return false;
    }
    // 4:2:0 pictures have even sizes.
    int width = settings.width > 0 ? settings.width : input.width;
    int height = settings.height > 0 ? settings.height : input.height;
    if (choice->format == AV_PIX_FMT_YUV420P) {
        width &= ~1;
        height &= ~1;
    }
    // Checked after the rounding, so a 4:2:0 width of 17 passes as 16.
    if (width < 16 || height < 16 || width > 4095 || height > 4095) {
        error = "the frame size is outside 16 to 4095 pixels";
        return false;
    }

    m_context = avcodec_alloc_context3(codec);
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (!m_context || !m_frame || !m_packet) {
        error = "out of memory";
        return false;
    }
    AVCodecContext* c = m_context;
    c->width = width;
    c->height = height;
    c->pix_fmt = choice->format;
    AVRational rate = av_make_q(settings.rateNum, settings.rateDen);
    // Both terms are held to 65535, the largest time base denominator MPEG-4 can store. 30000/1001
    // passes unchanged, while 10000000/333333 becomes 30/1.
    av_reduce(&rate.num, &rate.den, rate.num, rate.den, 65535);
    // One tick is one frame, so a frame's pts is simply its slot number.
    c->time_base = av_inv_q(rate);
    c->framerate = rate;
    c->thread_count = 1;
    c->max_b_frames = 0;
    if (settings.keyInterval > 0)
        c->gop_size = settings.keyInterval;
    // The pixel shape is the display shape divided by the frame's: 4:3 shown from 720 x 576 gives
    // 4/3 / (5/4) = 16/15.
    if (settings.displayAspectNum > 0 && settings.displayAspectDen > 0)
        c->sample_aspect_ratio =
            av_div_q(av_make_q(settings.displayAspectNum, settings.displayAspectDen), av_make_q(width, height));
    if (settings.bitRate > 0) {
        c->bit_rate = settings.bitRate;
        c->rc_min_rate = settings.minRate;
        c->rc_max_rate = settings.maxRate;
        c->rc_buffer_size = settings.bufferSize;
        // A peak rate needs a buffer to be measured over; one second's worth is taken when none is
        // given.
        if (c->rc_max_rate > 0 && c->rc_buffer_size == 0)
            c->rc_buffer_size = static_cast<int>(c->rc_max_rate);
        // The rate control may miss the target by this much over a buffer's length.
        c->bit_rate_tolerance = static_cast<int>(std::max<int64_t>(c->bit_rate / 2, c->rc_buffer_size));
    } else if (choice->id != AV_CODEC_ID_FLASHSV) {
        // Without a bit rate the encoder runs at a constant quantiser, passed in lambda units.
        // Screen Video is lossless and is left out.
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = QualityLambda(settings.quality);
        c->rc_max_rate = settings.maxRate;
        c->rc_buffer_size = settings.bufferSize;
    }
    if (globalHeader)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (settings.pass == 1)
        c->flags |= AV_CODEC_FLAG_PASS1;
    if (settings.pass == 2) {
        if (!settings.passLog || settings.passLog->empty()) {
            error = "the second pass has no statistics of a first";
            return false;
        }
        m_statsIn = av_strdup(settings.passLog->c_str());
        c->stats_in = m_statsIn;
        c->flags |= AV_CODEC_FLAG_PASS2;
    }
    // Drain appends to the log packet by packet, so what an earlier run left must go first.
    if (settings.pass == 1 && settings.passLog)
        settings.passLog->clear();
    if (choice->id == AV_CODEC_ID_MPEG2VIDEO && settings.displayAspectNum == 4 && height >= 480 && width == 480)
        av_opt_set_int(c->priv_data, "scan_offset", 1, 0); // the Super Video CD's
    int result = avcodec_open2(c, codec, nullptr);
    if (result < 0) {
        error = "the video encoder refused its settings: " + AvError(result);
        return false;
    }

    m_frame->format = c->pix_fmt;
    m_frame->width = width;
    m_frame->height = height;
    if ((result = av_frame_get_buffer(m_frame, 32)) < 0) {
        error = "out of memory for a picture: " + AvError(result);
        return false;
    }
    // Where the picture lands: the whole frame, or a box of the picture's shape in it.
    m_boxW = width;
    m_boxH = height;
    // Shapes are compared as displayed, not in stored pixels. A 320 x 180 picture in a 352 x 288
    // frame shown at 4:3 is the wider one, so the box keeps the full width and gets 288 * 1.333 /
    // 1.778 = 216 rows, starting at row 36.
    if (settings.keepAspect) {
        double frameAspect = settings.displayAspectNum > 0 && settings.displayAspectDen > 0
                                 ? static_cast<double>(settings.displayAspectNum) / settings.displayAspectDen
                                 : static_cast<double>(width) / height;
        double pictureAspect = static_cast<double>(input.width) / input.height;
        if (pictureAspect > frameAspect)
            m_boxH = static_cast<int>(std::lround(height * frameAspect / pictureAspect));
        else
            m_boxW = static_cast<int>(std::lround(width * pictureAspect / frameAspect));
        // Even sizes and offsets let the half-size chroma planes start and end on whole samples;
        // the minimum of 2 keeps a very flat picture from vanishing.
        m_boxW = std::max(2, m_boxW & ~1);
        m_boxH = std::max(2, m_boxH & ~1);
        m_boxX = ((width - m_boxW) / 2) & ~1;
        m_boxY = ((height - m_boxH) / 2) & ~1;
    }
    int flags = (m_boxW == input.width && m_boxH == input.height) ? SWS_POINT : SWS_BICUBIC;
    m_scaler = sws_getContext(input.width, input.height, InputFormat(input.format), m_boxW, m_boxH, c->pix_fmt, flags,
                              nullptr, nullptr, nullptr);
    if (!m_scaler) {
        error = "no picture conversion between the input and the encoder";
        return false;
    }
    return true;
}

StreamInfo VideoEncoder::Info() const
{
    StreamInfo info;
    // The context is only lent: the destructor frees it, so the info must not be used beyond the
    // encoder's life. A successful Open has to come first.
    info.context = m_context;
    info.codecId = m_context->codec_id;
    info.timeBase = m_context->time_base;
    info.width = m_context->width;
    info.height = m_context->height;
    info.frameRate = m_context->framerate;
    return info;
}

bool VideoEncoder::Convert(const uint8_t* bits, int stride, std::string& error)
{
    // The encoder may still hold the frame of the last picture.
    int result = av_frame_make_writable(m_frame);
    if (result < 0) {
        error = "out of memory for a picture: " + AvError(result);
        return false;
    }
    const VideoInput& in = m_input;
    if (stride <= 0)
        stride = DefaultStride(in);
    const uint8_t* planes[4] = {bits, nullptr, nullptr, nullptr};
    int strides[4] = {stride, 0, 0, 0};
    // Chroma follows luma without a gap. At 160 x 120 the chroma planes start at bytes 19200 and
    // 24000; I420 stores U first, Yv12 V first.
    if (in.format == PixelFormat::I420 || in.format == PixelFormat::Yv12) {
        int chromaStride = (stride + 1) / 2;
        const uint8_t* first = bits + static_cast<size_t>(stride) * in.height;
        const uint8_t* second = first + static_cast<size_t>(chromaStride) * ((in.height + 1) / 2);
        bool swapped = in.format == PixelFormat::Yv12;
        planes[1] = swapped ? second : first;
        planes[2] = swapped ? first : second;
        strides[1] = strides[2] = chromaStride;
    } else if (IsRgb(in.format) && in.bottomUp) {
        // Starting at the last stored row with a negative stride turns the picture upright without
        // a copy.
        planes[0] = bits + static_cast<size_t>(stride) * (in.height - 1);
        strides[0] = -stride;
    }

    uint8_t* target[4] = {m_frame->data[0], m_frame->data[1], m_frame->data[2], nullptr};
    if (m_boxW != m_frame->width || m_boxH != m_frame->height) {
        // Black bars around the box.
        if (m_context->pix_fmt == AV_PIX_FMT_YUV420P) {
            // The scaler writes only the box, so the rest is filled here. Black is luma 16 and
            // chroma 128 in video range, and zero in BGR.
            for (int y = 0; y < m_frame->height; ++y)
                memset(m_frame->data[0] + static_cast<size_t>(y) * m_frame->linesize[0], 16, m_frame->width);
            for (int p = 1; p < 3; ++p)
                for (int y = 0; y < m_frame->height / 2; ++y)
                    memset(m_frame->data[p] + static_cast<size_t>(y) * m_frame->linesize[p], 128, m_frame->width / 2);
            target[0] += static_cast<size_t>(m_boxY) * m_frame->linesize[0] + m_boxX;
            target[1] += static_cast<size_t>(m_boxY / 2) * m_frame->linesize[1] + m_boxX / 2;
            target[2] += static_cast<size_t>(m_boxY / 2) * m_frame->linesize[2] + m_boxX / 2;
        } else {
            for (int y = 0; y < m_frame->height; ++y)
                memset(m_frame->data[0] + static_cast<size_t>(y) * m_frame->linesize[0], 0, m_frame->width * 3);
            target[0] += static_cast<size_t>(m_boxY) * m_frame->linesize[0] + m_boxX * 3;
        }
    }
    sws_scale(m_scaler, planes, strides, 0, in.height, target, m_frame->linesize);
    return true;
}

bool VideoEncoder::Encode(const uint8_t* bits, int stride, int64_t time, PacketSink& sink, std::string& error)
{
    AVRational rate = m_context->framerate;
    // Times count in units of 100 ns and round to the nearest slot, halves upwards: at 25 frames a
    // second 200000 gives slot 1. Times below zero count as zero.
    int64_t slot =
        av_rescale_rnd(time < 0 ? 0 : time, rate.num, static_cast<int64_t>(rate.den) * 10000000, AV_ROUND_NEAR_INF);
    if (!m_havePicture) {
        // The first picture also stands for the slots before it when every slot is needed.
        if (m_everySlot)
            slot = 0;
    } else if (slot < m_next) {
        return true; // its slot is taken
    }
    // Gaps are filled before Convert, while the frame still holds the previous picture. With
    // m_next at 3 and a new slot of 6, that picture goes out again for 3, 4 and 5; Send advances
    // m_next, which ends the loop.
    if (m_havePicture && m_everySlot)
        while (m_next < slot)
            if (!Send(m_next, sink, error))
                return false;
    if (!Convert(bits, stride, error))
        return false;
    m_havePicture = true;
    return Send(slot, sink, error);
}

bool VideoEncoder::Send(int64_t slot, PacketSink& sink, std::string& error)
{
    // When not every slot is needed the number may jump ahead and leave a gap. Encode has already
    // dropped slots below m_next, so the pts keeps rising.
    if (slot > m_next || !m_everySlot)
        m_next = slot;
    m_frame->pts = m_next++;
    int result = avcodec_send_frame(m_context, m_frame);
    if (result < 0) {
        error = "the video encoder failed: " + AvError(result);
        return false;
    }
    return Drain(sink, error);
}

bool VideoEncoder::Drain(PacketSink& sink, std::string& error)
{
    for (;;) {
        int result = avcodec_receive_packet(m_context, m_packet);
        // EAGAIN means the encoder wants another picture before it gives more, EOF that a flush is
        // complete; neither is a failure.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            break;
        if (result < 0) {
            error = "the video encoder failed: " + AvError(result);
            return false;
        }
        if (m_settings.pass == 1 && m_settings.passLog && m_context->stats_out)
            *m_settings.passLog += m_context->stats_out;
        bool written = sink.WriteVideo(m_packet, error);
        av_packet_unref(m_packet);
        if (!written)
            return false;
    }
    return true;
}

bool VideoEncoder::Flush(PacketSink& sink, std::string& error)
{
    // A null frame tells the encoder that no more pictures follow and makes it give up what it
    // still holds. AVERROR_EOF means it was told already, so a second Flush is not an error.
    int result = avcodec_send_frame(m_context, nullptr);
    if (result < 0 && result != AVERROR_EOF) {
        error = "the video encoder failed: " + AvError(result);
        return false;
    }
    return Drain(sink, error);
}

} // namespace mw
