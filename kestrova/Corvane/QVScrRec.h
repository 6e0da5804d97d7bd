// QVScrRec: the recorder object. It holds every setting of a recording, the catalogues of
// video and audio compressors and of audio capture devices, the DirectShow recording graph
// while a recording exists, and the two small windows of a recording (the flashing border
// and the signal window). The user interface drives it through IQVScrRec only, on the main
// thread; nothing is locked.
//
// Its implementation is split by concern:
//   QVScrRec.cpp          life cycle, reference count, the scalar and text properties
//   QVScrRecLists.cpp     codec catalogues, audio devices and the codec-state texts
//   QVScrRecGraph.cpp     building and freeing the recording graph
//   QVScrRecControl.cpp   start, pause, resume, stop, area selection and follow-mouse moves
//   AviFrameRate.cpp      the frame rate of a finished recording with sound made to fit the sound
#pragma once

#include "AudioDevices.h"
#include "Bstr.h"
#include "DSAudioCodecs.h"
#include "DSVideoCodecs.h"
#include "FlashingWnd.h"
#include "IQVScrRec.h"
#include "QVScrCap.h"
#include "SignalWnd.h"

#include <streams.h>

// The user's choice of a codec, device, input or file: its name, or "<empty>" with the
// warning traced.
HRESULT AnswerChoice(const CBstr& chosen, BSTR* out, int warningLevel, const char* warning);

class CQVScrRec : public IQVScrRec
{
    friend class CSignalWnd;
    friend void FollowMouseStep(CQVScrRec* recorder);

public:
    CQVScrRec();
    virtual ~CQVScrRec();
    CQVScrRec(const CQVScrRec&) = delete;
    CQVScrRec& operator=(const CQVScrRec&) = delete;

    // IUnknown: only through the pointer its creator holds.
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP get_VersionString(BSTR* version) override;
    STDMETHODIMP SetTraceLevel(LONG level) override;

    STDMETHODIMP LoadCodecs() override;
    STDMETHODIMP FreeCodecs() override;
    STDMETHODIMP get_VideoCodecCount(LONG* count) override;
    STDMETHODIMP get_AudioCodecCount(LONG* count) override;
    STDMETHODIMP GetVideoCodecNameByIndex(LONG index, BSTR* name) override;
    STDMETHODIMP GetAudioCodecNameByIndex(LONG index, BSTR* name) override;
    STDMETHODIMP GetVideoCodecIndexByName(BSTR name, LONG* index) override;
    STDMETHODIMP GetAudioCodecIndexByName(BSTR name, LONG* index) override;
    STDMETHODIMP get_VideoCodecName(BSTR* name) override;
    STDMETHODIMP put_VideoCodecName(BSTR name) override;
    STDMETHODIMP get_AudioCodecName(BSTR* name) override;
    STDMETHODIMP put_AudioCodecName(BSTR name) override;
    STDMETHODIMP get_VideoCodecData(BSTR* data) override;
    STDMETHODIMP put_VideoCodecData(BSTR data) override;
    STDMETHODIMP get_AudioCodecData(BSTR* data) override;
    STDMETHODIMP put_AudioCodecData(BSTR data) override;
    STDMETHODIMP ConfigureVideoCodec(LONG index, HWND parent) override;
    STDMETHODIMP ConfigureAudioCodec(LONG index, HWND parent) override;

    STDMETHODIMP get_VideoFile(BSTR* file) override;
    STDMETHODIMP put_VideoFile(BSTR file) override;
    STDMETHODIMP get_Left(LONG* value) override;
    STDMETHODIMP put_Left(LONG value) override;
    STDMETHODIMP get_Top(LONG* value) override;
    STDMETHODIMP put_Top(LONG value) override;
    STDMETHODIMP get_Right(LONG* value) override;
    STDMETHODIMP put_Right(LONG value) override;
    STDMETHODIMP get_Bottom(LONG* value) override;
    STDMETHODIMP put_Bottom(LONG value) override;
    STDMETHODIMP get_VideoScale(LONG* percent) override;
    STDMETHODIMP put_VideoScale(LONG percent) override;
    STDMETHODIMP get_FramesPerSecond(double* fps) override;
    STDMETHODIMP put_FramesPerSecond(double fps) override;
    STDMETHODIMP get_KeyFrameInterval(LONG* frames) override;
    STDMETHODIMP put_KeyFrameInterval(LONG frames) override;
    STDMETHODIMP get_RecordCursor(BOOL* value) override;
    STDMETHODIMP put_RecordCursor(BOOL value) override;
    STDMETHODIMP get_CaptureLayeredWindows(BOOL* value) override;
    STDMETHODIMP put_CaptureLayeredWindows(BOOL value) override;
    STDMETHODIMP get_HighlightCursor(BOOL* value) override;
    STDMETHODIMP put_HighlightCursor(BOOL value) override;
    STDMETHODIMP get_HighlightRadius(LONG* value) override;
    STDMETHODIMP put_HighlightRadius(LONG value) override;
    STDMETHODIMP get_HighlightThickness(LONG* value) override;
    STDMETHODIMP put_HighlightThickness(LONG value) override;
    STDMETHODIMP get_HighlightColor(COLORREF* value) override;
    STDMETHODIMP put_HighlightColor(COLORREF value) override;
    STDMETHODIMP get_Alignment(LONG* value) override;
    STDMETHODIMP put_Alignment(LONG value) override;
    STDMETHODIMP get_FlashingBorder(BOOL* value) override;
    STDMETHODIMP put_FlashingBorder(BOOL value) override;
    STDMETHODIMP get_FollowMouse(BOOL* value) override;
    STDMETHODIMP put_FollowMouse(BOOL value) override;

