// The Screencast page, its dialog of more options and Brazzle's progress window on real
// windows: the controls from the options and every change stored at once, the player and
// autostart and loop rules, the options dialog's limits and its OK and Cancel, the progress
// messages, a failure and a cancel.
#include "KrovApp.h"
#include "Options.h"
#include "PageScreencast.h"
#include "ScreencastJob.h"
#include "ScreencastMore.h"
#include "ShellTestApp.h"
#include "SwfProgress.h"
#include "UiDriver.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

std::string Text(HWND hDlg, int nId)
{
    return WindowText(GetDlgItem(hDlg, nId));
}

// A list's choice, as the user makes it (the selection and its notice to the page).
void Choose(HWND hDlg, int nId, int nItem)
{
    // CB_SETCURSEL does not notify the parent, so without the CBN_SELCHANGE sent below the page
    // would never learn of the choice.
    HWND hCombo = GetDlgItem(hDlg, nId);
    SendMessage(hCombo, CB_SETCURSEL, nItem, 0);
    SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
}

// BM_CLICK makes the button toggle and notify its parent before SendMessage returns, so the
// options can be checked straight afterwards.
void Press(HWND hDlg, int nId)
{
    SendMessage(GetDlgItem(hDlg, nId), BM_CLICK, 0, 0);
}

bool Checked(HWND hDlg, int nId)
{
    return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED;
}

std::string Selected(HWND hDlg, int nId)
{
    HWND hCombo = GetDlgItem(hDlg, nId);
    // CB_GETCURSEL gives -1 when nothing is selected, which happens if the stored option matches
    // no entry of the list.
    int nItem = static_cast<int>(SendMessage(hCombo, CB_GETCURSEL, 0, 0));
    if (nItem < 0)
        return "(none)";
    char szText[64] = "";
    SendMessage(hCombo, CB_GETLBTEXT, nItem, reinterpret_cast<LPARAM>(szText));
    return szText;
}

// g_Options is shared by the whole program, so it is initialised before and after each test; the
// tests then count on its starting values for whatever they do not set.
class ScreencastPage : public ::testing::Test
{
protected:
    void SetUp() override { g_Options.Init(); }
    void TearDown() override
    {
        m_page.DestroyWindow();
        g_Options.Init();
    }
    // The controls take their values when the page is created, so options have to be put before
    // this call. To open the page again, destroy its window first.
    HWND Open()
    {
        EXPECT_TRUE(m_page.Create(IDD_PAGE_SCREENCAST, TestMainWindow()));
        return m_page.m_hWnd;
    }
    CPageScreencast m_page;
};

