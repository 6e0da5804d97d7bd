// CBCGButton: a push button drawn by the kit (flat, with a hot look while the mouse is on it),
// and CBCGURLLinkButton: a link that shows its text underlined in the link colour with a hand
// cursor and opens its address (or its text) when clicked.
#pragma once
#include "BCGVisualManager.h"

class CBCGButton : public CButton
{
    DECLARE_DYNAMIC(CBCGButton)
public:
    CBCGButton();

    void SetTooltip(LPCTSTR lpszToolTipText);
    // Resizes the button to its text (with a small margin); the place stays.
    virtual CSize SizeToContent(BOOL bCalcOnly = FALSE);
    BOOL IsHighlighted() const { return m_bHighlighted; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual void OnDraw(CDC* pDC, const CRect& rect, UINT uiState);
    // The background and the frame of the pressed or hot look, without the text.
    void DrawFace(CDC* pDC, const CRect& rect, UINT uiState);
    virtual CFont* GetTextFont() { return &globalData.fontRegular; }

    BOOL m_bHighlighted;
    BOOL m_bTracking;
    CToolTipCtrl* m_pToolTip;
    CString m_strToolTip;

    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

class CBCGURLLinkButton : public CBCGButton
{
    DECLARE_DYNAMIC(CBCGURLLinkButton)
public:
    CBCGURLLinkButton();

    void SetURL(LPCTSTR lpszURL) { m_strURL = lpszURL; }
    void SetURLPrefix(LPCTSTR lpszPrefix) { m_strPrefix = lpszPrefix; }
    CString GetURL() const { return m_strURL; }
    // What a click opens: the prefix and the address, or the text when no address was set.
    CString GetTarget() const;

protected:
    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
    CFont* GetTextFont() override { return &globalData.fontUnderline; }
    virtual BOOL OnOpenURL();

    CString m_strURL;
    CString m_strPrefix;
    BOOL m_bVisited;

    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    BOOL OnClicked();
    DECLARE_MESSAGE_MAP()
};
