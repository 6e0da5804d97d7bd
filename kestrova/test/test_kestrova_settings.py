"""Kestrova.exe started by a returning user whose user.xml was damaged or written by
another program: the program starts, keeps a damaged file aside as user.xml.bad and
writes a whole user.xml at exit; a file it can neither read nor keep aside stays as it
is, and the user is told; a start whose OLE cannot start ends quietly.

The returning user's settings (no tip of the day, no configuration wizard) come first in
each file, so that they are read whole before the damage that follows them."""
import os
import re
import shutil
import tempfile
import unittest

import winharness as wh
from kvsession import APP_KEY, IDCANCEL, IDOK, IDYES, KESTROVA, KestrovaTestCase, reg

HEAD = ('<CURRENT_USER>\r\n<Software>\r\n<Quorvel>\r\n<KestrovaPRO>\r\n<TipDayStartUp>"0"</TipDayStartUp>\r\n'
        '<RunConfigWizardOnStart>"0"</RunConfigWizardOnStart>\r\n')
TAIL = '</KestrovaPRO>\r\n</Quorvel>\r\n</Software>\r\n</CURRENT_USER>\r\n'


def read_settings(data):
    """The tree of a settings file, read by rules of its own: {name: value or subtree}.
    Raises ValueError for anything but whole elements, one a line."""
    root, stack = None, []
    lines = data.split(b"\r\n")
    if lines[-1] != b"":
        raise ValueError("no line end at the end")
    for line in lines[:-1]:
        value = re.fullmatch(rb'<([^<>/][^<>]*)>"(.*)"</\1>', line, re.S)
        if value and stack:
            stack[-1][value.group(1)] = value.group(2)
        elif re.fullmatch(rb"<[^<>/][^<>]*>", line):
            node = {}
            if stack:
                stack[-1][line[1:-1]] = node
            elif root is None:
                root = node
            else:
                raise ValueError("a second outer element")
            stack.append(node)
        elif re.fullmatch(rb"</[^<>]+>", line) and stack:
            stack.pop()
        else:
            raise ValueError("not an element line: %r" % line[:80])
    if stack or root is None:
        raise ValueError("elements left open")
    return root


