// CToolBar: a control bar over the common tool-bar control. The bar window is the control
// itself, a child of its frame, so its buttons' commands go straight to the frame. Buttons
// come from an id array (ID_SEPARATOR for gaps) and an image list or bitmap; at idle time
// every button follows its command's state (enabled, checked) through CCmdUI. Child
// controls placed on the bar (a combo box over a wide separator) have their notifications
// passed on to the frame. With CBRS_TOOLTIPS each button shows its command's string after
// the '\n' as its tip. A bar aligned left or right stands its buttons one below the other.
#pragma once
#include "ctrlbar.h"

#include <vector>

class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);

    // Button i takes image i counted over the non-separators.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    // The lists stay the caller's (the bar does not destroy them).
    void SetImageList(HIMAGELIST hNormal, HIMAGELIST hDisabled = NULL, HIMAGELIST hHot = NULL);
    // Extra tool-bar styles (TBSTYLE_EX_DRAWDDARROWS for drop-down buttons).
    void SetExtendedStyle(DWORD dwExStyle);

    int GetCount() const;
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    // A separator's image is its width in pixels.
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    // Drop-down arrow beside a button (TBN_DROPDOWN goes to the frame).
    void SetDropDown(int nIndex, BOOL bDropDown);
    BOOL IsButtonChecked(UINT nID) const;
    BOOL IsButtonEnabled(UINT nID) const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void SetBarStyle(DWORD dwStyle) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnEraseBkgnd(CDC* pDC);
    BOOL IsVertical() const { return (m_dwStyle & CBRS_ORIENT_VERT) != 0; }
    void ApplyWrap();
    CSize m_sizeButton, m_sizeImage;
    DECLARE_MESSAGE_MAP()
};

// CStatusBar: a control bar over the common status-bar control. Its panes come from an id
// array: an ID_SEPARATOR first pane stretches and shows the idle message ("Ready"); every
// other pane is as wide as its id's string and shows what its update handler sets.
class CStatusBar : public CControlBar
{
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = AFX_IDW_STATUS_BAR);
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    int GetCount() const { return (int)m_Panes.size(); }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    struct Pane {
        UINT nID;
        UINT nStyle;
        int cxText;
        CString strText;
    };
    std::vector<Pane> m_Panes;
    void UpdateParts();
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
