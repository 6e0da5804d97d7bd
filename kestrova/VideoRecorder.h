// VideoRecorder.h: the user interface's one door to the recording engine. It owns the
// recorder object, keeps the recording state as the user interface counts it (0 stopped,
// 1 recording, 2 paused: the recorder object itself counts 0 stopped, 1 paused, 2
// running), and before every start copies the user's options into the recorder.
// Main thread only.
#pragma once

#include <afx.h>

struct IQVScrRec;

class CVideoRecorder
{
public:
    enum State { STOPPED = 0, RECORDING = 1, PAUSED = 2 };

    CVideoRecorder();
    ~CVideoRecorder();
    CVideoRecorder(const CVideoRecorder&) = delete;
    CVideoRecorder& operator=(const CVideoRecorder&) = delete;

    // The recorder object (once); its trace level, codec catalogues and audio devices.
    HRESULT Create();
    HRESULT Init();

    // Recording control. A stop leaves the wrapper stopped even when the recorder reports
    // a failure (whose code it returns).
    HRESULT Start(CString strFile);
    HRESULT Pause();
    HRESULT Resume();
    HRESULT Stop();
    int GetState() const { return m_nState; }

    // Settings and questions passed through to the recorder.
    HRESULT SetVideoCodecName(const char* pszName);
    HRESULT SetAudioCodecName(const char* pszName);
    HRESULT ConfigureVideoCodec(int nCodec, HWND hParent);
    HRESULT SelectRectangle(LONG* pLeft, LONG* pTop, LONG* pRight, LONG* pBottom);
    HRESULT SelectWindow(LONG* pLeft, LONG* pTop, LONG* pRight, LONG* pBottom);
    double GetRealFPS();
    HRESULT SetFollowMouse(BOOL bFollow);
    int GetVideoCodecCount();
    int GetAudioCodecCount();
    HRESULT GetVideoCodecName(CString& strName);
    HRESULT GetAudioCodecName(CString& strName);
    HRESULT GetVideoCodecNameByIndex(int nIndex, CString& strName);
    HRESULT GetAudioCodecNameByIndex(int nIndex, CString& strName);
    // The codec-state texts of the options VideoCodecData and AudioCodecData.
    HRESULT GetVideoCodecData(CString& strData);
    HRESULT GetAudioCodecData(CString& strData);
    HRESULT SetVideoCodecData(CString strData);
    HRESULT SetAudioCodecData(CString strData);
    int GetAudioDeviceCount();
    int GetAudioInputCount(int nDevice);
    HRESULT GetAudioDeviceNameByIndex(int nIndex, CString& strName);
    HRESULT GetAudioInputNameByIndex(int nDevice, int nInput, CString& strName);

    // The recorder object itself, for the engine's own tests; NULL before Create.
    IQVScrRec* Recorder() const { return m_pRecorder; }

private:
    // The options into the recorder's properties, in a fixed order.
    HRESULT SetParams(CString strFile);
    BOOL HaveRecorder() const;

    IQVScrRec* m_pRecorder;
    int m_nState;
};
