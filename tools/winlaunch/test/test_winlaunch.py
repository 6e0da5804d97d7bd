"""The launcher reports exact exit codes, also negative ones, and passes raw command lines."""
import unittest

import winharness as wh


class LauncherTest(unittest.TestCase):
    def test_exit_codes_pass_exactly(self):
        helper = wh.BIN + "/exitwith.exe"
        for code in (0, 1, 255, 256, -1, -2, -99, 2147483647, -2147483647):
            with self.subTest(code=code):
                self.assertEqual(wh.run(helper, [code]), code)

    def test_raw_tail_is_passed_unchanged(self):
        prog = wh.Program(wh.BIN + "/exitwith.exe", raw_tail='7 flash "C:\\my jobs\\a b.txt"')
        self.assertEqual(prog.exit_code(), 7)
        self.assertTrue(prog.lines[0].endswith(' 7 flash "C:\\my jobs\\a b.txt"'), prog.lines)

    def test_timeout_kills(self):
        prog = wh.Program(wh.BIN + "/exitwith.exe", [3, 60000], timeout_ms=500)
        self.assertIsNone(prog.exit_code(30))


if __name__ == "__main__":
    unittest.main()
