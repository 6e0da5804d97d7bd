// The message box with a don't-show-again box, and the message-box helpers: real dialogs
// driven from a second thread.
#include "AppUtil.h"
#include "AppWindows.h"
#include "KrovApp.h"
#include "MessageBoxDialog.h"
#include "ShellTestApp.h"
#include "UiDriver.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Remembered answers live in the application's profile and outlast a test. They are wiped on both
// sides of each one, because a leftover answer would keep a box from opening and its driver would
// wait in vain.
class MessageBoxTest : public ::testing::Test
{
protected:
    void SetUp() override { CMessageBoxDialog::ResetMessages(); }
    void TearDown() override { CMessageBoxDialog::ResetMessages(); }

    // Runs a box whose window the driver finds by its caption and hands to pfnAct.
    int Run(UINT nFlags, const char* pszText, const std::function<void(HWND)>& pfnAct, const char* pszTitle = "Test")
    {
        // No button used here has the id -100, so this value coming back means that DoModal never
        // delivered a result.
        int nResult = -100;
        WhileModal(
            [&] {
                CMessageBoxDialog box(NULL, pszText, pszTitle, nFlags, 0);
                nResult = static_cast<int>(box.DoModal());
            },
            [&] {
                // A box given an empty title shows the application's name instead, so that is the
                // caption to look for.
                HWND hBox = WaitForWindow(*pszTitle ? pszTitle : "Kestrova PRO");
                if (hBox)
                    pfnAct(hBox);
            });
        return nResult;
    }

    // The answer is kept as the id of the pressed button, under the text's checksum; -1 stands for
    // no entry.
    static int Stored(const char* pszText)
    {
        return static_cast<int>(theApp.GetProfileInt("Messages", CMessageBoxDialog::ChecksumKey(pszText), -1));
    }
};

// The first character is multiplied by 0, so every one-character text has the key "0". In "a\xC0"
// the second byte counts as -64, not 192. For the long text, 298,895,730,000 less 70 times
// 4,294,967,296 gives -1,751,980,720.
TEST_F(MessageBoxTest, ChecksumKeyIsTheSumOfPositionTimesCharacter)
{
    EXPECT_EQ(CString("0"), CMessageBoxDialog::ChecksumKey("x"));
    EXPECT_EQ(CString("98"), CMessageBoxDialog::ChecksumKey("ab"));     // 0*'a' + 1*'b'
    EXPECT_EQ(CString("-64"), CMessageBoxDialog::ChecksumKey("a\xC0")); // signed characters
    // A long text's sum leaves the 32-bit range: it wraps round (sum of i * 'z' for i below
    // 70,000 is 298,895,730,000).
    EXPECT_EQ(CString("-1751980720"), CMessageBoxDialog::ChecksumKey(std::string(70000, 'z').c_str()));
}

TEST_F(MessageBoxTest, TickedBoxRemembersTheAnswerForAnyLaterCheckBoxFlag)
{
    const char* pszText = "Remember this answer?";
    // 0x24 is MB_YESNO with MB_ICONQUESTION; the high bit 0x01000000 is what brings the check box.
    int nResult = Run(0x01000024, pszText, [](HWND hBox) {
        EXPECT_EQ((std::vector<int>{IDYES, IDNO}), PushButtonIds(hBox));
        EXPECT_EQ("Don't display this &message again.", WindowText(GetDlgItem(hBox, IDC_MSGBOX_CHECKBOX)));
        // The tick has to come before No, since No closes the box and the answer is stored
        // according to the tick.
        Click(hBox, IDC_MSGBOX_CHECKBOX);
        Click(hBox, IDNO);
    });
    EXPECT_EQ(IDNO, nResult);
    EXPECT_EQ(IDNO, Stored(pszText));

    // No window now, whatever else the flags say, as long as a check-box flag is there.
    for (UINT nFlags : {0x01000024u, 0x02000000u | static_cast<UINT>(MB_OKCANCEL)}) {
        // The box is run directly, not through Run, whose driver would wait for a window that
        // never opens. The second set of flags offers OK and Cancel, yet the stored No comes back:
        // a remembered answer is not matched against the buttons.
        CMessageBoxDialog box(NULL, pszText, "Test", nFlags, 0);
        EXPECT_EQ(IDNO, box.DoModal());
    }
    // Without one the box comes up.
    EXPECT_EQ(IDOK, Run(MB_OK, pszText, [](HWND hBox) { Click(hBox, IDOK); }));

    CMessageBoxDialog::ResetMessages();
    EXPECT_EQ(-1, Stored(pszText));
}

