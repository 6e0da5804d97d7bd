// The kit's frame with its bars: layout order, the menu bar taking the frame's menu, tool-bar
// buttons from a resource with their commands' state, status panes and the caption bar, the
// five looks repainting the bars, the workspace state, the dialog and the link button.
#include "BCGCB.h"
#include <gtest/gtest.h>
#include <set>
#include "kitres.h"

namespace
{

// SaveState and LoadState come from the CBCGWorkspace half, while the CWinApp half is the
// application object MFC needs before windows are made. Each test therefore constructs one ahead
// of its frame or dialog.
class CKitApp : public CWinApp, public CBCGWorkspace
{
public:
    CKitApp() : CWinApp("Kit Window Test") {}
};

// Builds the bars in OnCreate and lets its command handlers leave their results in public members,
// which the tests read or set directly.
class CKitFrame : public CBCGFrameWnd
{
public:
    CBCGMenuBar m_wndMenuBar;
    CBCGToolBar m_wndToolBar;
    CBCGStatusBar m_wndStatusBar;
    CBCGCaptionBar m_wndCaptionBar;
    CWnd m_wndView;
    int nRed = 0;
    // Read by OnUpdateGreen at each command update, so a new value reaches the button only when
    // the next update runs.
    BOOL bGreenEnabled = TRUE;
    CString strState = "Ready";
    HWND hWndBarMenu = NULL;

protected:
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        // The base class sets itself up before any bar is attached. A return of -1 here or below
        // makes window creation fail, so LoadFrame fails and SetUp stops the test.
        if (CBCGFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        // The bars in the order a main frame makes them.
        if (!m_wndMenuBar.Create(this)) {
            fprintf(stderr, "menubar failed\n");
            return -1;
        }
        // The resource is loaded only if the bar's window was created, as || stops at the first
        // failure.
        if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP) ||
            !m_wndToolBar.LoadToolBar(IDR_KITFRAME)) {
            fprintf(stderr, "toolbar failed\n");
            return -1;
        }
        // The order gives the pane indexes: 0 is the message pane, 1 is the pane that
        // OnUpdateState fills.
        static const UINT indicators[] = {ID_SEPARATOR, ID_PANE_STATE};
        if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 2)) {
            fprintf(stderr, "status failed\n");
            return -1;
        }
        if (!m_wndCaptionBar.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, this, ID_CAPTION_BAR)) {
            fprintf(stderr, "caption failed\n");
            return -1;
        }
        m_wndCaptionBar.SetText("Screen", CBCGCaptionBar::ALIGN_CENTER);
        // AFX_IDW_PANE_FIRST marks the child that gets the room the bars leave, so the 10 x 10
        // rectangle lasts only until the frame's first layout.
        m_wndView.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), NULL, WS_CHILD | WS_VISIBLE,
                           CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST);
        // Docking has to be enabled on the frame before a bar can be docked. The menu bar is
        // docked first and so lies above the tool bar, as BarsStackInCreationOrderAroundTheView
        // expects.
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndMenuBar);
        DockControlBar(&m_wndToolBar);
        return 0;
    }
    void OnRed() { nRed++; }
    // Does nothing, but gives the green command a handler, unlike ID_TOOL_BLUE, which has no entry
    // in the message map.
    void OnGreen() {}
    void OnUpdateGreen(CCmdUI* pCmdUI) { pCmdUI->Enable(bGreenEnabled); }
    void OnUpdateState(CCmdUI* pCmdUI) { pCmdUI->SetText(strState); }
    // wParam carries the window of the bar that asks. It is only recorded and no menu is opened,
    // so the test isn't held up in a menu loop.
    LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM)
    {
        hWndBarMenu = (HWND)wParam;
        return 0;
    }
    // The frame is a member of the fixture. CFrameWnd's own PostNcDestroy deletes the object,
    // which would free memory that was never allocated by itself, so the base must not be called.
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()
};

// ID_TOOL_BLUE is absent on purpose of the tests: ToolBarButtonsFollowTheirCommands expects its
// button greyed, so adding a handler here would break that check.
BEGIN_MESSAGE_MAP(CKitFrame, CBCGFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_TOOL_RED, OnRed)
    ON_COMMAND(ID_TOOL_GREEN, OnGreen)
    ON_UPDATE_COMMAND_UI(ID_TOOL_GREEN, OnUpdateGreen)
    ON_UPDATE_COMMAND_UI(ID_PANE_STATE, OnUpdateState)
    ON_REGISTERED_MESSAGE(BCGM_TOOLBARMENU, OnToolbarContextMenu)
