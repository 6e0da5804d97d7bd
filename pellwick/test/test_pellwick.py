"""Pellwick.exe end to end: the first start's language dialog and what it stores, the one
instance that takes over a second start's file, the hot keys, the tray menu, the about box,
and the window placement written at the end. Leaves pictures of the main window, the tray
menu and the about box in the build folder's test outputs."""
import os
import re
import subprocess
import tempfile
import time
import unittest

import winharness as wh

PROGRAM = os.path.join(wh.BIN, "Pellwick.exe")
KEY = "HKCU\\Software\\Quorvel\\Pellwick"
OUTPUTS = os.path.join(wh.BUILD, "test-outputs", "pellwick")
WM_HOTKEY, WM_TRAYICON, WM_KEYDOWN, WM_RBUTTONUP = 0x312, 0x402, 0x100, 0x205
ID_APP_ABOUT, ID_APP_EXIT = 57664, 57665
IDOK, IDYES, IDNO = 1, 6, 7


def reg(*args):
    return subprocess.run([wh.WINE_EXEC, "reg"] + list(args), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          stdin=subprocess.DEVNULL, timeout=60)


def value(name, sub="Settings"):
    out = reg("query", KEY + "\\" + sub, "/v", name).stdout.decode("cp1252", "replace")
    m = re.search(name + r"\s+(REG_\w+)\s*(.*)", out)
    return (m.group(1), m.group(2).strip()) if m else None


def wait_for(predicate, timeout=15):
    end = time.time() + timeout
    while time.time() < end:
        result = predicate()
        if result:
            return result
        time.sleep(0.2)
    return None


