// Settings.h: the fields of every stored setting (the application object holds them) and
// their registry store under HKEY_CURRENT_USER\Software\<maker>\<title>\Settings.
#pragma once
#include <afxwin.h>

#include <vector>

#include "SettingsTable.h"

// One global hot key: modifiers (MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4) and a virtual key,
// HOTKEY_NONE for none.
struct HotKeyEntry {
    int nModifiers;
    int nKey;
};
const int HOTKEY_COUNT = 12;
const int HOTKEY_NONE = 1000;

struct PellwickSettings {
    PellwickSettings(); // the defaults of the table and of the hot-key table

#define PW_NUM(name, def) int name = (int)(def);
#define PW_TEXT(name, def) CString name = def;
#define PW_PASSWORD(name) CString name;
#define PW_HOTKEYS() HotKeyEntry HotKeys[HOTKEY_COUNT];
    PELLWICK_SETTINGS(PW_NUM, PW_TEXT, PW_PASSWORD, PW_HOTKEYS)
#undef PW_NUM
#undef PW_TEXT
#undef PW_PASSWORD
#undef PW_HOTKEYS

    // Hundredths of a second between video frames: the whole part of 100 / VideoFPS + 0.5.
    int FramePeriod = 7;

    // Reads every value that is there and readable; the others keep their fields.
    void Read(HKEY hKey);
    // Writes every value in the table's order.
    void Write(HKEY hKey);
};

// Software\<registry key>\<application title>\Settings.
CString GetSettingsKeyPath(LPCTSTR pszRegistryKey, LPCTSTR pszTitle);

// A password as the current Windows user's protected bytes, and back (a plain REG_SZ of
// older settings is read as it is).
bool ProtectText(const CString& strText, std::vector<BYTE>& protectedBytes);
bool UnprotectText(const BYTE* pBytes, DWORD nCount, CString& strText);
