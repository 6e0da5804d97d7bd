"""The main window's remaining commands in the real program: the note program is started with
the whole document path as its one argument, from a folder with blanks (the stand-in
Zemblin.exe records how it was started); the configuration wizard runs only the wizards
ticked, turning sound recording on before the audio wizard; the debug dialog asks for a
restart only when the level changed; a hot key that another program holds is named at start,
and the main window does not close under that warning.

    test_launchers.py [test name]
"""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

import winharness as wh
from kvsession import IDCANCEL, IDOK, KestrovaTestCase, values

ID_TOOLS_ZEMBLIN, ID_TOOLS_CONFIGWIZARD, ID_TOOLS_DEBUG = 32898, 32888, 32869
RUN_VIDEO_WIZARD, DEBUG_LEVEL = 1191, 1165
VK_F3 = 0x72


class LaunchersTest(KestrovaTestCase):
    def setUp(self):
        super().setUp()
        self.work = tempfile.mkdtemp(prefix="kv launch ")
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        self.as_returning_user()
        self.set_options(SplashScreen="0", RecordSound="0", TraceLevel="3")

    def clip(self):
        path = os.path.join(self.work, "my clip.avi")
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=1",
                        "-c:v", "rawvideo", "-pix_fmt", "bgr24", path], check=True)
        return path

    def start(self, *args, env=None):
        prog = self.program(*args, env=env)
        return prog, self.main_window(prog)

    def end(self, prog, hwnd):
        wh.close(hwnd)
        code = prog.exit_code(60)
        self.assertEqual(code, 0, self.messages()[-25:] if os.path.exists(self.path("Kestrova.log")) else None)

    def test_note_program_gets_the_whole_document_path_as_one_argument(self):
        folder = os.path.join(self.work, "Note Program")
        os.makedirs(folder)
        shutil.copy(os.path.join(wh.BIN, "Zemblin.exe"), folder)
        record = os.path.join(self.work, "started.txt")
        self.set_options(ZemblinPath=wh.winpath(os.path.join(folder, "Zemblin.exe")))
        clip = self.clip()
        prog, hwnd = self.start(wh.winpath(clip), env={"ZEMBLIN_RECORD": wh.winpath(record)})
        wh.command(hwnd, ID_TOOLS_ZEMBLIN)
        zemblin = wh.find_window(title="Zemblin", timeout_ms=20000)
        self.assertIsNotNone(zemblin, "the note program did not start")
        wh.close(zemblin)
        with open(record, "rb") as f:
            lines = f.read().decode("cp1252").split("\r\n")
        self.assertIn("argument 1: " + wh.winpath(clip), lines)
        self.assertFalse(any(line.startswith("argument 2") for line in lines), lines)
        self.end(prog, hwnd)

    def test_configuration_wizard_runs_the_ticked_wizards_only(self):
        prog, hwnd = self.start()
        # Cancel runs neither wizard.
        wh.command(hwnd, ID_TOOLS_CONFIGWIZARD)
        wh.click(self.dialog(prog, "Configuration Wizard"), IDCANCEL)
        # Only the audio wizard: sound recording is on before it opens.
        wh.command(hwnd, ID_TOOLS_CONFIGWIZARD)
        wizard = self.dialog(prog, "Configuration Wizard")
        wh.click(wizard, RUN_VIDEO_WIZARD)
        wh.click(wizard, IDOK)
        audio = self.dialog(prog, "Audio Configuration Wizard")
        self.assertIsNone(wh.find_window(pid=prog.pid, cls="#32770", title="Video Configuration Wizard",
                                         timeout_ms=500))
        wh.close(audio)
        self.end(prog, hwnd)
        self.assertEqual(values(self.read("user.xml"))["RecordSound"], "1")
        log = self.messages()
        self.assertEqual(log.count("[CMainFrame::OnToolsConfigwizard]"), 2)

    def test_debug_dialog_asks_for_a_restart_only_after_a_change(self):
        prog, hwnd = self.start()
        wh.command(hwnd, ID_TOOLS_DEBUG)
        wh.click(self.dialog(prog, "Debug"), IDOK)
        self.assertIsNone(wh.answer_message_box(IDOK, pid=prog.pid, timeout_ms=1500))
        wh.command(hwnd, ID_TOOLS_DEBUG)
        debug = self.dialog(prog, "Debug")
        wh.select(debug, DEBUG_LEVEL, "5")
        wh.click(debug, IDOK)
        box = self.dialog(prog, "Kestrova PRO")
        self.assertTrue(any("Please restart application for changes to take effect." in child for child in wh.children(box)))
        wh.click(box, IDOK)
        self.end(prog, hwnd)
        self.assertEqual(values(self.read("user.xml"))["TraceLevel"], "5")

    def test_a_hot_key_held_elsewhere_is_named_at_start_and_the_window_waits_for_the_answer(self):
        holder = wh.Program(os.path.join(wh.BIN, "kv_hold_hotkey.exe"), [0, VK_F3, "kv_launchers_hold"])
        self.addCleanup(self.end_program, holder)
        for _ in range(100):
            if "holding" in holder.lines or not holder.running():
                break
            time.sleep(0.1)
        self.assertIn("holding", holder.lines)

        prog, hwnd = self.start()
        box = self.dialog(prog, "Kestrova PRO")
        self.assertTrue(any("Can't register hotkeys: <F3>." in child for child in wh.children(box)))
        # The Hotkeys page shows the warning while start-up makes it: closing the window now
        # would take the page away under its own handler.
        wh.close(hwnd)
        deadline = time.time() + 10
        while "Busy: not closed" not in self.read("Kestrova.log") and time.time() < deadline:
            time.sleep(0.1)
        self.assertIn("  Busy: not closed", self.messages())
        self.assertTrue(prog.running())
        wh.click(box, IDOK)
        self.end(prog, hwnd)


if __name__ == "__main__":
    unittest.main()
