// AudioPlayer.cpp: the test recording's player.
#include "AudioPlayer.h"

#include <math.h>

#include "AppFiles.h"
#include "AppUtil.h"
#include "AppWindows.h"
#include "SysQueries.h"
#include "EngineMessages.h"
#include "dbg_util.h"
#include "res/resource.h"

// Plays one sound file in a dialog through a DirectShow graph. OnInitDialog prepares the controls
// and calls RunMediaFile, which builds the graph and starts it through OnPlayPause. From then on a
// timer moves the slider and the time, while WindowProc passes scroll messages to the volume or to
// OnSeek and graph messages to OnGraphEvent. m_nState records what Play, Pause and Stop achieved
// and decides the button's icon and its next action. On WM_DESTROY the timer ends and the graph is
// released.
BEGIN_MESSAGE_MAP(CAudioPlayer, CDialog)
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_PLAYER_PLAY, OnPlayPause)
END_MESSAGE_MAP()

namespace
{

const UINT_PTR POSITION_TIMER = 50;
const UINT POSITION_TIMER_MS = 200;
const int PERCENT = 100;
const long SILENT = -10000;
const DWORD STATE_WAIT_MS = 500;
const DWORD DRAG_STATE_WAIT_MS = 10;
const LONGLONG UNITS_PER_MS = 10000;

// A drag of the position slider pauses the graph at its first notification and gives back
// the state it had at its end. One player exists at a time.
BOOL g_bDragArmed = TRUE;
// Written at the first notification of a drag and read at TB_ENDTRACK, so it has to outlast single
// OnSeek calls.
OAFilterState g_nStateBeforeDrag = State_Stopped;

unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

} // namespace

CAudioPlayer::CAudioPlayer(LPCTSTR pszFile, int nVolume, CWnd* pParent)
    : CDialog(IDD_AUDIO_PLAYER, pParent), m_strFile(pszFile), m_hPlayIcon(NULL), m_hPauseIcon(NULL), m_nTimer(0),
      m_nInitialVolume(nVolume), m_nDuration(0), m_nState(STOPPED)
{
}

void CAudioPlayer::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PLAYER_PLAY, m_btnPlay);
    DDX_Control(pDX, IDC_PLAYER_POSITION, m_sliderPosition);
    DDX_Control(pDX, IDC_PLAYER_TIME, m_stcTime);
}

long CAudioPlayer::VolumeForPosition(int nPosition)
{
    // Logarithmic, as IBasicAudio counts in hundredths of a decibel: 100 gives 0, 50 gives -1505
    // (about -15 dB) and 1 gives -10000. Positions below 1 count as 1, since log10 has no value at
    // 0.
    const double dVolume = (log10(static_cast<double>(nPosition < 1 ? 1 : nPosition)) - 2.0) * 5000.0;
    const long nVolume = static_cast<long>(dVolume); // toward zero
    return nVolume < SILENT ? SILENT : nVolume > 0 ? 0 : nVolume;
}

CString CAudioPlayer::FormatTime(LONGLONG nPosition)
{
    // 754000000 units are 75400 ms, thus 75 seconds and "01:15". Minutes run on past an hour: 3725
    // seconds show as "62:05".
    const LONGLONG nSeconds = nPosition / UNITS_PER_MS / 1000;
    CString strTime;
    strTime.Format("%02d:%02d", static_cast<int>(nSeconds / 60), static_cast<int>(nSeconds % 60));
    return strTime;
}

