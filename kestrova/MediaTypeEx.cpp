/*
 * Reads what a media file contains by letting DirectShow build a playback graph for it and
 * inspecting the media types on the graph's connections; the graph is never run.
 * CMediaFileInfo::Open clears the records, checks the file, renders it and passes the graph to
 * DescribeGraph, which picks the filters that deliver the separate streams. Their output pins go
 * to the video or audio describer, which fills the shared record and a one-line text. Format
 * blocks are read through helpers that first check the block's length against its format type, so
 * new field reads should follow the same path.
 */
#include "MediaTypeEx.h"

#include <streams.h>

#include <dvdmedia.h>

#include <climits>
#include <cstddef>
#include <cstring>
#include <map>
#include <string>

#include "dbg_util.h"

// A declaration without a value: the identifier itself must come from a linked library.
EXTERN_C const CLSID CLSID_NullRenderer;

const GUID kFormatDirac = {0xD2667A7E, 0x4055, 0x4244, {0xA6, 0x5F, 0xDD, 0xDD, 0xF2, 0xB7, 0x4B, 0xD7}};
const GUID kFormatVorbis = {0x6BDDFA7E, 0x9F22, 0x46A9, {0xAB, 0x5E, 0x88, 0x4E, 0xFF, 0x29, 0x4D, 0x9F}};
const GUID kFormatVorbis2 = {0xB36E107F, 0xA938, 0x4387, {0x93, 0xC7, 0x55, 0xE9, 0x66, 0x75, 0x74, 0x73}};
const GUID kSubtypeDirac = {0x64726376, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
const GUID kSubtypeVorbisOld = {0xCDDCA2D5, 0x6D75, 0x4F98, {0x84, 0x0E, 0x73, 0x7B, 0xED, 0xD5, 0xC6, 0x3B}};
const GUID kSubtypeVorbis = {0x8D2FD10B, 0x5841, 0x4A6B, {0x89, 0x05, 0x58, 0x8F, 0xEC, 0x1A, 0xDE, 0xD9}};
const GUID kSubtypeMP4A = {0x4134504D, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
const GUID kSubtypeFlacFramed = {0x1541C5C0, 0xCDDF, 0x477D, {0xBC, 0x0A, 0x86, 0xF8, 0xAE, 0x7F, 0x83, 0x54}};

namespace
{

// The Windows Media source filter: its streams are described from the filter behind it.
const CLSID kNetShowSource = {0x6B6D0800, 0x9ADA, 0x11D0, {0xA5, 0x20, 0x00, 0xA0, 0xD1, 0x01, 0x29, 0xC0}};

// HRESULT is a signed long, while the %x in the traces expects an unsigned int.
unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

// Layout of the video format blocks. The VIDEOINFOHEADER family (FORMAT_VideoInfo and
// FORMAT_MPEGVideo) and the VIDEOINFOHEADER2 family (FORMAT_VideoInfo2,
// FORMAT_MPEG2Video, Dirac) share the rectangles, the bit rate and the frame time.
const ULONG kBitRateAt = offsetof(VIDEOINFOHEADER, dwBitRate);
const ULONG kFrameTimeAt = offsetof(VIDEOINFOHEADER, AvgTimePerFrame);
const ULONG kAspectXAt = offsetof(VIDEOINFOHEADER2, dwPictAspectRatioX);
const ULONG kAspectYAt = offsetof(VIDEOINFOHEADER2, dwPictAspectRatioY);
const ULONG kMpeg1HeaderLengthAt = offsetof(MPEG1VIDEOINFO, cbSequenceHeader);
const ULONG kMpeg1HeaderAt = offsetof(MPEG1VIDEOINFO, bSequenceHeader);
const ULONG kMpeg2HeaderLengthAt = offsetof(MPEG2VIDEOINFO, cbSequenceHeader);
const ULONG kMpeg2HeaderAt = offsetof(MPEG2VIDEOINFO, dwSequenceHeader);
// The equal offsets let one read of the frame time or bit rate serve both families.
// DescribeVideoStream and DescribeMediaType rely on this and don't ask which family they have.
static_assert(kBitRateAt == 32 && kFrameTimeAt == 40 && offsetof(VIDEOINFOHEADER2, dwBitRate) == 32 &&
                  offsetof(VIDEOINFOHEADER2, AvgTimePerFrame) == 40,
              "video format block layout");
// The bitmap header sits 24 bytes later in the second family, so GetBitmapInfoHeader has to choose
// the offset by format type.
static_assert(offsetof(VIDEOINFOHEADER, bmiHeader) == 48 && offsetof(VIDEOINFOHEADER2, bmiHeader) == 72 &&
                  kAspectXAt == 56 && kAspectYAt == 60,
              "video format block layout");
static_assert(kMpeg1HeaderLengthAt == 92 && kMpeg1HeaderAt == 96 && kMpeg2HeaderLengthAt == 116 &&
                  kMpeg2HeaderAt == 132,
              "MPEG format block layout");

// The structure a video format type names, up to its sequence header for MPEG; 0 for
// format types that are not video.
ULONG VideoStructureSize(const GUID& formatType)
{
    if (formatType == FORMAT_VideoInfo)
        return sizeof(VIDEOINFOHEADER);
    // The offset and not sizeof: MPEG1VIDEOINFO ends in a placeholder array, and sizeof would
    // refuse a 96-byte block that simply carries no sequence header. MPEG-2 below is handled
    // alike.
    if (formatType == FORMAT_MPEGVideo)
        return kMpeg1HeaderAt;
    if (formatType == FORMAT_VideoInfo2 || formatType == kFormatDirac)
        return sizeof(VIDEOINFOHEADER2);
    if (formatType == FORMAT_MPEG2Video)
        return kMpeg2HeaderAt;
    return 0;
}

bool IsVideoInfo2(const GUID& formatType)
{
    // Must agree with VideoStructureSize: a type listed here is read at VIDEOINFOHEADER2 offsets,
    // so its checked size has to cover that structure.
    return formatType == FORMAT_VideoInfo2 || formatType == FORMAT_MPEG2Video || formatType == kFormatDirac;
}

// The format block when it holds at least `size` bytes, else NULL.
const BYTE* FormatBlock(const AM_MEDIA_TYPE& mt, ULONG size)
{
    // Size 0 is what VideoStructureSize gives for a format type that is not video; it must yield
    // NULL, not a block of unknown layout.
    if (!mt.pbFormat || size == 0 || mt.cbFormat < size)
        return nullptr;
    return mt.pbFormat;
}

// The video format block of one of the five video format types, long enough for its
// structure; NULL otherwise.
const BYTE* VideoBlock(const AM_MEDIA_TYPE& mt)
{
    return FormatBlock(mt, VideoStructureSize(mt.formattype));
}

template <typename T> T Field(const BYTE* block, ULONG offset)
{
    // Copying the bytes avoids any demand on the alignment of the block. Nothing is bounds-checked
    // here: the caller must have obtained the block through FormatBlock with a size that covers
    // offset plus the field.
    T value;
    std::memcpy(&value, block + offset, sizeof value);
    return value;
}

// The first 8 bytes of an MPEG sequence header (00 00 01 B3 ...) when the block holds
// one: its declared length and the block's own end both bound what is read.
const BYTE* SequenceHeader(const AM_MEDIA_TYPE& mt)
{
    ULONG lengthAt, headerAt;
    if (mt.formattype == FORMAT_MPEGVideo) {
        lengthAt = kMpeg1HeaderLengthAt;
        headerAt = kMpeg1HeaderAt;
    } else if (mt.formattype == FORMAT_MPEG2Video) {
        lengthAt = kMpeg2HeaderLengthAt;
        headerAt = kMpeg2HeaderAt;
    } else {
        return nullptr;
    }
    const BYTE* block = FormatBlock(mt, headerAt);
    if (!block)
        return nullptr;
    ULONG declared = Field<DWORD>(block, lengthAt);
    // Can't wrap below zero, because FormatBlock has already made sure that cbFormat is at least
    // headerAt.
    ULONG present = mt.cbFormat - headerAt;
    // Eight bytes are the four of the start code and the four that GetVideoDimensions reads after
    // it: three for the size, one whose upper half is the aspect code.
    if (declared < 8 || present < 8)
        return nullptr;
    const BYTE* header = block + headerAt;
    if (header[0] != 0x00 || header[1] != 0x00 || header[2] != 0x01 || header[3] != 0xB3)
        return nullptr;
    return header;
}

// MPEG-1 pel aspect ratios (height / width of a pixel) by code; 0 and 15 count as 1.
double Mpeg1PelAspect(int code)
{
    static const double ratios[16] = {1.0,    1.0,    0.6735, 0.7031, 0.7615, 0.8055, 0.8437, 0.8935,
                                      0.9157, 0.9815, 1.0255, 1.0695, 1.0950, 1.1575, 1.2015, 1.0};
    // The mask keeps the index within the 16 entries whatever the caller passes.
    return ratios[code & 15];
}

ULONGLONG Gcd(ULONGLONG a, ULONGLONG b)
{
    // Euclid's method: 720 and 576 leave 144, then 576 and 144 leave 0, so the result is 144. If
    // one value is 0 the other is returned; two zeros give 0, which the caller must not divide by.
    while (b != 0) {
        ULONGLONG r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// The audio format structures and the part of each that is read.
const ULONG kWaveFormatSize = sizeof(PCMWAVEFORMAT); // cbSize is never read
// The 16-bit channel count is padded to four bytes, so the rate is read at offset 4 and the
// average bit rate at 12.
const ULONG kVorbisSize = 24;  // channels (16 bits), rate, min, average, max bits per second, quality
// Six 32-bit fields. Here the channel count is 32 bits wide, unlike in the older block above.
const ULONG kVorbis2Size = 24; // channels, rate, bits per sample, three header sizes

// The duration the pin's IMediaSeeking reports; 0 without one.
LONGLONG PinDuration(IPin* pin, bool warn)
{
    if (!pin)
        return 0;
    IMediaSeeking* seeking = nullptr;
    if (FAILED(pin->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking))) || !seeking)
        return 0;
    LONGLONG duration = 0;
    // The answer is in the seeking interface's current time format, by default units of 100
    // nanoseconds, which the callers assume. The interface is released before the result is
    // tested, so both outcomes give the reference back.
    HRESULT hr = seeking->GetDuration(&duration);
    seeking->Release();
    if (FAILED(hr)) {
        // The stream describers ask for the warning and DescribeMediaType does not, so one failing
        // pin isn't reported twice.
        if (warn)
            DbgTrace(2, "  Warning: GetDuration(): hr=0x%x\n", Hr(hr));
        return 0;
    }
    return duration;
}

// The codec name as the description and the stream record show it.
CString VideoCodecName(const AM_MEDIA_TYPE& mt, DWORD compression)
{
    CString name = GetVideoFourccName(mt.subtype, compression);
    // Empty means the compression field was 0, so the format type is the remaining hint.
    // Uncompressed video matches none of these and keeps an empty name.
    if (name.IsEmpty()) {
        if (mt.formattype == FORMAT_MPEGVideo)
            name = "MPEG1 Video";
        else if (mt.formattype == FORMAT_MPEG2Video)
            name = "MPEG2 Video";
        else if (mt.formattype == kFormatDirac)
            name = "Dirac Video";
    }
    return name;
}

CString ChannelsText(const CString& rate, int channels)
{
    // For example, "48000Hz" becomes "48000Hz stereo" with 2 channels and "48000Hz 6ch" with 6.
    CString text;
    if (channels == 1)
        text.Format("%s mono", (LPCTSTR)rate);
    else if (channels == 2)
        text.Format("%s stereo", (LPCTSTR)rate);
    else
        text.Format("%s %dch", (LPCTSTR)rate, channels);
    return text;
}

std::wstring Wide(const CString& text)
{
    // With -1 as the input length the count includes the terminator, so the string's size() is one
    // more than the text and it should be used through c_str(). A failed conversion gives an empty
    // text.
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length : 1, L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length);
    return wide;
}

// The connection type of the pin has this major type.
bool ConnectedWithMajorType(IPin* pin, const GUID& majorType)
{
    if (!pin)
        return false;
    AM_MEDIA_TYPE mt = {};
    // Fails for a pin that is not connected, so an unconnected pin counts as having no matching
    // type.
    if (FAILED(pin->ConnectionMediaType(&mt)))
        return false;
    bool match = mt.majortype == majorType;
    // ConnectionMediaType allocated the format block for this copy; without this call each test
    // would leak it.
    FreeMediaType(mt);
    return match;
}

} // namespace

void VideoStreamInfo::Reset()
{
    bValid = FALSE;
    nWidth = 0;
    nHeight = 0;
    strCodec.Empty();
    dFPS = 0;
    llDuration = 0;
    strDescription.Empty();
}

void AudioStreamInfo::Reset()
{
    // Stays FALSE until DescribeAudioStream finds a nonzero duration; bPresent is set from it
    // there.
    bValid = FALSE;
    bPresent = FALSE;
    strCodec.Empty();
    nSamplesPerSec = 0;
    nChannels = 0;
    nBitsPerSample = 0;
    llDuration = 0;
    strDescription.Empty();
}

void CMediaFileInfo::Reset()
{
    video.Reset();
    audio.Reset();
    strFileName.Empty();
    llFileSize = 0;
}

// Fills the records from the file and returns the first failure as an HRESULT. S_OK means that the
// graph was built, not that a stream was recognised: success codes of RenderFile, such as a partly
// rendered file, also end as S_OK. Callers should look at the bValid flags.
HRESULT CMediaFileInfo::Open(CString file)
{
    DbgTrace(3, "[CMediaFileInfo::Open]: %s", (LPCTSTR)file);
    // Done before anything can fail, so a failed call doesn't leave the streams of an earlier file
    // behind. The new file name is kept even on failure.
    Reset();
    strFileName = file;

    // Opened just for the size and an early error code, and closed again before the graph opens
    // the file by itself. Sharing only for reading makes this fail while another handle has the
    // file open for writing.
    HANDLE handle =
        CreateFileA(file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        HRESULT hr = HRESULT_FROM_WIN32(GetLastError());
        DbgTrace(1, "  Error: Could not open the file, hr=0x%08x", Hr(hr));
        return hr;
    }
    LARGE_INTEGER size;
    BOOL sized = GetFileSizeEx(handle, &size);
    // The error code is taken before CloseHandle, which could replace it.
    HRESULT hr = sized ? S_OK : HRESULT_FROM_WIN32(GetLastError());
    CloseHandle(handle);
    if (!sized) {
        DbgTrace(1, "  Error: Could not read the file size, hr=0x%08x", Hr(hr));
        return hr;
    }
    llFileSize = size.QuadPart;

    ComPtr<IGraphBuilder> pGraph;
    hr = pGraph.CoCreate(CLSID_FilterGraph, IID_IGraphBuilder);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: pGraph.CoCreateInstance(CLSID_FilterGraph), hr=0x%08x\n", Hr(hr));
        return hr;
    }
    ComPtr<IBaseFilter> pNullRenderer;
    hr = pNullRenderer.CoCreate(CLSID_NullRenderer, IID_IBaseFilter);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: pNullRenderer.CoCreateInstance(CLSID_NullRenderer), hr=0x%08x\n", Hr(hr));
        return hr;
    }
    // Added before RenderFile, which tries filters already in the graph first, so a stream can end
    // here instead of in a window or a sound device.
    hr = pGraph->AddFilter(pNullRenderer, L"Null Renderer");
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: pGraph->AddFilter(pNullRenderer, L\"Null Renderer\"), hr=0x%08x\n", Hr(hr));
        return hr;
    }
    // The temporary wide string lives until the end of this statement, which covers the whole
    // call.
    hr = pGraph->RenderFile(Wide(file).c_str(), nullptr);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: pGraph->RenderFile(T2W(strVideoFile), NULL), hr=0x%08x\n", Hr(hr));
        return hr;
    }

    // Must happen while pGraph is in scope: the pins and their media types exist only as long as
    // the graph does.
    DescribeGraph(pGraph);
    return S_OK;
}

