// The customisation sheet beside a real frame: its pages from templates laid out in code, the
// customisation it holds the program in while it shows, commands by category with their
// pictures dragged onto a bar with the real mouse, the tool bars shown, hidden, labelled and
// reset, and the options for the popups and the look.
#include "BCGCB.h"
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "barsframe.h"
#include "kitinput.h"
#include "kitres.h"

namespace
{

const COLORREF RED = RGB(255, 0, 0);
const UINT ALL_FLAGS =
    BCGCUSTOMIZE_MENU_SHADOWS | BCGCUSTOMIZE_TEXT_LABELS | BCGCUSTOMIZE_LOOK | BCGCUSTOMIZE_MENU_ANIMATIONS;

// Runs act while a watcher answers the sheet's question boxes with nButton; returns the text
// of the last question asked ("" none).
std::string AnswerQuestions(int nButton, std::function<void()> act)
{
    std::string strQuestion;
    std::atomic<bool> bDone{false};
    std::thread watcher([&] {
        while (!bDone) {
            HWND hBox = ::FindWindowA("#32770", "Customize");
            HWND hText = hBox != NULL ? ::GetDlgItem(hBox, 0xFFFF) : NULL;
            char sz[200] = "";
            if (hText != NULL && ::GetWindowTextA(hText, sz, sizeof sz) > 0 && strQuestion != sz) {
                strQuestion = sz;
                ::PostMessageA(hBox, WM_COMMAND, nButton, 0);
            }
            ::Sleep(10);
        }
    });
    act();
    bDone = true;
    watcher.join();
    return strQuestion;
}

// Runs act while a watcher fills the tool-bar name dialog of that caption with each name in
// turn and presses OK (a name the dialog refuses leaves it open for the next one).
void AnswerNames(LPCSTR lpszCaption, std::vector<std::string> names, std::function<void()> act)
{
    std::atomic<bool> bDone{false};
    std::thread watcher([&] {
        for (size_t i = 0; i < names.size() && !bDone;) {
            HWND hDlg = ::FindWindowA("#32770", lpszCaption);
            if (hDlg != NULL && ::IsWindowVisible(hDlg)) {
                ::SendMessageA(::GetDlgItem(hDlg, CBCGToolbarNameDlg::IDC_NAME), WM_SETTEXT, 0,
                               (LPARAM)names[i++].c_str());
                ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
                ::Sleep(200);
            }
            ::Sleep(10);
        }
    });
    act();
    bDone = true;
    watcher.join();
}

std::string TabText(CPropertySheet* pSheet, int iTab)
{
    char sz[64] = "";
    TCITEMA item = {TCIF_TEXT};
    item.pszText = sz;
    item.cchTextMax = sizeof sz;
    pSheet->GetTabControl()->SendMessage(TCM_GETITEMA, iTab, (LPARAM)&item);
    return sz;
}

class Customize : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MouseTo(CPoint(2, 2));
        ASSERT_TRUE(m_frame.LoadFrame(IDR_KITFRAME));
        m_frame.SetWindowPos(NULL, 40, 40, 520, 360, SWP_NOZORDER);
        m_frame.ShowWindow(SW_SHOW);
        m_frame.UpdateWindow();
        PumpFor(50);
    }
    void TearDown() override
    {
        if (CBCGToolbarCustomize::GetActive() != NULL)
            CBCGToolbarCustomize::GetActive()->DestroyWindow();
        CBCGMenuBar::EnableMenuShadows(TRUE);
        CBCGToolBar::SetShowTooltips(TRUE, FALSE);
        CBCGToolBar::SetLargeIcons(FALSE);
        CBCGPopupMenu::SetAnimationType(CBCGPopupMenu::SYSTEM_DEFAULT_ANIMATION);
        CBCGVisualManager::SetDefaultManager(NULL);
        if (m_frame.m_hWnd != NULL)
            m_frame.DestroyWindow();
    }
    // The sheet, shown right of the frame so that the bars stay in sight.
    CBCGToolbarCustomize* Open(UINT uiFlags = ALL_FLAGS)
    {
        CBCGToolbarCustomize* pSheet = new CBCGToolbarCustomize(&m_frame, TRUE, uiFlags);
        if (!pSheet->Create())
            return NULL;
        pSheet->SetWindowPos(NULL, 600, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        PumpFor(100);
        return pSheet;
    }
    template <class Page> Page* ShowPage(CBCGToolbarCustomize* pSheet, int iPage)
    {
        pSheet->SetActivePage(iPage);
        PumpFor(50);
        return static_cast<Page*>(pSheet->GetPage(iPage));
    }
    CBarsApp m_app;
    CBarsFrame m_frame;
};

