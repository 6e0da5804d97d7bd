// HotkeyPage.cpp: the hot-keys page.
#include "HotkeyPage.h"

#include "DataWnd.h"
#include "HotKeys.h"
#include "LanguageFile.h"
#include "PellwickApp.h"
#include "ShellUtil.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CHotkeyPage, CPropertyPage)
    ON_MESSAGE(WM_HELP, OnHelpMessage)
END_MESSAGE_MAP()

namespace
{
const UINT ROWS[HOTKEY_COUNT][4] = {
    {1073, 1074, 1075, 1077}, {1076, 1078, 1079, 1080}, {1093, 1094, 1095, 1096}, {1081, 1082, 1083, 1084},
    {1097, 1098, 1099, 1100}, {1085, 1086, 1087, 1088}, {1101, 1102, 1103, 1104}, {1105, 1106, 1107, 1108},
    {1109, 1110, 1111, 1112}, {1117, 1118, 1119, 1120}, {1113, 1114, 1115, 1116}, {1121, 1122, 1123, 1124},
};
const HelpTopic HELP_TOPICS[] = {{IDC_HOTKEYS_ACTIVE, 1061}, {0, 0}};
} // namespace

CHotkeyPage::CHotkeyPage() : CPropertyPage(IDD_HOTKEYS, IDS_HOTKEYS_PAGE) {}

void CHotkeyPage::RowControls(int nEntry, UINT& nCtrl, UINT& nShift, UINT& nAlt, UINT& nKey)
{
    nCtrl = ROWS[nEntry][0];
    nShift = ROWS[nEntry][1];
    nAlt = ROWS[nEntry][2];
    nKey = ROWS[nEntry][3];
}

BOOL CHotkeyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (g_pLanguage)
        g_pLanguage->TranslateDialog(this, IDD_HOTKEYS);
    for (int i = 0; i < HOTKEY_COUNT; ++i) {
        const HotKeyEntry& entry = theApp.HotKeys[i];
        CheckDlgButton(ROWS[i][0], (entry.nModifiers & MOD_CONTROL) ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(ROWS[i][1], (entry.nModifiers & MOD_SHIFT) ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(ROWS[i][2], (entry.nModifiers & MOD_ALT) ? BST_CHECKED : BST_UNCHECKED);
        CComboBox* pList = (CComboBox*)GetDlgItem(ROWS[i][3]);
        for (int k = 0; k < KEY_TABLE_SIZE; ++k)
            pList->AddString(KeyTableName(k));
        pList->SetCurSel(KeyTableIndex(entry.nKey));
    }
    CheckDlgButton(IDC_HOTKEYS_ACTIVE, theApp.ActivateHotKeys ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

BOOL CHotkeyPage::Apply()
{
    bool bChanged = false;
    for (int i = 0; i < HOTKEY_COUNT; ++i) {
        HotKeyEntry entry = theApp.HotKeys[i];
        auto setBit = [&](UINT nBox, int nBit) {
            if (IsDlgButtonChecked(nBox) == BST_CHECKED)
                entry.nModifiers |= nBit;
            else
                entry.nModifiers &= ~nBit;
        };
        setBit(ROWS[i][0], MOD_CONTROL);
        setBit(ROWS[i][1], MOD_SHIFT);
        setBit(ROWS[i][2], MOD_ALT);
        int nSel = (int)SendDlgItemMessage(ROWS[i][3], CB_GETCURSEL, 0, 0);
        if (nSel >= 0)
            entry.nKey = KeyTableKey(nSel > KEY_TABLE_SIZE - 1 ? KEY_TABLE_SIZE - 1 : nSel);
        if (entry.nKey != theApp.HotKeys[i].nKey || entry.nModifiers != theApp.HotKeys[i].nModifiers)
            bChanged = true;
        theApp.HotKeys[i] = entry;
    }
    int bActive = IsDlgButtonChecked(IDC_HOTKEYS_ACTIVE) == BST_CHECKED;
    if (bActive != (theApp.ActivateHotKeys != 0))
        bChanged = true;
    theApp.ActivateHotKeys = bActive;
    if (bChanged) {
        theApp.UnregisterHotKeys();
        if (theApp.ActivateHotKeys)
            theApp.RegisterHotKeys();
    }
    theApp.SaveSettings();
    return bChanged;
}

void CHotkeyPage::OnOK()
{
    Apply();
    CPropertyPage::OnOK();
}

LRESULT CHotkeyPage::OnHelpMessage(WPARAM, LPARAM lParam)
{
    ShowHelpPopup(reinterpret_cast<const HELPINFO*>(lParam), HELP_TOPICS);
    return TRUE;
}
