// The options through the workspace's settings entries into user.xml: the file of the
// defaults byte for byte, a round trip of every option and the hot keys, and the entries
// that do not hold what the options expect.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstring>
#include <string>
#include <vector>

#include "BCGWorkspace.h"
#include "Options.h"
#include "TestFolder.h"
#include "XMLSettings.h"

namespace
{

const char GOLDEN_DEFAULTS[] = KV_GOLDEN_DIR "/user_defaults.xml";

// The application object whose workspace the options use, named like the program's.
class CTestApp : public CWinApp, public CBCGWorkspace
{
public:
    CTestApp() : CWinApp(_T("Kestrova PRO")) { SetRegistryKey(_T("Quorvel")); }
};

class OptionsInXml : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        CBCGRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CBCGXMLSettings));
        s_pApp = new CTestApp;
    }
    static void TearDownTestSuite()
    {
        delete s_pApp;
        s_pApp = nullptr;
    }
    void SetUp() override
    {
        CBCGXMLSettings names;
        CBCGXMLSettings::CurrentUser().DeleteAllChildren();
        m_options.Init();
    }
    void TearDown() override { CBCGXMLSettings::CurrentUser().DeleteAllChildren(); }

    std::string SaveToFile()
    {
        EXPECT_TRUE(m_options.Save());
        EXPECT_TRUE(SaveXMLSettings(m_folder.File(_T("user.xml"))));
        return ReadFileBytes(m_folder.File(_T("user.xml")));
    }
    void LoadFromFile()
    {
        CBCGXMLSettings::CurrentUser().DeleteAllChildren();
        EXPECT_TRUE(LoadXMLSettings(m_folder.File(_T("user.xml"))));
        m_options.Load();
    }
    // The settings entry of that name in the workspace's section, as stored text.
    CString Entry(LPCTSTR pszName)
    {
        CString strValue;
        CBCGXMLSettings reg(FALSE, TRUE);
        if (!reg.Open(s_pApp->GetRegSectionPath()) || !reg.Read(pszName, strValue))
            return _T("<missing>");
        return strValue;
    }
    void SetEntry(LPCTSTR pszName, LPCTSTR pszText)
    {
        CBCGXMLSettings reg(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(s_pApp->GetRegSectionPath()));
        reg.Write(pszName, pszText);
    }

    static CTestApp* s_pApp;
    CScratchFolder m_folder;
    COptions m_options;
};

CTestApp* OptionsInXml::s_pApp = nullptr;

TEST_F(OptionsInXml, DefaultsGiveTheGoldenFile)
{
    std::string text = SaveToFile();
    std::string golden = ReadFileBytes(GOLDEN_DEFAULTS);
    ASSERT_FALSE(golden.empty()) << GOLDEN_DEFAULTS;
    EXPECT_EQ(text, golden);

    // Read back and written again: the same bytes.
    LoadFromFile();
    EXPECT_EQ(SaveToFile(), golden);
}