TEST_F(ScreencastPage, ControlsShowTheOptions)
{
    // Several values are chosen to miss what the controls can show: the rate 0 lies below the
    // range, and 12345 is no entry of the sample rate list.
    g_Options.put_SwfFrameRate(0);
    g_Options.put_SwfKeyframe(3);
    g_Options.put_SwfOptimizeKeyframe(FALSE);
    g_Options.put_SwfAudioBitrate(40);
    g_Options.put_SwfSamplerate(12345);
    g_Options.put_SwfPlayer(0);
    g_Options.put_SwfAutostart(TRUE);
    g_Options.put_SwfTitle(_T("My movie"));
    HWND hPage = Open();
    // The underscore is the mask's sign for an empty place, which is why one digit reads back as
    // two characters.
    EXPECT_EQ("1_", Text(hPage, IDC_SWF_FRAMERATE)); // 0 shows 1, in its two places
    EXPECT_EQ(0u, g_Options.get_SwfFrameRate());     // showing it stored nothing
    EXPECT_EQ("3", Selected(hPage, IDC_SWF_KEYFRAME));
    EXPECT_FALSE(Checked(hPage, IDC_SWF_OPTIMIZE));
    EXPECT_TRUE(Checked(hPage, IDC_SWF_AUDIO));
    EXPECT_EQ("40", Selected(hPage, IDC_SWF_AUDIO_BITRATE));
    EXPECT_EQ("(none)", Selected(hPage, IDC_SWF_SAMPLES));
    EXPECT_EQ("None", Selected(hPage, IDC_SWF_PLAYER));
    EXPECT_TRUE(Checked(hPage, IDC_SWF_AUTOSTART));
    EXPECT_FALSE(Checked(hPage, IDC_SWF_LOOP));
    EXPECT_TRUE(Checked(hPage, IDC_SWF_PLAY_FINISHED));
    EXPECT_EQ("My movie", Text(hPage, IDC_SWF_TITLE));
    EXPECT_EQ(10, SendDlgItemMessage(hPage, IDC_SWF_KEYFRAME, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(14, SendDlgItemMessage(hPage, IDC_SWF_AUDIO_BITRATE, CB_GETCOUNT, 0, 0));
    m_page.DestroyWindow();

    // The upper end works the same way: 40 is shown as 25.
    g_Options.put_SwfFrameRate(40);
    hPage = Open();
    EXPECT_EQ("25", Text(hPage, IDC_SWF_FRAMERATE));
}

TEST_F(ScreencastPage, EveryChangeIsStoredAtOnceWithTheRateHeldToOneTo25)
{
    HWND hPage = Open();
    // What is stored is the typed number held between 1 and 25, and an empty field counts as 1.
    // The row with 25 has to stay last, because the refused text after the loop is expected to
    // leave it in place.
    struct {
        const char* pszTyped;
        UINT nStored;
    } RATES[] = {{"30", 25}, {"0", 1}, {"", 1}, {"7", 7}, {"25", 25}};
    for (const auto& r : RATES) {
        SetDlgItemTextA(hPage, IDC_SWF_FRAMERATE, r.pszTyped);
        EXPECT_EQ(r.nStored, g_Options.get_SwfFrameRate()) << r.pszTyped;
    }
    SetDlgItemTextA(hPage, IDC_SWF_FRAMERATE, "2x");
    EXPECT_EQ("25", Text(hPage, IDC_SWF_FRAMERATE)); // the mask refuses it
    // List indexes start at 0, so item 9 is the tenth entry and stores 10.
    Choose(hPage, IDC_SWF_KEYFRAME, 9);
    EXPECT_EQ(10u, g_Options.get_SwfKeyframe());
    Choose(hPage, IDC_SWF_AUDIO_BITRATE, 13);
    EXPECT_EQ(160u, g_Options.get_SwfAudioBitrate());
    Choose(hPage, IDC_SWF_SAMPLES, 0);
    EXPECT_EQ(11025u, g_Options.get_SwfSamplerate());
    // Optimize, audio and play-finished start out checked, so a single press of each must store
    // FALSE.
    Press(hPage, IDC_SWF_OPTIMIZE);
    EXPECT_FALSE(g_Options.get_SwfOptimizeKeyframe());
    Press(hPage, IDC_SWF_AUDIO);
    EXPECT_FALSE(g_Options.get_SwfAudio());
    Press(hPage, IDC_SWF_PLAY_FINISHED);
    EXPECT_FALSE(g_Options.get_SwfPlayFinished());
    SetDlgItemTextA(hPage, IDC_SWF_TITLE, "Caf\xe9");
    EXPECT_EQ(CString("Caf\xe9"), g_Options.get_SwfTitle());
}

TEST_F(ScreencastPage, PlayerAutostartAndLoopFollowEachOther)
{
    // The steps form a chain: each begins from the boxes and the player that the one before left,
    // so they cannot be reordered.
    HWND hPage = Open();
    EXPECT_EQ("Default", Selected(hPage, IDC_SWF_PLAYER));
    // Loop checks autostart too, and any click on either takes the player away.
    Press(hPage, IDC_SWF_LOOP);
    EXPECT_TRUE(Checked(hPage, IDC_SWF_LOOP) && Checked(hPage, IDC_SWF_AUTOSTART));
    EXPECT_TRUE(g_Options.get_SwfLoop() && g_Options.get_SwfAutostart());
    EXPECT_EQ("None", Selected(hPage, IDC_SWF_PLAYER));
    EXPECT_EQ(0u, g_Options.get_SwfPlayer());
    // Unchecking autostart while loop is checked leaves both unchecked.
    Press(hPage, IDC_SWF_AUTOSTART);
    EXPECT_FALSE(Checked(hPage, IDC_SWF_LOOP) || Checked(hPage, IDC_SWF_AUTOSTART));
    EXPECT_FALSE(g_Options.get_SwfLoop() || g_Options.get_SwfAutostart());
    // The default player unchecks both.
    Press(hPage, IDC_SWF_LOOP);
    // Loop was pressed just before so that both boxes are checked; otherwise their being cleared
    // by the player could not be seen.
    Choose(hPage, IDC_SWF_PLAYER, 1);
    EXPECT_EQ(1u, g_Options.get_SwfPlayer());
    EXPECT_FALSE(Checked(hPage, IDC_SWF_LOOP) || Checked(hPage, IDC_SWF_AUTOSTART));
    EXPECT_FALSE(g_Options.get_SwfLoop() || g_Options.get_SwfAutostart());
    g_Options.put_SwfPlayer(1);
    Press(hPage, IDC_SWF_AUTOSTART);
    EXPECT_TRUE(g_Options.get_SwfAutostart());
    // The link runs one way: loop brings autostart with it, but autostart alone leaves loop
    // unchecked. It still sets the player back to 0.
    EXPECT_FALSE(g_Options.get_SwfLoop());
    EXPECT_EQ(0u, g_Options.get_SwfPlayer());
}

TEST_F(ScreencastPage, ToolTipsFollowTheOption)
{
    // The derived class exists to reach the tooltip pointer, which the test could not read from
    // outside the page.
    class CTipsPage : public CPageScreencast
    {
    public:
        CToolTipCtrl* Tips() const { return m_pToolTip; }
    } page;
    g_Options.put_ShowToolTips(TRUE);
    ASSERT_TRUE(page.Create(IDD_PAGE_SCREENCAST, TestMainWindow()));
    ASSERT_NE(nullptr, page.Tips());
    EXPECT_EQ(11, page.Tips()->SendMessage(TTM_GETTOOLCOUNT));
    g_Options.put_ShowToolTips(FALSE);
    // Changing the option does nothing to an open page by itself; this call makes the page read it
    // again and drop its tooltip control.
    page.UpdateToolTips();
    EXPECT_EQ(nullptr, page.Tips());
    // This page is a local object, not the fixture's m_page, so TearDown does not destroy its
    // window.
    page.DestroyWindow();
}

// The dialog runs with the test window as the application's main window. The pointer is cleared
// afterwards because theApp is shared with the other tests.
class ScreencastMore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Options.Init();
        theApp.m_pMainWnd = TestMainWindow();
    }
    void TearDown() override
    {
        theApp.m_pMainWnd = NULL;
        g_Options.Init();
    }
    // Runs the dialog; act drives it and presses a button.
    INT_PTR Run(const std::function<void(HWND)>& act)
    {
        CScreencastMore dialog;
        INT_PTR nResult = -1;
        WhileModal([&] { nResult = dialog.DoModal(); },
                   [&] {
                       HWND hDlg = WaitForWindow("Additional screencast options");
                       ASSERT_NE(nullptr, hDlg);
                       // act has to finish by pressing OK or Cancel, since DoModal does not return
                       // until the dialog closes.
                       act(hDlg);
                   });
        return nResult;
    }
};

