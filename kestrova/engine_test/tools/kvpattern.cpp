// kvpattern: test equipment that shows a known picture at a known place of the
// screen, for recording tests that compare recorded frames with it.
//
//   kvpattern x y width height [moving] [cursor CX CY] [seconds N]
//
// The picture is 8x8 blocks of flat colours (the same function as the tests' own):
//   R = (bx*37) & 255, G = (by*53 + 17) & 255, B = ((bx+by)*29) & 255.
// "moving": every 100 ms the step k grows by one; a white 16x16 square then stands at
// x = 8 * (k mod (width/8 - 2)), y = 16, and the top row of 8x8 cells carries k in
// binary (cell i white when bit i is set, else black), so a frame tells its step.
// "cursor CX CY" puts the mouse pointer there. The program prints "ready" once the
// picture shows, and ends after N seconds (default 30) or when closed.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

int g_width = 0, g_height = 0;
bool g_moving = false;
unsigned g_step = 0;

COLORREF Pattern(int x, int y)
{
    int bx = x / 8, by = y / 8;
    return RGB((bx * 37) & 0xFF, (by * 53 + 17) & 0xFF, ((bx + by) * 29) & 0xFF);
}

COLORREF Pixel(int x, int y)
{
    if (!g_moving)
        return Pattern(x, y);
    if (y < 8) {
        int bit = x / 8;
        return bit < 32 && (g_step >> bit) & 1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    int lanes = g_width / 8 - 2;
    int sx = 8 * static_cast<int>(g_step % static_cast<unsigned>(lanes > 0 ? lanes : 1));
    if (x >= sx && x < sx + 16 && y >= 16 && y < 32)
        return RGB(255, 255, 255);
    return Pattern(x, y);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        std::vector<DWORD> pixels(static_cast<size_t>(g_width) * g_height);
        for (int y = 0; y < g_height; ++y)
            for (int x = 0; x < g_width; ++x) {
                COLORREF c = Pixel(x, y);
                pixels[static_cast<size_t>(y) * g_width + x] =
                    (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), g_width, -g_height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        SetDIBitsToDevice(dc, 0, 0, g_width, g_height, 0, 0, 0, g_height, pixels.data(), &info, DIB_RGB_COLORS);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_TIMER:
        if (wp == 2) {
            DestroyWindow(hwnd);
            return 0;
        }
        ++g_step;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETCURSOR:
        SetCursor(LoadCursor(nullptr, IDC_CROSS));
        return TRUE;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: kvpattern x y width height [moving] [cursor CX CY] [seconds N]\n");
        return 2;
    }
    int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    g_width = std::atoi(argv[3]);
    g_height = std::atoi(argv[4]);
    int seconds = 30;
    POINT cursor = {-1, -1};
    for (int i = 5; i < argc; ++i) {
        if (!std::strcmp(argv[i], "moving"))
            g_moving = true;
        else if (!std::strcmp(argv[i], "cursor") && i + 2 < argc) {
            cursor.x = std::atoi(argv[++i]);
            cursor.y = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "seconds") && i + 1 < argc)
            seconds = std::atoi(argv[++i]);
    }
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KvPattern";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(WS_EX_TOPMOST, "KvPattern", "pattern", WS_POPUP, x, y, g_width, g_height, nullptr,
                                nullptr, wc.hInstance, nullptr);
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    if (cursor.x >= 0)
        SetCursorPos(cursor.x, cursor.y);
    if (g_moving)
        SetTimer(hwnd, 1, 100, nullptr);
    SetTimer(hwnd, 2, static_cast<UINT>(seconds) * 1000, nullptr);
    // Let the window be painted and shown before saying so.
    DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < 300) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    }
    std::printf("ready\n");
    std::fflush(stdout);
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
