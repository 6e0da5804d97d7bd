// CBCGFrameWnd: bar layout in creation order, the menu bar's keys, the workspace state.
#include "BCGCB.h"

IMPLEMENT_DYNCREATE(CBCGFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CBCGFrameWnd, CFrameWnd)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SYSCOMMAND()
    ON_MESSAGE(WM_SYSCHAR, OnSysChar)
END_MESSAGE_MAP()

void BCGRegisterControlBar(CControlBar* pBar)
{
    CBCGFrameWnd* pFrame = DYNAMIC_DOWNCAST(CBCGFrameWnd, CWnd::FromHandlePermanent(::GetParent(pBar->m_hWnd)));
    if (pFrame != NULL)
        pFrame->AddControlBar(pBar);
}

CBCGFrameWnd::CBCGFrameWnd() : m_dwDockStyle(0) {}

void CBCGFrameWnd::AddControlBar(CControlBar* pBar)
{
    RemoveControlBar(pBar);
    m_Bars.push_back({pBar, pBar->m_hWnd});
}

void CBCGFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    for (size_t i = 0; i < m_Bars.size(); i++) {
        if (m_Bars[i].pBar == pBar) {
            m_Bars.erase(m_Bars.begin() + i);
            return;
        }
    }
}

CControlBar* CBCGFrameWnd::GetControlBarAt(int i) const
{
    if (i < 0 || i >= (int)m_Bars.size())
        return NULL;
    const BarEntry& entry = m_Bars[i];
    return CWnd::FromHandlePermanent(entry.hWnd) == entry.pBar ? entry.pBar : NULL;
}

void CBCGFrameWnd::DockControlBar(CControlBar* pBar, UINT, LPCRECT)
{
    // Bars sit on the side their style names; docking only makes sure the frame knows them.
    BOOL bKnown = FALSE;
    for (const BarEntry& entry : m_Bars)
        bKnown = bKnown || entry.pBar == pBar;
    if (!bKnown)
        AddControlBar(pBar);
    RecalcLayout();
}

CBCGMenuBar* CBCGFrameWnd::GetMenuBar() const
{
    for (int i = 0; i < GetControlBarCount(); i++) {
        CBCGMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CBCGMenuBar, GetControlBarAt(i));
        if (pMenuBar != NULL)
            return pMenuBar;
    }
    return NULL;
}

void CBCGFrameWnd::RecalcLayout(BOOL)
{
    if (m_bInRecalcLayout || m_hWnd == NULL)
        return;
    m_bInRecalcLayout = TRUE;
    CRect rect;
    GetClientRect(&rect);
    HDWP hDWP = ::BeginDeferWindowPos((int)m_Bars.size() + 1);
    for (int i = 0; i < GetControlBarCount(); i++) {
        CControlBar* pBar = GetControlBarAt(i);
        if (pBar == NULL || !(pBar->GetStyle() & WS_VISIBLE))
            continue;
        DWORD dwAlign = pBar->GetBarStyle() & CBRS_ALIGN_ANY;
        BOOL bHorz = (dwAlign & CBRS_ORIENT_HORZ) != 0 || dwAlign == 0;
        CSize size = pBar->CalcFixedLayout(TRUE, bHorz);
        CRect rectBar = rect;
        if (dwAlign & CBRS_ALIGN_BOTTOM) {
            rectBar.top = rect.bottom - size.cy;
            rect.bottom = rectBar.top;
        } else if (dwAlign & CBRS_ALIGN_LEFT) {
            rectBar.right = rect.left + size.cx;
            rect.left = rectBar.right;
        } else if (dwAlign & CBRS_ALIGN_RIGHT) {
            rectBar.left = rect.right - size.cx;
            rect.right = rectBar.left;
        } else {
            rectBar.bottom = rect.top + size.cy;
            rect.top = rectBar.bottom;
        }
        hDWP = ::DeferWindowPos(hDWP, pBar->m_hWnd, NULL, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
    }
    HWND hWndView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    if (hWndView != NULL) {
        if (rect.bottom < rect.top)
            rect.bottom = rect.top;
        hDWP = ::DeferWindowPos(hDWP, hWndView, NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::EndDeferWindowPos(hDWP);
    m_bInRecalcLayout = FALSE;
}

void CBCGFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL)
{
    CFrameWnd::ShowControlBar(pBar, bShow, bDelay);
}

BOOL CBCGFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    CBCGWorkspace* pWorkspace = CBCGWorkspace::GetAppWorkspace();
    if (pWorkspace != NULL)
        pWorkspace->LoadState(this);
    return TRUE;
}

void CBCGFrameWnd::OnClose()
{
    CBCGWorkspace* pWorkspace = CBCGWorkspace::GetAppWorkspace();
    CWinApp* pApp = AfxGetApp();
    if (pWorkspace != NULL && pApp != NULL && pApp->m_pMainWnd == this)
        pWorkspace->SaveState(this);
    CFrameWnd::OnClose();
}

void CBCGFrameWnd::OnDestroy()
{
    m_Bars.clear();
    CFrameWnd::OnDestroy();
}

BOOL CBCGFrameWnd::OnShowPopupMenu(CBCGPopupMenu*)
{
    return TRUE;
}

BOOL CBCGFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    return CFrameWnd::PreTranslateMessage(pMsg);
}

LRESULT CBCGFrameWnd::OnSysChar(WPARAM wParam, LPARAM)
{
    // Alt with an access key opens that item of the menu bar.
    CBCGMenuBar* pMenuBar = GetMenuBar();
    int iItem = pMenuBar != NULL ? pMenuBar->FindAccessKey((TCHAR)wParam) : -1;
    if (iItem >= 0) {
        pMenuBar->OpenPopup(iItem);
        return 0;
    }
    return Default();
}

void CBCGFrameWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Alt alone or F10 (the keyboard menu without a key) opens the first menu.
    if ((nID & 0xFFF0) == SC_KEYMENU && lParam == 0) {
        CBCGMenuBar* pMenuBar = GetMenuBar();
        if (pMenuBar != NULL && pMenuBar->GetCount() > 0) {
            pMenuBar->OpenPopup(0);
            return;
        }
    }
    CFrameWnd::OnSysCommand(nID, lParam);
}
