"""Takes a picture of Kestrova's main window on the test run's screen.

    scripts/testenv.sh start build && . build/testenv/env.sh
    KV_BUILD=build /usr/bin/python3 tools/kestrova_screenshot.py kestrova.png [page]
    scripts/testenv.sh stop build

The program starts as on a first run: the tip of the day and the configuration wizard
are closed, the page named (default "Screen") is selected, the picture is taken and the
program is closed again, keeping the debug mode.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "lib"))
import winharness as wh  # noqa: E402

IDOK, IDCANCEL, IDYES = 1, 2, 6
PAGE_TREE = 1047


def close_dialog(pid, title, button):
    hwnd = wh.find_window(pid=pid, cls="#32770", title=title, timeout_ms=3000)
    if hwnd:
        wh.click(hwnd, button)


def main(out, page="Screen"):
    prog = wh.Program(os.path.join(wh.BIN, "Kestrova.exe"), timeout_ms=60000)
    close_dialog(prog.pid, "Tip of the Day", IDOK)
    close_dialog(prog.pid, "Configuration Wizard", IDCANCEL)
    hwnd = wh.find_window(pid=prog.pid, cls="Kestrova", timeout_ms=20000)
    if not hwnd:
        sys.exit("no main window")
    wh.tree_select(hwnd, PAGE_TREE, page)
    time.sleep(0.5)  # let the page paint
    ok = wh.screenshot(hwnd, os.path.abspath(out))
    wh.close(hwnd)
    close_dialog(prog.pid, "Kestrova PRO", IDYES)
    prog.exit_code(60)
    if not ok:
        sys.exit("no picture")
    print(out)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(*sys.argv[1:3])