// Finds the filters whose outputs are the separate streams. In a typical AVI graph the file source
// has no input and delivers a byte stream, so it is skipped; the splitter takes that byte stream
// and delivers other types, so it is described; a decoder's input is video or audio, so it is
// skipped and its decoded output doesn't replace the file's own format.
void CMediaFileInfo::DescribeGraph(IFilterGraph* graph)
{
    ComPtr<IEnumFilters> filters;
    if (SUCCEEDED(graph->EnumFilters(filters.Out())) && filters) {
        ComPtr<IBaseFilter> filter;
        while (filters->Next(1, filter.Out(), nullptr) == S_OK) {
            if (GetFilterClassID(filter) == kNetShowSource) {
                // Described through the filters behind it.
            } else if (GetFilterClassID(GetPinFilter(FindUpstreamPin(filter))) == kNetShowSource) {
                // This filter takes its input from the Windows Media source, so its outputs are
                // described whatever types they carry.
                DescribeOutputs(filter);
            } else if (IPin* input = FindPinByDirection(filter, PINDIR_INPUT)) {
                // A demultiplexer reads the file's byte stream.
                if (ConnectedWithMajorType(input, MEDIATYPE_Stream) &&
                    !ConnectedWithMajorType(FindPinByDirection(filter, PINDIR_OUTPUT), MEDIATYPE_Stream))
                    DescribeOutputs(filter);
            } else if (!ConnectedWithMajorType(FindPinByDirection(filter, PINDIR_OUTPUT), MEDIATYPE_Stream)) {
                // A source that delivers the streams itself.
                DescribeOutputs(filter);
            }
        }
    }
}

