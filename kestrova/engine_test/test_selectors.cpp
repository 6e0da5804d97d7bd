// The screen-area selectors and the flashing border on real windows: synthetic mouse and
// keyboard input, the pixels on the screen, the window region, and the rectangles handed
// to the recorder.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "EngineResources.h"
#include "FlashingWnd.h"
#include "RecorderDouble.h"
#include "RegionSelector.h"
#include "WindowSelector.h"
#include "scrcap_fixture.h"

namespace
{

using Calls = std::vector<CRecorderDouble::Call>;

Calls AreaCalls(LONG left, LONG top, LONG right, LONG bottom)
{
    return {{"Left", left}, {"Top", top}, {"Right", right}, {"Bottom", bottom}};
}

CRect VirtualScreen()
{
    const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN), top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    return CRect(left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                 top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

// ---- the screen

// 0x00RRGGBB, as a 32-bit picture holds it.
DWORD Rgb(COLORREF colour)
{
    return (DWORD)GetRValue(colour) << 16 | (DWORD)GetGValue(colour) << 8 | GetBValue(colour);
}

// A copy of part of the screen.
struct Picture {
    CRect rect; // screen coordinates
    std::vector<DWORD> pixels;
    DWORD At(int x, int y) const { return pixels[(size_t)(y - rect.top) * rect.Width() + (x - rect.left)] & 0xFFFFFF; }
};

Picture CopyOf(CDC& source, const CRect& rect, int x, int y)
{
    Picture picture{rect, std::vector<DWORD>((size_t)rect.Width() * rect.Height())};
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = rect.Width();
    info.bmiHeader.biHeight = -rect.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CBitmap dib;
    dib.Attach(::CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, NULL, 0));
    CDC memory;
    memory.CreateCompatibleDC(&source);
    {
        CSelectGuard selected(memory, dib);
        memory.BitBlt(0, 0, rect.Width(), rect.Height(), &source, x, y, SRCCOPY);
    }
    ::GdiFlush();
    memcpy(picture.pixels.data(), bits, picture.pixels.size() * sizeof(DWORD));
    return picture;
}

Picture Grab(const CRect& rect)
{
    CClientDC screen(NULL);
    return CopyOf(screen, rect, rect.left, rect.top);
}

// The pixels of `seen` that are not `before` changed by `expected` (which gives the
// exclusive-or expected at a point): "x,y" of the first few, and how many.
std::string Differences(const Picture& before, const Picture& seen, const std::function<DWORD(int, int)>& expected)
{
    std::string first;
    int count = 0;
    for (int y = seen.rect.top; y < seen.rect.bottom; ++y)
        for (int x = seen.rect.left; x < seen.rect.right; ++x)
            if (seen.At(x, y) != (before.At(x, y) ^ expected(x, y)) && count++ < 5)
                first += std::to_string(x) + "," + std::to_string(y) + " ";
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ, as " + first;
}

// ---- input, as the user gives it

// Inputs in one go, and a moment for them to be taken.
void Send(std::vector<INPUT> inputs)
{
    ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
    ::Sleep(30);
}

INPUT Mouse(DWORD flags, LONG dx = 0, LONG dy = 0)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    return input;
}

INPUT Key(WORD key, DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    return input;
}

void MoveMouse(int x, int y)
{
    // The position in 1/65536 of the virtual screen, rounded up so that it maps to the pixel.
    const CRect screen = VirtualScreen();
    const LONG dx = (LONG)((((LONGLONG)(x - screen.left) << 16) + screen.Width() - 1) / screen.Width());
    const LONG dy = (LONG)((((LONGLONG)(y - screen.top) << 16) + screen.Height() - 1) / screen.Height());
    Send({Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK, dx, dy)});
}

