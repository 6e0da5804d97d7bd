// The custom controls, the window helpers of the utilities, and the message pump with its
// idle processing.
#include "AppWindows.h"
#include "NumericEdit.h"
#include "ReadOnlyEdit.h"
#include "ShellTestApp.h"
#include "SliderCtrlEx.h"
#include "VolumeCtrl.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A parent that counts the scroll notifications of its slider.
class CScrollCounter : public CWnd
{
public:
    std::vector<UINT> m_codes;
    std::vector<UINT> m_positions;

protected:
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
    {
        m_codes.push_back(nSBCode);
        m_positions.push_back(nPos);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScrollCounter, CWnd)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

void DrainMessages()
{
    MSG msg;
    while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

CString Text(CWnd& wnd)
{
    CString strText;
    wnd.GetWindowText(strText);
    return strText;
}

TEST(NumericEdit, TakesDigitsBackspaceAndCursorKeysOnly)
{
    CNumericEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 200, 30), TestMainWindow(), 101));
    for (char c : {'1', 'a', '2', '-', ' ', '3'})
        edit.SendMessage(WM_CHAR, c, 1);
    EXPECT_EQ(CString("123"), Text(edit));
    edit.SendMessage(WM_CHAR, VK_BACK, 1);
    EXPECT_EQ(CString("12"), Text(edit));
    edit.SendMessage(WM_KEYDOWN, VK_HOME, 1);
    int nStart = -1, nEnd = -1;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(0, nStart);
    edit.SendMessage(WM_KEYDOWN, VK_END, 1);
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(2, nStart);
    edit.DestroyWindow();
}

TEST(ReadOnlyEdit, RefusesTypingButSelects)
{
    CReadOnlyEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 40, 200, 60), TestMainWindow(), 102));
    edit.SetWindowText(_T("C:\\Videos\\capture0001.avi"));
    edit.SendMessage(WM_CHAR, 'x', 1);
    EXPECT_EQ(CString("C:\\Videos\\capture0001.avi"), Text(edit));
    edit.SetSel(0, -1);
    int nStart = -1, nEnd = -1;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(0, nStart);
    EXPECT_EQ(25, nEnd);
    edit.DestroyWindow();
}

TEST(SliderCtrlEx, ClickPlacesTheThumbWhereTheChannelWasHit)
{
    // Channel 100 pixels wide, centred in a client area of 120: x 10 is the channel's start.
    EXPECT_EQ(0, CSliderCtrlEx::PositionForClick(10, 120, 100, 0, 1000));
    EXPECT_EQ(500, CSliderCtrlEx::PositionForClick(60, 120, 100, 0, 1000));
    EXPECT_EQ(1000, CSliderCtrlEx::PositionForClick(111, 120, 100, 0, 1000));
    EXPECT_EQ(-50, CSliderCtrlEx::PositionForClick(5, 120, 100, 0, 1000)); // the bar clamps it
    EXPECT_EQ(340, CSliderCtrlEx::PositionForClick(43, 120, 100, 10, 1010));
}

TEST(SliderCtrlEx, ClickOffTheThumbJumpsThereAndTellsTheOwner)
{
    CScrollCounter parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("Position"), WS_POPUP | WS_VISIBLE, 300, 300, 240, 80,
                                NULL, NULL));
    CSliderCtrlEx slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, CRect(10, 10, 210, 40), &parent, 1051));
    slider.SetRange(0, 1000);
    slider.SetPos(0);
    CRect rcChannel, rcClient;
    slider.GetChannelRect(&rcChannel);
    slider.GetClientRect(&rcClient);
    int x = rcClient.Width() / 2 + rcChannel.Width() / 4;
    slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, rcChannel.CenterPoint().y));
    slider.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, rcChannel.CenterPoint().y));
    DrainMessages();
    EXPECT_EQ(CSliderCtrlEx::PositionForClick(x, rcClient.Width(), rcChannel.Width(), 0, 1000), slider.GetPos());
    EXPECT_NEAR(750, slider.GetPos(), 20);
    EXPECT_EQ((std::vector<UINT>{SB_THUMBTRACK, SB_ENDSCROLL}), parent.m_codes);
    EXPECT_EQ((std::vector<UINT>{0, 0}), parent.m_positions);
    parent.DestroyWindow();
}

