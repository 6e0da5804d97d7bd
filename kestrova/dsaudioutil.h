// dsaudioutil: the audio device utilities of the recording engine: the capture
// filter of a named device, choosing and levelling its input, its capture format
// and buffers, and small pin helpers shared by the graph builders.
#pragma once

#include <streams.h>

class CComboBox;

// Combo-box helpers of the audio set-up wizard. The friendly name of every capture
// device is added (nothing is cleared first).
HRESULT EnumAudioDevices(CComboBox* combo);
// The names of the filter's input pins are added; *selected is the enabled one.
HRESULT EnumAudioInputs(IBaseFilter* filter, int* selected, CComboBox* combo);
// The same for the device with that friendly name; E_FAIL when there is none.
HRESULT EnumAudioInputs2(LPCSTR deviceName, CComboBox* combo, int* selected);

// The capture filter of the device with that friendly name (compared in the ANSI
// code page, case-sensitive); NULL name: the first device whose properties can be
// read. E_FAIL when there is none.
HRESULT GetAudioSourceByDeviceName(LPCWSTR deviceName, IBaseFilter** filter);

// Enables the named input at the given mix level and disables every other input
// that has a mixer; hands out the chosen input's mixer when asked. S_OK also when no
// input matched.
HRESULT SetAudioInput(IBaseFilter* filter, BSTR inputName, IAMAudioInputMixer** mixer, double volume);

// PCM capture format and buffers on the filter's first output pin: rate index 0 to 3
// (8, 11, 22 and 44 kHz; other values 44 kHz), 1 or 2 channels, 1 or 2 bytes a
// sample, buffers of 50 to 500 ms.
HRESULT SetAudioProperties(int rate, IBaseFilter* filter, int channels, int bytesPerSample, unsigned bufferMs);

// The capture rate that a rate index stands for.
int AudioRateFromIndex(int rate);
// The capture buffer's size: bufferMs (clamped to 50..500) of bytesPerSec, whole bytes.
long AudioBufferBytes(unsigned bufferMs, unsigned bytesPerSec);

// The n-th pin (from 0) of that direction, with a reference.
HRESULT GetPin(IBaseFilter* filter, PIN_DIRECTION direction, int n, IPin** pin);
// The same without the reference: valid while the filter holds the pin. NULL when none.
IPin* GetInPin(IBaseFilter* filter, int n);
IPin* GetOutPin(IBaseFilter* filter, int n);

// DeleteMediaType (frees the format block, releases pUnk, frees the structure; NULL
// is ignored) is the base classes' own.
