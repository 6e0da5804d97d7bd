// The bars' test frame.
#include "barsframe.h"
#include "kitres.h"

BEGIN_MESSAGE_MAP(CBarsFrame, CBCGFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_TOOL_RED, OnRed)
    ON_COMMAND(ID_VIEW_CUSTOMIZE, OnCustomize)
    ON_COMMAND(ID_TOOL_WIZARD, OnWizard)
    ON_REGISTERED_MESSAGE(BCGM_RESETTOOLBAR, OnResetToolbar)
    ON_REGISTERED_MESSAGE(BCGM_CUSTOMIZETOOLBAR, OnCustomizeToolbar)
    ON_REGISTERED_MESSAGE(BCGM_CHANGEVISUALMANAGER, OnChangeLook)
END_MESSAGE_MAP()

BOOL CBarsFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // Calling CFrameWnd directly skips the LoadFrame of CBCGFrameWnd. The flag is read only here,
    // so it must be set before the frame is loaded.
    if (bLoadState)
        return CBCGFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
    return CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

int CBarsFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // The chain runs in order and stops at the first failure, so a bar's buttons are loaded only
    // once its window exists. Returning -1 makes the creation of the frame fail.
    if (CBCGFrameWnd::OnCreate(lpcs) == -1 || !m_wndMenuBar.Create(this) ||
        !m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS, CRect(1, 1, 1, 1),
                               AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_KITFRAME, 0, 0, FALSE, 0, 0, IDB_KITHOT) ||
        !m_wndLockedBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1),
                                 AFX_IDW_TOOLBAR + 1) ||
        !m_wndLockedBar.LoadToolBar(IDR_KITTOOLS, IDB_KITHOT, 0, TRUE))
        return -1;
    m_wndToolBar.SetWindowText("Standard");
    m_wndLockedBar.SetWindowText("Tools");
    // The 10 by 10 size is temporary: with the id AFX_IDW_PANE_FIRST, RecalcLayout gives the view
    // the space the bars leave.
    m_wndView.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), NULL, WS_CHILD | WS_VISIBLE,
                       CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST);
    RecalcLayout();
    return 0;
}

BOOL CBarsFrame::OnShowPopupMenu(CBCGPopupMenu* pMenuPopup)
{
    CBCGFrameWnd::OnShowPopupMenu(pMenuPopup);
    // In customise mode the placeholder command stays in the popup as it is.
    if (!CBCGToolBar::IsCustomizeMode())
        pMenuPopup->ReplaceCommand(ID_TOOLBAR_LIST, IDR_POPUP_TOOLBAR);
    return TRUE;
}

LRESULT CBarsFrame::OnResetToolbar(WPARAM wParam, LPARAM)
{
    // Keeps the last wParam received, for a test to compare.
    uiReset = (UINT)wParam;
    return 0;
}