class PellwickProgram(unittest.TestCase):
    def test_first_start_instances_hot_keys_tray_and_about(self):
        os.makedirs(OUTPUTS, exist_ok=True)
        reg("delete", KEY, "/f")
        # No tip at start-up: the test drives the windows it names.
        reg("add", KEY + "\\Tip", "/v", "StartUp", "/t", "REG_DWORD", "/d", "1", "/f")
        first = wh.Program(PROGRAM)
        self.addCleanup(lambda: subprocess.run([wh.WINE_EXEC, "taskkill", "/f", "/pid", str(first.pid)],
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
                        if first.proc.poll() is None else None)
        dialog = wh.find_window(pid=first.pid, title="Initial settings", timeout_ms=20000)
        self.assertIsNotNone(dialog, "the first start asks for the language")
        self.assertEqual(wh.window_text(dialog, 1255), "English")
        self.assertTrue(wh.click(dialog, 1356))  # small buttons
        self.assertTrue(wh.click(dialog, IDOK))
        frame = wh.find_window(pid=first.pid, cls="PellwickClass", timeout_ms=20000)
        self.assertIsNotNone(frame)
        self.assertEqual(wait_for(lambda: value("FirstTime")), ("REG_DWORD", "0x0"))
        self.assertEqual(value("Language"), ("REG_SZ", "English"))
        self.assertEqual(value("ToolBarBtnSize"), ("REG_DWORD", "0x0"))
        self.assertEqual(value("EmailPassword")[0], "REG_BINARY")

        # A second start hands its file to the first and ends (the title is cut at its first
        # blank, and the extension put back).
        tmp = tempfile.mkdtemp(prefix="pw_start_")
        picture = os.path.join(tmp, "handed over.bmp")
        subprocess.run(["convert", "-size", "480x320", "-seed", "7", "plasma:fractal", "-type", "TrueColor",
                        "BMP3:" + picture], check=True, timeout=60)
        self.assertEqual(wh.run(PROGRAM, raw_tail='"%s"' % wh.winpath(picture)), 0)
        self.assertTrue(wait_for(lambda: "handed.bmp [480x320x24 bpp]" in (wh.window_text(frame) or "")),
                        wh.window_text(frame))
        time.sleep(1)
        wh.screenshot(frame, os.path.join(OUTPUTS, "main-window.png"))
        self.check_zoom_selection_crop_and_copy(frame)

        # The hot keys: the screen, the warnings of the last area's commands, an unknown id;
        # the tools that come later do nothing.
        wh.post(frame, WM_HOTKEY, 110)
        self.assertEqual(wh.answer_message_box(IDOK, pid=first.pid), "First select a region to capture!")
        for hot_key in (101, 111):
            wh.post(frame, WM_HOTKEY, hot_key)
            self.assertEqual(wh.answer_message_box(IDOK, pid=first.pid), "First select a region to capture!")
        wh.post(frame, WM_HOTKEY, 999)
        self.assertEqual(wh.answer_message_box(IDOK, pid=first.pid), "Unknown hotkey!")
        for hot_key in (103, 104, 105, 106, 107, 108, 109, 112):
            wh.post(frame, WM_HOTKEY, hot_key)
        self.assertIsNone(wh.answer_message_box(IDOK, pid=first.pid, timeout_ms=1500))
        wh.post(frame, WM_HOTKEY, 102)
        self.assertTrue(wait_for(lambda: re.search(r"Untitled \[\d+x\d+x\d+ bpp\]", wh.window_text(frame) or "")),
                        wh.window_text(frame))
        self.assertTrue(wait_for(lambda: wh.state(frame)["visible"] == 1))

        # The tray menu.
        wh.post(frame, WM_TRAYICON, 128, WM_RBUTTONUP)
        menu = wh.find_window(cls="#32768", timeout_ms=10000)
        self.assertIsNotNone(menu, "the tray menu opens")
        time.sleep(0.5)
        wh.screenshot(menu, os.path.join(OUTPUTS, "tray-menu.png"))
        wh.post(menu, WM_KEYDOWN, 0x1B)
        self.assertTrue(wait_for(lambda: wh.find_window(cls="#32768", timeout_ms=300) is None, 10))

        # The about box.
        wh.command(frame, ID_APP_ABOUT)
        about = wh.find_window(pid=first.pid, cls="#32770", timeout_ms=10000)
        self.assertIsNotNone(about)
        time.sleep(0.5)
        wh.screenshot(about, os.path.join(OUTPUTS, "about-box.png"))
        wh.command(about, IDOK)
        self.assertTrue(wait_for(lambda: wh.find_window(pid=first.pid, cls="#32770", timeout_ms=300) is None, 10))

        # Exit: the gallery's unsaved picture (the edited one the capture replaced) and the
        # changed picture are asked about before they go; the placement is written.
        wh.command(frame, ID_APP_EXIT)
        self.assertIn("gallery contains unsaved images", wh.answer_message_box(IDYES, pid=first.pid) or "")
        self.assertIn("Save changes", wh.answer_message_box(IDNO, pid=first.pid) or "")
        self.assertEqual(first.exit_code(60), 0)
        self.assertEqual(value("Left")[0], "REG_DWORD")
        self.assertEqual(value("Bottom")[0], "REG_DWORD")

    def check_zoom_selection_crop_and_copy(self, frame):
        combo = wh.descendant(frame, 32778)
        wh.command(frame, 32772)  # zoom in
        self.assertTrue(wait_for(lambda: wh.window_text(combo) == "200%"), wh.window_text(combo))
        wh.command(frame, 32773)  # zoom out
        self.assertTrue(wait_for(lambda: wh.window_text(combo) == "100%"))
        # A number typed into the zoom box and Enter: that zoom (at least 1 percent).
        edit = wh.descendant(combo, 1001)
        for typed, shown, doubled in [("150", "150%", "300%"), ("0", "0%", "2%"), ("100", "100%", None)]:
            self.assertTrue(wh.set_text(combo, 1001, typed))
            wh.post(edit, WM_KEYDOWN, 0x0D)
            self.assertTrue(wait_for(lambda: wh.window_text(combo) == shown), (typed, wh.window_text(combo)))
            if doubled:
                wh.command(frame, 32772)
                self.assertTrue(wait_for(lambda: wh.window_text(combo) == doubled), (typed, wh.window_text(combo)))
        # Select All and Crop keep the size.
        wh.command(frame, 57642)
        wh.command(frame, 57635)
        self.assertTrue(wait_for(lambda: "[480x320x24 bpp]" in wh.window_text(frame)))
        # A selection made with the mouse: corners 100 and 60 view pixels apart select the
        # pixels between them.
        view = wh.descendant(frame, 59648)
        left, top, right, bottom = wh.rect(view)
        cx, cy = (right - left) // 2 - 2, (bottom - top) // 2 - 2
        for message, x, y, keys in [(0x200, cx - 50, cy - 30, 0), (0x201, cx - 50, cy - 30, 1),
                                    (0x200, cx + 20, cy + 10, 1), (0x200, cx + 50, cy + 30, 1),
                                    (0x202, cx + 50, cy + 30, 0)]:
            wh.post(view, message, keys, (y << 16) | x)
        time.sleep(0.5)
        wh.command(frame, 57634)  # copy the selection
        time.sleep(0.5)
        clipboard = wh.Program(os.path.join(wh.BIN, "pw_pattern.exe"), ["clipboard"])
        self.assertEqual(clipboard.exit_code(30), 0)
        self.assertEqual(clipboard.lines, ["bitmap 99x59"])
        wh.command(frame, 57635)  # crop
        self.assertTrue(wait_for(lambda: "[99x59x24 bpp]" in wh.window_text(frame)), wh.window_text(frame))
        wh.command(frame, 57643)  # undo
        self.assertTrue(wait_for(lambda: "[480x320x24 bpp]" in wh.window_text(frame)), wh.window_text(frame))

    def test_screen_command_gives_the_screen_pixels(self):
        reg("delete", KEY, "/f")
        settings = {"FirstTime": 0, "HideBeforeCapture": 0, "CaptureCursor": 0, "AutoCopy": 1, "CopyAsBMP": 1,
                    "CopyAsWMF": 0}
        for name, number in settings.items():
            reg("add", KEY + "\\Settings", "/v", name, "/t", "REG_DWORD", "/d", str(number), "/f")
        reg("add", KEY + "\\Tip", "/v", "StartUp", "/t", "REG_DWORD", "/d", "1", "/f")
        program = wh.Program(PROGRAM)
        self.addCleanup(lambda: subprocess.run([wh.WINE_EXEC, "taskkill", "/f", "/pid", str(program.pid)],
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
                        if program.proc.poll() is None else None)
        frame = wh.find_window(pid=program.pid, cls="PellwickClass", timeout_ms=20000)
        self.assertIsNotNone(frame)
        depths = []
        for bits in (None, 16):
            pattern = wh.Program(os.path.join(wh.BIN, "pw_pattern.exe"), [] if bits is None else [bits])
            self.assertTrue(wait_for(lambda: pattern.lines and pattern.lines[0].startswith("ready"), 30),
                            pattern.lines)
            depths.append(pattern.lines[0])
            wh.post(frame, WM_HOTKEY, 102)
            code = pattern.exit_code(60)
            self.assertEqual(code, 0, pattern.lines)
        # The 16-bit run is a real 16-bit display only where the system could switch to one.
        print("pattern runs:", depths)
        # With another program's capture window there, hot keys 101 and 102 go to it.
        for hot_key, request in [(101, "request 1"), (102, "request 0")]:
            listener = wh.Program(os.path.join(wh.BIN, "pw_pattern.exe"), ["ilib"])
            self.assertTrue(wait_for(lambda: listener.lines == ["ready"], 30))
            wh.post(frame, WM_HOTKEY, hot_key)
            self.assertEqual(listener.exit_code(30), 0)
            self.assertEqual(listener.lines[1:], [request])

        # Two captures: the first went to the gallery unsaved, which is asked about first.
        wh.command(frame, ID_APP_EXIT)
        self.assertIn("gallery contains unsaved images", wh.answer_message_box(IDYES, pid=program.pid) or "")
        self.assertIn("Save changes", wh.answer_message_box(IDNO, pid=program.pid) or "")
        self.assertEqual(program.exit_code(60), 0)

        # A language file that fails to parse is reported with its line; the built-in texts stay.
        broken = os.path.join(wh.BIN, "Broken.lan")
        with open(broken, "w") as f:
            f.write("[Strings]\n59217, Kaputt\n")
        self.addCleanup(os.remove, broken)
        reg("add", KEY + "\\Settings", "/v", "Language", "/t", "REG_SZ", "/d", "Broken", "/f")
        program = wh.Program(PROGRAM)
        self.assertEqual(wh.answer_message_box(IDOK, pid=program.pid, timeout_ms=20000),
                         "Parser error, file Broken.lan, line: 2")
        frame = wh.find_window(pid=program.pid, cls="PellwickClass", timeout_ms=20000)
        self.assertIsNotNone(frame)
        wh.command(frame, ID_APP_EXIT)
        self.assertEqual(program.exit_code(60), 0)


if __name__ == "__main__":
    unittest.main()
