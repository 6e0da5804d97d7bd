// MpegAudEnc.h: the MP3 encoder filter. It turns 16-bit PCM (mono or stereo) into MP3
// with the LAME library: into MP3 frames, one sample each, stamped with their times
// (audio/MP3 output), or into a plain MPEG audio byte stream stamped with byte positions
// (stream output, which a file writer puts into an .mp3 file). Created with new (or
// Create), never through COM; its settings are reached through IAudioEncoderProperties.
#pragma once

#include <streams.h>

#include "AudioEncoder.h"
#include "IAudioEncoderProperties.h"

class CMpegAudEnc : public CTransformFilter, public IAudioEncoderProperties
{
public:
    // The filter with the default settings (which count as set), or NULL and E_OUTOFMEMORY.
    static CMpegAudEnc* Create(HRESULT* phr);
    ~CMpegAudEnc() override;

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // Media types and buffers (MpegAudEnc.cpp).
    HRESULT CheckInputType(const CMediaType* type) override;
    HRESULT CheckTransform(const CMediaType* in, const CMediaType* out) override;
    HRESULT GetMediaType(int position, CMediaType* type) override;
    HRESULT SetMediaType(PIN_DIRECTION direction, const CMediaType* type) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;

    // Streaming (MpegAudEncStream.cpp).
    HRESULT StartStreaming() override;
    HRESULT StopStreaming() override;
    HRESULT Receive(IMediaSample* sample) override;
    HRESULT EndOfStream() override;
    HRESULT BeginFlush() override;
    HRESULT EndFlush() override;

    // IAudioEncoderProperties (MpegAudEncProps.cpp).
    STDMETHODIMP get_PESOutputEnabled(DWORD* dwEnabled) override;
    STDMETHODIMP set_PESOutputEnabled(DWORD dwEnabled) override;
    STDMETHODIMP get_Bitrate(DWORD* dwBitrate) override;
    STDMETHODIMP set_Bitrate(DWORD dwBitrate) override;
    STDMETHODIMP get_Variable(DWORD* dwVariable) override;
    STDMETHODIMP set_Variable(DWORD dwVariable) override;
    STDMETHODIMP get_VariableMin(DWORD* dwMin) override;
    STDMETHODIMP set_VariableMin(DWORD dwMin) override;
    STDMETHODIMP get_VariableMax(DWORD* dwMax) override;
    STDMETHODIMP set_VariableMax(DWORD dwMax) override;
    STDMETHODIMP get_Quality(DWORD* dwQuality) override;
    STDMETHODIMP set_Quality(DWORD dwQuality) override;
    STDMETHODIMP get_VariableQ(DWORD* dwVBRq) override;
    STDMETHODIMP set_VariableQ(DWORD dwVBRq) override;
    STDMETHODIMP get_SourceSampleRate(DWORD* dwSampleRate) override;
    STDMETHODIMP get_SourceChannels(DWORD* dwChannels) override;
    STDMETHODIMP get_SampleRate(DWORD* dwSampleRate) override;
    STDMETHODIMP set_SampleRate(DWORD dwSampleRate) override;
    STDMETHODIMP get_ChannelMode(DWORD* dwChannelMode) override;
    STDMETHODIMP set_ChannelMode(DWORD dwChannelMode) override;
    STDMETHODIMP get_CRCFlag(DWORD* dwFlag) override;
    STDMETHODIMP set_CRCFlag(DWORD dwFlag) override;
    STDMETHODIMP get_ForceMono(DWORD* dwFlag) override;
    STDMETHODIMP set_ForceMono(DWORD dwFlag) override;
    STDMETHODIMP get_SetDuration(DWORD* dwFlag) override;
    STDMETHODIMP set_SetDuration(DWORD dwFlag) override;
    STDMETHODIMP get_OriginalFlag(DWORD* dwFlag) override;
    STDMETHODIMP set_OriginalFlag(DWORD dwFlag) override;
    STDMETHODIMP get_CopyrightFlag(DWORD* dwFlag) override;
    STDMETHODIMP set_CopyrightFlag(DWORD dwFlag) override;
    STDMETHODIMP get_EnforceVBRmin(DWORD* dwFlag) override;
    STDMETHODIMP set_EnforceVBRmin(DWORD dwFlag) override;
    STDMETHODIMP get_VoiceMode(DWORD* dwFlag) override;
    STDMETHODIMP set_VoiceMode(DWORD dwFlag) override;
    STDMETHODIMP get_KeepAllFreq(DWORD* dwFlag) override;
    STDMETHODIMP set_KeepAllFreq(DWORD dwFlag) override;
    STDMETHODIMP get_StrictISO(DWORD* dwFlag) override;
    STDMETHODIMP set_StrictISO(DWORD dwFlag) override;
    STDMETHODIMP get_NoShortBlock(DWORD* dwFlag) override;
    STDMETHODIMP set_NoShortBlock(DWORD dwFlag) override;
    STDMETHODIMP get_XingTag(DWORD* dwFlag) override;
    STDMETHODIMP set_XingTag(DWORD dwFlag) override;
    STDMETHODIMP get_ForceMS(DWORD* dwFlag) override;
    STDMETHODIMP set_ForceMS(DWORD dwFlag) override;
    STDMETHODIMP get_ModeFixed(DWORD* dwFlag) override;
    STDMETHODIMP set_ModeFixed(DWORD dwFlag) override;
    STDMETHODIMP get_ParameterBlockSize(BYTE* pcBlock, DWORD* pdwSize) override;
    STDMETHODIMP set_ParameterBlockSize(BYTE* pcBlock, DWORD dwSize) override;
    STDMETHODIMP DefaultAudioEncoderProperties() override;
    STDMETHODIMP InputTypeDefined() override;
    STDMETHODIMP ApplyChanges() override;
    STDMETHODIMP set_SampleOverlap(DWORD dwFlag) override;
    STDMETHODIMP get_SampleOverlap(DWORD* dwFlag) override;

