"""Kestrova.exe starts and ends: its log with banner and backups, user.xml with every
option written at exit and read back at the next start, the uninstall switch, the batch
conversion's exit codes, documents named on the command line and the "min" keyword.

A person who has used the program before has turned the tip of the day and the
configuration wizard off and told the debug-mode question to stop asking: the tests
prepare user.xml and the remembered answer like that, except where they check the first
start with the defaults."""
import os
import re
import shutil
import struct
import subprocess
import tempfile
import time
import unittest

import winharness as wh
from kvsession import ID_APP_ABOUT, IDCANCEL, IDNO, IDOK, IDYES, KestrovaTestCase, remembered_answers, values


def mean_colour(path):
    """The average colour of a picture as (r, g, b)."""
    out = subprocess.run(["convert", path, "-resize", "1x1!", "-depth", "8", "txt:-"], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, timeout=60, check=True).stdout.decode()
    return tuple(int(v) for v in re.search(r"\((\d+),(\d+),(\d+)", out).groups())


class KestrovaStartTest(KestrovaTestCase):
    # -- the tests

    def test_first_start_with_the_defaults_writes_the_log_and_every_option(self):
        prog = self.program()
        # With the defaults the tip of the day comes first, then the configuration wizard.
        wh.click(self.dialog(prog, "Tip of the Day"), IDOK)
        wh.click(self.dialog(prog, "Configuration Wizard"), IDCANCEL)
        wh.close(self.main_window(prog))
        # Shut-down asks whether to stay in the debug mode; No ends it for the next start.
        box = self.dialog(prog, "Kestrova PRO")
        self.assertTrue(any("works in the debug mode" in child for child in wh.children(box)))
        wh.click(box, IDNO)
        self.assertEqual(prog.exit_code(60), 0)

        self.assertEqual(self.crash_reporter_calls(),
                         ["Install to=support@quorvel.com subject=Kestrova Bug Report callback"])
        log = self.messages()
        steps = ["[COptions::Load]", "[CFastCmdLine::Parse]: ", "[CKrovApp::InitInstance]: Kestrova started.",
                 "Trace Level: 9", "  Initializing Path Generator...", "  Creating QVRecorder object...",
                 "  Initializing BCGControlBar managers...", "  Creating document templates...",
                 "  Parsing command line...", "  Processing command line options/commands...", "  Show Main Window ...",
                 # What the first sight of the window does not need comes once it shows.
                 "[CVideoRecorder::Init]", "[CKrovView::CreateHiddenPages]",
                 "  Show 'Tip of the Day'...", "[CMainFrame::OnToolsConfigwizard]",
                 "[CKrovApp::ExitInstance]: Kestrova terminating...", "[COptions::Save]", "[CKrovApp::CleanUp]",
                 "  Delete Video Recorder ...", "  Before BCGCBCleanUp", "  After  BCGCBCleanUp", "  Exit Code: 0"]
        at = [log.index(step) for step in steps]
        self.assertEqual(at, sorted(at), "start-up and shut-down out of order")
        self.assertIn("  Name: RecordRate, Value: 15.000000", log)
        banner = log.index("-------")
        self.assertEqual(log[banner - 1], "")
        software = [line for line in log if line.startswith("Software: ")]
        self.assertEqual(len(software), 1)
        self.assertRegex(software[0], r"^Software: Kestrova PRO v1\.0\.0\.1 \[ .+ \]$")
        self.assertTrue(any(re.match(r"^Log File: C:\\.*\\KestrovaPro\\Kestrova\.log$", line) for line in log))
        self.assertLess(log.index("[CKrovApp::InitInstance]: Kestrova started."), banner)
        self.assertIn("[GetWin32Type]", log[banner:])
        self.assertFalse(os.path.exists(self.path("kestrova_bak.log")))

        xml = self.read("user.xml")
        self.assertTrue(xml.startswith("<CURRENT_USER>\r\n") and xml.endswith("</CURRENT_USER>\r\n"))
        names = re.findall(r'^<(\w+)>".*"</\1>\r$', xml, re.M)
        keys = [key for key, _, _ in self.table]
        self.assertEqual([n for n in names if n in keys], keys)
        self.assertIn("Hotkeys", names)
        stored = values(xml)
        self.assertEqual(stored["Hotkeys"], "010072000100010073000100010074000100010079000100")
        self.assertEqual(stored["RecordRate"], struct.pack("<d", 15.0).hex())
        # What this run changed: the debug mode ends, the tips file was read one tip on.
        self.assertEqual(stored["TraceLevel"], "0")
        self.assertNotEqual(stored["TipDayFilePos"], "0")
        for key, kind, default in self.table:
            if key in ("TraceLevel", "TipDayFilePos"):
                continue
            if kind in ("UInt", "UIntMax1", "Bool") or (kind in ("String", "Area") and default):
                self.assertEqual(stored[key], default, key)
        # The output folder is the user's documents folder when no template is set.
        self.assertTrue(stored["FileTemplate"].endswith("\\"), stored["FileTemplate"])
        # The answer No was not to be remembered.
        self.assertEqual(remembered_answers(), {})

    def test_next_start_backs_up_the_log_and_reads_the_options_back(self):
        self.as_returning_user()
        self.assertEqual(self.session(), 0)
        first_log = self.read("Kestrova.log")
        self.set_options(FileCount="42", ScreenshotPrefix="shot_", TraceLevel="3",
                         RecordRate=struct.pack("<d", 29.97).hex(), VideoScale="5")

        self.assertEqual(self.session(), 0)
        self.assertEqual(self.read("kestrova_bak.log"), first_log)
        log = self.messages()
        self.assertIn("  Name: FileCount, Value: 42", log)
        self.assertIn("  Name: ScreenshotPrefix, Value: shot_", log)
        self.assertIn("  Name: RecordRate, Value: 29.970000", log)
        self.assertIn("  Name: VideoScale, Value: 10", log)
        self.assertIn("Trace Level: 3", log)
        # From the banner on, the log holds only what the trace level asks for.
        after = log[log.index("Trace Level: 3"):]
        self.assertIn("[CPathGenerator::Init]", after)
        self.assertNotIn("[GetWin32Type]", after)

        stored = values(self.read("user.xml"))
        self.assertEqual(stored["FileCount"], "42")
        self.assertEqual(stored["ScreenshotPrefix"], "shot_")
        self.assertEqual(stored["VideoScale"], "10")
        self.assertEqual(stored["RecordRate"], struct.pack("<d", 29.97).hex())
        # The remembered Yes kept the debug mode.
        self.assertEqual(stored["TraceLevel"], "3")

        # A third start: the backup holds the second run's log, the first one is gone.
        second_log = self.read("Kestrova.log")
        self.assertEqual(self.session(), 0)
        self.assertEqual(self.read("kestrova_bak.log"), second_log)

    def test_unreadable_settings_are_kept_aside_and_replaced(self):
        os.makedirs(self.data)
        broken = b'<?xml version="1.0"?>\r\n<CURRENT_USER>\r\n</CURRENT_USER>\r\n'
        with open(self.path("user.xml"), "wb") as f:
            f.write(broken)
        # A batch run with a missing job: no window, but the settings are read and written.
        self.assertEqual(self.run_alone("flash", "Z:\\no\\such\\job.txt"), -1)
        with open(self.path("user.xml.bad"), "rb") as f:
            self.assertEqual(f.read(), broken)
        self.assertIn("TraceLevel", values(self.read("user.xml")))
        self.assertFalse(os.path.exists(self.path("user.xml.tmp")))

    def test_batch_run_that_cannot_save_its_settings_still_ends(self):
        # The save's own file cannot be made: the file error is logged, not shown.
        os.makedirs(self.path("user.xml.tmp"))
        self.assertEqual(self.run_alone("flash", "Z:\\no\\such\\job.txt"), -1)
        self.assertTrue(any(line.startswith("  Not shown, nobody to answer:") and "user.xml.tmp" in line
                            for line in self.messages()))
        self.assertFalse(os.path.exists(self.path("user.xml")))

    def test_uninstall_switch_removes_the_logs_and_the_settings_only_on_yes(self):
        self.as_returning_user()
        self.assertEqual(self.session(), 0)
        self.assertEqual(self.session(), 0)
        self.assertTrue(os.path.exists(self.path("kestrova_bak.log")))

        prog = self.program(raw_tail="/U")
        self.assertEqual(wh.answer_message_box(IDNO, pid=prog.pid), "Do you want to remove program settings?")
        self.assertEqual(prog.exit_code(60), 1)
        self.assertEqual(sorted(os.listdir(self.data)), ["user.xml"])

        # Yes removes what the program made: also the copies of a damaged settings file.
        for name in ("user.xml.bad", "user.xml.reading", "user.xml.tmp"):
            open(self.path(name), "wb").close()
        prog = self.program(raw_tail="-u")
        self.assertEqual(wh.answer_message_box(IDYES, pid=prog.pid), "Do you want to remove program settings?")
        self.assertEqual(prog.exit_code(60), 1)
        self.assertFalse(os.path.exists(self.data))

        # The switch with anything after it is an ordinary start, which here takes the word
        # for a document to open.
        self.as_returning_user()
        prog = self.program(raw_tail="-u now")
        box = self.dialog(prog, "Kestrova PRO")
        self.assertTrue(any("Format is not supported!" in child for child in wh.children(box)))
        wh.click(box, IDOK)
        self.assertEqual(prog.exit_code(60), 0)
        self.assertIn("[CKrovApp::InitInstance]: Kestrova started.", self.messages())

    def test_batch_conversion_ends_with_the_job_result_and_asks_nothing(self):
        work = tempfile.mkdtemp(prefix="kv_batch_")
        self.addCleanup(shutil.rmtree, work, ignore_errors=True)
        movie = os.path.join(work, "movie.avi")
        with open(movie, "wb") as f:
            f.write(b"RIFF")

        def job(name, text):
            path = os.path.join(work, name)
            with open(path, "w", newline="\r\n") as f:
                f.write(text)
            return wh.winpath(path)

        cases = [
            ("job file missing", wh.winpath(os.path.join(work, "absent.txt")), -1),
            ("empty line", job("empty.txt", "OUTPUTFORMAT: FLV\n\nINPUTFILE: x\n"), -2),
            ("input missing", job("input.txt", "INPUTFILE: %s\nOUTPUTFILE: %s\n"
                                  % (wh.winpath(os.path.join(work, "none.avi")), wh.winpath(movie + ".flv"))), -3),
            ("no output", job("output.txt", "OUTPUTFORMAT: SWF\nINPUTFILE: %s\n" % wh.winpath(movie)), -4),
            # The engine in the program folder refuses the source that is no AVI.
            ("engine fails", job("engine.txt", "INPUTFILE: %s\nOUTPUTFILE: %s\n"
                                 % (wh.winpath(movie), wh.winpath(movie + ".flv"))), -7),
        ]
        # The defaults: the debug mode is on, and nobody is there to answer its question.
        for name, path, code in cases:
            with self.subTest(name):
                self.assertEqual(self.run_alone("flash", path), code)
                log = self.messages()
                self.assertIn("  Converting to Flash...", log)
                self.assertIn("  Exit Code: %d" % code, log)
                self.assertNotIn("  Creating QVRecorder object...", log)
                self.assertNotIn("  Show Main Window ...", log)
                self.assertEqual(values(self.read("user.xml"))["TraceLevel"], "9")
        # The keyword may carry a switch character and any case.
        self.assertEqual(self.run_alone("-FLASH", cases[0][1]), -1)

    def test_command_line_keywords_and_documents(self):
        self.as_returning_user()
        work = tempfile.mkdtemp(prefix="kv_docs_")
        self.addCleanup(shutil.rmtree, work, ignore_errors=True)

        # "min": the program starts minimised; the keyword is no file to open.
        def minimised(hwnd, prog):
            # With the default IconizeWhenMinimize the window goes to the tray: hidden. It may
            # show for a moment before start-up minimises it.
            for _ in range(100):
                if wh.state(hwnd)["visible"] == 0:
                    break
                time.sleep(0.1)
            self.assertEqual(0, wh.state(hwnd)["visible"], "not minimised to the tray")
        self.assertEqual(self.session("min", inside=minimised), 0)
        log = self.messages()
        self.assertIn("  m_bRunMinimized == TRUE", log)
        self.assertIn("[CMainFrame::Minimize]: bMinimize=TRUE", log)
        self.assertFalse(any(line.startswith("[KrovApp::OpenDocumentFile()]") for line in log))

        # A media file opens as the document, its extension compared without case.
        movie = os.path.join(work, "demo.AVI")
        with open(movie, "wb") as f:
            f.write(b"RIFF")
        titles = []

        def title(hwnd, prog):
            # The caption follows the document once the window has come up.
            for _ in range(100):
                titles.append(wh.window_text(hwnd))
                if "demo.AVI" in titles[-1]:
                    break
                time.sleep(0.1)
        swf = []

        def title_and_screencast(hwnd, prog):
            title(hwnd, prog)
            # The Screencast page, made after the document was opened, names its movie.
            swf.append(wh.window_text(wh.descendant(hwnd, self.ids["IDC_SWF_FILE"])))
        self.assertEqual(self.session(wh.winpath(movie), inside=title_and_screencast), 0)
        self.assertIn("demo.AVI", titles[-1])
        self.assertEqual(swf[0].lower(), wh.winpath(os.path.join(work, "demo.swf")).lower())
        self.assertIn("[KrovApp::OpenDocumentFile()]: " + wh.winpath(movie), self.messages())
        # The next recording's number moved on.
        self.assertEqual(values(self.read("user.xml"))["FileCount"], "2")

        # Other files are refused: start-up ends after the error.
        for name in ("clip.av", "notes.txt", "demo.avi.bak"):
            with self.subTest(name):
                path = os.path.join(work, name)
                open(path, "wb").close()
                prog = self.program(wh.winpath(path))
                box = self.dialog(prog, "Kestrova PRO")
                self.assertTrue(any("Format is not supported!" in child for child in wh.children(box)))
                wh.click(box, IDOK)
                self.assertEqual(prog.exit_code(60), 0)
                log = self.messages()
                self.assertIn("  Exit Code: 0", log)
                # The recorder never got its lists and codec states, so it is not asked
                # for them at exit either: the stored ones stay.
                self.assertNotIn("[CQVScrRec::LoadCodecs]", log)
                self.assertNotIn("[CVideoRecorder::GetAudioCodecData]", log)

    def test_splash_shows_the_picture_of_the_program_folder_until_the_main_window_comes(self):
        self.as_returning_user()
        folder = tempfile.mkdtemp(prefix="kv_splash_")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        for name in ("Kestrova.exe", "CrashRpt.dll", "default.shp"):
            shutil.copy(os.path.join(wh.BIN, name), folder)
        subprocess.run(["convert", "-size", "320x200", "gradient:navy-white", os.path.join(folder, "SplashScreen.jpg")],
                       check=True, timeout=60)
        exe = os.path.join(folder, "Kestrova.exe")

        self.assertEqual(self.session(exe=exe), 0)
        log = self.messages()
        # Made before the banner; it lives until the main window's first activation.
        self.assertLess(log.index("[CSplashWnd: Constructor]"), log.index("[CKrovApp::InitInstance]: Kestrova started."))
        self.assertLess(log.index("[CMainFrame::OnCreate]"), log.index("[CSplashWnd: Destructor]"))
        self.assertLess(log.index("[CSplashWnd: Destructor]"), log.index("[CMainFrame::OnClose]"))

        # Started minimised: no splash.
        self.assertEqual(self.session("min", exe=exe), 0)
        self.assertNotIn("[CSplashWnd: Constructor]", self.messages())

        # Without the picture: no splash either.
        os.remove(os.path.join(folder, "SplashScreen.jpg"))
        self.assertEqual(self.session(exe=exe), 0)
        self.assertNotIn("[CSplashWnd: Constructor]", self.messages())

    def test_a_control_of_every_page_is_stored_at_exit_and_shown_at_the_next_start(self):
        self.as_returning_user()
        ids = self.ids
        # The page, a control of it, and its option as one click leaves it.
        rows = [("Screen", "IDC_SCREEN_FLASHING", "FlashingRect", "0"), ("Hotkeys", "IDC_PAN_CTRL", "PanKeys", "1"),
                ("Video", "IDC_VIDEO_CURSOR", "RecordCursor", "0"), ("Audio", "IDC_AUDIO_STEREO", "Channels", "2")]

        def checked(hwnd, ctrl):
            return wh.state(hwnd, ids[ctrl])["checked"]

        def pages_made():
            self.assertTrue(wh.wait_for(lambda: "[CKrovView::CreateHiddenPages]" in self.read("Kestrova.log"), 30))

        before = {}

        def change(hwnd, prog):
            pages_made()
            for page, ctrl, _, _ in rows:
                self.assertTrue(wh.tree_select(hwnd, ids["IDC_PAGE_TREE"], page))
                before[ctrl] = checked(hwnd, ctrl)
                wh.click(wh.parent(wh.descendant(hwnd, ids[ctrl])), ids[ctrl])
                self.assertTrue(wh.wait_for(lambda: checked(hwnd, ctrl) != before[ctrl], 10), ctrl)

        self.assertEqual(self.session(inside=change), 0)
        stored = values(self.read("user.xml"))
        self.assertEqual([stored[option] for _, _, option, _ in rows], [value for _, _, _, value in rows])

        shown = {}

        def look(hwnd, prog):
            pages_made()
            shown.update((ctrl, checked(hwnd, ctrl)) for _, ctrl, _, _ in rows)

        self.assertEqual(self.session(inside=look), 0)
        self.assertEqual(shown, {ctrl: 1 - before[ctrl] for _, ctrl, _, _ in rows})

    def test_page_tree_switches_pages_and_view_commands(self):
        self.as_returning_user()
        ids = self.ids
        pages = [("Screen", ids["IDC_SCREEN_RECTANGLE"]), ("Hotkeys", ids["IDC_PAN_CTRL"]),
                 ("Video", ids["IDC_VIDEO_CURSOR"]), ("Audio", ids["IDC_AUDIO_8BITS"]),
                 ("Notes", ids["IDC_SHAPES_NEW"]), ("Screencast", ids["IDC_SWF_FRAMERATE"])]

        def visible_pages(hwnd):
            return [name for name, ctrl in pages if wh.state(hwnd, ctrl)["visible"]]

        def caption(hwnd):
            return wh.window_text(wh.descendant(hwnd, ids["ID_VIEW_CAPTION_BAR"]))

        def drive(hwnd, prog):
            self.assertEqual(wh.tree_items(hwnd, ids["IDC_PAGE_TREE"]),
                             [(0, "Screen", True)] + [(0, name, False) for name, _ in pages[1:]])
            self.assertEqual(visible_pages(hwnd), ["Screen"])
            self.assertEqual(caption(hwnd), "Screen")
            for name, _ in pages[1:] + pages[:1]:
                self.assertTrue(wh.tree_select(hwnd, ids["IDC_PAGE_TREE"], name))
                self.assertEqual(visible_pages(hwnd), [name])
                self.assertEqual(caption(hwnd), name)
            # A visual style: the menu command switches it, the window is drawn anew in it,
            # and the choice is stored.
            shots = tempfile.mkdtemp(prefix="kv_looks_")
            self.addCleanup(shutil.rmtree, shots, ignore_errors=True)
            bar = wh.descendant(hwnd, ids["ID_VIEW_CAPTION_BAR"])
            before, after = os.path.join(shots, "2003.png"), os.path.join(shots, "xp.png")
            self.assertTrue(wh.screenshot(bar, before))
            wh.command(hwnd, ids["ID_VIEW_OFFICEXP"])
            self.assertEqual(wh.window_text(hwnd), "Kestrova PRO")  # the command has been handled
            self.assertTrue(wh.screenshot(bar, after))
            self.assertNotEqual(mean_colour(before), mean_colour(after))
            # The About box: product and version, legal notice, the maker's addresses.
            wh.command(hwnd, ID_APP_ABOUT)
            about = self.dialog(prog, "About Kestrova")
            self.assertRegex(wh.window_text(about, ids["IDC_ABOUT_PRODUCT"]), r"^Kestrova PRO 1\.0\.0\.1 \[ .+ \]$")
            self.assertIn("Quorvel", wh.window_text(about, ids["IDC_ABOUT_LEGAL"]))
            self.assertEqual(wh.window_text(about, ids["IDC_ABOUT_WEB"]), "http://www.quorvel.com")
            wh.click(about, IDOK)
            # Reset Messages forgets the remembered answer: shut-down asks again.
            wh.command(hwnd, ids["ID_VIEW_RESETMESSAGES"])
            self.assertEqual(caption(hwnd), "Screen")

        prog = self.program()
        hwnd = self.main_window(prog)
        drive(hwnd, prog)
        wh.close(hwnd)
        box = self.dialog(prog, "Kestrova PRO")
        self.assertTrue(any("works in the debug mode" in child for child in wh.children(box)))
        wh.click(box, IDYES)
        self.assertEqual(prog.exit_code(60), 0)
        stored = values(self.read("user.xml"))
        self.assertEqual(stored["AppLook"], "1")
        self.assertEqual(stored["TraceLevel"], "9")
        self.assertIn("[CKrovView::OnViewOfficeXP]", self.messages())


if __name__ == "__main__":
    unittest.main()
