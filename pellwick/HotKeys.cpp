// HotKeys.cpp: the hot-key table, key names, menu texts and registration.
#include "HotKeys.h"

#include "BCMenu.h"
#include "MainFrm.h"
#include "PellwickApp.h"
#include "ShellUtil.h"
#include "res/resource.h"

namespace
{

// Holds the default hot keys, translates between key codes, list positions and names, writes the
// key texts into the menu, and registers the keys with Windows. One index ties it together: entry
// i of the table has the id 101 + i, and HotkeyAction, the action strings and MENU_HOTKEYS follow
// the same order. Registration works on theApp's current table and is guarded by
// m_bHotKeysRegistered.
const int CTRL_SHIFT = MOD_CONTROL | MOD_SHIFT;
// The order is that of HotkeyAction: entry 1, for instance, is id 102, HOTKEY_SCREEN. Moving a row
// would give its key to another action.
const HotKeyEntry DEFAULT_HOTKEYS[HOTKEY_COUNT] = {
    {CTRL_SHIFT, 'F'}, {CTRL_SHIFT, VK_SNAPSHOT}, {CTRL_SHIFT, 'W'}, {CTRL_SHIFT, 'A'},
    {CTRL_SHIFT, 'R'}, {CTRL_SHIFT, 'X'},         {CTRL_SHIFT, 'M'}, {0, VK_F11},
    {CTRL_SHIFT, 'C'}, {CTRL_SHIFT, 'P'},         {CTRL_SHIFT, 'T'}, {CTRL_SHIFT, 'V'},
};

// Capture commands and the entries whose hot keys their menu items show.
const struct {
    UINT nCommand;
    int nEntry;
} MENU_HOTKEYS[] = {
    {ID_CAPTURE_REGION, 4}, {ID_CAPTURE_FIXED, 5},  {ID_CAPTURE_SCREEN, 1}, {ID_CAPTURE_WINDOWS, 2},
    {ID_CAPTURE_COLOR, 8},  {ID_CAPTURE_REPEAT, 9}, {ID_CAPTURE_FRAME, 0},  {ID_CAPTURE_VIDEO, 11},
};

} // namespace

void SetDefaultHotKeys(HotKeyEntry* pTable)
{
    for (int i = 0; i < HOTKEY_COUNT; ++i)
        pTable[i] = DEFAULT_HOTKEYS[i];
}

// Positions 0 to 25 are letters, 26 to 34 the digits 1 to 9, 35 is 0, 36 to 47 are F1 to F12 and
// 48 is PrtScr; later ones mean no key. Position 40 gives VK_F1 + 4, which is F5. The index must
// not be negative.
int KeyTableKey(int nIndex)
{
    if (nIndex < 26)
        return 'A' + nIndex;
    if (nIndex < 35)
        return '1' + nIndex - 26;
    if (nIndex == 35)
        return '0';
    if (nIndex < 48)
        return VK_F1 + nIndex - 36;
    return nIndex == 48 ? VK_SNAPSHOT : HOTKEY_NONE;
}

// Letters and digits have virtual-key codes equal to their characters, so the code itself serves
// as the name.
CString KeyTableName(int nIndex)
{
    int nKey = KeyTableKey(nIndex);
    CString strName;
    if (nKey == VK_SNAPSHOT)
        strName.LoadString(IDS_KEY_PRTSCR);
    else if (nKey == HOTKEY_NONE)
        strName.LoadString(IDS_KEY_NONE);
    else if (nKey >= VK_F1 && nKey <= VK_F12)
        strName.Format("F%d", nKey - VK_F1 + 1);
    else
        strName = (char)nKey;
    return strName;
}

// Searches with KeyTableKey itself, so the two directions cannot drift apart.
int KeyTableIndex(int nVirtualKey)
{
    for (int i = 0; i < KEY_TABLE_SIZE; ++i)
        if (KeyTableKey(i) == nVirtualKey)
            return i;
    return -1;
}

CString GetHotkeyKeyName(int nVirtualKey)
{
    int nIndex = KeyTableIndex(nVirtualKey);
    return nIndex < 0 ? CString() : KeyTableName(nIndex);
}

CString HotkeyText(const HotKeyEntry& entry)
{
    CString strText;
    if (entry.nModifiers & MOD_CONTROL)
        strText += "Ctrl+";
    if (entry.nModifiers & MOD_SHIFT)
        strText += "Shift+";
    if (entry.nModifiers & MOD_ALT)
        strText += "Alt+";
    return strText + GetHotkeyKeyName(entry.nKey);
}

