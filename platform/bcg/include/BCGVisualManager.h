// The visual managers: one object draws every bar, button, caption and dialog background of
// the kit. Five looks, each its own class; SetDefaultManager swaps the program's manager and
// repaints all of its windows.
#pragma once
#include "BCGGlobals.h"

class CBCGToolBar;
class CBCGToolbarButton;

// Registered message sent to each frame of the thread after the look changed (wParam and
// lParam 0): a program that keeps its look (CBCGVisualManager::GetInstance's class) stores it.
extern const UINT BCGM_CHANGEVISUALMANAGER;

class CBCGVisualManager : public CObject
{
    DECLARE_DYNCREATE(CBCGVisualManager)
public:
    CBCGVisualManager();
    ~CBCGVisualManager() override;

    // The program's manager (the classic look until one is chosen).
    static CBCGVisualManager* GetInstance();
    // Makes an object of pRTI (a CBCGVisualManager class) the program's manager, repaints every
    // window of the thread and tells its frames (BCGM_CHANGEVISUALMANAGER); NULL returns to the
    // classic look.
    static void SetDefaultManager(CRuntimeClass* pRTI);
    static void DestroyInstance();

    enum BCGBUTTON_STATE { ButtonsIsRegular, ButtonsIsPressed, ButtonsIsHighlighted };

    // Bars.
    virtual void OnFillBarBackground(CDC* pDC, CWnd* pBar, CRect rectClient);
    virtual void OnDrawBarBorder(CDC* pDC, CWnd* pBar, CRect& rect);
    virtual void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CWnd* pBar);
    virtual void OnDrawSeparator(CDC* pDC, CWnd* pBar, CRect rect, BOOL bHorz);
    // A tool-bar or menu-bar button: its face for the state, then its border.
    virtual void OnFillButtonInterior(CDC* pDC, CBCGToolbarButton* pButton, CRect rect, BCGBUTTON_STATE state);
    virtual void OnDrawButtonBorder(CDC* pDC, CBCGToolbarButton* pButton, CRect rect, BCGBUTTON_STATE state);
    virtual COLORREF GetToolbarButtonTextColor(CBCGToolbarButton* pButton, BCGBUTTON_STATE state);
    // Status bar panes.
    virtual void OnDrawStatusBarPaneBorder(CDC* pDC, CWnd* pBar, CRect rectPane, UINT uiID, UINT nStyle);
    // Caption bars.
    virtual void OnFillCaptionBarBackground(CDC* pDC, CWnd* pBar, CRect rectClient);
    virtual COLORREF GetCaptionBarTextColor(CWnd* pBar);
    // Dialogs (CBCGDialog with the manager's look).
    virtual COLORREF GetDialogBackColor();
    // A name for the look, for traces and tests.
    virtual LPCTSTR GetLookName() const { return _T("Office 2000"); }

protected:
    static CBCGVisualManager* m_pVisManager;
};

// Office XP: flat bars of a lighter face, hot buttons framed in the selection colour.
class CBCGVisualManagerXP : public CBCGVisualManager
{
    DECLARE_DYNCREATE(CBCGVisualManagerXP)
public:
    CBCGVisualManagerXP();
    void OnFillBarBackground(CDC* pDC, CWnd* pBar, CRect rectClient) override;
    void OnDrawBarBorder(CDC* pDC, CWnd* pBar, CRect& rect) override;
    void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CWnd* pBar) override;
    void OnDrawSeparator(CDC* pDC, CWnd* pBar, CRect rect, BOOL bHorz) override;
    void OnFillButtonInterior(CDC* pDC, CBCGToolbarButton* pButton, CRect rect, BCGBUTTON_STATE state) override;
    void OnDrawButtonBorder(CDC* pDC, CBCGToolbarButton* pButton, CRect rect, BCGBUTTON_STATE state) override;
    COLORREF GetToolbarButtonTextColor(CBCGToolbarButton* pButton, BCGBUTTON_STATE state) override;
    void OnDrawStatusBarPaneBorder(CDC* pDC, CWnd* pBar, CRect rectPane, UINT uiID, UINT nStyle) override;
    void OnFillCaptionBarBackground(CDC* pDC, CWnd* pBar, CRect rectClient) override;
    LPCTSTR GetLookName() const override { return _T("Office XP"); }

protected:
    COLORREF m_clrBarBkgnd;    // bars
    COLORREF m_clrHighlight;   // hot button face
    COLORREF m_clrHighlightDn; // pressed button face
    COLORREF m_clrMenuBorder;  // hot button frame
    COLORREF m_clrSeparator;
};

// Office 2003: bars in a vertical gradient of the face colour, warm hot buttons.
class CBCGVisualManager2003 : public CBCGVisualManagerXP
{
    DECLARE_DYNCREATE(CBCGVisualManager2003)
public:
    CBCGVisualManager2003();
    void OnFillBarBackground(CDC* pDC, CWnd* pBar, CRect rectClient) override;
    void OnFillButtonInterior(CDC* pDC, CBCGToolbarButton* pButton, CRect rect, BCGBUTTON_STATE state) override;
    void OnFillCaptionBarBackground(CDC* pDC, CWnd* pBar, CRect rectClient) override;
    COLORREF GetCaptionBarTextColor(CWnd* pBar) override;
    LPCTSTR GetLookName() const override { return _T("Office 2003"); }

protected:
    COLORREF m_clrBarGradientLight;
    COLORREF m_clrBarGradientDark;
};

// Windows XP: the system's face with soft rounded hot buttons.
class CBCGWinXPVisualManager : public CBCGVisualManager
{
    DECLARE_DYNCREATE(CBCGWinXPVisualManager)
public:
    void OnFillBarBackground(CDC* pDC, CWnd* pBar, CRect rectClient) override;
    void OnFillButtonInterior(CDC* pDC, CBCGToolbarButton* pButton, CRect rect, BCGBUTTON_STATE state) override;
    void OnDrawButtonBorder(CDC* pDC, CBCGToolbarButton* pButton, CRect rect, BCGBUTTON_STATE state) override;
    void OnFillCaptionBarBackground(CDC* pDC, CWnd* pBar, CRect rectClient) override;
    LPCTSTR GetLookName() const override { return _T("Windows XP"); }
};

// Visual Studio .NET 2005: light gradient bars, blue-framed hot buttons.
class CBCGVisualManagerVS2005 : public CBCGVisualManager2003
{
    DECLARE_DYNCREATE(CBCGVisualManagerVS2005)
public:
    CBCGVisualManagerVS2005();
    void OnFillButtonInterior(CDC* pDC, CBCGToolbarButton* pButton, CRect rect, BCGBUTTON_STATE state) override;
    void OnFillCaptionBarBackground(CDC* pDC, CWnd* pBar, CRect rectClient) override;
    LPCTSTR GetLookName() const override { return _T("VS.NET 2005"); }
};
