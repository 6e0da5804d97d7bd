// AudioPlayer.h: the small "Player" that plays the audio wizard's test recording: it renders
// the file with a DirectShow graph and starts at once; a play/pause button, a position slider
// with the running time and a volume slider. User-interface thread only; the graph's events
// arrive as WM_GRAPHNOTIFY and a 200 ms timer follows the position.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <streams.h>

#include "SliderCtrlEx.h"
#include "VolumeCtrl.h"
#include "dsbase/comptr.h"

class CAudioPlayer : public CDialog
{
public:
    enum State { STOPPED = 0, PAUSED = 1, PLAYING = 2 };

    CAudioPlayer(LPCTSTR pszFile, int nVolume, CWnd* pParent);

    // The playback volume for a position 1..100 of the volume slider, in hundredths of a
    // decibel (0 full, -10000 silent).
    static long VolumeForPosition(int nPosition);
    // "mm:ss" of a position in 100-ns units.
    static CString FormatTime(LONGLONG nPosition);

    int GetState() const { return m_nState; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR nIDEvent);
    void OnPlayPause();
    DECLARE_MESSAGE_MAP()

    BOOL RunMediaFile();
    HRESULT BuildGraph();
    void FreeGraph();
    HRESULT Play();
    HRESULT Pause();
    HRESULT Stop();
    void StopAndRewind();
    void ResetPosition();
    void UpdateTime(LONGLONG nPosition);
    int GetPositionPercent(LONGLONG* pPosition);
    void ApplyVolume();
    void OnSeek(UINT nCode);
    void OnGraphEvent();
    void KillPositionTimer();
    void ShowStateIcon();

    CString m_strFile;
    HICON m_hPlayIcon;
    HICON m_hPauseIcon;
    UINT_PTR m_nTimer;
    CVolumeCtrl m_volume;
    int m_nInitialVolume;
    ComPtr<IGraphBuilder> m_pGraph;
    ComPtr<IMediaSeeking> m_pSeeking;
    ComPtr<IMediaControl> m_pMediaControl;
    ComPtr<IMediaEventEx> m_pMediaEvent;
    ComPtr<IBasicAudio> m_pBasicAudio;
    LONGLONG m_nDuration;
    int m_nState;
    CButton m_btnPlay;
    CSliderCtrlEx m_sliderPosition;
    CStatic m_stcTime;
};