void CMediaFileInfo::DescribeOutputs(IBaseFilter* filter)
{
    ComPtr<IPin> pin;
    // Pins are asked for by index until none is left. They share one video and one audio record,
    // so among several streams of a kind the values of a later one replace those before it.
    for (int n = 0; (pin = FindPin(filter, PINDIR_OUTPUT, n)); ++n) {
        AM_MEDIA_TYPE mt = {};
        // An unconnected pin has no type and is passed over; nothing was allocated, so there is
        // nothing to free.
        if (FAILED(pin->ConnectionMediaType(&mt)))
            continue;
        if (mt.majortype == MEDIATYPE_Video)
            DescribeVideoStream(video, mt, pin);
        else if (mt.majortype == MEDIATYPE_Audio)
            DescribeAudioStream(audio, mt, pin);
        // Frees the format block once the describers are done with it; the records hold their own
        // texts and numbers, not pointers into it.
        FreeMediaType(mt);
    }
}

BOOL DescribeVideoStream(VideoStreamInfo& info, const AM_MEDIA_TYPE& mt, IPin* pin)
{
    if (mt.majortype != MEDIATYPE_Video)
        return FALSE;
    // Set before the checks below, so a stream whose format block can't be used still has a text.
    info.strDescription = DescribeMediaType(mt, pin);

    BITMAPINFOHEADER bih;
    LONG width, height;
    DWORD aspectX, aspectY;
    // Both calls are needed: the header supplies the compression code, the second call the
    // displayed size, which an MPEG sequence header may override.
    if (!GetBitmapInfoHeader(bih, mt) || !GetVideoDimensions(mt, width, height, aspectX, aspectY))
        return FALSE;
    info.nWidth = width;
    info.nHeight = height;
    info.strCodec = VideoCodecName(mt, bih.biCompression);

    // The bitmap header was read, so the block holds the whole structure.
    LONGLONG frameTime = Field<LONGLONG>(mt.pbFormat, kFrameTimeAt);
    // The frame time is in units of 100 nanoseconds: 400000 gives 25 frames per second, 333667
    // about 29.97. Zero means unknown and leaves dFPS as it was.
    if (frameTime != 0)
        info.dFPS = 10000000.0 / frameTime;

    // The duration decides validity: on a freshly reset record, a stream with a known size and
    // codec but no duration stays invalid.
    LONGLONG duration = PinDuration(pin, true);
    if (duration != 0) {
        info.llDuration = duration;
        info.bValid = TRUE;
    }
    return info.bValid;
}

