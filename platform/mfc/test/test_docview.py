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


if __name__ == "__main__":
    unittest.main()
