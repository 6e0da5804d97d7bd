// The dialog and page bases (tool tips, hot-key lock), the wait and progress dialogs, and
// the tip of the day, on real windows.
#include "AppWindows.h"
#include "GenericDialog.h"
#include "GenericPage.h"
#include "GenericProgress.h"
#include "KrovApp.h"
#include "LockHotkeys.h"
#include "Options.h"
#include "ShellTestApp.h"
#include "TestFolder.h"
#include "TipDlg.h"
#include "UiDriver.h"
#include "WaitDlg.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace
{

const ToolTipEntry TEST_TIPS[] = {
    {IDC_PROGRESS_BAR, IDS_PAGE_SCREEN}, // a control with a text
    {4242, IDS_PAGE_VIDEO},              // no such control: skipped
    {IDCANCEL, 1},                       // no such string: an empty tip
};

class CTipsDialog : public CGenericDialog
{
public:
    CTipsDialog() : CGenericDialog(IDD_PROGRESS) {}
    void UpdateToolTips() override
    {
        SetToolTips(g_Options.get_ShowToolTips() ? TEST_TIPS : NULL, g_Options.get_ShowToolTips() ? 3 : -1);
    }
    CToolTipCtrl* Tips() const { return m_pToolTip; }
};

int ToolCount(CToolTipCtrl* pTips)
{
    return pTips ? static_cast<int>(pTips->SendMessage(TTM_GETTOOLCOUNT)) : -1;
}

TEST(GenericDialog, TableRowsBecomeToolsWhileTheOptionIsSet)
{
    g_Options.put_ShowToolTips(TRUE);
    CTipsDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_PROGRESS, TestMainWindow()));
    ASSERT_NE(nullptr, dialog.Tips());
    EXPECT_EQ(2, ToolCount(dialog.Tips()));
    TOOLINFOA info = {};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND;
    info.hwnd = dialog.m_hWnd;
    info.uId = reinterpret_cast<UINT_PTR>(dialog.GetDlgItem(IDC_PROGRESS_BAR)->m_hWnd);
    char szText[80] = "";
    info.lpszText = szText;
    dialog.Tips()->SendMessage(TTM_GETTEXTA, sizeof szText, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ("Screen", szText);

    // A second table adds its tools again to the same control.
    CToolTipCtrl* pFirst = dialog.Tips();
    dialog.SetToolTips(TEST_TIPS, 3);
    EXPECT_EQ(pFirst, dialog.Tips());
    EXPECT_EQ(4, ToolCount(dialog.Tips()));

    g_Options.put_ShowToolTips(FALSE);
    dialog.UpdateToolTips();
    EXPECT_EQ(nullptr, dialog.Tips());
    dialog.DestroyWindow();
    g_Options.put_ShowToolTips(TRUE);
}

TEST(GenericPage, TipControlOfAGoneWindowIsReplaced)
{
    const ToolTipEntry TABLE[] = {{IDC_SCREEN_X, IDS_PAGE_SCREEN}};
    class CTestPage : public CGenericPage
    {
    public:
        CTestPage() : CGenericPage(IDD_PAGE_SCREEN) {}
        CToolTipCtrl* Tips() const { return m_pToolTip; }
    } page;
    ASSERT_TRUE(page.Create(IDD_PAGE_SCREEN, TestMainWindow()));
    page.SetToolTips(TABLE, 1);
    ASSERT_NE(nullptr, page.Tips());
    HWND hOld = page.Tips()->m_hWnd;
    page.DestroyWindow();

    ASSERT_TRUE(page.Create(IDD_PAGE_SCREEN, TestMainWindow()));
    page.SetToolTips(TABLE, 1);
    ASSERT_NE(nullptr, page.Tips());
    EXPECT_TRUE(IsWindow(page.Tips()->m_hWnd));
    EXPECT_NE(hOld, page.Tips()->m_hWnd);
    EXPECT_FALSE(IsWindow(hOld));
    EXPECT_EQ(1, ToolCount(page.Tips()));
    page.DestroyWindow();
}

