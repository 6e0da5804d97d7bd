// The workspace state of the bars on real frames: a customised bar, its text labels, a hidden
// bar and the popups' settings saved and found again by a new frame; a bar back to the
// program's buttons keeps no buttons in the store; and damaged stored state, or a store that
// fails while reading, reads as no state, never as an exception.
#include "BCGCB.h"
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>

#include "../bcgtest.h"
#include "barsframe.h"
#include "kitinput.h"
#include "kitres.h"

namespace
{

// A store that fails, in the ways stores fail, on every read.
class CFailingRegistry : public CBCGRegistry
{
    // SetRuntimeClass is handed this class as a CRuntimeClass, so the class has to be dynamically
    // creatable.
    DECLARE_DYNCREATE(CFailingRegistry)
public:
    // Each overload fails in its own way: an MFC archive exception, an MFC memory exception and a
    // standard C++ one. The first two are thrown as pointers and the third by value, so a handler
    // for CException* alone would let the binary read's failure through.
    BOOL Read(LPCTSTR, int&) override { AfxThrowArchiveException(CArchiveException::endOfFile); }
    BOOL Read(LPCTSTR, CString&) override { AfxThrowMemoryException(); }
    BOOL Read(LPCTSTR, BYTE**, UINT*) override { throw std::bad_alloc(); }
};
IMPLEMENT_DYNCREATE(CFailingRegistry, CBCGRegistry)

const UINT BAR = AFX_IDW_TOOLBAR, LOCKED = AFX_IDW_TOOLBAR + 1, USER_BAR = CBCGFrameWnd::uiFirstUserToolBarId;

// Most tests here save or write state through m_app, then make a frame that loads it and compare
// the bars. Menu and tool-bar settings are static, so they outlive a frame and need putting back
// by hand.
class WorkspaceState : public KitTestOf<CBarsApp>
{
protected:
    void TearDown() override
    {
        // The frame's state goes with the frame, but the four settings below belong to the classes
        // and would carry over into the next test.
        KitTestOf<CBarsApp>::TearDown();
        CBCGMenuBar::EnableMenuShadows(TRUE);
        CBCGPopupMenu::SetAnimationType(CBCGPopupMenu::SYSTEM_DEFAULT_ANIMATION);
        CBCGToolBar::SetShowTooltips(TRUE, FALSE);
        CBCGToolBar::SetLargeIcons(FALSE);
    }
    // Makes a shown frame, or gives null when loading fails, which callers must check. With
    // bLoadState TRUE the stored state is already applied on return, so the flag has to be set
    // before LoadFrame.
    std::unique_ptr<CBarsFrame> MakeFrame(BOOL bLoadState)
    {
        auto pFrame = std::make_unique<CBarsFrame>();
        pFrame->bLoadState = bLoadState;
        if (!pFrame->LoadFrame(IDR_KITFRAME))
            return nullptr;
        pFrame->SetWindowPos(NULL, 60, 60, 480, 320, SWP_NOZORDER);
        // IsWindowVisible is true for a bar only while its parent is visible too, so the frame
        // must be shown before the tests ask about bars. SW_SHOWNA does that without activating
        // it.
        pFrame->ShowWindow(SW_SHOWNA);
        return pFrame;
    }
    static CString UserBarEntry(UINT nBar)
    {
        CString str;
        str.Format("UserBar-%u", nBar);
        return str;
    }
    // Names a bar's value by control id: BAR is 59392, so "-Buttons" gives "Bar-59392-Buttons",
    // and an empty suffix gives plain "Bar-59392".
    static CString Entry(UINT nBar, LPCTSTR pszWhat)
    {
        CString str;
        str.Format("Bar-%u%s", nBar, pszWhat);
        return str;
    }
};

// The 0 is a separator's command; it counts as a button, so Blue has index 3.
const std::vector<UINT> PROGRAMS_BUTTONS = {ID_TOOL_RED, ID_TOOL_GREEN, 0, ID_TOOL_BLUE};

TEST_F(WorkspaceState, ACustomisedFrameIsFoundAgain)
{
    {
        auto pFrame = MakeFrame(FALSE);
        ASSERT_TRUE(pFrame);
        CBCGToolBar& bar = pFrame->m_wndToolBar;
        // The user moved Blue to the front, took Green away and showed the labels.
        bar.KeepOriginalButtons();
        // A copy, since the button itself leaves the bar on the next line. Red, Green, 0, Blue
        // becomes Red, Green, 0, then Red, 0, and with the copy put in front Blue, Red, 0.
        CBCGToolbarButton blue = *bar.GetButton(3);
        bar.RemoveButton(3);
        bar.RemoveButton(1);
        bar.InsertButton(blue, 0);
        bar.SetButtonText(0, "Paint it blue");
        // The buttons were changed by calls and not by dragging, so the mark is set explicitly.
        bar.SetCustomized();
        bar.EnableTextLabels(TRUE);
        // The last FALSE means no delay: the bar is hidden at once, before the state is saved.
        pFrame->ShowControlBar(&pFrame->m_wndLockedBar, FALSE, FALSE);
        CBCGMenuBar::EnableMenuShadows(FALSE);
        CBCGPopupMenu::SetAnimationType(CBCGPopupMenu::SLIDE);
        ASSERT_TRUE(m_app.SaveState(pFrame.get()));
        pFrame->DestroyWindow();
    }
    // Back to the defaults, so that the values checked after the next frame loads can only have
    // come from the store.
    CBCGMenuBar::EnableMenuShadows(TRUE);
    CBCGPopupMenu::SetAnimationType(CBCGPopupMenu::SYSTEM_DEFAULT_ANIMATION);

    auto pFrame = MakeFrame(TRUE);
    ASSERT_TRUE(pFrame);
    CBCGToolBar& bar = pFrame->m_wndToolBar;
    EXPECT_EQ(BarCommands(bar), (std::vector<UINT>{ID_TOOL_BLUE, ID_TOOL_RED, 0}));
    EXPECT_STREQ(bar.GetButtonText(0), "Paint it blue");
    EXPECT_EQ(bar.GetButton(0)->m_iImage, bar.GetImages()->GetCommandImage(ID_TOOL_BLUE));
    EXPECT_TRUE(bar.IsCustomized());
    EXPECT_TRUE(bar.AreTextLabels());
    EXPECT_FALSE(pFrame->m_wndLockedBar.IsWindowVisible());
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_FALSE(CBCGMenuBar::IsMenuShadows());
    EXPECT_EQ(CBCGPopupMenu::GetAnimationType(), CBCGPopupMenu::SLIDE);

    // Back to the program's buttons: the store keeps none for the bar any more.
    ASSERT_TRUE(bar.RestoreOriginalButtons());
    EXPECT_EQ(BarCommands(bar), PROGRAMS_BUTTONS);
    ASSERT_TRUE(m_app.SaveState(pFrame.get()));
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    EXPECT_FALSE(m_app.GetSectionBinary("Workspace", Entry(BAR, "-Buttons"), &pData, &nBytes));
    // Restoring the buttons leaves the text labels alone: they are a setting of their own and stay
    // on.
    EXPECT_EQ(m_app.GetSectionInt("Workspace", Entry(BAR, "-Labels")), 1);
    pFrame->DestroyWindow();
}

TEST_F(WorkspaceState, TheUsersOwnBarsAndTheTipsAreFoundAgain)
{
    {
        auto pFrame = MakeFrame(FALSE);
        ASSERT_TRUE(pFrame);
        CBCGToolBar* pMine = pFrame->CreateUserToolBar("Mine");
        CBCGToolBar* pEmpty = pFrame->CreateUserToolBar("Empty and hidden");
        ASSERT_TRUE(pMine != NULL && pEmpty != NULL);
        EXPECT_EQ((UINT)pMine->GetDlgCtrlID(), USER_BAR);
        // No picture is given (-1); after loading, the button must have the one the shared images
        // hold for its command.
        pMine->InsertButton(CBCGToolbarButton(ID_TOOL_GREEN, -1, "Green"));
        pFrame->ShowControlBar(pEmpty, FALSE, FALSE);
        CBCGToolBar::SetShowTooltips(FALSE, TRUE);
        CBCGToolBar::SetLargeIcons(TRUE);
        ASSERT_TRUE(m_app.SaveState(pFrame.get()));
        pFrame->DestroyWindow();
    }
    // The opposite of what was just saved, so a load that did nothing would show.
    CBCGToolBar::SetShowTooltips(TRUE, FALSE);
    CBCGToolBar::SetLargeIcons(FALSE);
    {
        auto pFrame = MakeFrame(TRUE);
        ASSERT_TRUE(pFrame);
        // The empty, hidden bar counts as well: having no buttons is no reason to lose it.
        ASSERT_EQ(pFrame->GetUserToolBarCount(), 2);
        CBCGToolBar* pMine = pFrame->GetUserToolBar(USER_BAR);
        CBCGToolBar* pEmpty = pFrame->GetUserToolBar(USER_BAR + 1);
        ASSERT_TRUE(pMine != NULL && pEmpty != NULL);
        CString strName;
        pMine->GetWindowText(strName);
        EXPECT_STREQ(strName, "Mine");
        EXPECT_EQ(BarCommands(*pMine), std::vector<UINT>{ID_TOOL_GREEN});
        EXPECT_EQ(pMine->GetButton(0)->m_iImage, pMine->GetImages()->GetCommandImage(ID_TOOL_GREEN));
        EXPECT_TRUE(pMine->IsWindowVisible());
        EXPECT_EQ(pEmpty->GetCount(), 0);
        EXPECT_FALSE(pEmpty->IsWindowVisible());
        EXPECT_FALSE(CBCGToolBar::IsShowTooltips());
        EXPECT_TRUE(CBCGToolBar::IsShowShortcutKeys());
        EXPECT_TRUE(CBCGToolBar::IsLargeIcons());
        // The first deleted: the store forgets it, and a new bar takes its id.
        EXPECT_TRUE(pFrame->DeleteUserToolBar(pMine));
        ASSERT_TRUE(m_app.SaveState(pFrame.get()));
        // The default coming back shows that no entry is left under this id.
        EXPECT_STREQ(m_app.GetSectionString("Workspace", UserBarEntry(USER_BAR), "none"), "none");
        CBCGToolBar* pNext = pFrame->CreateUserToolBar("Next");
        ASSERT_NE(pNext, nullptr);
        // The other user bar still holds USER_BAR + 1, so the freed lower id is used again.
        EXPECT_EQ((UINT)pNext->GetDlgCtrlID(), USER_BAR);
        pFrame->DestroyWindow();
    }
    auto pFrame = MakeFrame(TRUE);
    ASSERT_TRUE(pFrame);
    // "Next" was created after the last save, so the store knows only the bar at USER_BAR + 1.
    EXPECT_EQ(pFrame->GetUserToolBarCount(), 1);
    EXPECT_EQ(pFrame->GetUserToolBar(USER_BAR), nullptr);
    pFrame->DestroyWindow();
}

TEST_F(WorkspaceState, DamagedStateIsNoState)
{
    const BYTE garbage[] = {1, 0, 9, 0, 0x4B, 0x80, 3, 200, 'R'};
    // Each case writes its own damage through the workspace; the one loop below then expects the
    // same defaults from all of them.
    const struct {
        const char* pszWhat;
        std::function<void(CBCGWorkspace&)> store;
    } cases[] = {
        {"buttons cut short",
         [&](CBCGWorkspace& ws) {
             ws.WriteSectionBinary("Workspace", Entry(BAR, "-Buttons"), (LPBYTE)garbage, sizeof garbage);
         }},
        {"buttons as text",
         [&](CBCGWorkspace& ws) { ws.WriteSectionString("Workspace", Entry(BAR, "-Buttons"), "1,2,3"); }},
        {"an empty value",
         [&](CBCGWorkspace& ws) { ws.WriteSectionBinary("Workspace", Entry(BAR, "-Buttons"), NULL, 0); }},
        {"flags out of range",
         [&](CBCGWorkspace& ws) {
             // None of these flags is 0 or 1. FrameLeft is an int, but adding a width of 480 to
             // INT_MAX - 5 would overflow.
             ws.WriteSectionInt("Workspace", Entry(BAR, "-Labels"), 7);
             ws.WriteSectionInt("Workspace", Entry(BAR, ""), -3);
             ws.WriteSectionInt("Workspace", Entry(LOCKED, ""), 2);
             ws.WriteSectionInt("Workspace", "MenuShadows", 2);
             ws.WriteSectionInt("Workspace", "MenuAnimation", 99);
             ws.WriteSectionInt("Workspace", "FrameLeft", INT_MAX - 5);
             ws.WriteSectionInt("Workspace", "FrameTop", 10);
         }},
        {"values of another type",
         [&](CBCGWorkspace& ws) {
             // The texts would be acceptable as numbers; only their type is wrong. The last value
             // is the reverse, a number where a bar's name belongs.
             ws.WriteSectionString("Workspace", Entry(BAR, "-Labels"), "1");
             ws.WriteSectionString("Workspace", "MenuAnimation", "2");
             ws.WriteSectionString("Workspace", "ShowTooltips", "0");
             ws.WriteSectionInt("Workspace", UserBarEntry(USER_BAR), 1);
         }},
        {"user bars out of reach",
         [&](CBCGWorkspace& ws) {
             // A name of 129 characters, an id just past the last user bar, and an id that a
             // program's bar already has: none may become a user bar.
             ws.WriteSectionString("Workspace", UserBarEntry(USER_BAR), CString('x', 129));
             ws.WriteSectionString("Workspace", UserBarEntry(CBCGFrameWnd::uiLastUserToolBarId + 1), "After");
             ws.WriteSectionString("Workspace", UserBarEntry(BAR), "Over the program's");
             ws.WriteSectionInt("Workspace", "ShowTooltips", 3);
             ws.WriteSectionInt("Workspace", "LargeIcons", -1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Clears the store first, so that each case meets only its own damage.
        RemoveCompanyKey();
        c.store(m_app);
        auto pFrame = MakeFrame(TRUE);
        ASSERT_TRUE(pFrame);
        CBCGToolBar& bar = pFrame->m_wndToolBar;
        EXPECT_EQ(BarCommands(bar), PROGRAMS_BUTTONS);
        EXPECT_FALSE(bar.IsCustomized());
        EXPECT_FALSE(bar.AreTextLabels());
        EXPECT_TRUE(bar.IsWindowVisible());
        EXPECT_TRUE(pFrame->m_wndLockedBar.IsWindowVisible());
        EXPECT_TRUE(CBCGMenuBar::IsMenuShadows());
        EXPECT_EQ(CBCGPopupMenu::GetAnimationType(), CBCGPopupMenu::SYSTEM_DEFAULT_ANIMATION);
        EXPECT_TRUE(CBCGToolBar::IsShowTooltips());
        EXPECT_FALSE(CBCGToolBar::IsLargeIcons());
        EXPECT_EQ(pFrame->GetUserToolBarCount(), 0);
        CRect rect;
        pFrame->GetWindowRect(&rect);
        EXPECT_EQ(rect.TopLeft(), CPoint(60, 60));
        pFrame->DestroyWindow();
    }
}

TEST_F(WorkspaceState, AStoreThatFailsWhileReadingIsNoState)
{
    // Something to find, were the store to work.
    m_app.WriteSectionInt("Workspace", Entry(BAR, "-Labels"), 1);
    // Both values differ from the defaults, so reading them successfully would make the checks
    // below fail.
    m_app.WriteSectionInt("Workspace", "MenuShadows", 0);
    ASSERT_TRUE(CBCGRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CFailingRegistry)));
    // Made without loading, so that LoadState runs below, inside the check for exceptions.
    auto pFrame = MakeFrame(FALSE);
    ASSERT_TRUE(pFrame);
    BOOL bLoaded = FALSE;
    EXPECT_NO_THROW(bLoaded = m_app.LoadState(pFrame.get()));
    // Unreadable values still count as a successful load; the bars simply keep what the program
    // gave them.
    EXPECT_TRUE(bLoaded);
    EXPECT_EQ(BarCommands(pFrame->m_wndToolBar), PROGRAMS_BUTTONS);
    EXPECT_FALSE(pFrame->m_wndToolBar.AreTextLabels());
    EXPECT_TRUE(CBCGMenuBar::IsMenuShadows());
    // The stored value is 0 and the usual setting is on, so 5 can only be the default passed in.
    EXPECT_EQ(m_app.GetSectionInt("Workspace", "MenuShadows", 5), 5);
    EXPECT_STREQ(m_app.GetSectionString("Workspace", "Anything", "default"), "default");
    // Starts as neither null nor zero, to show that a failed read resets both outputs. The pointer
    // is only compared, never followed.
    LPBYTE pData = (LPBYTE)1;
    UINT nBytes = 1;
    EXPECT_FALSE(m_app.GetSectionBinary("Workspace", Entry(BAR, "-Buttons"), &pData, &nBytes));
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(nBytes, 0u);
    pFrame->DestroyWindow();
}

} // namespace
