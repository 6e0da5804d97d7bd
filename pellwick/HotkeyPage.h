// HotkeyPage.h: the "Hotkeys" page of the preferences: three modifier boxes and a key list
// for each of the twelve hot keys, and whether they are active.
#pragma once
#include <afxwin.h>
#include <afxdlgs.h>

class CHotkeyPage : public CPropertyPage
{
public:
    CHotkeyPage();
    // The control ids of entry i: Ctrl, Shift, Alt boxes and the key list.
    static void RowControls(int nEntry, UINT& nCtrl, UINT& nShift, UINT& nAlt, UINT& nKey);
    // Takes the page's choices: TRUE when something changed (and the keys were registered
    // again); the settings are saved in every case.
    BOOL Apply();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnHelpMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
