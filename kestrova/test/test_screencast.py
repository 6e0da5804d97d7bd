"""The Screencast page end to end in Kestrova.exe with the real Brazzle.

A recording opened on the command line becomes a SWF movie and its page through the
page's "Create...": the job goes to Brazzle, the progress window (found by Brazzle by its
caption, which carries the window's handle) counts up while the main window stays
disabled, ends at 100 % and "OK", and the page is opened; the movie is read by an
independent SWF reader, which plays it picture by picture against the source. The movie
and its page then go up to a real FTP server through "Publish...", and the main window's
Publish command opens the manager on the session kept. The runs that make no
movie (a damaged video, a missing one, a job file Brazzle cannot read, Brazzle ended from
outside) show their words instead of 100 % and open nothing; the job file is gone after
every run."""
import os
import re
import shutil
import subprocess
import sys
import time
import unittest

import winharness as wh
from ftpserver import FtpServer
from kvsession import IDYES, KestrovaTestCase, values

sys.path.insert(0, os.path.join(os.environ["KV_SOURCE"], "brazzle", "test"))
import swfcheck  # noqa: E402

WORK = os.path.join(wh.BUILD, "screencast-e2e")
HOLD = os.path.join(wh.BIN, "kv_hold_file.exe")
PAGE_TREE, SWF_FILE, SWF_PLAYER, PUBLISH, CREATE = 1047, 1065, 1016, 1225, 1224
STATUS, BUTTON = 1238, 2
ID_TOOLS_PUBLISH, ID_APP_EXIT, WM_CLOSE = 32900, 57665, 0x10
BM_CLICK, CB_SETCURSEL, WM_COMMAND, CBN_SELCHANGE = 0xF5, 0x14E, 0x111, 1
QUESTION = ("This video is not compressed by our: 'QV Screen Capture'.\n"
            "Brazzle may produce unpredictable results.\nDo you still want to continue?")
CAPTION = re.compile(r'^(0x[0-9a-f]+) #32770 "Brazzle: demo\.swf \(([0-9A-F]+)\)"$')


def ffmpeg(*args):
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", *args], check=True,
                   stdin=subprocess.DEVNULL)


def source_frames(avi, size):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", avi, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                         capture_output=True, check=True).stdout
    return [raw[i:i + size] for i in range(0, len(raw), size)]


