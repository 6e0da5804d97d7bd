"""Documents and views through a single-document template, in a real program."""
import os
import tempfile
import unittest

import winharness as wh

APP = wh.BIN + "/kvmfc_docapp.exe"


class DocViewTest(unittest.TestCase):
    def test_template_routing_menus_and_reopening(self):
        self.assertEqual(wh.run(APP, ["selftest"], timeout=60), 0)

    def test_file_open_command_shows_the_file_dialog(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "picked.tst")
            open(path, "w").close()
            prog = wh.Program(APP)
            frame = wh.find_window(pid=prog.pid, title="Untitled - DocApp")
            self.assertIsNotNone(frame)
            self.assertTrue(wh.command(frame, 0xE101))  # ID_FILE_OPEN
            box = wh.find_window(pid=prog.pid, title="Open")
            self.assertIsNotNone(box)
            self.assertTrue(wh.set_text(box, 1148, wh.winpath(path)))  # the file name box
            self.assertTrue(wh.click(box, 1))
            self.assertIsNotNone(wh.find_window(pid=prog.pid, title="picked.tst - DocApp"))
            wh.close(frame)
            self.assertEqual(prog.exit_code(60), 0)

    def test_tree_items_controls_and_a_screenshot(self):
        prog = wh.Program(APP)
        frame = wh.find_window(pid=prog.pid, title="Untitled - DocApp")
        self.assertIsNotNone(frame)
        self.assertEqual(wh.tree_items(frame, 1002),
                         [(0, "Pages", False), (1, "Screen", False), (1, "Audio", False)])
        self.assertTrue(wh.tree_select(frame, 1002, "Audio"))
        self.assertEqual(wh.tree_items(frame, 1002)[2], (1, "Audio", True))
        edit = wh.descendant(frame, 1001)
        self.assertEqual(wh.window_text(edit), "Audio")  # the view saw the notification
        self.assertEqual(wh.state(frame, 1001), {"visible": 1, "enabled": 1, "checked": 0})
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "frame.png")
            self.assertTrue(wh.screenshot(frame, path))
            with open(path, "rb") as picture:
                header = picture.read(24)
            left, top, right, bottom = wh.rect(frame)
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(int.from_bytes(header[16:20], "big"), right - left)
        wh.close(frame)
        self.assertEqual(prog.exit_code(60), 0)


if __name__ == "__main__":
    unittest.main()