TEST_F(Customize, SheetHoldsTheProgramInCustomisationWhileItShows)
{
    CBCGToolbarCustomize* pSheet = Open();
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(CBCGToolbarCustomize::GetActive(), pSheet);
    EXPECT_TRUE(CBCGToolBar::IsCustomizeMode());
    EXPECT_EQ(m_frame.customizing, std::vector<BOOL>{TRUE});
    ASSERT_EQ(pSheet->GetTabControl()->SendMessage(TCM_GETITEMCOUNT), 3);
    EXPECT_EQ(TabText(pSheet, 0), "Commands");
    EXPECT_EQ(TabText(pSheet, 1), "Toolbars");
    EXPECT_EQ(TabText(pSheet, 2), "Options");
    CWnd* pClose = pSheet->GetDlgItem(IDCANCEL);
    ASSERT_NE(pClose, nullptr);
    CString strClose;
    pClose->GetWindowText(strClose);
    EXPECT_STREQ(strClose, "Close");
    EXPECT_TRUE(pClose->IsWindowVisible());
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(pSheet->m_hWnd, IDOK)));

    // One sheet at a time: a second one is not made.
    EXPECT_FALSE((new CBCGToolbarCustomize(&m_frame))->Create());
    EXPECT_EQ(CBCGToolbarCustomize::GetActive(), pSheet);

    // The frame's menus as categories, and every command once more under "All Commands".
    ASSERT_EQ(pSheet->GetCategoryCount(), 3);
    EXPECT_STREQ(pSheet->GetCategoryName(0), "File");
    EXPECT_STREQ(pSheet->GetCategoryName(1), "View");
    EXPECT_STREQ(pSheet->GetCategoryName(2), "All Commands");
    std::vector<CBCGToolbarButton> file = pSheet->GetCategoryButtons(0);
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file[0].m_nID, (UINT)ID_TOOL_RED);
    EXPECT_STREQ(file[0].m_strText, "Red");
    EXPECT_STREQ(file[1].m_strText, "Exit");
    std::vector<CBCGToolbarButton> all = pSheet->GetCategoryButtons(2);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_STREQ(all[0].m_strText, "Exit"); // by name
    EXPECT_STREQ(all[1].m_strText, "Red");

    // The commands show with their pictures; choosing one shows its prompt.
    auto* pCommands = static_cast<CBCGCustomizeCommandsPage*>(pSheet->GetPage(0));
    ASSERT_NE(pCommands->m_hWnd, (HWND)NULL);
    CRect rectRed;
    pCommands->m_wndCommands.SendMessage(LB_GETITEMRECT, 0, (LPARAM)&rectRed);
    pCommands->m_wndCommands.ClientToScreen(&rectRed);
    EXPECT_FALSE(CScreenPixels(rectRed).Find(RED).IsRectEmpty());
    pCommands->m_wndCommands.SetCurSel(0);
    pCommands->SendMessage(WM_COMMAND, MAKEWPARAM(CBCGCustomizeCommandsPage::IDC_COMMANDS, LBN_SELCHANGE),
                           (LPARAM)pCommands->m_wndCommands.m_hWnd);
    CString strPrompt;
    pCommands->GetDlgItemText(CBCGCustomizeCommandsPage::IDC_DESCRIPTION, strPrompt);
    EXPECT_STREQ(strPrompt, "Paint red");

    // Closing ends customisation.
    CRect rectClose;
    pClose->GetWindowRect(&rectClose);
    ClickOn(rectClose.CenterPoint());
    EXPECT_EQ(CBCGToolbarCustomize::GetActive(), nullptr);
    EXPECT_FALSE(CBCGToolBar::IsCustomizeMode());
    EXPECT_EQ(m_frame.customizing, (std::vector<BOOL>{TRUE, FALSE}));
}