    STDMETHODIMP get_AudioDeviceName(BSTR* name) override;
    STDMETHODIMP put_AudioDeviceName(BSTR name) override;
    STDMETHODIMP get_AudioInputName(BSTR* name) override;
    STDMETHODIMP put_AudioInputName(BSTR name) override;
    STDMETHODIMP get_RecordAudio(BOOL* value) override;
    STDMETHODIMP put_RecordAudio(BOOL value) override;
    STDMETHODIMP get_AudioStreamAsMaster(BOOL* value) override;
    STDMETHODIMP put_AudioStreamAsMaster(BOOL value) override;
    STDMETHODIMP get_AudioBufferSize(LONG* ms) override;
    STDMETHODIMP put_AudioBufferSize(LONG ms) override;
    STDMETHODIMP get_AudioVolume(double* volume) override;
    STDMETHODIMP put_AudioVolume(double volume) override;
    STDMETHODIMP get_SamplesPerSecond(LONG* index) override;
    STDMETHODIMP put_SamplesPerSecond(LONG index) override;
    STDMETHODIMP get_Channels(LONG* channels) override;
    STDMETHODIMP put_Channels(LONG channels) override;
    STDMETHODIMP get_BytesPerSample(LONG* bytes) override;
    STDMETHODIMP put_BytesPerSample(LONG bytes) override;
    STDMETHODIMP get_UseSystemClock(BOOL* value) override;
    STDMETHODIMP put_UseSystemClock(BOOL value) override;

    STDMETHODIMP EnumAudioDevices() override;
    STDMETHODIMP FreeAudioDevices() override;
    STDMETHODIMP get_AudioDeviceCount(LONG* count) override;
    STDMETHODIMP get_AudioInputCount(LONG device, LONG* count) override;
    STDMETHODIMP GetAudioDeviceNameByIndex(LONG index, BSTR* name) override;
    STDMETHODIMP GetAudioDeviceIndexByName(BSTR name, LONG* index) override;
    STDMETHODIMP GetAudioInputNameByIndex(LONG device, LONG input, BSTR* name) override;

    STDMETHODIMP Start() override;
    STDMETHODIMP Stop() override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP GetRealFPS(double* fps) override;
    STDMETHODIMP SelectRectangle(LONG* left, LONG* top, LONG* right, LONG* bottom) override;
    STDMETHODIMP SelectWindow(LONG* left, LONG* top, LONG* right, LONG* bottom) override;
    STDMETHODIMP get_ElapsedTime(LONG* ms) override;
    STDMETHODIMP get_VideoFormat(LONG* format) override;
    STDMETHODIMP put_VideoFormat(LONG format) override;
    STDMETHODIMP put_WindowHandle(HWND window) override;
    STDMETHODIMP get_AudioSync(LONG* sync) override;
    STDMETHODIMP put_AudioSync(LONG sync) override;
    STDMETHODIMP Dummy() override;
    STDMETHODIMP get_WMQuality(LONG* quality) override;
    STDMETHODIMP put_WMQuality(LONG quality) override;
    STDMETHODIMP get_WMCustomProfile(BSTR* profile) override;
    STDMETHODIMP put_WMCustomProfile(BSTR profile) override;

    // The recording state: 0 stopped, 1 paused, 2 running.
    LONG GetState() const { return m_nState; }
    // The graph of the recording in progress (NULL between recordings) and the area the
    // capture filter records now, for diagnostics and the engine's tests.
    IGraphBuilder* Graph() const { return m_pGraph; }
    RECT RecordedArea() const { return m_rcRecorded; }

