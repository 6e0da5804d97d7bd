// CGenericSelector: the common part of the screen-area selectors. The user picks the area
// over a frozen picture of the whole virtual screen: a top-most popup "Selection" covers
// every monitor and shows the snapshot taken just before it appeared, so nothing moves
// while the user selects. A selector that completes writes the chosen rectangle, in screen
// coordinates, into the recorder's Left, Top, Right and Bottom and deletes itself; one that
// is cancelled (Escape, a right click) deletes itself and writes nothing.
//
// A selector is made with new and owns itself from Open on; Run is the recorder's modal
// step around it.
#pragma once

#include <afxwin.h>

#include <optional>

#include "IQVScrRec.h"

class CGenericSelector : public CWnd
{
public:
    explicit CGenericSelector(IQVScrRec* pRecorder);
    ~CGenericSelector() override;

    // Opens the selector and runs the thread's messages (all waiting ones, then 10 ms of
    // sleep) until its window is gone: completed, cancelled or never made.
    static void Run(CGenericSelector* pSelector);

    virtual HCURSOR LoadSelectorCursor() = 0;
    // Creates the selection window over the virtual screen, takes the snapshot, shows the
    // window and makes it the active and foreground window. NULL when the window cannot
    // be made: the selection is then cancelled (and the selector gone).
    virtual HWND Open();
    // The rectangle in client coordinates: to the recorder in screen coordinates, then the
    // selector deletes itself.
    virtual BOOL Finish(LONG left, LONG top, LONG right, LONG bottom);
    virtual BOOL Cancel();

protected:
    void TakeSnapshot();
    // A window ended from outside (the system's close keys) takes its selector with it.
    void PostNcDestroy() override;

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnRButtonUp(UINT nFlags, CPoint point);

    // The virtual screen when the selector was made.
    int m_nVirtualWidth;
    int m_nVirtualHeight;
    int m_nVirtualLeft;
    int m_nVirtualTop;
    CBitmap m_bmpSnapshot;
    CDC m_dcSnapshot;                               // holds the snapshot; drag frames are drawn into it too
    std::optional<CSelectGuard> m_snapshotSelected; // puts the context's own bitmap back
    IQVScrRec* m_pRecorder;                         // not owned
    BOOL m_bDeleting;                               // the window ends because the selector does

    DECLARE_MESSAGE_MAP()
};