TEST(VolumeCtrl, ChannelIsAWedgeRisingToTheRight)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_BTNFACE + 1)), _T("Wedge"),
                                WS_POPUP | WS_VISIBLE, 300, 400, 240, 60, NULL, NULL));
    CVolumeCtrl volume;
    ASSERT_TRUE(volume.Create(&parent));
    volume.MoveWindow(10, 10, 200, 30);
    volume.SetPos(100); // the thumb out of the way, at the right end
    volume.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    DrainMessages();
    CClientDC dc(&volume);
    COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT), shadow = ::GetSysColor(COLOR_BTNSHADOW);
    // Client 200 x 30 less 8, 4, 10 and 6: the wedge from (8, 24) up to (190, 4).
    EXPECT_EQ(light, dc.GetPixel(100, 24)) << "bottom edge";
    bool bDiagonal = false;
    for (int y = 17; y <= 21; ++y)
        bDiagonal |= dc.GetPixel(50, y) == shadow; // y = 24 - 42 * 20 / 182, about 19
    EXPECT_TRUE(bDiagonal) << "rising edge";
    EXPECT_NE(shadow, dc.GetPixel(50, 10)) << "nothing of the stock channel above the wedge";
    parent.DestroyWindow();
}

TEST(VolumeCtrl, ClickPositionsAndTheirNotifications)
{
    // Usable span from left + 3 to right - 4: 3..96 for a channel 0..100.
    EXPECT_EQ(-1, CVolumeCtrl::PositionForClick(50, 10, 10, 1, 100));
    EXPECT_EQ(1, CVolumeCtrl::PositionForClick(2, 0, 100, 1, 100));
    EXPECT_EQ(100, CVolumeCtrl::PositionForClick(96, 0, 100, 1, 100));
    EXPECT_EQ(1, CVolumeCtrl::PositionForClick(3, 0, 100, 1, 100));
    EXPECT_EQ(51, CVolumeCtrl::PositionForClick(50, 0, 100, 1, 100)); // (99*47 + 46) / 93 = 50

    CScrollCounter parent;
    ASSERT_TRUE(
        parent.CreateEx(0, AfxRegisterWndClass(0), _T("Volume"), WS_POPUP | WS_VISIBLE, 300, 300, 240, 80, NULL, NULL));
    CVolumeCtrl volume;
    ASSERT_TRUE(volume.Create(&parent));
    volume.MoveWindow(10, 10, 200, 30);
    DrainMessages();
    EXPECT_EQ(1, volume.GetRangeMin());
    EXPECT_EQ(100, volume.GetRangeMax());
    EXPECT_EQ(60, volume.GetPos());
    ASSERT_EQ(1u, parent.m_codes.size()); // the start position, told once
    EXPECT_EQ(static_cast<UINT>(SB_THUMBPOSITION), parent.m_codes[0]);
    EXPECT_EQ(60u, parent.m_positions[0]);

    CRect rcChannel;
    volume.GetChannelRect(&rcChannel);
    parent.m_codes.clear();
    parent.m_positions.clear();
    int x = rcChannel.left + 3 + (rcChannel.right - 4 - rcChannel.left - 3) / 4;
    volume.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, rcChannel.CenterPoint().y));
    volume.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, rcChannel.CenterPoint().y));
    DrainMessages();
    int nExpected = CVolumeCtrl::PositionForClick(x, rcChannel.left, rcChannel.right, 1, 100);
    bool bTold = false;
    for (size_t i = 0; i < parent.m_codes.size(); ++i)
        bTold |= parent.m_codes[i] == SB_THUMBPOSITION && parent.m_positions[i] == static_cast<UINT>(nExpected);
    EXPECT_TRUE(bTold);
    EXPECT_EQ(nExpected, volume.GetPos());

    // Before and after the usable span: the ends. (The track bar's own click handling that
    // follows may report a drag of its own.)
    volume.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcChannel.left, rcChannel.CenterPoint().y));
    volume.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rcChannel.left, rcChannel.CenterPoint().y));
    DrainMessages();
    EXPECT_EQ(1, volume.GetPos());
    volume.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcChannel.right - 1, rcChannel.CenterPoint().y));
    volume.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rcChannel.right - 1, rcChannel.CenterPoint().y));
    DrainMessages();
    EXPECT_EQ(100, volume.GetPos());

    // The focus goes on to the parent.
    volume.SetFocus();
    EXPECT_EQ(parent.m_hWnd, ::GetFocus());
    parent.DestroyWindow();
}