BOOL DescribeAudioStream(AudioStreamInfo& info, const AM_MEDIA_TYPE& mt, IPin* pin)
{
    if (mt.majortype != MEDIATYPE_Audio)
        return FALSE;
    info.strDescription = DescribeMediaType(mt, pin);

    if (mt.formattype == FORMAT_WaveFormatEx) {
        const BYTE* block = FormatBlock(mt, kWaveFormatSize);
        if (!block)
            return FALSE;
        WAVEFORMAT wf = Field<WAVEFORMAT>(block, 0);
        // With neither a format tag nor a subtype there is nothing to name the codec by, so the
        // block is refused. DescribeMediaType applies the same test.
        if (wf.wFormatTag == 0 && mt.subtype == GUID_NULL)
            return FALSE;
        info.strCodec = GetAudioFormatName(wf.wFormatTag, mt.subtype);
        info.nSamplesPerSec = static_cast<int>(wf.nSamplesPerSec);
        info.nChannels = wf.nChannels;
        // WAVEFORMAT ends just before the sample size, which is therefore read from the longer
        // PCMWAVEFORMAT layout; kWaveFormatSize covers both.
        info.nBitsPerSample = Field<WORD>(block, offsetof(PCMWAVEFORMAT, wBitsPerSample));
    } else if (mt.formattype == kFormatVorbis) {
        const BYTE* block = FormatBlock(mt, kVorbisSize);
        if (!block)
            return FALSE;
        info.strCodec = GetAudioFormatName(0, mt.subtype);
        info.nSamplesPerSec = static_cast<int>(Field<DWORD>(block, 4));
        info.nChannels = Field<WORD>(block, 0);
        DWORD bitsPerSec = Field<DWORD>(block, 12);
        // This block has no sample size, so the average bit rate is spread over the sample rate:
        // 128000 / 44100 gives 2 after truncation. A rate of zero would divide by zero and gives 0
        // instead.
        info.nBitsPerSample = info.nSamplesPerSec != 0 ? static_cast<int>(bitsPerSec / info.nSamplesPerSec) : 0;
    } else if (mt.formattype == kFormatVorbis2) {
        const BYTE* block = FormatBlock(mt, kVorbis2Size);
        if (!block)
            return FALSE;
        info.strCodec = GetAudioFormatName(0, mt.subtype);
        info.nChannels = static_cast<int>(Field<DWORD>(block, 0));
        info.nSamplesPerSec = static_cast<int>(Field<DWORD>(block, 4));
        info.nBitsPerSample = static_cast<int>(Field<DWORD>(block, 8));
    } else {
        // An unknown format type loses just the codec name; the stream can still become valid
        // through its duration.
        info.strCodec.Empty();
    }

    LONGLONG duration = PinDuration(pin, true);
    if (duration != 0) {
        info.llDuration = duration;
        info.bValid = TRUE;
    }
    info.bPresent = info.bValid;
    return info.bValid;
}

