// Sound of the render engine: decoded PCM of any common kind (8 to 32-bit integers, 32-bit
// floats, also in the extensible format) read into floating-point frames, channels mapped
// onto a group's layout, and the mix written as the group's PCM.
#pragma once

#include <streams.h>

#include <vector>

// What a group's sound or a decoded stream is made of.
struct SoundFormat {
    int nChannels = 0;
    DWORD nRate = 0;
    int nBits = 0;
    bool bFloat = false;
    int BlockAlign() const { return nChannels * nBits / 8; }
};

// TRUE, with the format, for the sound types ReadSound takes.
BOOL ReadableSoundFormat(const AM_MEDIA_TYPE& type, SoundFormat* pFormat);
// Appends the frames of the bytes to the floats (interleaved, -1..1); a partial frame at
// the end is left out.
void ReadSound(const SoundFormat& format, const BYTE* pData, long nLength, std::vector<float>* pOut);
// Adds one frame of nFrom channels onto one of nTo channels: the same channel where both
// have it, the average of all for a mono result, the last source channel for the rest.
void MixFrame(const float* pFrom, int nFrom, float* pTo, int nTo, float fGain = 1.0f);
// The floats as PCM of 8 (unsigned) or 16 bits, clipped to full scale.
void WriteSound(const float* pMix, long nSamples, int nBits, BYTE* pOut);
