"""Kestrova's main window leading recordings, driven from outside as a user or another
program would: remote commands sent by a separate process (WM_COPYDATA), the global hot
keys, the tray icon's messages, the control panel's buttons and watch-and-decide. Every
recording made here is read back with ffprobe; the program's log says what it did.

    test_mainframe.py [test name]
"""
import datetime
import json
import os
import struct
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import winharness as wh
from kvsession import IDOK, LINE, KestrovaTestCase, values

MAGIC = 7777
WM_HOTKEY = 0x0312
WM_SYSTRAY = 1024 + 120
WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONUP = 0x0202, 0x0203, 0x0205
WM_KEYDOWN, WM_CONTEXTMENU, VK_RETURN, VK_UP = 0x0100, 0x007B, 0x0D, 0x26
PSM_SETCURSEL = 0x0400 + 101
ID_TOOLBAR_STANDARD = 59392
ID_FILE_STARTRECORD, ID_FILE_STOPRECORD, ID_FILE_PAUSERESUME = 32843, 32844, 32834
ID_PANEL_PAUSERESUME, ID_PANEL_STOP = 32864, 32863
ID_TOOLS_CONVERT = 32873
START, STOP, PAUSE, EXIT, HIDE, SHOW, SOUND, ADDSEQNUM, SETRECT, SETPATH, SETFPS = range(10, 120, 10)
AREA = (200, 200, 160, 120)  # left, top, width, height


def double(value):
    """A double option as the settings file keeps it: its eight bytes in hexadecimal."""
    return struct.pack("<d", value).hex()


def probe(path):
    text = subprocess.run(["ffprobe", "-v", "error", "-print_format", "json", "-show_streams", "-show_format", path],
                          stdout=subprocess.PIPE, check=True).stdout
    return json.loads(text)


