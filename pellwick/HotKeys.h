// HotKeys.h: the twelve global hot keys: their defaults, the key names, the actions they
// start and the menu texts that show them.
#pragma once
#include <afxwin.h>

#include "Settings.h"

class BCMenu;

// Entry i is registered as hot-key id HOTKEY_FIRST_ID + i.
const int HOTKEY_FIRST_ID = 101;

void SetDefaultHotKeys(HotKeyEntry* pTable);

// The key table: 50 keys (A..Z, 1..9, 0, F1..F12, PrtScr, None).
const int KEY_TABLE_SIZE = 50;
int KeyTableKey(int nIndex);
CString KeyTableName(int nIndex);
int KeyTableIndex(int nVirtualKey); // -1 when the key is not in the table
// The key's name, or empty when the key is not in the table.
CString GetHotkeyKeyName(int nVirtualKey);
// "Ctrl+", "Shift+", "Alt+" (in this order) and the key's name.
CString HotkeyText(const HotKeyEntry& entry);

// The table entry whose hot key a capture command's menu item shows, -1 for none.
int MenuHotkeyEntry(UINT nCommand);
// The command's text in the main menu, cut before the tab and followed by a tab and its hot
// key when it has one.
BOOL GetMenuTextWithHotkey(UINT nCommand, CString& strText);
// Rewrites the capture commands' items in the main menu's "Capture" popup.
void UpdateCaptureMenuHotkeys();

// What a WM_HOTKEY id asks for.
enum HotkeyAction {
    HOTKEY_FRAME = 101,
    HOTKEY_SCREEN,
    HOTKEY_WINDOWS,
    HOTKEY_ACTIVE_WINDOW,
    HOTKEY_REGION,
    HOTKEY_FIXED_REGION,
    HOTKEY_MENU,
    HOTKEY_CURSOR,
    HOTKEY_COLOR,
    HOTKEY_REPEAT,
    HOTKEY_TIMER,
    HOTKEY_VIDEO
};
// The command a hot key sends to the frame (0 for the hot keys that call the document
// directly: active window, menu, cursor, video).
UINT HotkeyCommand(int nHotkeyId);
