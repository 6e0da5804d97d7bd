// The settings table in the registry: defaults, a round trip of every kind of value, the
// protected passwords and the values the table never reads.
#include <gtest/gtest.h>

#include "Settings.h"

namespace
{

// Each test has a key of its own: the test run starts them side by side.
class SettingsStore : public ::testing::Test
{
protected:
    HKEY hKey = NULL;
    CString strKey;
    void SetUp() override
    {
        strKey = CString("Software\\PellwickTest\\") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        RegDeleteKeyA(HKEY_CURRENT_USER, strKey);
        ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, strKey, &hKey), ERROR_SUCCESS);
    }
    void TearDown() override
    {
        RegCloseKey(hKey);
        RegDeleteKeyA(HKEY_CURRENT_USER, strKey);
    }
    DWORD Type(const char* pszName)
    {
        DWORD nType = 0;
        RegQueryValueExA(hKey, pszName, NULL, &nType, NULL, NULL);
        return nType;
    }
};

TEST_F(SettingsStore, DefaultsStayWhenNothingIsStored)
{
    PellwickSettings s;
    s.Read(hKey);
    EXPECT_EQ(s.FirstTime, 1);
    EXPECT_EQ(s.JpgParams, 75);
    EXPECT_EQ(s.IcoParams1, 0x202002);
    EXPECT_EQ(s.NonRectBkColor, 0xFFFFFF);
    EXPECT_EQ(s.VidCompressor, -1);
    EXPECT_STREQ(s.Language, "English");
    EXPECT_EQ(s.HotKeys[1].nKey, VK_SNAPSHOT);
    EXPECT_EQ(s.HotKeys[1].nModifiers, MOD_CONTROL | MOD_SHIFT);
    EXPECT_EQ(s.HotKeys[7].nModifiers, 0);
    EXPECT_EQ(s.FramePeriod, 7);
}

TEST_F(SettingsStore, EveryKindRoundTripsAndPasswordsAreProtected)
{
    PellwickSettings s;
    s.JpgParams = 90;
    s.Language = "Deutsch";
    s.EmailPassword = "sesame";
    s.FtpSavePassword = 1;
    s.FtpPassword = "ftp secret";
    s.HotKeys[3].nKey = 'Q';
    s.VideoFPS = 100;
    s.Write(hKey);
    EXPECT_EQ(Type("JpgParams"), (DWORD)REG_DWORD);
    EXPECT_EQ(Type("Language"), (DWORD)REG_SZ);
    EXPECT_EQ(Type("HotKeyVk3"), (DWORD)REG_DWORD);
    // The passwords are not in the clear.
    EXPECT_EQ(Type("EmailPassword"), (DWORD)REG_BINARY);
    BYTE raw[4096];
    DWORD nSize = sizeof(raw);
    ASSERT_EQ(RegQueryValueExA(hKey, "EmailPassword", NULL, NULL, raw, &nSize), ERROR_SUCCESS);
    EXPECT_EQ(std::search(raw, raw + nSize, "sesame", "sesame" + 6), raw + nSize);

    PellwickSettings back;
    back.Read(hKey);
    EXPECT_EQ(back.JpgParams, 90);
    EXPECT_STREQ(back.Language, "Deutsch");
    EXPECT_STREQ(back.EmailPassword, "sesame");
    EXPECT_STREQ(back.FtpPassword, "ftp secret");
    EXPECT_EQ(back.HotKeys[3].nKey, 'Q');
    EXPECT_EQ(back.FramePeriod, 1);
}

TEST_F(SettingsStore, UnsavedFtpPasswordAndOlderPlainPasswords)
{
    RegSetValueExA(hKey, "EmailPassword", 0, REG_SZ, (const BYTE*)"plain", 6);
    DWORD nZero = 0;
    RegSetValueExA(hKey, "FtpSavePassword", 0, REG_DWORD, (const BYTE*)&nZero, 4);
    RegSetValueExA(hKey, "FtpPassword", 0, REG_SZ, (const BYTE*)"kept", 5);
    PellwickSettings s;
    s.FtpPassword = "in memory";
    s.Read(hKey);
    EXPECT_STREQ(s.EmailPassword, "plain");
    EXPECT_STREQ(s.FtpPassword, "");
    s.Write(hKey);
    EXPECT_EQ(Type("EmailPassword"), (DWORD)REG_BINARY);
    DWORD nSize = 0;
    RegQueryValueExA(hKey, "FtpPassword", NULL, NULL, NULL, &nSize);
    EXPECT_EQ(nSize, 0u);
}

TEST_F(SettingsStore, OversizeAndForeignValuesKeepTheFields)
{
    std::string strLong(300, 'x');
    RegSetValueExA(hKey, "EditorPath", 0, REG_SZ, (const BYTE*)strLong.c_str(), (DWORD)strLong.size() + 1);
    BYTE eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    RegSetValueExA(hKey, "JpgParams", 0, REG_BINARY, eight, 8);
    DWORD nLeft = 77;
    RegSetValueExA(hKey, "Left", 0, REG_DWORD, (const BYTE*)&nLeft, 4);
    PellwickSettings s;
    s.EditorPath = "editor.exe";
    s.Read(hKey);
    EXPECT_STREQ(s.EditorPath, "editor.exe");
    EXPECT_EQ(s.JpgParams, 75);
}

TEST(SettingsKey, PathOfMakerAndTitle)
{
    EXPECT_STREQ(GetSettingsKeyPath("Quorvel", "Pellwick"), "Software\\Quorvel\\Pellwick\\Settings");
}

} // namespace
