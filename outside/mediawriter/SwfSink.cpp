// SwfSink.cpp: a SWF 7 movie of one video stream (Sorenson H.263 or Screen Video frames
// in VideoFrame tags, shown by moving the placed stream to the frame's ratio) and one
// streaming sound (MP3 frames or ADPCM blocks, one SoundStreamBlock a movie frame). The
// header's length and frame count and the stream's frame count are written at the end.
#include "SwfBits.h"
#include "SwfTag.h"

#include "MediaParts.h"

namespace mw
{

namespace
{

// Interleaves encoded pictures and sound into movie frames and writes them out through a memory
// buffer. AddVideo and AddSound come first, since Begin writes the header from what they stored.
// WriteVideo and WriteSound queue copies of the packets, and EmitFrames builds a frame once both
// streams reach far enough. Picture times are movie frame numbers and sound times are sample
// counts; SamplesBefore converts between the two. End writes the remaining frames and fills in the
// counts left at zero.
const uint16_t VIDEO_ID = 1;
const uint16_t VIDEO_DEPTH = 1;
const uint8_t SWF_VERSION = 7;
const size_t FLUSH_BYTES = 1 << 20;

int RateCode(int sampleRate)
{
    // Gives the two-bit rate code of the SWF sound tags: 22050 becomes 2, and a rate above that
    // becomes 3.
    return sampleRate <= 5512 ? 0 : sampleRate <= 11025 ? 1 : sampleRate <= 22050 ? 2 : 3;
}

} // namespace

SwfSink::~SwfSink()
{
    Abandon();
}

void SwfSink::Abandon()
{
    // Closes the file as it stands, without the final counts. Resetting the handle allows a second
    // call, such as the destructor's, to do nothing.
    if (m_file != INVALID_HANDLE_VALUE)
        CloseHandle(m_file);
    m_file = INVALID_HANDLE_VALUE;
}

int64_t SwfSink::SamplesBefore(int64_t frame) const
{
    if (!m_hasSound)
        return 0;
    // Computed from the start of the movie each time, so rounding does not add up. At 44100 Hz and
    // 30000/1001 frames a second, frame 1 starts at sample 1471 and frame 2 at 2943.
    return av_rescale(frame, static_cast<int64_t>(m_soundInfo.sampleRate) * m_rate.den, m_rate.num);
}

bool SwfSink::AddVideo(const StreamInfo& info, std::string& error)
{
    if (info.codecId != AV_CODEC_ID_FLV1 && info.codecId != AV_CODEC_ID_FLASHSV) {
        error = "a SWF movie holds Sorenson H.263 or Screen Video";
        return false;
    }
    m_videoInfo = info;
    m_hasVideo = true;
    // The video sets the pace of the whole movie. With sound alone, Begin falls back to 15 frames
    // a second if no rate is set.
    m_rate = info.frameRate;
    return true;
}

bool SwfSink::AddSound(const StreamInfo& info, std::string& error)
{
    if (info.codecId != AV_CODEC_ID_MP3 && info.codecId != AV_CODEC_ID_ADPCM_SWF) {
        error = "a SWF movie holds MP3 or ADPCM sound";
        return false;
    }
    // RateCode would quietly label another rate as one of its four: 32000 Hz would be announced as
    // 44100.
    if (info.codecId == AV_CODEC_ID_MP3 && info.sampleRate != 11025 && info.sampleRate != 22050 &&
        info.sampleRate != 44100) {
        error = "MP3 sound in a SWF movie runs at 11025, 22050 or 44100 Hz";
        return false;
    }
    m_soundInfo = info;
    m_hasSound = true;
    return true;
}

bool SwfSink::Flush(std::string& error)
{
    DWORD done = 0;
    if (!m_buffer.empty() &&
        (!WriteFile(m_file, m_buffer.data(), static_cast<DWORD>(m_buffer.size()), &done, nullptr) ||
         done != m_buffer.size())) {
        error = "writing the file failed";
        return false;
    }
    // Totals the bytes already in the file; End uses it as the movie's length.
    m_written += m_buffer.size();
    m_buffer.clear();
    return true;
}

bool SwfSink::Begin(const std::wstring& path, const OutputSettings& settings, std::string& error)
{
    if (m_rate.num <= 0 || m_rate.den <= 0)
        m_rate = {15, 1};
    m_file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    if (m_file == INVALID_HANDLE_VALUE) {
        error = "the file cannot be created";
        return false;
    }
    int width = m_hasVideo ? m_videoInfo.width : 320;
    int height = m_hasVideo ? m_videoInfo.height : 240;

    swf::BitWriter header;
    header.Bytes("FWS", 3);
    header.U8(SWF_VERSION);
    header.U32(0); // the length, at the end
    swf::Rect stage;
    // SWF measures in twips, 20 to a pixel, so a width of 320 becomes 6400.
    stage.xmax = width * 20;
    stage.ymax = height * 20;
    header.WriteRect(stage);
    header.Align();
    // The rate is a fixed-point number with 8 fraction bits: 15 frames a second gives 3840, or
    // 0x0F00, and 30000/1001 gives 7672.
    header.U16(static_cast<uint32_t>(av_rescale(256, m_rate.num, m_rate.den)));
    header.U16(0); // the frame count, at the end
    m_buffer = header.Data();

    swf::BitWriter background;
    background.Rgb(0, 0, 0);
    swf::AppendTag(m_buffer, swf::TagSetBackgroundColor, background.Data().data(), background.Size());

    if (m_hasSound) {
        bool mp3 = m_soundInfo.codecId == AV_CODEC_ID_MP3;
        int rate = RateCode(m_soundInfo.sampleRate);
        int stereo = m_soundInfo.channels > 1 ? 1 : 0;
        swf::BitWriter head;
        head.U8(static_cast<uint32_t>(rate << 2 | 1 << 1 | stereo));
        // For 44100 Hz stereo the low bits are 12 + 2 + 1 = 15, so this byte is 0x2F for MP3 and
        // 0x1F for ADPCM. The byte before it holds the same low bits without the codec.
        head.U8(static_cast<uint32_t>((mp3 ? 2 : 1) << 4 | rate << 2 | 1 << 1 | stereo));
        head.U16(static_cast<uint32_t>(SamplesBefore(1)));
        if (mp3)
            head.S16(m_soundInfo.context ? m_soundInfo.context->initial_padding : 0);
        swf::AppendTag(m_buffer, swf::TagSoundStreamHead2, head.Data().data(), head.Size());
    }
    if (m_hasVideo) {
        swf::BitWriter stream;
        stream.U16(VIDEO_ID);
        // Nothing has been flushed yet, so an offset in the buffer is also the offset in the file.
        // The tag's 10-byte body fits the short two-byte header that this sum relies on.
        m_videoStreamAt = m_buffer.size() + 2 + 2; // after the short tag header and the id
        stream.U16(0);                             // the frame count, at the end
        stream.U16(static_cast<uint32_t>(width));
        stream.U16(static_cast<uint32_t>(height));
        stream.U8(1); // smoothing
        stream.U8(m_videoInfo.codecId == AV_CODEC_ID_FLV1 ? 2 : 3);
        swf::AppendTag(m_buffer, swf::TagDefineVideoStream, stream.Data().data(), stream.Size());
    }
    return Flush(error);
}

bool SwfSink::WriteVideo(AVPacket* packet, std::string& error)
{
    Chunk chunk;
    chunk.time = packet->pts;
    chunk.samples = 0;
    chunk.key = (packet->flags & AV_PKT_FLAG_KEY) != 0;
    // The data is copied because the packet belongs to the caller, who may reuse it while the
    // picture still waits for its sound.
    chunk.data.assign(packet->data, packet->data + packet->size);
    m_lastPicture = packet->pts;
    m_pictures.push_back(std::move(chunk));
    return EmitFrames(false, error);
}

bool SwfSink::WriteSound(AVPacket* packet, std::string& error)
{
    Chunk chunk;
    chunk.time = packet->pts;
    chunk.samples = packet->duration;
    chunk.key = true;
    chunk.data.assign(packet->data, packet->data + packet->size);
    m_soundEnd = packet->pts + packet->duration;
    m_sounds.push_back(std::move(chunk));
    return EmitFrames(false, error);
}

bool SwfSink::EmitFrames(bool all, std::string& error)
{
    for (;;) {
        // A frame can be built once a picture for it or a later one has arrived and the sound
        // reaches its end. At 44100 Hz and 15 frames a second, frame 0 needs 2940 samples, which
        // takes three MP3 packets of 1152.
        bool pictureKnown = !m_hasVideo || m_lastPicture >= m_frame;
        bool soundKnown = !m_hasSound || m_soundEnd >= SamplesBefore(m_frame + 1);
        // At the end there is nothing more to wait for. Frames go on until both streams are used
        // up, so the longer one sets the movie's length.
        if (all) {
            bool morePictures = m_hasVideo && m_lastPicture >= m_frame;
            bool moreSound = m_hasSound && m_soundEnd > SamplesBefore(m_frame);
            if (!morePictures && !moreSound)
                break;
        } else if (!pictureKnown || !soundKnown) {
            break;
        }
        // The header has 16 bits for the frame count, and m_frame is the number of frames already
        // built.
        if (m_frame >= 0xFFFF) {
            error = "a SWF movie holds at most 65535 frames";
            return false;
        }
        if (!EmitFrame(error))
            return false;
    }
    return m_buffer.size() < FLUSH_BYTES || Flush(error);
}

bool SwfSink::EmitFrame(std::string& error)
{
    // At most one picture goes into a movie frame. When none is due, no video tag is written and
    // the earlier picture stays on show.
    if (!m_pictures.empty() && m_pictures.front().time <= m_frame) {
        Chunk& picture = m_pictures.front();
        uint16_t number = static_cast<uint16_t>(picture.time);
        swf::BitWriter place;
        if (!m_placed) {
            place.U8(0x12); // a character with a ratio
            place.U16(VIDEO_DEPTH);
            place.U16(VIDEO_ID);
            m_placed = true;
        } else {
            place.U8(0x11); // moved to a new ratio
            place.U16(VIDEO_DEPTH);
        }
        // The ratio equals the number in the VideoFrame tag below, and this match is what makes
        // the player show that picture.
        place.U16(number);
        swf::AppendTag(m_buffer, swf::TagPlaceObject2, place.Data().data(), place.Size());

        swf::BitWriter frame;
        frame.U16(VIDEO_ID);
        frame.U16(number);
        // Screen Video frames carry the frame type and codec in a first byte, as in FLV.
        if (m_videoInfo.codecId == AV_CODEC_ID_FLASHSV)
            frame.U8(picture.key ? 0x13 : 0x23);
        frame.Bytes(picture.data);
        swf::AppendTag(m_buffer, swf::TagVideoFrame, frame.Data().data(), frame.Size());
        // One more than the last picture's number, which exceeds the number of tags when numbers
        // were skipped.
        m_videoFrames = picture.time + 1;
        m_pictures.pop_front();
    }
    if (m_hasSound) {
        int64_t end = SamplesBefore(m_frame + 1);
        swf::BitWriter block;
        bool mp3 = m_soundInfo.codecId == AV_CODEC_ID_MP3;
        int64_t samples = 0;
        if (mp3) {
            block.U16(0); // the sample count, below
            block.S16(0);
        }
        bool any = false;
        // A packet belongs to the frame in which it starts and is not split. With the boundary at
        // 2940, packets starting at 0, 1152 and 2304 go in, and the one at 3456 waits for the next
        // frame.
        while (!m_sounds.empty() && m_sounds.front().time < end) {
            block.Bytes(m_sounds.front().data);
            samples += m_sounds.front().samples;
            m_sounds.pop_front();
            any = true;
        }
        if (any) {
            std::vector<uint8_t>& body = block.Data();
            if (mp3) {
                // Fills in the count reserved above, low byte first: 3456 samples is 0x0D80 and is
                // stored as 80 0D.
                body[0] = static_cast<uint8_t>(samples & 0xFF);
                body[1] = static_cast<uint8_t>(samples >> 8);
            }
            swf::AppendTag(m_buffer, swf::TagSoundStreamBlock, body.data(), body.size());
        }
    }
    // Closes the frame, so the picture and sound tags that belong to it have to come before this
    // one.
    swf::AppendTag(m_buffer, swf::TagShowFrame, nullptr, 0);
    ++m_frame;
    return true;
}

bool SwfSink::End(std::string& error)
{
    if (m_file == INVALID_HANDLE_VALUE)
        return true;
    if (!EmitFrames(true, error))
        return false;
    // The end tag has to be in the buffer before the last Flush, so that m_written covers the
    // complete file when it is stored as the length.
    swf::AppendTag(m_buffer, swf::TagEnd, nullptr, 0);
    if (!Flush(error))
        return false;
    // Overwrites up to 4 bytes at a fixed place, low byte first. It moves the file position, so
    // nothing may be appended after it.
    auto patch = [&](uint64_t at, uint32_t value, int bytes) {
        LARGE_INTEGER to;
        to.QuadPart = static_cast<LONGLONG>(at);
        uint8_t data[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                           static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
        DWORD done = 0;
        return SetFilePointerEx(m_file, to, nullptr, FILE_BEGIN) &&
               WriteFile(m_file, data, static_cast<DWORD>(bytes), &done, nullptr) && done == DWORD(bytes);
    };
    // The size of the encoded rectangle depends on its values, so the one from Begin is built
    // again to find the frame count: after 8 header bytes, the rectangle and 2 bytes of rate.
    swf::BitWriter rect;
    swf::Rect stage;
    stage.xmax = (m_hasVideo ? m_videoInfo.width : 320) * 20;
    stage.ymax = (m_hasVideo ? m_videoInfo.height : 240) * 20;
    rect.WriteRect(stage);
    rect.Align();
    uint64_t frameCountAt = 8 + rect.Size() + 2;
    bool ok = patch(4, static_cast<uint32_t>(m_written), 4) && patch(frameCountAt, static_cast<uint32_t>(m_frame), 2) &&
              (!m_hasVideo || patch(m_videoStreamAt, static_cast<uint32_t>(m_videoFrames), 2));
    // CloseHandle stands first so that the file is closed even when a patch has failed.
    ok = CloseHandle(m_file) && ok;
    m_file = INVALID_HANDLE_VALUE;
    if (!ok)
        error = "finishing the file failed";
    return ok;
}

} // namespace mw
