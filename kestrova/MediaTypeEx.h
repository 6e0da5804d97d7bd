// MediaTypeEx: what a media file holds, as its DirectShow demultiplexer delivers it.
//
// CMediaFileInfo::Open renders a file into a throw-away graph that ends in a Null
// Renderer (the graph is never run) and reads the media types of the demultiplexer's
// streams: the video's size, codec, rate and duration, the sound's format and
// duration. The screencast page uses it to choose a movie's frame rate and decoder.
//
// Also here: the one-line description of a media type ("Microsoft Video 1, 800x600
// 10.00fps 2400Kbps 01:05"), the codec names of video FOURCCs and audio format tags,
// and small filter, pin and format-block helpers.
//
// Format blocks come from arbitrary files: every reader checks that the block is at
// least as long as the structure its format type names before it reads a field, and
// reads an MPEG sequence header only as far as the block reaches.
#pragma once

#include <afx.h>

#include <dshow.h>

// Format types and subtypes of the describer that the system headers do not name.
extern const GUID kFormatDirac;
extern const GUID kFormatVorbis;
extern const GUID kFormatVorbis2;
extern const GUID kSubtypeDirac;
extern const GUID kSubtypeVorbisOld;
extern const GUID kSubtypeVorbis;
extern const GUID kSubtypeMP4A;
extern const GUID kSubtypeFlacFramed;

struct VideoStreamInfo {
    BOOL bValid;            // TRUE once a duration was read
    int nWidth;             // pixels
    int nHeight;            // pixels, without sign
    CString strCodec;       // codec name
    double dFPS;            // frames per second; 0 when the format has no frame time
    LONGLONG llDuration;    // 100 ns units
    CString strDescription; // DescribeMediaType of the stream

    VideoStreamInfo() { Reset(); }
    void Reset();
};

struct AudioStreamInfo {
    BOOL bValid;      // TRUE once a duration was read
    BOOL bPresent;    // set to bValid when the stream has been described
    CString strCodec; // format name
    int nSamplesPerSec;
    int nChannels;
    int nBitsPerSample;
    LONGLONG llDuration;    // 100 ns units
    CString strDescription; // DescribeMediaType of the stream

    AudioStreamInfo() { Reset(); }
    void Reset();
};

class CMediaFileInfo
{
public:
    VideoStreamInfo video;
    AudioStreamInfo audio;
    CString strFileName;
    LONGLONG llFileSize;

    CMediaFileInfo() : llFileSize(0) {}

    // Resets the record and fills it from the file. A file that cannot be opened or
    // its size read gives the system error (HRESULT_FROM_WIN32); a graph that cannot
    // be built or the file rendered gives that failure. The record then keeps what
    // was set before it.
    HRESULT Open(CString file);

    void Reset();

    // The streams of a rendered graph, from the filters that read a file's byte
    // stream (a demultiplexer) or deliver streams themselves; Open uses it on the graph
    // it renders. A later stream of a kind overwrites an earlier one.
    void DescribeGraph(IFilterGraph* graph);

private:
    void DescribeOutputs(IBaseFilter* filter);
};

// The video part from a media type (and, for the duration, the pin that delivers it).
// Returns bValid.
BOOL DescribeVideoStream(VideoStreamInfo& info, const AM_MEDIA_TYPE& mt, IPin* pin);
// The audio part likewise; returns bValid, which also goes to bPresent.
BOOL DescribeAudioStream(AudioStreamInfo& info, const AM_MEDIA_TYPE& mt, IPin* pin);
// The one-line description; the duration part needs the pin (NULL: none).
CString DescribeMediaType(const AM_MEDIA_TYPE& mt, IPin* pin);

// The codec name of a video compression value ("" for 0); subtype decides for Dirac.
CString GetVideoFourccName(const GUID& subtype, DWORD compression);
// The name of an audio format tag, or of the subtype for formats without a tag.
CString GetAudioFormatName(WORD formatTag, const GUID& subtype);

// The BITMAPINFOHEADER of a video format block (zeroed first). False for other format
// types, a missing block or one shorter than its structure.
bool GetBitmapInfoHeader(BITMAPINFOHEADER& bih, const AM_MEDIA_TYPE& mt);
// Width, height (without sign) and the picture aspect ratio, reduced. MPEG formats
// take them from the sequence header when the block holds one. False for non-video
// format types and short blocks.
bool GetVideoDimensions(const AM_MEDIA_TYPE& mt, LONG& width, LONG& height, DWORD& aspectX, DWORD& aspectY);

// The filter's class id; GUID_NULL for NULL or when it cannot tell.
CLSID GetFilterClassID(IBaseFilter* filter);
// The first pin of that direction; the reference is released (valid while the filter
// lives). NULL when none.
IPin* FindPinByDirection(IBaseFilter* filter, PIN_DIRECTION dir);
// The filter that owns the pin, reference released. NULL for NULL or on failure.
IBaseFilter* GetPinFilter(IPin* pin);
// The pin connected to the filter's first connected input pin, reference released.
// NULL when no input pin is connected.
IPin* FindUpstreamPin(IBaseFilter* filter);
