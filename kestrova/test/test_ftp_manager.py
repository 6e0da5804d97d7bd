"""The FTP upload manager end to end, on its own as the program opens it, against real FTP
servers (pyftpdlib) on 127.0.0.1 started by the test with a user and a password.

A movie, its page and the player go up and are checked byte for byte on the server's side,
each in the transfer type of its extension; a wrong password, a missing folder, a server
that goes away during a transfer and a stop each give their message and leave no partial
file; the session list survives a restart in user.xml with the password stored protected;
a damaged list opens as no session."""
import os
import re
import shutil
import tempfile
import time
import unittest

import winharness as wh
from ftpserver import FtpServer

APP = os.path.join(wh.BIN, "kv_ftp_manager_app.exe")
USER, PASSWORD = "kestrova", "s3cret pass"
IDOK, IDCANCEL, IDYES, IDNO = 1, 2, 6, 7
SOURCES, ADD, REMOVE, TARGETS, SESSIONS = 1000, 1001, 1002, 1003, 1004
NEW, EDIT, DELETE, START, STATUS = 1007, 1008, 1009, 1011, 1012
NAME, FTP_PATH, HTTP_PATH, USER_NAME, USER_PASSWORD = 1010, 1004, 1007, 1102, 1009
LB_SETCURSEL, LB_SETSEL = 0x186, 0x185
MARKER = b"\x01KVDP1:"


def archive_strings(data, pos, count):
    """count strings of the framework archive's layout from pos; (strings, next pos)."""
    out = []
    for _ in range(count):
        n = data[pos]
        pos += 1
        if n == 0xFF:
            n = int.from_bytes(data[pos:pos + 2], "little")
            pos += 2
        out.append(data[pos:pos + n])
        pos += n
    return out, pos


def stored_sessions(text):
    """The sessions of an option text: lists of five byte strings."""
    data = bytes.fromhex(text)
    count = int.from_bytes(data[:4], "little", signed=True)
    pos, sessions = 4, []
    for _ in range(count):
        fields, pos = archive_strings(data, pos, 5)
        sessions.append(fields)
    return sessions


class FtpManagerTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="kv_ftpmgr_")
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        self.data = os.path.join(self.work, "data")
        os.makedirs(self.data)
        self.root = os.path.join(self.work, "server")
        os.makedirs(os.path.join(self.root, "movies"))

    # -- surroundings

    def server(self, **kw):
        server = FtpServer(self.root, USER, PASSWORD, **kw)
        self.addCleanup(server.stop)
        return server

    def local(self, name, data):
        path = os.path.join(self.work, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def on_server(self, name):
        path = os.path.join(self.root, "movies", name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def options(self):
        with open(os.path.join(self.data, "user.xml"), encoding="cp1252") as f:
            return dict(re.findall(r'^<(\w+)>"(.*)"</\1>\r?$', f.read(), re.M))

    def set_option(self, key, value):
        path = os.path.join(self.data, "user.xml")
        with open(path, encoding="cp1252", newline="") as f:
            xml = f.read()
        xml = re.sub(r'<%s>".*"</%s>' % (key, key), lambda _: '<%s>"%s"</%s>' % (key, value, key), xml)
        with open(path, "w", encoding="cp1252", newline="") as f:
            f.write(xml)

    # -- the dialog

    def start(self, *sources):
        self.prog = wh.Program(APP, [wh.winpath(self.data)] + [wh.winpath(s) for s in sources])
        self.addCleanup(self.prog.end)
        self.dlg = wh.find_window(pid=self.prog.pid, title="FTP Manager", timeout_ms=20000)
        self.assertIsNotNone(self.dlg, "no FTP Manager")
        return self.dlg

    def end(self, button=IDOK):
        wh.click(self.dlg, button)
        return self.prog.exit_code(60)

    def answer(self, button, title="Kestrova PRO"):
        """Presses a button of the next message box; its text."""
        status, out = wh.launcher("answer", "-t", 20000, "-p", self.prog.pid, "-n", title, button, timeout=60)
        self.assertEqual(status, 0, "no message box")
        return out.rstrip("\n")

    def session_dialog(self, button, title, fields):
        wh.click(self.dlg, button)
        box = wh.find_window(pid=self.prog.pid, title=title)
        self.assertIsNotNone(box, title)
        for ctrl, text in fields.items():
            wh.set_text(box, ctrl, text)
        wh.click(box, IDOK)
        self.wait(lambda: wh.find_window(pid=self.prog.pid, title=title, timeout_ms=0) is None)

    def new_session(self, name, ftp, http="http://www.example.com/movies", password=PASSWORD):
        self.session_dialog(NEW, "New Connection", {NAME: name, FTP_PATH: ftp, HTTP_PATH: http, USER_NAME: USER,
                                                    USER_PASSWORD: password})

    def select(self, ctrl, index):
        wh.post(wh.launcher("descendant", self.dlg, ctrl)[1].strip(), LB_SETCURSEL, index, 0)

    def items(self, ctrl):
        return wh.listed(self.dlg, ctrl)

    def status(self):
        return wh.window_text(self.dlg, STATUS)

    def wait(self, predicate, timeout=30):
        end = time.time() + timeout
        while time.time() < end:
            if predicate():
                return True
            time.sleep(0.1)
        self.fail("waited in vain")

    def upload(self):
        wh.click(self.dlg, START)
        self.wait(lambda: self.status() in ("Done.", "Aborted."), 60)
        return self.status()

    # -- the tests

    def test_movie_page_and_player_go_up_by_their_transfer_types_and_the_list_survives_a_restart(self):
        server = self.server()
        movie = self.local("demo.swf", os.urandom(70000) + b"\r\n\r\n")
        page = self.local("demo.swf.html", b"".join(b"<p>line %d</p>\r\n" % i for i in range(900)))
        with open(os.path.join(wh.BIN, "swfplayer.swf"), "rb") as f:
            player = self.local("swfplayer.swf", f.read())
        readme = self.local("README", b"no extension\r\n")
        notes = self.local("notes.TXT", b"upper-case extension\r\n")
        self.start(movie, page, player, readme, notes, movie, os.path.join(self.work, "missing.swf"))
        with open(os.path.join(self.data, "added.txt")) as f:
            self.assertEqual(f.read().split(), ["1", "1", "1", "1", "1", "0", "0"])
        self.assertEqual(self.status(), "Disconnected.")
        self.new_session("Other", "ftp://127.0.0.1:%d/" % server.port)
        # No scheme and no "/" at the ends: both are put in.
        self.new_session("Test Server", "127.0.0.1:%d/movies" % server.port, "http://www.example.com/movies")
        self.assertEqual(self.items(SESSIONS), [("Other", False), ("Test Server", True)])
        self.assertEqual(self.upload(), "Done.")
        names = ["demo.swf", "demo.swf.html", "swfplayer.swf", "README", "notes.TXT"]
        self.assertEqual(self.items(TARGETS), [("http://www.example.com/movies/" + n, False) for n in names])
        for path, ascii_mode in ((movie, False), (page, True), (player, False), (readme, False), (notes, True)):
            with open(path, "rb") as f:
                data = f.read()
            self.assertEqual(self.on_server(os.path.basename(path)),
                             data.replace(b"\r\n", b"\n") if ascii_mode else data, path)
        stores = [v for v, a in server.commands() if v in ("TYPE", "STOR")]
        args = [a.strip() for v, a in server.commands() if v in ("TYPE", "STOR")]
        types = [args[i - 1] for i, v in enumerate(stores) if v == "STOR"]
        self.assertEqual(types, ["I", "A", "I", "I", "A"])
        self.assertEqual(self.end(IDOK), IDOK)

        options = self.options()
        self.assertEqual(options["FtpSession"], "Test Server")
        sessions = stored_sessions(options["FtpSessionArray"])
        self.assertEqual([s[:4] for s in sessions],
                         [[b"Other", b"ftp://127.0.0.1:%d/" % server.port, b"http://www.example.com/movies", b"kestrova"],
                          [b"Test Server", b"127.0.0.1:%d/movies" % server.port, b"http://www.example.com/movies",
                           b"kestrova"]])
        for s in sessions:
            self.assertTrue(s[4].startswith(MARKER), s[4])
        for name in ("user.xml", "Kestrova.log"):
            with open(os.path.join(self.data, name), "rb") as f:
                text = f.read()
            self.assertNotIn(PASSWORD.encode(), text, name)
            self.assertNotIn(PASSWORD.encode().hex().encode(), text, name)

        # Again, with the stored name in other letters: the session is found, its password
        # read back; an existing file kept (its target still listed), another overwritten.
        self.set_option("FtpSession", "TEST SERVER")
        page2 = self.local("demo.swf.html", b"<p>new page</p>\r\n")
        self.start(movie, page2)
        self.assertEqual(self.items(SESSIONS), [("Other", False), ("Test Server", True)])
        wh.click(self.dlg, START)
        self.assertEqual(self.answer(IDNO), 'File: ""demo.swf"" already exists. Do you want to overwrite it?')
        self.assertEqual(self.answer(IDYES), 'File: ""demo.swf.html"" already exists. Do you want to overwrite it?')
        self.wait(lambda: self.status() == "Done.")
        self.assertEqual(self.items(TARGETS), [("http://www.example.com/movies/demo.swf", False),
                                               ("http://www.example.com/movies/demo.swf.html", False)])
        self.assertEqual(self.on_server("demo.swf.html"), b"<p>new page</p>\n")
        with open(movie, "rb") as f:
            self.assertEqual(self.on_server("demo.swf"), f.read())
        self.assertEqual(self.end(IDOK), IDOK)
        self.assertEqual(self.options()["FtpSession"], "Test Server")

    def test_failures_and_a_stop_give_their_message_and_leave_no_partial_file(self):
        server = self.server()
        dropping = self.server(drop_after=300000)
        slow = self.server(rate=400000)
        big = self.local("big.swf", os.urandom(6000000))
        after = self.local("after.swf", b"never sent")
        self.start(big, after)
        self.new_session("wrong password", "127.0.0.1:%d/movies" % server.port, password="wrong")
        self.new_session("missing folder", "127.0.0.1:%d/nowhere" % server.port)
        self.new_session("dropping", "127.0.0.1:%d/movies" % dropping.port)
        self.new_session("slow", "127.0.0.1:%d/movies" % slow.port)
        self.new_session("no folder", "")

        self.select(SESSIONS, 0)
        wh.click(self.dlg, START)
        text = self.answer(IDOK)
        self.assertTrue(text and "Internet error" not in text, text)
        self.select(SESSIONS, 1)
        wh.click(self.dlg, START)
        self.assertEqual(self.answer(IDOK), "Connection error.")
        self.select(SESSIONS, 4)
        wh.click(self.dlg, START)
        self.assertEqual(self.answer(IDOK), "An invalid argument was encountered.")

        self.select(SESSIONS, 2)
        wh.click(self.dlg, START)
        self.assertTrue(self.answer(IDOK))  # the transfer's own words
        self.wait(lambda: self.status() == "Aborted.")
        self.assertEqual(wh.window_text(self.dlg, START), "Start...")
        self.assertEqual(self.items(TARGETS), [])
        self.assertIn("DROP", [v for v, _ in dropping.commands()])
        self.wait(lambda: self.on_server("big.swf") is None)

        self.select(SESSIONS, 3)
        wh.click(self.dlg, START)
        self.assertEqual(slow.wait_for("STOR"), "big.swf")
        self.wait(lambda: (self.on_server("big.swf") or b"") != b"")
        self.assertEqual(wh.window_text(self.dlg, START), "Stop")
        self.assertIn("enabled=0", wh.launcher("state", self.dlg, NEW)[1])  # locked while it runs
        wh.click(self.dlg, START)
        # What the sockets hold already still reaches the server before the file is taken
        # off again.
        self.wait(lambda: self.status() == "Aborted.", 60)
        self.assertEqual(self.items(TARGETS), [])
        self.wait(lambda: self.on_server("big.swf") is None)
        self.assertIsNone(self.on_server("after.swf"))

        # Cancel during an upload stops it first and then closes the dialog.
        wh.click(self.dlg, START)
        self.wait(lambda: (self.on_server("big.swf") or b"") != b"")
        wh.click(self.dlg, IDCANCEL)
        self.assertEqual(self.prog.exit_code(90), IDCANCEL)
        self.assertIsNone(self.on_server("big.swf"))
        self.assertEqual(self.options().get("FtpSessionArray", ""), "")

    def test_sessions_are_edited_and_a_damaged_list_opens_as_none(self):
        server = self.server()
        self.start()
        self.new_session("A", "127.0.0.1:%d/movies" % server.port)
        self.new_session("B", "127.0.0.1:%d/movies" % server.port)
        self.select(SESSIONS, 0)
        self.session_dialog(EDIT, "Edit Connection", {NAME: "A2"})
        self.assertEqual(self.items(SESSIONS), [("A2", True), ("B", False)])
        wh.click(self.dlg, DELETE)
        self.wait(lambda: self.items(SESSIONS) == [("B", True)])
        self.assertEqual(self.end(IDOK), IDOK)
        self.assertEqual([s[0] for s in stored_sessions(self.options()["FtpSessionArray"])], [b"B"])

        # Cancel keeps the list as it was.
        self.start()
        self.new_session("C", "127.0.0.1:%d/movies" % server.port)
        self.assertEqual(self.end(IDCANCEL), IDCANCEL)
        self.assertEqual([s[0] for s in stored_sessions(self.options()["FtpSessionArray"])], [b"B"])

        for damaged in ("zz", "01000000ff", "0100000005414243"):
            with self.subTest(damaged):
                self.set_option("FtpSessionArray", damaged)
                self.start()
                self.assertEqual(self.items(SESSIONS), [])
                self.assertEqual(self.end(IDOK), IDOK)
                self.assertEqual(self.options()["FtpSessionArray"], "")


if __name__ == "__main__":
    unittest.main()
