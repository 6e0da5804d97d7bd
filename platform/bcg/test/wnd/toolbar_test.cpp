// Tool bars on a real frame, driven by the real mouse: commands' pictures shared by image size
// with the hot picture under the mouse, a locked bar with pictures of its own, a button taken
// from another bar's resource, the customisation button's menu, the popups' shadows and the
// placeholder the frame fills with the tool-bar list, and the buttons dragged about while the
// program is customised, then restored.
#include "BCGCB.h"
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "barsframe.h"
#include "kitinput.h"
#include "kitres.h"

namespace
{

const COLORREF RED = RGB(255, 0, 0), YELLOW = RGB(255, 255, 0);

// The kit's popup menu window once it shows (NULL after a while).
HWND WaitForMenu()
{
    for (int i = 0; i < 200; i++, ::Sleep(10)) {
        HWND hMenu = ::FindWindowA("#32768", NULL);
        if (hMenu != NULL && ::IsWindowVisible(hMenu))
            return hMenu;
    }
    return NULL;
}

class ToolBars : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MouseTo(CPoint(2, 2));
        ASSERT_TRUE(m_frame.LoadFrame(IDR_KITFRAME, WS_OVERLAPPEDWINDOW));
        m_frame.SetWindowPos(NULL, 40, 40, 520, 360, SWP_NOZORDER);
        m_frame.ShowWindow(SW_SHOW);
        m_frame.UpdateWindow();
        m_frame.SetForegroundWindow();
        PumpFor(100);
    }
    void TearDown() override
    {
        CBCGToolBar::SetCustomizeMode(FALSE);
        CBCGMenuBar::EnableMenuShadows(TRUE);
        if (m_frame.m_hWnd != NULL)
            m_frame.DestroyWindow();
    }
    // The centre of button i of a bar, on the screen.
    static CPoint ButtonPoint(CBCGToolBar& bar, int i)
    {
        CRect rect = i < bar.GetCount() ? bar.GetButton(i)->m_rect : CRect(0, 0, 0, 0);
        return ScreenPoint(&bar, rect.CenterPoint());
    }
    static CRect ButtonRect(CBCGToolBar& bar, int i)
    {
        CRect rect = bar.GetButton(i)->m_rect;
        bar.ClientToScreen(&rect);
        return rect;
    }
    CBarsApp m_app;
    CBarsFrame m_frame;
};

TEST_F(ToolBars, PicturesByCommandHotUnderTheMouseAndLockedBarsOwnTheirs)
{
    CBCGToolBar& bar = m_frame.m_wndToolBar;
    bar.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpFor(50);
    EXPECT_FALSE(CScreenPixels(ButtonRect(bar, 0)).Find(RED).IsRectEmpty());
    // The hot picture while the real mouse is over the button.
    MouseTo(ButtonPoint(bar, 0));
    PumpFor(200);
    CScreenPixels hot(ButtonRect(bar, 0));
    EXPECT_TRUE(hot.Find(RED).IsRectEmpty());
    EXPECT_FALSE(hot.Find(YELLOW).IsRectEmpty());
    MouseTo(CPoint(2, 2));
    PumpFor(300);
    EXPECT_FALSE(CScreenPixels(ButtonRect(bar, 0)).Find(RED).IsRectEmpty());

    // The locked bar keeps its pictures to itself.
    CBCGToolBar& locked = m_frame.m_wndLockedBar;
    EXPECT_TRUE(locked.IsLocked());
    EXPECT_FALSE(locked.IsCustomizable());
    EXPECT_NE(locked.GetImages(), bar.GetImages());
    EXPECT_GE(locked.GetImages()->GetCommandImage(ID_TOOL_WIZARD), 0);
    EXPECT_EQ(CBCGToolBarImages::FindCommand(ID_TOOL_WIZARD), nullptr);
    EXPECT_FALSE(CScreenPixels(ButtonRect(locked, 0)).Find(YELLOW).IsRectEmpty());

    // A button of another bar's resource, its pictures taken into the shared images first.
    ASSERT_TRUE(CBCGToolBar::AddToolBarForImageCollection(IDR_KITTOOLS, IDB_KITHOT));
    CSize sizeFound;
    EXPECT_EQ(CBCGToolBarImages::FindCommand(ID_TOOL_WIZARD, &sizeFound), bar.GetImages());
    EXPECT_EQ(sizeFound, CSize(16, 15));
    int iWizard = bar.InsertButton(CBCGToolbarButton(ID_TOOL_WIZARD, -1, "Wizard"));
    EXPECT_EQ(iWizard, 4);
    bar.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpFor(50);
    EXPECT_FALSE(CScreenPixels(ButtonRect(bar, iWizard)).Find(YELLOW).IsRectEmpty());
    // The same from a bar that was never shown: its buttons carry their pictures over.
    CBCGToolBar hidden;
    ASSERT_TRUE(hidden.LoadToolBar(IDR_KITFRAME));
    EXPECT_EQ(hidden.GetButton(0)->m_iImage, bar.GetButton(0)->m_iImage);
}

