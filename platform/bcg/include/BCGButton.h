// CBCGButton: a push button drawn by the kit (flat, with a hot look while the mouse is on it),
// with an optional picture beside its text (or alone): the normal image, a hot image while the
// mouse is over the button and a disabled one (else the normal image greyed) while it is
// disabled, and one drawn instead while the button is checked. Bitmaps show grey 192,192,192 as
// transparent. A check box or radio button of the template becomes a button of the kit that
// keeps its checked state (BM_GETCHECK, BM_SETCHECK) and looks pressed while checked. And
// CBCGURLLinkButton: a link that shows its text underlined in the link colour with a hand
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

    // The picture, replacing the one before. bAutoDestroy: the handles given are the button's
    // to free (it keeps copies of its own either way). A NULL normal image removes the picture.
    void SetImage(HBITMAP hBitmap, BOOL bAutoDestroy = TRUE, HBITMAP hBitmapHot = NULL, HBITMAP hBitmapDisabled = NULL);
    void SetImage(HICON hIcon, BOOL bAutoDestroy = TRUE, HICON hIconHot = NULL, HICON hIconDisabled = NULL);
    // Bitmap resources of the program (0: none).
    void SetImage(UINT uiBmpResId, UINT uiBmpHotResId = 0, UINT uiBmpDsblResID = 0);
    // The picture drawn instead of the normal one while the button is checked (0: none).
    void SetCheckedImage(UINT uiBmpResId);
    BOOL HasImage() const { return m_Images[IMAGE_NORMAL].m_hImageList != NULL; }
    CSize GetImageSize() const { return m_sizeImage; }

    BOOL m_bTopImage;   // the picture above the text (else left of it)
    BOOL m_bRightImage; // the picture right of the text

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
    // The size of the picture and the text together.
    CSize GetContentSize(CDC* pDC);
    // Where the picture and the text go in rect, the pair centred (a check box's or radio
    // button's picture at the left edge, its text after it).
    void LayOutContent(CDC* pDC, const CRect& rect, CRect& rectImage, CRect& rectText);
    void DrawImage(CDC* pDC, const CRect& rectImage, UINT uiState);
    void ClearImages();

    enum { IMAGE_NORMAL, IMAGE_HOT, IMAGE_DISABLED, IMAGE_CHECKED, IMAGE_STATES };
    CImageList m_Images[IMAGE_STATES];
    CSize m_sizeImage;
    BOOL m_bHighlighted;
    BOOL m_bTracking;
    CToolTipCtrl* m_pToolTip;
    CString m_strToolTip;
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
