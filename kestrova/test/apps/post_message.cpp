// post_message: another process posting a message to a window, as any program of the
// session can: post_message <hwnd> <message> <wParam> <lParam> (numbers as C reads them).
// Exit code 0 when the message was posted.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    HWND hWnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(strtoul(argv[1], nullptr, 0)));
    UINT nMessage = static_cast<UINT>(strtoul(argv[2], nullptr, 0));
    WPARAM wParam = static_cast<WPARAM>(strtoul(argv[3], nullptr, 0));
    LPARAM lParam = static_cast<LPARAM>(strtol(argv[4], nullptr, 0));
    return PostMessageA(hWnd, nMessage, wParam, lParam) ? 0 : 1;
}
