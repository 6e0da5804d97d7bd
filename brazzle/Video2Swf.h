// The SWF encoder: turns the pictures and sound of a reader into a movie of lossless
// key and delta bitmaps with an MP3 sound stream, handed out in pieces of 4096 bytes.
//
// A frame's bitmap is compressed on the compressor's threads while the encoder goes
// on with the next pictures; the tags reach the output in their order as their
// bitmaps are done.
#pragma once

#include <cstdint>
#include <deque>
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
    // The largest picture the format holds: its bitmaps have 16-bit sizes.
    static constexpr long kMaxPictureSide = 0xFFFF;

    enum class SetupFailure { None, NoVideo, TooLarge };
    // Why the movie ended before the source did.
    enum class Cut { None, FrameLimit, LengthLimit, CompressionFailed };

    // zlib's level for the bitmaps, which carry nearly all the bytes.
    static constexpr int kBitmapLevel = 6;

    // threads: of the bitmap compressor, 0 for one per core.
    explicit CVideo2Swf(unsigned threads = 0, int bitmapLevel = kBitmapLevel);
    CVideo2Swf(const CVideo2Swf&) = delete;
    CVideo2Swf& operator=(const CVideo2Swf&) = delete;
    ~CVideo2Swf();

    // Takes the reader (not owned) and the options; false when the reader has no video
    // or its pictures are larger than a movie holds (SetupFailed tells which).
    bool Setup(IVideoReader* reader, const SwfOptions& options);
    SetupFailure SetupFailed() const { return m_setupFailure; }
    // Rewrite the finished file's header (the movie is not wrapped in a player).
    void SetRewrite(bool rewrite) { m_rewrite = rewrite; }
    void SetSoundOn(bool on) { m_soundOn = on && m_soundOn; }

    // Fills the buffer with up to 4096 bytes of the file; 0 when the file is complete.
    long Read(void* buffer, long size);
    // Patches the length in the written file's header and, when asked to rewrite, its
    // frame count. The caller closes the file and the reader first.
    void BackpatchW(const wchar_t* path);
    // Writes END and flushes; safe to call more than once.
    void _Finish();

    bool IsFinished() const { return m_finished; }
    // The movie ended before the source: at one of the format's limits, or because a
    // bitmap could not be compressed (a failure).
    Cut CutShort() const { return m_cut; }
    long FramesWritten() const { return m_framesWritten; }
    long PicturesTaken() const { return m_picturesTaken; }
    double OutputFrameRate() const { return m_outputRate; }
    long KeyInterval() const { return m_keyInterval; }
    uint32_t BytesWritten() const { return m_bytesWritten; }

private:
    int _EncodeOneFrame();
    void _WriteAudioForOneFrame();
    bool _GetSamples(int16_t* mono, int count);
    static int _GetBitrate(int kbps);
    static int _GetSamplerate(int rate);
    void EncodeSoundUntil(long long frames);
    void WriteSoundBlock(size_t frames);

    void WriteHeader();
    void WriteTag(swf::Tag tag);
    void WriteStop();
    void WriteClosingFrame();
    // A lossless bitmap of the pixel buffer, compressed while the encoder goes on.
    void WriteBitmap(uint16_t code, uint16_t id, swf::BitmapFormat format, std::vector<uint8_t> pixels);
    void Emit(const swf::Tag& tag);
    // Writes the queued tags in order as far as their bitmaps are done, after waiting
    // for the first `waitFor` bitmaps (kAll: for all of them).
    static constexpr size_t kAll = ~size_t(0);
    void Drain(size_t waitFor);
    // Whether the next frame still fits the format's limits.
    bool NextFrameFits() const;
    void WriteKeyFrame(const CBitmapEx& current);
    void WriteDeltaFrame(const CBitmapEx& current);
    void WriteDelta(const CBitmapEx& current, const CBitmapEx& difference, uint16_t bitmapId, uint16_t shapeId);
    // The number of pixels that differ; the difference picture (16-bit movies) or the
    // delta bitmap's pixels (32-bit movies) are made on the way.
    long CompareForDelta(const CBitmapEx& before, const CBitmapEx& now);
    void RemoveDeltaDepths();
    void FreeCharacters(std::vector<uint16_t>& ids);
    // A bitmap id and the shape id after it.
    uint16_t TakeIdPair();
    std::vector<uint8_t> TakeBuffer();
    void PixelsToBuffer(const CBitmapEx& picture, uint8_t* buffer) const;

    IVideoReader* m_reader = nullptr;
    SetupFailure m_setupFailure = SetupFailure::None;
    double m_outputRate = 15.0;
    double m_rateRatio = 1.0;
    double m_accumulator = 0;
    long m_framesWritten = 0;
    long m_picturesTaken = 0;
    uint8_t m_version = 7;
    uint32_t m_bytesWritten = 8;
    bool m_headerWritten = false;
    bool m_finished = false;
    Cut m_cut = Cut::None;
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
    // Pairs of ids freed with FREECHARACTER: those of earlier frames are used again.
    std::deque<uint16_t> m_freeIds;
    std::vector<uint16_t> m_freedThisFrame;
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

    std::unique_ptr<swf::Compressor> m_compressor; // of every bitmap
    size_t m_rowBytes = 0, m_bufferBytes = 0;
    std::vector<std::vector<uint8_t>> m_freeBuffers;
    std::vector<uint8_t> m_changedPixels; // a 32-bit delta's pixels, made by the comparison
    // Tags on their way out: ready ones, and bitmaps whose pixels are being compressed.
    struct Queued {
        swf::Tag tag;
        swf::Compressor::Job* job = nullptr;
        std::vector<uint8_t> pixels;
    };
    std::deque<Queued> m_queue;
    size_t m_queuedBitmaps = 0;
    uint64_t m_queuedBound = 0; // the most bytes the queued tags may come to

    long long m_mp3FramesOut = 0;       // MP3 frames written in blocks so far
    long long m_sourceSamplesTaken = 0; // without a sound track: source samples read
    bool m_soundHeadDone = false;
    bool m_soundDone = false;
    swf::Mp3Stream m_mp3;
    std::vector<int16_t> m_samples, m_mono;

    swf::Fifo m_fifo;
    std::unique_ptr<swf::FifoWriter> m_sink;
    std::unique_ptr<swf::DeflateWriter> m_deflater;
    std::vector<uint8_t> m_movieHead; // stage, rate and frame count, kept as stored bytes
    std::vector<uint8_t> m_tagHead;
};