TEST_F(MessageBoxTest, UntickedBoxAndBoxesWithoutTheFlagRememberNothing)
{
    const char* pszText = "Nothing to remember";
    // This flag gives the same check box control a caption about a question instead of a message.
    EXPECT_EQ(IDYES, Run(MB_DONT_ASK_AGAIN | MB_YESNO, pszText, [](HWND hBox) {
                  EXPECT_EQ("Don't ask this &question again.", WindowText(GetDlgItem(hBox, IDC_MSGBOX_CHECKBOX)));
                  Click(hBox, IDYES);
              }));
    EXPECT_EQ(-1, Stored(pszText));
    EXPECT_EQ(IDOK, Run(MB_OK, pszText, [](HWND hBox) {
                  EXPECT_EQ(NULL, GetDlgItem(hBox, IDC_MSGBOX_CHECKBOX));
                  Click(hBox, IDOK);
              }));
    EXPECT_EQ(-1, Stored(pszText));
}

TEST_F(MessageBoxTest, ButtonSetsInDisplayOrder)
{
    // Each row pairs a flag value with the ids expected from left to right. The plain numbers
    // cover types without an MB_ name here: 13 falls back to a lone OK, while 7, 8 and 9 have sets
    // of their own.
    struct Case {
        UINT nFlags;
        std::vector<int> ids;
    } cases[] = {
        {MB_OK, {IDOK}},
        {13, {IDOK}},
        {MB_OKCANCEL, {IDOK, IDCANCEL}},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
        {MB_YESNOCANCEL | MB_YES_TO_ALL | MB_NO_TO_ALL, {IDYES, IDYESTOALL, IDNO, IDNOTOALL, IDCANCEL}},
        {MB_YESNO | MB_NO_TO_ALL | MB_HELP, {IDYES, IDNO, IDNOTOALL, IDHELP}},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
        {MB_CANCELTRYCONTINUE, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}},
        {7, {IDCONTINUE, IDABORT}},
        {8, {IDSKIP, IDSKIPALL, IDCANCEL}},
        {9, {IDIGNORE, IDIGNOREALL, IDCANCEL}},
    };
    for (const Case& c : cases) {
        std::vector<int> seen;
        // The button clicked must also be the result, so each row checks both the set and that its
        // first button closes the box with its own id.
        int nFirst = c.ids.front() == IDHELP ? c.ids[1] : c.ids.front();
        EXPECT_EQ(nFirst, Run(c.nFlags | MB_NO_SOUND, "Buttons", [&](HWND hBox) {
                      seen = PushButtonIds(hBox);
                      Click(hBox, nFirst);
                  }));
        EXPECT_EQ(c.ids, seen) << std::hex << c.nFlags;
    }
}