TEST_F(Customize, CommandsDraggedOutOfTheSheetBecomeButtons)
{
    CBCGToolbarCustomize* pSheet = Open();
    ASSERT_NE(pSheet, nullptr);
    auto* pCommands = static_cast<CBCGCustomizeCommandsPage*>(pSheet->GetPage(0));
    CBCGToolBar& bar = m_frame.m_wndToolBar;
    auto itemPoint = [&](int iItem) {
        CRect rect;
        pCommands->m_wndCommands.SendMessage(LB_GETITEMRECT, iItem, (LPARAM)&rect);
        return ScreenPoint(&pCommands->m_wndCommands, rect.CenterPoint());
    };
    auto barEnd = [&] {
        CRect rect = bar.GetButton(bar.GetCount() - 1)->m_rect;
        return ScreenPoint(&bar, CPoint(rect.right + 6, rect.CenterPoint().y));
    };
    // "Red", with its picture, after the last button; then "Exit", which has none: its text.
    WhileHandMoves([&] { Drag(itemPoint(0), barEnd()); });
    ASSERT_EQ(bar.GetCount(), 5);
    EXPECT_EQ(bar.GetItemID(4), (UINT)ID_TOOL_RED);
    EXPECT_EQ(bar.GetButton(4)->m_iImage, bar.GetImages()->GetCommandImage(ID_TOOL_RED));
    EXPECT_TRUE(bar.IsCustomized());
    WhileHandMoves([&] { Drag(itemPoint(1), barEnd()); });
    ASSERT_EQ(bar.GetCount(), 6);
    EXPECT_EQ(bar.GetItemID(5), (UINT)ID_APP_EXIT);
    EXPECT_FALSE(bar.GetButton(5)->m_bImage);
    EXPECT_STREQ(bar.GetButtonText(5), "Exit");
    EXPECT_GT(bar.GetButton(5)->m_rect.Width(), 20);
    // A command dropped anywhere but on a bar is nothing.
    CRect rectView;
    m_frame.m_wndView.GetWindowRect(&rectView);
    WhileHandMoves([&] { Drag(itemPoint(0), rectView.CenterPoint()); });
    EXPECT_EQ(bar.GetCount(), 6);
    // And the list is no worse for it: the next choice still works.
    EXPECT_EQ(pCommands->m_wndCommands.GetCurSel(), 0);
}