void Click(int x, int y)
{
    MoveMouse(x, y);
    Send({Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
}

void RightClick(int x, int y)
{
    MoveMouse(x, y);
    Send({Mouse(MOUSEEVENTF_RIGHTDOWN), Mouse(MOUSEEVENTF_RIGHTUP)});
}

void PressKey(WORD key)
{
    Send({Key(key, 0), Key(key, KEYEVENTF_KEYUP)});
}

// Time for the selector's thread to take the input and for the screen to show its drawing.
void Settle()
{
    ::Sleep(200);
}

HWND WaitForVisible(const char* pszTitle, DWORD nTimeoutMs = 5000)
{
    const DWORD start = ::GetTickCount();
    do {
        HWND hWnd = ::FindWindowA(NULL, pszTitle);
        if (hWnd != NULL && ::IsWindowVisible(hWnd))
            return hWnd;
        ::Sleep(10);
    } while (::GetTickCount() - start < nTimeoutMs);
    return NULL;
}

// Runs the selector as the recorder runs it (Open, then the thread's messages until the
// selection window is gone) while a driver thread waits for the window and plays the
// script on it. A selection that the script leaves open is cancelled after 3 s so that the
// test fails instead of hanging: false then.
bool RunDriven(CGenericSelector* pSelector, const std::function<void(HWND)>& script)
{
    bool bEndedByScript = true;
    std::thread driver([&] {
        HWND hSelection = WaitForVisible("Selection");
        if (hSelection == NULL)
            return;
        Settle();
        script(hSelection);
        const DWORD start = ::GetTickCount();
        while (::IsWindow(hSelection) && ::GetTickCount() - start < 3000)
            ::Sleep(10);
        if (::IsWindow(hSelection)) {
            bEndedByScript = false;
            ::PostMessageA(hSelection, WM_KEYDOWN, VK_ESCAPE, 0);
        }
    });
    CGenericSelector::Run(pSelector);
    driver.join();
    return bEndedByScript;
}

// A rectangle selector whose virtual screen is the given rectangle, as when a monitor left
// of or above the primary one moves the virtual screen's corner away from 0,0.
class CRegionSelectorOver : public CRegionSelector
{
public:
    CRegionSelectorOver(IQVScrRec* pRecorder, const CRect& screen) : CRegionSelector(pRecorder)
    {
        m_nVirtualLeft = screen.left;
        m_nVirtualTop = screen.top;
        m_nVirtualWidth = screen.Width();
        m_nVirtualHeight = screen.Height();
    }
};

// A known picture under the selections (top-most, so nothing else shows through).
class RegionSelector : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::SetCursorPos(1500, 1000);
        m_background.reset(new CPatternWindow(40, 20, 760, 560));
    }
    void TearDown() override { m_background.reset(); }

    CRecorderDouble m_recorder;
    std::unique_ptr<CPatternWindow> m_background;
};

// The size label as the user sees it: its text on pale yellow.
Picture LabelPicture(const char* pszText, const CSize& size)
{
    CClientDC screen(NULL);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, size.cx, size.cy);
    CSelectGuard selected(memory, bitmap);
    CRect rect(0, 0, size.cx, size.cy);
    memory.FillSolidRect(&rect, RGB(0xFF, 0xFF, 0xE1));
    memory.SetBkColor(RGB(0xFF, 0xFF, 0xE1));
    memory.SetTextColor(RGB(0, 0, 0));
    memory.ExtTextOut(0, 0, 0, NULL, pszText, (UINT)strlen(pszText), NULL);
    return CopyOf(memory, rect, 0, 0);
}

CSize TextSize(const char* pszText)
{
    CClientDC screen(NULL);
    return screen.GetTextExtent(pszText, (int)strlen(pszText));
}

// The virtual screens the rectangle selector is tried on: the real one at 0,0, and one whose
// corner lies elsewhere, where the window's coordinates are not the screen's.
struct ScreenCase {
    const char* name;
    CRect screen; // empty: the real virtual screen
    CRect Screen() const { return screen.IsRectEmpty() ? VirtualScreen() : screen; }
};
const ScreenCase kScreens[] = {{"virtual screen at 0,0", CRect()},
                               {"virtual screen at 100,50", CRect(100, 50, 900, 650)}};

