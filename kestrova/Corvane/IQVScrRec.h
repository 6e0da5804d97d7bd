// IQVScrRec: the recorder object's interface, the one door of the user interface to the
// recording engine. Property accessors (get_X and put_X) and commands, in this order.
// Every operation returns an HRESULT; calls in the wrong recording state answer with
// DirectShow's VFW_E_NOT_STOPPED, VFW_E_NOT_PAUSED or VFW_E_NOT_RUNNING; numbers out of
// range are clamped, never refused. Text getters hand out a new BSTR that the caller frees.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include "EngineMessages.h"

// Callers reach these methods through the vtable, so their order is part of the contract: the
// three IUnknown slots come first, then the methods as declared. Inserting, removing or reordering
// one shifts the slots behind it, and a caller built against the old order would call the wrong
// method. Implementers and callers have to be rebuilt together after such a change.
struct IQVScrRec : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_VersionString(BSTR* version) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTraceLevel(LONG level) = 0;

    // Codec catalogues.
    virtual HRESULT STDMETHODCALLTYPE LoadCodecs() = 0;
    // The catalogue has an explicit load and release in place of a lifetime tied to one call; the
    // count and index methods below take no catalogue argument, so they depend on state held in
    // the recorder.
    virtual HRESULT STDMETHODCALLTYPE FreeCodecs() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_VideoCodecCount(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AudioCodecCount(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVideoCodecNameByIndex(LONG index, BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAudioCodecNameByIndex(LONG index, BSTR* name) = 0;
    // Translates the other way from the ByIndex getters: the text goes in and the position comes
    // back through the pointer. The HRESULT has to be checked before the index is used.
    virtual HRESULT STDMETHODCALLTYPE GetVideoCodecIndexByName(BSTR name, LONG* index) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAudioCodecIndexByName(BSTR name, LONG* index) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_VideoCodecName(BSTR* name) = 0;
    // By COM convention a BSTR passed in stays the caller's to free, whereas one received from a
    // getter becomes the caller's. The same holds for the other text properties here.
    virtual HRESULT STDMETHODCALLTYPE put_VideoCodecName(BSTR name) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AudioCodecName(BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AudioCodecName(BSTR name) = 0;
    // Codec settings travel as text, separate from the codec's name, so a caller that restores a
    // saved choice has two properties to put for each codec.
    virtual HRESULT STDMETHODCALLTYPE get_VideoCodecData(BSTR* data) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_VideoCodecData(BSTR data) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AudioCodecData(BSTR* data) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AudioCodecData(BSTR data) = 0;
    virtual HRESULT STDMETHODCALLTYPE ConfigureVideoCodec(LONG index, HWND parent) = 0;
    virtual HRESULT STDMETHODCALLTYPE ConfigureAudioCodec(LONG index, HWND parent) = 0;

    // The recording's settings.
    virtual HRESULT STDMETHODCALLTYPE get_VideoFile(BSTR* file) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_VideoFile(BSTR file) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Left(LONG* value) = 0;
    // The area is set edge by edge, and the recorder passes through mixed rectangles between the
    // four calls. CGenericSelector::Finish writes left, top, right and bottom in that order. The
    // values are signed because a monitor left of or above the primary one has negative screen
    // coordinates.
    virtual HRESULT STDMETHODCALLTYPE put_Left(LONG value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Top(LONG* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Top(LONG value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Right(LONG* value) = 0;
    // The capture filter traces an area's width as right minus left, so an area from 100 to 740 is
    // 640 wide and the right edge itself lies outside it.
    virtual HRESULT STDMETHODCALLTYPE put_Right(LONG value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Bottom(LONG* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Bottom(LONG value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_VideoScale(LONG* percent) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_VideoScale(LONG percent) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_FramesPerSecond(double* fps) = 0;
    // A double, so fractional rates such as 12.5 can be expressed.
    virtual HRESULT STDMETHODCALLTYPE put_FramesPerSecond(double fps) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_KeyFrameInterval(LONG* frames) = 0;
    // Counted in frames, not in time: 100 frames are 4 seconds at 25 frames per second but 10
    // seconds at 10, so a change of rate also changes the spacing in seconds.
    virtual HRESULT STDMETHODCALLTYPE put_KeyFrameInterval(LONG frames) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RecordCursor(BOOL* value) = 0;
    // The switches in this interface are Win32 BOOL values, where TRUE is 1, and not the
    // VARIANT_BOOL of Automation, where true is -1.
    virtual HRESULT STDMETHODCALLTYPE put_RecordCursor(BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CaptureLayeredWindows(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_CaptureLayeredWindows(BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_HighlightCursor(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_HighlightCursor(BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_HighlightRadius(LONG* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_HighlightRadius(LONG value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_HighlightThickness(LONG* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_HighlightThickness(LONG value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_HighlightColor(COLORREF* value) = 0;
    // A COLORREF is laid out as 0x00BBGGRR, so pure red is 0x000000FF and not 0x00FF0000.
    virtual HRESULT STDMETHODCALLTYPE put_HighlightColor(COLORREF value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Alignment(LONG* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Alignment(LONG value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_FlashingBorder(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_FlashingBorder(BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_FollowMouse(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_FollowMouse(BOOL value) = 0;

    // Sound.
    virtual HRESULT STDMETHODCALLTYPE get_AudioDeviceName(BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AudioDeviceName(BSTR name) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AudioInputName(BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AudioInputName(BSTR name) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RecordAudio(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_RecordAudio(BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AudioStreamAsMaster(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AudioStreamAsMaster(BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AudioBufferSize(LONG* ms) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AudioBufferSize(LONG ms) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AudioVolume(double* volume) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AudioVolume(double volume) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SamplesPerSecond(LONG* index) = 0;
    // The parameter is declared as an index, unlike the plain channel and byte counts of the next
    // two properties.
    virtual HRESULT STDMETHODCALLTYPE put_SamplesPerSecond(LONG index) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Channels(LONG* channels) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Channels(LONG channels) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_BytesPerSample(LONG* bytes) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_BytesPerSample(LONG bytes) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_UseSystemClock(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_UseSystemClock(BOOL value) = 0;

    // Audio capture devices.
    virtual HRESULT STDMETHODCALLTYPE EnumAudioDevices() = 0;
    virtual HRESULT STDMETHODCALLTYPE FreeAudioDevices() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AudioDeviceCount(LONG* count) = 0;
    // Despite its get_ prefix this takes an input argument: inputs are counted for each device,
    // and GetAudioInputNameByIndex needs the same device index together with the input's own.
    virtual HRESULT STDMETHODCALLTYPE get_AudioInputCount(LONG device, LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAudioDeviceNameByIndex(LONG index, BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAudioDeviceIndexByName(BSTR name, LONG* index) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAudioInputNameByIndex(LONG device, LONG input, BSTR* name) = 0;

    // Recording. A Start of a paused recorder resumes it.
    virtual HRESULT STDMETHODCALLTYPE Start() = 0;
    virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
    virtual HRESULT STDMETHODCALLTYPE Pause() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRealFPS(double* fps) = 0;
    // The screen area picked by the user over a frozen picture of the screen.
    virtual HRESULT STDMETHODCALLTYPE SelectRectangle(LONG* left, LONG* top, LONG* right, LONG* bottom) = 0;
    virtual HRESULT STDMETHODCALLTYPE SelectWindow(LONG* left, LONG* top, LONG* right, LONG* bottom) = 0;
    // A LONG of milliseconds reaches its limit of 2,147,483,647 after about 24.8 days.
    virtual HRESULT STDMETHODCALLTYPE get_ElapsedTime(LONG* ms) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_VideoFormat(LONG* format) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_VideoFormat(LONG format) = 0;
    // The window that receives WM_APP_RECORDING_COMPLETE and WM_RECORDINGERROR.
    virtual HRESULT STDMETHODCALLTYPE put_WindowHandle(HWND window) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AudioSync(LONG* sync) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AudioSync(LONG sync) = 0;
    // Takes up a vtable slot like any other method; removing it would shift the four methods that
    // follow.
    virtual HRESULT STDMETHODCALLTYPE Dummy() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_WMQuality(LONG* quality) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_WMQuality(LONG quality) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_WMCustomProfile(BSTR* profile) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_WMCustomProfile(BSTR profile) = 0;
};
