// MediaWriter.cpp: the streams' encoders and the file's sink put together.
#include "MediaWriter.h"

#include "MediaParts.h"

extern "C" {
#include <libavutil/log.h>
}

namespace mw
{

std::string AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The first call measures, the second converts. The length is passed explicitly, so no terminator
// is counted; an empty text gives an empty string.
std::string Utf8(const std::wstring& text)
{
    int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], size, nullptr, nullptr);
    return out;
}

struct MediaWriter::Impl {
    OutputSettings settings;
    std::wstring path;
    std::unique_ptr<PacketSink> sink;
    std::unique_ptr<VideoEncoder> video;
    std::unique_ptr<SoundEncoder> sound;
    std::string error;
    // Set only once Open has succeeded completely; the writing calls and Close refuse to work
    // without it.
    bool open = false;
    // Tells Discard that there may be a file of ours at path to delete.
    bool fileBegun = false;

    bool Fail(const std::string& what)
    {
        error = what;
        return false;
    }
};

// The log level is global to the process, so this silences ffmpeg for its other users as well.
MediaWriter::MediaWriter() : m_impl(new Impl)
{
    // The libraries' own messages would go to a console nobody sees.
    av_log_set_level(AV_LOG_QUIET);
}

// A writer destroyed while open deletes its file; only Close keeps the output.
MediaWriter::~MediaWriter()
{
    if (m_impl->open)
        Discard();
}

bool MediaWriter::IsOpen() const
{
    return m_impl->open;
}

const std::string& MediaWriter::Error() const
{
    return m_impl->error;
}

// The encoder is gone after Close, so this count and the sound count must be read before it;
// afterwards both are 0.
int64_t MediaWriter::VideoFramesWritten() const
{
    return m_impl->video ? m_impl->video->Slots() : 0;
}

int64_t MediaWriter::SoundSamplesWritten() const
{
    return m_impl->sound ? m_impl->sound->SamplesTaken() : 0;
}

bool MediaWriter::Open(const std::wstring& path, const OutputSettings& settings)
{
    Impl& m = *m_impl;
    if (m.open)
        Discard();
    // Drops the encoders, the sink and the error text of an earlier use.
    m = Impl();
    m.settings = settings;
    m.path = path;
    // The first of two passes only runs the video encoder: the sound is left out, a NullSink takes
    // the packets and no file is made.
    bool firstPass = settings.video.codec != VideoCodec::None && settings.video.pass == 1;
    bool withVideo = settings.video.codec != VideoCodec::None;
    bool withSound = settings.audio.codec != AudioCodec::None && !firstPass;
    if (!withVideo && !withSound)
        return m.Fail("neither a video nor a sound stream");

    SwfSink* swf = nullptr;
    if (firstPass) {
        m.sink.reset(new NullSink);
    } else if (settings.container == Container::Swf) {
        m.sink.reset(swf = new SwfSink);
    } else {
        FfmpegSink* sink = new FfmpegSink;
        m.sink.reset(sink);
        // Comes before the encoders are opened, because WantsGlobalHeader reads the flags of the
        // muxer chosen here.
        if (!sink->Prepare(settings.container, m.error))
            return false;
    }
    bool everySlot = settings.container == Container::Mpeg1 || settings.container == Container::Vcd ||
                     settings.container == Container::Svcd || settings.container == Container::Dvd;
    if (withVideo) {
        m.video.reset(new VideoEncoder);
        if (!m.video->Open(settings.video, settings.videoInput, m.sink->WantsGlobalHeader(), everySlot, m.error) ||
            !m.sink->AddVideo(m.video->Info(), m.error))
            return false;
    }
    if (withSound) {
        m.sound.reset(new SoundEncoder);
        // Only ADPCM sound in a SWF follows the movie's frames. The encoder borrows the pointer;
        // m.sink stays the owner.
        const SwfSink* grid = swf && settings.audio.codec == AudioCodec::Adpcm ? swf : nullptr;
        if (!m.sound->Open(settings.audio, settings.soundInput, m.sink->WantsGlobalHeader(), grid, m.error) ||
            !m.sink->AddSound(m.sound->Info(), m.error))
            return false;
    }
    // Set before Begin, so that a file created by a Begin that then fails is deleted by Discard. A
    // first pass leaves it false and deletes nothing.
    m.fileBegun = !firstPass;
    if (!m.sink->Begin(path, settings, m.error)) {
        Discard();
        return false;
    }
    m.open = true;
    return true;
}

// Without a video stream the picture is ignored and the call succeeds, so a caller can feed both
// kinds of data whatever the settings. WriteSound does the same, for instance in a first pass.
bool MediaWriter::WriteVideo(const uint8_t* bits, int stride, int64_t time)
{
    Impl& m = *m_impl;
    if (!m.open)
        return m.Fail("the file is not open");
    if (!m.video)
        return true;
    return m.video->Encode(bits, stride, time, *m.sink, m.error);
}

bool MediaWriter::WriteSound(const void* samples, size_t bytes)
{
    Impl& m = *m_impl;
    if (!m.open)
        return m.Fail("the file is not open");
    if (!m.sound)
        return true;
    return m.sound->Write(samples, bytes, *m.sink, m.error);
}

bool MediaWriter::Close()
{
    Impl& m = *m_impl;
    if (!m.open)
        return m.Fail("the file is not open");
    // Both encoders must hand their last packets to the sink before End completes the file. The
    // first failure skips the remaining steps, and the incomplete file is then deleted.
    bool ok = (!m.video || m.video->Flush(*m.sink, m.error)) && (!m.sound || m.sound->Flush(*m.sink, m.error)) &&
              m.sink->End(m.error);
    m.open = false;
    if (!ok) {
        std::string error = m.error;
        Discard();
        m.error = error;
    }
    m.video.reset();
    m.sound.reset();
    m.sink.reset();
    return ok;
}

// The sink lets go of the file before DeleteFileW, as Windows normally refuses to delete a file
// that is still open. Clearing fileBegun keeps a second call from deleting whatever is at that
// path by then.
void MediaWriter::Discard()
{
    Impl& m = *m_impl;
    if (m.sink)
        m.sink->Abandon();
    m.sink.reset();
    m.video.reset();
    m.sound.reset();
    if (m.fileBegun)
        DeleteFileW(m.path.c_str());
    m.fileBegun = false;
    m.open = false;
}

} // namespace mw
