// Property sheets on the system's real sheet: modal runs ended by OK, Cancel and Escape, pages
// made when first shown and told of activation, apply and cancel; modeless sheets without the
// standard buttons, destroyed when closed and made again from the same objects.
#include <afxwin.h>
#include <afxcmn.h>
#include <afxdlgs.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "sheetres.h"

namespace
{

// Runs a function once from the message loop that is running then (a modal one).
std::map<UINT_PTR, std::function<void()>> g_later;
void CALLBACK LaterTimer(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    ::KillTimer(NULL, idEvent);
    std::function<void()> fn = g_later[idEvent];
    g_later.erase(idEvent);
    fn();
}
void Later(std::function<void()> fn)
{
    g_later[::SetTimer(NULL, 0, 20, &LaterTimer)] = fn;
}

// Lets the thread's messages through the framework's pump (its PreTranslateMessage walk)
// until the condition holds or two seconds pass.
bool PumpUntil(const std::function<bool()>& done)
{
    for (DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < 2000;) {
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE))
            AfxPumpMessage();
        if (done())
            return true;
        ::Sleep(10);
    }
    return done();
}

struct PageCalls {
    int nInit = 0, nSetActive = 0, nKillActive = 0, nApply = 0, nReset = 0;
};

template <UINT ID> class CCountingPage : public CPropertyPage
{
public:
    CCountingPage() : CPropertyPage(ID) {}
    PageCalls calls;
    BOOL OnInitDialog() override
    {
        calls.nInit++;
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override
    {
        calls.nSetActive++;
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        calls.nKillActive++;
        return CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        calls.nApply++;
        return CPropertyPage::OnApply();
    }
    void OnReset() override { calls.nReset++; }
};

class CFirstPage : public CCountingPage<IDD_SHEET_FIRST>
{
public:
    CString m_strText = "start";

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_FIRST_EDIT, m_strText); }
};
typedef CCountingPage<IDD_SHEET_SECOND> CSecondPage;

class CCountingSheet : public CPropertySheet
{
public:
    CCountingSheet() : CPropertySheet("Settings") {}
    int nDestroy = 0;
    BOOL DestroyWindow() override
    {
        if (m_hWnd != NULL)
            nDestroy++;
        return CPropertySheet::DestroyWindow();
    }
};

std::string Text(HWND hWnd)
{
    char sz[256] = "";
    ::GetWindowTextA(hWnd, sz, sizeof sz);
    return sz;
}

BOOL ButtonShown(HWND hSheet, int nID)
{
    HWND hButton = ::GetDlgItem(hSheet, nID);
    return hButton != NULL && ::IsWindowVisible(hButton);
}