TEST_F(Customize, ToolbarsAreShownHiddenLabelledAndReset)
{
    CBCGToolbarCustomize* pSheet = Open();
    ASSERT_NE(pSheet, nullptr);
    auto* pPage = ShowPage<CBCGCustomizeToolbarsPage>(pSheet, 1);
    ASSERT_NE(pPage->m_hWnd, (HWND)NULL);
    CListCtrl& list = pPage->m_wndToolbars;
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_STREQ(list.GetItemText(0, 0), "Standard");
    EXPECT_STREQ(list.GetItemText(1, 0), "Tools");
    EXPECT_EQ(pPage->GetToolBar(1), &m_frame.m_wndLockedBar);
    auto checked = [&](int i) { return (list.GetItemState(i, LVIS_STATEIMAGEMASK) >> 12) == 2; };
    EXPECT_TRUE(checked(0));
    EXPECT_TRUE(checked(1));

    // The box of "Tools" cleared and ticked again: the bar hides and shows.
    list.SetItemState(1, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);
    EXPECT_FALSE(m_frame.m_wndLockedBar.IsWindowVisible());
    list.SetItemState(1, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
    EXPECT_TRUE(m_frame.m_wndLockedBar.IsWindowVisible());

    // The locked bar chosen: neither labels nor a reset for it.
    CWnd* pLabels = pPage->GetDlgItem(CBCGCustomizeToolbarsPage::IDC_TEXT_LABELS);
    CWnd* pReset = pPage->GetDlgItem(CBCGCustomizeToolbarsPage::IDC_RESET);
    ASSERT_NE(pLabels, nullptr);
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_FALSE(pLabels->IsWindowEnabled());
    EXPECT_FALSE(pReset->IsWindowEnabled());

    // The standard bar: labels by a click on the box, which makes the bar taller.
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_TRUE(pLabels->IsWindowEnabled());
    CBCGToolBar& bar = m_frame.m_wndToolBar;
    bar.SetButtonText(3, "Blue");
    int cyBefore = bar.CalcFixedLayout(FALSE, TRUE).cy;
    CRect rectLabels;
    pLabels->GetWindowRect(&rectLabels);
    ClickOn(CPoint(rectLabels.left + 6, rectLabels.CenterPoint().y));
    EXPECT_TRUE(bar.AreTextLabels());
    EXPECT_GT(bar.CalcFixedLayout(FALSE, TRUE).cy, cyBefore);

    // A changed bar reset, once the question is answered: the program's buttons again.
    bar.RemoveButton(0);
    bar.SetCustomized();
    EXPECT_TRUE(pReset->IsWindowEnabled());
    std::string strQuestion = AnswerQuestions(IDOK, [&] {
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(CBCGCustomizeToolbarsPage::IDC_RESET, BN_CLICKED),
                           (LPARAM)pReset->m_hWnd);
    });
    EXPECT_EQ(strQuestion, "Are you sure you want to reset the changes made to the 'Standard' toolbar?");
    EXPECT_EQ(BarCommands(bar), (std::vector<UINT>{ID_TOOL_RED, ID_TOOL_GREEN, 0, ID_TOOL_BLUE}));
    EXPECT_FALSE(bar.IsCustomized());

    // Closed with a changed bar: nothing is asked and the bar stays as the user left it.
    bar.RemoveButton(0);
    bar.SetCustomized();
    CRect rectClose;
    pSheet->GetDlgItem(IDCANCEL)->GetWindowRect(&rectClose);
    EXPECT_EQ(AnswerQuestions(IDCANCEL, [&] { ClickOn(rectClose.CenterPoint()); }), "");
    EXPECT_EQ(CBCGToolbarCustomize::GetActive(), nullptr);
    EXPECT_EQ(BarCommands(bar), (std::vector<UINT>{ID_TOOL_GREEN, 0, ID_TOOL_BLUE}));
}

