// MediaWriter: one media file written from uncompressed pictures and PCM sound, with at
// most one video and one sound stream. The pictures and samples are encoded with ffmpeg's
// libraries (and our own SWF ADPCM coder) and laid out in an ASF, MPEG program stream,
// MP4 or FLV file by ffmpeg's muxers, or in a SWF movie by our SWF kit. It is the one
// encoding core of the Windows Media writer, the MPEG conversion library and the FLV/SWF
// engine that stand in for the system's under Wine.
//
//     mw::OutputSettings out;
//     out.container = mw::Container::Asf;
//     out.video.codec = mw::VideoCodec::Wmv2; out.video.width = 320; ...
//     out.videoInput = {mw::PixelFormat::Bgr24, 320, 240, true};
//     mw::MediaWriter writer;
//     if (!writer.Open(L"C:\\out.wmv", out)) ... writer.Error()
//     writer.WriteVideo(bits, 0, time);   // time in 100-ns units from the start
//     writer.WriteSound(samples, bytes);  // continuous from the start
//     writer.Close();                     // false: the file is incomplete, see Error()
//
// Timing: a picture at time t belongs to the frame slot round(t x rate). A picture whose
// slot is already taken is dropped; containers that need a picture in every slot (the
// MPEG program streams and SWF) get the previous picture again for the slots between.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace mw
{

enum class Container {
    Asf,   // Windows Media
    Mpeg1, // MPEG-1 program stream
    Vcd,   // MPEG-1 program stream as a Video CD wants it
    Svcd,  // MPEG-2 program stream as a Super Video CD wants it
    Dvd,   // MPEG-2 program stream with DVD navigation packets
    Mp4,   // MPEG-4 file (QuickTime)
    Flv,   // Flash video
    Swf,   // Flash movie with a video stream and a sound stream
};

enum class VideoCodec { None, Wmv1, Wmv2, Mpeg1, Mpeg2, Mpeg4, Flv1, ScreenVideo };
enum class AudioCodec { None, Wma1, Wma2, Mp2, Ac3, Aac, Mp3, Adpcm };

// Uncompressed pictures as they come: the DIB layouts of DirectShow and Video for Windows.
enum class PixelFormat { Bgr24, Bgr32, Rgb555, Rgb565, Yuy2, Uyvy, I420, Yv12 };

struct VideoInput {
    PixelFormat format = PixelFormat::Bgr24;
    int width = 0;
    int height = 0;
    bool bottomUp = true; // RGB rows from the bottom up, as a DIB with a positive height
};

struct SoundInput {
    int sampleRate = 0;
    int channels = 0;
    int bits = 16; // 8 (unsigned) or 16 (signed) bit PCM, channels interleaved
};

struct VideoSettings {
    VideoCodec codec = VideoCodec::None;
    int width = 0, height = 0; // encoded size; the picture is scaled to it
    bool keepAspect = false;   // fit the picture inside with black bars, not stretched
    int displayAspectNum = 0;  // display aspect ratio of the frame (0: square pixels)
    int displayAspectDen = 0;
    int rateNum = 15, rateDen = 1;  // frames per second
    int bitRate = 0;                // bits per second; 0 for constant quality
    int quality = 0;                // 1 (worst) to 100 (best) when the bit rate is 0
    int minRate = 0, maxRate = 0;   // rate-control limits in bits per second (0: none)
    int bufferSize = 0;             // rate-control buffer in bits (0: the codec's default)
    int keyInterval = 0;            // frames between key frames (0: the codec's default)
    int pass = 0;                   // 0 one pass; 1 the first of two (nothing is written); 2 the second
    std::string* passLog = nullptr; // the first pass's statistics, filled by pass 1 and read by pass 2
};

struct AudioSettings {
    AudioCodec codec = AudioCodec::None;
    int sampleRate = 44100;
    int channels = 2;
    int bitRate = 128000; // bits per second (the ADPCM coder ignores it)
    int adpcmBits = 4;    // 2 to 5 bits a sample for the ADPCM coder
};

struct OutputSettings {
    Container container = Container::Asf;
    VideoSettings video;
    VideoInput videoInput;
    AudioSettings audio;
    SoundInput soundInput;
    std::string title, author; // UTF-8; written where the container has a place for them
};

class MediaWriter
{
public:
    MediaWriter();
    ~MediaWriter(); // an open file is discarded
    MediaWriter(const MediaWriter&) = delete;
    MediaWriter& operator=(const MediaWriter&) = delete;

    // Creates the file (nothing is created in a first pass) with the streams whose codec
    // is not None. False with Error() set when a setting is refused.
    bool Open(const std::wstring& path, const OutputSettings& settings);
    bool IsOpen() const;

    // One picture in the input layout; stride 0 means packed rows (DIB rows padded to
    // four bytes for RGB). time: presentation start in 100-ns units.
    bool WriteVideo(const uint8_t* bits, int stride, int64_t time);
    // PCM samples in the input layout, following the ones before without a gap.
    bool WriteSound(const void* samples, size_t bytes);

    // Flushes the encoders and finishes the file. False when that failed.
    bool Close();
    // Closes and deletes the file.
    void Discard();

    const std::string& Error() const;
    int64_t VideoFramesWritten() const;  // frame slots encoded, repeats included
    int64_t SoundSamplesWritten() const; // input sample frames taken

    // The size of a packed input picture (for callers that check a buffer).
    static size_t PictureBytes(const VideoInput& input);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// A text of the wide path in UTF-8, as ffmpeg's file functions take it.
std::string Utf8(const std::wstring& text);

} // namespace mw