TEST_F(ScreencastMore, ShowsTheOptionsWithinTheirLimitsAndOkStoresWhatIsTyped)
{
    // The alpha of 250 and the block size of 60 are above what the dialog shows, so they appear as
    // 100 and 48.
    g_Options.put_SwfLogoPath(_T("C:\\logo.bmp"));
    g_Options.put_SwfLogoPosition(2);
    g_Options.put_SwfLogoAlpha(250);
    g_Options.put_SwfBlockSize(60);
    EXPECT_EQ(IDOK, Run([](HWND hDlg) {
                  EXPECT_EQ("C:\\logo.bmp", Text(hDlg, IDC_LOGO_PATH));
                  EXPECT_EQ("Right-Bottom", Selected(hDlg, IDC_LOGO_POSITION));
                  EXPECT_EQ("100", Text(hDlg, IDC_LOGO_ALPHA));
                  EXPECT_EQ("48", Text(hDlg, IDC_GRID));
                  EXPECT_TRUE(Checked(hDlg, IDC_COLOR_32));
                  // The grid size can be edited with 16-bit colour but not with 32-bit, and the
                  // logo colour once transparency is ticked; the presses below switch each of them
                  // on.
                  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, IDC_GRID)));
                  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, IDC_LOGO_COLOR)));
                  Press(hDlg, IDC_COLOR_16);
                  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, IDC_GRID)));
                  Press(hDlg, IDC_LOGO_TRANSPARENCY);
                  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, IDC_LOGO_COLOR)));
                  SetDlgItemTextA(hDlg, IDC_LOGO_ALPHA, "7");
                  // 9 lies under the 16 that the dialog shows as its least, yet OK stores it as 9:
                  // the limits apply to the values shown on opening, not to what is typed.
                  SetDlgItemTextA(hDlg, IDC_GRID, "9");
                  SetDlgItemTextA(hDlg, IDC_LOGO_PATH, "D:\\other.bmp");
                  Choose(hDlg, IDC_LOGO_POSITION, 3);
                  Click(hDlg, IDOK);
              }));
    EXPECT_EQ(CString("D:\\other.bmp"), g_Options.get_SwfLogoPath());
    EXPECT_EQ(3u, g_Options.get_SwfLogoPosition());
    EXPECT_EQ(7u, g_Options.get_SwfLogoAlpha()); // as typed: Brazzle holds it to its range
    EXPECT_EQ(9u, g_Options.get_SwfBlockSize());
    EXPECT_EQ(16u, g_Options.get_SwfColorDepth());
    EXPECT_TRUE(g_Options.get_SwfLogoTransparency());
    // Nobody picked a colour, so this is the starting one: 12632256 is 0xC0C0C0, that is 192 for
    // red, green and blue.
    EXPECT_EQ(12632256u, g_Options.get_SwfLogoTransparentColor());

    // The second run builds on the first, which left 16-bit colour and the other logo path stored.
    // A size of 3 is shown as 16.
    g_Options.put_SwfBlockSize(3);
    EXPECT_EQ(IDCANCEL, Run([](HWND hDlg) {
                  EXPECT_EQ("16", Text(hDlg, IDC_GRID));
                  EXPECT_TRUE(Checked(hDlg, IDC_COLOR_16));
                  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, IDC_GRID)));
                  Press(hDlg, IDC_COLOR_32);
                  SetDlgItemTextA(hDlg, IDC_LOGO_PATH, "changed");
                  Click(hDlg, IDCANCEL);
              }));
    EXPECT_EQ(16u, g_Options.get_SwfColorDepth());
    EXPECT_EQ(CString("D:\\other.bmp"), g_Options.get_SwfLogoPath());
    // Cancel writes nothing back, not even the 16 the dialog put in place of 3.
    EXPECT_EQ(3u, g_Options.get_SwfBlockSize());
}

