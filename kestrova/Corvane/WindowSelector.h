// CWindowSelector: the user points at a window over the frozen screen and clicks. The
// candidates are gathered once, when the selector opens: every visible window, each child
// before its parent and siblings top first, with the client area of a scrolled window
// before its whole rectangle. The program's own main window (its class is the
// application's title) is never offered, nor a minimised or untitled top-level window.
// The rectangle under the pointer is framed in white; a click takes it.
#pragma once

#include <memory>

#include "GenericSelector.h"

class CWindowSelector : public CGenericSelector
{
public:
    explicit CWindowSelector(IQVScrRec* pRecorder);
    ~CWindowSelector() override;

    // The recorder's window selection: runs a new selector for it to its end.
    static void Select(IQVScrRec* pRecorder) { Run(new CWindowSelector(pRecorder)); }

    HCURSOR LoadSelectorCursor() override;
    // Gathers the candidates, then the base's Open.
    HWND Open() override;

    struct Candidate {
        RECT rect; // screen coordinates
        std::unique_ptr<Candidate> pNext;
    };
    // Walks a window and the siblings after it; depth 1 is the desktop's children.
    void CollectWindows(HWND hFirst, int nDepth);
    void AddWindowRects(HWND hWnd, DWORD dwStyle);
    // The first candidate that holds the point (edges included), or NULL; without one the
    // rectangle is the primary screen's.
    const Candidate* FindWindowRect(POINT point, RECT* pRect) const;

protected:
    void Append(const RECT& rect);
    // The white frame around the rectangle (client coordinates), on the window and in the
    // snapshot, in place of the previous one.
    void DrawFrame(const RECT& rect);

    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);

    std::unique_ptr<Candidate> m_pFirst;
    Candidate* m_pLast;
    BOOL m_bFramed;
    RECT m_rcFramed; // client coordinates
    CBrush m_brFrame;

    DECLARE_MESSAGE_MAP()
};
