// Mutation driver of the media-type describer. An input is a media type as a file's
// demultiplexer would hand it over: one byte each choosing the major type, the subtype
// and the format type from the ones the describer knows (or any other), four bytes of a
// FOURCC for subtypes made from one, then the format block, which ends where readable
// memory ends.
#include "MediaTypeEx.h"

#include <dvdmedia.h>

#include "FuzzDriver.h"
#include "dbg_util.h"

namespace
{

const size_t HEADER = 7;

// The base of the subtypes made from a FOURCC or a wave format tag.
GUID FourccSubtype(DWORD nFourcc)
{
    GUID guid = {nFourcc, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
    return guid;
}

const GUID& Pick(const GUID* const* ppChoices, size_t nChoices, uint8_t nByte, const GUID& other)
{
    return nByte < nChoices ? *ppChoices[nByte] : other;
}

} // namespace

void FuzzSetUp(FuzzSettings& settings)
{
    DbgSetTraceLevel(DBG_CRASH_CHANNEL);
    settings.nMaxSize = 4096;
    settings.tokens = {std::string("\x00\x00\x01\xB3", 4),
                       "XVID",
                       "DIV3",
                       "MJPG",
                       "H264",
                       "drac",
                       "MPG2",
                       std::string("\x55\x00", 2),
                       std::string("\x01\x00", 2),
                       std::string("\xFE\xFF", 2)};
}

void FuzzOne(const uint8_t* pData, size_t nSize)
{
    if (nSize < HEADER)
        return;
    static const GUID* const MAJOR[] = {&MEDIATYPE_Video, &MEDIATYPE_Audio, &MEDIATYPE_Stream, &MEDIATYPE_Interleaved};
    static const GUID* const SUB[] = {&MEDIASUBTYPE_RGB24,
                                      &MEDIASUBTYPE_RGB32,
                                      &MEDIASUBTYPE_YUY2,
                                      &MEDIASUBTYPE_MPEG1Video,
                                      &MEDIASUBTYPE_MPEG1Payload,
                                      &MEDIASUBTYPE_MPEG2_VIDEO,
                                      &MEDIASUBTYPE_PCM,
                                      &MEDIASUBTYPE_MPEG1AudioPayload,
                                      &kSubtypeDirac,
                                      &kSubtypeVorbis,
                                      &kSubtypeVorbisOld,
                                      &kSubtypeMP4A,
                                      &kSubtypeFlacFramed,
                                      &GUID_NULL};
    static const GUID* const FORMAT[] = {&FORMAT_VideoInfo,  &FORMAT_VideoInfo2,   &FORMAT_MPEGVideo,
                                         &FORMAT_MPEG2Video, &FORMAT_WaveFormatEx, &kFormatDirac,
                                         &kFormatVorbis,     &kFormatVorbis2,      &FORMAT_None};
    DWORD nFourcc = pData[3] | pData[4] << 8 | pData[5] << 16 | static_cast<DWORD>(pData[6]) << 24;

    AM_MEDIA_TYPE mt = {};
    mt.majortype = Pick(MAJOR, sizeof MAJOR / sizeof MAJOR[0], pData[0], GUID_NULL);
    mt.subtype = Pick(SUB, sizeof SUB / sizeof SUB[0], pData[1], FourccSubtype(nFourcc));
    mt.formattype = Pick(FORMAT, sizeof FORMAT / sizeof FORMAT[0], pData[2], GUID_NULL);
    mt.cbFormat = static_cast<ULONG>(nSize - HEADER);
    mt.pbFormat = const_cast<BYTE*>(FuzzGuardedCopy(pData + HEADER, mt.cbFormat));

    VideoStreamInfo video;
    DescribeVideoStream(video, mt, nullptr);
    AudioStreamInfo audio;
    DescribeAudioStream(audio, mt, nullptr);
    CString strText = DescribeMediaType(mt, nullptr);
    LONG nWidth, nHeight;
    DWORD nAspectX, nAspectY;
    if (GetVideoDimensions(mt, nWidth, nHeight, nAspectX, nAspectY))
        FuzzCheck(nHeight >= 0, "a height without sign");
    BITMAPINFOHEADER bih;
    GetBitmapInfoHeader(bih, mt);
    GetVideoFourccName(mt.subtype, nFourcc);
    GetAudioFormatName(static_cast<WORD>(nFourcc), mt.subtype);
}