class KestrovaSettingsTest(KestrovaTestCase):
    def setUp(self):
        super().setUp()
        os.makedirs(self.data)
        # The debug-mode question at exit was told to stop asking.
        reg("add", APP_KEY + "\\Messages", "/v", self.debug_question, "/t", "REG_DWORD", "/d", str(IDYES), "/f")

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)

    def read_bytes(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def log(self):
        return self.read("Kestrova.log")

    def options(self, tree):
        return tree[b"Software"][b"Quorvel"][b"KestrovaPRO"]

    def test_damaged_and_foreign_files(self):
        deep = b"<d>" * 100000 + b'"bottom"' + b"</d>" * 100000
        keys = b"".join(b'<Key%d>"%d"</Key%d>\r\n' % (n, n, n) for n in range(100000))
        cases = [
            # name, file, read whole
            ("nested 100,000 levels deep", HEAD.encode() + deep + TAIL.encode(), False),
            ("100,000 keys", HEAD.encode() + keys + TAIL.encode(), True),
            ("cut inside a value", HEAD.encode() + b'<FileCount>"12', False),
            ("names with markup, escaped by another writer",
             HEAD.encode() + b'<Tom&amp;Jerry>"&lt;b&gt;"</Tom&amp;Jerry>\r\n<a&gt;b>"x"</a&gt;b>\r\n' + TAIL.encode(),
             True),
            ("UTF-16", ("\ufeff" + HEAD + TAIL).encode("utf-16-le"), False),
        ]
        for name, data, whole in cases:
            with self.subTest(name):
                for leftover in os.listdir(self.data):
                    os.remove(self.path(leftover))
                self.write("user.xml", data)
                if name == "UTF-16":
                    # Nothing of it is read: the defaults bring the tip of the day and the
                    # configuration wizard, and the main window is not closed under them.
                    prog = self.program()
                    wh.click(self.dialog(prog, "Tip of the Day"), IDOK)
                    wh.click(self.dialog(prog, "Configuration Wizard"), IDCANCEL)
                    wh.close(self.main_window(prog))
                    self.assertEqual(prog.exit_code(60), 0)
                else:
                    self.assertEqual(self.session(), 0)
                self.assertEqual(os.path.exists(self.path("user.xml.bad")), not whole)
                if not whole:
                    self.assertEqual(self.read_bytes("user.xml.bad"), data)
                    self.assertRegex(self.log(), r"Could not read .*\\user\.xml: kept as .*\\user\.xml\.bad\r\n")
                self.assertFalse(os.path.exists(self.path("user.xml.reading")))
                saved = self.options(read_settings(self.read_bytes("user.xml")))
                self.assertIn(b"TraceLevel", saved)
                if name != "UTF-16":
                    self.assertEqual(saved[b"TipDayStartUp"], b"0")
                if name == "100,000 keys":
                    self.assertEqual(saved[b"Key99999"], b"99999")
                if name.startswith("names"):
                    self.assertEqual(saved[b"Tom&amp;Jerry"], b"&lt;b&gt;")
                    self.assertIn(b"a&gt;b", saved)

    def test_start_that_ended_while_reading_leaves_the_file_aside(self):
        # The copy a start makes before it reads the file, left behind by a start that
        # ended while reading: the next start reads the defaults instead.
        data = HEAD.encode() + b'<FileCount>"7"</FileCount>\r\n' + TAIL.encode()
        self.write("user.xml", data)
        self.write("user.xml.reading", data)
        prog = self.program()
        # With the defaults the tip of the day and the configuration wizard come.
        wh.click(self.dialog(prog, "Tip of the Day"), IDOK)
        wh.click(self.dialog(prog, "Configuration Wizard"), IDCANCEL)
        wh.close(self.main_window(prog))
        self.assertEqual(prog.exit_code(60), 0)
        self.assertEqual(self.read_bytes("user.xml.bad"), data)
        self.assertFalse(os.path.exists(self.path("user.xml.reading")))
        self.assertEqual(self.options(read_settings(self.read_bytes("user.xml")))[b"FileCount"], b"1")

    def test_file_that_cannot_be_kept_aside_is_left_as_it_is(self):
        data = HEAD.encode() + b'<FileCount>"7"</FileCount>\r\n<cut'
        self.write("user.xml", data)
        os.makedirs(self.path("user.xml.bad"))  # no copy can take this name
        prog = self.program()
        text = wh.answer_message_box(IDOK, pid=prog.pid, timeout_ms=30000)
        self.assertIn("could not be read whole, and no copy of it could be made", text or "")
        wh.close(self.main_window(prog))
        self.assertEqual(prog.exit_code(60), 0)
        self.assertEqual(self.read_bytes("user.xml"), data)
        log = self.log().split("\r\n")
        self.assertTrue(any(line.endswith("  Not written: the file that is there could not be kept aside") for line in log))
        # What could be read was used.
        self.assertTrue(any(line.endswith("  Name: FileCount, Value: 7") for line in log))

    def test_start_whose_ole_cannot_start_ends_quietly(self):
        folder = tempfile.mkdtemp(prefix="kv_ole_")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        shutil.copy(KESTROVA, folder)
        shutil.copy(os.path.join(wh.BUILD, "testequipment", "crashrpt_mta", "CrashRpt.dll"), folder)
        data = HEAD.encode() + TAIL.encode()
        self.write("user.xml", data)
        prog = self.program(exe=os.path.join(folder, "Kestrova.exe"))
        self.assertEqual(wh.answer_message_box(IDOK, pid=prog.pid, timeout_ms=30000),
                         "Could not initialize the OLE libraries. Kestrova cannot start.")
        self.assertEqual(prog.exit_code(60), 0)
        # Nothing was read, so nothing was written.
        self.assertEqual(self.read_bytes("user.xml"), data)
        self.assertEqual(sorted(os.listdir(self.data)), ["user.xml"])


if __name__ == "__main__":
    unittest.main()
