// The kit's colour button on a real window: its colour on the screen, the palette it opens
// with its cells in columns, a cell, "Automatic" and "Other" (the system's colour dialog)
// choosing the colour with one click sent to the parent, and Escape or a click elsewhere
// closing the palette without one.
#include "BCGCB.h"
#include <gtest/gtest.h>

#include <colordlg.h>

#include <functional>
#include <thread>

namespace
{

// Used both to create the button and in the message map, which is how its clicks reach OnColor.
const UINT IDC_COLOR = 100;

class CColorHost : public CWnd
{
public:
    CBCGColorButton m_button;
    int nClicks = 0;

    BOOL Make()
    {
        // The host must exist before the button, which is created as its child. The button is 80
        // by 26 pixels.
        return CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_BTNFACE + 1)), "Colour host",
                        WS_POPUP | WS_VISIBLE, 200, 200, 200, 100, NULL, NULL) &&
               m_button.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 36), this, IDC_COLOR);
    }

protected:
    void OnColor() { nClicks++; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColorHost, CWnd)
    ON_BN_CLICKED(IDC_COLOR, OnColor)
END_MESSAGE_MAP()

void Pump(DWORD nMs = 50)
{
    // The unsigned difference stays right even when the tick count wraps round to zero. A handler
    // that runs a modal dialog keeps Pump inside DispatchMessage beyond nMs.
    for (DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < nMs;) {
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(5);
    }
}

COLORREF ScreenPixel(CWnd* pWnd, CPoint pt)
{
    pWnd->ClientToScreen(&pt);
    // Reads the screen rather than the window's own DC, so the test sees what is really displayed.
    HDC hScreen = ::GetDC(NULL);
    COLORREF color = ::GetPixel(hScreen, pt.x, pt.y);
    ::ReleaseDC(NULL, hScreen);
    return color;
}

class ColorButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Make());
        m_host.m_button.SetColumnsNumber(5);
        m_host.m_button.SetColor(RGB(255, 0, 0));
        m_host.UpdateWindow();
        // Lets the windows paint before a test reads their pixels.
        Pump();
    }
    void TearDown() override { m_host.DestroyWindow(); }

    CBCGColorPopup* Open()
    {
        // The click is sent, so it has been handled on return. Pump then lets the palette paint.
        // The result is null if no palette is open.
        m_host.m_button.SendMessage(BM_CLICK);
        Pump();
        return m_host.m_button.GetPopup();
    }
    // A release of the mouse button over an entry of the palette.
    void Choose(CBCGColorPopup* pPopup, int nEntry)
    {
        // Entry rectangles are in the palette's client coordinates, as the mouse messages need.
        // Both messages are posted, so nothing happens until the caller pumps, and the palette may
        // be gone afterwards.
        CPoint pt = pPopup->GetEntryRect(nEntry).CenterPoint();
        pPopup->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        pPopup->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    CColorHost m_host;
};

TEST_F(ColorButton, ShowsItsColourAndOpensThePaletteWithoutNews)
{
    CBCGColorButton& button = m_host.m_button;
    EXPECT_EQ(ScreenPixel(&button, CPoint(20, 13)), RGB(255, 0, 0));
    CBCGColorPopup* pPopup = Open();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(pPopup->IsWindowVisible());
    // With the capture, the palette also gets clicks made outside it, which is how it can close on
    // them.
    EXPECT_EQ(::GetCapture(), pPopup->m_hWnd);
    EXPECT_EQ(m_host.nClicks, 0);
    // Forty cells in five columns: eight rows, the cells side by side, each in its colour.
    EXPECT_EQ(button.GetColors().size(), 40u);
    // With five columns, entry n is in row n / 5: entry 5 starts the second row, under entry 0,
    // and entry 39 is in row 7, the last of eight.
    CRect rectFirst = pPopup->GetEntryRect(0), rectSixth = pPopup->GetEntryRect(5), rectLast = pPopup->GetEntryRect(39);
    EXPECT_EQ(rectSixth.left, rectFirst.left);
    EXPECT_EQ(rectSixth.top, rectFirst.bottom);
    EXPECT_EQ(rectLast.top, rectFirst.top + 7 * rectFirst.Height());
    // An entry that was not enabled has an empty rectangle.
    EXPECT_TRUE(pPopup->GetEntryRect(CBCGColorPopup::ENTRY_OTHER).IsRectEmpty());
    EXPECT_EQ(ScreenPixel(pPopup, pPopup->GetEntryRect(7).CenterPoint()), button.GetColors()[7]);
    CRect rectPopup, rectButton;
    pPopup->GetWindowRect(&rectPopup);
    button.GetWindowRect(&rectButton);
    EXPECT_EQ(rectPopup.TopLeft(), CPoint(rectButton.left, rectButton.bottom));

    Choose(pPopup, 7);
    Pump();
    EXPECT_EQ(button.GetPopup(), nullptr);
    EXPECT_EQ(button.GetColor(), button.GetColors()[7]);
    EXPECT_EQ(m_host.nClicks, 1);
    EXPECT_EQ(ScreenPixel(&button, CPoint(20, 13)), button.GetColors()[7]);
}

