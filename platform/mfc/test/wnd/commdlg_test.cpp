// The system's colour and font dialogs, driven from a second thread while the test thread
// sits in their modal loops: they open at the given colour and font, the full colour part
// when asked, and give back what the user chose, or the starting values on Cancel.
#include <afxwin.h>
#include <afxdlgs.h>
#include <gtest/gtest.h>

#include <colordlg.h>
#include <dlgs.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{

struct Found {
    const char* pszCaption;
    HWND hWnd;
};

BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam)
{
    Found* pFound = (Found*)lParam;
    char szText[64] = "";
    ::GetWindowTextA(hWnd, szText, sizeof szText);
    if (::IsWindowVisible(hWnd) && strcmp(szText, pFound->pszCaption) == 0) {
        pFound->hWnd = hWnd;
        return FALSE;
    }
    return TRUE;
}

// The visible dialog of the test thread with that caption, or NULL after five seconds.
HWND WaitForDialog(DWORD nThread, const char* pszCaption)
{
    for (int i = 0; i < 250; ++i) {
        Found found = {pszCaption, NULL};
        ::EnumThreadWindows(nThread, &FindDialog, (LPARAM)&found);
        if (found.hWnd != NULL)
            return found.hWnd;
        ::Sleep(20);
    }
    return NULL;
}

std::string ItemText(HWND hDlg, int nID)
{
    char sz[128] = "";
    ::SendDlgItemMessageA(hDlg, nID, WM_GETTEXT, sizeof sz, (LPARAM)sz);
    return sz;
}

// Runs the dialog on this thread while pfnAct works on its window from another one.
void WhileOpen(const char* pszCaption, const std::function<INT_PTR()>& run, INT_PTR nExpected,
               const std::function<void(HWND)>& act)
{
    DWORD nThread = ::GetCurrentThreadId();
    std::thread driver([&] {
        HWND hDlg = WaitForDialog(nThread, pszCaption);
        if (hDlg == NULL) {
            ADD_FAILURE() << "no dialog " << pszCaption;
            return;
        }
        act(hDlg);
    });
    EXPECT_EQ(run(), nExpected);
    driver.join();
}

TEST(ColorDialog, OpensAtTheColourAndGivesBackTheChosenOne)
{
    CColorDialog dlg(RGB(0x56, 0x34, 0x12), CC_FULLOPEN);
    WhileOpen(
        "Color", [&] { return dlg.DoModal(); }, IDOK,
        [](HWND hDlg) {
            // The full part is open: the colour's parts stand in its fields.
            EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(hDlg, COLOR_RED)));
            EXPECT_EQ(ItemText(hDlg, COLOR_RED), "86");
            EXPECT_EQ(ItemText(hDlg, COLOR_GREEN), "52");
            EXPECT_EQ(ItemText(hDlg, COLOR_BLUE), "18");
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hDlg, COLOR_MIX)));
            ::SendDlgItemMessageA(hDlg, COLOR_RED, WM_SETTEXT, 0, (LPARAM) "200");
            ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
        });
    EXPECT_EQ(dlg.GetColor(), RGB(200, 0x34, 0x12));
    EXPECT_NE(CColorDialog::GetSavedCustomColors(), nullptr);
}

TEST(ColorDialog, CancelKeepsTheStartingColourAndTheSmallFormIsClosed)
{
    CColorDialog dlg(RGB(1, 2, 3));
    WhileOpen(
        "Color", [&] { return dlg.DoModal(); }, IDCANCEL,
        [](HWND hDlg) {
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hDlg, COLOR_MIX)));
            ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        });
    EXPECT_EQ(dlg.GetColor(), RGB(1, 2, 3));
}

int CALLBACK CollectFace(const LOGFONTA* plf, const TEXTMETRICA*, DWORD nType, LPARAM lParam)
{
    if ((nType & TRUETYPE_FONTTYPE) && plf->lfFaceName[0] != '@')
        ((std::vector<std::string>*)lParam)->push_back(plf->lfFaceName);
    return 1;
}

// A TrueType face of the machine that does not come first in the dialog's sorted list, so
// that finding it selected shows the dialog took it from the starting font.
std::string SomeFace()
{
    std::vector<std::string> faces;
    LOGFONTA lf = {};
    lf.lfCharSet = ANSI_CHARSET;
    HDC hDC = ::GetDC(NULL);
    ::EnumFontFamiliesExA(hDC, &lf, &CollectFace, (LPARAM)&faces, 0);
    ::ReleaseDC(NULL, hDC);
    std::sort(faces.begin(), faces.end(),
              [](const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) < 0; });
    return faces.size() > 1 ? faces.back() : "";
}

TEST(FontDialog, OpensWithTheFontAndColourAndGivesThemBack)
{
    const std::string strFace = SomeFace();
    ASSERT_FALSE(strFace.empty());
    LOGFONTA lf = {};
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = ANSI_CHARSET;
    lstrcpynA(lf.lfFaceName, strFace.c_str(), LF_FACESIZE);
    CFontDialog dlg(&lf, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS);
    dlg.m_cf.rgbColors = RGB(0, 0, 128);
    WhileOpen(
        "Font", [&] { return dlg.DoModal(); }, IDOK,
        [&](HWND hDlg) {
            EXPECT_EQ(ItemText(hDlg, cmb1), strFace);
            EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(hDlg, cmb4))); // the colours of the effects
            ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
        });
    LOGFONTA lfChosen;
    dlg.GetCurrentFont(&lfChosen);
    EXPECT_EQ(std::string(lfChosen.lfFaceName), strFace);
    EXPECT_EQ(std::string((LPCTSTR)dlg.GetFaceName()), strFace);
    EXPECT_TRUE(dlg.IsBold());
    EXPECT_LT(lfChosen.lfHeight, 0);
    EXPECT_EQ(dlg.GetColor(), RGB(0, 0, 128));

    CFontDialog cancelled(&lf);
    WhileOpen(
        "Font", [&] { return cancelled.DoModal(); }, IDCANCEL,
        [](HWND hDlg) { ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0); });
    cancelled.GetCurrentFont(&lfChosen);
    EXPECT_EQ(lfChosen.lfHeight, -16);
}

} // namespace
