"""The internet classes against a real FTP server on 127.0.0.1 (pyftpdlib): logging in,
folders, searches, remote files written and read in blocks in both transfer types, lines,
whole-file transfers, and the exceptions of a wrong password and of a server that
goes away during a transfer. The files are checked on the server's side."""
import os
import shutil
import tempfile
import unittest

import winharness as wh
from ftpserver import FtpServer

CLIENT = os.path.join(wh.BIN, "kvmfc_ftpclient.exe")
USER, PASSWORD = "kestrova", "pass word"


class FtpClassesTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="kv_inet_")
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        self.root = os.path.join(self.work, "server")
        os.makedirs(os.path.join(self.root, "pub"))

    def server(self, **kw):
        server = FtpServer(self.root, USER, PASSWORD, **kw)
        self.addCleanup(server.stop)
        return server

    def local(self, name, data):
        path = os.path.join(self.work, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def client(self, server, *steps, password=PASSWORD):
        report = os.path.join(self.work, "report.txt")
        if os.path.exists(report):
            os.remove(report)
        wh.run(CLIENT, [wh.winpath(report), "127.0.0.1", server.port, USER, password, *steps], timeout=120)
        with open(report, encoding="cp1252") as f:
            return f.read().splitlines()

    def test_blocks_in_both_transfer_types_arrive_as_the_server_keeps_them(self):
        server = self.server()
        text = b"".join(b"line %d of the page\r\n" % i for i in range(1200))
        data = bytes(range(256)) * 97 + b"\r\n\x00\r"
        page, movie = self.local("page.html", text), self.local("movie.swf", data)
        out = self.client(server, "cd|/pub", "put|%s|page.html|ascii|1000" % wh.winpath(page),
                          "put|%s|movie.swf|binary|4096" % wh.winpath(movie),
                          "get|movie.swf|%s" % wh.winpath(os.path.join(self.work, "back.swf")),
                          "lines|page.html")
        self.assertEqual(out[:5], ["connected", "ok", "put %d" % len(text), "put %d" % len(data),
                                   "get %d" % len(data)])
        with open(os.path.join(self.root, "pub", "page.html"), "rb") as f:
            self.assertEqual(f.read(), text.replace(b"\r\n", b"\n"))  # the server's own line ends
        with open(os.path.join(self.root, "pub", "movie.swf"), "rb") as f:
            self.assertEqual(f.read(), data)
        with open(os.path.join(self.work, "back.swf"), "rb") as f:
            self.assertEqual(f.read(), data)
        self.assertEqual(out[5].split("|"), ["lines"] + ["line %d of the page" % i for i in range(1200)])
        types = [arg.strip() for verb, arg in server.commands() if verb in ("TYPE", "STOR")]
        self.assertEqual(types[types.index("page.html") - 1], "A")
        self.assertEqual(types[types.index("movie.swf") - 1], "I")

    def test_folders_searches_and_whole_files(self):
        server = self.server()
        with open(os.path.join(self.root, "pub", "a.swf"), "wb") as f:
            f.write(b"x" * 1234)
        src = self.local("local.bin", b"whole file\x00\xff" * 50)
        out = self.client(server, "pwd", "cd|/missing", "mkdir|/pub/new", "cd|/pub/new", "pwd",
                          "putfile|%s|b.bin" % wh.winpath(src), "find|*", "find|/pub/*.swf", "find|none.txt",
                          "mv|b.bin|c.bin", "getfile|c.bin|%s" % wh.winpath(os.path.join(self.work, "c.bin")),
                          "rm|c.bin", "rm|c.bin", "cd|/pub", "rmdir|new")
        url = "ftp://127.0.0.1:%d/pub/" % server.port
        self.assertEqual(out[:6], ["connected", "pwd /", out[2], "ok", "ok", "pwd /pub/new"])
        self.assertTrue(out[2].startswith("failed"))
        self.assertEqual(out[6], "ok")
        self.assertEqual(out[7], "find|b.bin 600 file " + url + "new/b.bin")
        self.assertEqual(out[8], "find|a.swf 1234 file " + url + "a.swf")
        self.assertEqual(out[9], "find")
        self.assertEqual(out[10:13], ["ok", "ok", "ok"])
        self.assertTrue(out[13].startswith("failed"))  # already gone
        self.assertEqual(out[14:], ["ok", "ok"])
        with open(os.path.join(self.work, "c.bin"), "rb") as f:
            self.assertEqual(f.read(), b"whole file\x00\xff" * 50)
        self.assertFalse(os.path.exists(os.path.join(self.root, "pub", "new")))

    def test_a_wrong_password_throws_with_the_system_text(self):
        server = self.server()
        out = self.client(server, "pwd", password="wrong")
        self.assertEqual(len(out), 1)
        self.assertRegex(out[0], r"^exception 120(03|14|15): .+")
        self.assertNotIn("Internet error", out[0])  # words, not a bare number

    def test_a_server_that_goes_away_during_a_transfer_throws(self):
        server = self.server(drop_after=100000)
        movie = self.local("big.swf", os.urandom(2000000))
        out = self.client(server, "put|%s|big.swf|binary|10240" % wh.winpath(movie), "pwd")
        self.assertEqual(out[0], "connected")
        self.assertTrue(out[1].startswith("exception "), out)
        self.assertIn("DROP", [verb for verb, _ in server.commands()])


if __name__ == "__main__":
    unittest.main()