TEST_F(Customize, TheUsersOwnToolbarsAreMadeFilledRenamedAndDeleted)
{
    CBCGToolbarCustomize* pSheet = Open();
    ASSERT_NE(pSheet, nullptr);
    auto* pPage = ShowPage<CBCGCustomizeToolbarsPage>(pSheet, 1);
    CListCtrl& list = pPage->m_wndToolbars;
    auto press = [&](UINT nID) {
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)pPage->GetDlgItem(nID)->m_hWnd);
    };
    auto enabled = [&](UINT nID) { return pPage->GetDlgItem(nID)->IsWindowEnabled(); };
    typedef CBCGCustomizeToolbarsPage Page;

    // The program's bars are neither renamed nor deleted.
    for (int iItem : {0, 1}) {
        list.SetItemState(iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EXPECT_FALSE(enabled(Page::IDC_RENAME));
        EXPECT_FALSE(enabled(Page::IDC_DELETE));
    }
    EXPECT_FALSE(m_frame.DeleteUserToolBar(&m_frame.m_wndToolBar));

    // A new bar, given a blank name first (refused), shows below the others, chosen in the list.
    AnswerNames("New Toolbar", {"  ", "Mine"}, [&] { press(Page::IDC_NEW); });
    ASSERT_EQ(m_frame.GetUserToolBarCount(), 1);
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_STREQ(list.GetItemText(2, 0), "Mine");
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    CBCGToolBar* pMine = pPage->GetToolBar(2);
    ASSERT_NE(pMine, nullptr);
    EXPECT_TRUE(m_frame.IsUserToolBar(pMine));
    EXPECT_TRUE(pMine->IsWindowVisible());
    EXPECT_EQ(pMine->GetCount(), 0);
    CRect rectMine, rectTools;
    pMine->GetWindowRect(&rectMine);
    m_frame.m_wndLockedBar.GetWindowRect(&rectTools);
    EXPECT_GE(rectMine.top, rectTools.bottom);
    EXPECT_GT(rectMine.Height(), 10);
    EXPECT_TRUE(enabled(Page::IDC_RENAME));
    EXPECT_TRUE(enabled(Page::IDC_DELETE));
    EXPECT_FALSE(enabled(Page::IDC_RESET));

    // A command dragged onto it from the commands page.
    auto* pCommands = ShowPage<CBCGCustomizeCommandsPage>(pSheet, 0);
    CRect rectRed;
    pCommands->m_wndCommands.SendMessage(LB_GETITEMRECT, 0, (LPARAM)&rectRed);
    CPoint ptRed = ScreenPoint(&pCommands->m_wndCommands, rectRed.CenterPoint());
    WhileHandMoves([&] { Drag(ptRed, rectMine.CenterPoint()); });
    EXPECT_EQ(BarCommands(*pMine), std::vector<UINT>{ID_TOOL_RED});

    // Renamed, then deleted once the question is answered yes (no keeps it).
    pPage = ShowPage<CBCGCustomizeToolbarsPage>(pSheet, 1);
    list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    AnswerNames("Rename Toolbar", {"Ours"}, [&] { press(Page::IDC_RENAME); });
    EXPECT_STREQ(list.GetItemText(2, 0), "Ours");
    CString strTitle;
    pMine->GetWindowText(strTitle);
    EXPECT_STREQ(strTitle, "Ours");
    EXPECT_EQ(AnswerQuestions(IDCANCEL, [&] { press(Page::IDC_DELETE); }),
              "Are you sure you want to delete the 'Ours' toolbar?");
    EXPECT_EQ(m_frame.GetUserToolBarCount(), 1);
    AnswerQuestions(IDOK, [&] { press(Page::IDC_DELETE); });
    EXPECT_EQ(m_frame.GetUserToolBarCount(), 0);
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(::FindWindowExA(m_frame.m_hWnd, NULL, NULL, "Ours"), (HWND)NULL);
}

