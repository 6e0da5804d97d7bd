// The MPEG conversion library of the stand-in (libmcl-5.2.2.dll): what its exports take and
// give. All exports and callbacks use the Win32 API calling convention; handles, counts
// and flags are 32-bit; paths are ANSI; times are seconds.
//
// A conversion: MclCreate, MclSetFormatPreset (and for the free formats MclVideoSetFormat),
// MclVideoSetFileName and MclAudioSetFileName (one file for both), the callbacks, then
// MclConvert, which asks the source callbacks for the files to read (index 0, 1, ... until
// one answers with MclSourceFinished), encodes them one after the other and reports through
// the progress, frame and error callbacks on the calling thread. MclGetError tells how the
// last conversion ended.
#pragma once

#include <windows.h>

typedef DWORD MCLHANDLE; // a converter or a source list; 0 is none

// Format numbers of MclSetFormatPreset.
enum {
    MCL_FORMAT_VCD = 0,   // MPEG-1, 352 x 240 (NTSC) or 288 (PAL), MPEG audio layer II
    MCL_FORMAT_SVCD = 1,  // MPEG-2, 480 x 480 or 576
    MCL_FORMAT_DVD = 2,   // MPEG-2, 720 x 480 or 576, AC-3 sound at 48 kHz
    MCL_FORMAT_MPEG1 = 5, // MPEG-1 of the size MclVideoSetFormat gives
    MCL_FORMAT_MPEG4 = 7, // MPEG-4 part 2 with AAC sound in an MP4 file
};

// Kinds of MclListAdd.
enum { MCL_KIND_VIDEO = 8, MCL_KIND_AUDIO = 16 };

// Stages of the progress callback: the start (value 0), the sources being opened, the
// encoding (value: frames done), the finishing of the file, the end.
enum { MCL_STAGE_START = 0, MCL_STAGE_OPEN = 1, MCL_STAGE_ENCODE = 3, MCL_STAGE_FINISH = 4, MCL_STAGE_DONE = 5 };

// Results of MclGetError (and of MclConvert).
enum {
    MCL_OK = 0,
    MCL_ERROR_NO_SOURCE = 1, // no source file was given
    MCL_ERROR_SOURCE = 2,    // a source file cannot be read
    MCL_ERROR_OUTPUT = 3,    // the output file cannot be written
    MCL_ERROR_ENCODER = 4,   // an encoder failed
    MCL_ERROR_ABORTED = 5,   // MclAbort or the progress callback stopped it
    MCL_ERROR_SETTINGS = 6,  // no preset, no output name, or settings the format refuses
    MCL_ERROR_HANDLE = 7,    // not a converter of this library
};

// Answers of the error callback.
enum { MCL_ANSWER_SKIP = 0, MCL_ANSWER_RETRY = 1, MCL_ANSWER_ABORT = 2 };

typedef int(WINAPI* MclSourceCallback)(DWORD context, int index);
typedef void(WINAPI* MclVideoFrameCallback)(DWORD context, DWORD image, int frame);
typedef void(WINAPI* MclAudioSampleCallback)(DWORD context, DWORD samples, DWORD count);
typedef int(WINAPI* MclProgressCallback)(DWORD context, int stage, int value, DWORD reserved1, DWORD reserved2);
typedef void(WINAPI* MclErrorCallback)(DWORD context, DWORD code, int* answer);

// The file information record of MclGetFileInfo: 780 bytes, which the caller clears.
#pragma pack(push, 4)
struct MclFileInfo {
    char szPath[260];
    DWORD dwFileSizeLow, dwFileSizeHigh; // 260
    char szContainer[32];                // 268
    DWORD dwDurationMs;                  // 300
    DWORD dwBitRate;                     // 304, bits per second of the whole file
    BYTE reserved1[96];                  // 308
    DWORD bReadable;                     // 404: the library could read the file
    DWORD bHasVideo;                     // 408
    DWORD dwFourCC;                      // 412
    DWORD dwBitCount;                    // 416
    DWORD dwFrameRateMilli;              // 420, frames per 1000 seconds
    DWORD dwFrameCount;                  // 424
    char szVideoCodec[64];               // 428
    DWORD bHasAudio;                     // 492
    DWORD dwFormatTag;                   // 496
    DWORD dwSampleRate;                  // 500
    DWORD dwChannels;                    // 504
    DWORD dwBitsPerSample;               // 508
    DWORD dwAudioBitRate;                // 512
    DWORD dwSampleFrames;                // 516
    char szAudioCodec[48];               // 520
    DWORD dwWidth;                       // 568
    DWORD dwHeight;                      // 572
    BYTE reserved2[204];                 // 576
};
#pragma pack(pop)
static_assert(sizeof(MclFileInfo) == 780, "the information record is 780 bytes");
static_assert(offsetof(MclFileInfo, bReadable) == 404 && offsetof(MclFileInfo, dwWidth) == 568 &&
                  offsetof(MclFileInfo, dwHeight) == 572,
              "the fields the programs read");