TEST_F(ToolBars, CustomizeButtonsMenuAndThePopupsShadows)
{
    CBCGToolBar& bar = m_frame.m_wndToolBar;
    int cxBefore = bar.CalcFixedLayout(FALSE, TRUE).cx;
    bar.EnableCustomizeButton(TRUE, ID_VIEW_CUSTOMIZE, "Customize...");
    CRect rectCustomize = bar.GetCustomizeButtonRect();
    ASSERT_FALSE(rectCustomize.IsRectEmpty());
    EXPECT_EQ(rectCustomize.left, bar.GetButton(bar.GetCount() - 1)->m_rect.right);
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE).cx, cxBefore + rectCustomize.Width());
    m_frame.RecalcLayout();

    for (BOOL bShadows : {TRUE, FALSE}) {
        SCOPED_TRACE(bShadows ? "with shadows" : "without shadows");
        CBCGMenuBar::EnableMenuShadows(bShadows);
        std::string strItem;
        ULONG_PTR style = 0;
        int nBefore = m_frame.nCustomize;
        WhileHandMoves([&] {
            MouseTo(ScreenPoint(&bar, rectCustomize.CenterPoint()));
            ::Sleep(80);
            MouseButton(TRUE);
            MouseButton(FALSE);
            HWND hMenu = WaitForMenu();
            if (hMenu == NULL)
                return;
            style = ::GetClassLongPtrA(hMenu, GCL_STYLE);
            HMENU hPopup = (HMENU)::SendMessageA(hMenu, MN_GETHMENU, 0, 0);
            char sz[64] = "";
            ::GetMenuStringA(hPopup, 0, sz, sizeof sz, MF_BYPOSITION);
            strItem = sz;
            TypeKeys({VK_DOWN});
            ::Sleep(50);
            TypeKeys({VK_RETURN});
        });
        EXPECT_EQ(strItem, "Customize...");
        EXPECT_EQ((style & CS_DROPSHADOW) != 0, bShadows != FALSE);
        PumpUntil([&] { return m_frame.nCustomize > nBefore; });
        EXPECT_EQ(m_frame.nCustomize, nBefore + 1);
    }
}

TEST_F(ToolBars, FrameFillsThePlaceholderWithTheToolbarList)
{
    CBCGMenuBar& menuBar = m_frame.m_wndMenuBar;
    HMENU hView = ::GetSubMenu(menuBar.GetMenu(), 1);
    ASSERT_EQ(::GetMenuItemID(hView, 1), (UINT)ID_TOOLBAR_LIST);
    std::thread escape([] {
        if (WaitForMenu() != NULL)
            TypeKeys({VK_ESCAPE});
    });
    menuBar.OpenPopup(1);
    escape.join();
    // The placeholder became the list, under the placeholder's own text.
    HMENU hList = ::GetSubMenu(hView, 1);
    ASSERT_NE(hList, (HMENU)NULL);
    char sz[64] = "";
    ::GetMenuStringA(hView, 1, sz, sizeof sz, MF_BYPOSITION);
    EXPECT_STREQ(sz, "&Toolbars");
    ASSERT_EQ(::GetMenuItemCount(hList), 3);
    EXPECT_EQ(::GetMenuItemID(hList, 0), (UINT)ID_VIEW_TOOLBAR);
    EXPECT_EQ(::GetMenuItemID(hList, 2), (UINT)ID_VIEW_CUSTOMIZE);
    // Once filled, the placeholder is gone: there is nothing left to replace.
    CBCGPopupMenu popup(menuBar.GetMenu(), &m_frame);
    EXPECT_FALSE(popup.ReplaceCommand(ID_TOOLBAR_LIST, IDR_POPUP_TOOLBAR));
    // A menu that is not there replaces nothing.
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_KITFRAME));
    CBCGPopupMenu other(menu.m_hMenu, &m_frame);
    EXPECT_FALSE(other.ReplaceCommand(ID_TOOLBAR_LIST, 999));
    EXPECT_TRUE(other.ReplaceCommand(ID_TOOLBAR_LIST, IDR_POPUP_TOOLBAR, "Bars"));
    ::GetMenuStringA(::GetSubMenu(menu.m_hMenu, 1), 1, sz, sizeof sz, MF_BYPOSITION);
    EXPECT_STREQ(sz, "Bars");
}

