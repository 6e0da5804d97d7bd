// MainFrm.h: Kestrova's main window: a fixed-size frame around the settings view with the
// kit's menu bar, caption bar and status bar. Its window class carries the product title,
// so that other programs can find it.
#pragma once

#include <afxtempl.h>

#include "BCGCB.h"

class CAlarmClock;

class CMainFrame : public CBCGFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // The big text above the view (the settings page shown).
    void SetCaptionText(LPCTSTR pszText);
    // TRUE: out of the way (minimised); FALSE: back and in front.
    void Minimize(BOOL bMinimize);
    // The registered class that shares the base's and has the program's icon and name;
    // NULL when it cannot be made.
    static LPCTSTR RegisterSimilarClass(LPCTSTR pszNewName, LPCTSTR pszBaseName);

    void OnToolsConfigwizard();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnClose();
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    LRESULT OnNewSize(WPARAM wParam, LPARAM lParam);
    void OnViewCaptionBar();
    void OnUpdateViewCaptionBar(CCmdUI* pCmdUI);
    void OnUpdateRecorderStopped(CCmdUI* pCmdUI);
    void OnUpdateRecorderState(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    BOOL m_bIconized;  // the tray icon is present
    BOOL m_bMinimized; // set by Minimize(TRUE)
    BOOL m_bClosing;   // OnClose is closing the program

    CBCGMenuBar m_wndMenuBar;
    CBCGStatusBar m_wndStatusBar;
    CBCGCaptionBar m_wndCaptionBar;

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
