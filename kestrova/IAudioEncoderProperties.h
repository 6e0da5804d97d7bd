// IAudioEncoderProperties.h: the settings interface of the MP3 encoder filter and the
// record of its 24 settings, in the order in which the record is read and written whole.
#pragma once

#include <windows.h>
#include <objbase.h>

// The encoder's settings, 24 unsigned 32-bit values (96 bytes).
struct MPEG_ENCODER_CONFIG {
    DWORD dwSampleRate;    // output sampling rate in Hz
    DWORD dwBitrate;       // kbit/s
    DWORD vmVariable;      // variable bit rate mode: 0 off, 1 to 4 the encoder's modes
    DWORD dwVariableMin;   // kbit/s, variable rate only
    DWORD dwVariableMax;   // kbit/s, variable rate only
    DWORD dwQuality;       // 0 best to 9 fastest
    DWORD dwVBRq;          // variable-rate quality, 0 to 9
    DWORD lLayer;          // always 3
    DWORD ChMode;          // 0 stereo, 1 joint stereo, 3 mono
    DWORD dwForceMS;       // force mid/side coding (joint stereo only)
    DWORD bCRCProtect;     // CRC protection
    DWORD bForceMono;      // a stereo input becomes mono
    DWORD bSetDuration;    // output samples carry a stop time
    DWORD bCopyright;      // copyright bit
    DWORD bOriginal;       // original bit
    DWORD dwPES;           // MPEG-2 PES output (never on)
    DWORD dwEnforceVBRmin; // the variable minimum is a hard limit
    DWORD dwVoiceMode;     // low-pass at 12 kHz
    DWORD dwKeepAllFreq;   // no low-pass of the encoder's own
    DWORD dwStrictISO;     // strict ISO frames
    DWORD dwNoShortBlock;  // no short blocks
    DWORD dwXingTag;       // write the encoder's tag frame into a byte stream
    DWORD dwModeFixed;     // channel mode kept as given
    DWORD bSampleOverlap;  // an input sample that starts early moves the times back
};

// {50E84108-8B4E-4074-98C4-EDA5634B7BBA}
EXTERN_C const CLSID CLSID_MpegAudEnc;
// {F40D33E4-D32E-41EB-8689-239C5056B449}
EXTERN_C const IID IID_IAudioEncoderProperties;

// Every getter reports 0 while the settings are unset; every setter changes one field
// under the encoder's lock. The source rate and channels need the input type (E_FAIL
// before); so do the defaults.
struct IAudioEncoderProperties : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_PESOutputEnabled(DWORD* dwEnabled) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_PESOutputEnabled(DWORD dwEnabled) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Bitrate(DWORD* dwBitrate) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_Bitrate(DWORD dwBitrate) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Variable(DWORD* dwVariable) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_Variable(DWORD dwVariable) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_VariableMin(DWORD* dwMin) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_VariableMin(DWORD dwMin) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_VariableMax(DWORD* dwMax) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_VariableMax(DWORD dwMax) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Quality(DWORD* dwQuality) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_Quality(DWORD dwQuality) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_VariableQ(DWORD* dwVBRq) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_VariableQ(DWORD dwVBRq) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SourceSampleRate(DWORD* dwSampleRate) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SourceChannels(DWORD* dwChannels) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SampleRate(DWORD* dwSampleRate) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_SampleRate(DWORD dwSampleRate) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ChannelMode(DWORD* dwChannelMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_ChannelMode(DWORD dwChannelMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CRCFlag(DWORD* dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_CRCFlag(DWORD dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ForceMono(DWORD* dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_ForceMono(DWORD dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SetDuration(DWORD* dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_SetDuration(DWORD dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_OriginalFlag(DWORD* dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_OriginalFlag(DWORD dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CopyrightFlag(DWORD* dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_CopyrightFlag(DWORD dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_EnforceVBRmin(DWORD* dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_EnforceVBRmin(DWORD dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_VoiceMode(DWORD* dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_VoiceMode(DWORD dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_KeepAllFreq(DWORD* dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_KeepAllFreq(DWORD dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_StrictISO(DWORD* dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_StrictISO(DWORD dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_NoShortBlock(DWORD* dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_NoShortBlock(DWORD dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_XingTag(DWORD* dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_XingTag(DWORD dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ForceMS(DWORD* dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_ForceMS(DWORD dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ModeFixed(DWORD* dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE set_ModeFixed(DWORD dwFlag) = 0;
    // The whole record: *pdwSize must be at least its size (E_FAIL otherwise) and gets it.
    virtual HRESULT STDMETHODCALLTYPE get_ParameterBlockSize(BYTE* pcBlock, DWORD* pdwSize) = 0;
    // Exactly the record's size.
    virtual HRESULT STDMETHODCALLTYPE set_ParameterBlockSize(BYTE* pcBlock, DWORD dwSize) = 0;
    virtual HRESULT STDMETHODCALLTYPE DefaultAudioEncoderProperties() = 0;
    // S_OK once the input type is set, E_FAIL before.
    virtual HRESULT STDMETHODCALLTYPE InputTypeDefined() = 0;
    // The output pin is connected again with a type made from the settings.
    virtual HRESULT STDMETHODCALLTYPE ApplyChanges() = 0;
    virtual HRESULT STDMETHODCALLTYPE set_SampleOverlap(DWORD dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SampleOverlap(DWORD* dwFlag) = 0;
};
#ifdef __CRT_UUID_DECL
__CRT_UUID_DECL(IAudioEncoderProperties, 0xf40d33e4, 0xd32e, 0x41eb, 0x86, 0x89, 0x23, 0x9c, 0x50, 0x56, 0xb4, 0x49)
#endif
