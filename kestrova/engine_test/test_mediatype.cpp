// The media-type describer on hand-made media types: codec names, the one-line
// description, dimensions and aspect, format blocks that are too short or whose MPEG
// sequence header is cut off, and the pin and filter helpers in a real graph.
//
// Every format block is placed so that it ends where readable memory ends: a read
// past the block faults and fails the test program.
#include <gtest/gtest.h>

#include "MediaTypeEx.h"
#include "peers.h"

#include <dvdmedia.h>

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

// DirectShow counts time in units of 100 ns, so this is one second. Durations below are multiples
// of it and frame times are fractions: kSecond / 25 is 400000, which is 25 frames a second.
const LONGLONG kSecond = 10000000;

using Bytes = std::vector<BYTE>;

// The vector grows when the value reaches past its end, and whatever gap that opens is filled with
// zeros. Bytes already there outside the value stay. Callers name T where the argument's own type
// could have another width than the field, as in Put<DWORD>(bytes, 4, rate).
template <typename T> void Put(Bytes& bytes, size_t offset, T value)
{
    if (bytes.size() < offset + sizeof value)
        bytes.resize(offset + sizeof value);
    // Copied byte by byte because the offset need not be aligned for T.
    std::memcpy(&bytes[offset], &value, sizeof value);
}