TEST_F(Customize, TheBarsTipsAndTheirShortcutKeys)
{
    CBCGToolbarCustomize* pSheet = Open();
    ASSERT_NE(pSheet, nullptr);
    auto* pPage = ShowPage<CPropertyPage>(pSheet, 2);
    ASSERT_NE(pPage->m_hWnd, (HWND)NULL);
    CBCGToolBar& bar = m_frame.m_wndToolBar;
    CWnd* pTips = pPage->GetDlgItem(CBCGCustomizeOptionsPage::IDC_TOOLTIPS);
    CWnd* pKeys = pPage->GetDlgItem(CBCGCustomizeOptionsPage::IDC_SHORTCUT_KEYS);
    ASSERT_NE(pTips, nullptr);
    ASSERT_NE(pKeys, nullptr);
    EXPECT_EQ(pPage->IsDlgButtonChecked(CBCGCustomizeOptionsPage::IDC_TOOLTIPS), (UINT)BST_CHECKED);
    EXPECT_EQ(pPage->IsDlgButtonChecked(CBCGCustomizeOptionsPage::IDC_SHORTCUT_KEYS), (UINT)BST_UNCHECKED);
    const struct {
        CWnd* pBox; // clicked
        BOOL bTips, bKeys, bKeysEnabled;
        const char* pszRedTip; // the first button's, with its accelerator Ctrl+R
    } CLICKS[] = {
        {pKeys, TRUE, TRUE, TRUE, "Red (Ctrl+R)"},
        {pTips, FALSE, TRUE, FALSE, "Red (Ctrl+R)"},
        {pTips, TRUE, TRUE, TRUE, "Red (Ctrl+R)"},
        {pKeys, TRUE, FALSE, TRUE, "Red"},
    };
    for (const auto& click : CLICKS) {
        SCOPED_TRACE(click.pszRedTip);
        click.pBox->SendMessage(BM_CLICK);
        EXPECT_EQ(CBCGToolBar::IsShowTooltips(), click.bTips);
        EXPECT_EQ(CBCGToolBar::IsShowShortcutKeys(), click.bKeys);
        EXPECT_EQ(pKeys->IsWindowEnabled(), click.bKeysEnabled);
        EXPECT_STREQ(bar.GetButtonTip(0), click.pszRedTip);
        // The bar's tip control holds the same text for the button.
        HWND hTips = ::FindWindowExA(NULL, NULL, TOOLTIPS_CLASSA, NULL);
        char sz[80] = "";
        TTTOOLINFOA ti = {TTTOOLINFOA_V1_SIZE};
        ti.hwnd = bar.m_hWnd;
        ti.uId = 1;
        ti.lpszText = sz;
        for (; hTips != NULL; hTips = ::FindWindowExA(NULL, hTips, TOOLTIPS_CLASSA, NULL)) {
            TTTOOLINFOA find = ti;
            find.lpszText = NULL;
            if (::SendMessageA(hTips, TTM_GETTOOLINFOA, 0, (LPARAM)&find))
                break; // the control with the bar's first button
        }
        ASSERT_NE(hTips, (HWND)NULL);
        ::SendMessageA(hTips, TTM_GETTEXTA, sizeof sz, (LPARAM)&ti);
        EXPECT_STREQ(sz, click.pszRedTip);
    }
    EXPECT_STREQ(bar.GetButtonTip(2), ""); // the separator
    bar.SetButtonText(3, "&Blue");         // no string of its own: the label, without its mark
    EXPECT_STREQ(bar.GetButtonTip(3), "Blue");
}

TEST_F(Customize, LargeIconsDrawTheBarsPicturesTwiceAsLarge)
{
    CBCGToolBar& bar = m_frame.m_wndToolBar;
    CBCGToolBar& menu = m_frame.m_wndMenuBar;
    const CSize sizeMenu = menu.GetImageSize();
    CBCGToolbarCustomize* pSheet = Open();
    ASSERT_NE(pSheet, nullptr);
    auto* pPage = ShowPage<CPropertyPage>(pSheet, 2);
    CWnd* pLarge = pPage->GetDlgItem(CBCGCustomizeOptionsPage::IDC_LARGE_ICONS);
    ASSERT_NE(pLarge, nullptr);
    EXPECT_EQ(pPage->IsDlgButtonChecked(CBCGCustomizeOptionsPage::IDC_LARGE_ICONS), (UINT)BST_UNCHECKED);
    // The red picture of the first button as the screen shows it, after each click on the box.
    const struct {
        BOOL bLarge;
        CSize sizeImage;
    } CLICKS[] = {{TRUE, CSize(32, 30)}, {FALSE, CSize(16, 15)}};
    for (const auto& click : CLICKS) {
        SCOPED_TRACE(click.bLarge ? "large" : "small");
        pLarge->SendMessage(BM_CLICK);
        m_frame.UpdateWindow();
        m_frame.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpFor(50);
        EXPECT_EQ(CBCGToolBar::IsLargeIcons(), click.bLarge);
        EXPECT_EQ(bar.GetImageSize(), click.sizeImage);
        EXPECT_EQ(menu.GetImageSize(), sizeMenu); // the menu bar keeps its size
        CRect rectButton = bar.GetButton(0)->m_rect;
        EXPECT_GE(rectButton.Height(), click.sizeImage.cy);
        bar.ClientToScreen(&rectButton);
        CRect rectRed = CScreenPixels(rectButton).Find(RED);
        EXPECT_GE(rectRed.Width(), click.sizeImage.cx * 3 / 4);
        EXPECT_LE(rectRed.Width(), click.sizeImage.cx);
        // The view below the bars moves with their height.
        CRect rectBar, rectView;
        bar.GetWindowRect(&rectBar);
        m_frame.m_wndView.GetWindowRect(&rectView);
        EXPECT_GE(rectView.top, rectBar.bottom);
    }
}

