// The SWF encoder: turns the pictures and sound of a reader into a movie of lossless
// key and delta bitmaps with an MP3 sound stream, handed out in pieces of 4096 bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "BitmapEx.h"
#include "SwfOptions.h"
#include "VideoReader.h"

#include "SwfBitmap.h"
#include "SwfFifo.h"
#include "SwfSound.h"
#include "SwfTag.h"
#include "SwfWriter.h"

class CVideo2Swf
{
public:
    static constexpr long kPieceBytes = 4096;
    // The most sound one read asks of the reader.
    static constexpr long kMaxSampleBytes = 16 << 20;

    CVideo2Swf();
    CVideo2Swf(const CVideo2Swf&) = delete;
    CVideo2Swf& operator=(const CVideo2Swf&) = delete;
    ~CVideo2Swf();

    // Takes the reader (not owned) and the options; false when the reader has no video.
    bool Setup(IVideoReader* reader, const SwfOptions& options);
    // Rewrite the finished file through the kit (the movie is not wrapped in a player).
    void SetRewrite(bool rewrite) { m_rewrite = rewrite; }
    void SetSoundOn(bool on) { m_soundOn = on && m_soundOn; }

    // Fills the buffer with up to 4096 bytes of the file; 0 when the file is complete.
    long Read(void* buffer, long size);
    // Patches the length in the written file's header, and rewrites it when asked.
    // The caller closes the file and the reader first.
    void BackpatchW(const wchar_t* path);
    // Writes END and flushes; safe to call more than once.
    void _Finish();

    bool IsFinished() const { return m_finished; }
    long FramesWritten() const { return m_framesWritten; }
    long PicturesTaken() const { return m_picturesTaken; }
    double OutputFrameRate() const { return m_outputRate; }
    long KeyInterval() const { return m_keyInterval; }
    uint32_t BytesWritten() const { return m_bytesWritten; }

private:
    int _EncodeOneFrame();
    void _WriteAudioForOneFrame();
    bool _GetSamples(int16_t* mono, int count);
    void EncodeSoundUntil(long long frames);
    void WriteSoundBlock(size_t frames);
    static int _GetBitrate(int kbps);
    static int _GetSamplerate(int rate);

    void WriteHeader();
    void WriteTag(const swf::Tag& tag);
    void WriteStop();
    void WriteKeyFrame(const CBitmapEx& current);
    void WriteDeltaFrame(const CBitmapEx& current);
    // Defines the delta bitmap and shape for a difference; false when there is none.
    void WriteDelta(const CBitmapEx& current, const CBitmapEx& difference, uint16_t bitmapId, uint16_t shapeId);
    void RemoveDeltaDepths();
    void PixelsToBuffer(const CBitmapEx& picture);

    IVideoReader* m_reader = nullptr;
    double m_outputRate = 15.0;
    double m_rateRatio = 1.0;
    double m_accumulator = 0;
    long m_framesWritten = 0;
    long m_picturesTaken = 0;
    uint8_t m_version = 7;
    uint32_t m_bytesWritten = 8;
    bool m_headerWritten = false;
    bool m_finished = false;
    int m_sampleRate = 11025;
    int m_bitrate = 32;
    bool m_soundOn = false;
    bool m_rewrite = true;
    int m_format = 5;
    int m_blockSize = 16;
    int m_changeThreshold = 15;
    long m_keyInterval = 100;
    long m_keyCountdown = 0;
    uint32_t m_nextId = 1;
    uint32_t m_nextDeltaDepth = 102;
    std::vector<uint16_t> m_keyIds, m_deltaIds;

    CBitmapEx m_key;
    CBitmapEx m_slots[2];
    int m_stored = 0; // pictures stored so far, counted up to 2
    int m_previous = 0, m_current = 0;
    CBitmapEx m_difference;
    CBitmapEx m_delta;

    CBitmapEx m_logo;
    int m_logoCorner = 0;
    uint32_t m_transparent = 0; // 0x00RRGGBB
    int m_logoOpacity = 100;
    bool m_logoTransparency = false;
    bool m_stopAtStart = false, m_stopAtEnd = false;

    swf::Compressor m_compressor; // of every bitmap
    std::vector<uint8_t> m_pixels;
    size_t m_rowBytes = 0;

    long long m_mp3FramesOut = 0;       // MP3 frames written in blocks so far
    long long m_sourceSamplesTaken = 0; // without a sound track: source samples read
    bool m_soundHeadDone = false;
    bool m_soundDone = false;
    swf::Mp3Stream m_mp3;
    std::vector<int16_t> m_samples, m_mono;

    swf::Fifo m_fifo;
    std::unique_ptr<swf::FifoWriter> m_sink;
    std::unique_ptr<swf::DeflateWriter> m_deflater;
    std::vector<uint8_t> m_tagHead;
};