END_MESSAGE_MAP()

void PumpPending()
{
    // Empties the queue without waiting, including messages posted while others are dispatched,
    // and returns once nothing is left.
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Gives the child's rectangle in the frame's client coordinates, so a top of 0 means directly
// under the frame's caption and border.
CRect RectInFrame(CWnd& frame, CWnd& child)
{
    CRect rect;
    child.GetWindowRect(&rect);
    frame.ScreenToClient(&rect);
    return rect;
}

// Each test gets a new application and a shown frame of fixed size. If the assertion in SetUp
// fails, the test body is skipped but TearDown still runs.
class KitFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.LoadFrame(IDR_KITFRAME, WS_OVERLAPPEDWINDOW));
        m_frame.SetWindowPos(NULL, 10, 10, 500, 400, SWP_NOZORDER);
        m_frame.ShowWindow(SW_SHOW);
        m_frame.UpdateWindow();
    }
    void TearDown() override
    {
        // The handle is NULL if LoadFrame failed.
        if (m_frame.m_hWnd != NULL)
            m_frame.DestroyWindow();
        // The look is shared by the whole program, so it is put back here; otherwise the last one
        // chosen by a test would stay for the next.
        CBCGVisualManager::SetDefaultManager(NULL);
    }
    // Declared before m_frame, so it is constructed first and outlives the frame.
    CKitApp m_app;
    CKitFrame m_frame;
};

TEST_F(KitFrameTest, BarsStackInCreationOrderAroundTheView)
{
    CRect rectClient;
    m_frame.GetClientRect(&rectClient);
    CRect rectMenu = RectInFrame(m_frame, m_frame.m_wndMenuBar);
    CRect rectTool = RectInFrame(m_frame, m_frame.m_wndToolBar);
    CRect rectCaption = RectInFrame(m_frame, m_frame.m_wndCaptionBar);
    CRect rectStatus = RectInFrame(m_frame, m_frame.m_wndStatusBar);
    CRect rectView = RectInFrame(m_frame, m_frame.m_wndView);
    EXPECT_EQ(rectMenu.top, 0);
    EXPECT_EQ(rectTool.top, rectMenu.bottom);
    EXPECT_EQ(rectCaption.top, rectTool.bottom);
    EXPECT_EQ(rectView.top, rectCaption.bottom);
    EXPECT_EQ(rectView.bottom, rectStatus.top);
    EXPECT_EQ(rectStatus.bottom, rectClient.bottom);
    EXPECT_EQ(rectView.Width(), rectClient.Width());
    EXPECT_GT(rectMenu.Height(), 0);
    EXPECT_GT(rectCaption.Height(), rectMenu.Height()); // the caption's text is large

    // Hiding a bar gives its room to the view.
    m_frame.ShowControlBar(&m_frame.m_wndToolBar, FALSE, FALSE);
    // The last FALSE in ShowControlBar asks for no delay, so the layout is already done. The
    // caption bar, next below the tool bar, moves up to the menu bar's bottom edge, which has not
    // moved since it was measured.
    EXPECT_EQ(RectInFrame(m_frame, m_frame.m_wndCaptionBar).top, rectMenu.bottom);
}

TEST_F(KitFrameTest, MenuBarTakesTheFramesMenu)
{
    // The window has no menu of its own any more; the bar holds it, with one button for each
    // top-level popup.
    EXPECT_EQ(::GetMenu(m_frame.m_hWnd), (HMENU)NULL);
    CBCGMenuBar* pMenuBar = m_frame.GetMenuBar();
    ASSERT_EQ(pMenuBar, &m_frame.m_wndMenuBar);
    ASSERT_EQ(pMenuBar->GetCount(), 2);
    EXPECT_STREQ(pMenuBar->GetButtonText(0), "&File");
    EXPECT_STREQ(pMenuBar->GetButtonText(1), "&View");
    // The lower-case letter finds the one marked in "&View", at index 1; a letter that no button
    // marks gives -1.
    EXPECT_EQ(pMenuBar->FindAccessKey('v'), 1);
    EXPECT_EQ(pMenuBar->FindAccessKey('q'), -1);
    EXPECT_NE(::GetSubMenu(pMenuBar->GetMenu(), 0), (HMENU)NULL);
}

