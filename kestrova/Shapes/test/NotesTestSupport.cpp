// NotesTestSupport.cpp: the notes' tests' surroundings.
#include "NotesTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <atomic>
#include <thread>

#include "AppWindows.h"
#include "UiDriver.h"
#include "Options.h"

namespace
{
// Stands in for the program around the notes, so that tests can run them on real windows. The
// environment prepares the options before the first test, and the window kept here is what
// GetShapeDialogHwnd hands to the notes. Input goes through SendInput and is handled once Pump has
// let the messages through, so tests pump between an action and its check. The remaining helpers
// build byte strings for files and answer message boxes from a second thread.
HWND g_hNotesPage = NULL;

// Every test program of the notes: the options at their defaults, and nobody there to
// answer message boxes (they go to the log; a test that looks at a box shows it itself).
class NotesTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        g_Options.Init();
        AppSetUnattended(TRUE);
    }
};

::testing::Environment* const s_pEnvironment = ::testing::AddGlobalTestEnvironment(new NotesTestEnvironment);
} // namespace

// The shell's function, answered by the test: the Notes page the notes find.
HWND GetShapeDialogHwnd()
{
    return g_hNotesPage;
}

void SetTestNotesPage(HWND hPage)
{
    g_hNotesPage = hPage;
}

void Pump(DWORD nMs)
{
    // The queue is emptied at least once, even for 0 ms. The unsigned difference stays right when
    // the tick count wraps: started at 0xFFFFFFF0 and now at 0x10, it gives 32.
    for (DWORD dwStart = ::GetTickCount();;) {
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            // MFC windows get their PreTranslateMessage first, as in the program's own loop; a
            // message they consume must not be dispatched again.
            if (!CWnd::WalkPreTranslateTree(NULL, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        if (::GetTickCount() - dwStart >= nMs)
            return;
        ::Sleep(5);
    }
}

void MouseTo(CPoint pt)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Absolute mouse positions run over 65536 steps per screen side. The 1 makes up for rounding
    // down: x = 400 on a width of 1920 gives 13653, which is 399.99 pixels, while 13654 is 400.02.
    input.mi.dx = MulDiv(pt.x, 65536, ::GetSystemMetrics(SM_CXSCREEN)) + 1;
    input.mi.dy = MulDiv(pt.y, 65536, ::GetSystemMetrics(SM_CYSCREEN)) + 1;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof input);
}

void MouseButton(BOOL bLeft, BOOL bDown)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = bLeft ? (bDown ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP)
                             : (bDown ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP);
    ::SendInput(1, &input, sizeof input);
}

void MouseClick(CPoint pt, BOOL bLeft)
{
    MouseTo(pt);
    Pump(30);
    MouseButton(bLeft, TRUE);
    Pump(30);
    MouseButton(bLeft, FALSE);
    Pump(50);
}

COLORREF ScreenPixel(int x, int y)
{
    HDC hScreen = ::GetDC(NULL);
    COLORREF color = ::GetPixel(hScreen, x, y);
    ::ReleaseDC(NULL, hScreen);
    return color;
}

BOOL WindowRegionHas(HWND hWnd, int x, int y)
{
    HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
    int nType = ::GetWindowRgn(hWnd, hRegion);
    BOOL bIn;
    if (nType == ERROR) {
        // No region: the whole window.
        RECT rc;
        ::GetWindowRect(hWnd, &rc);
        bIn = x >= 0 && y >= 0 && x < rc.right - rc.left && y < rc.bottom - rc.top;
    } else {
        // A window region counts from the window's top left corner, not the client area's, so x
        // and y go in unchanged.
        bIn = ::PtInRegion(hRegion, x, y);
    }
    ::DeleteObject(hRegion);
    return bIn;
}

LibraryBytes& LibraryBytes::U16(uint32_t n)
{
    str += (char)(n & 0xFF);
    str += (char)((n >> 8) & 0xFF);
    return *this;
}

LibraryBytes& LibraryBytes::U32(uint32_t n)
{
    // Low half first: 0x12345678 becomes 78 56 34 12.
    return U16(n & 0xFFFF).U16(n >> 16);
}

LibraryBytes& LibraryBytes::F64(double d)
{
    char b[8];
    memcpy(b, &d, sizeof b);
    str.append(b, sizeof b);
    return *this;
}

LibraryBytes& LibraryBytes::Raw(const std::string& bytes)
{
    str += bytes;
    return *this;
}

LibraryBytes& LibraryBytes::Zeros(size_t n)
{
    str.append(n, '\0');
    return *this;
}

// Four 16-bit fields; a negative coordinate keeps its two's complement, so -1 is written as FF FF.
LibraryBytes& LibraryBytes::Rect(int l, int t, int r, int b)
{
    return U16((uint32_t)l & 0xFFFF).U16((uint32_t)t & 0xFFFF).U16((uint32_t)r & 0xFFFF).U16((uint32_t)b & 0xFFFF);
}

LibraryBytes& LibraryBytes::Counted(const std::string& bytes)
{
    return U16((uint32_t)bytes.size()).Raw(bytes);
}

