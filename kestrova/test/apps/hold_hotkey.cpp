// hold_hotkey: another program of the session holding a global hot key, as a program that
// already uses a combination does: hold_hotkey <modifiers> <virtual key> <event name>
// (numbers as C reads them). Registers the combination for its thread, says "holding" and sets
// the named event when it holds it, and keeps it until it is ended. Exit code 1 when it cannot
// register.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const UINT nModifiers = static_cast<UINT>(strtoul(argv[1], nullptr, 0));
    const UINT nKey = static_cast<UINT>(strtoul(argv[2], nullptr, 0));
    if (!RegisterHotKey(NULL, 1, nModifiers, nKey))
        return 1;
    std::puts("holding");
    std::fflush(stdout);
    HANDLE hReady = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[3]);
    if (hReady) {
        SetEvent(hReady);
        CloseHandle(hReady);
    }
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
