// The kit's context-menu and keyboard managers, made once for the program by the workspace
// (InitContextMenuManager, InitKeyboardManager) and freed by BCGCBCleanUp.
#pragma once
#include "BCGMenuBar.h"

class CBCGContextMenuManager
{
public:
    CBCGContextMenuManager() = default;
    virtual ~CBCGContextMenuManager() = default;

    // Shows the first popup of menu uiMenuResId at a screen point. Its items are brought up to
    // date through the owner (and the owner's frame); the chosen command goes to the owner
    // (bOwnMessage) or to the owner's frame. FALSE when the menu is missing.
    virtual BOOL ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE,
                               BOOL bRightAlign = FALSE);
    // A popup the caller holds, brought up to date through the owner; returns the command the
    // user chose (0 none) without sending it.
    virtual UINT TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bRightAlign = FALSE);
    // Menus may be named for customisation; the name is kept with its id.
    BOOL AddMenu(LPCTSTR lpszName, UINT uiMenuResId);
};

class CBCGKeyboardManager
{
public:
    CBCGKeyboardManager() = default;
    virtual ~CBCGKeyboardManager() = default;
    // The shortcut text of a command in the frame's accelerators ("Ctrl+O"); FALSE when none.
    static BOOL FindDefaultAccelerator(UINT uiCmd, CString& str, CFrameWnd* pWndFrame);
    BOOL LoadState(LPCTSTR lpszProfileName = NULL, CFrameWnd* pDefaultFrame = NULL) { return TRUE; }
    BOOL SaveState(LPCTSTR lpszProfileName = NULL, CFrameWnd* pDefaultFrame = NULL) { return TRUE; }
};