int MenuHotkeyEntry(UINT nCommand)
{
    for (const auto& row : MENU_HOTKEYS)
        if (row.nCommand == nCommand)
            return row.nEntry;
    return -1;
}

BOOL GetMenuTextWithHotkey(UINT nCommand, CString& strText)
{
    strText.Empty();
    CMainFrame* pFrame = GetMainFrame();
    if (!pFrame || !pFrame->GetMainMenu().m_hMenu)
        return FALSE;
    pFrame->GetMainMenu().GetMenuText(nCommand, strText, MF_BYCOMMAND);
    if (strText.IsEmpty())
        return FALSE;
    int nEntry = MenuHotkeyEntry(nCommand);
    if (nEntry >= 0) {
        // An old key text is cut off first; without this, each refresh would append another one.
        int nTab = strText.Find('\t');
        if (nTab >= 0)
            strText = strText.Left(nTab);
        strText += "\t" + HotkeyText(theApp.HotKeys[nEntry]);
    }
    return TRUE;
}

void UpdateCaptureMenuHotkeys()
{
    CMainFrame* pFrame = GetMainFrame();
    if (!pFrame || !pFrame->GetMainMenu().m_hMenu)
        return;
    // The popup is found by position, counted from 0, so adding or removing a menu before it means
    // changing this number.
    BCMenu* pCapture = pFrame->GetMainMenu().GetSubBCMenu(3);
    if (!pCapture)
        return;
    for (const auto& row : MENU_HOTKEYS) {
        CString strText;
        if (GetMenuTextWithHotkey(row.nCommand, strText))
            pCapture->ModifyODMenu(strText, row.nCommand);
    }
}

UINT HotkeyCommand(int nHotkeyId)
{
    switch (nHotkeyId) {
    case HOTKEY_FRAME:
        return ID_CAPTURE_FRAME;
    case HOTKEY_SCREEN:
        return ID_CAPTURE_SCREEN;
    case HOTKEY_WINDOWS:
        return ID_CAPTURE_WINDOWS;
    case HOTKEY_REGION:
        return ID_CAPTURE_REGION;
    case HOTKEY_FIXED_REGION:
        return ID_CAPTURE_FIXED;
    case HOTKEY_COLOR:
        return ID_CAPTURE_COLOR;
    case HOTKEY_REPEAT:
        return ID_CAPTURE_REPEAT;
    case HOTKEY_TIMER:
        return ID_CAPTURE_TIMER;
    default:
        return 0;
    }
}

// Does nothing while the flag is set, so keys changed in the table take effect only after
// UnregisterHotKeys and a new call.
void CPellwickApp::RegisterHotKeys()
{
    if (m_bHotKeysRegistered)
        return;
    CWnd* pMain = AfxGetMainWnd();
    if (!pMain) {
        ShowErrorId(IDS_CANT_REGISTER_HOTKEYS);
        return;
    }
    for (int i = 0; i < HOTKEY_COUNT; ++i) {
        if (HotKeys[i].nKey == HOTKEY_NONE)
            continue;
        // A refused key, such as one another program holds, is reported by its action name and the
        // loop goes on with the others.
        if (!::RegisterHotKey(pMain->m_hWnd, HOTKEY_FIRST_ID + i, HotKeys[i].nModifiers, HotKeys[i].nKey)) {
            CString strAction;
            strAction.LoadString(IDS_HOTKEY_ACTION0 + i);
            ShowErrorId(IDS_CANT_REGISTER_HOTKEY, (LPCTSTR)strAction);
        }
    }
    // Set even if some keys were refused, so that the ones that did register are released later.
    m_bHotKeysRegistered = TRUE;
}

// Call this before editing the table: an entry changed to HOTKEY_NONE first would be skipped here
// and its key would stay registered.
void CPellwickApp::UnregisterHotKeys()
{
    if (!m_bHotKeysRegistered)
        return;
    CWnd* pMain = AfxGetMainWnd();
    if (!pMain) {
        ShowErrorId(IDS_CANT_UNREGISTER_HOTKEYS);
        return;
    }
    for (int i = 0; i < HOTKEY_COUNT; ++i)
        if (HotKeys[i].nKey != HOTKEY_NONE)
            ::UnregisterHotKey(pMain->m_hWnd, HOTKEY_FIRST_ID + i);
    m_bHotKeysRegistered = FALSE;
}
