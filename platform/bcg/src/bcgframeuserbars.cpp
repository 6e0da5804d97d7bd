// CBCGFrameWnd: the tool bars its user makes while customising.
#include "BCGCB.h"
#include <algorithm>

CBCGFrameWnd::~CBCGFrameWnd() = default;

CBCGToolBar* CBCGFrameWnd::CreateUserToolBar(LPCTSTR lpszName, UINT uiID)
{
    if (uiID == 0) {
        uiID = uiFirstUserToolBarId;
        while (uiID <= uiLastUserToolBarId && GetDlgItem(uiID) != NULL)
            uiID++;
    }
    if (uiID < uiFirstUserToolBarId || uiID > uiLastUserToolBarId || m_hWnd == NULL || GetDlgItem(uiID) != NULL)
        return NULL;
    auto pBar = std::make_unique<CBCGToolBar>();
    if (!pBar->CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS, CRect(1, 1, 1, 1), uiID))
        return NULL;
    pBar->SetWindowText(lpszName);
    CBCGToolBar* pNew = pBar.get();
    m_UserBars.push_back(std::move(pBar));
    RecalcLayout();
    return pNew;
}

CBCGToolBar* CBCGFrameWnd::GetUserToolBar(UINT uiID) const
{
    for (const std::unique_ptr<CBCGToolBar>& pBar : m_UserBars) {
        if (pBar->m_hWnd != NULL && (UINT)pBar->GetDlgCtrlID() == uiID)
            return pBar.get();
    }
    return NULL;
}

BOOL CBCGFrameWnd::IsUserToolBar(const CBCGToolBar* pBar) const
{
    return std::any_of(m_UserBars.begin(), m_UserBars.end(),
                       [&](const std::unique_ptr<CBCGToolBar>& p) { return p.get() == pBar; });
}

BOOL CBCGFrameWnd::DeleteUserToolBar(CBCGToolBar* pBar)
{
    auto it = std::find_if(m_UserBars.begin(), m_UserBars.end(),
                           [&](const std::unique_ptr<CBCGToolBar>& p) { return p.get() == pBar; });
    if (it == m_UserBars.end())
        return FALSE;
    RemoveControlBar(pBar);
    if (pBar->m_hWnd != NULL)
        pBar->DestroyWindow();
    m_UserBars.erase(it);
    RecalcLayout();
    return TRUE;
}
