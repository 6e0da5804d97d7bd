// AudioRecorder.h: the small graphs of the audio set-up wizard. The level graph ("dummy")
// captures from one device and input into the volume meter and a Null Renderer, so that the
// wizard sees the input level; the recording graph captures through the meter and the WAV
// writer into a file. Every graph captures 16-bit mono at 44100 Hz with 100 ms buffers.
// User-interface thread only; the level readings (WM_VOLUMELEVEL) and the graph's events
// (WM_GRAPHNOTIFY of EngineMessages.h) reach the window given to Start as posted messages.
#pragma once

#include <afx.h>

#include <streams.h>

#include "Bstr.h"
#include "EngineMessages.h"
#include "dsbase/comptr.h"

class CVolumeMeterFilter;

class CAudioRecorder
{
public:
    CAudioRecorder();
    ~CAudioRecorder();
    CAudioRecorder(const CAudioRecorder&) = delete;
    CAudioRecorder& operator=(const CAudioRecorder&) = delete;

    void put_AudioFile(LPCTSTR pszFile);
    void put_AudioDeviceName(LPCTSTR pszName);
    void put_AudioInputName(LPCTSTR pszName);
    void put_AudioVolume(double dVolume);

    // Builds, configures and runs a graph (dummy: the level graph).
    HRESULT Start(HWND hWnd, BOOL bDummy);
    // Stops the graph (the WAV header is written) and clears everything set.
    HRESULT Stop();
    HRESULT BuildGraph(BOOL bDummy);
    HRESULT AddVolumeMeterFilter();
    HRESULT AddWavDestFilter();
    HRESULT Configure();
    void Clear();
    void FreeGraph();

    BOOL HasGraph() const { return m_pGraph != nullptr; }
    double GetVolume() const { return m_dVolume; }
    IAMAudioInputMixer* GetInputMixer() const { return m_pInputMixer.Get(); }
    // The wizard changes the level of a running graph directly.
    double m_dVolume;

private:
    CVolumeMeterFilter* m_pMeter; // the meter object, for its target window; not owning
    int m_nBytesPerSample;
    int m_nRateIndex;
    int m_nChannels;
    int m_nBufferMs;
    CBstr m_bstrAudioFile;
    CBstr m_bstrDeviceName;
    CBstr m_bstrInputName;
    ComPtr<IGraphBuilder> m_pGraph;
    ComPtr<IMediaControl> m_pMediaControl;
    ComPtr<IBaseFilter> m_pAudioSource;
    ComPtr<IBaseFilter> m_pVolumeMeter;
    ComPtr<IBaseFilter> m_pWavDest;
    ComPtr<IBaseFilter> m_pFileWriter;
    ComPtr<IBaseFilter> m_pNullRenderer;
    ComPtr<IMediaEventEx> m_pMediaEvent;
    ComPtr<IAMAudioInputMixer> m_pInputMixer;

    HRESULT ConnectFilters(IBaseFilter* pFrom, IBaseFilter* pTo, BOOL bIntelligent, const char* pszError);
};