// Builds the text from up to four parts, for example "Xvid MPEG-4 Codec, 640x480 25.00fps 1000Kbps
// 1:02:03". A part whose data is missing stays empty and is left out.
CString DescribeMediaType(const AM_MEDIA_TYPE& mt, IPin* pin)
{
    CString type, codec, size, rate, duration;

    if (mt.majortype == MEDIATYPE_Video) {
        BITMAPINFOHEADER bih;
        // The result may be ignored, because the header is zeroed on failure; compression 0 then
        // leads VideoCodecName to the format type.
        GetBitmapInfoHeader(bih, mt);
        codec = VideoCodecName(mt, bih.biCompression) + ",";

        LONG width, height;
        DWORD aspectX, aspectY;
        if (GetVideoDimensions(mt, width, height, aspectX, aspectY)) {
            size.Format("%dx%d", static_cast<int>(width), static_cast<int>(height));
            // Cross-multiplied in 64 bits to compare the ratios without division. For 640x480 at
            // 4:3 both sides are 1920 and no ratio is shown; 720x576 at 16:9 gives 6480 against
            // 9216 and becomes "720x576 (16:9)".
            if (static_cast<LONGLONG>(width) * aspectY != static_cast<LONGLONG>(height) * aspectX) {
                // Format writes into size, so its old text has to be passed from a copy.
                CString plain = size;
                size.Format("%s (%d:%d)", (LPCTSTR)plain, static_cast<int>(aspectX), static_cast<int>(aspectY));
            }
        }
        if (const BYTE* block = VideoBlock(mt)) {
            LONGLONG frameTime = Field<LONGLONG>(block, kFrameTimeAt);
            DWORD bitRate = Field<DWORD>(block, kBitRateAt);
            if (frameTime != 0)
                rate.Format("%0.2ffps ", 10000000.0 / frameTime);
            if (bitRate != 0)
                rate.AppendFormat("%dKbps", static_cast<int>(bitRate / 1000));
            // Removes the space after "fps" when no bit rate follows it.
            rate.Trim();
        }
        if (mt.subtype == MEDIASUBTYPE_DVD_SUBPICTURE) {
            type = "Subtitle";
            codec = "DVD Subpicture";
        }
    } else if (mt.majortype == MEDIATYPE_Audio) {
        if (mt.formattype == FORMAT_WaveFormatEx) {
            if (const BYTE* block = FormatBlock(mt, kWaveFormatSize)) {
                WAVEFORMAT wf = Field<WAVEFORMAT>(block, 0);
                if (wf.wFormatTag != 0 || mt.subtype != GUID_NULL) {
                    codec = GetAudioFormatName(wf.wFormatTag, mt.subtype) + ",";
                    size.Format("%dHz", static_cast<int>(wf.nSamplesPerSec));
                    size = ChannelsText(size, wf.nChannels);
                    // The wave format counts bytes per second: 16000 become 128Kbps. The Vorbis
                    // block below already counts bits and is not multiplied.
                    if (wf.nAvgBytesPerSec != 0)
                        rate.Format("%dKbps", static_cast<int>(static_cast<DWORD>(wf.nAvgBytesPerSec * 8) / 1000));
                }
            }
        } else if (mt.formattype == kFormatVorbis) {
            if (const BYTE* block = FormatBlock(mt, kVorbisSize)) {
                codec = GetAudioFormatName(0, mt.subtype) + ",";
                size.Format("%dHz", static_cast<int>(Field<DWORD>(block, 4)));
                size = ChannelsText(size, Field<WORD>(block, 0));
                DWORD bitsPerSec = Field<DWORD>(block, 12);
                if (bitsPerSec != 0)
                    rate.Format("%dKbps", static_cast<int>(bitsPerSec / 1000));
            }
        } else if (mt.formattype == kFormatVorbis2) {
            // This layout has no bit rate field, so rate stays empty.
            if (const BYTE* block = FormatBlock(mt, kVorbis2Size)) {
                codec = GetAudioFormatName(0, mt.subtype) + ",";
                size.Format("%dHz", static_cast<int>(Field<DWORD>(block, 4)));
                size = ChannelsText(size, static_cast<int>(Field<DWORD>(block, 0)));
            }
        }
    }

    LONGLONG length = PinDuration(pin, false);
    if (length != 0) {
        // From 100-nanosecond units to whole seconds: 37230000000 gives 3723, shown as 1:02:03.
        // 125 seconds appear as 02:05, 45 as 45s, and less than one second adds nothing.
        LONGLONG s = length / 10000000;
        int h = static_cast<int>(s / 3600), m = static_cast<int>(s / 60 % 60), sec = static_cast<int>(s % 60);
        if (h > 0)
            duration.Format("%d:%02d:%02d", h, m, sec);
        else if (m > 0)
            duration.Format("%02d:%02d", m, sec);
        else if (sec > 0)
            duration.Format("%ds", sec);
    }

    CString text;
    for (const CString* part : {&codec, &size, &rate, &duration}) {
        if (!part->IsEmpty())
            text += *part + " ";
    }
    // Removes the last space, and also the comma that stands alone when the codec name is empty or
    // that ends the text when nothing follows the codec.
    text.Trim(" ,");
    return type + text;
}