BOOL CAudioPlayer::OnInitDialog()
{
    DbgTrace(3, "[CAudioPlayer::OnInitDialog]");
    CDialog::OnInitDialog();
    m_hPlayIcon = AfxGetApp()->LoadIcon(IDI_PLAY);
    m_hPauseIcon = AfxGetApp()->LoadIcon(IDI_PAUSE);
    m_sliderPosition.SetRange(0, PERCENT);
    m_sliderPosition.SetPos(0);

    // The volume is applied again once the graph plays.
    m_volume.Create(this);
    m_volume.SetPos(m_nInitialVolume);
    // Posted, not sent, so it waits in the queue while OnInitDialog goes on to build the graph.
    // The handle in lParam is how WindowProc tells this slider from the position slider.
    PostMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, m_nInitialVolume), reinterpret_cast<LPARAM>(m_volume.m_hWnd));
    CRect rcFrame;
    // The frame control only marks the place: its rectangle is converted to client coordinates and
    // the volume slider is moved there.
    GetDlgItem(IDC_PLAYER_VOLUME_FRAME)->GetWindowRect(&rcFrame);
    ScreenToClient(&rcFrame);
    m_volume.MoveWindow(&rcFrame);

    m_nState = STOPPED;
    ShowStateIcon();
    RunMediaFile();
    return TRUE;
}

void CAudioPlayer::ShowStateIcon()
{
    m_btnPlay.SetIcon(m_nState == PLAYING ? m_hPauseIcon : m_hPlayIcon);
}

BOOL CAudioPlayer::RunMediaFile()
{
    DbgTrace(3, "[CAudioPlayer::RunMediaFile]");
    // A missing file is no error here: the dialog stays open with its controls disabled and a
    // caption that says so.
    if (m_strFile.IsEmpty() || GetFileAttributes(m_strFile) == INVALID_FILE_ATTRIBUTES) {
        CString strCaption;
        strCaption.LoadString(IDS_PLAYER_NO_FILE);
        SetWindowText(strCaption);
        EnableChildWindows(m_hWnd, FALSE);
        return TRUE;
    }
    SetWindowText(ExtractFileNameFromPath(m_strFile));
    if (FAILED(BuildGraph())) {
        AppShowError(IDS_PLAYER_CANNOT_RUN, MB_OK);
        return FALSE;
    }
    EnableChildWindows(m_hWnd, TRUE);
    // Needs the new graph, because the slider is enabled only if the graph reports a duration.
    ResetPosition();
    if (m_pBasicAudio)
        ApplyVolume();
    // The state is STOPPED at this point, so this acts like a press of the button and starts
    // playback, timer and icon together.
    OnPlayPause();
    return TRUE;
}

// ---- the graph

HRESULT CAudioPlayer::BuildGraph()
{
    DbgTrace(3, "[CAudioPlayer::BuildGraph]");
    // Releases the interfaces of an earlier graph before new ones are stored in the same members.
    FreeGraph();
    HRESULT hr = m_pGraph.CoCreate(CLSID_FilterGraph, IID_IGraphBuilder, CLSCTX_ALL);
    if (SUCCEEDED(hr))
        hr = m_pGraph.QueryInterface(IID_IMediaControl, m_pMediaControl);
    if (SUCCEEDED(hr))
        hr = m_pGraph.QueryInterface(IID_IMediaSeeking, m_pSeeking);
    if (SUCCEEDED(hr))
        hr = m_pGraph.QueryInterface(IID_IMediaEventEx, m_pMediaEvent);
    if (FAILED(hr))
        return hr;
    WCHAR szFile[MAX_PATH] = L"";
    // RenderFile takes a wide path, while the dialog keeps it in the ANSI code page.
    MultiByteToWideChar(CP_ACP, 0, m_strFile, -1, szFile, MAX_PATH);
    hr = m_pGraph->RenderFile(szFile, nullptr);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: RenderFile(): hr=0x%x\n", Hr(hr));
        return hr;
    }
    hr = m_pSeeking->GetDuration(&m_nDuration);
    if (FAILED(hr))
        DbgTrace(2, "  Warning: GetDuration(): hr=0x%x\n", Hr(hr));
    // The graph posts WM_GRAPHNOTIFY from its own threads, which brings the handling of events to
    // the thread of this window.
    hr = m_pMediaEvent->SetNotifyWindow(reinterpret_cast<OAHWND>(m_hWnd), WM_GRAPHNOTIFY, 1);
    if (FAILED(hr))
        DbgTrace(2, "  Warning: SetNotifyWindow(): hr=0x%x\n", Hr(hr));
    hr = m_pGraph.QueryInterface(IID_IBasicAudio, m_pBasicAudio);
    if (FAILED(hr))
        DbgTrace(2, "  Warning: Could not get IID_IBasicAudio: hr=0x%x\n", Hr(hr));
    return hr;
}

