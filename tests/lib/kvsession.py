"""Kestrova.exe in end-to-end tests: its option table and strings read from the sources,
the data folder and settings of the test prefix as a returning user has them, and the
program started, its main window found, its log read.

A person who has used the program before has turned the tip of the day and the
configuration wizard off and told the debug-mode question to stop asking:
as_returning_user prepares user.xml and the remembered answer like that."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

import winharness as wh

KESTROVA = os.path.join(wh.BIN, "Kestrova.exe")
LINE = re.compile(r"^\d\d:\d\d:\d\d:\d{3}\.\d{3} \[\d{5,}\] : (.*)$")
APP_KEY = "HKCU\\Software\\Quorvel\\Kestrova PRO"
MAIN_CLASS = "Kestrova"
IDYES, IDNO, IDOK, IDCANCEL = 6, 7, 1, 2
ID_APP_ABOUT = 57664


def option_table():
    """(key, kind, default) of every option, in table order."""
    with open(os.path.join(os.environ["KV_SOURCE"], "kestrova", "OptionTable.h")) as f:
        rows = re.findall(r'^KV_OPTION\(\s*(\d+),\s*(\w+),\s*(\w+),\s*"(.*)"\)', f.read(), re.M)
    return [(key, kind, default) for _, key, kind, default in rows]


def resource_ids():
    with open(os.path.join(os.environ["KV_SOURCE"], "kestrova", "res", "resource.h")) as f:
        return {name: int(value) for name, value in re.findall(r"^#define (\w+) (\d+)", f.read(), re.M)}


def string_table():
    """The program's strings by name, as the resource compiler reads them."""
    table = {}
    folder = os.path.join(os.environ["KV_SOURCE"], "kestrova", "res")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".rc2"):
            continue
        with open(os.path.join(folder, name), encoding="cp1252") as f:
            for key, text in re.findall(r'^\s+(\w+)\s+"((?:[^"]|"")*)"\s*$', f.read(), re.M):
                table[key] = text.replace('""', '"').replace("\\n", "\n").replace("\\t", "\t")
    return table


def message_key(text):
    """The name under which the message box remembers the answer to a text: the sum, in 32
    bits, of each character's signed value times its position."""
    total = sum(i * (b - 256 if b > 127 else b) for i, b in enumerate(text.encode("cp1252"))) & 0xFFFFFFFF
    return str(total - (1 << 32) if total >= 1 << 31 else total)


def values(xml):
    """Every value element of a settings file: name -> text."""
    return dict(re.findall(r'^<(\w+)>"(.*)"</\1>\r$', xml, re.M))


def reg(*args):
    subprocess.run([wh.WINE_EXEC, "reg", *args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   stdin=subprocess.DEVNULL, timeout=60)


def remembered_answers():
    """The message box's remembered answers: message id -> button."""
    proc = subprocess.run([wh.WINE_EXEC, "reg", "query", APP_KEY + "\\Messages"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, timeout=60)
    rows = re.findall(r"^\s+(-?\d+)\s+REG_DWORD\s+0x([0-9a-fA-F]+)", proc.stdout.decode("cp1252"), re.M)
    return {name: int(value, 16) for name, value in rows}


class KestrovaTestCase(unittest.TestCase):
    """Each test starts with an empty data folder and no remembered answers."""

    @classmethod
    def setUpClass(cls):
        cls.data = wh.unix_path(wh.windows_env("LOCALAPPDATA") + "\\KestrovaPro")
        cls.table = option_table()
        cls.ids = resource_ids()
        cls.debug_question = message_key(string_table()["IDS_DEBUG_MODE_QUESTION"])

    def setUp(self):
        shutil.rmtree(self.data, ignore_errors=True)
        reg("delete", APP_KEY, "/f")
        self.reports = tempfile.mkdtemp(prefix="kv_reports_")
        self.addCleanup(shutil.rmtree, self.reports, ignore_errors=True)
        self.addCleanup(reg, "delete", APP_KEY, "/f")
        self.addCleanup(shutil.rmtree, self.data, ignore_errors=True)

    # -- the data folder and the settings as a returning user has them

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

    def set_options(self, **options):
        """Sets values in user.xml (made when there is none), as the program would store them."""
        os.makedirs(self.data, exist_ok=True)
        if os.path.exists(self.path("user.xml")):
            xml = self.read("user.xml")
        else:
            xml = "<CURRENT_USER>\r\n<Software>\r\n<Quorvel>\r\n<KestrovaPRO>\r\n" \
                  "</KestrovaPRO>\r\n</Quorvel>\r\n</Software>\r\n</CURRENT_USER>\r\n"
        for key, value in options.items():
            element = '<%s>"%s"</%s>' % (key, value, key)
            xml, found = re.subn(r'^<%s>".*"</%s>(?=\r$)' % (key, key), lambda _: element, xml, flags=re.M)
            if not found:
                xml = xml.replace("</KestrovaPRO>\r\n", element + "\r\n</KestrovaPRO>\r\n")
        with open(self.path("user.xml"), "wb") as f:
            f.write(xml.encode("cp1252"))

    def as_returning_user(self):
        self.set_options(TipDayStartUp="0", RunConfigWizardOnStart="0")
        reg("add", APP_KEY + "\\Messages", "/v", self.debug_question, "/t", "REG_DWORD", "/d", str(IDYES), "/f")

    # -- running the program

    def program(self, *args, raw_tail=None, exe=KESTROVA, env=None):
        """Starts the program; one still running when the test ends (a failed test leaves it
        at a question or a check) is ended then, so that it holds nothing the next test needs,
        such as the global hot keys."""
        full = {"CRASHRPT_REPORT_DIR": wh.winpath(self.reports)}
        full.update(env or {})
        prog = wh.Program(exe, args, raw_tail=raw_tail, env=full, timeout_ms=60000)
        self.addCleanup(self.end_program, prog)
        return prog

    @staticmethod
    def end_program(prog):
        prog.end()
        try:
            prog.exit_code(30)
        except TimeoutError:
            pass

    def main_window(self, prog):
        hwnd = wh.find_window(pid=prog.pid, cls=MAIN_CLASS, timeout_ms=20000, hidden=True)
        self.assertIsNotNone(hwnd, "no main window")
        return hwnd

    def session(self, *args, raw_tail=None, inside=None, exe=KESTROVA):
        """Starts the program, waits for its main window, runs inside(hwnd, program),
        closes the window and returns the exit code."""
        prog = self.program(*args, raw_tail=raw_tail, exe=exe)
        hwnd = self.main_window(prog)
        if inside:
            inside(hwnd, prog)
        wh.close(hwnd)
        return prog.exit_code(60)

    def run_alone(self, *args, raw_tail=None):
        """A run that must end by itself, without a window or a question."""
        return self.program(*args, raw_tail=raw_tail).exit_code(60)

    def dialog(self, prog, title):
        hwnd = wh.find_window(pid=prog.pid, cls="#32770", title=title, timeout_ms=20000)
        self.assertIsNotNone(hwnd, "no dialog " + title)
        return hwnd

    def crash_reporter_calls(self):
        path = os.path.join(self.reports, "calls.log")
        if not os.path.exists(path):
            return []
        with open(path, "rb") as f:
            return [line.split("] ", 1)[1] for line in f.read().decode("cp1252").splitlines()]