TEST_F(KitFrameTest, ToolBarButtonsFollowTheirCommands)
{
    CBCGToolBar& bar = m_frame.m_wndToolBar;
    // The separator counts as a button: red 0, green 1, separator 2, blue 3.
    ASSERT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.GetItemID(0), (UINT)ID_TOOL_RED);
    EXPECT_TRUE(bar.GetButton(2)->IsSeparator());
    EXPECT_EQ(bar.CommandToIndex(ID_TOOL_BLUE), 3);
    EXPECT_STREQ(bar.GetButtonText(0), "Red"); // the tool-tip part of the command's string
    // Each command has its picture in the images of the bar's size.
    CBCGToolBarImages* pImages = bar.GetImages();
    EXPECT_EQ(pImages, CBCGToolBarImages::ForSize(CSize(16, 15)));
    std::set<int> images = {pImages->GetCommandImage(ID_TOOL_RED), pImages->GetCommandImage(ID_TOOL_GREEN),
                            pImages->GetCommandImage(ID_TOOL_BLUE)};
    // Three different indexes alone would still allow one of them to be -1, the answer for no
    // picture, so that is ruled out separately.
    EXPECT_EQ(images.size(), 3u);
    EXPECT_EQ(images.count(-1), 0u);
    EXPECT_EQ(bar.GetButton(3)->m_iImage, pImages->GetCommandImage(ID_TOOL_BLUE));

    // Idle update: a disabled command, a command without any handler (greyed), an enabled one.
    m_frame.bGreenEnabled = FALSE;
    // Sent by hand because no message loop runs to do idle work. TRUE asks for commands without a
    // handler to be disabled: red stays enabled, green follows bGreenEnabled, and blue is greyed.
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(bar.GetButtonStyle(0) & TBBS_DISABLED, 0u);
    EXPECT_NE(bar.GetButtonStyle(1) & TBBS_DISABLED, 0u);
    EXPECT_NE(bar.GetButtonStyle(3) & TBBS_DISABLED, 0u);

    // A click sends the command to the frame.
    CRect rect = bar.GetButton(0)->m_rect;
    // Mouse messages carry client coordinates, and m_rect is already in those of the bar.
    LPARAM lParam = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    bar.SendMessage(WM_LBUTTONUP, 0, lParam);
    // Should the command be posted rather than sent, it arrives here, before nRed is read.
    PumpPending();
    EXPECT_EQ(m_frame.nRed, 1);

    // A right click asks the frame what to show.
    bar.SendMessage(WM_CONTEXTMENU, (WPARAM)bar.m_hWnd, MAKELPARAM(20, 20));
    EXPECT_EQ(m_frame.hWndBarMenu, bar.m_hWnd);

    // Labels under the images make the bar taller.
    int cyBefore = bar.CalcFixedLayout(TRUE, TRUE).cy;
    bar.SetButtonText(3, "Blue");
    bar.EnableTextLabels(TRUE);
    EXPECT_GT(bar.CalcFixedLayout(TRUE, TRUE).cy, cyBefore);
}

TEST_F(KitFrameTest, StatusPanesAndCaptionText)
{
    CBCGStatusBar& status = m_frame.m_wndStatusBar;
    ASSERT_EQ(status.GetCount(), 2);
    // This text is not strState, although both read "Ready": OnUpdateState serves ID_PANE_STATE,
    // which is pane 1.
    EXPECT_STREQ(status.GetPaneText(0), "Ready");
    EXPECT_EQ(status.CommandToIndex(ID_PANE_STATE), 1);
    m_frame.strState = "Pause";
    // Changing strState does nothing by itself; the pane takes the new text when this update calls
    // OnUpdateState.
    status.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_STREQ(status.GetPaneText(1), "Pause");
    status.SetWindowText("Working");
    EXPECT_STREQ(status.GetPaneText(0), "Working");

    CBCGCaptionBar& caption = m_frame.m_wndCaptionBar;
    EXPECT_STREQ(caption.GetText(), "Screen");
    EXPECT_EQ(caption.GetAlignment(), CBCGCaptionBar::ALIGN_CENTER);
    caption.SetText("Audio", CBCGCaptionBar::ALIGN_CENTER);
    EXPECT_STREQ(caption.GetText(), "Audio");
    // The status bar's command is the framework's: it hides and shows the bar.
    m_frame.SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(status.IsWindowVisible());
    m_frame.SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(status.IsWindowVisible());
}

