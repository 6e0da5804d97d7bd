// The Video page on a real window with the test prefix's codec catalogue: the stored options
// shown, every control written at once, the compressor list with the recorder's codec and the
// approved filter; the additional screen options with their size preview; the debug dialog.
#include "DebugDlg.h"
#include "KrovApp.h"
#include "Options.h"
#include "PagesTestSite.h"
#include "ScreenMoreDlg.h"
#include "ShellTestApp.h"
#include "UiDriver.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace
{

class VideoPage : public ::testing::Test
{
protected:
    void SetUp() override { ResetOptions(); }
    CString RecorderCodec()
    {
        CString strName;
        site.m_recorder.GetVideoCodecName(strName);
        return strName;
    }
    CTestSettingsSite site;
    CPageVideo& page = site.m_pageVideo;
};

TEST_F(VideoPage, ShowsTheStoredOptionsAndWritesEachControlAtOnce)
{
    g_Options.put_AddSeqNum(FALSE);
    g_Options.put_RecordRate(12.5);
    g_Options.put_KeyFrameEvery(50);
    g_Options.put_FewFramesInterval(700);
    g_Options.put_RecordCursor(FALSE);
    g_Options.put_RecordSound(TRUE);
    g_Options.put_Overlays(1);
    site.CreatePages();

    // Shown as stored, the rate rounded; showing it writes nothing back.
    EXPECT_EQ(site.m_folder.Path() + "\\take.avi", ControlText(&page, IDC_VIDEO_FILE));
    EXPECT_STREQ("13", ControlText(&page, IDC_VIDEO_RATE));
    EXPECT_EQ(12.5, g_Options.get_RecordRate());
    EXPECT_STREQ("50", ControlText(&page, IDC_VIDEO_KEYFRAME));
    EXPECT_STREQ("700", ControlText(&page, IDC_VIDEO_INTERVAL));
    EXPECT_FALSE(IsChecked(&page, IDC_VIDEO_SEQUENCE));
    EXPECT_FALSE(IsChecked(&page, IDC_VIDEO_CURSOR));
    EXPECT_TRUE(IsChecked(&page, IDC_RECORD_SOUND));
    EXPECT_EQ((std::vector<CString>{"Do nothing", "Disable Hardware Acceleration"}),
              ComboTexts(&page, IDC_VIDEO_OVERLAYS));
    EXPECT_STREQ("Disable Hardware Acceleration", ComboSelection(&page, IDC_VIDEO_OVERLAYS));

    // Typed rates: a rate below one frame a second records as one.
    const struct {
        LPCTSTR pszTyped;
        double dStored;
    } RATES[] = {{"0", 1.0}, {"", 1.0}, {"7", 7.0}, {"99", 99.0}};
    for (const auto& rate : RATES) {
        TypeText(&page, IDC_VIDEO_RATE, rate.pszTyped);
        EXPECT_EQ(rate.dStored, g_Options.get_RecordRate()) << rate.pszTyped;
    }
    // Set from outside: clamped to 1..99 and stored through the edit.
    const int FROM_OUTSIDE[][2] = {{0, 1}, {-5, 1}, {100, 99}, {150, 99}, {30, 30}};
    for (const auto& rate : FROM_OUTSIDE) {
        page.SetRecordRate(rate[0]);
        EXPECT_EQ(page.GetDlgItemInt(IDC_VIDEO_RATE), static_cast<UINT>(rate[1]));
        EXPECT_EQ(rate[1], g_Options.get_RecordRate()) << rate[0];
    }
    TypeText(&page, IDC_VIDEO_KEYFRAME, "250");
    EXPECT_EQ(250u, g_Options.get_KeyFrameEvery());
    TypeText(&page, IDC_VIDEO_INTERVAL, "1200");
    EXPECT_EQ(1200u, g_Options.get_FewFramesInterval());

    ClickControl(&page, IDC_VIDEO_CURSOR);
    EXPECT_TRUE(g_Options.get_RecordCursor());
    // Sequential numbers: the file edit follows.
    ClickControl(&page, IDC_VIDEO_SEQUENCE);
    EXPECT_TRUE(g_Options.get_AddSeqNum());
    EXPECT_EQ(site.m_folder.Path() + "\\take0001.avi", ControlText(&page, IDC_VIDEO_FILE));
    // Record Sound ticks the Audio page's box and the option in the same step.
    ClickControl(&page, IDC_RECORD_SOUND);
    EXPECT_FALSE(g_Options.get_RecordSound());
    EXPECT_FALSE(IsChecked(&site.m_pageAudio, IDC_RECORD_SOUND));
    ClickControl(&page, IDC_RECORD_SOUND);
    EXPECT_TRUE(g_Options.get_RecordSound());
    EXPECT_TRUE(IsChecked(&site.m_pageAudio, IDC_RECORD_SOUND));

    // Back to "Do nothing": the overlay mode is switched and stored.
    ChooseComboText(&page, IDC_VIDEO_OVERLAYS, "Do nothing");
    EXPECT_EQ(0u, g_Options.get_Overlays());

    // The counter reset and a new template from outside.
    site.m_generator.SetCounter(7);
    ClickControl(&page, IDC_VIDEO_RESET);
    EXPECT_EQ(site.m_folder.Path() + "\\take0001.avi", ControlText(&page, IDC_VIDEO_FILE));
    page.SetFileTemplate(site.m_folder.Path() + "\\clip");
    EXPECT_EQ(site.m_folder.Path() + "\\clip0001.avi", ControlText(&page, IDC_VIDEO_FILE));
    EXPECT_EQ(site.m_folder.Path() + "\\clip", g_Options.get_FileTemplate());
}

TEST_F(VideoPage, CompressorListHoldsTheCatalogueAndTheRecordersCodec)
{
    g_Options.put_OnlyApprovedCodecs(FALSE);
    site.CreatePages();
    std::vector<CString> catalogue;
    for (int i = 0; i < site.m_recorder.GetVideoCodecCount(); ++i) {
        CString strName;
        site.m_recorder.GetVideoCodecNameByIndex(i, strName);
        catalogue.push_back(strName);
    }
    ASSERT_GT(catalogue.size(), 2u);
    EXPECT_EQ(catalogue, ComboTexts(&page, IDC_VIDEO_COMPRESSOR));
    for (int i = 0; i < page.m_comboCompressor.GetCount(); ++i)
        EXPECT_EQ(static_cast<DWORD_PTR>(i), page.m_comboCompressor.GetItemData(i));
    EXPECT_TRUE(IsEnabled(&page, IDC_VIDEO_COMPRESSOR));
    // The recorder has no codec of the list yet (it records uncompressed): none is shown.
    EXPECT_STREQ("", ComboSelection(&page, IDC_VIDEO_COMPRESSOR));

    ASSERT_TRUE(ChooseComboText(&page, IDC_VIDEO_COMPRESSOR, "Kestrova Test Persist Codec"));
    EXPECT_STREQ("Kestrova Test Persist Codec", RecorderCodec());
    // Filled again, the list shows the recorder's codec.
    page.FillVideoCodecsComboBox();
    EXPECT_STREQ("Kestrova Test Persist Codec", ComboSelection(&page, IDC_VIDEO_COMPRESSOR));
}

TEST_F(VideoPage, ApprovedFilterKeepsTheChoiceWhenItCanAndTellsTheRecorder)
{
    g_Options.put_OnlyApprovedCodecs(FALSE);
    site.CreatePages();
    const std::vector<CString> full = ComboTexts(&page, IDC_VIDEO_COMPRESSOR);

    // A choice that is filtered out: the first approved one takes its place.
    ASSERT_TRUE(ChooseComboText(&page, IDC_VIDEO_COMPRESSOR, "Kestrova Test Persist Codec"));
    ClickControl(&page, IDC_VIDEO_APPROVED);
    EXPECT_TRUE(g_Options.get_OnlyApprovedCodecs());
    EXPECT_EQ((std::vector<CString>{"DivX Test Codec", "Lagarith Lossless Test Codec"}),
              ComboTexts(&page, IDC_VIDEO_COMPRESSOR));
    EXPECT_STREQ("DivX Test Codec", ComboSelection(&page, IDC_VIDEO_COMPRESSOR));
    EXPECT_STREQ("DivX Test Codec", RecorderCodec());
    // The items still name their catalogue entries.
    for (int i = 0; i < page.m_comboCompressor.GetCount(); ++i)
        EXPECT_EQ(full[page.m_comboCompressor.GetItemData(i)], ComboTexts(&page, IDC_VIDEO_COMPRESSOR)[i]);

    // The full list again, with the recorder's codec; an approved choice survives the filter.
    ClickControl(&page, IDC_VIDEO_APPROVED);
    EXPECT_EQ(full, ComboTexts(&page, IDC_VIDEO_COMPRESSOR));
    EXPECT_STREQ("DivX Test Codec", ComboSelection(&page, IDC_VIDEO_COMPRESSOR));
    ASSERT_TRUE(ChooseComboText(&page, IDC_VIDEO_COMPRESSOR, "Lagarith Lossless Test Codec"));
    ClickControl(&page, IDC_VIDEO_APPROVED);
    EXPECT_STREQ("Lagarith Lossless Test Codec", ComboSelection(&page, IDC_VIDEO_COMPRESSOR));
    EXPECT_STREQ("Lagarith Lossless Test Codec", RecorderCodec());
}

TEST(ApprovedCodecs, NamesThatBeginWithAnApprovedNameInAnyCase)
{
    const struct {
        LPCTSTR pszName;
        BOOL bApproved;
    } CASES[] = {
        {"XviD MPEG-4 Codec", TRUE},
        {"xvid mpeg-4 codec 1.2", TRUE},
        {"XviD", FALSE},
        {"DivX Pro 5.0 Codec", TRUE},
        {"divx", TRUE},
        {"Div", FALSE},
        {"Microsoft Video 1", TRUE},
        {"Cinepak Codec by Radius", TRUE},
        {"Cinepak Video codec", FALSE},
        {"Lagarith Lossless Codec", TRUE},
        {"MSU Lossless", TRUE},
        {"ffdshow Video Codec", TRUE},
        {"QV Screen Capture Codec", TRUE},
        {"CamStudio Lossless 1.5", TRUE},
        {"[VFW] DivX", FALSE},
        {"", FALSE},
    };
    for (const auto& c : CASES)
        EXPECT_EQ(c.bApproved, CPageVideo::IsApprovedCodec(c.pszName)) << c.pszName;
}

TEST_F(VideoPage, ToolTipsFollowTheOption)
{
    g_Options.put_ShowToolTips(TRUE);
    site.CreatePages();
    // Fifteen rows; the playback rate has no control on the page.
    EXPECT_EQ(14, ToolTipTools(page.m_hWnd));
    EXPECT_EQ(14, ToolTipTools(site.m_pageScreen.m_hWnd));
    EXPECT_EQ(14, ToolTipTools(site.m_pageAudio.m_hWnd));
    // The Screen page's box turns the tips of every page off and on.
    ClickControl(&site.m_pageScreen, IDC_SCREEN_TOOLTIPS);
    EXPECT_FALSE(g_Options.get_ShowToolTips());
    EXPECT_EQ(1, site.m_nToolTipUpdates);
    EXPECT_EQ(-1, ToolTipTools(page.m_hWnd));
    EXPECT_EQ(-1, ToolTipTools(site.m_pageScreen.m_hWnd));
    ClickControl(&site.m_pageScreen, IDC_SCREEN_TOOLTIPS);
    EXPECT_EQ(14, ToolTipTools(site.m_pageAudio.m_hWnd));
}

// ---- the additional screen options

TEST(ScreenMore, SizePreviewAlignsTheScaledArea)
{
    const struct {
        UINT w, h, align, scale;
        int cx, cy;
    } CASES[] = {
        {801, 601, 16, 50, 400, 288},  {801, 601, 16, 100, 800, 592}, {801, 601, 16, 250, 800, 592},
        {640, 480, 0, 5, 64, 48},      {640, 480, 40, 100, 640, 480}, {101, 101, 1, 50, 51, 51},
        {1280, 1024, 8, 75, 960, 768}, {3, 3, 8, 100, 0, 0},
    };
    for (const auto& c : CASES)
        EXPECT_EQ(CSize(c.cx, c.cy), CScreenMoreDlg::AlignedVideoSize(c.w, c.h, c.align, c.scale))
            << c.w << "x" << c.h << " align " << c.align << " scale " << c.scale;
}

TEST(ScreenMore, ShowsTheOptionsAndStoresThemOnOkOnly)
{
    ResetOptions();
    g_Options.put_ScreenArea(0, 0, 801, 601);
    g_Options.put_HighlightCursor(TRUE);
    g_Options.put_CursorColor(RGB(255, 0, 0));
    g_Options.put_CursorRadius(30);
    g_Options.put_CursorThickness(4);
    g_Options.put_ScreenAreaAlignment(16);
    g_Options.put_VideoScale(100);
    g_Options.put_WadStopTime(12);
    theApp.m_pMainWnd = TestMainWindow();

    std::string shown;
    {
        CScreenMoreDlg dialog;
        WhileModal([&] { dialog.DoModal(); },
                   [&] {
                       HWND hDlg = WaitForWindow("Additional Screen Options");
                       ASSERT_NE(nullptr, hDlg);
                       shown = WindowText(GetDlgItem(hDlg, IDC_MORE_WIDTH)) + "x" +
                               WindowText(GetDlgItem(hDlg, IDC_MORE_HEIGHT));
                       SendMessageA(GetDlgItem(hDlg, IDC_MORE_SCALE), WM_SETTEXT, 0, (LPARAM) "50");
                       shown += " " + WindowText(GetDlgItem(hDlg, IDC_MORE_WIDTH)) + "x" +
                                WindowText(GetDlgItem(hDlg, IDC_MORE_HEIGHT));
                       shown += " " + WindowText(GetDlgItem(hDlg, IDC_MORE_RADIUS));
                       Click(hDlg, IDC_MORE_HIGHLIGHT);
                       Click(hDlg, IDC_MORE_WAD_ENABLE);
                       SendMessageA(GetDlgItem(hDlg, IDC_MORE_ALIGNMENT), WM_SETTEXT, 0, (LPARAM) "77");
                       SendMessageA(GetDlgItem(hDlg, IDC_MORE_STOP_SPIN), UDM_SETPOS32, 0, 600);
                       SaveWindowPicture(hDlg, "kestrova-screen-more");
                       Click(hDlg, IDCANCEL);
                   });
    }
    EXPECT_EQ("800x592 400x288 30", shown);
    EXPECT_TRUE(g_Options.get_HighlightCursor()); // Cancel stored nothing
    EXPECT_EQ(16u, g_Options.get_ScreenAreaAlignment());

    CScreenMoreDlg dialog;
    WhileModal([&] { dialog.DoModal(); },
               [&] {
                   HWND hDlg = WaitForWindow("Additional Screen Options");
                   ASSERT_NE(nullptr, hDlg);
                   Click(hDlg, IDC_MORE_HIGHLIGHT);
                   Click(hDlg, IDC_MORE_WAD_ENABLE);
                   SendMessageA(GetDlgItem(hDlg, IDC_MORE_ALIGNMENT), WM_SETTEXT, 0, (LPARAM) "77");
                   SendMessageA(GetDlgItem(hDlg, IDC_MORE_SCALE), WM_SETTEXT, 0, (LPARAM) "50");
                   SendMessageA(GetDlgItem(hDlg, IDC_MORE_RADIUS_SPIN), UDM_SETPOS32, 0, 32);
                   SendMessageA(GetDlgItem(hDlg, IDC_MORE_STOP_SPIN), UDM_SETPOS32, 0, 600);
                   Click(hDlg, IDOK);
               });
    EXPECT_FALSE(g_Options.get_HighlightCursor());
    EXPECT_EQ(static_cast<UINT>(RGB(255, 0, 0)), g_Options.get_CursorColor());
    EXPECT_EQ(32u, g_Options.get_CursorRadius());
    EXPECT_EQ(4u, g_Options.get_CursorThickness());
    EXPECT_EQ(32u, g_Options.get_ScreenAreaAlignment()); // clamped to 1..32
    EXPECT_EQ(50u, g_Options.get_VideoScale());
    EXPECT_TRUE(g_Options.get_WatchAndDecide());
    EXPECT_EQ(600u, g_Options.get_WadStopTime());
    theApp.m_pMainWnd = NULL;
}

// ---- the debug dialog

TEST(DebugDialog, ListsTheLevelsAndStoresTheChoiceOnOk)
{
    const struct {
        UINT nStored;
        int nChoose; // -1: leave the list as it comes
        UINT nAfter;
        const char* pszShown;
    } CASES[] = {{3, 7, 7, "3"}, {9, -1, 9, "9"}, {42, -1, 42, ""}, {42, 0, 0, ""}};
    theApp.m_pMainWnd = TestMainWindow();
    for (const auto& c : CASES) {
        g_Options.put_TraceLevel(c.nStored);
        std::string shown;
        int nItems = 0;
        CDebugDlg dialog;
        WhileModal([&] { dialog.DoModal(); },
                   [&] {
                       HWND hDlg = WaitForWindow("Debug");
                       ASSERT_NE(nullptr, hDlg);
                       HWND hList = GetDlgItem(hDlg, IDC_DEBUG_LEVEL);
                       nItems = static_cast<int>(SendMessageA(hList, CB_GETCOUNT, 0, 0));
                       shown = WindowText(hList);
                       if (c.nChoose >= 0)
                           SendMessageA(hList, CB_SETCURSEL, static_cast<WPARAM>(c.nChoose), 0);
                       Click(hDlg, IDOK);
                   });
        EXPECT_EQ(10, nItems);
        EXPECT_EQ(c.pszShown, shown) << c.nStored;
        EXPECT_EQ(c.nAfter, g_Options.get_TraceLevel()) << c.nStored;
    }
    g_Options.put_TraceLevel(0);
    theApp.m_pMainWnd = NULL;
}

} // namespace
