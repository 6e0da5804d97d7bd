// A stand-in for the recorder object in the engine's window tests: it keeps the calls of
// the area putters (put_Left, put_Top, put_Right, put_Bottom) in their order and answers
// every other operation with E_NOTIMPL.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "IQVScrRec.h"

class CRecorderDouble : public IQVScrRec
{
public:
    using Call = std::pair<std::string, LONG>;
    std::vector<Call> calls;

    STDMETHODIMP QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 1; } // lives on the test's stack
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP put_Left(LONG value) override { return Put("Left", value); }
    STDMETHODIMP put_Top(LONG value) override { return Put("Top", value); }
    STDMETHODIMP put_Right(LONG value) override { return Put("Right", value); }
    STDMETHODIMP put_Bottom(LONG value) override { return Put("Bottom", value); }

#define KV_UNUSED(name, args)                                                                                          \
    STDMETHODIMP name args override                                                                                    \
    {                                                                                                                  \
        return E_NOTIMPL;                                                                                              \
    }
    KV_UNUSED(get_VersionString, (BSTR * version))
    KV_UNUSED(SetTraceLevel, (LONG level))
    KV_UNUSED(LoadCodecs, ())
    KV_UNUSED(FreeCodecs, ())
    KV_UNUSED(get_VideoCodecCount, (LONG * count))
    KV_UNUSED(get_AudioCodecCount, (LONG * count))
    KV_UNUSED(GetVideoCodecNameByIndex, (LONG index, BSTR* name))
    KV_UNUSED(GetAudioCodecNameByIndex, (LONG index, BSTR* name))
    KV_UNUSED(GetVideoCodecIndexByName, (BSTR name, LONG* index))
    KV_UNUSED(GetAudioCodecIndexByName, (BSTR name, LONG* index))
    KV_UNUSED(get_VideoCodecName, (BSTR * name))
    KV_UNUSED(put_VideoCodecName, (BSTR name))
    KV_UNUSED(get_AudioCodecName, (BSTR * name))
    KV_UNUSED(put_AudioCodecName, (BSTR name))
    KV_UNUSED(get_VideoCodecData, (BSTR * data))
    KV_UNUSED(put_VideoCodecData, (BSTR data))
    KV_UNUSED(get_AudioCodecData, (BSTR * data))
    KV_UNUSED(put_AudioCodecData, (BSTR data))
    KV_UNUSED(ConfigureVideoCodec, (LONG index, HWND parent))
    KV_UNUSED(ConfigureAudioCodec, (LONG index, HWND parent))
    KV_UNUSED(get_VideoFile, (BSTR * file))
    KV_UNUSED(put_VideoFile, (BSTR file))
    KV_UNUSED(get_Left, (LONG * value))
    KV_UNUSED(get_Top, (LONG * value))
    KV_UNUSED(get_Right, (LONG * value))
    KV_UNUSED(get_Bottom, (LONG * value))
    KV_UNUSED(get_VideoScale, (LONG * percent))
    KV_UNUSED(put_VideoScale, (LONG percent))
    KV_UNUSED(get_FramesPerSecond, (double* fps))
    KV_UNUSED(put_FramesPerSecond, (double fps))
    KV_UNUSED(get_KeyFrameInterval, (LONG * frames))
    KV_UNUSED(put_KeyFrameInterval, (LONG frames))
    KV_UNUSED(get_RecordCursor, (BOOL * value))
    KV_UNUSED(put_RecordCursor, (BOOL value))
    KV_UNUSED(get_CaptureLayeredWindows, (BOOL * value))
    KV_UNUSED(put_CaptureLayeredWindows, (BOOL value))
    KV_UNUSED(get_HighlightCursor, (BOOL * value))
    KV_UNUSED(put_HighlightCursor, (BOOL value))
    KV_UNUSED(get_HighlightRadius, (LONG * value))
    KV_UNUSED(put_HighlightRadius, (LONG value))
    KV_UNUSED(get_HighlightThickness, (LONG * value))
    KV_UNUSED(put_HighlightThickness, (LONG value))
    KV_UNUSED(get_HighlightColor, (COLORREF * value))
    KV_UNUSED(put_HighlightColor, (COLORREF value))
    KV_UNUSED(get_Alignment, (LONG * value))
    KV_UNUSED(put_Alignment, (LONG value))
    KV_UNUSED(get_FlashingBorder, (BOOL * value))
    KV_UNUSED(put_FlashingBorder, (BOOL value))
    KV_UNUSED(get_FollowMouse, (BOOL * value))
    KV_UNUSED(put_FollowMouse, (BOOL value))
    KV_UNUSED(get_AudioDeviceName, (BSTR * name))
    KV_UNUSED(put_AudioDeviceName, (BSTR name))
    KV_UNUSED(get_AudioInputName, (BSTR * name))
    KV_UNUSED(put_AudioInputName, (BSTR name))
    KV_UNUSED(get_RecordAudio, (BOOL * value))
    KV_UNUSED(put_RecordAudio, (BOOL value))
    KV_UNUSED(get_AudioStreamAsMaster, (BOOL * value))
    KV_UNUSED(put_AudioStreamAsMaster, (BOOL value))
    KV_UNUSED(get_AudioBufferSize, (LONG * ms))
    KV_UNUSED(put_AudioBufferSize, (LONG ms))
    KV_UNUSED(get_AudioVolume, (double* volume))
    KV_UNUSED(put_AudioVolume, (double volume))
    KV_UNUSED(get_SamplesPerSecond, (LONG * index))
    KV_UNUSED(put_SamplesPerSecond, (LONG index))
    KV_UNUSED(get_Channels, (LONG * channels))
    KV_UNUSED(put_Channels, (LONG channels))
    KV_UNUSED(get_BytesPerSample, (LONG * bytes))
    KV_UNUSED(put_BytesPerSample, (LONG bytes))
    KV_UNUSED(get_UseSystemClock, (BOOL * value))
    KV_UNUSED(put_UseSystemClock, (BOOL value))
    KV_UNUSED(EnumAudioDevices, ())
    KV_UNUSED(FreeAudioDevices, ())
    KV_UNUSED(get_AudioDeviceCount, (LONG * count))
    KV_UNUSED(get_AudioInputCount, (LONG device, LONG* count))
    KV_UNUSED(GetAudioDeviceNameByIndex, (LONG index, BSTR* name))
    KV_UNUSED(GetAudioDeviceIndexByName, (BSTR name, LONG* index))
    KV_UNUSED(GetAudioInputNameByIndex, (LONG device, LONG input, BSTR* name))
    KV_UNUSED(Start, ())
    KV_UNUSED(Stop, ())
    KV_UNUSED(Pause, ())
    KV_UNUSED(GetRealFPS, (double* fps))
    KV_UNUSED(SelectRectangle, (LONG * left, LONG* top, LONG* right, LONG* bottom))
    KV_UNUSED(SelectWindow, (LONG * left, LONG* top, LONG* right, LONG* bottom))
    KV_UNUSED(get_ElapsedTime, (LONG * ms))
    KV_UNUSED(get_VideoFormat, (LONG * format))
    KV_UNUSED(put_VideoFormat, (LONG format))
    KV_UNUSED(put_WindowHandle, (HWND window))
    KV_UNUSED(get_AudioSync, (LONG * sync))
    KV_UNUSED(put_AudioSync, (LONG sync))
    KV_UNUSED(Dummy, ())
    KV_UNUSED(get_WMQuality, (LONG * quality))
    KV_UNUSED(put_WMQuality, (LONG quality))
    KV_UNUSED(get_WMCustomProfile, (BSTR * profile))
    KV_UNUSED(put_WMCustomProfile, (BSTR profile))
#undef KV_UNUSED

private:
    HRESULT Put(const char* name, LONG value)
    {
        calls.emplace_back(name, value);
        return S_OK;
    }
};