void CAudioPlayer::FreeGraph()
{
    // Comes first, since stopping needs m_pMediaControl. Without a graph it returns E_FAIL, which
    // does no harm here.
    Stop();
    m_pMediaEvent.Reset();
    m_pMediaControl.Reset();
    m_pSeeking.Reset();
    m_pBasicAudio.Reset();
    m_pGraph.Reset();
}

HRESULT CAudioPlayer::Play()
{
    if (!m_pMediaControl)
        return E_FAIL;
    HRESULT hr = m_pMediaControl->Run();
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: MediaControl->Run(): hr=0x%x", Hr(hr));
        return hr;
    }
    m_nState = PLAYING;
    return hr;
}

HRESULT CAudioPlayer::Pause()
{
    if (!m_pMediaControl)
        return E_FAIL;
    // Only a playing graph is paused; in the other states the call succeeds and changes nothing.
    if (m_nState != PLAYING)
        return S_OK;
    HRESULT hr = m_pMediaControl->Pause();
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: MediaControl->Pause(): hr=0x%x\n", Hr(hr));
        return hr;
    }
    m_nState = PAUSED;
    return hr;
}

HRESULT CAudioPlayer::Stop()
{
    if (!m_pMediaControl)
        return E_FAIL;
    if (m_nState == STOPPED)
        return S_OK;
    HRESULT hr = m_pMediaControl->Stop();
    // A failure is only logged. The state still becomes STOPPED, so the next press of the button
    // tries to run the graph.
    if (FAILED(hr))
        DbgTrace(2, "  Error: MediaControl->Stop(): hr=0x%x\n", Hr(hr));
    m_nState = STOPPED;
    return S_OK;
}

void CAudioPlayer::StopAndRewind()
{
    if (!m_pMediaControl || !m_pSeeking)
        return;
    // A graph does not stop by itself at the end of the file, so it is stopped before the position
    // goes back to the start.
    Stop();
    OAFilterState state;
    // Gives the graph up to 500 ms to complete the change of state before the seek.
    HRESULT hr = m_pMediaControl->GetState(STATE_WAIT_MS, &state);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: MediaControl->GetState(): hr=0x%x", Hr(hr));
        return;
    }
    LONGLONG nStart = 0;
    hr = m_pSeeking->SetPositions(&nStart, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
    if (FAILED(hr))
        DbgTrace(1, "  Error: MediaSeeking->SetPositions(): hr=0x%x", Hr(hr));
}

// ---- position and time

void CAudioPlayer::ResetPosition()
{
    m_sliderPosition.SetPos(0);
    m_stcTime.SetWindowText(_T("00:00"));
    LONGLONG nDuration = 0;
    m_sliderPosition.EnableWindow(m_pSeeking && SUCCEEDED(m_pSeeking->GetDuration(&nDuration)) && nDuration > 0);
}

int CAudioPlayer::GetPositionPercent(LONGLONG* pPosition)
{
    LONGLONG nPosition = 0;
    // The test for 0 guards the division below. On -1 the caller's position is left untouched.
    if (!m_pSeeking || FAILED(m_pSeeking->GetCurrentPosition(&nPosition)) || m_nDuration == 0)
        return -1;
    *pPosition = nPosition;
    // 15 seconds of 60 are 150000000 * 100 / 600000000 = 25. Multiplying first keeps the integer
    // division from giving 0.
    return static_cast<int>(nPosition * PERCENT / m_nDuration);
}

void CAudioPlayer::UpdateTime(LONGLONG nPosition)
{
    // A position of 0 stands for "ask the graph"; OnPlayPause uses it that way after a pause.
    if (nPosition == 0 && (!m_pSeeking || FAILED(m_pSeeking->GetCurrentPosition(&nPosition))))
        return;
    const CString strTime = FormatTime(nPosition);
    CString strShown;
    m_stcTime.GetWindowText(strShown);
    // The timer calls this five times a second but the text changes once a second; the comparison
    // avoids needless repainting.
    if (strShown != strTime)
        m_stcTime.SetWindowText(strTime);
}

