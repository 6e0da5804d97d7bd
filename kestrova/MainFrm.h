// MainFrm.h: Kestrova's main window: a fixed-size frame around the settings view with the
// kit's menu bar, tool bar, caption bar and status bar. Its window class carries the
// product title, so that other programs can find it. Every way of controlling a recording
// ends in its few recording methods.
//
// The implementation is split by concern:
//   MainFrm.cpp           window class, bars, layout, activation, closing, command enabling
//   MainFrmTray.cpp       minimising to the tray, the tray icon and its menu, caption buttons
//   MainFrmRecord.cpp     starting, pausing, stopping, few frames, the 100 ms timer and
//                         watch-and-decide, the recording engine's messages
//   MainFrmRemote.cpp     remote control by WM_COPYDATA, the global hot keys
//   MainFrmScreen.cpp     the screen area commands and screenshots
//   MainFrmSchedule.cpp   the schedule's alarms
//   MainFrmLaunch.cpp     the companion programs, the tool dialogs and wizards, playing the
//                         current file, restoring settings and components, help
#pragma once

#include <afxtempl.h>

#include "BCGCB.h"

class CControlPanel;
class CAlarmClock;
struct ScreenGrabState;

class CMainFrame : public CBCGFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // The big text above the view (the settings page shown).
    void SetCaptionText(LPCTSTR pszText);
    // TRUE: out of the way (to the tray with option IconizeWhenMinimize, else minimised);
    // FALSE: the tray icon goes, the window comes back and to the front.
    void Minimize(BOOL bMinimize);
    // The registered class that shares the base's and has the program's icon and name;
    // NULL when it cannot be made.
    static LPCTSTR RegisterSimilarClass(LPCTSTR pszNewName, LPCTSTR pszBaseName);

    // Recording control. bTest marks the video page's test recording: no overwrite
    // question, no follow-mouse, no watch-and-decide, no document opened at the end.
    void StartRecording(CString strPath, BOOL bTest);
    void StopRecording();
    void PauseRecording();
    void ResumeRecording();
    void OnFileStartRecord();
    void OnFileStopRecord();
    void OnFilePauseResume();
    void OnFileStartPaused();
    void OnFileFewFrames();

    // The screen area.
    void OnScreenSelectRectangle();
    void OnScreenSelectWindow();
    void OnScreenShow();
    // ScreenshotCount pictures of the area.
    void OnSnapshot();

    // The configuration wizard and the video and audio wizards chosen in it; the conversion
    // dialog on the current document; the FTP upload manager (MainFrmLaunch.cpp).
    void OnToolsConfigwizard();
    void OnToolsConvert();
    void OnToolsPublish();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL DestroyWindow() override;
    BOOL OnShowPopupMenu(CBCGPopupMenu* pMenuPopup) override;

    // Window, bars and layout.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL CreateToolBar();
    void OnClose();
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    LRESULT OnNewSize(WPARAM wParam, LPARAM lParam);
    void OnViewCaptionBar();
    void OnUpdateViewCaptionBar(CCmdUI* pCmdUI);
    void OnViewCustomize();
    LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnCustomizeToolbar(WPARAM wParam, LPARAM lParam);
    void OnUpdateRecorderStopped(CCmdUI* pCmdUI);
    void OnUpdateRecorderRunning(CCmdUI* pCmdUI);
    void OnUpdateRecorderPaused(CCmdUI* pCmdUI);
    void OnUpdateRecorderState(CCmdUI* pCmdUI);

    // Tray and caption buttons.
    void SysTrayNotify(DWORD dwMessage);
    void RemoveFromSysTray();
    void ShowSysTrayMenu();
    LRESULT OnSysTray(WPARAM wParam, LPARAM lParam);
    void OnRestore();
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnSysCommand(UINT nID, LPARAM lParam);

    // Recording.
    void OnTimer(UINT_PTR nIDEvent);
    void CheckScreenChanges();
    LRESULT RecordingComplete(WPARAM wParam, LPARAM lParam);
    LRESULT RecordingError(WPARAM wParam, LPARAM lParam);
    LRESULT OnStopRecord(WPARAM wParam, LPARAM lParam);
    LRESULT OnCodecStateError(WPARAM wParam, LPARAM lParam);

    // Remote control and hot keys.
    LRESULT OnSvctlCmd(WPARAM wParam, LPARAM lParam);
    LRESULT OnScreenArea(WPARAM wParam, LPARAM lParam);
    LRESULT OnHotkey(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // The recorder's state as the user interface counts it: 0 stopped, 1 recording, 2 paused.
    static int RecorderState();

    // The remote commands, one handler each; FALSE refuses the argument.
    struct RemoteCommand;
    static const RemoteCommand REMOTE_COMMANDS[];
    BOOL RemoteStart(const CString& strArgument);
    BOOL RemoteStop(const CString& strArgument);
    BOOL RemotePause(const CString& strArgument);
    BOOL RemoteExit(const CString& strArgument);
    BOOL RemoteHide(const CString& strArgument);
    BOOL RemoteShow(const CString& strArgument);
    BOOL RemoteSound(const CString& strArgument);
    BOOL RemoteAddSeqNum(const CString& strArgument);
    BOOL RemoteSetRect(const CString& strArgument);
    BOOL RemoteSetPath(const CString& strArgument);
    BOOL RemoteSetFps(const CString& strArgument);

    // The area of the next recording; FALSE (after asking whether to pick one now) when
    // it is empty.
    BOOL CheckScreenArea(RECT& rcArea);
    void ResetCountdowns();
    void SelectArea(BOOL bWindow);

public:
    BOOL m_bIconized; // the tray icon is present

protected:
    BOOL m_bMinimized; // set by Minimize(TRUE)
    BOOL m_bClosing;   // OnClose is closing the program
    CControlPanel* m_pControlPanel;
    UINT m_nPanKeys; // option PanKeys at the start: 1 Ctrl, 2 Shift, 4 Alt, 8 always
    BOOL m_bTest;    // the running recording is the video page's test

    int m_nStillCountdown;  // ticks of an unchanged screen before watch-and-decide pauses
    int m_nChangeCountdown; // changed ticks before it resumes
    ScreenGrabState* m_pGrabState;
    CPoint m_ptLastCursor; // the mouse at the last follow step

    CBCGMenuBar m_wndMenuBar;
    CBCGStatusBar m_wndStatusBar;
    CBCGToolBar m_wndToolBar;
    CBCGCaptionBar m_wndCaptionBar;

    // ---- Launchers and other commands (MainFrmLaunch.cpp) --------------------------------
protected:
    void OnToolsPellwick();
    void OnToolsZemblin();
    void OnToolsScreenshots();
    void OnToolsDebug();
    void OnToolsRestoreDefaultSettings();
    void OnToolsRestoreCorruptedComponents();
    void OnFilePlay();
    void OnUpdateFilePlay(CCmdUI* pCmdUI);
    void OnHelpSendbugreport();
    void OnHelpContent();
    void OnHelpUsing();
    void OnHelpPerformance();
    void OnHelpTroubleshooting();
    void OnHelpQuickStart();
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    LRESULT OnRestartWindows(WPARAM wParam, LPARAM lParam);

private:
    // The path of the current document; empty without one.
    CString GetDocumentPath();
    void ShowHelpTopic(DWORD nContext);

    // ---- The schedule (MainFrmSchedule.cpp) ---------------------------------------------
public:
    // Every timer of option Shedule as a pair of alarms, armed for the times to come; TRUE.
    BOOL SetAlarms();
    // Stops and frees every alarm.
    void RemoveAllAlarms();

protected:
    void OnToolsTimer();
    LRESULT OnAlarmClock(WPARAM wParam, LPARAM lParam);

private:
    // The alarms anew from the option, armed for the times after tSince (see
    // PlanSheduleAlarms).
    void ArmAlarms(const CTime& tSince);
    // The schedule's alarm that a WM_ALARMCLOCK names (the alarm and its own user data),
    // or NULL: the message may be stale, or not the schedule's at all.
    CAlarmClock* FindSheduleAlarm(WPARAM wParam, LPARAM lParam) const;

    // One timer of the schedule: its position in the text and its two alarms.
    struct AlarmEntry {
        int nIndex;
        CAlarmClock* pStart;
        CAlarmClock* pStop;
    };
    CList<AlarmEntry, const AlarmEntry&> m_Alarms;
    BOOL m_bSheduleDlgOpen = FALSE;
    // Alarms that fall due while the schedule dialog is open wait for it to close: whether
    // one did, and the earliest moment from which the alarms are then armed again.
    BOOL m_bAlarmsWaiting = FALSE;
    CTime m_tAlarmsWaitingSince;
};