CString GetVideoFourccName(const GUID& subtype, DWORD compression)
{
    // The empty result tells VideoCodecName to fall back on the format type.
    if (compression == 0)
        return CString();

    // Keyed by the compression value as the bitmap header holds it, upper-cased.
    static const std::map<DWORD, CString> names = [] {
        std::map<DWORD, CString> table;
        auto add = [&table](const char* fourcc, const char* name) {
            // mmioFOURCC puts the first character in the lowest byte, which is how the bitmap
            // header stores the code. Keys must be in upper case, or the lookup below can't find
            // them.
            table[mmioFOURCC(fourcc[0], fourcc[1], fourcc[2], fourcc[3])] = name;
        };
        add("XVID", "Xvid MPEG-4 Codec");
        for (const char* divx : {"DIVX", "DIV3", "DX50"})
            add(divx, "DivX Video Codec");
        for (const char* ivx : {"3IV0", "3IV1", "3IV2", "3IVX"})
            add(ivx, "3ivx MPEG-4");
        add("CRAM", "Microsoft Video 1");
        add("MSVC", "Microsoft Video 1");
        add("CVID", "Cinepak Codec by Radius");
        // Registers IV30 as "Indeo Video 3" and IV31 to IV39 as "Indeo Video 3.1" to "3.9", then
        // the same for version 4.
        for (char version : {'3', '4'}) {
            char fourcc[5] = {'I', 'V', version, '0', '\0'};
            CString name;
            name.Format("Indeo Video %c", version);
            add(fourcc, name);
            for (char minor = '1'; minor <= '9'; minor++) {
                fourcc[3] = minor;
                name.Format("Indeo Video %c.%c", version, minor);
                add(fourcc, name);
            }
        }
        add("IV50", "Indeo Video 5");
        add("MP41", "Microsoft MPEG-4 V1");
        add("MP42", "Microsoft MPEG-4 V2");
        add("MP43", "Microsoft MPEG-4 V3");
        add("MJPG", "MJPEG Compressor");
        // BI_RLE8 is a small number and not four characters, so it is entered directly.
        table[BI_RLE8] = "Microsoft RLE";
        add("MRLE", "Microsoft RLE");
        add("QVVC", "QV Screen Capture");
        add("CSCD", "CamStudio Lossless Video");
        add("HFYU", "Huffman Lossless YUV Codec");
        return table;
    }();

    BYTE bytes[4];
    std::memcpy(bytes, &compression, sizeof bytes);
    // Upper-cases byte by byte and touches nothing but a to z, so digits and numeric codes keep
    // their value; "xvid" finds the XVID entry.
    for (BYTE& b : bytes) {
        if (b >= 'a' && b <= 'z')
            b = static_cast<BYTE>(b - 'a' + 'A');
    }
    DWORD upper;
    std::memcpy(&upper, bytes, sizeof upper);

    auto found = names.find(upper);
    if (found != names.end())
        return found->second;
    if (subtype == kSubtypeDirac)
        return "Dirac Video";
    CString name;
    // Codes below 256 are numeric constants without readable characters; BI_BITFIELDS, for
    // instance, is shown as "3".
    if (upper < 256) {
        name.Format("%d", static_cast<int>(upper));
    } else {
        // An unlisted code is shown by its own characters, already upper-cased, up to the first
        // zero byte: "avc1" becomes "AVC1".
        for (BYTE b : bytes) {
            if (b == 0)
                break;
            name += static_cast<char>(b);
        }
    }
    return name;
}

