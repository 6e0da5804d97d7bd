// ColorPicker.h: the screen colour picker. CColorPicker freezes the primary screen in a
// top-most window with a cross cursor while CColorWnd floats beside the cursor showing the
// colour under it as a swatch and its hexadecimal value; a left click picks that colour, a
// right click cancels. The picker is made with new and deletes itself when it ends.
//
// Shared with the screenshot program, which builds it with KV_COLOR_PICKER_NO_TRACE defined
// (it writes no trace lines there).
#pragma once

#include <afxwin.h>

// Posted to the window given to CColorPicker::Start: wParam the id given with it, lParam the
// picked colour.
#define WM_COLORPICKED (WM_USER + 111)

// The readout beside the cursor.
class CColorWnd : public CWnd
{
public:
    CColorWnd();
    ~CColorWnd() override;

    // Creates and shows the readout, owned by hOwner (may be NULL).
    BOOL Create(HWND hOwner);
    // Shows the colour beside the cursor point (screen coordinates).
    void Update(COLORREF color, CPoint ptCursor);
    CSize GetTextSize(CDC* pDC, const CString& strText);
    // The rectangle moved to the first of four places around the cursor that lies inside the
    // screen: below right, above right, below left, above left; at the cursor when none does.
    void PlaceNearCursor(CRect& rect) const;
    // " RGB: RRGGBB"
    static CString ColorText(COLORREF color);

    COLORREF m_color;
    int m_cxScreen, m_cyScreen;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CColorPicker : public CWnd
{
public:
    // pResult: the caller's variable that receives the picked colour, or NULL.
    explicit CColorPicker(COLORREF* pResult);
    ~CColorPicker() override;

    // Opens the picker; FALSE (the picker gone) when its window cannot be made. pNotify may
    // be NULL: then only the variable receives the colour.
    BOOL Start(CWnd* pNotify, UINT nNotifyId);
    // The colour shown to the variable and the notify window, then the picker goes.
    void End();
    // The picker goes; nothing written, nothing posted.
    void Cancel();
    void SaveScreen();

    CColorWnd m_wndColor;

protected:
    int m_cxScreen, m_cyScreen;
    CDC m_dcScreen; // the saved screen
    CBitmap m_bmpScreen;
    HGDIOBJ m_hOldBitmap;
    COLORREF* m_pResult;
    HWND m_hNotify;
    UINT m_nNotifyId;

    void PostNcDestroy() override;
    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