class ScreencastTest(KestrovaTestCase):
    # -- the recording and the page

    def make_videos(self):
        shutil.rmtree(WORK, ignore_errors=True)
        os.makedirs(WORK)
        self.avi = os.path.join(WORK, "demo.avi")
        ffmpeg("-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=3", "-f", "lavfi", "-i",
               "sine=frequency=440:sample_rate=22050:duration=3", "-c:v", "rawvideo", "-pix_fmt", "bgr24",
               "-c:a", "pcm_s16le", self.avi)
        with open(self.avi, "rb") as f:
            self.avi_bytes = f.read()
        self.long_avi = os.path.join(WORK, "long.avi")
        # Long enough for Brazzle to be ended from outside well before it is done (900
        # pictures), and small: JPEG pictures, which the system's decoders read.
        ffmpeg("-f", "lavfi", "-i", "testsrc=size=320x240:rate=15:duration=60", "-c:v", "mjpeg", "-q:v", "8",
               self.long_avi)
        self.swf = os.path.join(WORK, "demo.swf")
        self.page = self.swf + ".html"
        self.job = self.swf + ".pdu"

    def control(self, ctrl):
        hwnd = wh.launcher("descendant", self.main, ctrl)[1].strip()
        self.assertTrue(hwnd.startswith("0x"), "no control %d" % ctrl)
        return hwnd

    def choose_player(self, index):
        combo = self.control(SWF_PLAYER)
        page = wh.launcher("parent", combo)[1].strip()
        wh.post(combo, CB_SETCURSEL, index, 0)
        wh.post(page, WM_COMMAND, (CBN_SELCHANGE << 16) | SWF_PLAYER, int(combo, 16))

    def answer(self, button):
        """Presses a button of the program's next message box; returns its text."""
        end = time.time() + 20
        while time.time() < end:
            for line in wh.launcher("windows", "-p", self.prog.pid)[1].splitlines():
                if line.endswith(' #32770 "Kestrova PRO"'):
                    box = line.split()[0]
                    children = "\n".join(wh.children(box))
                    texts = re.findall(r'^-?\d+ Static "(.*?)"$(?=\n-?\d+ |\Z)', children, re.M | re.S)
                    wh.click(box, button)
                    return max(texts, key=len) if texts else ""
            time.sleep(0.05)
        self.fail("no message box")

    def progress_window(self):
        end = time.time() + 30
        while time.time() < end:
            for line in wh.launcher("windows", "-p", self.prog.pid)[1].splitlines():
                m = CAPTION.match(line)
                if m:
                    # The caption carries the window's own handle.
                    self.assertEqual(int(m.group(1), 16), int(m.group(2), 16))
                    return m.group(1)
            time.sleep(0.05)
        self.fail("no progress window")

    def create(self, on_progress=None):
        """Presses Create..., answers the codec question, waits for the end of the run and
        presses OK; returns the status text shown at the end."""
        wh.post(self.control(CREATE), BM_CLICK, 0, 0)
        self.assertEqual(self.answer(IDYES), QUESTION)
        progress = self.progress_window()
        if on_progress:
            on_progress(progress)
        end = time.time() + 120
        while wh.window_text(progress, BUTTON) != "OK":
            self.assertLess(time.time(), end, "the run does not end")
            time.sleep(0.1)
        status = wh.window_text(progress, STATUS)
        # The main window stays disabled until the progress window goes.
        self.assertIn("enabled=0", wh.launcher("state", self.main)[1])
        wh.click(progress, BUTTON)
        end = time.time() + 30
        while "enabled=1" not in wh.launcher("state", self.main)[1]:
            self.assertLess(time.time(), end, "the main window stays disabled")
            time.sleep(0.1)
        self.assertFalse(os.path.exists(self.job))
        return status

    def opened_pages(self):
        return [line for line in self.messages() if line.startswith("[AppShellExecute]: ")]

    def brazzle_pid(self):
        """The id of the Brazzle process this run started, once it is there."""
        brazzle = wh.winpath(os.path.join(wh.BIN, "Brazzle.exe")).lower()
        end = time.time() + 30
        while time.time() < end:
            for line in wh.launcher("processes")[1].splitlines():
                pid, _, exe = line.partition(" ")
                if exe.lower() == brazzle:
                    return pid
            time.sleep(0.02)
        self.fail("Brazzle did not start")

    # -- the test

    def test_page_makes_a_movie_that_plays_and_failed_runs_open_nothing(self):
        self.make_videos()
        self.as_returning_user()
        self.set_options(TraceLevel="9", SwfFrameRate="30", SwfPlayer="1", SwfPlayFinished="1",
                         SwfTitle="Demo movie")
        self.prog = self.program(wh.winpath(self.avi))
        self.addCleanup(self.prog.end)
        self.main = self.main_window(self.prog)
        end = time.time() + 30
        while wh.launcher("treeselect", self.main, PAGE_TREE, "Screencast")[0] != 0:
            self.assertLess(time.time(), end, "no Screencast page in the page tree")
            time.sleep(0.2)
        self.assertEqual(wh.window_text(self.control(SWF_FILE)), wh.winpath(self.swf).lower())

        # A movie in the player, its page opened when it is done; the main window refuses to
        # close while the run waits (the tray menu's Exit sends the same message).
        def during_run(progress):
            wh.post(self.main, WM_CLOSE)
            wh.post(self.main, WM_COMMAND, ID_APP_EXIT)

        status = self.create(during_run)
        self.assertEqual(status, "100%")
        self.assertIsNone(self.prog.proc.poll())
        self.assertEqual(self.messages().count("  Busy: not closed"), 2)
        movie = swfcheck.Movie(self.swf)
        self.assertEqual(movie.frame_count, movie.frames())
        self.assertEqual(movie.rate, 10)  # the video's rate, below the option's 30
        self.assertEqual((movie.width, movie.height), (160, 120 + 27))
        with open(self.page, encoding="utf-8") as f:
            self.assertIn("<h2>Demo movie</h2>", f.read())
        self.assertEqual(self.opened_pages(), ["[AppShellExecute]: " + wh.winpath(self.page).lower()])

        # The movie and its page go up through the upload manager.
        server_root = os.path.join(WORK, "server")
        os.makedirs(os.path.join(server_root, "movies"))
        server = FtpServer(server_root, "kestrova", "s3cret pass")
        self.addCleanup(server.stop)
        wh.post(self.control(PUBLISH), BM_CLICK, 0, 0)
        manager = wh.find_window(pid=self.prog.pid, title="FTP Manager", timeout_ms=20000)
        self.assertEqual(wh.listed(manager, 1000), [(wh.winpath(self.swf).lower(), False),
                                                   (wh.winpath(self.page).lower(), False)])
        wh.click(manager, 1007)
        box = wh.find_window(pid=self.prog.pid, title="New Connection")
        for ctrl, text in ((1010, "Movies"), (1004, "127.0.0.1:%d/movies" % server.port),
                           (1007, "http://www.example.com/movies/"), (1102, "kestrova"), (1009, "s3cret pass")):
            wh.set_text(box, ctrl, text)
        wh.click(box, 1)
        time.sleep(0.5)
        wh.click(manager, 1011)
        end = time.time() + 60
        while wh.window_text(manager, 1012) != "Done.":
            self.assertLess(time.time(), end, "the upload does not end")
            time.sleep(0.1)
        with open(self.swf, "rb") as f, open(os.path.join(server_root, "movies", "demo.swf"), "rb") as g:
            self.assertEqual(f.read(), g.read())
        with open(self.page, "rb") as f, open(os.path.join(server_root, "movies", "demo.swf.html"), "rb") as g:
            self.assertEqual(f.read().replace(b"\r\n", b"\n"), g.read())
        wh.click(manager, 1)

        # Without the player the movie plays picture by picture as the source.
        self.choose_player(0)
        self.assertEqual(self.create(), "100%")
        movie = swfcheck.Movie(self.swf)
        self.assertEqual((movie.width, movie.height, movie.rate), (160, 120, 10))
        shown = list(swfcheck.Player(movie).play())
        source = source_frames(self.avi, 160 * 120 * 3)
        self.assertEqual(len(source), 30)
        self.assertEqual(len(shown), len(source) + 1)  # and the closing frame
        for i, picture in enumerate(source):
            self.assertEqual(shown[i], picture, "frame %d" % i)
        self.assertEqual(len(self.opened_pages()), 2)

        # A damaged video, a missing one, a job that Brazzle cannot read: words, no page.
        with open(self.avi, "wb") as f:
            f.write(b"RIFF\x10\x00\x00\x00AVI LIST" + os.urandom(3000))
        self.assertRegex(self.create(), r"^Failed: the movie could not be made\.")
        os.remove(self.avi)
        self.assertEqual(self.create(), "Failed: the source video file is missing. (error 0x80070002)")
        with open(self.avi, "wb") as f:
            f.write(self.avi_bytes)
        release = os.path.join(WORK, "release")
        holder = wh.Program(HOLD, [wh.winpath(self.job), wh.winpath(release)])
        end = time.time() + 30
        while not os.path.exists(self.job):
            self.assertLess(time.time(), end)
            time.sleep(0.05)
        wh.post(self.control(CREATE), BM_CLICK, 0, 0)
        self.assertEqual(self.answer(IDYES), QUESTION)
        progress = self.progress_window()
        end = time.time() + 60
        while wh.window_text(progress, BUTTON) != "OK":
            self.assertLess(time.time(), end)
            time.sleep(0.1)
        self.assertEqual(wh.window_text(progress, STATUS), "Failed: Brazzle could not read its job file.")
        wh.click(progress, BUTTON)
        with open(release, "w"):
            pass
        self.assertEqual(holder.exit_code(60), 0)

        # Brazzle ended from outside, with the code a task manager gives (1, which is also
        # the code of a movie cut at the SWF limits).
        shutil.copyfile(self.long_avi, self.avi)
        status = self.create(lambda progress: wh.launcher("kill", self.brazzle_pid(), 1))
        self.assertEqual(status, "Failed: Brazzle ended unexpectedly (exit code 0x00000001).")
        self.assertEqual(len(self.opened_pages()), 2)
        self.assertFalse(os.path.exists(self.job))
        self.assertTrue(any(line.startswith("  Error: Failed:") for line in self.messages()))

        # The main window's Publish command opens the same manager on the stored sessions.
        wh.post(self.main, WM_COMMAND, ID_TOOLS_PUBLISH, 0)
        manager = wh.find_window(pid=self.prog.pid, title="FTP Manager", timeout_ms=20000)
        self.assertEqual(wh.listed(manager, 1004), [("Movies", True)])
        self.assertEqual(wh.listed(manager, 1000), [])
        wh.click(manager, 2)
        end = time.time() + 30
        while wh.find_window(pid=self.prog.pid, title="FTP Manager", timeout_ms=100):
            self.assertLess(time.time(), end, "the manager stays open")

        wh.close(self.main)
        self.assertEqual(self.prog.exit_code(60), 0)
        # The session list of the upload kept with its password protected.
        stored = values(self.read("user.xml"))
        self.assertEqual(stored["FtpSession"], "Movies")
        self.assertNotIn("s3cret pass".encode().hex(), stored["FtpSessionArray"])
        self.assertIn("\x01KVDP1:".encode().hex(), stored["FtpSessionArray"])
        self.assertNotIn("s3cret pass", self.read("Kestrova.log"))


if __name__ == "__main__":
    unittest.main()