// A media type whose format block (a copy of the bytes, cut to `length` when given)
// ends at the last readable byte before a no-access page.
class GuardedType
{
public:
    // Two pages are taken and the second is made inaccessible, so the block has to fit into one
    // page. A length below the size of the bytes cuts them off; a longer one leaves zeros behind
    // them, since fresh pages from VirtualAlloc are zeroed.
    GuardedType(const GUID& major, const GUID& sub, const GUID& format, const Bytes& bytes, long length = -1)
    {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        m_page = system.dwPageSize;
        m_base = static_cast<BYTE*>(VirtualAlloc(nullptr, 2 * m_page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        // VirtualProtect fails without a place for the old protection, so it is passed although
        // nobody reads it.
        DWORD old;
        VirtualProtect(m_base + m_page, m_page, PAGE_NOACCESS, &old);
        ULONG size = length < 0 ? static_cast<ULONG>(bytes.size()) : static_cast<ULONG>(length);
        // Protection covers whole pages only, so the block is pushed up against the boundary. With
        // pages of 4096 bytes a block of 88 starts at offset 4008 and its last byte is 4095; the
        // read of one byte more faults. The start may therefore be unaligned, as with 87 bytes at
        // 4009.
        BYTE* block = m_base + m_page - size;
        std::memcpy(block, bytes.data(), std::min<size_t>(size, bytes.size()));
        mt = {};
        mt.majortype = major;
        mt.subtype = sub;
        mt.formattype = format;
        mt.cbFormat = size;
        // An empty block is given as a null pointer, not as a pointer to the inaccessible page.
        mt.pbFormat = size ? block : nullptr;
    }
    // MEM_RELEASE demands a size of 0 and the very address VirtualAlloc returned; both pages go at
    // once.
    ~GuardedType() { VirtualFree(m_base, 0, MEM_RELEASE); }
    // A copy would release the same pages a second time, and its format pointer would lead into
    // pages it does not own.
    GuardedType(const GuardedType&) = delete;
    GuardedType& operator=(const GuardedType&) = delete;

    // The format pointer leads into this object's pages, so the media type is good only while the
    // object lives. The block does not come from the COM task allocator and must not be freed as
    // DirectShow format blocks usually are.
    AM_MEDIA_TYPE mt;

private:
    BYTE* m_base;
    DWORD m_page;
};

// The defaults describe an uncompressed 640x480 picture without frame rate, bit rate or aspect, so
// a test sets only what it is about. The frame time is in units of 100 ns. The two aspect pairs go
// to different places: xPels and yPels into the bitmap header, aspectX and aspectY only into what
// VideoInfo2 builds.
struct VideoFormat {
    LONG width = 640, height = 480;
    DWORD compression = 0;
    LONGLONG frameTime = 0;
    DWORD bitRate = 0;
    LONG xPels = 0, yPels = 0;      // VIDEOINFOHEADER aspect
    DWORD aspectX = 0, aspectY = 0; // VIDEOINFOHEADER2 aspect
};

// VIDEOINFOHEADER and VIDEOINFOHEADER2 begin with the same 48 bytes, so the offsets of the first
// serve for the bit rate and frame time of both. Only the place of the bitmap header differs, 48
// in the first and 72 in the second, and the caller passes it.
void PutCommon(Bytes& bytes, const VideoFormat& f, size_t bitmapAt)
{
    Put<DWORD>(bytes, offsetof(VIDEOINFOHEADER, dwBitRate), f.bitRate);
    Put<LONGLONG>(bytes, offsetof(VIDEOINFOHEADER, AvgTimePerFrame), f.frameTime);
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof bih;
    bih.biWidth = f.width;
    bih.biHeight = f.height;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = f.compression;
    bih.biXPelsPerMeter = f.xPels;
    bih.biYPelsPerMeter = f.yPels;
    Put(bytes, bitmapAt, bih);
}

Bytes VideoInfo(const VideoFormat& f)
{
    // Sized in full beforehand, so that the rectangles and the other fields nobody sets are zero.
    Bytes bytes(sizeof(VIDEOINFOHEADER));
    PutCommon(bytes, f, offsetof(VIDEOINFOHEADER, bmiHeader));
    return bytes;
}

// The bitmap header's pixels per metre are written here too, but the picture aspect has fields of
// its own. Interlace, copy-protection and control flags stay 0.
Bytes VideoInfo2(const VideoFormat& f)
{
    Bytes bytes(sizeof(VIDEOINFOHEADER2));
    PutCommon(bytes, f, offsetof(VIDEOINFOHEADER2, bmiHeader));
    Put<DWORD>(bytes, offsetof(VIDEOINFOHEADER2, dwPictAspectRatioX), f.aspectX);
    Put<DWORD>(bytes, offsetof(VIDEOINFOHEADER2, dwPictAspectRatioY), f.aspectY);
    return bytes;
}

// 00 00 01 B3, 12 bits of width, 12 of height, the aspect code and a frame-rate code.
Bytes SequenceHeader(int width, int height, int aspectCode)
{
    // Both sizes must be below 4096, and the middle byte is shared: the low 4 bits of the width,
    // then the high 4 of the height. For 720x480, 0x2D0 by 0x1E0, with aspect code 3 the last four
    // bytes are 2D 01 E0 34.
    return {0x00,
            0x00,
            0x01,
            0xB3,
            static_cast<BYTE>(width >> 4),
            static_cast<BYTE>((width & 15) << 4 | height >> 8),
            static_cast<BYTE>(height & 255),
            static_cast<BYTE>(aspectCode << 4 | 4)};
}

// MPEG-1 and MPEG-2 blocks with a sequence header; `declared` overrides its length.
Bytes Mpeg1Video(const VideoFormat& f, const Bytes& header, long declared = -1)
{
    // A negative `declared` stands for the true size of the header. Other values let the block
    // claim more or fewer header bytes than follow, as the truncation tests need.
    Bytes bytes = VideoInfo(f);
    Put<DWORD>(bytes, offsetof(MPEG1VIDEOINFO, cbSequenceHeader),
               declared < 0 ? static_cast<DWORD>(header.size()) : static_cast<DWORD>(declared));
    // The block is cut at the offset of the header array, 96, and not at sizeof, which counts one
    // array element and padding. So a block without a header is exactly 96 bytes and one with the
    // 8-byte header is 104.
    bytes.resize(offsetof(MPEG1VIDEOINFO, bSequenceHeader));
    bytes.insert(bytes.end(), header.begin(), header.end());
    return bytes;
}

Bytes Mpeg2Video(const VideoFormat& f, const Bytes& header, long declared = -1)
{
    Bytes bytes = VideoInfo2(f);
    Put<DWORD>(bytes, offsetof(MPEG2VIDEOINFO, cbSequenceHeader),
               declared < 0 ? static_cast<DWORD>(header.size()) : static_cast<DWORD>(declared));
    // Writing the length has grown the block only to 120 bytes. This adds the profile, level and
    // flags as zeros, up to 132 where the header bytes must start; without it they would land in
    // those fields.
    bytes.resize(offsetof(MPEG2VIDEOINFO, dwSequenceHeader));
    bytes.insert(bytes.end(), header.begin(), header.end());
    return bytes;
}

// The byte rate is passed separately, since for compressed formats it does not follow from rate
// and sample size, and 0 lets a test leave it unknown. Block alignment is a whole division and may
// come out as 0, as for one channel of 4 bits.
Bytes Wave(WORD tag, WORD channels, DWORD rate, WORD bits, DWORD avgBytes)
{
    WAVEFORMATEX wfx = {};
    wfx.wFormatTag = tag;
    wfx.nChannels = channels;
    wfx.nSamplesPerSec = rate;
    wfx.nAvgBytesPerSec = avgBytes;
    wfx.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    wfx.wBitsPerSample = bits;
    Bytes bytes;
    Put(bytes, 0, wfx);
    bytes.resize(sizeof(WAVEFORMATEX));
    return bytes;
}

Bytes Pcm(WORD channels, DWORD rate, WORD bits)
{
    // For 2 channels of 16 bits at 44100 Hz this gives 176400 bytes a second, the 1411Kbps of the
    // expected text: 1411200 bits, with the rest below a thousand dropped.
    return Wave(WAVE_FORMAT_PCM, channels, rate, bits, rate * channels * bits / 8);
}

// Channels (16 bits), rate, minimum, average and maximum bits per second, quality.
Bytes Vorbis(WORD channels, DWORD rate, DWORD avgBits)
{
    // The channel count takes 2 bytes but the rate starts at 4, where its alignment puts it.
    // Minimum, maximum and quality stay 0, so a bit rate in the description can only come from the
    // average at offset 12.
    Bytes bytes(24);
    Put<WORD>(bytes, 0, channels);
    Put<DWORD>(bytes, 4, rate);
    Put<DWORD>(bytes, 12, avgBits);
    return bytes;
}

// Channels, rate, bits per sample, three header sizes.
Bytes Vorbis2(DWORD channels, DWORD rate, DWORD bits)
{
    // Unlike the older block, the channel count fills 4 bytes and the sample size is stored, but
    // there is no bit rate, which is why the expected texts show none. The header sizes stay 0.
    Bytes bytes(24);
    Put<DWORD>(bytes, 0, channels);
    Put<DWORD>(bytes, 4, rate);
    Put<DWORD>(bytes, 8, bits);
    return bytes;
}

// Reads four characters, so the string must have at least that many. The first becomes the lowest
// byte: "MSVC" gives 0x4356534D.
DWORD Fourcc(const char* code)
{
    return mmioFOURCC(code[0], code[1], code[2], code[3]);
}

// An output pin that only answers IMediaSeeking with a fixed duration (0: no seeking).
class SeekingPin : public IPin, public IMediaSeeking
{
public:
    // The pair of arguments chooses one of three pins: a duration that is answered, no seeking
    // interface at all (0 with S_OK), or an interface whose GetDuration fails (a failure code).
    explicit SeekingPin(LONGLONG duration, HRESULT result = S_OK) : m_duration(duration), m_result(result) {}

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        // Both bases bring an IUnknown of their own, so the cast has to choose one. It is the same
        // for IUnknown and IPin, which keeps the identity of the object constant, as COM requires.
        if (riid == IID_IUnknown || riid == IID_IPin)
            *ppv = static_cast<IPin*>(this);
        else if (riid == IID_IMediaSeeking && (m_duration != 0 || FAILED(m_result)))
            *ppv = static_cast<IMediaSeeking*>(this);
        else
            return *ppv = nullptr, E_NOINTERFACE;
        return S_OK;
    }
    // The counts are made up, because the pin lives on a test's stack: Release never reaches 0 and
    // nothing deletes it. It must outlive the calls it is passed to.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    // On failure the duration is still written, as 0, so that no caller sees an unset value.
    STDMETHODIMP GetDuration(LONGLONG* duration) override
    {
        *duration = SUCCEEDED(m_result) ? m_duration : 0;
        return m_result;
    }

    // Nothing else is asked of the pin.
    STDMETHODIMP Connect(IPin*, const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP ReceiveConnection(IPin*, const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP Disconnect() override { return E_NOTIMPL; }
    STDMETHODIMP ConnectedTo(IPin**) override { return E_NOTIMPL; }
    STDMETHODIMP ConnectionMediaType(AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryPinInfo(PIN_INFO*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryDirection(PIN_DIRECTION*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryId(LPWSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryAccept(const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP EnumMediaTypes(IEnumMediaTypes**) override { return E_NOTIMPL; }
    STDMETHODIMP QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP EndOfStream() override { return E_NOTIMPL; }
    STDMETHODIMP BeginFlush() override { return E_NOTIMPL; }
    STDMETHODIMP EndFlush() override { return E_NOTIMPL; }
    STDMETHODIMP NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) override { return E_NOTIMPL; }
    STDMETHODIMP GetCapabilities(DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP CheckCapabilities(DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP IsFormatSupported(const GUID*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryPreferredFormat(GUID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTimeFormat(GUID*) override { return E_NOTIMPL; }
    STDMETHODIMP IsUsingTimeFormat(const GUID*) override { return E_NOTIMPL; }
    STDMETHODIMP SetTimeFormat(const GUID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetStopPosition(LONGLONG*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCurrentPosition(LONGLONG*) override { return E_NOTIMPL; }
    STDMETHODIMP ConvertTimeFormat(LONGLONG*, const GUID*, LONGLONG, const GUID*) override { return E_NOTIMPL; }
    STDMETHODIMP SetPositions(LONGLONG*, DWORD, LONGLONG*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetPositions(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
    STDMETHODIMP GetAvailable(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
    STDMETHODIMP SetRate(double) override { return E_NOTIMPL; }
    STDMETHODIMP GetRate(double*) override { return E_NOTIMPL; }
    STDMETHODIMP GetPreroll(LONGLONG*) override { return E_NOTIMPL; }

private:
    LONGLONG m_duration;
    HRESULT m_result;
};

// A video format block and the dimensions it gives.
struct DimensionCase {
    // Appended to the failure messages, since the checks run in a loop and the line number alone
    // would not tell the rows apart.
    const char* what;
    GUID format;
    Bytes block;
    LONG width, height;
    // Expected in lowest terms: 640x480 with square pixels is 4 and 3.
    DWORD aspectX, aspectY;
};

void ExpectDimensions(const DimensionCase& c)
{
    // The subtype is left null, so the format type alone must tell how the block is laid out.
    GuardedType type(MEDIATYPE_Video, GUID_NULL, c.format, c.block);
    LONG width = 0, height = 0;
    DWORD aspectX = 0, aspectY = 0;
    // A fatal failure leaves only this function. The caller's loop goes on with the next row.
    ASSERT_TRUE(GetVideoDimensions(type.mt, width, height, aspectX, aspectY)) << c.what;
    EXPECT_EQ(c.width, width) << c.what;
    EXPECT_EQ(c.height, height) << c.what;
    EXPECT_EQ(c.aspectX, aspectX) << c.what;
    EXPECT_EQ(c.aspectY, aspectY) << c.what;
    // The description reads the same block.
    DescribeMediaType(type.mt, nullptr);
}

} // namespace

// Rows pin the order of choice. Known codes are found in either case; an unknown code of four
// characters is given back in capitals, as "abcd" becomes "ABCD", and a small number is written in
// decimal. The Dirac subtype names a code that is not known by itself, but a known code wins over
// it: MSVC with that subtype is still Microsoft Video 1.
TEST(MediaTypeNames, VideoFourccs)
{
    struct Case {
        DWORD compression;
        GUID subtype;
        const char* name;
    } cases[] = {
        {0, GUID_NULL, ""},
        {Fourcc("MSVC"), GUID_NULL, "Microsoft Video 1"},
        {Fourcc("CRAM"), GUID_NULL, "Microsoft Video 1"},
        {Fourcc("cram"), GUID_NULL, "Microsoft Video 1"},
        {Fourcc("xvid"), GUID_NULL, "Xvid MPEG-4 Codec"},
        {Fourcc("DX50"), GUID_NULL, "DivX Video Codec"},
        {Fourcc("3ivx"), GUID_NULL, "3ivx MPEG-4"},
        {Fourcc("cvid"), GUID_NULL, "Cinepak Codec by Radius"},
        {Fourcc("IV30"), GUID_NULL, "Indeo Video 3"},
        {Fourcc("iv35"), GUID_NULL, "Indeo Video 3.5"},
        {Fourcc("IV40"), GUID_NULL, "Indeo Video 4"},
        {Fourcc("IV49"), GUID_NULL, "Indeo Video 4.9"},
        {Fourcc("IV50"), GUID_NULL, "Indeo Video 5"},
        {Fourcc("IV51"), GUID_NULL, "IV51"},
        {Fourcc("mp43"), GUID_NULL, "Microsoft MPEG-4 V3"},
        {Fourcc("MJPG"), GUID_NULL, "MJPEG Compressor"},
        {BI_RLE8, GUID_NULL, "Microsoft RLE"},
        {Fourcc("mrle"), GUID_NULL, "Microsoft RLE"},
        {Fourcc("QVVC"), GUID_NULL, "QV Screen Capture"},
        {Fourcc("CSCD"), GUID_NULL, "CamStudio Lossless Video"},
        {Fourcc("HFYU"), GUID_NULL, "Huffman Lossless YUV Codec"},
        {Fourcc("abcd"), GUID_NULL, "ABCD"},
        {Fourcc("y41P"), GUID_NULL, "Y41P"},
        {BI_BITFIELDS, GUID_NULL, "3"},
        {255, GUID_NULL, "255"},
        {Fourcc("drac"), kSubtypeDirac, "Dirac Video"},
        {Fourcc("MSVC"), kSubtypeDirac, "Microsoft Video 1"},
    };
    // The names are compared as text, not as pointers. A failing row prints its code in
    // hexadecimal, lowest character last.
    for (const Case& c : cases)
        EXPECT_STREQ(c.name, GetVideoFourccName(c.subtype, c.compression)) << std::hex << c.compression;
}

// A known tag decides before the subtype: 0x2000 with the DTS subtype is still Dolby AC3. Tag 1 is
// the exception, where an AC3 or DTS subtype is added in brackets. Only with tag 0 does the
// subtype give the name, and when neither is known the tag appears as four hexadecimal digits.
TEST(MediaTypeNames, AudioFormatTags)
{
    struct Case {
        WORD tag;
        GUID subtype;
        const char* name;
    } cases[] = {
        {0x0001, GUID_NULL, "PCM"},
        {0x0001, MEDIASUBTYPE_DOLBY_AC3, "PCM (AC3)"},
        {0x0001, MEDIASUBTYPE_DTS, "PCM (DTS)"},
        {0x0003, GUID_NULL, "IEEE Float"},
        {0x0011, GUID_NULL, "IMA ADPCM"},
        {0x0055, GUID_NULL, "MPEG Audio Layer 3"},
        {0x00FF, GUID_NULL, "AAC"},
        {0x0160, GUID_NULL, "Windows Media Audio"},
        {0x0163, GUID_NULL, "Windows Media Audio"},
        {0x0164, GUID_NULL, "0x0164"},
        {0x2000, MEDIASUBTYPE_DTS, "Dolby AC3"},
        {0xF1AC, GUID_NULL, "FLAC"},
        {0xFFFE, GUID_NULL, "WAVE_FORMAT_EXTENSIBLE"},
        {0x0000, kSubtypeVorbisOld, "Vorbis (deprecated)"},
        {0x0000, kSubtypeVorbis, "Vorbis"},
        {0x0000, kSubtypeMP4A, "MPEG4 Audio"},
        {0x0000, kSubtypeFlacFramed, "FLAC (framed)"},
        {0x0000, MEDIASUBTYPE_DOLBY_AC3, "Dolby AC3"},
        {0x0000, MEDIASUBTYPE_DTS, "DTS"},
        {0x0000, GUID_NULL, "0x0000"},
        {0x1234, GUID_NULL, "0x1234"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.name, GetAudioFormatName(c.tag, c.subtype)) << std::hex << c.tag;
}

// Each part of the text is present only when its value is known, so the rows leave out one value
// or another and expect its separator to vanish too.
TEST(MediaTypeDescription, OneLineTexts)
{
    VideoFormat msvc;
    msvc.width = 800, msvc.height = 600, msvc.compression = Fourcc("MSVC");
    // A frame time of 1000000 units is 10.00fps, and 2400000 bits a second are 2400Kbps.
    msvc.frameTime = kSecond / 10, msvc.bitRate = 2400000;
    VideoFormat rgb;
    rgb.frameTime = kSecond / 25;
    VideoFormat noRate;
    // Neither a frame time nor a bit rate, so the text must end after the size.
    noRate.width = 320, noRate.height = 240, noRate.compression = Fourcc("MSVC");
    VideoFormat bitRateOnly = noRate;
    // Kilobits are cut off and not rounded: 999999 gives 999Kbps, not 1000.
    bitRateOnly.bitRate = 999999;
    VideoFormat dvd;
    // 10000000 / 333667 is 29.97, the NTSC rate.
    dvd.width = 720, dvd.height = 480, dvd.frameTime = 333667, dvd.bitRate = 8000000;
    VideoFormat vcd;
    vcd.width = 352, vcd.height = 240, vcd.frameTime = 333667, vcd.bitRate = 1150000;
    VideoFormat pal;
    // The size alone would be 5:4, so the 4:3 in the text can only come from the aspect fields.
    pal.width = 720, pal.height = 576, pal.frameTime = kSecond / 25, pal.aspectX = 4, pal.aspectY = 3;
    VideoFormat upsideDown = rgb;
    // Only the sign differs from the row before. In a bitmap header a negative height gives the
    // order of the lines, and the text must show 480 without it.
    upsideDown.height = -480;

    // Durations cover the forms of the time: 7 seconds as "7s", 90 as "01:30", 3725 as "1:02:05"
    // (3600 + 2 * 60 + 5), and one unit below a second as nothing. Three rows carry an aspect of
    // their own and show it in brackets. For the MPEG-1 one, 352x240 alone would be 22:15, about
    // 1.47, and pel code 12 makes it 107:80, about 1.34.
    struct Case {
        const char* what;
        GUID major, subtype, format;
        Bytes block;
        LONGLONG duration;
        const char* text;
    } cases[] = {
        {"Video 1", MEDIATYPE_Video, GUID_NULL, FORMAT_VideoInfo, VideoInfo(msvc), 65 * kSecond,
         "Microsoft Video 1, 800x600 10.00fps 2400Kbps 01:05"},
        {"uncompressed", MEDIATYPE_Video, MEDIASUBTYPE_RGB24, FORMAT_VideoInfo, VideoInfo(rgb), 7 * kSecond,
         "640x480 25.00fps 7s"},
        {"bottom-up height", MEDIATYPE_Video, MEDIASUBTYPE_RGB24, FORMAT_VideoInfo, VideoInfo(upsideDown), 0,
         "640x480 25.00fps"},
        {"90 seconds", MEDIATYPE_Video, MEDIASUBTYPE_RGB24, FORMAT_VideoInfo, VideoInfo(rgb), 90 * kSecond,
         "640x480 25.00fps 01:30"},
        {"over an hour", MEDIATYPE_Video, MEDIASUBTYPE_RGB24, FORMAT_VideoInfo, VideoInfo(rgb), 3725 * kSecond,
         "640x480 25.00fps 1:02:05"},
        {"under a second", MEDIATYPE_Video, MEDIASUBTYPE_RGB24, FORMAT_VideoInfo, VideoInfo(rgb), kSecond - 1,
         "640x480 25.00fps"},
        {"no frame time", MEDIATYPE_Video, GUID_NULL, FORMAT_VideoInfo, VideoInfo(noRate), 0,
         "Microsoft Video 1, 320x240"},
        {"bit rate only", MEDIATYPE_Video, GUID_NULL, FORMAT_VideoInfo, VideoInfo(bitRateOnly), 0,
         "Microsoft Video 1, 320x240 999Kbps"},
        {"MPEG-2 wide", MEDIATYPE_Video, MEDIASUBTYPE_MPEG2_VIDEO, FORMAT_MPEG2Video,
         Mpeg2Video(dvd, SequenceHeader(720, 480, 3)), 0, "MPEG2 Video, 720x480 (16:9) 29.97fps 8000Kbps"},
        {"MPEG-1 pel aspect", MEDIATYPE_Video, MEDIASUBTYPE_MPEG1Payload, FORMAT_MPEGVideo,
         Mpeg1Video(vcd, SequenceHeader(352, 240, 12)), 0, "MPEG1 Video, 352x240 (107:80) 29.97fps 1150Kbps"},
        {"picture aspect", MEDIATYPE_Video, MEDIASUBTYPE_YUY2, FORMAT_VideoInfo2, VideoInfo2(pal), 0,
         "720x576 (4:3) 25.00fps"},
        {"Dirac", MEDIATYPE_Video, kSubtypeDirac, kFormatDirac, VideoInfo2(rgb), 0, "Dirac Video, 640x480 25.00fps"},
        {"subpicture", MEDIATYPE_Video, MEDIASUBTYPE_DVD_SUBPICTURE, FORMAT_VideoInfo, VideoInfo(noRate), 0,
         "SubtitleDVD Subpicture 320x240"},
        {"PCM", MEDIATYPE_Audio, MEDIASUBTYPE_PCM, FORMAT_WaveFormatEx, Pcm(2, 44100, 16), 90 * kSecond,
         "PCM, 44100Hz stereo 1411Kbps 01:30"},
        {"IMA ADPCM", MEDIATYPE_Audio, GUID_NULL, FORMAT_WaveFormatEx, Wave(0x0011, 1, 22050, 4, 11100), 0,
         "IMA ADPCM, 22050Hz mono 88Kbps"},
        {"six channels", MEDIATYPE_Audio, GUID_NULL, FORMAT_WaveFormatEx, Wave(0x2000, 6, 48000, 0, 48000), 0,
         "Dolby AC3, 48000Hz 6ch 384Kbps"},
        {"no byte rate", MEDIATYPE_Audio, GUID_NULL, FORMAT_WaveFormatEx, Wave(0x0055, 2, 32000, 0, 0), 0,
         "MPEG Audio Layer 3, 32000Hz stereo"},
        {"PCM carrying AC3", MEDIATYPE_Audio, MEDIASUBTYPE_DOLBY_AC3, FORMAT_WaveFormatEx, Pcm(2, 48000, 16), 0,
         "PCM (AC3), 48000Hz stereo 1536Kbps"},
        {"no format tag", MEDIATYPE_Audio, GUID_NULL, FORMAT_WaveFormatEx, Wave(0, 2, 44100, 16, 176400), 7 * kSecond,
         "7s"},
        {"Vorbis", MEDIATYPE_Audio, kSubtypeVorbis, kFormatVorbis, Vorbis(2, 44100, 128000), 0,
         "Vorbis, 44100Hz stereo 128Kbps"},
        {"Vorbis headers", MEDIATYPE_Audio, kSubtypeVorbis, kFormatVorbis2, Vorbis2(1, 48000, 16), 0,
         "Vorbis, 48000Hz mono"},
        {"other audio format", MEDIATYPE_Audio, GUID_NULL, GUID_NULL, Bytes(), 7 * kSecond, "7s"},
        {"other major type", MEDIATYPE_Text, GUID_NULL, GUID_NULL, Bytes(), 3725 * kSecond, "1:02:05"},
    };
    for (const Case& c : cases) {
        GuardedType type(c.major, c.subtype, c.format, c.block);
        // With a duration of 0 this pin refuses IMediaSeeking altogether.
        SeekingPin pin(c.duration);
        EXPECT_STREQ(c.text, DescribeMediaType(type.mt, &pin)) << c.what;
        // A pin without seeking and no pin at all must read the same. Rows with a duration cannot
        // be repeated so, because their text needs the pin.
        if (c.duration == 0) {
            EXPECT_STREQ(c.text, DescribeMediaType(type.mt, nullptr)) << c.what << " without a pin";
        }
    }
}

// Shows which source wins for size and aspect: a usable MPEG sequence header over the bitmap
// header, a stated aspect over the ratio of the size, and that ratio when the stated one is
// incomplete or its code unknown.
TEST(MediaTypeDescription, DimensionsAndAspect)
{
    VideoFormat square; // 640x480
    VideoFormat pels;
    // More pixels per metre across than down means narrow pixels, so the densities enter
    // crosswise: 640 * 2000 to 480 * 3000 is 1280000 to 1440000, or 8:9.
    pels.xPels = 3000, pels.yPels = 2000;
    VideoFormat onePels;
    // With the vertical density 0 there is no ratio to form, and the pixels count as square.
    onePels.xPels = 2835;
    VideoFormat anamorphic;
    anamorphic.width = 720, anamorphic.height = 480, anamorphic.aspectX = 16, anamorphic.aspectY = 9;
    VideoFormat noAspect = anamorphic;
    // One half of the aspect missing makes the other useless: 16:9 is dropped for 720:480, which
    // is 3:2.
    noAspect.aspectX = 0;
    VideoFormat cif; // the bitmap header disagrees with the sequence header
    // The bitmap header's 352x288 is 11:9, a result no sequence header here gives, so each row
    // tells which of the two was read.
    cif.width = 352, cif.height = 288;

    // MPEG-2 codes 2 to 4 give the aspect of the whole picture, while code 1 means square samples
    // and leaves the ratio of the size. MPEG-1 codes describe the shape of a pixel instead, so
    // code 3 means 16:9 in one and 167:80 for 352x240 in the other. In the last row the start code
    // ends in B8, not B3, and the header is ignored.
    DimensionCase cases[] = {
        {"square pixels", FORMAT_VideoInfo, VideoInfo(square), 640, 480, 4, 3},
        {"pixels per metre", FORMAT_VideoInfo, VideoInfo(pels), 640, 480, 8, 9},
        {"one of them 0", FORMAT_VideoInfo, VideoInfo(onePels), 640, 480, 4, 3},
        {"picture aspect", FORMAT_VideoInfo2, VideoInfo2(anamorphic), 720, 480, 16, 9},
        {"no picture aspect", FORMAT_VideoInfo2, VideoInfo2(noAspect), 720, 480, 3, 2},
        {"MPEG-2 code 1", FORMAT_MPEG2Video, Mpeg2Video(cif, SequenceHeader(720, 480, 1)), 720, 480, 3, 2},
        {"MPEG-2 code 2", FORMAT_MPEG2Video, Mpeg2Video(cif, SequenceHeader(720, 480, 2)), 720, 480, 4, 3},
        {"MPEG-2 code 3", FORMAT_MPEG2Video, Mpeg2Video(cif, SequenceHeader(720, 480, 3)), 720, 480, 16, 9},
        {"MPEG-2 code 4", FORMAT_MPEG2Video, Mpeg2Video(cif, SequenceHeader(720, 480, 4)), 720, 480, 221, 100},
        {"MPEG-2 code 5", FORMAT_MPEG2Video, Mpeg2Video(cif, SequenceHeader(720, 576, 5)), 720, 576, 5, 4},
        {"MPEG-2 without header", FORMAT_MPEG2Video, Mpeg2Video(cif, Bytes()), 352, 288, 11, 9},
        {"MPEG-1 code 0", FORMAT_MPEGVideo, Mpeg1Video(cif, SequenceHeader(352, 240, 0)), 352, 240, 22, 15},
        {"MPEG-1 code 3", FORMAT_MPEGVideo, Mpeg1Video(cif, SequenceHeader(352, 240, 3)), 352, 240, 167, 80},
        {"MPEG-1 code 12", FORMAT_MPEGVideo, Mpeg1Video(cif, SequenceHeader(352, 240, 12)), 352, 240, 107, 80},
        {"MPEG-1 code 15", FORMAT_MPEGVideo, Mpeg1Video(cif, SequenceHeader(352, 240, 15)), 352, 240, 22, 15},
        {"not a sequence header", FORMAT_MPEGVideo, Mpeg1Video(cif, {0, 0, 1, 0xB8, 1, 2, 3, 4}), 352, 288, 11, 9},
    };
    for (const DimensionCase& c : cases)
        ExpectDimensions(c);

    // The one height whose size has no sign-free form.
    VideoFormat lowest;
    // -2147483648 has no positive counterpart in a LONG, so turning the sign would overflow.
    lowest.height = LONG_MIN;
    GuardedType noPicture(MEDIATYPE_Video, GUID_NULL, FORMAT_VideoInfo, VideoInfo(lowest));
    LONG nWidth, nHeight;
    DWORD nAspectX, nAspectY;
    EXPECT_FALSE(GetVideoDimensions(noPicture.mt, nWidth, nHeight, nAspectX, nAspectY));
    VideoStreamInfo info;
    // FALSE alone would prove little, as it is also the answer when no pin gives a duration. The
    // height of 0 checked next shows that the size was refused.
    EXPECT_FALSE(DescribeVideoStream(info, noPicture.mt, nullptr));
    EXPECT_EQ(0, info.nHeight);

    GuardedType sound(MEDIATYPE_Audio, MEDIASUBTYPE_PCM, FORMAT_WaveFormatEx, Pcm(2, 44100, 16));
    LONG width, height;
    DWORD aspectX, aspectY;
    EXPECT_FALSE(GetVideoDimensions(sound.mt, width, height, aspectX, aspectY));
    BITMAPINFOHEADER bih;
    // Filled with a pattern beforehand, so that the 0 found in biSize proves the header is cleared
    // even when the call fails.
    std::memset(&bih, 0x55, sizeof bih);
    EXPECT_FALSE(GetBitmapInfoHeader(bih, sound.mt));
    EXPECT_EQ(0u, bih.biSize);
}

// Blocks shorter than their structure are refused: nothing is read from them.
TEST(MediaTypeFormatBlocks, ShortVideoBlocksAreRefused)
{
    VideoFormat f;
    f.compression = Fourcc("MSVC"), f.frameTime = kSecond / 10;
    struct Case {
        const char* what;
        GUID format;
        Bytes block;
        // The least size a block needs to be read. For the MPEG formats it ends where the sequence
        // header would begin, so it is smaller than sizeof.
        ULONG structure;
        // The name can survive a refused block, because for MPEG and Dirac it follows from the
        // format type, and the duration comes from the pin.
        const char* refusedText; // the description of the refused block: no size, no rate
    } cases[] = {
        {"VIDEOINFOHEADER", FORMAT_VideoInfo, VideoInfo(f), 88, "5s"},
        {"MPEG-1", FORMAT_MPEGVideo, Mpeg1Video(f, Bytes()), 96, "MPEG1 Video, 5s"},
        {"VIDEOINFOHEADER2", FORMAT_VideoInfo2, VideoInfo2(f), 112, "5s"},
        {"Dirac", kFormatDirac, VideoInfo2(f), 112, "Dirac Video, 5s"},
        {"MPEG-2", FORMAT_MPEG2Video, Mpeg2Video(f, Bytes()), 132, "MPEG2 Video, 5s"},
    };
    for (const Case& c : cases) {
        // Ties the sizes in the table to what the builders make. If they differed, the length
        // taken as whole below would not be the whole block.
        ASSERT_EQ(c.structure, c.block.size()) << c.what;
        // The exact size, one byte less, a cut just before the frame time at offset 40, and no
        // block at all. The suffixes keep the list of one type, ULONG, which the braces need.
        for (ULONG length : {c.structure, c.structure - 1, 40ul, 0ul}) {
            GuardedType type(MEDIATYPE_Video, GUID_NULL, c.format, c.block, length);
            bool whole = length == c.structure;
            BITMAPINFOHEADER bih;
            EXPECT_EQ(whole, GetBitmapInfoHeader(bih, type.mt)) << c.what << " " << length;
            // The header starts unset, so the expected 0 also shows that a refusal clears it.
            EXPECT_EQ(whole ? Fourcc("MSVC") : 0u, bih.biCompression) << c.what << " " << length;
            LONG width, height;
            DWORD aspectX, aspectY;
            EXPECT_EQ(whole, GetVideoDimensions(type.mt, width, height, aspectX, aspectY)) << c.what << length;

            VideoStreamInfo info;
            SeekingPin pin(5 * kSecond);
            // The function returns a BOOL; the double negation makes it a bool to compare with
            // `whole`. The pin has a duration in every round, so only the block can make the
            // answer false.
            EXPECT_EQ(whole, !!DescribeVideoStream(info, type.mt, &pin)) << c.what << " " << length;
            EXPECT_EQ(whole ? 640 : 0, info.nWidth) << c.what << " " << length;
            EXPECT_EQ(whole ? 10.0 : 0.0, info.dFPS) << c.what << " " << length;
            EXPECT_STREQ(whole ? "Microsoft Video 1, 640x480 10.00fps 5s" : c.refusedText, info.strDescription)
                << c.what << " " << length;
        }
    }

    // A block that says it is long but is not there at all.
    AM_MEDIA_TYPE missing = {};
    missing.majortype = MEDIATYPE_Video;
    missing.formattype = FORMAT_VideoInfo;
    // The length is enough for a VIDEOINFOHEADER but the pointer is null, so checking the length
    // alone would end in a read from address 0.
    missing.cbFormat = 88;
    BITMAPINFOHEADER bih;
    EXPECT_FALSE(GetBitmapInfoHeader(bih, missing));
    VideoStreamInfo info;
    EXPECT_FALSE(DescribeVideoStream(info, missing, nullptr));
    // No name, no size and no duration either, so nothing is left to describe.
    EXPECT_STREQ("", info.strDescription);
}

TEST(MediaTypeFormatBlocks, ShortAudioBlocksAreRefused)
{
    // In the older Vorbis block the bits per sample are worked out: 96000 / 44100 is 2 after
    // dropping the fraction. The other two blocks store the number, 16.
    struct Case {
        const char* what;
        GUID subtype, format;
        Bytes block;
        ULONG structure;
        const char* codec;
        int rate, channels, bits;
        const char* text;
    } cases[] = {
        // The 16 bytes before cbSize (which is not read) are the structure older files carry.
        {"WAVEFORMATEX", MEDIASUBTYPE_PCM, FORMAT_WaveFormatEx, Pcm(2, 22050, 16), 16, "PCM", 22050, 2, 16,
         "PCM, 22050Hz stereo 705Kbps 3s"},
        {"Vorbis", kSubtypeVorbis, kFormatVorbis, Vorbis(2, 44100, 96000), 24, "Vorbis", 44100, 2, 2,
         "Vorbis, 44100Hz stereo 96Kbps 3s"},
        {"Vorbis headers", kSubtypeVorbis, kFormatVorbis2, Vorbis2(2, 48000, 16), 24, "Vorbis", 48000, 2, 16,
         "Vorbis, 48000Hz stereo 3s"},
    };
    for (const Case& c : cases) {
        // For the wave format the full length here is 16 of the 18 bytes built, and 15 cuts
        // through the bits per sample at offset 14.
        for (ULONG length : {c.structure, c.structure - 1, 4ul, 0ul}) {
            GuardedType type(MEDIATYPE_Audio, c.subtype, c.format, c.block, length);
            bool whole = length == c.structure;
            AudioStreamInfo info;
            SeekingPin pin(3 * kSecond);
            EXPECT_EQ(whole, !!DescribeAudioStream(info, type.mt, &pin)) << c.what << " " << length;
            EXPECT_EQ(whole, !!info.bPresent) << c.what << " " << length;
            EXPECT_STREQ(whole ? c.codec : "", info.strCodec) << c.what << " " << length;
            EXPECT_EQ(whole ? c.rate : 0, info.nSamplesPerSec) << c.what << " " << length;
            EXPECT_EQ(whole ? c.channels : 0, info.nChannels) << c.what << " " << length;
            EXPECT_EQ(whole ? c.bits : 0, info.nBitsPerSample) << c.what << " " << length;
            // A refused sound block loses its codec name as well, unlike MPEG video, and only the
            // pin's duration remains.
            EXPECT_STREQ(whole ? c.text : "3s", info.strDescription) << c.what << " " << length;
        }
    }
}

// The sequence header is read only as far as its declared length and the block reach.
TEST(MediaTypeFormatBlocks, TruncatedSequenceHeaders)
{
    // Falling back shows as 352x288 and 11:9, a header that was used as its own size and aspect.
    VideoFormat cif;
    cif.width = 352, cif.height = 288;
    // All 8 bytes are needed, as the aspect code is in the last. So 7 present are not enough, nor
    // are 8 present with only 7 declared.
    Bytes header = SequenceHeader(720, 480, 3);
    // The MPEG-1 row declaring 1000 bytes has a full header of 8, and that is used: too large a
    // length does not spoil what is really there. With the inaccessible page right behind the
    // block, believing the declared length faults.
    DimensionCase cases[] = {
        {"MPEG-2 header cut after 4 bytes", FORMAT_MPEG2Video,
         Mpeg2Video(cif, Bytes(header.begin(), header.begin() + 4), 8), 352, 288, 11, 9},
        {"MPEG-2 header cut after 7 bytes", FORMAT_MPEG2Video,
         Mpeg2Video(cif, Bytes(header.begin(), header.begin() + 7), 8), 352, 288, 11, 9},
        {"MPEG-2 length beyond the block", FORMAT_MPEG2Video, Mpeg2Video(cif, header, 0xFFFFFFF0), 720, 480, 16, 9},
        {"MPEG-2 declared shorter than 8", FORMAT_MPEG2Video, Mpeg2Video(cif, header, 7), 352, 288, 11, 9},
        {"MPEG-2 no header bytes, length 8", FORMAT_MPEG2Video, Mpeg2Video(cif, Bytes(), 8), 352, 288, 11, 9},
        {"MPEG-1 header cut after 5 bytes", FORMAT_MPEGVideo,
         Mpeg1Video(cif, Bytes(header.begin(), header.begin() + 5), 12), 352, 288, 11, 9},
        {"MPEG-1 length beyond the block", FORMAT_MPEGVideo, Mpeg1Video(cif, SequenceHeader(352, 240, 12), 1000), 352,
         240, 107, 80},
    };
    for (const DimensionCase& c : cases)
        ExpectDimensions(c);
}

TEST(MediaTypeStreams, VideoStreamRecord)
{
    VideoFormat f;
    // The negative height and the lower-case code are both expected back in plain form: 240 and
    // the codec's name.
    f.width = 320, f.height = -240, f.compression = Fourcc("cvid"), f.frameTime = 400000;
    GuardedType type(MEDIATYPE_Video, GUID_NULL, FORMAT_VideoInfo, VideoInfo(f));

    VideoStreamInfo info;
    SeekingPin pin(12 * kSecond);
    // TRUE needs a readable picture and a duration; the checks further down take the duration
    // away.
    EXPECT_TRUE(DescribeVideoStream(info, type.mt, &pin));
    EXPECT_TRUE(info.bValid);
    EXPECT_EQ(320, info.nWidth);
    EXPECT_EQ(240, info.nHeight);
    EXPECT_STREQ("Cinepak Codec by Radius", info.strCodec);
    EXPECT_DOUBLE_EQ(25.0, info.dFPS);
    EXPECT_EQ(12 * kSecond, info.llDuration);
    EXPECT_STREQ("Cinepak Codec by Radius, 320x240 25.00fps 12s", info.strDescription);

    // Without a duration the stream is filled but not valid.
    VideoStreamInfo fresh;
    // This pin does offer IMediaSeeking but its GetDuration fails, a different path from a pin
    // without the interface.
    SeekingPin failing(0, E_NOTIMPL);
    EXPECT_FALSE(DescribeVideoStream(fresh, type.mt, &failing));
    EXPECT_FALSE(fresh.bValid);
    EXPECT_EQ(320, fresh.nWidth);
    EXPECT_EQ(0, fresh.llDuration);
    EXPECT_FALSE(DescribeVideoStream(fresh, type.mt, nullptr));

    // A frame time of 0 leaves the rate at 0; sound is not video.
    f.frameTime = 0;
    // The earlier media type holds a copy of its bytes, so changing f does not touch it.
    GuardedType still(MEDIATYPE_Video, GUID_NULL, FORMAT_VideoInfo, VideoInfo(f));
    VideoStreamInfo stillInfo;
    // The return value is not looked at, since without a pin it is FALSE in any case; only the
    // rate matters, where 10000000 / 0 must not be worked out.
    DescribeVideoStream(stillInfo, still.mt, nullptr);
    EXPECT_EQ(0.0, stillInfo.dFPS);
    GuardedType sound(MEDIATYPE_Audio, MEDIASUBTYPE_PCM, FORMAT_WaveFormatEx, Pcm(1, 8000, 8));
    VideoStreamInfo notVideo;
    // The pin still offers 12 seconds, yet the text stays empty: the major type is checked before
    // the duration is used.
    EXPECT_FALSE(DescribeVideoStream(notVideo, sound.mt, &pin));
    EXPECT_STREQ("", notVideo.strDescription);
}

TEST(MediaTypeStreams, AudioStreamRecord)
{
    // 11025 bytes a second are 88200 bits, shown as 88Kbps.
    GuardedType type(MEDIATYPE_Audio, MEDIASUBTYPE_PCM, FORMAT_WaveFormatEx, Pcm(1, 11025, 8));
    AudioStreamInfo info;
    SeekingPin pin(4 * kSecond);
    EXPECT_TRUE(DescribeAudioStream(info, type.mt, &pin));
    EXPECT_TRUE(info.bValid);
    EXPECT_TRUE(info.bPresent);
    EXPECT_STREQ("PCM", info.strCodec);
    EXPECT_EQ(11025, info.nSamplesPerSec);
    EXPECT_EQ(1, info.nChannels);
    EXPECT_EQ(8, info.nBitsPerSample);
    EXPECT_EQ(4 * kSecond, info.llDuration);
    EXPECT_STREQ("PCM, 11025Hz mono 88Kbps 4s", info.strDescription);

    // Tag 0 without a subtype: described, nothing more.
    GuardedType untagged(MEDIATYPE_Audio, GUID_NULL, FORMAT_WaveFormatEx, Wave(0, 2, 44100, 16, 176400));
    AudioStreamInfo none;
    // The pin has a duration, which reaches the text, but a stream without a recognisable format
    // is not valid.
    EXPECT_FALSE(DescribeAudioStream(none, untagged.mt, &pin));
    EXPECT_STREQ("4s", none.strDescription);
    EXPECT_STREQ("", none.strCodec);
    EXPECT_EQ(0, none.nSamplesPerSec);
    EXPECT_FALSE(none.bValid);

    // Another format type: no name, the numbers stay, the duration still counts.
    GuardedType other(MEDIATYPE_Audio, GUID_NULL, GUID_NULL, Bytes());
    // The record filled above is reused on purpose. The call empties the codec name but leaves the
    // numbers, so a caller that wants them at 0 has to start with a fresh record.
    EXPECT_TRUE(DescribeAudioStream(info, other.mt, &pin));
    EXPECT_STREQ("", info.strCodec);
    EXPECT_EQ(11025, info.nSamplesPerSec);

    // Vorbis: bits from the average bit rate, 0 at a rate of 0.
    GuardedType vorbis(MEDIATYPE_Audio, kSubtypeVorbis, kFormatVorbis, Vorbis(2, 0, 128000));
    // The bits per sample come from dividing by the sample rate, so a rate of 0 has to be caught
    // first.
    AudioStreamInfo zeroRate;
    DescribeAudioStream(zeroRate, vorbis.mt, nullptr);
    EXPECT_EQ(0, zeroRate.nBitsPerSample);
    EXPECT_FALSE(zeroRate.bPresent);

    VideoFormat f;
    GuardedType video(MEDIATYPE_Video, GUID_NULL, FORMAT_VideoInfo, VideoInfo(f));
    AudioStreamInfo notAudio;
    // As with video, the wrong major type leaves the record alone although the pin could give a
    // duration.
    EXPECT_FALSE(DescribeAudioStream(notAudio, video.mt, &pin));
    EXPECT_STREQ("", notAudio.strDescription);
}

TEST(MediaTypeGraph, PinAndFilterHelpers)
{
    // Stands before the first CoCreateInstance, which needs COM set up on this thread, and is
    // destroyed after the releases at the end.
    ComScope com;
    // The helpers take null and answer with null or GUID_NULL, so their calls can be nested
    // without checks between them.
    EXPECT_EQ(GUID_NULL, GetFilterClassID(nullptr));
    EXPECT_EQ(nullptr, FindPinByDirection(nullptr, PINDIR_INPUT));
    EXPECT_EQ(nullptr, GetPinFilter(nullptr));
    EXPECT_EQ(nullptr, FindUpstreamPin(nullptr));

    IBaseFilter* source = Take(CTestSource::Create());
    IBaseFilter* renderer = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_NullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                     reinterpret_cast<void**>(&renderer)));
    IGraphBuilder* graph = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                     reinterpret_cast<void**>(&graph)));
    ASSERT_EQ(S_OK, graph->AddFilter(source, L"Source"));
    // The graph holds a reference of its own. With the one from CoCreateInstance that makes the 2
    // counted below, and a helper that forgot to release would raise it.
    ASSERT_EQ(S_OK, graph->AddFilter(renderer, L"Null Renderer"));

    EXPECT_EQ(CLSID_NullRenderer, GetFilterClassID(renderer));
    EXPECT_EQ(CLSID_TestSource, GetFilterClassID(source));
    // The pins come back without a reference for the caller, so they are not released here and are
    // good only while their filters live.
    IPin* out = FindPinByDirection(source, PINDIR_OUTPUT);
    IPin* in = FindPinByDirection(renderer, PINDIR_INPUT);
    ASSERT_NE(nullptr, out);
    ASSERT_NE(nullptr, in);
    EXPECT_EQ(nullptr, FindPinByDirection(source, PINDIR_INPUT));
    EXPECT_EQ(nullptr, FindPinByDirection(renderer, PINDIR_OUTPUT));
    EXPECT_EQ(renderer, GetPinFilter(in));
    EXPECT_EQ(source, GetPinFilter(out));
    // No reference is kept by the helpers.
    EXPECT_EQ(2u, RefCount(renderer));

    EXPECT_EQ(nullptr, FindUpstreamPin(renderer)); // not connected yet
    // Connect may put other filters between the pins. The next check, that the pin found upstream
    // is the very one passed in, shows that it did not.
    ASSERT_EQ(S_OK, graph->Connect(out, in));
    EXPECT_EQ(out, FindUpstreamPin(renderer));
    EXPECT_EQ(source, GetPinFilter(FindUpstreamPin(renderer)));
    // Without an input pin there is nothing to look upstream from.
    EXPECT_EQ(nullptr, FindUpstreamPin(source));

    // The source delivers video itself (no input pin, its output is not a byte stream).
    CMediaFileInfo info;
    // Works on the graph as it stands, connected by hand, with no file involved.
    info.DescribeGraph(graph);
    EXPECT_EQ(64, info.video.nWidth);
    EXPECT_EQ(4, info.video.nHeight);
    EXPECT_FALSE(info.video.bValid); // our test source has no duration
    EXPECT_FALSE(info.audio.bPresent);

    // The graph goes first and drops its references to the filters while this test still holds its
    // own.
    graph->Release();
    renderer->Release();
    source->Release();
}

TEST(MediaFileInfo, FileThatCannotBeOpened)
{
    ComScope com;
    char folder[MAX_PATH];
    // The path comes back with a backslash at its end, so names are appended directly.
    GetTempPathA(MAX_PATH, folder);
    CString missing = CString(folder) + "kv no such clip.avi";
    CMediaFileInfo info;
    // Leftovers of an earlier file are imitated here, to show that Open clears them even when it
    // then fails.
    info.video.bValid = TRUE;
    info.audio.bValid = TRUE;
    info.audio.nChannels = 2;
    info.llFileSize = 77;
    // The Windows error reaches the caller as an HRESULT, and a missing file is told apart from
    // the missing folder tried last.
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), info.Open(missing));
    // The name is kept despite the failure, while size, streams and channel count are back at 0.
    EXPECT_STREQ(missing, info.strFileName);
    EXPECT_EQ(0, info.llFileSize);
    EXPECT_FALSE(info.video.bValid);
    EXPECT_FALSE(info.audio.bValid);
    EXPECT_EQ(0, info.audio.nChannels);
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), info.Open(CString(folder) + "kv no such folder\\clip.avi"));
}
