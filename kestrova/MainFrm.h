// MainFrm.h: Kestrova's main window: a fixed-size frame around the settings view with the
// kit's menu bar, caption bar and status bar. Its window class carries the product title,
// so that other programs can find it.
#pragma once

#include "BCGCB.h"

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
};
