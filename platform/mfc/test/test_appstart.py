"""The application object's start-up: exit codes from ExitInstance, names from the program."""
import unittest

import winharness as wh

APP = wh.BIN + "/kvmfc_testapp.exe"


class AppStartTest(unittest.TestCase):
    def test_failed_init_instance_exits_through_exit_instance(self):
        for code in (0, 3, -1, -99):
            with self.subTest(code=code):
                self.assertEqual(wh.run(APP, ["fail", code]), code)

    def test_run_without_main_window_leaves_at_once(self):
        for code in (0, 7, -2):
            with self.subTest(code=code):
                self.assertEqual(wh.run(APP, ["run", code], timeout=30), code)

    def test_names_come_from_the_program_and_its_string_table(self):
        self.assertEqual(wh.run(APP, ["names"]), 0)


if __name__ == "__main__":
    unittest.main()