TEST_F(Customize, OptionsForThePopupsAndTheLook)
{
    CBCGToolbarCustomize* pSheet = Open();
    ASSERT_NE(pSheet, nullptr);
    auto* pPage = ShowPage<CPropertyPage>(pSheet, 2);
    ASSERT_NE(pPage->m_hWnd, (HWND)NULL);
    auto choose = [&](UINT nID, LPCTSTR lpszText) {
        CComboBox* pCombo = (CComboBox*)pPage->GetDlgItem(nID);
        pCombo->SetCurSel((int)pCombo->SendMessage(CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)lpszText));
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(nID, CBN_SELCHANGE), (LPARAM)pCombo->m_hWnd);
    };
    EXPECT_EQ(pPage->IsDlgButtonChecked(CBCGCustomizeOptionsPage::IDC_MENU_SHADOWS), (UINT)BST_CHECKED);
    pPage->GetDlgItem(CBCGCustomizeOptionsPage::IDC_MENU_SHADOWS)->SendMessage(BM_CLICK);
    EXPECT_FALSE(CBCGMenuBar::IsMenuShadows());
    CComboBox* pAnimation = (CComboBox*)pPage->GetDlgItem(CBCGCustomizeOptionsPage::IDC_ANIMATION);
    EXPECT_EQ(pAnimation->GetCount(), 4);
    choose(CBCGCustomizeOptionsPage::IDC_ANIMATION, "Slide");
    EXPECT_EQ(CBCGPopupMenu::GetAnimationType(), CBCGPopupMenu::SLIDE);
    CComboBox* pLook = (CComboBox*)pPage->GetDlgItem(CBCGCustomizeOptionsPage::IDC_LOOK);
    EXPECT_EQ(pLook->GetCount(), 5);
    EXPECT_EQ(pLook->GetCurSel(), (int)pLook->SendMessage(CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "Office 2000"));
    choose(CBCGCustomizeOptionsPage::IDC_LOOK, "Office 2003");
    EXPECT_EQ(CBCGVisualManager::GetInstance()->GetRuntimeClass(), RUNTIME_CLASS(CBCGVisualManager2003));
    EXPECT_EQ(m_frame.nLookChanges, 1);
    pSheet->DestroyWindow();
    PumpFor(50);

    // Without the flags, the options are not offered.
    pSheet = Open(0);
    ASSERT_NE(pSheet, nullptr);
    pPage = ShowPage<CPropertyPage>(pSheet, 2);
    for (UINT nID : {CBCGCustomizeOptionsPage::IDC_MENU_SHADOWS, CBCGCustomizeOptionsPage::IDC_ANIMATION,
                     CBCGCustomizeOptionsPage::IDC_LOOK})
        EXPECT_EQ(pPage->GetDlgItem(nID), nullptr);
    pPage = ShowPage<CPropertyPage>(pSheet, 1);
    EXPECT_EQ(pPage->GetDlgItem(CBCGCustomizeToolbarsPage::IDC_TEXT_LABELS), nullptr);
}

} // namespace