TEST_F(OptionsInXml, EveryOptionAndTheHotKeysSurviveARoundTrip)
{
    for (unsigned n = 0; n < COptions::OPTION_COUNT; ++n) {
        switch (COptions::GetDef(n)->nType) {
        case OPTION_UINT: {
            UINT nValue = COptions::ClampValue(n, 1000 + n);
            if (nValue == static_cast<UINT>(_ttoi(COptions::GetDef(n)->pszDefault)))
                nValue = COptions::ClampValue(n, 1);
            m_options.SetUInt(n, nValue);
            break;
        }
        case OPTION_BOOL:
            m_options.SetBool(n, strcmp(COptions::GetDef(n)->pszDefault, _T("0")) == 0);
            break;
        case OPTION_STRING: {
            CString strValue;
            strValue.Format(_T("value %u: C:\\a & b <%u>\r\n\"q\""), n, n);
            m_options.SetString(n, strValue);
            break;
        }
        case OPTION_DOUBLE:
            m_options.SetDouble(n, 29.97);
            break;
        }
    }
    ACCEL keys[COptions::HOTKEY_COUNT] = {
        {FVIRTKEY | FCONTROL, 'R', 1}, {FVIRTKEY | FSHIFT, 'P', 1}, {FVIRTKEY | FALT, 'F', 1}, {FVIRTKEY, VK_F12, 1}};
    memcpy(m_options.m_Accel, keys, sizeof keys);
    std::vector<CString> saved;
    for (unsigned n = 0; n < COptions::OPTION_COUNT; ++n)
        saved.push_back(m_options.GetString(n));
    SaveToFile();

    m_options.Init();
    memset(m_options.m_Accel, 0, sizeof m_options.m_Accel);
    LoadFromFile();
    for (unsigned n = 0; n < COptions::OPTION_COUNT; ++n) {
        EXPECT_EQ(m_options.GetString(n), saved[n]) << COptions::GetDef(n)->pszKey;
        EXPECT_NE(saved[n], CString(COptions::GetDef(n)->pszDefault)) << COptions::GetDef(n)->pszKey;
    }
    EXPECT_EQ(memcmp(m_options.m_Accel, keys, sizeof keys), 0);
}

TEST_F(OptionsInXml, EmptyStringReadsBackAsItsDefault)
{
    m_options.put_ScreenshotPrefix(_T(""));
    SaveToFile();
    EXPECT_STREQ(Entry(_T("ScreenshotPrefix")), "");
    LoadFromFile();
    EXPECT_STREQ(m_options.get_ScreenshotPrefix(), "snapshot_");
}

TEST_F(OptionsInXml, DoubleIsStoredAsEightBinaryBytes)
{
    m_options.put_RecordRate(29.97);
    SaveToFile();
    EXPECT_STREQ(Entry(_T("RecordRate")), "b81e85eb51f83d40");

    // Only a complete value is taken: a shorter entry keeps the default, a longer one
    // gives its first eight bytes.
    SetEntry(_T("RecordRate"), _T("00002e40"));
    m_options.Load();
    EXPECT_EQ(m_options.get_RecordRate(), 15.0);
    SetEntry(_T("RecordRate"), _T("0000000000003e40ffff"));
    m_options.Load();
    EXPECT_EQ(m_options.get_RecordRate(), 30.0);
}

TEST_F(OptionsInXml, HotKeyEntryReplacesOnlyItsOwnLength)
{
    SetEntry(_T("Hotkeys"), _T("050052000100050050000100"));
    m_options.Load();
    EXPECT_EQ(m_options.m_Accel[0].fVirt, FVIRTKEY | FSHIFT);
    EXPECT_EQ(m_options.m_Accel[0].key, 'R');
    EXPECT_EQ(m_options.m_Accel[1].key, 'P');
    EXPECT_EQ(m_options.m_Accel[2].key, VK_F5);
    EXPECT_EQ(m_options.m_Accel[3].key, VK_F10);

    // Longer than the table, or missing: the table keeps what it had.
    SetEntry(_T("Hotkeys"), CString('0', 50));
    EXPECT_FALSE(m_options.LoadHotkeys());
    EXPECT_EQ(m_options.m_Accel[0].key, 'R');
    CBCGXMLSettings::CurrentUser().DeleteAllChildren();
    EXPECT_FALSE(m_options.LoadHotkeys());
}

TEST_F(OptionsInXml, NumbersFromTheFileAreClampedLikeEveryStore)
{
    SetEntry(_T("Overlays"), _T("2"));
    SetEntry(_T("VideoScale"), _T("5"));
    SetEntry(_T("TraceLevel"), _T("3"));
    m_options.Load();
    EXPECT_EQ(m_options.get_Overlays(), 1u);
    EXPECT_EQ(m_options.get_VideoScale(), 10u);
    EXPECT_EQ(m_options.get_TraceLevel(), 3u);
}

} // namespace
