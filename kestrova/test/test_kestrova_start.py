"""Kestrova.exe starts and ends: its log with banner and backups, user.xml with every
option written at exit and read back at the next start, the uninstall switch."""
import os
import re
import shutil
import struct
import tempfile
import unittest

import winharness as wh

KESTROVA = os.path.join(wh.BIN, "Kestrova.exe")
LINE = re.compile(r"^\d\d:\d\d:\d\d:\d{3}\.\d{3} \[\d{5,}\] : (.*)$")


def option_table():
    """(key, kind, default) of every option, in table order."""
    with open(os.path.join(os.environ["KV_SOURCE"], "kestrova", "OptionTable.h")) as f:
        rows = re.findall(r'^KV_OPTION\(\s*(\d+),\s*(\w+),\s*(\w+),\s*"(.*)"\)', f.read(), re.M)
    return [(key, kind, default) for _, key, kind, default in rows]


def values(xml):
    """Every value element of a settings file: name -> text."""
    return dict(re.findall(r'^<(\w+)>"(.*)"</\1>\r$', xml, re.M))


class KestrovaStartTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.data = wh.unix_path(wh.windows_env("LOCALAPPDATA") + "\\KestrovaPro")
        cls.table = option_table()

    def setUp(self):
        shutil.rmtree(self.data, ignore_errors=True)
        self.reports = tempfile.mkdtemp(prefix="kv_reports_")

    def tearDown(self):
        shutil.rmtree(self.data, ignore_errors=True)
        shutil.rmtree(self.reports, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.data, name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read().decode("cp1252")

    def messages(self, name="Kestrova.log"):
        text = self.read(name)
        self.assertTrue(text.endswith("\r\n"))
        out = []
        for line in text[:-2].split("\r\n"):
            m = LINE.match(line)
            out.append(m.group(1) if m else line)
        return out

    def start(self, *args, raw_tail=None):
        env = {"CRASHRPT_REPORT_DIR": wh.winpath(self.reports)}
        return wh.run(KESTROVA, args, raw_tail=raw_tail, env=env, timeout=60)

    def crash_reporter_calls(self):
        path = os.path.join(self.reports, "calls.log")
        if not os.path.exists(path):
            return []
        with open(path, "rb") as f:
            return [line.split("] ", 1)[1] for line in f.read().decode("cp1252").splitlines()]

    def test_first_start_writes_the_log_and_every_option(self):
        self.assertEqual(self.start(), 0)
        self.assertEqual(self.crash_reporter_calls(),
                         ["Install to=support@quorvel.com subject=Kestrova Bug Report callback"])
        log = self.messages()
        for line in ("[CFastCmdLine::Parse]: ", "[COptions::Load]", "[CKrovApp::InitInstance]: Kestrova started.",
                     "Trace Level: 9", "  Initializing Path Generator...",
                     "[CKrovApp::ExitInstance]: Kestrova terminating...", "  Exit Code: 0"):
            self.assertIn(line, log)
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
        for key, kind, default in self.table:
            if kind in ("UInt", "UIntMax1", "Bool") or (kind in ("String", "Area") and default):
                self.assertEqual(stored[key], default, key)
        # The output folder is the user's documents folder when no template is set.
        self.assertTrue(stored["FileTemplate"].endswith("\\"), stored["FileTemplate"])

    def test_next_start_backs_up_the_log_and_reads_the_options_back(self):
        self.assertEqual(self.start(), 0)
        first_log = self.read("Kestrova.log")
        xml = self.read("user.xml")
        xml = xml.replace('<FileCount>"1"</FileCount>', '<FileCount>"42"</FileCount>')
        xml = xml.replace('<ScreenshotPrefix>"snapshot_"</ScreenshotPrefix>', '<ScreenshotPrefix>"shot_"</ScreenshotPrefix>')
        xml = xml.replace('<TraceLevel>"9"</TraceLevel>', '<TraceLevel>"3"</TraceLevel>')
        xml = re.sub(r'<RecordRate>".*"</RecordRate>', '<RecordRate>"%s"</RecordRate>' % struct.pack("<d", 29.97).hex(), xml)
        xml = xml.replace('<VideoScale>"100"</VideoScale>', '<VideoScale>"5"</VideoScale>')
        with open(self.path("user.xml"), "wb") as f:
            f.write(xml.encode("cp1252"))

        self.assertEqual(self.start(), 0)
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

        # A third start: the backup holds the second run's log, the first one is gone.
        second_log = self.read("Kestrova.log")
        self.assertEqual(self.start(), 0)
        self.assertEqual(self.read("kestrova_bak.log"), second_log)

    def test_unreadable_settings_are_kept_aside_and_replaced(self):
        os.makedirs(self.data)
        broken = b'<?xml version="1.0"?>\r\n<CURRENT_USER>\r\n</CURRENT_USER>\r\n'
        with open(self.path("user.xml"), "wb") as f:
            f.write(broken)
        self.assertEqual(self.start(), 0)
        with open(self.path("user.xml.bad"), "rb") as f:
            self.assertEqual(f.read(), broken)
        self.assertIn("TraceLevel", values(self.read("user.xml")))
        self.assertFalse(os.path.exists(self.path("user.xml.tmp")))

    def test_uninstall_switch_removes_the_logs_and_ends_with_1(self):
        self.assertEqual(self.start(), 0)
        self.assertEqual(self.start(), 0)
        self.assertTrue(os.path.exists(self.path("kestrova_bak.log")))
        self.assertEqual(self.start(raw_tail="/U"), 1)
        self.assertEqual(sorted(os.listdir(self.data)), ["user.xml"])
        self.assertEqual(self.start(raw_tail="-u"), 1)
        # The switch with anything after it is an ordinary start.
        self.assertEqual(self.start(raw_tail="-u now"), 0)
        self.assertTrue(os.path.exists(self.path("Kestrova.log")))


if __name__ == "__main__":
    unittest.main()