TEST(Sheet, ModalSheetMakesPagesWhenShownAndAppliesOnOk)
{
    CCountingSheet sheet;
    CFirstPage first;
    CSecondPage second;
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    EXPECT_EQ(sheet.GetPageCount(), 2);
    EXPECT_EQ(sheet.GetPage(1), &second);
    Later([&] {
        EXPECT_EQ(CWnd::FromHandlePermanent(sheet.m_hWnd), &sheet);
        EXPECT_EQ(Text(sheet.m_hWnd), "Settings");
        EXPECT_TRUE(ButtonShown(sheet.m_hWnd, IDOK));
        EXPECT_TRUE(ButtonShown(sheet.m_hWnd, IDCANCEL));
        // Only the shown page has a window so far, bound to its object and filled from it.
        ASSERT_NE(first.m_hWnd, (HWND)NULL);
        EXPECT_EQ(CWnd::FromHandlePermanent(first.m_hWnd), &first);
        EXPECT_EQ(::GetParent(first.m_hWnd), sheet.m_hWnd);
        EXPECT_EQ(second.m_hWnd, (HWND)NULL);
        EXPECT_EQ(first.calls.nInit, 1);
        EXPECT_EQ(first.calls.nSetActive, 1);
        EXPECT_EQ(Text(::GetDlgItem(first.m_hWnd, IDC_FIRST_EDIT)), "start");
        EXPECT_EQ(sheet.GetActivePage(), &first);
        ::SetDlgItemTextA(first.m_hWnd, IDC_FIRST_EDIT, "typed");

        // The second tab: the first page is left (and gives its data back), the second made.
        EXPECT_TRUE(sheet.SetActivePage(&second));
        EXPECT_EQ(first.calls.nKillActive, 1);
        EXPECT_STREQ(first.m_strText, "typed");
        ASSERT_NE(second.m_hWnd, (HWND)NULL);
        EXPECT_EQ(second.calls.nInit, 1);
        EXPECT_EQ(second.calls.nSetActive, 1);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(first.calls.nApply, 1);
    EXPECT_EQ(second.calls.nApply, 1);
    EXPECT_EQ(first.calls.nReset + second.calls.nReset, 0);
    EXPECT_EQ(sheet.m_hWnd, (HWND)NULL);
    EXPECT_EQ(first.m_hWnd, (HWND)NULL);
    EXPECT_EQ(second.m_hWnd, (HWND)NULL);
}

TEST(Sheet, CancelEscapeAndCloseEndAModalSheetWithCancel)
{
    struct Case {
        const char* pszName;
        std::function<void(CPropertySheet&, CFirstPage&)> end;
    };
    const Case cases[] = {
        {"cancel button", [](CPropertySheet& s, CFirstPage&) { s.PressButton(PSBTN_CANCEL); }},
        {"escape key",
         [](CPropertySheet&, CFirstPage& p) {
             HWND hEdit = ::GetDlgItem(p.m_hWnd, IDC_FIRST_EDIT);
             ::SetFocus(hEdit);
             ::PostMessageA(hEdit, WM_KEYDOWN, VK_ESCAPE, 0);
         }},
        {"close box", [](CPropertySheet& s, CFirstPage&) { s.PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CCountingSheet sheet;
        CFirstPage first;
        sheet.AddPage(&first);
        Later([&] {
            ::SetDlgItemTextA(first.m_hWnd, IDC_FIRST_EDIT, "dropped");
            c.end(sheet, first);
        });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_EQ(first.calls.nApply, 0);
        EXPECT_STREQ(first.m_strText, "start");
        EXPECT_EQ(sheet.m_hWnd, (HWND)NULL);
    }
}

TEST(Sheet, ModelessSheetWithoutButtonsGoesWhenClosedAndComesBack)
{
    CCountingSheet sheet;
    CFirstPage first;
    CSecondPage second;
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.SetActivePage(1);
    ASSERT_TRUE(sheet.Create());
    EXPECT_TRUE(sheet.IsModeless());
    EXPECT_TRUE(sheet.IsWindowVisible());
    EXPECT_EQ(CWnd::FromHandlePermanent(sheet.m_hWnd), &sheet);
    EXPECT_EQ(sheet.GetActivePage(), &second);
    EXPECT_EQ(first.m_hWnd, (HWND)NULL);
    for (int nID : {IDOK, IDCANCEL, 0x3021})
        EXPECT_FALSE(ButtonShown(sheet.m_hWnd, nID)) << nID;
    // The band of the buttons is gone: below the tabs the same margin as at their left.
    CRect rectTab, rectClient;
    sheet.GetTabControl()->GetWindowRect(&rectTab);
    sheet.ScreenToClient(&rectTab);
    sheet.GetClientRect(&rectClient);
    EXPECT_EQ(rectClient.bottom - rectTab.bottom, rectTab.left);

    // Closing destroys it through the virtual DestroyWindow.
    sheet.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(sheet.nDestroy, 1);
    EXPECT_EQ(sheet.m_hWnd, (HWND)NULL);
    EXPECT_EQ(second.m_hWnd, (HWND)NULL);

    // The same objects make it again; Escape in a page ends it too.
    sheet.SetActivePage(0);
    ASSERT_TRUE(sheet.Create());
    ASSERT_NE(first.m_hWnd, (HWND)NULL);
    EXPECT_EQ(first.calls.nInit, 1);
    EXPECT_EQ(second.calls.nInit, 1);
    HWND hEdit = ::GetDlgItem(first.m_hWnd, IDC_FIRST_EDIT);
    ::SetFocus(hEdit);
    ::PostMessageA(hEdit, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(PumpUntil([&] { return sheet.m_hWnd == NULL; }));
    EXPECT_EQ(sheet.nDestroy, 2);
    EXPECT_EQ(first.m_hWnd, (HWND)NULL);
}

TEST(Sheet, PagesAddedAndRemovedWhileShown)
{
    CPropertySheet sheet("Live");
    CFirstPage first;
    CSecondPage second;
    sheet.AddPage(&first);
    ASSERT_TRUE(sheet.Create());
    sheet.AddPage(&second);
    EXPECT_EQ(TabCtrl_GetItemCount(sheet.GetTabControl()->m_hWnd), 2);
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActivePage(), &second);
    EXPECT_EQ(second.calls.nInit, 1);
    sheet.RemovePage(&first);
    EXPECT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(TabCtrl_GetItemCount(sheet.GetTabControl()->m_hWnd), 1);
    EXPECT_EQ(first.m_hWnd, (HWND)NULL);
    sheet.DestroyWindow();
    EXPECT_EQ(second.m_hWnd, (HWND)NULL);
}

} // namespace
