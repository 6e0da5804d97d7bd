// The parts of MediaWriter: the encoders of the two streams and the sinks that lay their
// packets out in a file. Private to the media writer.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "AdpcmSwf.h"
#include "MediaWriter.h"

namespace mw
{

// ffmpeg's error text of a result code.
std::string AvError(int code);

// What a sink needs to know of an encoded stream.
struct StreamInfo {
    const AVCodecContext* context = nullptr; // the encoder, when ffmpeg's
    AVCodecID codecId = AV_CODEC_ID_NONE;
    AVRational timeBase = {1, 1};
    // Sound: rate, channels and (ADPCM) bits a sample.
    int sampleRate = 0, channels = 0, adpcmBits = 0;
    // Video: size and frames per second.
    int width = 0, height = 0;
    AVRational frameRate = {0, 1};
};

// Where encoded packets go. Packets carry their time in their stream's time base.
class PacketSink
{
public:
    virtual ~PacketSink() = default;
    // True when the encoders must put their set-up data in the stream header.
    virtual bool WantsGlobalHeader() const { return false; }
    virtual bool AddVideo(const StreamInfo& info, std::string& error) = 0;
    virtual bool AddSound(const StreamInfo& info, std::string& error) = 0;
    virtual bool Begin(const std::wstring& path, const OutputSettings& settings, std::string& error) = 0;
    virtual bool WriteVideo(AVPacket* packet, std::string& error) = 0;
    virtual bool WriteSound(AVPacket* packet, std::string& error) = 0;
    virtual bool End(std::string& error) = 0;
    // Closes without finishing; the caller deletes the file.
    virtual void Abandon() = 0;
};

// Takes every packet and writes nothing: the first of two passes.
class NullSink : public PacketSink
{
public:
    bool AddVideo(const StreamInfo&, std::string&) override { return true; }
    bool AddSound(const StreamInfo&, std::string&) override { return true; }
    bool Begin(const std::wstring&, const OutputSettings&, std::string&) override { return true; }
    bool WriteVideo(AVPacket*, std::string&) override { return true; }
    bool WriteSound(AVPacket*, std::string&) override { return true; }
    bool End(std::string&) override { return true; }
    void Abandon() override {}
};

// ffmpeg's muxers: ASF, the MPEG program streams, MP4 and FLV.
class FfmpegSink : public PacketSink
{
public:
    ~FfmpegSink() override;
    bool Prepare(Container container, std::string& error);
    bool WantsGlobalHeader() const override;
    bool AddVideo(const StreamInfo& info, std::string& error) override;
    bool AddSound(const StreamInfo& info, std::string& error) override;
    bool Begin(const std::wstring& path, const OutputSettings& settings, std::string& error) override;
    bool WriteVideo(AVPacket* packet, std::string& error) override;
    bool WriteSound(AVPacket* packet, std::string& error) override;
    bool End(std::string& error) override;
    void Abandon() override;

private:
    AVStream* AddStream(const StreamInfo& info, std::string& error);
    bool Write(AVPacket* packet, AVStream* stream, AVRational timeBase, std::string& error);
    void Free();

    AVFormatContext* m_format = nullptr;
    AVStream* m_video = nullptr;
    AVStream* m_sound = nullptr;
    AVRational m_videoBase = {1, 1}, m_soundBase = {1, 1};
    bool m_headerWritten = false;
};

// A SWF movie through our SWF kit: a video stream shown frame by frame and a streaming
// sound whose blocks follow the frames.
class SwfSink : public PacketSink
{
public:
    ~SwfSink() override;
    bool AddVideo(const StreamInfo& info, std::string& error) override;
    bool AddSound(const StreamInfo& info, std::string& error) override;
    bool Begin(const std::wstring& path, const OutputSettings& settings, std::string& error) override;
    bool WriteVideo(AVPacket* packet, std::string& error) override;
    bool WriteSound(AVPacket* packet, std::string& error) override;
    bool End(std::string& error) override;
    void Abandon() override;