TEST(SwfProgress, ProgressMessagesShowPercentBarAndTimes)
{
    // The window keeps the address of this flag and clears it when closed, so the variable must
    // outlive the window.
    int nContinue = 1;
    CSwfProgress progress(TestMainWindow(), &nContinue, NULL);
    HWND hDlg = progress.m_hWnd;
    EXPECT_EQ("Brazzle", WindowText(hDlg));
    EXPECT_EQ(1, progress.SendMessage(WM_SWFPROGRESS, 0, 0));
    EXPECT_EQ("0%", Text(hDlg, IDC_SWF_STATUS));
    EXPECT_EQ("00:00:00", Text(hDlg, IDC_PROGRESS_ELAPSED));
    // Times are shown in whole seconds, so 1.1 seconds read as 00:00:01, with a tenth to spare. At
    // 50 percent the time left equals the time gone.
    Sleep(1100);
    progress.SendMessage(WM_SWFPROGRESS, 50, 0);
    EXPECT_EQ("50%", Text(hDlg, IDC_SWF_STATUS));
    EXPECT_EQ(50, progress.SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_GETPOS));
    EXPECT_EQ("00:00:01", Text(hDlg, IDC_PROGRESS_ELAPSED));
    EXPECT_EQ("00:00:01", Text(hDlg, IDC_PROGRESS_REMAINING)); // as long again
    EXPECT_FALSE(progress.HasReportedEnd());
    // A value over 100 is held to 100 and counts as the report of the end.
    progress.SendMessage(WM_SWFPROGRESS, 150, 0);
    EXPECT_TRUE(progress.HasReportedEnd());
    EXPECT_EQ("100%", Text(hDlg, IDC_SWF_STATUS));
    EXPECT_EQ(100, progress.SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_GETPOS));
    // The bar is moved to 60 first so that the failure, which carries 0 as its percentage, can be
    // seen to leave it there. The failure code travels in the second parameter.
    progress.SendMessage(WM_SWFPROGRESS, 60, 0);
    progress.SendMessage(WM_SWFPROGRESS, 0, static_cast<LPARAM>(0x80070002));
    EXPECT_EQ("error 0x80070002", Text(hDlg, IDC_SWF_STATUS));
    EXPECT_EQ(60, progress.SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_GETPOS));
    EXPECT_EQ(static_cast<HRESULT>(0x80070002), progress.GetReportedFailure());
    // A reported failure does not by itself clear the flag.
    EXPECT_EQ(1, nContinue);
}