    // Inversion of the border's brackets (when the border is shown) and its phase flip.
    void BlinkBorder();
    // The recorded area moved by (dx, dy) at its size, handed to the capture filter.
    HRESULT MoveScreenArea(LONG dx, LONG dy);

private:
    // Property helpers: the state refusal, the entry trace, the clamp.
    HRESULT PutLong(const char* name, LONG& field, LONG value, LONG low, LONG high, BOOL traceFirst);
    HRESULT PutFlag(const char* name, BOOL& field, BOOL value);
    HRESULT PutText(const char* name, CBstr& field, BSTR value);

    // The codec and device lists, loaded on first use.
    BOOL CodecListsReady();
    BOOL DeviceListReady();
    BOOL IsPcmAudioCodec() const;

    // The recording graph.
    void NormalizeCoord();
    void FreeGraph(BOOL all);
    HRESULT CreateEmptyGraph();
    HRESULT AddVideoSource();
    HRESULT AddVideoCodec();
    HRESULT AddMuxAndFileWriter();
    HRESULT ConfigVideoSource();
    HRESULT ConfigVideo();
    HRESULT BuildVideoBranch();
    HRESULT AddAudioSource();
    HRESULT AddAudioCodec();
    HRESULT ConfigAudioSource();
    HRESULT ConfigAudio();
    HRESULT AddAudioPatchFilter();
    HRESULT BuildAudioBranch();
    HRESULT CreateClock();
    HRESULT BuildAviGraph();

    HRESULT Resume();
    HRESULT AnswerArea(LONG* left, LONG* top, LONG* right, LONG* bottom) const;
    void PostToOwner(UINT message, WPARAM wParam, LPARAM lParam, const char* trace) const;
    HRESULT ChangeFrameRate();

    LONG m_cRef;
    BOOL m_bLoadingCodecs; // LoadCodecs is choosing the default codecs
    CDSVideoCodecs m_VideoCodecs;
    CDSAudioCodecs m_AudioCodecs;
    CBstr m_bstrVideoCodecName;
    CBstr m_bstrAudioCodecName;
    ComPtr<IBaseFilter> m_pVideoCodec;
    ComPtr<IBaseFilter> m_pAudioCodec;
    CBstr m_bstrVideoFile;
    LONG m_nLeft, m_nTop, m_nRight, m_nBottom;
    RECT m_rcRecorded;
    LONG m_nAlignment;
    double m_dFramesPerSecond;
    LONG m_nKeyFrameInterval;
    BOOL m_bRecordCursor;
    BOOL m_bCaptureLayered;
    BOOL m_bFlashingBorder;
    CFlashingWnd m_wndFlashing;
    COLORREF m_clrBorder;
    BOOL m_bBorderInverted;
    BOOL m_bMoving;
    BOOL m_bFollowMouse;
    POINT m_ptLastMouse;
    RECT m_rcBorder;
    double m_dVideoScale;
    BOOL m_bHighlightCursor;
    LONG m_nHighlightRadius;
    LONG m_nHighlightThickness;
    COLORREF m_clrHighlight;
    CBstr m_bstrAudioDevice;
    CBstr m_bstrAudioInput;
    CAudioDevices m_AudioDevices;
    BOOL m_bRecordAudio;
    BOOL m_bAudioStreamAsMaster;
    LONG m_nAudioBufferSize;
    double m_dAudioVolume;
    LONG m_nSamplesPerSecond;
    LONG m_nChannels;
    LONG m_nBytesPerSample;
    CSignalWnd m_wndSignal;
    LONG m_nVideoFormat;
    LONG m_nWMQuality;
    CBstr m_bstrWMCustomProfile;
    LONG m_nAudioSync;
    LONG m_nState;
    HWND m_hOwner;
    ComPtr<IGraphBuilder> m_pGraph;
    ComPtr<ICaptureGraphBuilder> m_pBuilder;
    ComPtr<IMediaControl> m_pControl;
    ComPtr<IBaseFilter> m_pScrCap;
    ComPtr<IQVScrCapControl> m_pScrCapCtl;
    ComPtr<IMediaEventEx> m_pEvent;
    ComPtr<IBaseFilter> m_pMux;
    ComPtr<IBaseFilter> m_pAudioSource;
    ComPtr<IBaseFilter> m_pSoundRenderer;
    ComPtr<IReferenceClock> m_pDSoundClock;
    ComPtr<IBaseFilter> m_pAudioPatch;
};
