"""A real FTP server of Debian's (pyftpdlib) on 127.0.0.1 for the tests.

    with FtpServer(root, user="kestrova", password="pass word") as server:
        ... ftp://127.0.0.1:<server.port>/ ...
        server.commands()   # [("TYPE", "I"), ("STOR", "movie.swf"), ...]

The server runs in a process of its own (/usr/bin/python3, which sees Debian's Python
packages). drop_after=N closes the whole session (control and data connection) once a
STOR has received N bytes, as a server that goes away mid-transfer; rate=B slows every
transfer to about B bytes a second, so that a test can stop one on its way.
"""
import argparse
import os
import socket
import subprocess
import sys
import tempfile
import threading
import time


class FtpServer:
    def __init__(self, root, user="kestrova", password="pass word", drop_after=None, rate=None):
        self.root, self.user, self.password = root, user, password
        os.makedirs(root, exist_ok=True)
        # One log of received commands per server, beside its root (several servers may share
        # a root).
        handle, self.log_path = tempfile.mkstemp(suffix=".ftplog", dir=os.path.dirname(os.path.abspath(root)))
        os.close(handle)
        args = ["/usr/bin/python3", os.path.abspath(__file__), "--root", root, "--user", user,
                "--password", password, "--log", self.log_path]
        if drop_after is not None:
            args += ["--drop-after", str(drop_after)]
        if rate is not None:
            args += ["--rate", str(rate)]
        self.proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     stdin=subprocess.DEVNULL)
        line = self.proc.stdout.readline().decode().strip()
        if not line.startswith("port="):
            self.proc.kill()
            raise RuntimeError("the FTP server did not start: %r" % line)
        self.port = int(line[5:])

    def url(self, folder=""):
        return "ftp://127.0.0.1:%d/%s" % (self.port, folder)

    def commands(self):
        """The commands the server received so far, as (verb, argument); passwords masked."""
        if not os.path.exists(self.log_path):
            return []
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return [tuple((line.rstrip("\n") + " ").split(" ", 1)) for line in f if line.strip()]

    def wait_for(self, verb, timeout=30):
        """Waits until the server has received a command; its argument, None on time-out."""
        end = time.time() + timeout
        while time.time() < end:
            for v, arg in self.commands():
                if v == verb:
                    return arg.strip()
            time.sleep(0.05)
        return None

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.proc.stdout.close()
        if os.path.exists(self.log_path):
            os.remove(self.log_path)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def serve(args):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import ActiveDTP, FTPHandler, ThrottledDTPHandler
    from pyftpdlib.servers import FTPServer

    log = open(args.log, "a", encoding="utf-8")

    class Transfer(ThrottledDTPHandler):
        read_limit = args.rate or 0
        write_limit = args.rate or 0
        received = 0

        def recv(self, buffer_size):
            chunk = super().recv(buffer_size)
            if args.drop_after is not None and self.receive and chunk:
                self.received += len(chunk)
                if self.received >= args.drop_after:
                    log.write("DROP %d\n" % self.received)
                    log.flush()
                    self.cmd_channel.close()
                    return b""
            return chunk

    class ActiveTransfer(ActiveDTP):
        def create_socket(self, family=socket.AF_INET, type=socket.SOCK_STREAM):
            super().create_socket(family, type)
            # A slow server also takes little at a time (its window stays small from the
            # start), so that the client's writes wait for it instead of filling large socket
            # buffers at once.
            if args.rate:
                self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 8192)

    class Commands(FTPHandler):
        dtp_handler = Transfer
        active_dtp = ActiveTransfer

        def pre_process_command(self, line, cmd, arg):
            log.write("%s %s\n" % (cmd, "******" if cmd == "PASS" else arg or ""))
            log.flush()
            super().pre_process_command(line, cmd, arg)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    Commands.authorizer = authorizer
    Commands.banner = "test server ready"
    # Active transfers come back to the client on 127.0.0.1 as well.
    Commands.permit_foreign_addresses = False
    server = FTPServer(("127.0.0.1", 0), Commands)
    print("port=%d" % server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--drop-after", type=int)
    parser.add_argument("--rate", type=int)
    serve(parser.parse_args())
    sys.exit(0)
