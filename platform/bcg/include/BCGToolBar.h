// CBCGToolBar: a flat tool bar drawn by the visual manager, with optional text labels below
// the images; its buttons follow their commands' state (CCmdUI) and send their command to the
// frame when clicked. Buttons come from a tool-bar resource (LoadToolBar) or are added one by
// one; their pictures are their commands' in the shared image collection (BCGToolBarImages.h),
// with the hot picture while the mouse is over a button. A bar may end in a customisation
// button that opens a menu with the customisation command.
//
// While the program is customised (SetCustomizeMode, the customisation sheet), clicks run no
// commands: a button of a bar that is not locked is dragged to another place or bar, or off
// the bars to remove it, and commands are dragged onto the bars from the sheet. Such a bar
// remembers that it was changed, and can go back to the buttons the program gave it.
#pragma once
#include "BCGToolBarImages.h"
#include "BCGToolBarState.h"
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

// A bar's images seen as one image list, its normal pictures (the form of code that copies
// pictures between bars by hand); Add makes a picture of no command, its hot form the same.
class CBCGToolBarImageList
{
public:
    explicit CBCGToolBarImageList(const CBCGToolBar* pBar) : m_pBar(pBar) {}
    operator HIMAGELIST() const;
    int GetImageCount() const;
    int Add(HICON hIcon);

private:
    const CBCGToolBar* m_pBar;
};

class CBCGToolbarButton : public CObject
{
    DECLARE_DYNCREATE(CBCGToolbarButton)
public:
    CBCGToolbarButton();
    CBCGToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText = NULL, BOOL bUserButton = FALSE, BOOL bLocked = FALSE);
    CBCGToolbarButton(const CBCGToolbarButton& src);
    CBCGToolbarButton& operator=(const CBCGToolbarButton& src);
    ~CBCGToolbarButton() override = default;

    BOOL IsSeparator() const { return (m_nStyle & TBBS_SEPARATOR) != 0 && m_nID == 0; }
    // The button's size for the bar's image and text sizes.
    virtual CSize OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz, BOOL bTextLabels);
    virtual void OnDraw(CDC* pDC, const CRect& rect, CBCGToolBar* pToolBar, CBCGVisualManager::BCGBUTTON_STATE state);

    UINT m_nID;
    int m_iImage; // image in the bar's image list, -1 none
    CString m_strText;
    BOOL m_bText;  // the text is shown (menu bars, text labels)
    BOOL m_bImage; // the image is shown
    UINT m_nStyle; // TBBS_*
    BOOL m_bLocked;
    CRect m_rect; // placed by the bar's layout
};

class CBCGToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CBCGToolBar)
public:
    CBCGToolBar();
    ~CBCGToolBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                          DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(1, 1, 1, 1),
                          UINT nID = AFX_IDW_TOOLBAR);
    // Buttons and images of a tool-bar resource, cut at its button size: the normal images from
    // bitmap uiColdResID, else from the bitmap of uiResID, the hot images from uiHotResID (0:
    // none). A locked bar keeps its images to itself and cannot be customised. Works before the
    // bar's window is made too.
    virtual BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                             UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);
    // The images of a tool-bar resource into the shared collection, without a bar (the commands
    // of another bar's resource that a bar takes buttons from).
    static BOOL AddToolBarForImageCollection(UINT uiResID, UINT uiBmpResID = 0, UINT uiHotResID = 0);

    int GetCount() const { return (int)m_Buttons.size(); }
    CBCGToolbarButton* GetButton(int iIndex) const;
    UINT GetItemID(int iIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    // A copy of the button; its picture is its command's in the bar's images when they have one.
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
    // The size the bar draws its pictures at: twice theirs with large icons (not on menu bars).
    CSize GetImageSize() const;
    // Every bar but the menu bars draws its pictures twice as large, and is laid out again.
    static void SetLargeIcons(BOOL bLargeIcons = TRUE);
    static BOOL IsLargeIcons() { return s_bLargeIcons; }
    // The images the bar draws from: its own when locked, else the shared collection of its size.
    CBCGToolBarImages* GetImages() const;
    BOOL IsLocked() const { return m_bLocked; }
    // The customisation button's place (empty without one).
    CRect GetCustomizeButtonRect() const { return m_rectCustomize; }
    // The index of the button at a client point, -1 none.
    int HitTest(CPoint point) const;
    void AdjustLayout();

    // The tips of every bar's buttons (bars with CBRS_TOOLTIPS): shown or not, and with the
    // command's shortcut key after the tip ("Open (Ctrl+O)") or not. Tips show, without keys,
    // until set.
    static void SetShowTooltips(BOOL bShowTooltips, BOOL bShowShortcutKeys = FALSE);
    static BOOL IsShowTooltips() { return s_bShowTooltips; }
    static BOOL IsShowShortcutKeys() { return s_bShowShortcutKeys; }
    // The tip of a button: its command's tip (the part of its string after '\n'), else its
    // label, then the shortcut key when asked for; "" for separators.
    CString GetButtonTip(int iIndex) const;

    // Commands shown in menus even before the user used them (stored for the menus).
    static void SetBasicCommands(const UINT* pCommands, int nCount);
    static void SetBasicCommands(CList<UINT, UINT>& lstCommands);
    static void AddBasicCommand(UINT uiCmd);
    static BOOL IsBasicCommand(UINT uiCmd);

    // ---- customisation -----------------------------------------------------------------
    static BOOL IsCustomizeMode() { return s_bCustomizeMode; }
    // Every bar of the program enters or leaves customisation and is redrawn.
    static void SetCustomizeMode(BOOL bSet);
    // The bars of the program, in the order they were made.
    static const std::vector<CBCGToolBar*>& GetAllToolbars();
    // The user may change the bar's buttons (not locked, not a menu bar).
    BOOL IsCustomizable() const { return !m_bLocked && !IsMenuBar(); }
    BOOL IsCustomized() const { return m_bCustomized; }
    void SetCustomized(BOOL bCustomized = TRUE) { m_bCustomized = bCustomized; }
    // Where a button dropped at a client point goes (0..count).
    int GetInsertIndex(CPoint point) const;
    // The mark drawn where a dragged button would go (-1: none).
    void SetInsertMark(int iIndex);
    // The buttons the program gave the bar are kept (once) before the first change, so that the
    // bar can go back to them (the frame then gets BCGM_RESETTOOLBAR with the bar's resource id).
    void KeepOriginalButtons();
    BOOL CanRestoreOriginalButtons() const { return m_bOriginalKept; }
    BOOL RestoreOriginalButtons();
    UINT GetResourceID() const { return m_uiResID; }
    // The buttons as the workspace keeps them, and back: a bar given buttons counts as changed
    // by the user (their pictures are their commands' in the bar's images).
    void GetButtonsState(std::vector<BCGToolBarButtonState>& buttons) const;
    void SetButtonsState(const std::vector<BCGToolBarButtonState>& buttons);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    virtual BOOL IsMenuBar() const { return FALSE; }

    CBCGToolBarImageList m_Images{this};

protected:
    // The button was clicked: its command goes to the frame.
    virtual void OnClickButton(int iButton);
    // The customisation button was pressed: its menu, and the command chosen to the frame.
    virtual void OnClickCustomizeButton();
    // A button pressed while customising: dragged elsewhere, off the bars, or just selected.
    virtual void OnCustomizeButtonDown(int iButton, CPoint point);
    void DrawCustomizeButton(CDC* pDC);
    void DrawInsertMark(CDC* pDC);
    void DrawButtons(CDC* pDC);
    void InvalidateButton(int iButton);
    int GetGripperWidth() const;

    std::vector<CBCGToolbarButton*> m_Buttons;
    CSize m_sizeImage;
    BOOL m_bLocked;
    CBCGToolBarImages m_ImagesLocked; // a locked bar's own images
    UINT m_uiResID;
    BOOL m_bTextLabels;
    int m_iHot;
    int m_iPressed;
    BOOL m_bTracking;
    UINT m_uiCustomizeCmd;
    CString m_strCustomizeText;
    BOOL m_bCustomizeButton;
    CRect m_rectCustomize;
    BOOL m_bCustomizeHot;
    BOOL m_bCustomized;
    int m_iSelected;   // the button chosen while customising, -1 none
    int m_iInsertMark; // -1 none
    BOOL m_bOriginalKept;
    std::vector<CBCGToolbarButton> m_OriginalButtons;
    static BOOL s_bCustomizeMode;
    static BOOL s_bShowTooltips;
    static BOOL s_bLargeIcons;
    static BOOL s_bShowShortcutKeys;
    CToolTipCtrl m_wndToolTip; // one tool per button (CBRS_TOOLTIPS)
    void UpdateToolTips();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnDestroy();
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