TEST_F(ColorButton, EscapeOrAClickElsewhereClosesWithoutAChoice)
{
    CBCGColorButton& button = m_host.m_button;
    struct Case {
        const char* pszName;
        std::function<void(CBCGColorPopup*)> close;
    };
    // The point (-30, -30) lies above and to the left of the palette's client area. ReleaseCapture
    // takes effect because the test runs on the thread that owns the palette.
    const Case cases[] = {
        {"escape", [](CBCGColorPopup* p) { p->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0); }},
        {"click elsewhere", [](CBCGColorPopup* p) { p->PostMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(-30, -30)); }},
        {"capture taken", [](CBCGColorPopup*) { ::ReleaseCapture(); }},
    };
    // All cases use the same button, so each way of closing must also leave it able to open again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CBCGColorPopup* pPopup = Open();
        ASSERT_NE(pPopup, nullptr);
        c.close(pPopup);
        Pump();
        EXPECT_EQ(button.GetPopup(), nullptr);
        EXPECT_EQ(button.GetColor(), RGB(255, 0, 0));
        EXPECT_EQ(m_host.nClicks, 0);
    }
}

TEST_F(ColorButton, AutomaticAndOtherEntries)
{
    CBCGColorButton& button = m_host.m_button;
    button.EnableAutomaticButton("Automatic", RGB(0, 0, 255));
    button.EnableOtherButton("Other...");
    CBCGColorPopup* pPopup = Open();
    ASSERT_NE(pPopup, nullptr);
    CRect rectAutomatic = pPopup->GetEntryRect(CBCGColorPopup::ENTRY_AUTOMATIC);
    CRect rectOther = pPopup->GetEntryRect(CBCGColorPopup::ENTRY_OTHER);
    EXPECT_LT(rectAutomatic.bottom, pPopup->GetEntryRect(0).top);
    EXPECT_GT(rectOther.top, pPopup->GetEntryRect(39).bottom);
    Choose(pPopup, CBCGColorPopup::ENTRY_AUTOMATIC);
    Pump();
    // The colour is reported as CLR_DEFAULT, while the button paints the blue given to
    // EnableAutomaticButton.
    EXPECT_EQ(button.GetColor(), CLR_DEFAULT);
    EXPECT_EQ(ScreenPixel(&button, CPoint(20, 13)), RGB(0, 0, 255));
    EXPECT_EQ(m_host.nClicks, 1);

    // "Other" opens the colour dialog at the shown colour; its choice becomes the colour.
    pPopup = Open();
    ASSERT_NE(pPopup, nullptr);
    DWORD nThread = ::GetCurrentThreadId();
    std::string strRedShown;
    // The dialog is modal and holds this thread inside Pump, so a second thread has to operate it.
    std::thread driver([&] {
        // Tries for about five seconds (250 times 20 ms) and then gives up, so that join returns
        // even if no dialog appears.
        for (int i = 0; i < 250; ++i) {
            HWND hDlg = ::FindWindowA(NULL, "Color");
            DWORD nOwner = hDlg ? ::GetWindowThreadProcessId(hDlg, NULL) : 0;
            // The title alone could match another program's window, so the dialog must also belong
            // to the test's thread.
            if (hDlg != NULL && nOwner == nThread && ::IsWindowVisible(hDlg)) {
                char sz[16] = "";
                ::SendDlgItemMessageA(hDlg, COLOR_RED, WM_GETTEXT, sizeof sz, (LPARAM)sz);
                // The sent messages wait for the dialog to handle them, so the three fields are
                // filled before OK is posted. OK itself is posted so that this thread need not
                // wait for the dialog to close.
                strRedShown = sz;
                ::SendDlgItemMessageA(hDlg, COLOR_RED, WM_SETTEXT, 0, (LPARAM) "10");
                ::SendDlgItemMessageA(hDlg, COLOR_GREEN, WM_SETTEXT, 0, (LPARAM) "20");
                ::SendDlgItemMessageA(hDlg, COLOR_BLUE, WM_SETTEXT, 0, (LPARAM) "30");
                ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
                return;
            }
            ::Sleep(20);
        }
    });
    Choose(pPopup, CBCGColorPopup::ENTRY_OTHER);
    Pump(300);
    // Must come before strRedShown is read, as the other thread writes it without a lock.
    // Destroying a thread that was not joined would end the program.
    driver.join();
    // "0" is the red part of the automatic blue (0, 0, 255). The button's first colour would have
    // given "255".
    EXPECT_EQ(strRedShown, "0");
    EXPECT_EQ(button.GetColor(), RGB(10, 20, 30));
    // One click for "Automatic" and one for "Other".
    EXPECT_EQ(m_host.nClicks, 2);
}

} // namespace
