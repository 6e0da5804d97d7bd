// CBCGCaptionBar: a bar with a large bold text across the frame (left, centred or right),
// drawn by the visual manager.
#pragma once
#include "BCGVisualManager.h"
#include <afxext.h>

class CBCGCaptionBar : public CControlBar
{
    DECLARE_DYNAMIC(CBCGCaptionBar)
public:
    enum BarElementAlignment { ALIGN_INVALID, ALIGN_LEFT, ALIGN_RIGHT, ALIGN_CENTER };

    CBCGCaptionBar();
    // dwStyle: window styles plus the side (CBRS_ALIGN_*; the top when none); nHeight -1: from the font.
    BOOL Create(DWORD dwStyle, CWnd* pParentWnd, UINT uID, int nHeight = -1);
    void SetText(const CString& strText, BarElementAlignment align = ALIGN_LEFT);
    void RemoveText() { SetText(CString(), m_textAlignment); }
    CString GetText() const { return m_strText; }
    BarElementAlignment GetAlignment() const { return m_textAlignment; }
    void SetFlatBorder(BOOL bFlat = TRUE);
    void SetBorderSize(int nSize);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

protected:
    CString m_strText;
    BarElementAlignment m_textAlignment;
    int m_nHeight;
    int m_nBorderSize;
    BOOL m_bFlatBorder;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnSetText(WPARAM, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