TEST(LockHotkeys, DialogObjectsLockFromConstructionToDestructionAndNestInOrder)
{
    CLockHotkeys::m_bHotkeysEnabled = TRUE;
    {
        CGenericDialog outer(IDD_PROGRESS);
        EXPECT_FALSE(CLockHotkeys::m_bHotkeysEnabled);
        {
            CGenericDialog inner(IDD_PROGRESS);
            EXPECT_FALSE(CLockHotkeys::m_bHotkeysEnabled);
        }
        EXPECT_FALSE(CLockHotkeys::m_bHotkeysEnabled);
    }
    EXPECT_TRUE(CLockHotkeys::m_bHotkeysEnabled);

    // Hot keys that were off stay off afterwards.
    CLockHotkeys::m_bHotkeysEnabled = FALSE;
    {
        CGenericDialog dialog(IDD_PROGRESS);
    }
    EXPECT_FALSE(CLockHotkeys::m_bHotkeysEnabled);
    CLockHotkeys::m_bHotkeysEnabled = TRUE;
}

// A dialog opened from another modal dialog: constructed without a parent, as every
// CGenericDialog is, it is owned by the dialog it was opened from, which it disables.
class COuterDialog : public CGenericDialog
{
public:
    COuterDialog() : CGenericDialog(IDD_PROGRESS) {}
    HWND m_hInnerOwner = NULL;
    BOOL m_bOuterEnabled = TRUE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_APP)
            return CGenericDialog::WindowProc(message, wParam, lParam);
        CGenericDialog inner(IDD_WAIT_AUDIO);
        WhileModal([&] { inner.DoModal(); },
                   [&] {
                       HWND hInner = WaitForWindow("Audio Wizard");
                       m_hInnerOwner = ::GetWindow(hInner, GW_OWNER);
                       m_bOuterEnabled = ::IsWindowEnabled(m_hWnd);
                       Click(hInner, IDCANCEL);
                   });
        return 0;
    }
};

TEST(GenericDialog, DialogOpenedFromADialogIsOwnedByIt)
{
    CWnd* pMain = TestMainWindow();
    theApp.m_pMainWnd = pMain;
    COuterDialog outer;
    HWND hOuter = NULL;
    WhileModal([&] { outer.DoModal(); },
               [&] {
                   hOuter = WaitForWindow("Encoding");
                   ASSERT_NE(nullptr, hOuter);
                   SendMessageTimeoutA(hOuter, WM_APP, 0, 0, SMTO_NORMAL, 20000, NULL);
                   Click(hOuter, IDCANCEL);
               });
    theApp.m_pMainWnd = NULL;
    EXPECT_EQ(hOuter, outer.m_hInnerOwner);
    EXPECT_FALSE(outer.m_bOuterEnabled);
    EXPECT_TRUE(pMain->IsWindowEnabled());
}

TEST(WaitDlg, DisablesAndCentresOnItsWindowAndCancelOnlyClearsTheFlag)
{
    CWnd* pMain = TestMainWindow();
    int nContinue = 1;
    {
        CWaitDlg wait(IDD_WAIT_AUDIO, &nContinue, NULL, pMain);
        EXPECT_TRUE(wait.IsWindowVisible());
        EXPECT_FALSE(pMain->IsWindowEnabled());
        CRect rcMain, rcWait;
        pMain->GetWindowRect(&rcMain);
        wait.GetWindowRect(&rcWait);
        EXPECT_NEAR(rcMain.CenterPoint().x, rcWait.CenterPoint().x, 1);
        EXPECT_NEAR(rcMain.CenterPoint().y, rcWait.CenterPoint().y, 1);
        wait.SendDlgItemMessage(IDCANCEL, BM_CLICK);
        EXPECT_EQ(0, nContinue);
        EXPECT_TRUE(::IsWindow(wait.m_hWnd));
    }
    EXPECT_TRUE(pMain->IsWindowEnabled());

    nContinue = 1;
    CWaitDlg alone(IDD_WAIT, &nContinue, NULL, NULL);
    EXPECT_TRUE(pMain->IsWindowEnabled());
    EXPECT_TRUE(alone.IsWindowVisible());
}

