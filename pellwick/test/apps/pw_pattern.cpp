// pw_pattern: covers the primary screen with a known pattern and checks the picture that
// Pellwick copies to the clipboard after its whole-screen capture against the screen's own
// pixels.
//   pw_pattern [bits]     with bits, the display is switched to that depth first
//   pw_pattern clipboard  prints the size of the bitmap on the clipboard
//   pw_pattern ilib       shows another program's capture window ("CLASS_ILIB_CTLWND") and
//                         prints the wParam of the first capture request it gets
// Prints "ready depth <bits>" when the pattern shows; then waits for the clipboard to change
// and prints "pixels <count differing> size <w>x<h>". Exit code 0 when they are equal.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

int g_nWidth, g_nHeight;
std::vector<BYTE> g_pattern;

LRESULT CALLBACK PatternProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hDC = BeginPaint(hWnd, &ps);
        BITMAPINFO bi = {{sizeof(BITMAPINFOHEADER), g_nWidth, -g_nHeight, 1, 24, BI_RGB}};
        SetDIBitsToDevice(hDC, 0, 0, g_nWidth, g_nHeight, 0, 0, 0, g_nHeight, &g_pattern[0], &bi, DIB_RGB_COLORS);
        EndPaint(hWnd, &ps);
        return 0;
    }
    return DefWindowProcA(hWnd, nMsg, wParam, lParam);
}

// 24-bit top-down pixels of a bitmap.
std::vector<BYTE> Pixels(HBITMAP hBitmap, int w, int h)
{
    std::vector<BYTE> bits((size_t)((w * 3 + 3) & ~3) * h);
    BITMAPINFO bi = {{sizeof(BITMAPINFOHEADER), w, -h, 1, 24, BI_RGB}};
    HDC hScreen = GetDC(NULL);
    GetDIBits(hScreen, hBitmap, 0, h, &bits[0], &bi, DIB_RGB_COLORS);
    ReleaseDC(NULL, hScreen);
    return bits;
}

void Pump(DWORD nMs)
{
    DWORD nEnd = GetTickCount() + nMs;
    MSG msg;
    while (GetTickCount() < nEnd) {
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(20);
    }
}

} // namespace

LRESULT CALLBACK ListenerProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == 0x464) {
        printf("request %u\n", (unsigned)wParam);
        fflush(stdout);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hWnd, nMsg, wParam, lParam);
}

int Listen()
{
    WNDCLASSA wc = {0, ListenerProc, 0, 0, GetModuleHandleA(NULL), NULL, NULL, NULL, NULL, "CLASS_ILIB_CTLWND"};
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowA("CLASS_ILIB_CTLWND", "ILIB_CTLWND", WS_POPUP, 0, 0, 1, 1, NULL, NULL, wc.hInstance, NULL);
    printf("ready\n");
    fflush(stdout);
    SetTimer(hWnd, 1, 20000, NULL);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        if (msg.message == WM_TIMER)
            break;
        DispatchMessageA(&msg);
    }
    DestroyWindow(hWnd);
    return 0;
}

int ClipboardSize()
{
    if (!OpenClipboard(NULL))
        return 1;
    HBITMAP hBitmap = (HBITMAP)GetClipboardData(CF_BITMAP);
    BITMAP bm = {0};
    if (hBitmap && GetObjectA(hBitmap, sizeof(bm), &bm))
        printf("bitmap %dx%d\n", (int)bm.bmWidth, (int)bm.bmHeight);
    else
        printf("no bitmap\n");
    CloseClipboard();
    return 0;
}

