// FfmpegSink.cpp: packets into a file through ffmpeg's muxers.
extern "C" {
#include <libavutil/channel_layout.h>
}

#include "MediaParts.h"

namespace mw
{

namespace
{

// The names are libavformat's short muxer names. A container without one gives null, which Prepare
// turns into a "muxer not found" error.
const char* FormatName(Container container)
{
    switch (container) {
    case Container::Asf:
        return "asf";
    case Container::Mpeg1:
        return "mpeg";
    case Container::Vcd:
        return "vcd";
    case Container::Svcd:
        return "svcd";
    case Container::Dvd:
        return "dvd";
    case Container::Mp4:
        return "mp4";
    case Container::Flv:
        return "flv";
    default:
        return nullptr;
    }
}

} // namespace

FfmpegSink::~FfmpegSink()
{
    Abandon();
}

// The context does not close its output file, so that comes first. The streams belong to the
// context and go with it, hence the cleared pointers. With no context it does nothing, so it may
// follow End.
void FfmpegSink::Free()
{
    if (!m_format)
        return;
    if (m_format->pb)
        avio_closep(&m_format->pb);
    avformat_free_context(m_format);
    m_format = nullptr;
    m_video = m_sound = nullptr;
}

// No trailer is written, so the file left behind is incomplete.
void FfmpegSink::Abandon()
{
    Free();
}

// Must succeed before streams are added or Begin is called, as those use m_format without checking
// it.
bool FfmpegSink::Prepare(Container container, std::string& error)
{
    const char* name = FormatName(container);
    int result = name ? avformat_alloc_output_context2(&m_format, nullptr, name, nullptr) : AVERROR_MUXER_NOT_FOUND;
    if (result < 0 || !m_format) {
        error = "no writer for the container: " + AvError(result);
        return false;
    }
    return true;
}

bool FfmpegSink::WantsGlobalHeader() const
{
    return m_format && (m_format->oformat->flags & AVFMT_GLOBALHEADER);
}

// Describes a stream to the muxer, either from an ffmpeg encoder or, when info.context is null,
// from the plain fields of info. The stream belongs to m_format.
AVStream* FfmpegSink::AddStream(const StreamInfo& info, std::string& error)
{
    AVStream* stream = avformat_new_stream(m_format, nullptr);
    if (!stream) {
        error = "out of memory";
        return nullptr;
    }
    if (info.context) {
        if (avcodec_parameters_from_context(stream->codecpar, info.context) < 0) {
            error = "out of memory";
            return nullptr;
        }
        // The rate-control buffer of the MPEG encoders, for the program stream's header.
        for (int i = 0; i < info.context->nb_coded_side_data; ++i) {
            const AVPacketSideData& side = info.context->coded_side_data[i];
            // The stream gets its own copy, so it does not depend on the encoder's lifetime. If
            // the allocation fails, the entry is left out and the stream is still added.
            uint8_t* copy = av_stream_new_side_data(stream, side.type, side.size);
            if (copy)
                memcpy(copy, side.data, side.size);
        }
    } else {
        // Our own ADPCM coder.
        AVCodecParameters* par = stream->codecpar;
        par->codec_type = AVMEDIA_TYPE_AUDIO;
        par->codec_id = info.codecId;
        par->sample_rate = info.sampleRate;
        av_channel_layout_default(&par->ch_layout, info.channels);
        par->bits_per_coded_sample = info.adpcmBits;
    }
    // Only a wish: avformat_write_header may choose another time base. That is why m_videoBase and
    // m_soundBase keep the encoders' own for Write.
    stream->time_base = info.timeBase;
    if (info.frameRate.num > 0) {
        stream->avg_frame_rate = info.frameRate;
        stream->r_frame_rate = info.frameRate;
    }
    return stream;
}

bool FfmpegSink::AddVideo(const StreamInfo& info, std::string& error)
{
    m_videoBase = info.timeBase;
    m_video = AddStream(info, error);
    return m_video != nullptr;
}

bool FfmpegSink::AddSound(const StreamInfo& info, std::string& error)
{
    m_soundBase = info.timeBase;
    m_sound = AddStream(info, error);
    return m_sound != nullptr;
}

// Needs all streams added beforehand, since the header describes them. Metadata is set first for
// the same reason.
bool FfmpegSink::Begin(const std::wstring& path, const OutputSettings& settings, std::string& error)
{
    if (!settings.title.empty())
        av_dict_set(&m_format->metadata, "title", settings.title.c_str(), 0);
    if (!settings.author.empty()) {
        av_dict_set(&m_format->metadata, "author", settings.author.c_str(), 0);
        av_dict_set(&m_format->metadata, "artist", settings.author.c_str(), 0);
    }
    // On Windows ffmpeg takes file names as UTF-8.
    int result = avio_open(&m_format->pb, Utf8(path).c_str(), AVIO_FLAG_WRITE);
    if (result < 0) {
        error = "the file cannot be created: " + AvError(result);
        return false;
    }
    result = avformat_write_header(m_format, nullptr);
    if (result < 0) {
        error = "the container refused the streams: " + AvError(result);
        return false;
    }
    // End reads this, because av_write_trailer may only follow a successful header.
    m_headerWritten = true;
    return true;
}

// Converts the packet's times from the encoder's time base to the one the muxer settled on: time
// 30 in units of 1/15 second becomes 2000 in milliseconds. The muxer then takes over the packet's
// data and may hold it back to interleave the streams by time, so the packet comes back blank.
// Without a stream the packet is dropped and the call succeeds.
bool FfmpegSink::Write(AVPacket* packet, AVStream* stream, AVRational timeBase, std::string& error)
{
    if (!stream)
        return true;
    packet->stream_index = stream->index;
    av_packet_rescale_ts(packet, timeBase, stream->time_base);
    int result = av_interleaved_write_frame(m_format, packet);
    if (result < 0) {
        error = "writing the file failed: " + AvError(result);
        return false;
    }
    return true;
}

bool FfmpegSink::WriteVideo(AVPacket* packet, std::string& error)
{
    return Write(packet, m_video, m_videoBase, error);
}

bool FfmpegSink::WriteSound(AVPacket* packet, std::string& error)
{
    return Write(packet, m_sound, m_soundBase, error);
}

bool FfmpegSink::End(std::string& error)
{
    int result = m_headerWritten ? av_write_trailer(m_format) : 0;
    // Closed here rather than in Free so that an error from writing the last buffered bytes is
    // reported. If the trailer failed too, its error is the one shown.
    int closed = m_format->pb ? avio_closep(&m_format->pb) : 0;
    Free();
    if (result < 0 || closed < 0) {
        error = "finishing the file failed: " + AvError(result < 0 ? result : closed);
        return false;
    }
    return true;
}

} // namespace mw
