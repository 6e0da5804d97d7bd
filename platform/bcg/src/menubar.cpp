// CBCGMenuBar: the frame's menu as a bar.
#include "BCGCB.h"

IMPLEMENT_DYNAMIC(CBCGMenuBar, CBCGToolBar)

CBCGMenuBar::CBCGMenuBar() : m_hMenu(NULL) {}

BOOL CBCGMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!CBCGToolBar::CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID))
        return FALSE;
    // The bar takes over the frame's own menu: the window shows none of its own from now on.
    HMENU hMenu = ::GetMenu(pParentWnd->m_hWnd);
    if (hMenu == NULL && pParentWnd->IsFrameWnd())
        hMenu = ((CFrameWnd*)pParentWnd)->m_hMenuDefault;
    if (hMenu != NULL) {
        ::SetMenu(pParentWnd->m_hWnd, NULL);
        CreateFromMenu(hMenu);
    }
    return TRUE;
}

void CBCGMenuBar::CreateFromMenu(HMENU hMenu)
{
    m_hMenu = hMenu;
    RemoveAllButtons();
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++) {
        char szText[256] = "";
        ::GetMenuStringA(hMenu, i, szText, sizeof szText, MF_BYPOSITION);
        UINT nID = ::GetMenuItemID(hMenu, i);
        CBCGToolbarButton button(nID == (UINT)-1 ? 0 : nID, -1, szText);
        button.m_bText = TRUE;
        button.m_bImage = FALSE;
        InsertButton(button);
    }
    if (m_hWnd != NULL)
        AdjustLayout();
}

int CBCGMenuBar::FindAccessKey(TCHAR ch) const
{
    TCHAR chUpper = (TCHAR)(UINT_PTR)::CharUpperA((LPSTR)(UINT_PTR)(BYTE)ch);
    for (int i = 0; i < GetCount(); i++) {
        const CString& strText = GetButton(i)->m_strText;
        int nAmp = strText.Find('&');
        if (nAmp >= 0 && nAmp + 1 < strText.GetLength()) {
            TCHAR chKey = (TCHAR)(UINT_PTR)::CharUpperA((LPSTR)(UINT_PTR)(BYTE)strText[nAmp + 1]);
            if (chKey == chUpper)
                return i;
        }
    }
    return -1;
}

void CBCGMenuBar::OnClickButton(int iButton)
{
    CBCGToolbarButton* pButton = GetButton(iButton);
    if (pButton == NULL)
        return;
    if (::GetSubMenu(m_hMenu, iButton) != NULL)
        OpenPopup(iButton);
    else if (pButton->m_nID != 0)
        CBCGToolBar::OnClickButton(iButton);
}

void CBCGMenuBar::OpenPopup(int iButton)
{
    HMENU hPopup = ::GetSubMenu(m_hMenu, iButton);
    CBCGToolbarButton* pButton = GetButton(iButton);
    CWnd* pOwner = GetOwner();
    if (hPopup == NULL || pButton == NULL || pOwner == NULL)
        return;
    CBCGPopupMenu popup(hPopup, pOwner);
    CBCGFrameWnd* pFrame = DYNAMIC_DOWNCAST(CBCGFrameWnd, pOwner);
    if (pFrame != NULL && !pFrame->OnShowPopupMenu(&popup))
        return;
    m_iPressed = m_iHot = iButton;
    InvalidateButton(iButton);
    UpdateWindow();
    CRect rect = pButton->m_rect;
    ClientToScreen(&rect);
    // The owner gets WM_INITMENUPOPUP (its commands' states) and the chosen command.
    BCGTrackPopupMenu(hPopup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, rect.left, rect.bottom, pOwner->m_hWnd);
    m_iPressed = m_iHot = -1;
    InvalidateButton(iButton);
}

void CBCGMenuBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    // The items are updated when their popup opens.
}
