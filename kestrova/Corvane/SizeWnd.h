// CSizeWnd: the little label that shows the size of the rectangle being dragged ("%dx%d"),
// centred in it. It belongs to the rectangle selector and passes its keys on to it, so
// that Escape cancels also while the label has the focus.
#pragma once

#include <afxwin.h>

class CSizeWnd : public CWnd
{
public:
    CSizeWnd();

    // The label as a hidden top-most popup owned by the selection window.
    BOOL Create(CWnd* pOwner);
    // Shows the size of the rectangle (screen coordinates) in the middle of it.
    void ShowSize(const RECT& rect);

protected:
    void OnPaint();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);

    int m_nWidth;
    int m_nHeight;
    CString m_strText;

    DECLARE_MESSAGE_MAP()
};
