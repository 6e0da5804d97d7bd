// CBCGButton: a push button drawn by the kit (flat, with a hot look while the mouse is on it),
// optionally with a picture beside its text; a check box or radio button of the template
// becomes a button of the kit that keeps its checked state (BM_GETCHECK, BM_SETCHECK) and
// looks pressed while checked. And CBCGURLLinkButton: a link that shows its text underlined in the link colour with a
// hand cursor and opens its address (or its text) when clicked.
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

    // The picture drawn left of the text (centred when there is none), and the one drawn
    // instead while the button is checked; grey 192,192,192 is transparent.
    void SetImage(UINT uiBmpResId);
    void SetCheckedImage(UINT uiBmpResId);

    // What the template made of the button (known once it is subclassed).
    BOOL IsCheckButton() const { return m_bCheckButton; }
    BOOL IsRadioButton() const { return m_bRadioButton; }
    BOOL IsChecked() const { return m_bChecked; }
    // A click on an automatic check box toggles it; on an automatic radio button it checks
    // the button and clears the other radio buttons of its group.
    BOOL IsAutoCheck() const { return m_bAutoCheck; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual void OnDraw(CDC* pDC, const CRect& rect, UINT uiState);
    // The background and the frame of the pressed or hot look, without the text.
    void DrawFace(CDC* pDC, const CRect& rect, UINT uiState);
    virtual CFont* GetTextFont() { return &globalData.fontRegular; }

    // Draws one of the pictures at the left of the rectangle (centred without a text) and
    // takes its room off the rectangle.
    void DrawImage(CDC* pDC, CRect& rectText, BOOL bHasText, BOOL bPressed);

    BOOL m_bHighlighted;
    BOOL m_bTracking;
    CToolTipCtrl* m_pToolTip;
    CString m_strToolTip;
    CBitmap m_bmpImage;
    CBitmap m_bmpChecked;
    BOOL m_bCheckButton;
    BOOL m_bRadioButton;
    BOOL m_bAutoCheck;
    BOOL m_bChecked;

    LRESULT OnGetCheck(WPARAM, LPARAM);
    LRESULT OnSetCheck(WPARAM wParam, LPARAM);
    BOOL OnClicked();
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
