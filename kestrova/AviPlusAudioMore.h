// AviPlusAudioMore.h: the AVI+ page's "Additional audio settings": the sound format
// (sampling rate, sample size, channels), the interleaving and the two sound switches, all
// kept in the options (77 to 82).
#pragma once

#include "GenericDialog.h"

class CAviPlusAudioMore : public CGenericDialog
{
public:
    CAviPlusAudioMore();
    ~CAviPlusAudioMore() override;

    // The choices from the options, and back (after OK).
    void LoadFromOptions();
    void StoreInOptions() const;

    int m_nSampleRate; // 0 8000, 1 11025, 2 22050, 3 44100
    int m_nSampleSize; // 0 8 bits, 1 16 bits
    int m_nChannels;   // 0 mono, 1 stereo
    int m_nInterleave; // 0 none, 1 medium, 2 full
    BOOL m_bAudioMaster;
    BOOL m_bEncodeAudio;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