class MainFrameTest(KestrovaTestCase):
    def setUp(self):
        super().setUp()
        self.work = tempfile.mkdtemp(prefix="kv_frame_")
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        self.as_returning_user()
        self.set_options(SplashScreen="0", FlashingRect="0", ShowControlPanel="0", MinimizeWhenRecord="0",
                         ScreenArea="%d,%d,%d,%d" % AREA, RecordRate=double(10), RecordSound="0",
                         FileTemplate=wh.winpath(self.work) + "\\rec", FileCount="1", AddSeqNum="1")

    # -- observing the program

    def log(self):
        """The log's lines so far (their trace texts); a line still being written is left out."""
        if not os.path.exists(self.path("Kestrova.log")):
            return []
        text = self.read("Kestrova.log")
        lines = text.split("\r\n")[:-1]
        return [m.group(1) if m else line for line, m in ((line, LINE.match(line)) for line in lines)]

    def wait_log(self, line, count=1, timeout=20):
        """Waits until the log holds the line (its trace text) count times."""
        end = time.time() + timeout
        while time.time() < end:
            if sum(1 for m in self.log() if m == line) >= count:
                return
            time.sleep(0.1)
        self.fail("%r not %d times in the log: %r" % (line, count, self.log()[-30:]))

    def recordings(self):
        return sorted(f for f in os.listdir(self.work) if f.endswith(".avi"))

    def check_recording(self, name, least=0.5, rate=10.0):
        info = probe(os.path.join(self.work, name))
        video = [s for s in info["streams"] if s["codec_type"] == "video"]
        self.assertEqual(1, len(video), name)
        self.assertEqual((AREA[2], AREA[3]), (video[0]["width"], video[0]["height"]))
        num, den = (int(v) for v in video[0]["r_frame_rate"].split("/"))
        self.assertAlmostEqual(rate, num / den, places=3)
        self.assertGreaterEqual(float(info["format"]["duration"]), least, name)
        return info

    def remote(self, hwnd, command, text=None, raw=None, wparam=MAGIC):
        return wh.copydata(hwnd, wparam, command, text=text, raw=raw)

    # -- the tests

    def test_remote_control_commands_in_every_state(self):
        def drive(hwnd, prog):
            # Not ours, or no command: ignored, the sender still gets TRUE.
            self.assertEqual(1, self.remote(hwnd, START, wparam=7778))
            self.assertEqual(1, self.remote(hwnd, 0))
            for unknown in (15, 120):
                self.assertEqual(1, self.remote(hwnd, unknown))
            time.sleep(0.5)
            self.assertNotIn("  Starting Video Recorder...", self.log())
            self.assertEqual(2, sum(1 for m in self.log() if m.startswith(" Unknown command ")))

            # Settings, only while stopped; numbers that are no numbers or out of range refused.
            for text, answer in (("0", 0), ("250", 0), ("fast", 0), ("25", 1)):
                self.assertEqual(answer, self.remote(hwnd, SETFPS, text), text)
            self.assertEqual(1, self.remote(hwnd, SOUND, "0"))
            self.assertEqual(0, self.remote(hwnd, SOUND, "loud"))
            self.assertEqual(1, self.remote(hwnd, SETRECT, "10,20"))
            self.wait_log("  Screen Area: (10,20,100,100)")
            self.assertEqual(1, self.remote(hwnd, SETRECT, "1,2,3,4,5"))
            self.wait_log("  Screen Area: (1,2,3,4)")
            self.assertEqual(0, self.remote(hwnd, SETRECT, "1,2,-3,4"))
            self.assertEqual(1, self.remote(hwnd, SETRECT, ""))
            self.wait_log("  Screen Area: (0,0,100,100)")
            self.assertEqual(1, self.remote(hwnd, SETRECT, "%d,%d,%d,%d" % AREA))
            self.wait_log("  Screen Area: (%d,%d,%d,%d)" % AREA)
            # An argument without its zero byte is read within the bytes sent.
            self.assertEqual(1, self.remote(hwnd, SETFPS, raw=b"12"))

            # Recording: start, pause, resume, and a stop also of a paused recording.
            self.assertEqual(1, self.remote(hwnd, START))
            self.wait_log("  Recording started.")
            self.assertEqual(1, self.remote(hwnd, SHOW))  # while recording: dropped
            self.assertEqual(1, self.remote(hwnd, SETFPS, "30"))  # dropped too
            # A storm of malformed messages leaves the recording running.
            for raw in (b"", b"\xff" * 255, b"9" * 4000, b"1,2,3,4" * 100):
                self.assertEqual(1, wh.copydata(hwnd, MAGIC, SETRECT, raw=raw, count=50))
            self.assertEqual(1, wh.copydata(hwnd, MAGIC, 0x7FFFFFFF, raw=b"x", count=200))
            time.sleep(1)
            self.assertEqual(1, self.remote(hwnd, PAUSE))
            self.wait_log("  Recording paused.")
            self.assertEqual(1, self.remote(hwnd, PAUSE))
            self.wait_log("  Recording resumed.")
            time.sleep(0.5)
            self.assertEqual(1, self.remote(hwnd, PAUSE))
            self.wait_log("  Recording paused.", 2)
            self.assertEqual(1, self.remote(hwnd, STOP))
            self.wait_log("  Recording stopped.")
            self.wait_log("  Opening recorded video file...")
            self.assertEqual(1, self.remote(hwnd, EXIT))
            self.assertEqual(0, prog.exit_code(60))

        prog = self.program()
        drive(self.main_window(prog), prog)
        stored = values(self.read("user.xml"))
        self.assertEqual(double(12), stored["RecordRate"])
        self.assertEqual("0", stored["RecordSound"])
        self.assertEqual("%d,%d,%d,%d" % AREA, stored["ScreenArea"])
        self.assertEqual(["rec0001.avi"], self.recordings())
        self.check_recording("rec0001.avi", 1.0, rate=12.0)  # the rate it was sent

    def test_hot_keys_in_each_state(self):
        def drive(hwnd, prog):
            wh.post(hwnd, WM_HOTKEY, 101)  # stopped: starts and pauses at once
            self.wait_log("  Recording paused.")
            wh.post(hwnd, WM_HOTKEY, 101)
            self.wait_log("  Recording resumed.")
            time.sleep(1)
            wh.post(hwnd, WM_HOTKEY, 102)  # few frames: only while paused
            wh.post(hwnd, WM_HOTKEY, 999)
            self.wait_log("  Unknown hotkey!")
            wh.post(hwnd, WM_HOTKEY, 100)  # recording: stops
            self.wait_log("  Recording stopped.")
            wh.post(hwnd, WM_HOTKEY, 100)  # stopped: starts
            self.wait_log("  Recording started.", 2)
            time.sleep(1)
            wh.post(hwnd, WM_HOTKEY, 101)
            self.wait_log("  Recording paused.", 2)
            wh.post(hwnd, WM_HOTKEY, 102)  # paused: resumes for the interval and pauses again
            self.wait_log("  Recording paused.", 3)
            wh.post(hwnd, WM_HOTKEY, 100)  # paused: stops
            self.wait_log("  Recording stopped.", 2)

        self.set_options(FewFramesInterval="300")
        self.session(inside=drive)
        self.assertEqual(["rec0001.avi", "rec0002.avi"], self.recordings())
        for name in self.recordings():
            self.check_recording(name, 0.8)

    def test_tray_icon_and_minimise_to_it(self):
        def drive(hwnd, prog):
            self.assertEqual(1, self.remote(hwnd, HIDE))
            self.wait_log("  m_bIconized=TRUE")
            self.assertEqual(0, wh.state(hwnd)["visible"])
            self.assertEqual(1, self.remote(hwnd, HIDE))  # the icon is modified, not added again
            self.wait_log("  Command: NIM_MODIFY")
            wh.post(hwnd, WM_SYSTRAY, 128, WM_LBUTTONUP)  # stopped: the stop is refused
            self.wait_log("  Video Recorder is not running or paused!")
            wh.post(hwnd, WM_SYSTRAY, 128, WM_LBUTTONDBLCLK)
            self.wait_log("  Removed.")
            time.sleep(0.5)
            self.assertEqual(1, wh.state(hwnd)["visible"])

            # Recording: a click on the icon stops it.
            wh.command(hwnd, ID_FILE_STARTRECORD)
            self.wait_log("  Recording started.")
            self.assertEqual(1, self.remote(hwnd, HIDE))  # dropped while recording
            time.sleep(1)
            wh.post(hwnd, WM_SYSTRAY, 128, WM_LBUTTONUP)
            self.wait_log("  Recording stopped.")

        self.set_options(IconizeWhenMinimize="1")
        self.session(inside=drive)
        self.assertEqual(["rec0001.avi"], self.recordings())
        self.check_recording("rec0001.avi", 0.8)


    def test_control_panel_beside_the_area_and_its_buttons(self):
        def drive(hwnd, prog):
            wh.command(hwnd, ID_FILE_STARTRECORD)
            self.wait_log("  Recording started.")
            panel = wh.find_window(pid=prog.pid, cls="#32770", timeout_ms=10000)
            self.assertIsNotNone(panel)
            left, top, right, bottom = wh.rect(panel)
            # Above the area, centred on it: the area is narrower than the panel.
            self.assertEqual((AREA[0] + int((AREA[2] - 200) / 2), AREA[1] - 52), (left, top))
            time.sleep(1.5)
            shown = wh.window_text(panel, 1139)
            self.assertRegex(shown, r"^00:00:0[1-2]\.\d\d$")
            wh.screenshot_area((min(left, AREA[0]) - 10, top - 10, max(right, AREA[0] + AREA[2]) + 10,
                                AREA[1] + AREA[3] + 10), wh.test_outputs("kestrova-control-panel.png"))
            wh.command(panel, ID_PANEL_PAUSERESUME)
            self.wait_log("  Recording paused.")
            time.sleep(0.3)
            paused_at = wh.window_text(panel, 1139)
            time.sleep(0.5)
            self.assertEqual(paused_at, wh.window_text(panel, 1139), "the time stands still while paused")
            wh.command(panel, ID_PANEL_STOP)
            self.wait_log("  Recording stopped.")
            self.wait_log("[CControlPanel: Destructor]")

        self.set_options(ShowControlPanel="1")
        self.session(inside=drive)
        self.check_recording("rec0001.avi", 1.0)

    def test_watch_and_decide_pauses_on_a_still_screen_and_resumes_on_a_change(self):
        pattern = os.path.join(wh.BIN, "kvpattern.exe")

        def drive(hwnd, prog):
            wh.command(hwnd, ID_FILE_STARTRECORD)
            self.wait_log("  Recording started.")
            # The still screen: ten unchanged ticks of 100 ms pause the recording.
            self.wait_log("  Recording paused.", timeout=10)
            moving = wh.Program(pattern, [AREA[0], AREA[1], AREA[2], AREA[3], "moving", "seconds", 30])
            try:
                self.wait_log("  Recording resumed.", timeout=10)
            finally:
                wh.close(wh.find_window(pid=moving.pid, title="pattern"))
                moving.exit_code(30)
            wh.command(hwnd, ID_FILE_STOPRECORD)
            self.wait_log("  Recording stopped.")

        self.set_options(WatchAndDecide="1", WadStopTime="1", WadPlaySound="0")
        self.session(inside=drive)
        self.check_recording("rec0001.avi", 1.0)

    def test_a_timer_of_the_schedule_records_from_its_start_to_its_stop(self):
        now = datetime.datetime.now().replace(microsecond=0)
        stamp = lambda t: t.strftime("%Y-%m-%d %H:%M:%S")
        self.set_options(Shedule="Three seconds,%s,%s;" % (stamp(now + datetime.timedelta(seconds=3)),
                                                          stamp(now + datetime.timedelta(seconds=6))))

        def drive(hwnd, prog):
            self.wait_log("  Recording started.", timeout=20)
            self.wait_log("  Recording stopped.", timeout=20)
            self.wait_log("  Opening recorded video file...")

        self.session(inside=drive)
        info = self.check_recording("rec0001.avi", 2.5)
        self.assertLess(float(info["format"]["duration"]), 4.0)

    def test_screenshot_hot_key_writes_the_area_as_a_picture(self):
        shots = os.path.join(self.work, "shots")
        os.makedirs(shots)

        def drive(hwnd, prog):
            wh.post(hwnd, WM_HOTKEY, 103)
            self.wait_log("[CMainFrame::OnSnapshot]")
            end = time.time() + 10
            while time.time() < end and not os.listdir(shots):
                time.sleep(0.2)

        self.set_options(ScreenshotPath=wh.winpath(shots), ScreenshotFormat="0", ScreenshotSubdir="0",
                         ScreenshotCount="1", ScreenshotSound="0")
        self.session(inside=drive)
        pictures = os.listdir(shots)
        self.assertEqual(1, len(pictures), pictures)
        self.assertTrue(pictures[0].startswith("snapshot_") and pictures[0].endswith(".bmp"), pictures)
        size = subprocess.run(["identify", "-format", "%w %h", os.path.join(shots, pictures[0])],
                              stdout=subprocess.PIPE, check=True).stdout.decode()
        self.assertEqual("%d %d" % (AREA[2], AREA[3]), size)

    def test_customize_from_the_tool_bar_menu_opens_the_sheet(self):
        # The sheet's controls: categories and commands, the tool bars with their labels, and
        # the options for the menus' shadows and animation and the look.
        CATEGORIES, COMMANDS, TOOLBARS, TEXT_LABELS = 1001, 1002, 1011, 1013
        MENU_SHADOWS, ANIMATION, LOOK = 1021, 1022, 1023

        def drive(hwnd, prog):
            # The menu is asked for once start-up has made the hidden pages, which it makes
            # after the window shows (a menu asked for while they are made is not shown).
            self.wait_log("  Show 'Tip of the Day'...")
            bar = wh.descendant(hwnd, ID_TOOLBAR_STANDARD)
            self.assertIsNotNone(bar)
            left, top, _, _ = wh.rect(bar)
            wh.post(bar, WM_CONTEXTMENU, 0, ((top + 4) << 16) | (left + 4))
            menu = wh.find_window(pid=prog.pid, cls="#32768")
            self.assertIsNotNone(menu, "the tool bar's menu shows")
            # Its last item, "Customize...".
            for key in (VK_UP, VK_RETURN):
                wh.post(menu, WM_KEYDOWN, key)
            sheet = wh.find_window(pid=prog.pid, cls="#32770", title="Customize")
            self.assertIsNotNone(sheet, "the customisation sheet shows")
            self.wait_log("[CMainFrame::OnViewCustomize]")
            self.wait_log("[CMainFrame::OnCustomizeToolbar]")

            # The main menu's popups are the categories, their items the commands.
            for category in ("File", "Screen", "View", "Tools", "Help", "All Commands"):
                self.assertTrue(wh.select(sheet, CATEGORIES, category), category)
            self.assertTrue(wh.select(sheet, CATEGORIES, "File"))
            self.assertTrue(wh.select(sheet, COMMANDS, "Exit"))
            self.assertFalse(wh.select(sheet, COMMANDS, "Recent File"))
            wh.screenshot(sheet, wh.test_outputs("kestrova-customize.png"))

            wh.post(sheet, PSM_SETCURSEL, 1)
            self.assertIsNotNone(self.wait_control(sheet, TOOLBARS))
            self.assertEqual(1, wh.state(sheet, TEXT_LABELS)["checked"], "the standard bar shows its labels")
            wh.post(sheet, PSM_SETCURSEL, 2)
            self.assertIsNotNone(self.wait_control(sheet, LOOK))
            for option in (MENU_SHADOWS, ANIMATION):
                self.assertIsNotNone(wh.descendant(sheet, option), option)

            wh.click(sheet, 2)  # Close
            self.wait_log("[CMainFrame::OnCustomizeToolbar]", count=2)
            shown = [int(w.split()[0], 16) for w in wh.launcher("windows", "-p", prog.pid)[1].splitlines()]
            self.assertNotIn(int(sheet, 16), shown, "the sheet is gone, and no question came up")
            self.assertEqual(1, len(shown))

        self.session(inside=drive)

    def wait_control(self, hwnd, ctrl_id, timeout=10):
        """A control below the window once it is there (a page is made when first shown)."""
        end = time.time() + timeout
        while time.time() < end:
            found = wh.descendant(hwnd, ctrl_id)
            if found:
                return found
            time.sleep(0.1)
        return None

    def test_convert_opens_the_dialog_on_the_document_and_warns_without_one(self):
        def without_document(hwnd, prog):
            wh.command(hwnd, ID_TOOLS_CONVERT)
            text = wh.answer_message_box(IDOK, pid=prog.pid)
            self.assertIn("Nothing to convert. Open a source AVI file and try again.", text or "")

        self.assertEqual(0, self.session(inside=without_document))

        clip = os.path.join(self.work, "my clip.avi")
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=1",
                        "-c:v", "rawvideo", "-pix_fmt", "bgr24", clip], check=True)

        def with_document(hwnd, prog):
            wh.command(hwnd, ID_TOOLS_CONVERT)
            wh.close(self.dialog(prog, "Conversion"))
            self.wait_log("[CMainFrame::OnToolsConvert]")

        self.assertEqual(0, self.session(wh.winpath(clip), inside=with_document))

    def test_pictures_of_the_main_window_and_the_tray_menu(self):
        def drive(hwnd, prog):
            time.sleep(1)
            self.assertTrue(wh.screenshot(hwnd, wh.test_outputs("kestrova-main-window.png")))
            wh.post(hwnd, WM_SYSTRAY, 128, WM_RBUTTONUP)
            time.sleep(1)
            menus = [w for w in wh.launcher("windows", "-p", prog.pid)[1].split("\n") if w and not w.startswith(
                "0x%08x" % int(hwnd, 16))]
            self.assertTrue(menus, "the tray menu shows")
            handle = menus[0].split()[0]
            self.assertTrue(wh.screenshot(handle, wh.test_outputs("kestrova-tray-menu.png")))
            wh.close(handle)

        self.session(inside=drive)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[1:], verbosity=2)