    // The sound samples that belong to the frames before frame n.
    int64_t SamplesBefore(int64_t frame) const;

private:
    struct Chunk {
        int64_t time; // frame (video) or first sample (sound)
        int64_t samples;
        bool key;
        std::vector<uint8_t> data;
    };
    bool EmitFrames(bool all, std::string& error);
    bool EmitFrame(std::string& error);
    bool Flush(std::string& error);

    HANDLE m_file = INVALID_HANDLE_VALUE;
    StreamInfo m_videoInfo, m_soundInfo;
    bool m_hasVideo = false, m_hasSound = false;
    AVRational m_rate = {15, 1};
    std::deque<Chunk> m_pictures, m_sounds;
    int64_t m_frame = 0;        // frames emitted
    int64_t m_videoFrames = 0;  // pictures emitted
    int64_t m_lastPicture = -1; // the slot of the last picture received
    int64_t m_soundEnd = 0;     // samples received
    bool m_placed = false;
    uint64_t m_written = 0;
    uint64_t m_videoStreamAt = 0; // file offset of the video stream definition's frame count
    std::vector<uint8_t> m_buffer;
};

// The video stream: pictures converted and scaled with swscale and encoded.
class VideoEncoder
{
public:
    ~VideoEncoder();
    bool Open(const VideoSettings& settings, const VideoInput& input, bool globalHeader, bool everySlot,
              std::string& error);
    const AVCodecContext* Context() const { return m_context; }
    StreamInfo Info() const;
    bool Encode(const uint8_t* bits, int stride, int64_t time, PacketSink& sink, std::string& error);
    bool Flush(PacketSink& sink, std::string& error);
    int64_t Slots() const { return m_next; }

private:
    bool Convert(const uint8_t* bits, int stride, std::string& error);
    bool Send(int64_t slot, PacketSink& sink, std::string& error);
    bool Drain(PacketSink& sink, std::string& error);

    AVCodecContext* m_context = nullptr;
    SwsContext* m_scaler = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    char* m_statsIn = nullptr;
    VideoSettings m_settings;
    VideoInput m_input;
    bool m_everySlot = false;
    bool m_havePicture = false;
    int64_t m_next = 0;                                 // the first free slot
    int m_boxX = 0, m_boxY = 0, m_boxW = 0, m_boxH = 0; // where the picture goes in the frame
};

// The sound stream: samples converted with swresample and encoded in whole frames.
class SoundEncoder
{
public:
    ~SoundEncoder();
    // blockGrid: for SWF, the sound blocks follow the movie's frames (ADPCM only).
    bool Open(const AudioSettings& settings, const SoundInput& input, bool globalHeader, const SwfSink* blockGrid,
              std::string& error);
    StreamInfo Info() const;
    bool Write(const void* samples, size_t bytes, PacketSink& sink, std::string& error);
    bool Flush(PacketSink& sink, std::string& error);
    int64_t SamplesTaken() const { return m_taken; }

private:
    bool EncodeReady(bool last, PacketSink& sink, std::string& error);
    bool EncodeFrame(int count, PacketSink& sink, std::string& error);
    bool EncodeAdpcm(int count, PacketSink& sink, std::string& error);
    bool Drain(PacketSink& sink, std::string& error);
    int NextBlock() const;

    AudioSettings m_settings;
    SoundInput m_input;
    AVCodecContext* m_context = nullptr; // null for the ADPCM coder
    SwrContext* m_resampler = nullptr;
    AVAudioFifo* m_fifo = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    std::unique_ptr<AdpcmSwfEncoder> m_adpcm;
    const SwfSink* m_grid = nullptr;
    AVSampleFormat m_format = AV_SAMPLE_FMT_S16;
    int m_frameSize = 0;
    int64_t m_pts = 0;    // output samples encoded
    int64_t m_blocks = 0; // ADPCM blocks written
    int64_t m_taken = 0;  // input sample frames
};

} // namespace mw
