// The Hotkeys page on a real window: the four global hot keys registered for the main window
// when the page is made, a conflict with a key that another program holds (at start and on
// reassignment, where the old key keeps working), keys assigned and cleared through the
// assignment dialog, and the pan keys.
#include "KrovApp.h"
#include "Options.h"
#include "PageHotkeys.h"
#include "PagesTestSite.h"
#include "ShellTestApp.h"
#include "UiDriver.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

const int BUTTONS[] = {IDC_HOTKEY_START, IDC_HOTKEY_PAUSE, IDC_HOTKEY_FRAMES, IDC_HOTKEY_SNAPSHOT};

// Whether a combination is free in the session: a registration of our own succeeds.
bool IsFree(UINT nModifiers, UINT nKey)
{
    if (!RegisterHotKey(NULL, 0x7000, nModifiers, nKey))
        return false;
    UnregisterHotKey(NULL, 0x7000);
    return true;
}

// Whether the key field shows a combination pressed as these keys, modifiers first.
bool ShowsCombination(const std::string& strShown, std::initializer_list<UINT> keys)
{
    static const struct {
        UINT nKey;
        const char* pszName;
    } MODIFIERS[] = {{VK_CONTROL, "Ctrl+"}, {VK_SHIFT, "Shift+"}, {VK_MENU, "Alt+"}};
    if (keys.size() == 0)
        return strShown.empty();
    for (const auto& modifier : MODIFIERS) {
        const bool bPressed = std::find(keys.begin(), keys.end(), modifier.nKey) != keys.end();
        if (bPressed != (strShown.find(modifier.pszName) != std::string::npos))
            return false;
    }
    // A key after the modifiers.
    return !strShown.empty() && strShown.back() != '+';
}

// Presses the keys in the key field, from a cleared field: each key down in turn, then up in
// the reverse order, the key before its modifiers. True once the field shows them.
bool PressedInto(HWND hKey, std::initializer_list<UINT> keys)
{
    PostMessageA(hKey, WM_KEYDOWN, 0, 0);
    for (UINT nKey : keys)
        PostMessageA(hKey, WM_KEYDOWN, nKey, 1);
    const std::vector<UINT> pressed(keys);
    for (auto it = pressed.rbegin(); it != pressed.rend(); ++it)
        PostMessageA(hKey, WM_KEYUP, *it, 0xC0000001);
    for (DWORD nStart = GetTickCount(); GetTickCount() - nStart < 3000; Sleep(20)) {
        if (ShowsCombination(WindowText(hKey), keys))
            return true;
    }
    return false;
}