TEST(GenericProgress, BarTimesAndTheFinalOk)
{
    int nContinue = 1;
    CGenericProgress progress(IDD_PROGRESS, &nContinue, NULL, NULL);
    PBRANGE range = {};
    progress.SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(0, range.iLow);
    EXPECT_EQ(100, range.iHigh);
    EXPECT_EQ(1, progress.SendMessage(WM_USER_PROGRESS, 40));
    EXPECT_EQ(40, progress.SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_GETPOS));

    progress.ShowTimes(3725000, 0);
    CString strElapsed, strRemaining;
    progress.GetDlgItemText(IDC_PROGRESS_ELAPSED, strElapsed);
    progress.GetDlgItemText(IDC_PROGRESS_REMAINING, strRemaining);
    EXPECT_EQ(CString("01:02:05"), strElapsed);
    EXPECT_EQ(CString("00:00:00"), strRemaining);
    EXPECT_EQ(CString("100:00:00"), CGenericProgress::FormatTime(360000000));

    // OK ends the wait within one round.
    DWORD nPressed = 0, nReturned = 0;
    HWND hDialog = progress.m_hWnd;
    WhileModal(
        [&] {
            progress.Finish();
            nReturned = GetTickCount();
        },
        [&] {
            Sleep(300);
            nPressed = GetTickCount();
            Click(hDialog, IDCANCEL);
        });
    EXPECT_EQ(0, nContinue);
    EXPECT_LT(nReturned - nPressed, 400u);
    CString strButton;
    progress.GetDlgItemText(IDCANCEL, strButton);
    EXPECT_EQ(CString("OK"), strButton);
    EXPECT_EQ(100, progress.SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_GETPOS));
}

HWND g_hDoomed = NULL;

void CALLBACK DestroyDoomed(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    KillTimer(NULL, nTimer);
    DestroyWindow(g_hDoomed);
}

TEST(GenericProgress, FinishEndsWhenTheWindowGoesOrTheProgramQuits)
{
    int nContinue = 1;
    CGenericProgress gone(IDD_PROGRESS, &nContinue, NULL, NULL);
    g_hDoomed = gone.m_hWnd;
    SetTimer(NULL, 0, 200, DestroyDoomed);
    gone.Finish();
    EXPECT_FALSE(::IsWindow(g_hDoomed));
    EXPECT_EQ(1, nContinue);

    CGenericProgress quitting(IDD_PROGRESS, &nContinue, NULL, NULL);
    PostQuitMessage(3);
    quitting.Finish();
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE)); // the request is still there
    EXPECT_EQ(3u, msg.wParam);
    EXPECT_EQ(1, nContinue);

    CGenericProgress unattended(IDD_PROGRESS, &nContinue, NULL, NULL);
    AppSetUnattended(TRUE);
    unattended.Finish();
    AppSetUnattended(FALSE);
    EXPECT_EQ(1, nContinue);
}

class TipFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Options.put_TipDayFilePos(0);
        g_Options.put_TipDayTimeStamp(_T(""));
        g_Options.put_TipDayStartUp(TRUE);
    }
    CString Write(const std::string& content, WORD nYear = 1980)
    {
        CString strPath = m_folder.File(_T("tips.txt"));
        m_folder.Touch(_T("tips.txt"), content);
        SetCreation(strPath, nYear);
        return strPath;
    }
    static void SetCreation(const CString& strPath, WORD nYear)
    {
        SYSTEMTIME st = {nYear, 1, 0, 2, 2, 3, 55, 0};
        FILETIME local, utc;
        SystemTimeToFileTime(&st, &local);
        LocalFileTimeToFileTime(&local, &utc);
        HANDLE h = CreateFile(strPath, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
        SetFileTime(h, &utc, NULL, NULL);
        CloseHandle(h);
    }
    static CString Next(const CString& strPath)
    {
        CTipDlg tip(strPath);
        return tip.m_strTipText;
    }
    CScratchFolder m_folder;
};

TEST_F(TipFile, SkippedLinesNeverShowAndTheLastTipLeadsToTheFirst)
{
    CString strPath = Write("; comment\n\nfirst tip\n indented\n\ttabbed\n;more\nsecond tip\n");
    EXPECT_EQ(CString("first tip\n"), Next(strPath));
    // The run time's ctime text without its line end, as in "Wed Jan 02 02:03:55 1980".
    EXPECT_TRUE(std::regex_match(std::string(g_Options.get_TipDayTimeStamp()),
                                 std::regex("[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}")))
        << g_Options.get_TipDayTimeStamp();
    EXPECT_EQ(CString("second tip\n"), Next(strPath));
    EXPECT_EQ(CString("first tip\n"), Next(strPath));
}