CString GetAudioFormatName(WORD formatTag, const GUID& subtype)
{
    static const std::map<WORD, const char*> names = [] {
        std::map<WORD, const char*> table = {
            {0x0001, "PCM"},
            {0xFFFE, "WAVE_FORMAT_EXTENSIBLE"},
            {0x0003, "IEEE Float"},
            {0x0002, "MS ADPCM"},
            {0x0006, "aLaw"},
            {0x0007, "muLaw"},
            {0x0009, "DRM"},
            {0x0010, "OKI ADPCM"},
            {0x0011, "IMA ADPCM"},
            {0x0012, "Mediaspace ADPCM"},
            {0x0013, "Sierra ADPCM"},
            {0x0014, "G723 ADPCM"},
            {0x0017, "Dialogic OKI ADPCM"},
            {0x0018, "Media Vision ADPCM"},
            {0x0020, "Yamaha ADPCM"},
            {0x0022, "DSP Group Truespeech"},
            {0x0030, "Dolby AC2"},
            {0x0031, "GSM610"},
            {0x0032, "MSN Audio"},
            {0x0033, "Antex ADPCME"},
            {0x0039, "Crystal Semiconductor IMA ADPCM"},
            {0x003B, "Rockwell ADPCM"},
            {0x003C, "Rockwell Digitalk"},
            {0x0040, "G721"},
            {0x0041, "G728"},
            {0x0042, "MSG723"},
            {0x0050, "MPEG Audio"},
            {0x0055, "MPEG Audio Layer 3"},
            {0x0059, "Lucent G723"},
            {0x0062, "Voxware"},
            {0x0064, "G726"},
            {0x0065, "G722"},
            {0x0083, "G729A"},
            {0x0093, "MediaSonic G723"},
            {0x0097, "ZyXEL ADPCM"},
            {0x0100, "Rhetorex ADPCM"},
            {0x0111, "Vivo G723"},
            {0x0112, "Vivo Siren"},
            {0x0123, "Digital G723"},
            {0x0125, "Sanyo LD ADPCM"},
            {0x0200, "Creative ADPCM"},
            {0x0202, "Creative Fastspeech 8"},
            {0x0203, "Creative Fastspeech 10"},
            {0x0210, "UHER ADPCM"},
            {0x2000, "Dolby AC3"},
            {0x2001, "DTS"},
            {0x00FF, "AAC"},
            {0xF1AC, "FLAC"},
            {0x77A1, "TTA"},
            {0x2002, "RealAudio 14.4"},
            {0x2003, "RealAudio 28.8"},
            {0x0270, "RealAudio ATRC"},
            {0x2004, "RealAudio COOK"},
            {0x2005, "RealAudio DNET"},
            {0x2006, "RealAudio RAAC"},
            {0x2007, "RealAudio RACP"},
            {0x0130, "RealAudio SIPR"},
            {0xF521, "PS2 PCM"},
            {0xF522, "PS2 ADPCM"},
        };
        for (WORD tag = 0x0160; tag <= 0x0163; tag++)
            table[tag] = "Windows Media Audio";
        return table;
    }();

    CString name;
    // The tag has priority, and the subtype is asked only when the tag is not listed. The Vorbis
    // callers pass tag 0, which has no entry, so there the subtype decides. If neither is known
    // the tag itself is shown, as in "0x1234".
    auto found = names.find(formatTag);
    if (found != names.end())
        name = found->second;
    else if (subtype == kSubtypeVorbisOld)
        name = "Vorbis (deprecated)";
    else if (subtype == kSubtypeVorbis)
        name = "Vorbis";
    else if (subtype == kSubtypeMP4A)
        name = "MPEG4 Audio";
    else if (subtype == kSubtypeFlacFramed)
        name = "FLAC (framed)";
    else if (subtype == MEDIASUBTYPE_DOLBY_AC3)
        name = "Dolby AC3";
    else if (subtype == MEDIASUBTYPE_DTS)
        name = "DTS";
    else
        name.Format("0x%04x", formatTag);

    // Compressed sound can travel under the PCM tag; the subtype then gives it away, as in "PCM
    // (AC3)".
    if (formatTag == 1) {
        if (subtype == MEDIASUBTYPE_DOLBY_AC3)
            name += " (AC3)";
        else if (subtype == MEDIASUBTYPE_DTS)
            name += " (DTS)";
    }
    return name;
}