// A drag from below right to above left takes the rectangle between the two points with
// the pixel under the pointer, in screen coordinates on both virtual screens. The window
// shows the frozen screen with the crosshair, then the rubber band and the size label.
TEST_F(RegionSelector, DragTakesBothCornerPixelsOverTheFrozenScreen)
{
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        const CRect screen = c.Screen();
        m_recorder.calls.clear();
        ::SetCursorPos(300, 200);
        CPatternWindow::Pump(100);
        const Picture before = Grab(screen);

        Picture open, dragging, label;
        CRect rcSelection, rcLabel;
        HCURSOR hCursor = NULL;
        const bool bEnded = RunDriven(new CRegionSelectorOver(&m_recorder, screen), [&](HWND hSelection) {
            ::GetWindowRect(hSelection, &rcSelection);
            hCursor = (HCURSOR)::GetClassLongPtrA(hSelection, GCLP_HCURSOR);
            open = Grab(screen);
            Click(300, 200);
            MoveMouse(200, 120);
            MoveMouse(100, 50);
            Settle();
            dragging = Grab(screen);
            HWND hLabel = ::FindWindowA(NULL, "Size");
            ::GetWindowRect(hLabel, &rcLabel);
            label = Grab(rcLabel);
            Click(100, 50);
        });
        ASSERT_TRUE(bEnded);
        EXPECT_EQ(m_recorder.calls, AreaCalls(100, 50, 301, 201));
        EXPECT_EQ(rcSelection, screen);
        EXPECT_NE(hCursor, (HCURSOR)NULL);
        EXPECT_EQ(hCursor, ::LoadCursorA(::GetModuleHandleA(NULL), MAKEINTRESOURCEA(IDC_SELECT_RECTANGLE)));

        // The frozen screen with the crosshair through the pointer.
        const DWORD grey = Rgb(RGB(0xC0, 0xC0, 0xC0));
        EXPECT_EQ("", Differences(before, open, [&](int x, int y) { return (x == 300) != (y == 200) ? grey : 0; }));

        // The rubber band's one-pixel frame from (100,50) to (300,200); the label over its
        // middle, centred, showing "201x151".
        const CSize text = TextSize("201x151");
        const CSize size(text.cx + 2, text.cy);
        EXPECT_EQ(rcLabel, CRect(CPoint(100 + (201 - size.cx) / 2, 50 + (151 - size.cy) / 2), size));
        const CRect band(100, 50, 301, 201);
        EXPECT_EQ("", Differences(before, dragging, [&](int x, int y) {
                      if (rcLabel.PtInRect(CPoint(x, y)))
                          return before.At(x, y) ^ dragging.At(x, y);
                      const bool bEdge = band.PtInRect(CPoint(x, y)) && (x == 100 || x == 300 || y == 50 || y == 200);
                      return bEdge ? grey : 0;
                  }));
        const Picture expected = LabelPicture("201x151", size);
        CRect client(rcLabel);
        client.DeflateRect(1, 1); // the label's border
        std::string mismatch;
        for (int y = 0; y < client.Height(); ++y)
            for (int x = 0; x < client.Width(); ++x)
                if (label.At(client.left + x, client.top + y) != expected.At(x, y) && mismatch.empty())
                    mismatch = std::to_string(x) + "," + std::to_string(y);
        EXPECT_EQ("", mismatch) << "the label's text differs from \"201x151\"";
    }
}

// The first crosshair, drawn by Open before any message, goes through the pointer also on
// a virtual screen whose corner is not 0,0 (the pointer's screen position is turned into
// the window's own coordinates). Read from the selection window itself.
TEST_F(RegionSelector, FirstCrosshairGoesThroughThePointer)
{
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        const CRect screen = c.Screen();
        ::SetCursorPos(300, 200);
        CPatternWindow::Pump(100);
        const CRect part(250, 150, 450, 300); // around the pointer and where the old fault drew
        const Picture before = Grab(part);

        CRegionSelector* pSelector = new CRegionSelectorOver(&m_recorder, screen);
        ASSERT_NE(pSelector->Open(), (HWND)NULL);
        Picture drawn;
        {
            CClientDC window(pSelector);
            drawn = CopyOf(window, part, part.left - screen.left, part.top - screen.top);
        }
        pSelector->Cancel();
        const DWORD grey = Rgb(RGB(0xC0, 0xC0, 0xC0));
        EXPECT_EQ("", Differences(before, drawn, [&](int x, int y) { return (x == 300) != (y == 200) ? grey : 0; }));
    }
    EXPECT_TRUE(m_recorder.calls.empty());
}

