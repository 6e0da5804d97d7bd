// AudioDevices: the recorder's list of audio capture devices, each with the names
// of its inputs and the input that is enabled now.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <streams.h>

#include <functional>

// The input pins of an audio capture filter: add gets the name of each input whose
// information can be read, in pin order; *selected becomes the position (among all
// input pins) of the last one whose mixer reports itself enabled, 0 when none.
// comboForm chooses the trace texts of the combo-box helpers.
HRESULT ListAudioInputs(IBaseFilter* filter, int* selected, BOOL comboForm,
                        const std::function<void(const CString&)>& add);

struct AudioDevice {
    AudioDevice() = default;
    AudioDevice(const AudioDevice& other);
    AudioDevice& operator=(const AudioDevice& other);

    CString strName;        // friendly name
    CStringArray inputs;    // input pin names, in pin order
    int nSelectedInput = 0; // the last input whose mixer reports itself enabled
};

class CAudioDevices
{
public:
    CAudioDevices();
    ~CAudioDevices();

    // Empties the list and fills it with every capture device and its inputs.
    HRESULT Enum();
    void Free();
    // Appends the names of the filter's input pins; *selected is the enabled one.
    HRESULT EnumAudioInputs(IBaseFilter* filter, int* selected, CStringArray& names);

    INT_PTR GetSize() const { return m_devices.GetSize(); }
    const AudioDevice& operator[](INT_PTR i) const { return m_devices[i]; }

private:
    CArray<AudioDevice, const AudioDevice&> m_devices;
};
