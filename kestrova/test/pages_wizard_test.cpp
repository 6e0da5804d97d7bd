// The video wizard on a real window with the test prefix's codec catalogue: each task sets its
// frame rate, codec and overlay mode through the Video page (a codec the machine lacks is
// named in a warning); OK applies the area, cursor and file choices through the pages, Cancel
// puts back every option changed while it was open.
#include "KrovApp.h"
#include "Options.h"
#include "PagesTestSite.h"
#include "ShellTestApp.h"
#include "UiDriver.h"
#include "VideoWizard.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

class VideoWizardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetOptions();
        // The Video page shows every compressor and the recorder has none chosen yet.
        g_Options.put_OnlyApprovedCodecs(FALSE);
    }
    // Runs the wizard: pfnSteps acts on its window, then nClose is pressed; a message box that
    // holds pszBox is answered with OK and its texts kept in m_strBox.
    INT_PTR RunWizard(CTestSettingsSite& site, const std::function<void(HWND)>& pfnSteps, int nClose,
                      const char* pszBox = nullptr)
    {
        m_strBox.clear();
        CVideoWizard wizard(&site);
        INT_PTR nResult = 0;
        WhileModal([&] { nResult = wizard.DoModal(); },
                   [&] {
                       HWND hDlg = WaitForWindow("Video Configuration Wizard");
                       if (!hDlg)
                           return;
                       pfnSteps(hDlg);
                       // Posted: OK may show a warning, and the click waits for nothing.
                       PostMessageA(hDlg, WM_COMMAND, static_cast<WPARAM>(nClose), 0);
                       if (!pszBox)
                           return;
                       if (HWND hBox = WaitForDialogWithText(pszBox)) {
                           m_strBox = DialogTexts(hBox);
                           PostMessageA(hBox, WM_COMMAND, IDOK, 0);
                       }
                   });
        return nResult;
    }
    static CString RecorderCodec(CTestSettingsSite& site)
    {
        CString strName;
        site.m_recorder.GetVideoCodecName(strName);
        return strName;
    }
    std::string m_strBox;
};

TEST_F(VideoWizardTest, EachTaskSetsItsRateCodecAndOverlaysThroughTheVideoPage)
{
    const struct {
        int nTask;
        UINT nRate;
        const char* pszCodec; // "": the recorder's codec stays as it was
        UINT nOverlays;
        const char* pszWarning;
    } TASKS[] = {
        // The screen codec is not installed: named, and the recorder keeps its codec.
        {IDC_WIZARD_TUTORIAL, 10, "", 0, "Lossless 'QV Screen Capture Codec' not found."},
        // XviD is not installed, a DivX codec is.
        {IDC_WIZARD_STREAMING, 25, "DivX Test Codec", 1, nullptr},
        {IDC_WIZARD_OTHER, 20, "", 0, nullptr},
    };
    for (const auto& task : TASKS) {
        ResetOptions();
        g_Options.put_OnlyApprovedCodecs(FALSE);
        CTestSettingsSite site;
        site.CreatePages();
        const CString strBefore = RecorderCodec(site);
        EXPECT_EQ(IDOK, RunWizard(
                            site, [&](HWND hDlg) { Click(hDlg, task.nTask); }, IDOK, task.pszWarning))
            << task.nTask;
        if (task.pszWarning)
            EXPECT_NE(std::string::npos, m_strBox.find(task.pszWarning)) << m_strBox;
        EXPECT_EQ(task.nRate, site.m_pageVideo.GetDlgItemInt(IDC_VIDEO_RATE)) << task.nTask;
        EXPECT_EQ(static_cast<double>(task.nRate), g_Options.get_RecordRate()) << task.nTask;
        EXPECT_EQ(*task.pszCodec ? CString(task.pszCodec) : strBefore, RecorderCodec(site)) << task.nTask;
        if (*task.pszCodec)
            EXPECT_STREQ(task.pszCodec, ComboSelection(&site.m_pageVideo, IDC_VIDEO_COMPRESSOR));
        EXPECT_EQ(task.nOverlays, g_Options.get_Overlays()) << task.nTask;
    }
}

TEST_F(VideoWizardTest, OkAppliesTheAreaCursorAndFileAndCancelPutsEverythingBack)
{
    g_Options.put_ScreenArea(10, 20, 330, 260);
    g_Options.put_RecordCursor(TRUE);
    g_Options.put_AddSeqNum(FALSE);
    g_Options.put_EncodeAudioMaster(FALSE);
    CTestSettingsSite site;
    site.CreatePages();

    // Cancel: the boxes ticked in the wizard were stored as they changed, and go back.
    EXPECT_EQ(IDCANCEL, RunWizard(
                            site,
                            [](HWND hDlg) {
                                Click(hDlg, IDC_WIZARD_SEQUENCE);
                                Click(hDlg, IDC_WIZARD_SYNC);
                            },
                            IDCANCEL));
    EXPECT_FALSE(g_Options.get_AddSeqNum());
    EXPECT_FALSE(g_Options.get_EncodeAudioMaster());
    RECT rcArea;
    g_Options.get_ScreenArea(rcArea);
    EXPECT_EQ((std::vector<LONG>{10, 20, 330, 260}),
              (std::vector<LONG>{rcArea.left, rcArea.top, rcArea.right, rcArea.bottom}));

    // OK: the full screen (told in a message), no cursor, sequential numbers; the pages follow.
    // The task "Other" asks for no codec that the machine lacks.
    std::string strFullScreen;
    EXPECT_EQ(IDOK, RunWizard(
                        site,
                        [&](HWND hDlg) {
                            PostMessageA(GetDlgItem(hDlg, IDC_SCREEN_FULL), BM_CLICK, 0, 0);
                            if (HWND hBox = WaitForDialogWithText("Screen Area:")) {
                                strFullScreen = DialogTexts(hBox);
                                PostMessageA(hBox, WM_COMMAND, IDOK, 0);
                            }
                            Click(hDlg, IDC_WIZARD_OTHER);
                            Click(hDlg, IDC_WIZARD_CURSOR);
                            Click(hDlg, IDC_WIZARD_SEQUENCE);
                        },
                        IDOK));
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_NE(std::string::npos,
              strFullScreen.find("Screen Area: (0,0," + std::to_string(cx) + "," + std::to_string(cy) + ")"))
        << strFullScreen;
    g_Options.get_ScreenArea(rcArea);
    EXPECT_EQ((std::vector<LONG>{0, 0, cx, cy}),
              (std::vector<LONG>{rcArea.left, rcArea.top, rcArea.right, rcArea.bottom}));
    EXPECT_STREQ(std::to_string(cx).c_str(), ControlText(&site.m_pageScreen, IDC_SCREEN_WIDTH));
    EXPECT_FALSE(g_Options.get_RecordCursor());
    EXPECT_FALSE(IsChecked(&site.m_pageVideo, IDC_VIDEO_CURSOR));
    EXPECT_TRUE(g_Options.get_AddSeqNum());
    EXPECT_TRUE(IsChecked(&site.m_pageVideo, IDC_VIDEO_SEQUENCE));
    EXPECT_EQ(site.m_folder.Path() + "\\take0001.avi", ControlText(&site.m_pageVideo, IDC_VIDEO_FILE));
}

} // namespace