int main(int argc, char** argv)
{
    if (argc > 1 && strcmp(argv[1], "ilib") == 0)
        return Listen();
    if (argc > 1 && strcmp(argv[1], "clipboard") == 0)
        return ClipboardSize();
    DEVMODEA original;
    memset(&original, 0, sizeof(original));
    original.dmSize = sizeof(original);
    EnumDisplaySettingsA(NULL, ENUM_CURRENT_SETTINGS, &original);
    bool bChanged = false;
    if (argc > 1) {
        DEVMODEA mode = original;
        mode.dmBitsPerPel = atoi(argv[1]);
        mode.dmFields = DM_BITSPERPEL;
        bChanged = ChangeDisplaySettingsA(&mode, 0) == DISP_CHANGE_SUCCESSFUL;
    }
    HDC hScreen = GetDC(NULL);
    g_nWidth = GetDeviceCaps(hScreen, HORZRES);
    g_nHeight = GetDeviceCaps(hScreen, VERTRES);
    int nBits = GetDeviceCaps(hScreen, BITSPIXEL);
    ReleaseDC(NULL, hScreen);
    size_t nStride = (size_t)((g_nWidth * 3 + 3) & ~3);
    g_pattern.assign(nStride * g_nHeight, 0);
    for (int y = 0; y < g_nHeight; ++y)
        for (int x = 0; x < g_nWidth; ++x) {
            BYTE* p = &g_pattern[y * nStride + 3 * x];
            p[0] = (BYTE)(x * 3 + y);
            p[1] = (BYTE)((x / 8) * 16 + (y / 8) * 8);
            p[2] = (BYTE)((x ^ y) & 0xFF);
        }
    WNDCLASSA wc = {0,    PatternProc, 0,          0, GetModuleHandleA(NULL), NULL, LoadCursorA(NULL, IDC_ARROW),
                    NULL, NULL,        "PwPattern"};
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "PwPattern", "pattern", WS_POPUP | WS_VISIBLE, 0, 0,
                                g_nWidth, g_nHeight, NULL, NULL, wc.hInstance, NULL);
    UpdateWindow(hWnd);
    Pump(500);
    // The screen's own pixels of the pattern are what a capture must give.
    hScreen = GetDC(NULL);
    HDC hMem = CreateCompatibleDC(hScreen);
    HBITMAP hTruth = CreateCompatibleBitmap(hScreen, g_nWidth, g_nHeight);
    HGDIOBJ hOld = SelectObject(hMem, hTruth);
    BitBlt(hMem, 0, 0, g_nWidth, g_nHeight, hScreen, 0, 0, SRCCOPY);
    SelectObject(hMem, hOld);
    DeleteDC(hMem);
    ReleaseDC(NULL, hScreen);
    std::vector<BYTE> truth = Pixels(hTruth, g_nWidth, g_nHeight);
    DeleteObject(hTruth);
    DWORD nSequence = GetClipboardSequenceNumber();
    printf("ready depth %d changed %d\n", nBits, bChanged ? 1 : 0);
    fflush(stdout);
    DWORD nEnd = GetTickCount() + 30000;
    while (GetClipboardSequenceNumber() == nSequence && GetTickCount() < nEnd)
        Pump(100);
    Pump(300);
    int nResult = 1;
    if (OpenClipboard(hWnd)) {
        HBITMAP hBitmap = (HBITMAP)GetClipboardData(CF_BITMAP);
        BITMAP bm = {0};
        if (hBitmap && GetObjectA(hBitmap, sizeof(bm), &bm)) {
            std::vector<BYTE> got = Pixels(hBitmap, bm.bmWidth, bm.bmHeight);
            long nDiffer = 0;
            if (bm.bmWidth == g_nWidth && bm.bmHeight == g_nHeight)
                for (size_t i = 0; i + 2 < got.size(); i += 3)
                    nDiffer += got[i] != truth[i] || got[i + 1] != truth[i + 1] || got[i + 2] != truth[i + 2];
            else
                nDiffer = -1;
            printf("pixels %ld size %dx%d\n", nDiffer, (int)bm.bmWidth, (int)bm.bmHeight);
            nResult = nDiffer == 0 ? 0 : 1;
        } else {
            printf("no bitmap on the clipboard\n");
        }
        CloseClipboard();
    }
    fflush(stdout);
    DestroyWindow(hWnd);
    if (bChanged)
        ChangeDisplaySettingsA(&original, 0);
    return nResult;
}
