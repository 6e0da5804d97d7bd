// The options: table, typed slots, clamps, backup, the screen area and the hot keys.
#include "Options.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

class OptionsTest : public ::testing::Test
{
protected:
    void SetUp() override { m_options.Init(); }
    COptions m_options;
};

TEST_F(OptionsTest, TableHas119RowsAndInitStoresTheDefaults)
{
    EXPECT_EQ(COptions::OPTION_COUNT, 119u);
    EXPECT_STREQ(COptions::GetDef(91)->pszKey, "Shedule");
    EXPECT_EQ(COptions::GetDef(119), nullptr);
    for (unsigned n = 0; n < COptions::OPTION_COUNT; ++n) {
        const OptionDef* pDef = COptions::GetDef(n);
        ASSERT_NE(pDef->nType, OPTION_INT) << "no option is a signed integer";
        CString strExpected = pDef->pszDefault;
        if (pDef->nType == OPTION_DOUBLE)
            strExpected = "15.000000";
        EXPECT_EQ(m_options.GetString(n), strExpected) << pDef->pszKey;
    }
    EXPECT_EQ(m_options.get_TraceLevel(), 9u);
    EXPECT_EQ(m_options.get_RecordRate(), 15.0);
    EXPECT_TRUE(m_options.get_RunConfigWizardOnStart());
    EXPECT_STREQ(m_options.get_WMProfileName(), "Movie/Audio High (VBR)");
}

TEST_F(OptionsTest, UnsignedStoresAreClampedFor23To86Only)
{
    struct {
        unsigned n;
        UINT nValue, nStored;
    } cases[] = {
        {23, 2, 1},  {23, 1, 1},         {25, 0, 1},  {25, 3, 2},     {26, 0, 1},  {26, 7, 2},
        {27, 4, 3},  {27, 0, 0},         {46, 5, 10}, {46, 101, 100}, {86, 5, 10}, {86, 100, 100},
        {0, 12, 12}, {17, 12000, 12000}, {20, 0, 0},  {99, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(m_options.SetUInt(c.n, c.nValue));
        EXPECT_EQ(m_options.GetUInt(c.n), c.nStored) << c.n << " " << c.nValue;
    }
}

TEST_F(OptionsTest, WrongTypeIsRefusedAndReadsAsNothing)
{
    EXPECT_FALSE(m_options.SetString(COptions::OPT_FlashingRect, _T("x")));
    EXPECT_TRUE(m_options.get_FlashingRect());
    EXPECT_FALSE(m_options.SetUInt(COptions::OPT_FileTemplate, 3));
    EXPECT_FALSE(m_options.SetDouble(COptions::OPT_TraceLevel, 1.5));
    EXPECT_FALSE(m_options.SetInt(COptions::OPT_TraceLevel, 1));
    EXPECT_EQ(m_options.GetUInt(COptions::OPT_ScreenshotPrefix), 0u);
    EXPECT_EQ(m_options.GetInt(COptions::OPT_TraceLevel), -1);
    EXPECT_FALSE(m_options.GetBool(COptions::OPT_TraceLevel));
    EXPECT_EQ(m_options.GetDouble(COptions::OPT_TraceLevel), 0.0);
    EXPECT_STREQ(m_options.GetString(COptions::OPT_RecordSound), "0");
    EXPECT_TRUE(m_options.SetBool(COptions::OPT_RecordSound, 7));
    EXPECT_STREQ(m_options.GetString(COptions::OPT_RecordSound), "1");
    EXPECT_TRUE(m_options.put_RecordRate(29.97));
    EXPECT_STREQ(m_options.GetString(COptions::OPT_RecordRate), "29.970000");
}

template <typename Call> bool ThrowsInvalidArgument(Call call)
{
    try {
        call();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

TEST_F(OptionsTest, NumberBeyondTheTableThrowsInvalidArgument)
{
    for (unsigned n : {119u, 1000u}) {
        EXPECT_TRUE(ThrowsInvalidArgument([&] { m_options.GetUInt(n); })) << n;
        EXPECT_TRUE(ThrowsInvalidArgument([&] { m_options.SetString(n, _T("x")); })) << n;
        EXPECT_TRUE(ThrowsInvalidArgument([&] { m_options.SetDefault(n); })) << n;
    }
    COptions empty; // before Init there are no slots at all
    EXPECT_TRUE(ThrowsInvalidArgument([&] { empty.GetString(0); }));
}

TEST_F(OptionsTest, BackupAndRestore)
{
    COptions empty;
    EXPECT_FALSE(empty.Backup());
    EXPECT_FALSE(m_options.Restore());
    ASSERT_TRUE(m_options.Backup());
    m_options.put_FileCount(77);
    m_options.put_ShapeLibPath(_T("C:\\notes.shp"));
    ASSERT_TRUE(m_options.Restore());
    EXPECT_EQ(m_options.get_FileCount(), 1u);
    EXPECT_STREQ(m_options.get_ShapeLibPath(), "");
    EXPECT_FALSE(m_options.Restore());
}

TEST_F(OptionsTest, ScreenAreaIsLeftTopWidthHeight)
{
    m_options.SetString(COptions::OPT_ScreenArea, _T("10,20,300,200"));
    RECT rc;
    m_options.get_ScreenArea(rc);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 20);
    EXPECT_EQ(rc.right, 310);
    EXPECT_EQ(rc.bottom, 220);
    EXPECT_TRUE(m_options.put_ScreenArea(5, 6, 105, 56));
    EXPECT_STREQ(m_options.GetString(COptions::OPT_ScreenArea), "5,6,100,50");
    m_options.SetString(COptions::OPT_ScreenArea, _T("7,8"));
    m_options.get_ScreenArea(rc);
    EXPECT_EQ(rc.left, 7);
    EXPECT_EQ(rc.top, 8);
    EXPECT_EQ(rc.right, 7);
    EXPECT_EQ(rc.bottom, 8);
}

TEST_F(OptionsTest, HotKeysDefaultToF3F4F5F10)
{
    const BYTE expected[24] = {FVIRTKEY, 0, VK_F3, 0, 1, 0, FVIRTKEY, 0, VK_F4,  0, 1, 0,
                               FVIRTKEY, 0, VK_F5, 0, 1, 0, FVIRTKEY, 0, VK_F10, 0, 1, 0};
    COptions fresh;
    BYTE actual[24];
    memcpy(actual, fresh.m_Accel, sizeof actual);
    actual[1] = actual[7] = actual[13] = actual[19] = 0; // the pad bytes
    EXPECT_EQ(memcmp(actual, expected, sizeof expected), 0);
}

} // namespace
