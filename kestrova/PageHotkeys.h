// PageHotkeys.h: the settings page "Hotkeys": registers the four global hot keys for the
// main window when its window is made (the view makes it at start-up), reassigns them one by
// one through the "Hotkey assignment" dialog, and edits the pan keys with which the area
// follows the mouse during a recording. Entry i of the options' hot-key table is hot key
// 100 + i: start/stop, pause/resume, few frames, screenshot.
#pragma once

#include "BCGCB.h"
#include "GenericDialog.h"
#include "GenericPage.h"

class CPageHotkeys : public CGenericPage
{
    DECLARE_DYNAMIC(CPageHotkeys)
public:
    CPageHotkeys();
    ~CPageHotkeys() override;

    // What a button shows of its entry.
    enum KeyState { KEY_REGISTERED = 0, KEY_FAILED = 1, KEY_NONE = 2, KEY_UNCHANGED = 3 };

    BOOL OnInitDialog() override;
    void UpdateToolTips() override;

    // Registers every assigned entry; the keys that another program holds are named in one
    // warning.
    void RegisterHotkeys();
    // Runs the assignment dialog for entry nEntry, whose button is nButtonId.
    KeyState AssignKey(int nEntry, int nButtonId);
    void SetButtonImage(CBCGButton* pButton, int nState);
    void SetPanKeyControls();
    void UpdateState();

    // The hot-key id of an entry.
    static int HotkeyId(int nEntry) { return 100 + nEntry; }
    // The name of an entry's combination ("None" without one).
    static CString KeyText(const ACCEL& accel);
    // Registers a combination as hot key nId of the main window.
    static BOOL RegisterKey(int nId, const ACCEL& accel);

    CBCGButton m_btnKeys[4];
    BOOL m_bPanCtrl;
    BOOL m_bPanShift;
    BOOL m_bPanAlt;
    BOOL m_bAutopan;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBnClickedBtnStartStop();
    void OnBnClickedBtnPauseResume();
    void OnBnClickedBtnFewFrame();
    void OnBnClickedBtnSnapshot();
    void OnChangePanKeys();
    DECLARE_MESSAGE_MAP()

private:
    void OnKeyButton(int nEntry);

    // The pictures of the states, for the page's colour depth.
    UINT m_nImageNone;
    UINT m_nImageRegistered;
    UINT m_nImageRegisteredHot;
    UINT m_nImageFailed;
    UINT m_nImageFailedHot;
};

// The "Hotkey assignment" dialog: the old combination's name and a field that captures the
// new one (hot keys are off while it is open, so an existing hot key is captured too).
class CHotkeysAssign : public CGenericDialog
{
public:
    CHotkeysAssign();

    BOOL OnInitDialog() override;

    CKeyAssign m_wndKey;
    CString m_strOldKey;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
