// ScreencastJob.h: the job of one SWF movie that the Screencast page hands to Brazzle: its
// settings, the job file's text, the rules that choose the frame rate and the reading
// method, the caption by which Brazzle finds the progress window, and what Brazzle's exit
// code means.
//
// The job file has one setting a line, "KEY: value", CR LF at the ends, in this order:
// VIDEOFILE, SWFFILE, VIDEOLIB, COLORDEPTH, BLOCKSIZE (16-bit colour only), FRAMERATE,
// KEYFRAMETIME, OPTIMIZEKEYFRAME, ENCODEAUDIO, AUDIOBITRATE, SAMPLERATE, PLAYER, AUTOSTART,
// LOOP, TITLE (when there is one), the logo's five lines (only for a ".bmp" logo: LOGO,
// LOGOTRANSPARENCY, LOGOTRANSCOLOR, LOGOALPHA, LOGOPOS) and WINDOW.
#pragma once

#include <afx.h>

struct SwfJobSettings {
    CString strVideoFile;
    CString strSwfFile;
    BOOL bDirectShow;
    UINT nColorDepth;
    UINT nBlockSize;
    UINT nFrameRate;
    UINT nKeyframe; // seconds between key frames
    BOOL bOptimizeKeyframe;
    BOOL bAudio;
    UINT nAudioBitrate;
    UINT nSampleRate;
    UINT nPlayer;
    BOOL bAutostart;
    BOOL bLoop;
    CString strTitle;
    CString strLogoPath;
    BOOL bLogoTransparency;
    UINT nLogoTransparentColor; // 0x00BBGGRR
    UINT nLogoAlpha;
    UINT nLogoPosition;
    CString strWindow;

    SwfJobSettings();
    // Everything but the files, the reading method, the frame rate and the window from the
    // options.
    void LoadOptions();
};

// The text of the job file, lines ended by "\r\n".
CString SwfJobText(const SwfJobSettings& job);
// Writes the job file (replacing one that is there); FALSE when it cannot be written.
BOOL WriteSwfJobFile(LPCTSTR pszPath, const SwfJobSettings& job);

// The most frames a SWF movie counts.
const int SWF_MAX_FRAMES = 16000;
// The highest whole frame rate at which a video of that length (100 ns units) stays
// within SWF_MAX_FRAMES, at least 1; 0 when the length is not known (no limit).
int SwfAllowedFrameRate(LONGLONG llDuration);
// The movie's rate: the video's rate rounded half up, or the option's when that is lower
// (or the video's rate is not known, 0), then held to 1 to 25.
int SwfMovieFrameRate(double dVideoRate, UINT nOptionRate);
// Video for Windows reads our own codec's files without sound or with PCM sound; every
// other file is read through DirectShow.
BOOL SwfReadWithDirectShow(const CString& strCodec, BOOL bHasSound, const CString& strSoundFormat);
// The codec name of the program's own recordings.
extern const char SWF_OWN_CODEC[];

// The caption of the progress window, which Brazzle finds by it: "Brazzle: " and the SWF
// file's name, then the window's handle, so that two runs for files of the same name never
// take each other's window. Never longer than Brazzle keeps (the name is shortened).
CString SwfProgressCaption(LPCTSTR pszSwfPath, HWND hProgress);
const int SWF_MAX_CAPTION = 79;

// Brazzle's exit codes.
enum BrazzleExitCode {
    BrazzleDone = 0,
    BrazzleJobUnreadable = -1,
    BrazzleVideoMissing = -2,
    BrazzleEncodeFailed = -3,
    BrazzleMovieCut = 1, // done, but the movie stops at the most frames or bytes a SWF holds
};
BOOL IsBrazzleSuccess(DWORD dwExitCode);
// Why a run did not make its movie, in words; empty for a run that made it: one that ended
// with a code of success and had reported its end, without a failure (a process ended from
// outside may leave any code, also 0 or 1). hrFailure is the failure Brazzle reported (0
// for none).
CString BrazzleRunFailure(DWORD dwExitCode, BOOL bEndReported, HRESULT hrFailure);
