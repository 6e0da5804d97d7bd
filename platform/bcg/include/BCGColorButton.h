// CBCGColorButton: a kit button that shows a colour and, when clicked, opens a pop-up palette
// of colour cells in a given number of columns, with an optional "Automatic" entry above them
// and an "Other" entry below that opens the system's colour dialog. A colour chosen there
// becomes the button's colour and the parent gets BN_CLICKED from the button; opening the
// palette, and closing it without a choice (Escape, a click elsewhere), tells the parent
// nothing.
#pragma once
#include "BCGButton.h"
#include <vector>

class CBCGColorPopup;

class CBCGColorButton : public CBCGButton
{
    DECLARE_DYNAMIC(CBCGColorButton)
public:
    CBCGColorButton();
    ~CBCGColorButton() override;

    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color);
    // The palette's colours (the kit's forty by default) and its columns (eight by default).
    void SetColors(const COLORREF* pColors, int nCount);
    const std::vector<COLORREF>& GetColors() const { return m_colors; }
    void SetColumnsNumber(int nColumns);
    int GetColumnsNumber() const { return m_nColumns; }
    void EnableOtherButton(LPCTSTR lpszLabel, BOOL bEnable = TRUE);
    void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
    CString GetOtherLabel() const { return m_strOther; }
    CString GetAutomaticLabel() const { return m_strAutomatic; }
    COLORREF GetAutomaticColor() const { return m_colorAutomatic; }

    // The palette while it is open, or NULL.
    CBCGColorPopup* GetPopup() const { return m_pPopup; }
    // Opens the palette under the button (what a click does).
    void ShowPalette();
    // The palette's answer: a chosen colour, or none (CLR_NONE) when it closed without one.
    virtual void OnPaletteClosed(COLORREF color, BOOL bOther);

protected:
    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
    // The colour a user picks under "Other" (the system's colour dialog); FALSE on Cancel.
    virtual BOOL ChooseOtherColor(COLORREF& color);
    void UpdateColor(COLORREF color);

    COLORREF m_color;
    std::vector<COLORREF> m_colors;
    int m_nColumns;
    CString m_strOther;
    CString m_strAutomatic;
    COLORREF m_colorAutomatic;
    CBCGColorPopup* m_pPopup;
    BOOL m_bNotifying; // the click sent to the parent passes the button by

    BOOL OnClicked();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

// The palette of a colour button: a top-most pop-up below it that holds the mouse until a cell
// is chosen or it is closed. It deletes itself when its window goes.
class CBCGColorPopup : public CWnd
{
public:
    explicit CBCGColorPopup(CBCGColorButton* pButton);

    BOOL Create(CPoint ptTopLeft);
    // The place of an entry in client coordinates: a colour cell by index, or the "Automatic"
    // entry (-1) and the "Other" entry (-2); empty when the palette has no such entry.
    CRect GetEntryRect(int nEntry) const;
    int GetHighlighted() const { return m_nHighlighted; }
    enum { ENTRY_NONE = -3, ENTRY_OTHER = -2, ENTRY_AUTOMATIC = -1 };
    // Closes it with the entry's answer to the button (ENTRY_NONE: no choice).
    void Close(int nEntry);

protected:
    CBCGColorButton* m_pButton;
    CSize m_sizeCell;
    int m_nRows;
    int m_nHighlighted;
    BOOL m_bClosing;

    int EntryAt(CPoint point) const;
    CSize ClientSize() const;
    void DrawEntry(CDC* pDC, int nEntry);
    void PostNcDestroy() override;

    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnCaptureChanged(CWnd* pWnd);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    DECLARE_MESSAGE_MAP()
};