TEST(WindowHelpers, ChildrenCentringEditsAndComboStrings)
{
    CWnd* pMain = TestMainWindow();
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, AfxRegisterWndClass(0), _T("Helpers"), WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                pMain->m_hWnd, NULL));
    CButton first, second;
    first.Create(_T("One"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &dialog, 1);
    second.Create(_T("Two"), WS_CHILD | WS_VISIBLE, CRect(60, 0, 110, 20), &dialog, 2);
    EnableChildWindows(dialog.m_hWnd, FALSE);
    EXPECT_FALSE(first.IsWindowEnabled());
    EXPECT_FALSE(second.IsWindowEnabled());
    EnableChildWindows(dialog.m_hWnd, TRUE);
    EXPECT_TRUE(second.IsWindowEnabled());

    CenterForegroundWindow(pMain, &dialog);
    CRect rcMain, rcDialog;
    pMain->GetWindowRect(&rcMain);
    dialog.GetWindowRect(&rcDialog);
    EXPECT_EQ(rcMain.left + (rcMain.Width() - 200) / 2, rcDialog.left);
    EXPECT_EQ(rcMain.top + (rcMain.Height() - 100) / 2, rcDialog.top);
    EXPECT_EQ(200, rcDialog.Width());
    CenterForegroundWindow(NULL, &dialog); // nothing to centre on: nothing happens

    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 30, 150, 200), &dialog, 3));
    EXPECT_EQ(-1, FindComboString(&combo, _T("Cinepak")));
    combo.AddString(_T("Cinepak Codec by Radius"));
    combo.AddString(_T("Cinepak"));
    EXPECT_EQ(1, FindComboString(&combo, _T("Cinepak")));
    EXPECT_EQ(-1, FindComboString(&combo, _T("cinepak")));
    SetEditChildReadOnly(combo.m_hWnd);
    HWND hEdit = ::GetWindow(combo.m_hWnd, GW_CHILD);
    ASSERT_NE(nullptr, hEdit);
    EXPECT_TRUE(::GetWindowLong(hEdit, GWL_STYLE) & ES_READONLY);
    dialog.DestroyWindow();
}

int g_nPumped = 0;

void CALLBACK CountTimer(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    KillTimer(NULL, nTimer);
    ++g_nPumped;
}

TEST(PumpMessages, DispatchesWhatIsWaitingAndStopsOnTheQuitRequest)
{
    g_nPumped = 0;
    SetTimer(NULL, 0, 1, CountTimer);
    Sleep(20);
    EXPECT_TRUE(PumpMessages());
    EXPECT_EQ(1, g_nPumped);

    PostQuitMessage(5);
    EXPECT_FALSE(PumpMessages());
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(5u, msg.wParam);
}

// A main window that counts the idle updates of its commands.
class CIdleCounter : public CWnd
{
public:
    int m_nUpdates = 0;

protected:
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        if (nMessage == WM_IDLEUPDATECMDUI)
            ++m_nUpdates;
        return CWnd::WindowProc(nMessage, wParam, lParam);
    }
};

TEST(PumpMessages, RunsIdleProcessingOnceThroughWhenNothingWaitsAndNotOnTheQuitRequest)
{
    CIdleCounter main;
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), _T("Idle"), WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, NULL, 0));
    CWinThread* pThread = AfxGetThread();
    ASSERT_NE(nullptr, pThread);
    CWnd* pOldMain = pThread->m_pMainWnd;
    pThread->m_pMainWnd = &main;
    MSG msg;
    while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    main.m_nUpdates = 0;
    EXPECT_TRUE(PumpMessages());
    EXPECT_EQ(1, main.m_nUpdates) << "the commands' update comes with the idle count 0 only";

    PostQuitMessage(0);
    EXPECT_FALSE(PumpMessages());
    EXPECT_EQ(1, main.m_nUpdates) << "no idle processing after the quit request";
    EXPECT_TRUE(PeekMessage(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    pThread->m_pMainWnd = pOldMain;
    main.DestroyWindow();
}

} // namespace
