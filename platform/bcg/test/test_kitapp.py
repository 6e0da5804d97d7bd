"""The kit's frame in a real program: commands reach the frame, bars update, looks switch."""
import os
import time
import unittest

import winharness as wh

APP = wh.BIN + "/kvbcg_kitapp.exe"


class KitAppTest(unittest.TestCase):
    def test_commands_caption_and_looks(self):
        prog = wh.Program(APP)
        frame = wh.find_window(pid=prog.pid, title="Kit App")
        self.assertIsNotNone(frame)
        caption = wh.descendant(frame, 32816)
        self.assertEqual(wh.window_text(caption), "Screen")
        self.assertTrue(wh.command(frame, 40001))  # "Red"
        deadline = time.time() + 10
        while wh.window_text(caption) != "Red" and time.time() < deadline:
            time.sleep(0.05)
        self.assertEqual(wh.window_text(caption), "Red")
        self.assertTrue(wh.command(frame, 40003))  # the Office 2003 look
        # A picture of the program, for people to look at (kept in the build folder).
        picture = os.path.join(wh.BUILD, "kitapp.png")
        time.sleep(0.3)
        self.assertTrue(wh.screenshot(frame, picture))
        wh.close(frame)
        self.assertEqual(prog.exit_code(60), 0)


if __name__ == "__main__":
    unittest.main()