TEST_F(RegionSelector, TwoClicksAtOnePointGiveTheEmptyRectangleThere)
{
    ASSERT_TRUE(RunDriven(new CRegionSelector(&m_recorder), [](HWND) {
        Click(400, 300);
        Click(400, 300);
    }));
    EXPECT_EQ(m_recorder.calls, AreaCalls(400, 300, 400, 300));
}

// A selector that says when it is deleted.
template <class Selector> class CDeletionProbe : public Selector
{
public:
    CDeletionProbe(IQVScrRec* pRecorder, bool* pbDeleted) : Selector(pRecorder), m_pbDeleted(pbDeleted) {}
    ~CDeletionProbe() override { *m_pbDeleted = true; }

private:
    bool* m_pbDeleted;
};

struct CancelCase {
    const char* name;
    bool bWindowSelector;
    std::function<void()> script;
};

// Escape (on the selection window or on the size label) and a right click end the
// selection without a word to the recorder; so do the system's close keys, which also
// take the selector with its window.
TEST_F(RegionSelector, EscapeAndRightClickCancel)
{
    const auto drag = [] {
        Click(300, 200);
        MoveMouse(200, 150);
        Settle();
    };
    const CancelCase cases[] = {
        {"Escape before the first click", false, [] { PressKey(VK_ESCAPE); }},
        {"Escape while dragging", false, [&] { drag(), PressKey(VK_ESCAPE); }},
        {"Escape on the size label", false,
         [&] { drag(), ::PostMessageA(::FindWindowA(NULL, "Size"), WM_KEYDOWN, VK_ESCAPE, 0); }},
        {"right click while dragging", false, [&] { drag(), RightClick(200, 150); }},
        {"Escape while pointing at a window", true, [] { MoveMouse(300, 200), PressKey(VK_ESCAPE); }},
        {"right click on a window", true, [] { RightClick(300, 200); }},
        {"Alt+F4 before the first click", false,
         [] {
             Send({Key(VK_MENU, 0), Key(VK_F4, 0), Key(VK_F4, KEYEVENTF_KEYUP), Key(VK_MENU, KEYEVENTF_KEYUP)});
         }},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_recorder.calls.clear();
        bool bDeleted = false;
        CGenericSelector* pSelector =
            c.bWindowSelector
                ? static_cast<CGenericSelector*>(new CDeletionProbe<CWindowSelector>(&m_recorder, &bDeleted))
                : new CDeletionProbe<CRegionSelector>(&m_recorder, &bDeleted);
        EXPECT_TRUE(RunDriven(pSelector, [&](HWND) { c.script(); }));
        EXPECT_TRUE(bDeleted);
        EXPECT_TRUE(m_recorder.calls.empty());
        EXPECT_EQ(::FindWindowA(NULL, "Size"), (HWND)NULL); // the label went with the selector
    }
}

// ---- the window selector

// A plain window of a class of its own, destroyed with the object.
class CTestWindow
{
public:
    CTestWindow(const char* pszClass, const char* pszTitle, DWORD dwStyle, const CRect& rect, HWND hParent = NULL,
                DWORD dwExStyle = 0)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(NULL);
        wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
        wc.lpszClassName = pszClass;
        ::RegisterClassA(&wc); // the second time the class is there already
        m_hWnd = ::CreateWindowExA(dwExStyle, pszClass, pszTitle, dwStyle, rect.left, rect.top, rect.Width(),
                                   rect.Height(), hParent, NULL, wc.hInstance, NULL);
    }
    ~CTestWindow() { ::DestroyWindow(m_hWnd); }
    CTestWindow(const CTestWindow&) = delete;
    CTestWindow& operator=(const CTestWindow&) = delete;
    CRect WindowRect() const
    {
        CRect rect;
        ::GetWindowRect(m_hWnd, &rect);
        return rect;
    }
    HWND m_hWnd;
};