bool GetBitmapInfoHeader(BITMAPINFOHEADER& bih, const AM_MEDIA_TYPE& mt)
{
    // Cleared first so that a failed call leaves zeros, which DescribeMediaType depends on.
    std::memset(&bih, 0, sizeof bih);
    const BYTE* block = VideoBlock(mt);
    if (!block)
        return false;
    ULONG at =
        IsVideoInfo2(mt.formattype) ? offsetof(VIDEOINFOHEADER2, bmiHeader) : offsetof(VIDEOINFOHEADER, bmiHeader);
    bih = Field<BITMAPINFOHEADER>(block, at);
    return true;
}

// Takes the size from the bitmap header, or from an MPEG sequence header if there is one, and the
// picture's aspect ratio in lowest terms. On false, none of the four outputs has been written.
bool GetVideoDimensions(const AM_MEDIA_TYPE& mt, LONG& width, LONG& height, DWORD& aspectX, DWORD& aspectY)
{
    BITMAPINFOHEADER bih;
    if (!GetBitmapInfoHeader(bih, mt))
        return false;
    // A height of -2^31 rows has no size without its sign: that header holds no picture.
    if (bih.biHeight == LONG_MIN)
        return false;

    width = bih.biWidth;
    // A negative height marks a bitmap stored top-down; the size is its absolute value.
    height = bih.biHeight < 0 ? -bih.biHeight : bih.biHeight;
    ULONGLONG x, y;
    if (IsVideoInfo2(mt.formattype)) {
        x = Field<DWORD>(mt.pbFormat, kAspectXAt);
        y = Field<DWORD>(mt.pbFormat, kAspectYAt);
    } else {
        // Without aspect fields the ratio follows from the pixel density: a denser axis makes the
        // picture smaller along it, so width is multiplied by the vertical density and height by
        // the horizontal. For 1440x1080 with 3000 across and 4000 down this gives 5760000 to
        // 3240000, which is 16:9.
        x = static_cast<ULONGLONG>(static_cast<DWORD>(bih.biYPelsPerMeter)) * static_cast<DWORD>(width);
        y = static_cast<ULONGLONG>(static_cast<DWORD>(bih.biXPelsPerMeter)) * static_cast<DWORD>(height);
    }
    // No usable ratio: the pixels are taken as square.
    if (x == 0 || y == 0) {
        x = static_cast<DWORD>(width);
        y = static_cast<DWORD>(height);
    }

    if (const BYTE* seq = SequenceHeader(mt)) {
        // Two 12-bit numbers share three bytes, the middle one split between them. The bytes 2D 02
        // 40 give 45 * 16 + 0 = 720 and 2 * 256 + 64 = 576.
        width = seq[4] * 16 + seq[5] / 16;
        height = (seq[5] % 16) * 256 + seq[6];
        if (mt.formattype == FORMAT_MPEGVideo) {
            // The MPEG-1 code describes a pixel, so the width is converted to square pixels and
            // rounded. For 352x288 with code 8, 352 / 0.9157 gives 384, and 384:288 reduces to
            // 4:3.
            x = static_cast<ULONGLONG>(width / Mpeg1PelAspect(seq[7] / 16) + 0.5);
            y = height;
        } else if (seq[7] >= 32 && seq[7] < 48) {
            // In MPEG-2 the upper half of the byte names the shape of the whole picture: 2 is 4:3,
            // 3 is 16:9, 4 is 2.21:1. The lower half is something else, hence the ranges of 16
            // values. Other codes count as square pixels.
            x = 4, y = 3;
        } else if (seq[7] >= 48 && seq[7] < 64) {
            x = 16, y = 9;
        } else if (seq[7] >= 64 && seq[7] < 80) {
            x = 221, y = 100;
        } else {
            x = width;
            y = height;
        }
    }

    ULONGLONG divisor = Gcd(x, y);
    // Zero only when both values are zero, as with an empty picture; the ratio then stays 0:0.
    if (divisor != 0) {
        x /= divisor;
        y /= divisor;
    }
    // Narrowed after the reduction, since the density products above can exceed 32 bits.
    aspectX = static_cast<DWORD>(x);
    aspectY = static_cast<DWORD>(y);
    return true;
}

CLSID GetFilterClassID(IBaseFilter* filter)
{
    CLSID clsid = GUID_NULL;
    // A null filter and a failed query both give GUID_NULL, so DescribeGraph can compare the
    // result directly even for a filter with nothing upstream.
    if (!filter || FAILED(filter->GetClassID(&clsid)))
        return GUID_NULL;
    return clsid;
}

// The three helpers below hand out pointers without a reference: a filter keeps its pins,
// a pin its filter, and a connection the other pin, for as long as they live.
IPin* FindPinByDirection(IBaseFilter* filter, PIN_DIRECTION dir)
{
    return FindPin(filter, dir).Get();
}

IBaseFilter* GetPinFilter(IPin* pin)
{
    return PinFilter(pin).Get();
}

IPin* FindUpstreamPin(IBaseFilter* filter)
{
    ComPtr<IPin> input;
    // Goes through the inputs and returns the partner of the first connected one. The result is
    // null for a source filter, which has no inputs, and for a filter with none connected.
    for (int n = 0; (input = FindPin(filter, PINDIR_INPUT, n)); ++n) {
        if (ComPtr<IPin> upstream = ConnectedPin(input))
            return upstream.Get();
    }
    return nullptr;
}
