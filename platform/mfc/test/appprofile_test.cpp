// The application's profile in the real registry of the prefix and in an .ini file.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>

namespace
{

// Tests run side by side, so each one works under a company key of its own.
class ProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strCompany = CString("KvMfcProfileTest.") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        RemoveCompanyKey();
    }
    void TearDown() override { RemoveCompanyKey(); }
    void RemoveCompanyKey()
    {
        HKEY hSoft;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_ALL_ACCESS, &hSoft) == ERROR_SUCCESS) {
            m_app.DelRegTree(hSoft, m_strCompany);
            RegCloseKey(hSoft);
        }
    }
    CString SectionPath(LPCTSTR lpszSection) const
    {
        return "Software\\" + m_strCompany + "\\Profile App\\" + lpszSection;
    }
    CWinApp m_app{"Profile App"};
    CString m_strCompany;
};

TEST_F(ProfileTest, RegistryEntriesLiveUnderSoftwareKeyAppSection)
{
    EXPECT_EQ(AfxGetApp(), &m_app);
    m_app.SetRegistryKey(m_strCompany);
    EXPECT_STREQ(m_app.m_pszProfileName, "Profile App");

    EXPECT_TRUE(m_app.WriteProfileInt("Messages", "Answer", -5));
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt("Messages", "Answer", 7)), -5);
    EXPECT_EQ(m_app.GetProfileInt("Messages", "Missing", 7), 7u);
    EXPECT_TRUE(m_app.WriteProfileString("Paths", "Last", "C:\\Clips\\a b.avi"));
    EXPECT_STREQ(m_app.GetProfileString("Paths", "Last"), "C:\\Clips\\a b.avi");
    EXPECT_STREQ(m_app.GetProfileString("Paths", "None", "dflt"), "dflt");
    BYTE data[5] = {0, 1, 0x7f, 0x80, 0xff};
    EXPECT_TRUE(m_app.WriteProfileBinary("Bin", "Block", data, sizeof(data)));

    // The values are real registry values of the expected types, at the expected place.
    HKEY hKey;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, SectionPath("Messages"), 0, KEY_READ, &hKey), ERROR_SUCCESS);
    DWORD dwType = 0, dwValue = 0, cb = sizeof(dwValue);
    EXPECT_EQ(RegQueryValueExA(hKey, "Answer", NULL, &dwType, reinterpret_cast<BYTE*>(&dwValue), &cb), ERROR_SUCCESS);
    EXPECT_EQ(dwType, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(dwValue, 0xFFFFFFFBu);
    RegCloseKey(hKey);

    LPBYTE pRead = NULL;
    UINT nRead = 0;
    ASSERT_TRUE(m_app.GetProfileBinary("Bin", "Block", &pRead, &nRead));
    ASSERT_EQ(nRead, sizeof(data));
    EXPECT_EQ(memcmp(pRead, data, sizeof(data)), 0);
    delete[] pRead;
    EXPECT_FALSE(m_app.GetProfileBinary("Bin", "Nothing", &pRead, &nRead));
    EXPECT_EQ(pRead, nullptr);
    EXPECT_EQ(nRead, 0u);

    // A value of another type reads as missing.
    EXPECT_EQ(m_app.GetProfileInt("Paths", "Last", 3), 3u);
    EXPECT_STREQ(m_app.GetProfileString("Messages", "Answer", "d"), "d");

    // Deleting an entry, then a whole section.
    EXPECT_TRUE(m_app.WriteProfileString("Paths", "Last", NULL));
    EXPECT_STREQ(m_app.GetProfileString("Paths", "Last", "gone"), "gone");
    EXPECT_TRUE(m_app.WriteProfileString("Messages", NULL, NULL));
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, SectionPath("Messages"), 0, KEY_READ, &hKey), ERROR_SUCCESS);
}

TEST_F(ProfileTest, DelRegTreeRemovesNestedKeys)
{
    m_app.SetRegistryKey(m_strCompany);
    m_app.WriteProfileInt("Messages", "A", 1);
    HKEY hSection = m_app.GetSectionKey("Messages");
    ASSERT_NE(hSection, nullptr);
    HKEY hDeep;
    DWORD dw;
    ASSERT_EQ(RegCreateKeyExA(hSection, "Deep\\Deeper", 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hDeep, &dw), ERROR_SUCCESS);
    RegCloseKey(hDeep);
    RegCloseKey(hSection);
    HKEY hApp = m_app.GetAppRegistryKey();
    ASSERT_NE(hApp, nullptr);
    EXPECT_EQ(m_app.DelRegTree(hApp, "Messages"), ERROR_SUCCESS);
    RegCloseKey(hApp);
    EXPECT_EQ(m_app.GetProfileInt("Messages", "A", 9), 9u);
}

TEST_F(ProfileTest, IniFileWithoutRegistryKey)
{
    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    CString strIni = CString(szTemp) + "kvmfc_profile_test.ini";
    DeleteFileA(strIni);
    m_app.m_pszProfileName = _strdup(strIni);

    EXPECT_TRUE(m_app.WriteProfileInt("Main", "Count", 42));
    EXPECT_EQ(m_app.GetProfileInt("Main", "Count", 0), 42u);
    EXPECT_TRUE(m_app.WriteProfileString("Main", "Name", "value"));
    EXPECT_STREQ(m_app.GetProfileString("Main", "Name"), "value");
    EXPECT_STREQ(m_app.GetProfileString("Main", "Other", "x"), "x");
    std::string longValue(6000, 'v');
    EXPECT_TRUE(m_app.WriteProfileString("Main", "Long", longValue.c_str()));
    EXPECT_EQ(m_app.GetProfileString("Main", "Long").GetLength(), 6000);

    BYTE data[3] = {0x12, 0xAB, 0x00};
    EXPECT_TRUE(m_app.WriteProfileBinary("Main", "Bin", data, sizeof(data)));
    EXPECT_STREQ(m_app.GetProfileString("Main", "Bin"), "CBLKAA"); // low half first, 'A' + value
    LPBYTE pRead = NULL;
    UINT nRead = 0;
    ASSERT_TRUE(m_app.GetProfileBinary("Main", "Bin", &pRead, &nRead));
    ASSERT_EQ(nRead, 3u);
    EXPECT_EQ(memcmp(pRead, data, 3), 0);
    delete[] pRead;
    // An odd letter count decodes only the whole pairs.
    m_app.WriteProfileString("Main", "Odd", "CBL");
    ASSERT_TRUE(m_app.GetProfileBinary("Main", "Odd", &pRead, &nRead));
    EXPECT_EQ(nRead, 1u);
    EXPECT_EQ(pRead[0], 0x12);
    delete[] pRead;
    DeleteFileA(strIni);
}

} // namespace
