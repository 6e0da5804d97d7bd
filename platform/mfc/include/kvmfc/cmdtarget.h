// CCmdTarget: the base of every class that receives commands (threads, the application,
// documents, windows). It owns the message-map search and command routing: OnCmdMsg looks a
// command, an update request or a notification up in the object's own map chain; classes that
// route further (frames, views, documents, dialogs) override it.
#pragma once
#include "object.h"
#include "msgmap.h"

struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // nCode: CN_COMMAND, CN_UPDATE_COMMAND_UI, a control's notification code, or
    // MAKELONG(code, WM_NOTIFY) with pExtra an AFX_NOTIFY*. With pHandlerInfo only tells
    // whether a handler exists (and which), calling nothing.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The map entry for a message, code and id in a map chain, or NULL.
    static const AFX_MSGMAP_ENTRY* AFXAPI FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID);

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// The user-interface state of one command (menu item, tool-bar button, control), handed to
// ON_UPDATE_COMMAND_UI handlers. Menus are handled here; tool bars derive their own.
class CMenu;
class CWnd;
class CCmdUI
{
public:
    CCmdUI();
    virtual ~CCmdUI() = default;

    UINT m_nID;
    UINT m_nIndex;     // position in the menu or bar
    CMenu* m_pMenu;    // the menu, or NULL
    CMenu* m_pSubMenu; // the popup that the item opens, or NULL
    CWnd* m_pOther;    // the bar or control, or NULL
    BOOL m_bEnableChanged;
    BOOL m_bContinueRouting;
    UINT m_nIndexMax;
    CMenu* m_pParentMenu;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1); // 0 clear, 1 ticked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Routes the request through the target; TRUE when some handler took it. A command with a
    // handler but no update handler is enabled; one without either is disabled when asked.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};
