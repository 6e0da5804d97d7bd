// ControlPanel.h: the small top-most window that floats beside the recorded area while a
// recording runs: stop, pause/resume, few frames, watch-and-decide and screenshot buttons,
// and the elapsed time. A click would make it the active window, so each recording button
// first gives the foreground back to the window that was in front at the start.
#pragma once

#include <afxwin.h>

#include "BCGCB.h"

class CMainFrame;

class CControlPanel : public CDialog
{
public:
    // The panel's outer size as its placement counts it.
    static const int PANEL_WIDTH = 200;
    static const int PANEL_HEIGHT = 32;

    explicit CControlPanel(CMainFrame* pFrame);
    ~CControlPanel() override;

    // Where the panel goes: above the area, else below, to the left, to the right; FALSE
    // (and the position 0, 0) when none has room.
    BOOL CalcWindowPos(RECT rcArea);
    // Remembers the window in front, makes the panel and shows it at the position.
    BOOL ShowPanel(HWND hwndForeground);
    void OffsetPanel(int dx, int dy);
    // The recording time as "hh:mm:ss.hh".
    void ShowTime(DWORD dwMilliseconds);
    static CString FormatTime(DWORD dwMilliseconds);
    // The buttons follow the recording state.
    void UpdateButtons();

    CPoint GetPanelPos() const { return m_ptPos; }

    // The frame's timer runs watch-and-decide while it is on.
    BOOL m_bWatchAndDecide;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnInitDialog() override;
    void OnCmdStop();
    void OnCmdPauseResume();
    void OnCmdFewFrames();
    void OnCmdWatchAndDecide();
    void OnCmdScreenshot();
    void OnUpdateFewFrames(CCmdUI* pCmdUI);
    void OnUpdateWatchAndDecide(CCmdUI* pCmdUI);
    void OnUpdateAlways(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void RestoreForegroundWindow();

    HWND m_hwndForeground;
    CPoint m_ptPos;
    CBCGToolBar m_wndToolBar;
    CMainFrame* m_pFrame;
};