TEST(SwfProgress, AFailedRunShowsItsTextNotAFullBarAndAnOkRunDoes)
{
    int nContinue = 1;
    CSwfProgress failed(TestMainWindow(), &nContinue, NULL);
    HWND hFailed = failed.m_hWnd;
    failed.SendMessage(WM_SWFPROGRESS, 30, 0);
    // FinishWithError stays in its own message loop until the window is closed, so a second thread
    // has to press the button.
    WhileModal([&] { failed.FinishWithError(_T("Failed: the movie could not be made.")); },
               [&] {
                   // The pause lets the window change its button first. It keeps the id IDCANCEL
                   // and gets the caption OK.
                   Sleep(200);
                   EXPECT_EQ("OK", Text(hFailed, IDCANCEL));
                   Click(hFailed, IDCANCEL);
               });
    EXPECT_EQ(0, nContinue);
    EXPECT_FALSE(::IsWindow(hFailed)); // OK, like Cancel, closes the window

    // Closing the failed window set the flag to 0, so it is raised again for the next one.
    nContinue = 1;
    CSwfProgress done(TestMainWindow(), &nContinue, NULL);
    HWND hDone = done.m_hWnd;
    std::string strStatus;
    LRESULT nBar = 0;
    WhileModal([&] { done.Finish(); },
               [&] {
                   Sleep(200);
                   // The status and the bar are read while the window is still open, because the
                   // click below ends it before Finish returns.
                   strStatus = Text(hDone, IDC_SWF_STATUS);
                   nBar = SendDlgItemMessage(hDone, IDC_PROGRESS_BAR, PBM_GETPOS, 0, 0);
                   Click(hDone, IDCANCEL);
               });
    EXPECT_EQ("100%", strStatus);
    EXPECT_EQ(100, nBar);
}

