// Zemblin.exe, a stand-in for the outside note program: Kestrova starts it with the current
// video's path as its one argument. It appends how it was started to the file that the
// environment variable ZEMBLIN_RECORD names (when set): the whole command line, then each
// argument as the C run time splits it, one a line; then it shows a window "Zemblin" with
// the first argument until the window is closed.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string>

namespace
{

const char WINDOW_CLASS[] = "ZemblinStandIn";
std::string g_shown;

void RecordStart()
{
    char path[MAX_PATH] = "";
    DWORD length = GetEnvironmentVariableA("ZEMBLIN_RECORD", path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return;
    FILE* file = fopen(path, "ab");
    if (!file)
        return;
    fprintf(file, "command line: %s\r\n", GetCommandLineA());
    for (int i = 1; i < __argc; ++i)
        fprintf(file, "argument %d: %s\r\n", i, __argv[i]);
    fclose(file);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        RECT rc;
        GetClientRect(hwnd, &rc);
        DrawTextA(dc, g_shown.c_str(), -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_PATH_ELLIPSIS);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    RecordStart();
    g_shown = __argc > 1 ? __argv[1] : "(no video)";
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = WINDOW_CLASS;
    if (!RegisterClassA(&wc))
        return 1;
    HWND hwnd = CreateWindowA(WINDOW_CLASS, "Zemblin", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 480, 120,
                              NULL, NULL, instance, NULL);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