TEST_F(TipFile, AnotherCreationTimeStartsAgainAtTheFirstTip)
{
    CString strPath = Write("one\ntwo\nthree\n");
    EXPECT_EQ(CString("one\n"), Next(strPath));
    EXPECT_EQ(CString("two\n"), Next(strPath));
    CString strStamp = g_Options.get_TipDayTimeStamp();
    // A new file of the same name: a second later (file systems without creation times
    // give the time of the writing) and with another creation time where there is one.
    Sleep(1100);
    DeleteFile(strPath);
    strPath = Write("one\ntwo\nthree\n", 1999);
    EXPECT_EQ(CString("one\n"), Next(strPath));
    EXPECT_NE(strStamp, g_Options.get_TipDayTimeStamp());
}

TEST_F(TipFile, MissingFileShowsItsMessageAndTouchesNoOption)
{
    g_Options.put_TipDayFilePos(17);
    g_Options.put_TipDayTimeStamp(_T("kept"));
    CString strMissing;
    strMissing.LoadString(IDS_TIP_FILE_ABSENT);
    EXPECT_EQ(strMissing, Next(m_folder.File(_T("none.txt"))));
    EXPECT_EQ(17u, g_Options.get_TipDayFilePos());
    EXPECT_EQ(CString("kept"), g_Options.get_TipDayTimeStamp());
}

TEST_F(TipFile, FileWithoutATipEndsTheSearchAfterOnePass)
{
    CString strEmpty;
    strEmpty.LoadString(IDS_TIP_FILE_EMPTY);
    EXPECT_EQ(strEmpty, Next(Write("; only comments\n\n  and indented lines\n")));
    EXPECT_EQ(strEmpty, Next(Write("")));
}

TEST_F(TipFile, LongLineIsShownInPieces)
{
    std::string line(1500, 'x');
    line[999] = 'y';
    CString strPath = Write(line + "\nshort\n");
    CString strFirst = Next(strPath);
    EXPECT_EQ(999, strFirst.GetLength());
    CString strRest = Next(strPath);
    EXPECT_EQ('y', strRest[0]);
    EXPECT_EQ(502, strRest.GetLength()); // 501 characters and the line feed
    EXPECT_EQ(CString("short\n"), Next(strPath));
}

TEST_F(TipFile, DialogShowsTipsAndStoresTheStartUpFlagOnCloseOnly)
{
    CString strPath = Write("first tip\nsecond tip\nthird tip\n");
    std::string strShown, strAfterNext;
    auto RunDialog = [&](const std::function<void(HWND)>& pfnAct) {
        WhileModal(
            [&] {
                CTipDlg tip(strPath);
                tip.DoModal();
            },
            [&] {
                HWND hTip = WaitForWindow("Tip of the Day");
                ASSERT_NE(nullptr, hTip);
                pfnAct(hTip);
            });
    };
    RunDialog([&](HWND hTip) {
        strShown = WindowText(GetDlgItem(hTip, IDC_TIP_STRING));
        Click(hTip, IDC_TIP_NEXT);
        strAfterNext = WindowText(GetDlgItem(hTip, IDC_TIP_STRING));
        Click(hTip, IDC_TIP_STARTUP); // off, then Escape: not stored
        PostKey(GetDlgItem(hTip, IDOK), VK_ESCAPE);
    });
    EXPECT_EQ("first tip\n", strShown);
    EXPECT_EQ("second tip\n", strAfterNext);
    EXPECT_TRUE(g_Options.get_TipDayStartUp());

    RunDialog([&](HWND hTip) {
        strShown = WindowText(GetDlgItem(hTip, IDC_TIP_STRING));
        Click(hTip, IDC_TIP_STARTUP);
        Click(hTip, IDOK);
    });
    EXPECT_EQ("third tip\n", strShown); // the offset moved on past the tip shown last
    EXPECT_FALSE(g_Options.get_TipDayStartUp());

    bool bNextEnabled = true;
    strPath = m_folder.File(_T("none.txt"));
    RunDialog([&](HWND hTip) {
        bNextEnabled = IsWindowEnabled(GetDlgItem(hTip, IDC_TIP_NEXT)) != FALSE;
        Click(hTip, IDOK);
    });
    EXPECT_FALSE(bNextEnabled);
}

} // namespace
