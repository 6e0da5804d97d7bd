// Reads one stream of a media file for the render engine, as decoded blocks in time
// order: pictures in the inner form, or float sound. An AVI file is read through Video
// for Windows (its streams and the installed decompressors, ACM for compressed sound);
// any other file through a private filter graph of the system's source, splitter and
// decoders, rendered into a grabbing sink of ours that queues a few blocks ahead. (The
// system's AVI splitter cannot run with a decompressor behind it under Wine.)
#pragma once

#include <streams.h>

#include "pixels.h"
#include "sound.h"

#include <memory>
#include <string>
#include <vector>

// One decoded block: a picture or some sound, with the file time it starts at.
struct ClipBlock {
    REFERENCE_TIME rtStart = 0;
    Picture picture;
    std::vector<float> sound;
};

// Where a reader gets its blocks.
class CClipSource
{
public:
    virtual ~CClipSource() = default;
    // The next block (waits for the decoder); FALSE at the end of the stream or once
    // aborted.
    virtual bool Next(ClipBlock* pBlock) = 0;
    // Ends every wait; Next gives nothing more. Safe from another thread.
    virtual void Abort() = 0;
    // The sound's format (sound sources).
    virtual SoundFormat Format() const = 0;
};

// Opens the file's first stream of the kind, reading from file time rtFrom on (or from
// the start when the file cannot seek there); bStart starts the decoding. The file's
// error, or VFW_E_CANNOT_CONNECT when it has no such stream that can be decoded.
HRESULT OpenAviSource(const std::wstring& strPath, bool bVideo, REFERENCE_TIME rtFrom,
                      std::unique_ptr<CClipSource>* pSource);
HRESULT OpenGraphSource(const std::wstring& strPath, bool bVideo, REFERENCE_TIME rtFrom, bool bStart,
                        std::unique_ptr<CClipSource>* pSource);

class CClipReader
{
public:
    // The source for the file (Video for Windows for an AVI file), see OpenAviSource.
    static HRESULT Open(const std::wstring& strPath, bool bVideo, REFERENCE_TIME rtFrom, bool bStart,
                        std::unique_ptr<CClipReader>* pReader);
    explicit CClipReader(std::unique_ptr<CClipSource> source) : m_source(std::move(source)) {}

    // The picture that shows at file time rtMedia: the last frame that starts no later
    // than rtMedia + rtTolerance, the last frame of all after the stream's end, NULL
    // before its first frame.
    const Picture* FrameAt(REFERENCE_TIME rtMedia, REFERENCE_TIME rtTolerance);

    // Adds nCount frames of the stream's sound, read from file time rtMedia on in steps of
    // dStep (100 ns units, linear interpolation between the stream's frames), mapped onto
    // nChannels channels, to the mix. Silence where the stream has none.
    void MixInto(REFERENCE_TIME rtMedia, double dStep, long nCount, float* pMix, int nChannels);

    void Abort() { m_source->Abort(); }

private:
    // Reads blocks until the sound reaches frame nFrame (absolute) or the stream ends.
    void FillSoundTo(long long nFrame);

    std::unique_ptr<CClipSource> m_source;

    // Video: the frame now showing and the next one.
    bool m_bHaveFrame = false, m_bHaveNext = false, m_bEnded = false;
    ClipBlock m_current, m_next;
    // Sound: decoded frames from m_nFirstFrame on, and the file time of frame 0.
    SoundFormat m_format;
    std::vector<float> m_sound;
    long long m_nFirstFrame = 0;
    REFERENCE_TIME m_rtSoundZero = 0;
    bool m_bSoundStarted = false;
};
