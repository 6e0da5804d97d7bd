// The encoder's only view of a source: pictures, 16-bit sound and their formats.
#pragma once

#include <windows.h>

#include <cstdint>

class CBitmapEx;

struct VideoReaderState {
    long frameIndex;
    long frameLimit;
    bool videoEnded;
    long samplesRead;
    long sampleLimit;
    bool soundEnded;
};

class IVideoReader
{
public:
    virtual ~IVideoReader() = default;
    virtual bool IsOpen() const = 0;
    virtual bool IsVideoEnded() const = 0;
    virtual bool IsSoundEnded() const = 0;
    // Fills up to `bytes` bytes with 16-bit samples, channels interleaved; returns the bytes filled.
    virtual long GetSamples(void* buffer, long bytes) = 0;
    // The next picture as 32-bit pixels; returns its size in bytes, 0 when there is none.
    virtual long GetImage(CBitmapEx& picture) = 0;
    virtual long GetFrameIndex() const = 0;
    virtual long GetFrameLimit() const = 0;
    virtual double GetFrameRate() const = 0;
    virtual long GetWidth() const = 0;
    virtual long GetHeight() const = 0;
    virtual long GetSampleRate() const = 0;
    virtual long GetChannels() const = 0;
    virtual void GetBitmapHeader(BITMAPINFOHEADER& header) const = 0;
    virtual void GetWaveFormat(void* format20) const = 0; // the first 20 bytes of the wave format
    virtual VideoReaderState GetState() const = 0;
    // Releases the source; IsOpen() is false afterwards.
    virtual void Close() = 0;
    // True when a picture the source holds could not be read (not just the end of the video).
    virtual bool HasFailed() const { return false; }
};

// 8-bit samples in the first `count` bytes of the buffer become 16-bit samples in place.
void WidenSamples8To16(void* buffer, long count);