// Another program that holds a combination while it lives.
class HotkeyHolder
{
public:
    HotkeyHolder(UINT nModifiers, UINT nKey)
    {
        static int s_nHolders = 0;
        const std::string strEvent =
            "kv_hold_hotkey_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++s_nHolders);
        HANDLE hReady = CreateEventA(NULL, TRUE, FALSE, strEvent.c_str());
        std::string strCommand =
            "kv_hold_hotkey.exe " + std::to_string(nModifiers) + " " + std::to_string(nKey) + " " + strEvent;
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        m_bStarted = CreateProcessA(NULL, &strCommand[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &m_pi) &&
                     WaitForSingleObject(hReady, 10000) == WAIT_OBJECT_0;
        CloseHandle(hReady);
    }
    ~HotkeyHolder()
    {
        if (m_pi.hProcess) {
            TerminateProcess(m_pi.hProcess, 0);
            WaitForSingleObject(m_pi.hProcess, 10000);
            CloseHandle(m_pi.hProcess);
            CloseHandle(m_pi.hThread);
        }
    }
    bool Holds() const { return m_bStarted; }

private:
    PROCESS_INFORMATION m_pi = {};
    bool m_bStarted = false;
};

// Runs pfnModal while a driver waits for the message box that holds pszText, and answers
// OK; the box's texts (empty when none came).
std::string TextsOfTheBoxShown(const std::function<void()>& pfnModal, const char* pszText)
{
    std::string texts;
    WhileModal(pfnModal, [&] {
        if (HWND hBox = WaitForDialogWithText(pszText)) {
            texts = DialogTexts(hBox);
            PostMessageA(hBox, WM_COMMAND, IDOK, 0);
        }
    });
    return texts;
}

class HotkeysPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetOptions();
        theApp.m_pMainWnd = TestMainWindow();
    }
    void TearDown() override
    {
        if (page.GetSafeHwnd())
            page.DestroyWindow();
        // The system drops the keys with the main window; the tests' main window stays.
        for (int i = 0; i < COptions::HOTKEY_COUNT; ++i)
            UnregisterHotKey(TestMainWindow()->GetSafeHwnd(), CPageHotkeys::HotkeyId(i));
        theApp.m_pMainWnd = NULL;
    }
    void CreatePage() { ASSERT_TRUE(page.Create(IDD_PAGE_HOTKEYS, TestMainWindow())); }
    // Clicks a key button and, in the assignment dialog, presses the keys given (modifiers
    // first) and then OK or Cancel; returns the old key the dialog showed.
    std::string Assign(int nEntry, std::initializer_list<UINT> keys, int nClose = IDOK)
    {
        std::string strOld;
        WhileModal([&] { ClickControl(&page, BUTTONS[nEntry]); },
                   [&] {
                       HWND hDlg = WaitForWindow("Hotkey assignment");
                       if (!hDlg)
                           return;
                       strOld = WindowText(GetDlgItem(hDlg, IDC_HOTKEY_OLD));
                       HWND hKey = GetDlgItem(hDlg, IDC_HOTKEY_NEW);
                       // Posted keys are taken after any message sent to the dialog (the
                       // click too): the field is read until it shows the combination. It
                       // forgets the modifiers held when its focus changes, as it may while
                       // the new dialog is activated; the combination is then pressed again
                       // from a cleared field.
                       for (int nTry = 0; nTry < 5; ++nTry) {
                           if (PressedInto(hKey, keys))
                               break;
                       }
                       Click(hDlg, nClose);
                   });
        return strOld;
    }
    CPageHotkeys page;
};

TEST_F(HotkeysPage, DefaultsRegisterForTheMainWindowAndUnassignedShowNone)
{
    g_Options.m_Accel[2].cmd = 0;
    CreatePage();
    const char* SHOWN[] = {"F3", "F4", "None", "F10"};
    for (int i = 0; i < COptions::HOTKEY_COUNT; ++i)
        EXPECT_STREQ(SHOWN[i], ControlText(&page, BUTTONS[i])) << i;
    // Held by the page's registrations for the main window; the unassigned key stays free.
    EXPECT_FALSE(IsFree(0, VK_F3));
    EXPECT_FALSE(IsFree(0, VK_F10));
    EXPECT_TRUE(IsFree(0, VK_F5));
    EXPECT_TRUE(UnregisterHotKey(TestMainWindow()->GetSafeHwnd(), CPageHotkeys::HotkeyId(1)));
    EXPECT_FALSE(UnregisterHotKey(TestMainWindow()->GetSafeHwnd(), CPageHotkeys::HotkeyId(2)));
}

TEST_F(HotkeysPage, KeysHeldByAnotherProgramAreNamedInOneWarning)
{
    HotkeyHolder f4(0, VK_F4), ctrlF10(MOD_CONTROL, VK_F10);
    ASSERT_TRUE(f4.Holds());
    ASSERT_TRUE(ctrlF10.Holds());
    g_Options.m_Accel[3].fVirt = FVIRTKEY | FCONTROL;
    const std::string texts = TextsOfTheBoxShown([&] { CreatePage(); }, "Can't register hotkeys");
    EXPECT_NE(std::string::npos, texts.find("Can't register hotkeys: <F4>,<Ctrl+F10>.")) << texts;
    EXPECT_STREQ("F4", ControlText(&page, IDC_HOTKEY_PAUSE));
    EXPECT_STREQ("Ctrl+F10", ControlText(&page, IDC_HOTKEY_SNAPSHOT));
    EXPECT_FALSE(IsFree(0, VK_F3)); // the others registered
}