TEST(SwfProgress, CancelClearsTheFlagAndTakesTheWindowAwaySoThatBrazzleStops)
{
    CWnd* pMain = TestMainWindow();
    int nContinue = 1;
    {
        // The third argument is the window disabled during the run. The inner braces end the
        // object's life before the last check, which expects that window to be enabled again.
        CSwfProgress progress(pMain, &nContinue, pMain);
        progress.SetWindowText(_T("Brazzle: demo.swf (1)"));
        EXPECT_FALSE(pMain->IsWindowEnabled());
        EXPECT_EQ(progress.m_hWnd, FindWindowA(NULL, "Brazzle: demo.swf (1)"));
        // The window's close, as its close box gives it, ends as Cancel does.
        progress.SendMessage(WM_CLOSE);
        // The close may take effect through posted messages, and no modal loop runs here, so the
        // test empties the queue itself. It stops once the flag drops, or after 20 rounds of 10
        // milliseconds' sleep.
        for (int i = 0; i < 20 && nContinue; ++i) {
            MSG msg;
            while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            Sleep(10);
        }
        EXPECT_EQ(0, nContinue);
        EXPECT_EQ(nullptr, FindWindowA(NULL, "Brazzle: demo.swf (1)"));
        EXPECT_FALSE(pMain->IsWindowEnabled()); // until the run ends
        progress.Finish();                      // returns at once
    }
    EXPECT_TRUE(pMain->IsWindowEnabled());
}

TEST(SwfJob, RunsThatMadeNoMovieHaveWords)
{
    const HRESULT MISSING = static_cast<HRESULT>(0x80070002);
    // Each row gives the exit code, whether the end was reported, the reported failure and the
    // expected words. Exit codes 0 and 1 give an empty text only when the end was reported and no
    // failure was: 0 with E_FAIL still fails. The error code is appended just when it is not S_OK.
    struct {
        DWORD dwExit;
        BOOL bEnd;
        HRESULT hrFailure;
        const char* pszText;
    } CASES[] = {
        {0, TRUE, S_OK, ""},
        {1, TRUE, S_OK, ""}, // the movie stops at the most a SWF holds
        {static_cast<DWORD>(-1), FALSE, S_OK, "Failed: Brazzle could not read its job file."},
        {static_cast<DWORD>(-2), FALSE, MISSING, "Failed: the source video file is missing. (error 0x80070002)"},
        {static_cast<DWORD>(-3), FALSE, S_OK, "Failed: the movie could not be made."},
        {static_cast<DWORD>(-3), TRUE, E_ABORT, "Failed: the movie could not be made. (error 0x80004004)"},
        {0, TRUE, E_FAIL, "Failed: the movie could not be made. (error 0x80004005)"},
        {0xC0000005, FALSE, S_OK, "Failed: Brazzle ended unexpectedly (exit code 0xc0000005)."},
        // Ended from outside with a code that looks like success: no report of the end.
        {1, FALSE, S_OK, "Failed: Brazzle ended unexpectedly (exit code 0x00000001)."},
        {0, FALSE, S_OK, "Failed: Brazzle ended unexpectedly (exit code 0x00000000)."},
    };
    for (const auto& c : CASES) {
        // Names the row by its expected text, so that a mismatch inside the loop can be told apart
        // from the others.
        SCOPED_TRACE(c.pszText);
        EXPECT_EQ(CString(c.pszText), BrazzleRunFailure(c.dwExit, c.bEnd, c.hrFailure));
    }
    // This function judges the exit code alone, so 1 passes here although the table treats 1
    // without a reported end as a failure.
    EXPECT_TRUE(IsBrazzleSuccess(0) && IsBrazzleSuccess(1) && !IsBrazzleSuccess(static_cast<DWORD>(-3)));
}

} // namespace