void CAudioPlayer::ApplyVolume()
{
    m_pBasicAudio->put_Volume(VolumeForPosition(m_volume.GetPos()));
}

void CAudioPlayer::KillPositionTimer()
{
    if (m_nTimer) {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
}

void CAudioPlayer::OnPlayPause()
{
    HRESULT hr;
    if (m_nState == PLAYING) {
        KillPositionTimer();
        hr = Pause();
        UpdateTime(0);
    } else {
        hr = Play();
        // Ends a timer that may still run, so that m_nTimer stands for the only one.
        KillPositionTimer();
        m_nTimer = SetTimer(POSITION_TIMER, POSITION_TIMER_MS, NULL);
    }
    if (SUCCEEDED(hr))
        ShowStateIcon();
}

void CAudioPlayer::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != POSITION_TIMER) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    LONGLONG nPosition = 0;
    const int nPercent = GetPositionPercent(&nPosition);
    if (nPercent >= 0)
        UpdateTime(nPosition);
    m_sliderPosition.SetPos(m_nDuration != 0 ? nPercent : 0);
}

void CAudioPlayer::OnSeek(UINT nCode)
{
    if (!m_pSeeking || !m_pMediaControl)
        return;
    const int nPercent = m_sliderPosition.GetPos();
    if (g_bDragArmed) {
        // Goes straight to the graph and not through Pause(), so m_nState and the icon keep
        // showing the state before the drag. A drag during playback saves State_Running, pauses
        // once, seeks at each notification and runs again at TB_ENDTRACK.
        m_pMediaControl->GetState(DRAG_STATE_WAIT_MS, &g_nStateBeforeDrag);
        m_pMediaControl->Pause();
        g_bDragArmed = FALSE;
    }
    LONGLONG nPosition = m_nDuration * nPercent / PERCENT;
    m_pSeeking->SetPositions(&nPosition, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
    if (nCode == TB_ENDTRACK) {
        // A graph that was paused before the drag needs neither call: it is paused already.
        if (g_nStateBeforeDrag == State_Stopped)
            m_pMediaControl->Stop();
        else if (g_nStateBeforeDrag == State_Running)
            m_pMediaControl->Run();
        g_bDragArmed = TRUE;
    }
    UpdateTime(nPosition);
}

void CAudioPlayer::OnGraphEvent()
{
    if (!m_pMediaEvent)
        return;
    long nCode = 0;
    LONG_PTR nParam1 = 0, nParam2 = 0;
    // One message can stand for several events, so the queue is emptied. The timeout of 0 keeps
    // the window from waiting; GetEvent fails once nothing is left.
    while (m_pMediaEvent && SUCCEEDED(m_pMediaEvent->GetEvent(&nCode, &nParam1, &nParam2, 0))) {
        if (nCode == EC_COMPLETE) {
            KillPositionTimer();
            // Sets m_nState to STOPPED, which ShowStateIcon reads below to bring back the play
            // icon.
            StopAndRewind();
            ResetPosition();
            ShowStateIcon();
        }
        // Each event fetched is given back, as its parameters may own memory.
        m_pMediaEvent->FreeEventParams(nCode, nParam1, nParam2);
    }
}

LRESULT CAudioPlayer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        // At WM_DESTROY the window handle still exists, which KillTimer needs and to which the
        // graph sends its notifications.
        KillPositionTimer();
        FreeGraph();
        break;
    case WM_HSCROLL:
        if (reinterpret_cast<HWND>(lParam) == m_volume.GetSafeHwnd()) {
            if (m_pBasicAudio)
                ApplyVolume();
        } else {
            OnSeek(LOWORD(wParam));
        }
        break;
    case WM_GRAPHNOTIFY:
        OnGraphEvent();
        break;
    default:
        break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
