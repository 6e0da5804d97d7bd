// Accelerator texts: modifiers in a fixed order before the system's key name, keys told apart
// by the system (the keys that share a scan code with the numeric pad), keys the system does not
// name, character accelerators, and the frame's shortcut lookup that writes the same text.
#include "BCGCB.h"
#include <gtest/gtest.h>

namespace
{

CString Text(BYTE fVirt, WORD key)
{
    ACCEL accel = {fVirt, key, 0};
    CString str;
    CBCGKeyHelper(&accel).Format(str);
    return str;
}

TEST(KeyHelper, ModifiersThenTheKeysName)
{
    const struct {
        BYTE fVirt;
        WORD key;
        const char* pszText;
    } cases[] = {
        {FVIRTKEY, VK_F3, "F3"},
        {FVIRTKEY, VK_F10, "F10"},
        {FVIRTKEY | FCONTROL | FSHIFT, VK_F3, "Ctrl+Shift+F3"},
        {FVIRTKEY | FALT | FSHIFT | FCONTROL, 'A', "Ctrl+Shift+Alt+A"},
        {FVIRTKEY | FALT, '7', "Alt+7"},
        {FVIRTKEY, VK_NUMPAD3, "Num 3"}, // no scan code of its own here: the kit's name
        {FVIRTKEY | FCONTROL, VK_F24, "Ctrl+F24"},
        {FCONTROL, 'x', "Ctrl+x"}, // a character, not a virtual key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszText);
        EXPECT_STREQ(Text(c.fVirt, c.key), c.pszText);
    }
    CString str = "stale";
    CBCGKeyHelper().Format(str);
    EXPECT_STREQ(str, "");
}

TEST(KeyHelper, KeysOnTheNumericPadsScanCodesKeepTheirOwnNames)
{
    // The system names these keys; each must differ from its twin on the numeric pad.
    const struct {
        UINT uiKey, uiPadTwin;
    } twins[] = {{VK_DELETE, VK_DECIMAL}, {VK_HOME, VK_NUMPAD7}, {VK_PRIOR, VK_NUMPAD9}, {VK_DIVIDE, VK_OEM_2}};
    for (const auto& t : twins) {
        CString strKey = CBCGKeyHelper::GetKeyName(t.uiKey);
        SCOPED_TRACE((LPCTSTR)strKey);
        EXPECT_FALSE(strKey.IsEmpty());
        EXPECT_STRNE(strKey, CBCGKeyHelper::GetKeyName(t.uiPadTwin));
    }
    char szSystem[64] = "";
    ::GetKeyNameTextA((LONG)(::MapVirtualKeyA(VK_F5, MAPVK_VK_TO_VSC) << 16), szSystem, sizeof szSystem);
    EXPECT_STREQ(CBCGKeyHelper::GetKeyName(VK_F5), szSystem);
}

TEST(KeyHelper, TheFramesShortcutTextIsTheHelpersText)
{
    CWinApp app("Key Helper Test");
    CFrameWnd frame;
    ACCEL table[] = {{FVIRTKEY | FCONTROL, 'O', 57601}, {FVIRTKEY | FCONTROL | FSHIFT, VK_F3, 32843}};
    frame.m_hAccelTable = ::CreateAcceleratorTableA(table, 2); // the frame frees it
    CString str;
    EXPECT_TRUE(CBCGKeyboardManager::FindDefaultAccelerator(32843, str, &frame));
    EXPECT_STREQ(str, "Ctrl+Shift+F3");
    EXPECT_TRUE(CBCGKeyboardManager::FindDefaultAccelerator(57601, str, &frame));
    EXPECT_STREQ(str, "Ctrl+O");
    EXPECT_FALSE(CBCGKeyboardManager::FindDefaultAccelerator(32844, str, &frame));
    EXPECT_STREQ(str, "");
}

} // namespace