// A dialog-like popup with a list long enough to be scrolled.
class WindowSelector : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::SetCursorPos(1500, 1000);
        m_dialog.reset(new CTestWindow("KvSelectorDialog", "Fixture dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                       CRect(300, 200, 700, 500), NULL, WS_EX_TOPMOST));
        m_hList =
            ::CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT,
                              20, 20, 200, 150, m_dialog->m_hWnd, NULL, ::GetModuleHandleA(NULL), NULL);
        for (int i = 0; i < 40; ++i)
            ::SendMessageA(m_hList, LB_ADDSTRING, 0, (LPARAM)("item " + std::to_string(i)).c_str());
        CPatternWindow::Pump(200);
    }
    void TearDown() override { m_dialog.reset(); }

    CRect ListClient() const
    {
        CRect rect;
        ::GetClientRect(m_hList, &rect);
        ::MapWindowPoints(m_hList, NULL, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    CRecorderDouble m_recorder;
    std::unique_ptr<CTestWindow> m_dialog;
    HWND m_hList = NULL;
};

// Pointing at the list frames its client area before its whole window; its scroll bar
// gives the whole list window, the rest of the dialog the dialog. The frame is a 4-pixel
// white inversion inside the rectangle; the click takes the rectangle.
TEST_F(WindowSelector, FramesTheRectangleUnderThePointerAndTakesIt)
{
    ASSERT_NE(::GetWindowLongA(m_hList, GWL_STYLE) & WS_VSCROLL, 0); // the list scrolls
    CRect listWindow;
    ::GetWindowRect(m_hList, &listWindow);
    const CRect client = ListClient();
    const struct {
        const char* name;
        CPoint point;
        CRect expected;
    } cases[] = {
        {"in the list", client.CenterPoint(), client},
        {"on the list's scroll bar", CPoint((client.right + listWindow.right) / 2, client.CenterPoint().y), listWindow},
        {"on the dialog", CPoint(listWindow.right + 40, listWindow.bottom + 40), m_dialog->WindowRect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_recorder.calls.clear();
        const Picture before = Grab(c.expected);
        Picture framed;
        HCURSOR hCursor = NULL;
        ASSERT_TRUE(RunDriven(new CWindowSelector(&m_recorder), [&](HWND hSelection) {
            hCursor = (HCURSOR)::GetClassLongPtrA(hSelection, GCLP_HCURSOR);
            MoveMouse(c.point.x, c.point.y);
            Settle();
            framed = Grab(c.expected);
            Click(c.point.x, c.point.y);
        }));
        EXPECT_EQ(m_recorder.calls, AreaCalls(c.expected.left, c.expected.top, c.expected.right, c.expected.bottom));
        EXPECT_NE(hCursor, (HCURSOR)NULL);
        EXPECT_EQ(hCursor, ::LoadCursorA(::GetModuleHandleA(NULL), MAKEINTRESOURCEA(IDC_SELECT_WINDOW)));
        CRect inner(c.expected);
        inner.DeflateRect(4, 4);
        EXPECT_EQ("", Differences(before, framed,
                                  [&](int x, int y) { return inner.PtInRect(CPoint(x, y)) ? 0u : 0xFFFFFFu; }));
    }
}

// Which windows are offered: the program's own main window (its class is the title) with
// its children, a minimised or untitled top-level window and a hidden one never; a titled
// top-level window and a popup, titled or not, always.
TEST_F(WindowSelector, OffersNeitherTheMainWindowNorMinimisedOrUntitledOnes)
{
    CString strTitle;
    ASSERT_TRUE(strTitle.LoadString(AFX_IDS_APP_TITLE));
    const DWORD overlapped = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    CTestWindow mainWindow(strTitle, strTitle, overlapped, CRect(40, 600, 340, 800));
    CTestWindow mainChild("KvSelectorPlain", "Record", WS_CHILD | WS_VISIBLE, CRect(0, 0, 290, 170), mainWindow.m_hWnd);
    CTestWindow untitled("KvSelectorPlain", "", overlapped, CRect(400, 600, 700, 800));
    CTestWindow minimised("KvSelectorPlain", "Minimised", overlapped, CRect(760, 600, 1060, 800));
    ::ShowWindow(minimised.m_hWnd, SW_MINIMIZE);
    CTestWindow hidden("KvSelectorPlain", "Hidden", WS_POPUP, CRect(1120, 600, 1420, 800));
    CTestWindow titled("KvSelectorPlain", "Titled", overlapped, CRect(40, 850, 340, 1050));
    CTestWindow popup("KvSelectorPlain", "", WS_POPUP | WS_VISIBLE, CRect(400, 850, 700, 1050));
    CPatternWindow::Pump(200);
    ASSERT_TRUE(::IsIconic(minimised.m_hWnd));

    CWindowSelector selector(&m_recorder);
    selector.CollectWindows(::GetWindow(::GetDesktopWindow(), GW_CHILD), 1);
    const struct {
        const char* name;
        const CTestWindow& window;
        bool bOffered;
    } cases[] = {
        {"the main window", mainWindow, false},
        {"a child of the main window", mainChild, false},
        {"untitled", untitled, false},
        {"minimised", minimised, false},
        {"hidden", hidden, false},
        {"titled", titled, true},
        {"popup", popup, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CRect rect = c.window.WindowRect();
        CRect found;
        const bool bFound = selector.FindWindowRect(rect.CenterPoint(), &found) != NULL;
        EXPECT_EQ(c.bOffered, bFound && found == rect);
    }
}

// ---- the flashing border

// The brackets of an area 100 x 60 at (200,150): each corner's two arms, as inclusive
// pixel ranges; the arms run 24 pixels from the frame's left and top edges and 28 from its
// right and bottom ones.
bool InBrackets(int x, int y)
{
    const struct {
        int left, top, right, bottom;
    } arms[] = {
        {192, 142, 215, 149}, {192, 142, 199, 165}, // top left
        {280, 142, 307, 149}, {300, 142, 307, 165}, // top right
        {192, 210, 215, 217}, {192, 190, 199, 217}, // bottom left
        {280, 210, 307, 217}, {300, 190, 307, 217}, // bottom right
    };
    for (const auto& a : arms)
        if (x >= a.left && x <= a.right && y >= a.top && y <= a.bottom)
            return true;
    return false;
}

TEST(FlashingWnd, BracketsAroundTheAreaAndTwoBlinksRestoreThem)
{
    CFlashingWnd border;
    ASSERT_TRUE(::IsWindow(border.m_hWnd));
    EXPECT_FALSE(border.IsWindowVisible());
    border.SetRegion(CRect(200, 150, 300, 210));
    border.ShowWindow(SW_SHOWNOACTIVATE);
    CPatternWindow::Pump(200);

    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(border, region), ERROR);
    const CRect window = [&] {
        CRect rect;
        border.GetWindowRect(&rect);
        return rect;
    }();
    const CRect box(188, 138, 312, 222); // the brackets and a little around them
    int nWrong = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (!!region.PtInRegion(x - window.left, y - window.top) != InBrackets(x, y) && nWrong++ == 0)
                ADD_FAILURE() << "region at " << x << "," << y;
    EXPECT_EQ(nWrong, 0);

    const COLORREF running = 0xFFFF32;
    const Picture before = Grab(box);
    border.InvertBorder(running);
    CPatternWindow::Pump(150);
    const Picture once = Grab(box);
    border.InvertBorder(running);
    CPatternWindow::Pump(150);
    const Picture twice = Grab(box);
    EXPECT_EQ("", Differences(before, once, [&](int x, int y) { return InBrackets(x, y) ? Rgb(running) : 0; }));
    EXPECT_EQ("", Differences(before, twice, [](int, int) { return 0u; }));
}

} // namespace
