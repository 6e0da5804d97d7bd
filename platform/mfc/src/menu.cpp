// CMenu.
#include "afxstate.h"

// Wraps an HMENU in a CMenu object. Handles enter through Attach, which LoadMenu also uses, and
// leave through Detach, which DestroyMenu uses; FromHandle instead hands out wrappers kept in a
// map of the thread state.
IMPLEMENT_DYNCREATE(CMenu, CObject)

HMENU CMenu::GetSafeHmenu() const
{
    const CMenu* pThis = this;
    return pThis == NULL ? NULL : m_hMenu;
}

CMenu* AFXAPI CMenu::FromHandle(HMENU hMenu)
{
    if (hMenu == NULL)
        return NULL;
    // operator[] inserts an empty slot for a new handle; later calls find the same wrapper. The
    // map owns it, so callers must not delete it.
    std::unique_ptr<CMenu>& pTemp = AfxGetThreadState()->mapTempMenu[hMenu];
    if (!pTemp) {
        pTemp.reset(new CMenu);
        pTemp->m_hMenu = hMenu;
    }
    return pTemp.get();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    ASSERT(m_hMenu == NULL);
    if (hMenu == NULL)
        return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    m_hMenu = NULL;
    return hMenu;
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCEA(nIDResource));
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    return Attach(::LoadMenuA(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == NULL)
        return FALSE;
    // Detach clears m_hMenu first, so the object holds no handle even if the call fails.
    return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // With no buffer the call returns the text length without the terminator, hence nLen + 1
    // below.
    int nLen = ::GetMenuStringA(m_hMenu, nIDItem, NULL, 0, nFlags);
    if (nLen <= 0) {
        rString.Empty();
        return 0;
    }
    ::GetMenuStringA(m_hMenu, nIDItem, rString.GetBufferSetLength(nLen), nLen + 1, nFlags);
    rString.ReleaseBuffer();
    return rString.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}