TEST_F(KitFrameTest, EachLookIsItsOwnClassAndRepaints)
{
    CRuntimeClass* looks[] = {RUNTIME_CLASS(CBCGVisualManager), RUNTIME_CLASS(CBCGVisualManagerXP),
                              RUNTIME_CLASS(CBCGVisualManager2003), RUNTIME_CLASS(CBCGWinXPVisualManager),
                              RUNTIME_CLASS(CBCGVisualManagerVS2005)};
    // Sets drop duplicates, so five entries at the end prove that no two looks share a name or a
    // corner colour.
    std::set<COLORREF> captionColors;
    std::set<CString> names;
    for (CRuntimeClass* pLook : looks) {
        CBCGVisualManager::SetDefaultManager(pLook);
        CBCGVisualManager* pManager = CBCGVisualManager::GetInstance();
        EXPECT_EQ(pManager->GetRuntimeClass(), pLook);
        names.insert(pManager->GetLookName());
        // The switch repainted the bars at once: read the caption bar's corner from the screen.
        CClientDC dc(&m_frame.m_wndCaptionBar);
        captionColors.insert(dc.GetPixel(3, 3));
    }
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(captionColors.size(), 5u);
}

TEST_F(KitFrameTest, WorkspaceKeepsThePlaceAndTheBars)
{
    // Set before saving, so that the state goes under a key of the test's own, which is deleted at
    // the end.
    m_app.SetRegistryKey("KvBcgWndTest");
    m_frame.SetWindowPos(NULL, 37, 41, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_frame.ShowControlBar(&m_frame.m_wndToolBar, FALSE, FALSE);
    ASSERT_TRUE(m_app.SaveState(&m_frame));

    // Place and visibility are both changed after saving; without this the checks below would pass
    // even if LoadState restored nothing.
    m_frame.SetWindowPos(NULL, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_frame.ShowControlBar(&m_frame.m_wndToolBar, TRUE, FALSE);
    ASSERT_TRUE(m_app.LoadState(&m_frame));
    CRect rect;
    m_frame.GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(37, 41));
    EXPECT_FALSE(m_frame.m_wndToolBar.IsWindowVisible());
    HKEY hSoft;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_ALL_ACCESS, &hSoft) == ERROR_SUCCESS) {
        m_app.DelRegTree(hSoft, "KvBcgWndTest");
        RegCloseKey(hSoft);
    }
}

// Closes itself through a timer, so DoModal returns without a user. What it measures is kept in
// members, which can still be read after the window is gone.
class CKitDialog : public CBCGDialog
{
public:
    CKitDialog() : CBCGDialog(IDD_KITDIALOG) {}
    CBCGURLLinkButton m_link;
    CSize sizeLink;
    COLORREF clrCorner = CLR_INVALID;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_LINK, m_link); }
    BOOL OnInitDialog() override
    {
        // The base call runs DoDataExchange, which attaches m_link to its control; the link has no
        // window before that.
        CBCGDialog::OnInitDialog();
        SetBackgroundColor(RGB(255, 255, 255));
        m_link.SetURL("https://www.example.invalid/");
        sizeLink = m_link.SizeToContent();
        // The dialog is not on the screen yet during OnInitDialog, so the pixel is read from a
        // timer once the modal loop runs.
        SetTimer(1, 10, NULL);
        return TRUE;
    }
    void OnTimer(UINT_PTR)
    {
        // A timer repeats until it is killed, and one reading is enough.
        KillTimer(1);
        // Paints what is still pending, so that the pixel shows the background colour and not an
        // unpainted window.
        UpdateWindow();
        CClientDC dc(this);
        clrCorner = dc.GetPixel(2, 2);
        EndDialog(IDOK);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKitDialog, CBCGDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(KitDialog, BackgroundColourAndLinkButton)
{
    CKitApp app;
    CKitDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.clrCorner, RGB(255, 255, 255));
    EXPECT_GT(dlg.sizeLink.cx, 20);
    EXPECT_LT(dlg.sizeLink.cx, 300); // sized to its text, not to the template's 150 units
    EXPECT_STREQ(dlg.m_link.GetTarget(), "https://www.example.invalid/");
    dlg.m_link.SetURL("");
    dlg.m_link.SetURLPrefix("mailto:");
    EXPECT_STREQ(dlg.m_link.GetTarget(), "mailto:"); // the window is gone: no text left
}