// 2 + 256 + 4 = 262 bytes stand before the first note.
LibraryBytes& LibraryBytes::Header(uint32_t nCount)
{
    return U16(100).Zeros(256).U32(nCount);
}

// Five 32-bit fields, eight single bytes and 32 for the face name make 60 bytes; a short name is
// padded with zeros.
LibraryBytes& LibraryBytes::Font(int nHeight, int nWidth, int nWeight, uint8_t nCharSet, const char* pszFace)
{
    U32((uint32_t)nHeight).U32((uint32_t)nWidth).U32(0).U32(0).U32((uint32_t)nWeight);
    str += '\0'; // italic
    str += '\0'; // underline
    str += '\0'; // strike-out
    str += (char)nCharSet;
    Zeros(4); // precisions, quality, pitch and family
    std::string face(pszFace);
    face.resize(32, '\0');
    return Raw(face);
}

std::string BitmapFile(int w, int h, COLORREF (*colour)(int x, int y))
{
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets 16.
    int nRow = (w * 3 + 3) & ~3;
    std::string pixels((size_t)nRow * h, '\0');
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            COLORREF c = colour(x, y);
            // The file stores the bottom row first, so y = 0 goes to row h - 1; within a pixel the
            // order is blue, green, red.
            size_t i = (size_t)(h - 1 - y) * nRow + x * 3;
            pixels[i] = (char)GetBValue(c);
            pixels[i + 1] = (char)GetGValue(c);
            pixels[i + 2] = (char)GetRValue(c);
        }
    }
    LibraryBytes b;
    b.Raw("BM").U32((uint32_t)(14 + 40 + pixels.size())).U32(0).U32(14 + 40);
    b.U32(40).U32((uint32_t)w).U32((uint32_t)h).U16(1).U16(24).U32(0).U32((uint32_t)pixels.size());
    b.U32(3780).U32(3780).U32(0).U32(0); // 96 pixels per inch
    return b.Raw(pixels).str;
}

namespace
{
// BitmapFile takes a plain function pointer, which cannot carry a colour along, so PlainColour
// finds it here.
COLORREF g_crPlain = 0;
COLORREF PlainColour(int, int)
{
    return g_crPlain;
}
} // namespace

std::string BitmapFile(int w, int h, COLORREF color)
{
    g_crPlain = color;
    return BitmapFile(w, h, &PlainColour);
}

std::string FromHex(const char* pszHex)
{
    std::string bytes;
    // Stops at a digit without a partner: "4A4" gives the single byte 4A.
    for (const char* p = pszHex; p[0] && p[1]; p += 2) {
        char sz[3] = {p[0], p[1], 0};
        bytes += (char)strtoul(sz, NULL, 16);
    }
    return bytes;
}

namespace
{
struct BoxSearch {
    DWORD nThread;
    std::vector<std::string>* pTexts;
    std::vector<HWND> answered;
};

BOOL CALLBACK AnswerBox(HWND hWnd, LPARAM lParam)
{
    BoxSearch* pSearch = (BoxSearch*)lParam;
    char szClass[16] = "";
    ::GetClassNameA(hWnd, szClass, sizeof szClass);
    if (strcmp(szClass, "#32770") != 0 || !::IsWindowVisible(hWnd) || ::GetDlgItem(hWnd, 0xFFFF) == NULL)
        return TRUE;
    for (HWND hAnswered : pSearch->answered) {
        if (hAnswered == hWnd)
            return TRUE;
    }
    // A box is visible a moment before its caption and text are set: read it on a later round.
    std::string text = WindowText(::GetDlgItem(hWnd, 0xFFFF));
    if (text.empty())
        return TRUE;
    // The box stays up until it handles the posted commands, and the next round may meet it again;
    // without this note of it, its text would be listed twice.
    pSearch->answered.push_back(hWnd);
    pSearch->pTexts->push_back(WindowText(hWnd) + ": " + text);
    ::PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
    ::PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}
} // namespace

std::vector<std::string> BoxesShownWhile(const std::function<void()>& fn)
{
    std::vector<std::string> texts;
    std::atomic<bool> bDone(false);
    BoxSearch search = {::GetCurrentThreadId(), &texts, {}};
    BOOL bWasUnattended = AppIsUnattended();
    AppSetUnattended(FALSE);
    // fn does not return while a box is open, so another thread has to look for it, about every 20
    // ms. That thread alone fills texts until the join, hence no lock.
    std::thread watcher([&] {
        while (!bDone) {
            ::EnumThreadWindows(search.nThread, &AnswerBox, (LPARAM)&search);
            ::Sleep(20);
        }
    });
    fn();
    bDone = true;
    watcher.join();
    AppSetUnattended(bWasUnattended);
    return texts;
}

std::string FirstDifference(const std::string& a, const std::string& b)
{
    // When one string is the start of the other, the difference lies at the shorter one's end:
    // "ab" and "abc" differ at byte 2 of 2 and 3.
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size())
        return "same";
    char sz[96];
    sprintf(sz, "differ at byte %u of %u and %u", (unsigned)i, (unsigned)a.size(), (unsigned)b.size());
    return sz;
}
