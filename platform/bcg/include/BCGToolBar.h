// CBCGToolBar: a flat tool bar drawn by the visual manager, with optional text labels below
// the images; its buttons follow their commands' state (CCmdUI) and send their command to the
// frame when clicked. Buttons come from a tool-bar resource (LoadToolBar) or are added one by
// one.
#pragma once
#include "BCGVisualManager.h"
#include <afxext.h>
#include <afxtempl.h>
#include <vector>

class CBCGToolBar;

// Registered messages the bars send to their frame: a right click on a bar (wParam the bar's
// window, lParam the screen point), and the customisation requests of a bar.
extern const UINT BCGM_TOOLBARMENU;
extern const UINT BCGM_CUSTOMIZETOOLBAR;
extern const UINT BCGM_RESETTOOLBAR;

class CBCGToolbarButton : public CObject
{
    DECLARE_DYNCREATE(CBCGToolbarButton)
public:
    CBCGToolbarButton();
    CBCGToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText = NULL, BOOL bUserButton = FALSE,
                      BOOL bLocked = FALSE);
    CBCGToolbarButton(const CBCGToolbarButton& src);
    CBCGToolbarButton& operator=(const CBCGToolbarButton& src);
    ~CBCGToolbarButton() override = default;

    BOOL IsSeparator() const { return (m_nStyle & TBBS_SEPARATOR) != 0 && m_nID == 0; }
    // The button's size for the bar's image and text sizes.
    virtual CSize OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz, BOOL bTextLabels);
    virtual void OnDraw(CDC* pDC, const CRect& rect, CBCGToolBar* pToolBar, CBCGVisualManager::BCGBUTTON_STATE state);

    UINT m_nID;
    int m_iImage;     // image in the bar's image list, -1 none
    CString m_strText;
    BOOL m_bText;     // the text is shown (menu bars, text labels)
    BOOL m_bImage;    // the image is shown
    UINT m_nStyle;    // TBBS_*
    BOOL m_bLocked;
    CRect m_rect;     // placed by the bar's layout
};

class CBCGToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CBCGToolBar)
public:
    CBCGToolBar();
    ~CBCGToolBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                        UINT nID = AFX_IDW_TOOLBAR);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                          DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(1, 1, 1, 1),
                          UINT nID = AFX_IDW_TOOLBAR);
    // Buttons and images of a tool-bar resource. The image bitmap is uiHotResID when given
    // (the high-colour images), else uiResID; images are cut at the resource's button size.
    virtual BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                             UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);

    int GetCount() const { return (int)m_Buttons.size(); }
    CBCGToolbarButton* GetButton(int iIndex) const;
    UINT GetItemID(int iIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    int InsertButton(const CBCGToolbarButton& button, int iInsertAt = -1);
    int InsertSeparator(int iInsertAt = -1);
    BOOL RemoveButton(int iIndex);
    void RemoveAllButtons();
    BOOL SetButtonText(int iIndex, LPCTSTR lpszText);
    CString GetButtonText(int iIndex) const;
    void SetButtonStyle(int iIndex, UINT nStyle);
    UINT GetButtonStyle(int iIndex) const;
    void EnableTextLabels(BOOL bEnable = TRUE);
    BOOL AreTextLabels() const { return m_bTextLabels; }
    void EnableCustomizeButton(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText);
    CSize GetButtonSize() const;
    CSize GetImageSize() const { return m_sizeImage; }
    // The index of the button at a client point, -1 none.
    int HitTest(CPoint point) const;
    void AdjustLayout();

    // Commands shown in menus even before the user used them (stored for the menus).
    static void SetBasicCommands(const UINT* pCommands, int nCount);
    static void SetBasicCommands(CList<UINT, UINT>& lstCommands);
    static void AddBasicCommand(UINT uiCmd);
    static BOOL IsBasicCommand(UINT uiCmd);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    virtual BOOL IsMenuBar() const { return FALSE; }

    CImageList m_Images;

protected:
    // The button was clicked: its command goes to the frame.
    virtual void OnClickButton(int iButton);
    void DrawButtons(CDC* pDC);
    void InvalidateButton(int iButton);
    int GetGripperWidth() const;

    std::vector<CBCGToolbarButton*> m_Buttons;
    CSize m_sizeImage;
    BOOL m_bTextLabels;
    int m_iHot;
    int m_iPressed;
    BOOL m_bTracking;
    UINT m_uiCustomizeCmd;
    CString m_strCustomizeText;
    BOOL m_bCustomizeButton;
    CToolTipCtrl m_wndToolTip; // one tool per button (CBRS_TOOLTIPS)
    void UpdateToolTips();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnDestroy();
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