TEST_F(HotkeysPage, AssignedAndClearedKeysAreRegisteredAndStored)
{
    CreatePage();
    ASSERT_TRUE(IsFree(MOD_CONTROL, 'K'));
    EXPECT_EQ("F4", Assign(1, {VK_CONTROL, 'K'}));
    EXPECT_STREQ("Ctrl+K", ControlText(&page, IDC_HOTKEY_PAUSE));
    EXPECT_EQ(FVIRTKEY | FCONTROL, g_Options.m_Accel[1].fVirt);
    EXPECT_EQ('K', g_Options.m_Accel[1].key);
    EXPECT_EQ(1, g_Options.m_Accel[1].cmd);
    EXPECT_FALSE(IsFree(MOD_CONTROL, 'K'));
    EXPECT_TRUE(IsFree(0, VK_F4)); // the old key given up

    // Cancel changes nothing.
    Assign(1, {VK_F7}, IDCANCEL);
    EXPECT_STREQ("Ctrl+K", ControlText(&page, IDC_HOTKEY_PAUSE));
    EXPECT_EQ('K', g_Options.m_Accel[1].key);

    // OK with the field empty clears the key: the entry keeps it but is not assigned.
    Assign(1, {});
    EXPECT_STREQ("None", ControlText(&page, IDC_HOTKEY_PAUSE));
    EXPECT_EQ(0, g_Options.m_Accel[1].cmd);
    EXPECT_EQ('K', g_Options.m_Accel[1].key);
    EXPECT_TRUE(IsFree(MOD_CONTROL, 'K'));
}

TEST_F(HotkeysPage, FailedReassignmentKeepsTheOldKeyWorking)
{
    CreatePage();
    HotkeyHolder held(MOD_CONTROL, VK_F6);
    ASSERT_TRUE(held.Holds());
    const std::string texts = TextsOfTheBoxShown([&] { Assign(1, {VK_CONTROL, VK_F6}); }, "> hotkey.");
    EXPECT_NE(std::string::npos, texts.find("Can't register <Ctrl+F6> hotkey.")) << texts;
    // The page still shows F4, the table still holds it, and F4 is registered again.
    EXPECT_STREQ("F4", ControlText(&page, IDC_HOTKEY_PAUSE));
    EXPECT_EQ(VK_F4, g_Options.m_Accel[1].key);
    EXPECT_EQ(1, g_Options.m_Accel[1].cmd);
    EXPECT_FALSE(IsFree(0, VK_F4));
    EXPECT_TRUE(UnregisterHotKey(TestMainWindow()->GetSafeHwnd(), CPageHotkeys::HotkeyId(1)));
}

TEST_F(HotkeysPage, PanKeysFollowTheBoxesAndAutopanDisablesTheOthers)
{
    g_Options.put_PanKeys(1 | 4);
    CreatePage();
    EXPECT_TRUE(IsChecked(&page, IDC_PAN_CTRL));
    EXPECT_FALSE(IsChecked(&page, IDC_PAN_SHIFT));
    EXPECT_TRUE(IsChecked(&page, IDC_PAN_ALT));
    EXPECT_FALSE(IsChecked(&page, IDC_PAN_AUTO));
    EXPECT_TRUE(IsEnabled(&page, IDC_PAN_CTRL));

    ClickControl(&page, IDC_PAN_AUTO);
    EXPECT_EQ(1u | 4u | 8u, g_Options.get_PanKeys());
    for (int nId : {IDC_PAN_CTRL, IDC_PAN_SHIFT, IDC_PAN_ALT})
        EXPECT_FALSE(IsEnabled(&page, nId)) << nId;
    EXPECT_TRUE(IsChecked(&page, IDC_PAN_CTRL));

    ClickControl(&page, IDC_PAN_AUTO);
    ClickControl(&page, IDC_PAN_SHIFT);
    EXPECT_EQ(1u | 2u | 4u, g_Options.get_PanKeys());
    EXPECT_TRUE(IsEnabled(&page, IDC_PAN_SHIFT));
}

TEST_F(HotkeysPage, ToolTipsFollowTheOption)
{
    g_Options.put_ShowToolTips(TRUE);
    CreatePage();
    // Seven rows: the snapshot button has no tip.
    EXPECT_EQ(7, ToolTipTools(page.GetSafeHwnd()));
    g_Options.put_ShowToolTips(FALSE);
    page.UpdateToolTips();
    EXPECT_EQ(-1, ToolTipTools(page.GetSafeHwnd()));
    g_Options.put_ShowToolTips(TRUE);
    page.UpdateToolTips();
    EXPECT_EQ(7, ToolTipTools(page.GetSafeHwnd()));
}

} // namespace
