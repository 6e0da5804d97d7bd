// AviFrameRate.h: after a recording with sound, the video frame rate in the file's first
// stream header is rewritten so that the video lasts as long as the sound. The lengths are
// measured through DirectShow's media detector; only dwScale (file offset 128) and dwRate
// (offset 132) of the first stream header change, after "vids" is found at offset 108.
#pragma once

#include <afx.h>

// What the media detector measures of a file; 0 for a stream the file lacks.
struct VideoProperties {
    double dFrameRate = 0;   // frames per second of the video stream
    double dVideoLength = 0; // seconds
    double dAudioLength = 0; // seconds
};

HRESULT GetVideoProperties(LPCTSTR pszFile, VideoProperties* pProperties);

// Writes dwScale 1000 and dwRate = fps x 1000 (truncated) into the first stream header;
// FALSE when the file cannot be opened or read, holds no "vids" there, or a write fails.
BOOL SetFrameRate(LPCTSTR pszFile, double dFramesPerSecond);

// The frame rate that makes the video last as long as the sound (frames in the file over
// the sound's length); 0 without sound.
double FittedFrameRate(const VideoProperties& properties);

// Writes the fitted frame rate into the file, unless it is (almost) 0 or within 0.001 of
// the rate the recording asked for; S_OK also when nothing needed changing, E_UNEXPECTED
// when the file could not be patched.
HRESULT FitFrameRate(LPCTSTR pszFile, const VideoProperties& properties, double dRequested);