class CChoicesDialog : public CDialog
{
public:
    CChoicesDialog() : CDialog(IDD_KITCHOICES) {}
    CBCGButton m_a, m_b, m_c, m_box;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_CHOICE_A, m_a);
        DDX_Control(pDX, IDC_CHOICE_B, m_b);
        DDX_Control(pDX, IDC_CHOICE_C, m_c);
        DDX_Control(pDX, IDC_CHOICE_BOX, m_box);
    }
};

TEST(KitButton, RadioButtonsOfAGroupAndCheckBoxesKeepTheirState)
{
    CKitApp app;
    CChoicesDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_KITCHOICES, NULL));
    EXPECT_TRUE(dlg.m_a.IsRadioButton() && dlg.m_a.IsAutoCheck());
    EXPECT_TRUE(dlg.m_box.IsCheckButton());
    // Owner-draw replaces the radio and check types in the style bits, and Windows keeps no check
    // state for such buttons. The kit's button must remember its kind and answer BM_GETCHECK
    // itself.
    EXPECT_EQ(static_cast<UINT>(BS_OWNERDRAW), dlg.m_a.GetButtonStyle() & BS_TYPEMASK);
    auto checks = [&dlg]() {
        // One digit for each control in the order A, B, C, box: "0010" means that only C is
        // checked.
        std::string s;
        for (int id : {IDC_CHOICE_A, IDC_CHOICE_B, IDC_CHOICE_C, IDC_CHOICE_BOX})
            s += dlg.SendDlgItemMessage(id, BM_GETCHECK, 0, 0) == BST_CHECKED ? '1' : '0';
        return s;
    };
    EXPECT_EQ("0000", checks());
    dlg.SendDlgItemMessage(IDC_CHOICE_B, BM_CLICK, 0, 0);
    EXPECT_EQ("0100", checks());
    dlg.SendDlgItemMessage(IDC_CHOICE_C, BM_CLICK, 0, 0);
    EXPECT_EQ("0010", checks()) << "the group's other button is cleared";
    dlg.SendDlgItemMessage(IDC_CHOICE_BOX, BM_CLICK, 0, 0);
    EXPECT_EQ("0011", checks()) << "the check box is no part of the group";
    // The second click clears the box, giving "0010"; setting A by message then leaves C checked,
    // hence "1010". Only a click clears the rest of the group.
    dlg.SendDlgItemMessage(IDC_CHOICE_BOX, BM_CLICK, 0, 0);
    dlg.SendDlgItemMessage(IDC_CHOICE_A, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ("1010", checks()) << "BM_SETCHECK sets one button only";
    EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_CHOICE_A));

    // A picture beside the text: the button's left part is drawn from it.
    dlg.ShowWindow(SW_SHOWNORMAL);
    dlg.UpdateWindow();
    CRect rect;
    dlg.m_b.GetClientRect(&rect);
    auto leftColours = [&dlg, &rect]() {
        std::set<COLORREF> colours;
        CClientDC dc(&dlg.m_b);
        // Counts the different colours among 16 pixels, x from 4 to 19, in the middle row. The
        // count is compared with the one before the picture, so no particular colours are assumed.
        for (int x = 4; x < 20; ++x)
            colours.insert(dc.GetPixel(x, rect.Height() / 2));
        return colours.size();
    };
    const size_t plain = leftColours();
    dlg.m_b.SetImage(IDR_KITFRAME);
    // Paints the invalidated button at once, as no message loop runs here to do it before the
    // pixels are read again.
    dlg.m_b.UpdateWindow();
    EXPECT_GT(leftColours(), plain);
    dlg.DestroyWindow();
}

} // namespace
