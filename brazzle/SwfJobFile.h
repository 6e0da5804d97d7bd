// What passes between Kestrova and Brazzle: the job file, the progress message and
// the exit codes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// Posted to the caller's progress window (found by its caption, the job's WINDOW).
const UINT WM_SWFPROGRESS = WM_USER + 115;

enum BrazzleExitCode {
    BrazzleDone = 0,
    BrazzleJobUnreadable = -1,
    BrazzleVideoMissing = -2,
    BrazzleEncodeFailed = -3,
    // Done, but the movie ends before the video: it reached the most frames a movie
    // counts or the longest file the format allows.
    BrazzleMovieCut = 1,
};

// One conversion job, as read from the job file; members start at the defaults.
struct SwfJob {
    std::wstring videoFile; // VIDEOFILE
    std::wstring swfFile;   // SWFFILE
    std::wstring logo;      // LOGO
    std::wstring title;     // TITLE, at most 99 characters
    std::wstring window;    // WINDOW, the caption of the caller's progress window
    int colorDepth = 5;     // 16 or 32; 5 when the job has none (acts as 32)
    int blockSize = 16;
    int frameRate = 12;
    double keyFrameTime = 5.0;
    bool optimizeKeyFrame = true;
    bool encodeAudio = true;
    int audioBitrate = 32;
    int sampleRate = 22050;
    int player = 1;
    bool autoStart = false;
    bool loop = false;
    uint32_t logoTransColor = 0; // 0x00BBGGRR
    int logoAlpha = 100;
    int logoPos = 0;
    bool directShow = false; // VIDEOLIB; Video for Windows otherwise
    bool logoTransparency = false;
};

const size_t kSwfJobTitleChars = 99;

// Reads the job file (ANSI path). False when the path is empty, the file cannot be
// found or opened, or it holds fewer than two bytes.
bool ReadSwfJob(const char* path, SwfJob& job);

// The text of a job file, already decoded; applies each setting line in order.
void ParseSwfJobText(const std::wstring& text, SwfJob& job);
// One line of at most 509 characters, with its line feed when it had one.
void ApplySwfJobLine(std::wstring line, SwfJob& job);

// Stores one key and value as the job file defines; unknown keys are ignored.
void ApplySwfJobSetting(const std::wstring& key, const std::wstring& value, SwfJob& job);

// The C library's reading of whole numbers (wide atoi; saturates instead of
// overflowing) and of the key-frame time (wide atof without hexadecimal or named forms).
int ReadJobInt(const std::wstring& text);
double ReadJobDouble(const std::wstring& text);
