// The converters and source lists of the MPEG library, the settings of its formats and its
// log. Handles are checked against the live objects before every use, so a stale or foreign
// handle is refused, never followed.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "AviSource.h"
#include "MediaWriter.h"
#include "mcl.h"

// What the codec dialog sets for the free formats (MPEG-1 and MPEG-4).
struct McCodecSettings {
    int bitRateKbps = 0; // 0: from the size and rate
    int keySeconds = 0;  // 0: the format's default
};

struct McConverter {
    int format = -1;
    bool ntsc = false;
    int width = 0, height = 0; // MclVideoSetFormat
    std::string videoFile, audioFile;
    McCodecSettings codec;
    MclSourceCallback videoSource = nullptr, audioSource = nullptr;
    MclVideoFrameCallback videoFrame = nullptr;
    MclAudioSampleCallback audioSample = nullptr;
    MclProgressCallback progress = nullptr;
    MclErrorCallback error = nullptr;
    // The source callbacks' answers while they are asked.
    std::vector<std::string> answered;
    bool finished = false;
    // The run.
    volatile LONG abort = 0;
    bool converting = false;
    DWORD startTick = 0;
    long framesDone = 0;
    int64_t samplesDone = 0;
};

struct McList {
    struct Entry {
        std::string path;
        int kind;
    };
    std::vector<Entry> entries;
};

// The live objects behind handles.
MCLHANDLE McRegister(McConverter* converter);
MCLHANDLE McRegister(McList* list);
McConverter* McConverterOf(MCLHANDLE handle);
McList* McListOf(MCLHANDLE handle);
void McForget(MCLHANDLE handle);

// The encoding of a format for the first video source. False, with the reason, for a
// format number the library does not know.
bool McFormatSettings(const McConverter& c, const mw::SourceInfo& source, mw::OutputSettings& out, std::string& why);
// The settings of the free formats in the library's own dialog; TRUE on OK.
BOOL McShowCodecDialog(HWND owner, McCodecSettings& settings);

// The conversion itself; the result as MclGetError gives it afterwards.
int McConvert(McConverter& c, DWORD context);

// The log: a file and its detail (-1 every detail, 0 the outcome only).
void McLogStart(const char* path);
void McLogDetail(int detail);
void McLogStop();
void McLog(bool detail, const char* format, ...) __attribute__((format(ms_printf, 2, 3)));

void McSetLastError(int error);
int McLastError();