TEST_F(ToolBars, ButtonsAreDraggedWhileCustomizingAndRestored)
{
    CBCGToolBar& bar = m_frame.m_wndToolBar;
    CBCGToolBar& locked = m_frame.m_wndLockedBar;
    const std::vector<UINT> original = {ID_TOOL_RED, ID_TOOL_GREEN, 0, ID_TOOL_BLUE};
    ASSERT_EQ(BarCommands(bar), original);
    CBCGToolBar::SetCustomizeMode(TRUE);
    EXPECT_TRUE(CBCGToolBar::IsCustomizeMode());

    // A click chooses the button and runs nothing.
    WhileHandMoves([&] { Drag(ButtonPoint(bar, 0), ButtonPoint(bar, 0)); });
    EXPECT_EQ(m_frame.nRed, 0);
    EXPECT_FALSE(bar.IsCustomized());

    // Red to the end of the bar.
    CPoint ptEnd =
        ScreenPoint(&bar, CPoint(bar.GetButton(3)->m_rect.right + 4, bar.GetButton(3)->m_rect.CenterPoint().y));
    WhileHandMoves([&] { Drag(ButtonPoint(bar, 0), ptEnd); });
    EXPECT_EQ(BarCommands(bar), (std::vector<UINT>{ID_TOOL_GREEN, 0, ID_TOOL_BLUE, ID_TOOL_RED}));
    EXPECT_TRUE(bar.IsCustomized());
    EXPECT_EQ(bar.GetButton(3)->m_iImage, bar.GetImages()->GetCommandImage(ID_TOOL_RED));

    // Escape while dragging leaves everything as it was.
    WhileHandMoves([&] { Drag(ButtonPoint(bar, 0), ptEnd, TRUE); });
    EXPECT_EQ(BarCommands(bar), (std::vector<UINT>{ID_TOOL_GREEN, 0, ID_TOOL_BLUE, ID_TOOL_RED}));

    // Green dropped on the view: removed. A locked bar takes nothing, and gives nothing.
    CRect rectView;
    m_frame.m_wndView.GetWindowRect(&rectView);
    WhileHandMoves([&] { Drag(ButtonPoint(bar, 0), rectView.CenterPoint()); });
    EXPECT_EQ(BarCommands(bar), (std::vector<UINT>{0, ID_TOOL_BLUE, ID_TOOL_RED}));
    WhileHandMoves([&] { Drag(ButtonPoint(locked, 0), ButtonPoint(bar, 1)); });
    EXPECT_EQ(BarCommands(bar), (std::vector<UINT>{0, ID_TOOL_BLUE, ID_TOOL_RED}));
    EXPECT_EQ(BarCommands(locked), (std::vector<UINT>{ID_TOOL_WIZARD}));
    EXPECT_FALSE(locked.IsCustomized());

    // Back to what the program gave the bar; the frame hears of it.
    EXPECT_TRUE(bar.RestoreOriginalButtons());
    EXPECT_EQ(BarCommands(bar), original);
    EXPECT_FALSE(bar.IsCustomized());
    EXPECT_EQ(m_frame.uiReset, (UINT)IDR_KITFRAME);

    // Out of customisation the buttons run their commands again.
    CBCGToolBar::SetCustomizeMode(FALSE);
    WhileHandMoves([&] { Drag(ButtonPoint(bar, 0), ButtonPoint(bar, 0)); });
    PumpUntil([&] { return m_frame.nRed > 0; });
    EXPECT_EQ(m_frame.nRed, 1);
}

} // namespace