    // Sample frames in one MP3 frame at an output rate.
    static int SamplesPerFrame(DWORD nRate) { return nRate < 32000 ? 576 : 1152; }

private:
    explicit CMpegAudEnc(HRESULT* phr);

    // The settings made to fit the input: the output rate and the channel mode.
    void AdjustConfigToInput(MPEG_ENCODER_CONFIG* config, const WAVEFORMATEX& input) const;
    HRESULT MakeOutputType(int position, CMediaType* type);
    HRESULT ReconnectOutput();
    // One field of the settings read or written under the encoder's lock.
    HRESULT GetField(DWORD MPEG_ENCODER_CONFIG::*field, DWORD* pValue);
    HRESULT SetField(DWORD MPEG_ENCODER_CONFIG::*field, DWORD value);
    // A value of the input format; E_FAIL before the input type is set.
    HRESULT GetInputValue(DWORD (*pfnRead)(const WAVEFORMATEX&), DWORD* pValue);

    // Streaming helpers.
    // An empty output sample and its buffer.
    HRESULT NewOutputSample(ComPtr<IMediaSample>& out, BYTE** ppData);
    HRESULT DeliverFrames();
    HRESULT DeliverBytes();
    HRESULT DeliverWaiting() { return m_bStreamOutput ? DeliverBytes() : DeliverFrames(); }
    void NoteInputTime(IMediaSample* sample, long length);
    // The end of the input received so far.
    REFERENCE_TIME EstimatedTime() const;
    void SetStreamSize();
    // The downstream pin's IStream (byte-stream output); empty without one.
    ComPtr<IStream> DownstreamStream() const;

    // A point where the input's times jumped: from that sample on, the output moves by the
    // time delta.
    struct ResyncPoint {
        LONGLONG nSample;
        LONGLONG rtDelta;
        bool bApplied;
    };
    static const int RESYNC_POINTS = 4;

    CAudioEncoder m_Encoder;
    CCritSec m_csStream; // the streaming state below
    BOOL m_bStreamOutput;
    long m_cbAlign;
    int m_nBytesPerSample;        // bytes per sample frame of the input
    int m_nSamplesPerFrame;       // sample frames per MP3 frame
    REFERENCE_TIME m_rtFrameTime; // the duration of one MP3 frame
    DWORD m_nBytesPerSecond;      // of the input: 10,000,000 / this is the time of a byte
    LONGLONG m_nSamplesIn;
    LONGLONG m_nSamplesOut;
    REFERENCE_TIME m_rtFrameStart;    // start of the next MP3 frame, -1 unset
    REFERENCE_TIME m_rtEstimatedBase; // the input's time where the byte count began
    LONGLONG m_nBytesSinceBase;       // input bytes since then
    LONGLONG m_nBytePosition;         // byte-stream output: where the next bytes go
    BOOL m_bSetDuration;
    BOOL m_bSampleOverlap;
    BOOL m_bFinished;
    ResyncPoint m_Resync[RESYNC_POINTS];
    int m_nResyncIn;
    int m_nResyncOut;
};
