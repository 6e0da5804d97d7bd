"""The message box's remembered answers and the tip of the day, end to end: a program that
shows them as Kestrova does is driven through its real windows, and what it stores is read
back from the registry and from its user.xml."""
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

import winharness as wh

PROGRAM = os.path.join(wh.BIN, "kv_dialogs_app.exe")
MESSAGES_KEY = "HKCU\\Software\\KestrovaDialogsTest\\Kestrova PRO\\Messages"
QUESTION = ("Notice: the program currently works in the debug mode.\n"
            "Do you want to continue debugging?")
IDYES, IDNO, CHECK_BOX = 6, 7, 19
TIP_STARTUP, TIP_NEXT, TIP_TEXT = 1001, 1002, 1004


def checksum_key(text):
    """The name of a message's remembered answer: the sum of position times signed byte."""
    data = text.encode("cp1252")
    return str(sum(i * (b - 256 if b > 127 else b) for i, b in enumerate(data)))


def stored_answer(text):
    proc = subprocess.run([wh.WINE_EXEC, "reg", "query", MESSAGES_KEY, "/v", checksum_key(text)],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, timeout=60)
    m = re.search(r"REG_DWORD\s+0x([0-9a-fA-F]+)", proc.stdout.decode("cp1252", "replace"))
    return int(m.group(1), 16) if m else None


