// ShapeEditSheet.h: the note editor, a modeless property sheet ("Notes Editor") that edits one
// note live: every change on its pages goes to the note at once and the note repaints. Its
// pages: Text (text, font, colour, alignment), Size (width, height and both at once) and
// View (kind of note, colours, border, picture). A note makes its editor on its first edit and
// keeps it; closing the editor's window ends the edit.
#pragma once

#include <afxdlgs.h>

#include "GenericPage.h"

class CShape;

// The Text page.
class CShapeTextPage : public CGenericPage
{
    DECLARE_DYNAMIC(CShapeTextPage)
public:
    CShapeTextPage();
    CString m_strText;
    CFont m_font;
    COLORREF m_crText;
    void SetTextFont(const LOGFONT& lf);
    // The values into the controls, when the page has its window.
    void Refresh();
    void UpdateToolTips() override;

protected:
    BOOL m_bFilling; // the edit is being filled: its changes are not the user's
    BOOL OnInitDialog() override;
    void OnChangeEditText();
    void OnBtnAlignLeft();
    void OnBtnAlignCenter();
    void OnBtnAlignRight();
    void OnBtnFont();
    void Align(int nAlign);
    DECLARE_MESSAGE_MAP()
};

// The Size page.
class CShapeSizePage : public CGenericPage
{
    DECLARE_DYNAMIC(CShapeSizePage)
public:
    CShapeSizePage();
    int m_nHorzScale;
    int m_nVertScale;
    int m_nProportional; // the size slider's place: the mean of both scales
    CSliderCtrl m_wndWidth, m_wndHeight, m_wndSize;
    void Refresh();
    void UpdateToolTips() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnBtnReset();
    void ApplySize();
    DECLARE_MESSAGE_MAP()
};

// The View page.
class CShapeViewPage : public CGenericPage
{
    DECLARE_DYNAMIC(CShapeViewPage)
public:
    CShapeViewPage();
    CSpinButtonCtrl m_wndSpin;
    CComboBox m_wndKind;
    BOOL m_bShape;
    BOOL m_bImage;
    BOOL m_bTransparent;
    BOOL m_bBorder;
    BOOL m_bTransparentBackground;
    CString m_strBorderSize;
    int m_nKind;
    COLORREF m_crFill;
    COLORREF m_crTransparent;
    COLORREF m_crBorder;
    void UpdateToolTips() override;
    // The controls enabled by the checks.
    void SetState();
    void Refresh();

protected:
    BOOL m_bFilling;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCheckShape();
    void OnSelChangeComboShapeType();
    void OnCheckTransparent();
    void OnCheckBorder();
    void OnChangeEditSize();
    void OnBnClickedCheckTransparentShape();
    void OnBtnNewImage();
    void OnBtnSelectShapeColor();
    void OnBtnSelectTransparentColor();
    void OnBtnSelectBorderColor();
    void OnBtnPickShapeColor();
    void OnBtnPickTransparentColor();
    void OnBtnPickBorderColor();
    LRESULT OnColorPickFinished(WPARAM wParam, LPARAM lParam);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void ReadControls();
    DECLARE_MESSAGE_MAP()
};

class CShapeEditSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CShapeEditSheet)
public:
    CShapeEditSheet();
    ~CShapeEditSheet() override;

    CShape* m_pShape; // the edited note, set by the note
    CShapeTextPage m_pageText;
    CShapeSizePage m_pageSize;
    CShapeViewPage m_pageView;

    void Init();
    // The pages' values from the note (also into pages already shown).
    void FillFromShape(CShape* pShape);
    BOOL Create();
    // Ends the note's edit, then the window goes.
    BOOL DestroyWindow() override;

protected:
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()
};

// Places a window at (x, y), moved left or up so that it ends at the primary screen's right
// or bottom edge when it would pass it (never moved right or down), and has everything under
// its new place repaint.
void MoveWindowInsideScreen(CWnd* pWnd, int x, int y);

// The note a page of the editor edits, or NULL.
CShape* EditedShape(CWnd* pPage);