TEST_F(MessageBoxTest, LabelsIconDefaultButtonAndCaption)
{
    std::string strYesAll, strHelp, strCaption;
    HWND hFocus = NULL, hSecond = NULL;
    bool bIcon = false;
    int nResult = Run(
        MB_YESNO | MB_YES_TO_ALL | MB_HELP | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_NO_SOUND, "Labels",
        [&](HWND hBox) {
            strYesAll = WindowText(GetDlgItem(hBox, IDYESTOALL));
            strHelp = WindowText(GetDlgItem(hBox, IDHELP));
            // The low style bits mean different things for each window class: an automatic check
            // box also has the value 3 that SS_ICON has. The test for an icon therefore holds just
            // for boxes opened without a check-box flag.
            for (HWND h : ChildWindows(hBox))
                bIcon |= (GetWindowLongA(h, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
            hSecond = GetDlgItem(hBox, IDYESTOALL);
            DWORD nResult = 0;
            // DM_GETDEFID answers with the id in the low word and a marker in the high word, hence
            // LOWORD. So hFocus holds the default button, not the one with the keyboard focus. The
            // timeout keeps the driver from hanging on a stuck box.
            SendMessageTimeoutA(hBox, DM_GETDEFID, 0, 0, SMTO_ABORTIFHUNG, 5000, &nResult);
            hFocus = GetDlgItem(hBox, LOWORD(nResult));
            Click(hBox, IDNO);
        },
        "");
    EXPECT_EQ(IDNO, nResult);
    EXPECT_EQ("Yes to &all", strYesAll);
    EXPECT_EQ("&Help", strHelp);
    EXPECT_TRUE(bIcon);
    EXPECT_EQ(hSecond, hFocus); // 0x100: the second button is the default
}

TEST_F(MessageBoxTest, BoxWithoutCancelButtonIgnoresEscapeAndCloseAndEnterTakesTheFocusedButton)
{
    bool bStillOpen = false;
    int nResult = Run(MB_YESNO | MB_NO_SOUND, "No way out", [&](HWND hBox) {
        PostKey(GetDlgItem(hBox, IDYES), VK_ESCAPE);
        PostMessageA(hBox, WM_CLOSE, 0, 0);
        // Both messages above are posted and return at once; the pause gives the box's own loop
        // time to handle them before its window is looked at.
        Sleep(300);
        bStillOpen = IsWindow(hBox) && IsWindowVisible(hBox);
        // Enter on the focused No, which is not the default button.
        SendMessageTimeoutA(hBox, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(hBox, IDNO)), TRUE,
                            SMTO_ABORTIFHUNG, 5000, NULL);
        // The focus was moved by a sent message, so it is already on No when this key is posted.
        // IDNO as the result shows that the focused button wins over the default one.
        PostKey(GetDlgItem(hBox, IDNO), VK_RETURN);
    });
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(IDNO, nResult);

    // With a cancel button Escape and the close box choose it.
    EXPECT_EQ(IDCANCEL, Run(MB_YESNOCANCEL | MB_NO_SOUND, "Way out",
                            [](HWND hBox) { PostKey(GetDlgItem(hBox, IDYES), VK_ESCAPE); }));
    EXPECT_EQ(IDCANCEL,
              Run(MB_OKCANCEL | MB_NO_SOUND, "Way out", [](HWND hBox) { PostMessageA(hBox, WM_CLOSE, 0, 0); }));
}

TEST_F(MessageBoxTest, LongMessageWrapsAtHalfTheScreenPlusAHundredPixels)
{
    // 60 times 15 characters make 900, far more than one line can hold within the limit; on a
    // screen 1920 pixels wide that limit is 960 + 100 = 1060.
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "wrapping words ";
    int nTextWidth = 0, nTextHeight = 0;
    Run(MB_OK | MB_NO_SOUND, text.c_str(), [&](HWND hBox) {
        for (HWND h : ChildWindows(hBox)) {
            // The control is recognised by its whole text, so this relies on the box wrapping when
            // it draws and not by putting line breaks into the message.
            if (WindowText(h) == text) {
                RECT rc;
                GetWindowRect(h, &rc);
                nTextWidth = rc.right - rc.left;
                nTextHeight = rc.bottom - rc.top;
            }
        }
        Click(hBox, IDOK);
    });
    // The width stays 0 if no control matched, so this also catches a message that was never
    // found.
    EXPECT_GT(nTextWidth, 0);
    EXPECT_LE(nTextWidth, GetSystemMetrics(SM_CXSCREEN) / 2 + 100);
    EXPECT_GT(nTextHeight, 30); // several lines
}

TEST_F(MessageBoxTest, HelpersShowTheLoadedTextOnceFormattedWithTheirIcons)
{
    std::string strText;
    bool bIcon = false;
    // Builds the driver for one box. The button is captured by value because the parameter is gone
    // when the inner lambda runs; strText and bIcon are captured by reference and belong to the
    // test body, which outlives it.
    auto Read = [&](int nButton) {
        return [&, nButton] {
            HWND hBox = WaitForWindow(NULL);
            ASSERT_NE(nullptr, hBox);
            for (HWND h : ChildWindows(hBox)) {
                std::string s = WindowText(h);
                // A message with none of these words leaves strText at the previous box's text, so
                // a new message needs its own word here.
                if (s.find("Specified") != std::string::npos || s.find("question") != std::string::npos ||
                    s.find("Error: ") == 0)
                    strText = s;
                // The flag is only ever raised, so it must be set back to false before a later
                // box's icon can be checked.
                bIcon |= (GetWindowLongA(h, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
            }
            Click(hBox, nButton);
        };
    };
    int nResult = 0;
    // The percent signs belong to the argument. They come through untouched only if the finished
    // text is not used as a format a second time.
    WhileModal([&] { nResult = AppShowError(IDS_FOLDER_DOES_NOT_EXIST, MB_OK, "C:\\Clips %d %s"); }, Read(IDOK));
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ("Specified folder: C:\\Clips %d %s doesn't exist.", strText);
    EXPECT_TRUE(bIcon);

    WhileModal([&] { nResult = AppShowQuestion("A question for %s?", "you"); }, Read(IDNO));
    EXPECT_EQ(IDNO, nResult);
    EXPECT_EQ("A question for you?", strText);

    // A DirectShow failure: its code and its text; success shows nothing.
    AppShowDShowError(S_OK);
    // No driver runs during the call above, so a box would have blocked it; this wait also rules
    // out one that was left open.
    EXPECT_EQ(nullptr, WaitForWindow(NULL, 200));
    const HRESULT VFW_E_NOT_CONNECTED_CODE = static_cast<HRESULT>(0x80040209);
    bIcon = false;
    WhileModal([&] { AppShowDShowError(VFW_E_NOT_CONNECTED_CODE); }, Read(IDOK));
    EXPECT_EQ("Error: 0x80040209, " + std::string(GetDShowErrorText(VFW_E_NOT_CONNECTED_CODE)), strText);
    EXPECT_TRUE(bIcon);
}

TEST_F(MessageBoxTest, NobodyToAnswerShowsNothingAndGivesTheAnswerThatChangesLeast)
{
    // This switch is global to the program. It has to be turned off again below, or the tests that
    // follow would get no boxes to drive.
    AppSetUnattended(TRUE);
    EXPECT_EQ(IDOK, AppShowWarning("Unattended %d", MB_OK, 1));
    // Without a user the answer is No where the box has one, Cancel for OK and Cancel, and OK when
    // that is the sole button.
    EXPECT_EQ(IDNO, AppShowQuestion("Remove everything?"));
    EXPECT_EQ(IDCANCEL, AppShowError("Go on?", MB_OKCANCEL));
    EXPECT_EQ(IDNO, AppShowMessageEx(0x01000034, "Debug on?"));
    // An answer the user had the box remember is given as it was.
    theApp.WriteProfileInt("Messages", CMessageBoxDialog::ChecksumKey("Debug on?"), IDYES);
    // Same flags and text as the call that gave No: the stored Yes now takes precedence over the
    // unattended answer.
    EXPECT_EQ(IDYES, AppShowMessageEx(0x01000034, "Debug on?"));
    EXPECT_EQ(IDNO, AppShowMessageEx(MB_YESNO, "Debug on?")) << "not remembered without a check box";
    AppSetUnattended(FALSE);
    EXPECT_EQ(nullptr, WaitForWindow(NULL, 200));
}

} // namespace