def wait_for(predicate, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        if predicate():
            return True
        time.sleep(0.1)
    return predicate()


class DialogsTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="kv_dialogs_")
        self.assertEqual(self.run_program("reset"), 0)

    def tearDown(self):
        self.run_program("reset")
        shutil.rmtree(self.folder, ignore_errors=True)

    def start(self, *args):
        return wh.Program(PROGRAM, (wh.winpath(self.folder),) + args)

    def run_program(self, *args):
        return self.start(*args).exit_code(timeout=60)

    def window(self, program, title, timeout_ms=10000):
        return wh.find_window(pid=program.pid, title=title, timeout_ms=timeout_ms)

    def options(self):
        with open(os.path.join(self.folder, "user.xml"), "rb") as f:
            xml = f.read().decode("cp1252")
        return dict(re.findall(r'^<(\w+)>"(.*)"</\1>\r$', xml, re.M))

    # The message box.

    def ask(self, flags, act):
        """Shows the question with those flags; act(hwnd) answers it. Returns the exit code."""
        program = self.start("msgbox", hex(flags), QUESTION)
        box = self.window(program, "Kestrova PRO")
        self.assertIsNotNone(box, "no message box")
        act(box)
        return program.exit_code(timeout=60)

    def test_ticked_box_is_answered_next_time_without_showing(self):
        def tick_and_say_no(box):
            self.assertEqual(wh.window_text(box, CHECK_BOX), "Don't display this &message again.")
            self.assertEqual(wh.window_text(box, IDYES), "&Yes")
            self.assertEqual(wh.window_text(box, IDNO), "&No")
            self.assertTrue(wh.click(box, CHECK_BOX))
            self.assertTrue(wait_for(lambda: wh.state(box, CHECK_BOX)["checked"] == 1))
            self.assertTrue(wh.click(box, IDNO))

        self.assertEqual(self.ask(0x01000034, tick_and_say_no), IDNO)
        self.assertEqual(stored_answer(QUESTION), IDNO)

        # The next time, with either check-box flag: the answer at once, no window.
        for flags in (0x01000034, 0x02000024):
            program = self.start("msgbox", hex(flags), QUESTION)
            self.assertEqual(program.exit_code(timeout=60), IDNO)
            self.assertIsNone(self.window(program, "Kestrova PRO", timeout_ms=300))

        # Without a check-box flag the question is asked.
        self.assertEqual(self.ask(0x34, lambda box: wh.click(box, IDYES)), IDYES)
        self.assertEqual(stored_answer(QUESTION), IDNO)

        # Forgotten answers are asked for again.
        self.assertEqual(self.run_program("reset"), 0)
        self.assertIsNone(stored_answer(QUESTION))
        self.assertEqual(self.ask(0x01000034, lambda box: wh.click(box, IDYES)), IDYES)

    def test_unticked_box_remembers_nothing(self):
        self.assertEqual(self.ask(0x01000034, lambda box: wh.click(box, IDYES)), IDYES)
        self.assertIsNone(stored_answer(QUESTION))
        # Ticked at start and left so: remembered.
        self.assertEqual(self.ask(0x11000034, lambda box: wh.click(box, IDYES)), IDYES)
        self.assertEqual(stored_answer(QUESTION), IDYES)

    # The tip of the day.

    TIPS = b"; Kestrova tips\nFirst tip\n\nSecond tip\n  indented, never shown\nThird tip\n"

    def offset_after(self, tip):
        return self.TIPS.index(tip + b"\n") + len(tip) + 1

    def tip_text(self, dialog):
        return wh.window_text(dialog, TIP_TEXT).rstrip("\r\n")

    def test_next_tip_and_the_start_up_check_box_are_stored(self):
        with open(os.path.join(self.folder, "tips.txt"), "wb") as f:
            f.write(self.TIPS)

        # At start-up, as the options have it at first: the first tip, then the next one;
        # the check box unticked and the dialog closed.
        program = self.start("startup")
        dialog = self.window(program, "Tip of the Day")
        self.assertIsNotNone(dialog, "no tip of the day at start-up")
        self.assertEqual(self.tip_text(dialog), "First tip")
        self.assertEqual(wh.state(dialog, TIP_STARTUP)["checked"], 1)
        self.assertTrue(wh.click(dialog, TIP_NEXT))
        self.assertTrue(wait_for(lambda: self.tip_text(dialog) == "Second tip"), self.tip_text(dialog))
        self.assertTrue(wh.click(dialog, TIP_STARTUP))
        self.assertTrue(wait_for(lambda: wh.state(dialog, TIP_STARTUP)["checked"] == 0))
        self.assertTrue(wh.click(dialog, 1))
        self.assertEqual(program.exit_code(timeout=60), 0)
        options = self.options()
        self.assertEqual(options["TipDayStartUp"], "0")
        self.assertEqual(options["TipDayFilePos"], str(self.offset_after(b"Second tip")))
        self.assertRegex(options["TipDayTimeStamp"], r"^[A-Z][a-z]{2} [A-Z][a-z]{2} [ \d]\d \d\d:\d\d:\d\d \d{4}$")

        # The next start shows nothing, yet the offset moves on by one tip.
        program = self.start("startup")
        self.assertIsNone(self.window(program, "Tip of the Day", timeout_ms=1000))
        self.assertEqual(program.exit_code(timeout=60), 0)
        self.assertEqual(self.options()["TipDayFilePos"], str(self.offset_after(b"Third tip")))

        # From the menu: after the last tip comes the first. Closed with the window's close
        # box, the ticked check box is not stored, the offset is.
        program = self.start("tips")
        dialog = self.window(program, "Tip of the Day")
        self.assertIsNotNone(dialog, "no tip of the day from the menu")
        self.assertEqual(self.tip_text(dialog), "First tip")
        self.assertEqual(wh.state(dialog, TIP_STARTUP)["checked"], 0)
        self.assertTrue(wh.click(dialog, TIP_STARTUP))
        self.assertTrue(wait_for(lambda: wh.state(dialog, TIP_STARTUP)["checked"] == 1))
        self.assertTrue(wh.close(dialog))
        self.assertEqual(program.exit_code(timeout=60), 0)
        options = self.options()
        self.assertEqual(options["TipDayStartUp"], "0")
        self.assertEqual(options["TipDayFilePos"], str(self.offset_after(b"First tip")))

        # Ticked and closed with Close: stored.
        program = self.start("tips")
        dialog = self.window(program, "Tip of the Day")
        self.assertIsNotNone(dialog)
        self.assertEqual(self.tip_text(dialog), "Second tip")
        self.assertTrue(wh.click(dialog, TIP_STARTUP))
        self.assertTrue(wait_for(lambda: wh.state(dialog, TIP_STARTUP)["checked"] == 1))
        self.assertTrue(wh.click(dialog, 1))
        self.assertEqual(program.exit_code(timeout=60), 0)
        self.assertEqual(self.options()["TipDayStartUp"], "1")


if __name__ == "__main__":
    unittest.main()
