"""Drives Windows programs of the build under the test run's Wine prefix.

Every call goes through winlaunch.exe, which reports exact (also negative) exit
codes and can find windows, read and set control texts and press buttons.
"""
import os
import subprocess
import threading
import time

BUILD = os.environ.get("KV_BUILD", "")
BIN = os.environ.get("KV_BIN", os.path.join(BUILD, "bin"))
WINE_EXEC = os.path.join(BUILD, "wine-exec")
LAUNCHER = os.path.join(BIN, "winlaunch.exe")


def winpath(unix_path):
    """The Windows form (Z:\\...) of an absolute Unix path."""
    return "Z:" + os.path.abspath(unix_path).replace("/", "\\")


def unix_path(windows_path):
    """The Unix path of a Windows path in the test run's prefix."""
    proc = subprocess.run([WINE_EXEC, "winepath", "-u", windows_path], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, timeout=60, check=True)
    return proc.stdout.decode("utf-8").strip()


def windows_env(name):
    """The value of an environment variable as Windows programs of the prefix see it."""
    proc = subprocess.run([WINE_EXEC, "cmd", "/c", "echo", "%" + name + "%"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, timeout=60, check=True)
    return proc.stdout.decode("cp1252").strip()


def launcher(*args, timeout=60):
    """Runs one winlaunch verb; returns (status, stdout text)."""
    proc = subprocess.run([WINE_EXEC, LAUNCHER, *map(str, args)], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, timeout=timeout)
    return proc.returncode, proc.stdout.decode("cp1252", "replace").replace("\r\n", "\n")


class Program:
    """A Windows program started through the launcher; exit_code() waits for its end."""

    def __init__(self, program, args=(), raw_tail=None, cwd=None, timeout_ms=None, env=None):
        cmd = [WINE_EXEC, LAUNCHER, "run"]
        if timeout_ms is not None:
            cmd += ["-t", str(timeout_ms)]
        if cwd is not None:
            cmd += ["-d", winpath(cwd)]
        if raw_tail is not None:
            cmd += ["-l", raw_tail]
        cmd.append(program if program[1:2] == ":" else winpath(program))
        if raw_tail is None:
            cmd += list(map(str, args))
        full_env = dict(os.environ)
        if env:
            full_env.update(env)
        self.proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     stdin=subprocess.DEVNULL, env=full_env)
        self.pid = None
        self.lines = []
        self._code = None
        self._done = threading.Event()
        self._started = threading.Event()
        threading.Thread(target=self._read, daemon=True).start()
        self._started.wait(60)

    def _read(self):
        for raw in self.proc.stdout:
            line = raw.decode("cp1252", "replace").rstrip("\r\n")
            if line.startswith("pid="):
                self.pid = int(line[4:])
                self._started.set()
            elif "exit=" in line and self._exit_value(line) is not None:
                # The program may leave its last line open (a "\r" progress line): the
                # launcher's report then follows on the same line.
                head, value = self._exit_value(line)
                if head:
                    self.lines.append(head)
                self._code = None if value == "timeout" else int(value)
            else:
                self.lines.append(line)
        self.proc.stdout.close()
        self.proc.wait()
        self._started.set()
        self._done.set()

    @staticmethod
    def _exit_value(line):
        at = line.rfind("exit=")
        value = line[at + 5:]
        if value == "timeout" or value.lstrip("-").isdigit():
            return line[:at], value
        return None

    def running(self):
        """True until the program has ended."""
        return not self._done.is_set()

    def end(self):
        """Ends a program that is still running (by its id), as a test's clean-up."""
        if self.running() and self.pid:
            launcher("kill", self.pid, 1)

    def exit_code(self, timeout=120):
        """The program's exact exit code; None when it was killed on the launcher's timeout."""
        if not self._done.wait(timeout):
            raise TimeoutError("program did not end")
        return self._code


def run(program, args=(), **kw):
    """Starts a program, waits for it and returns its exact exit code."""
    timeout = kw.pop("timeout", 120)
    return Program(program, args, **kw).exit_code(timeout)


def find_window(pid=None, cls=None, title=None, timeout_ms=10000, hidden=False):
    args = ["find", "-t", timeout_ms] + (["-h", 1] if hidden else [])
    if pid:
        args += ["-p", pid]
    if cls:
        args += ["-c", cls]
    if title:
        args += ["-n", title]
    status, out = launcher(*args, timeout=timeout_ms / 1000 + 30)
    return out.strip() if status == 0 else None


def window_text(hwnd, ctrl_id=None):
    args = ["text", hwnd] + ([ctrl_id] if ctrl_id is not None else [])
    status, out = launcher(*args)
    return out.rstrip("\n") if status == 0 else None


def children(hwnd):
    return launcher("children", hwnd)[1].splitlines()


def listed(hwnd, ctrl_id=None):
    """A list box's or combo box's items as (text, selected) pairs."""
    args = ["listed", hwnd] + ([ctrl_id] if ctrl_id is not None else [])
    status, out = launcher(*args)
    if status != 0:
        return None
    return [(line[:-2], True) if line.endswith(" *") else (line, False) for line in out.splitlines()]


def click(hwnd, ctrl_id):
    return launcher("click", hwnd, ctrl_id)[0] == 0


def set_text(hwnd, ctrl_id, text):
    return launcher("settext", hwnd, ctrl_id, text)[0] == 0


def command(hwnd, cmd_id):
    return launcher("command", hwnd, cmd_id)[0] == 0


def post(hwnd, message, wparam=0, lparam=0):
    """Posts a window message (numbers as Windows takes them)."""
    return launcher("post", hwnd, message, wparam, lparam)[0] == 0


def close(hwnd):
    return launcher("close", hwnd)[0] == 0


def answer_message_box(button_id, pid=None, timeout_ms=10000):
    """Presses a button of the next message box; returns its text, None when none came."""
    args = ["answer", "-t", timeout_ms] + (["-p", pid] if pid else []) + [button_id]
    status, out = launcher(*args, timeout=timeout_ms / 1000 + 30)
    return out.rstrip("\n") if status == 0 else None


class Listener:
    """A hidden top-level window with a caption, collecting the messages posted to it.

    count: close the window after that many messages; quit_on: close it when a message
    carries that wParam. messages() gives the (wParam, lParam) pairs so far.
    """

    def __init__(self, title, message=1139, count=None, quit_on=None, timeout_ms=60000):
        cmd = [WINE_EXEC, LAUNCHER, "listen", "-t", str(timeout_ms), "-m", str(message)]
        if count is not None:
            cmd += ["-c", str(count)]
        if quit_on is not None:
            cmd += ["-q", str(quit_on)]
        cmd.append(title)
        self.proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     stdin=subprocess.DEVNULL)
        self._messages = []
        self._ready = threading.Event()
        self._closed = threading.Event()
        threading.Thread(target=self._read, daemon=True).start()
        if not self._ready.wait(60):
            raise TimeoutError("listener window did not come up")

    def _read(self):
        for raw in self.proc.stdout:
            line = raw.decode("cp1252", "replace").strip()
            if line == "ready":
                self._ready.set()
            elif line.startswith("msg="):
                w, l = line[4:].split()
                self._messages.append((int(w), int(l)))
            elif line == "closed":
                self._closed.set()
        self._ready.set()
        self._closed.set()

    def messages(self):
        return list(self._messages)

    def wait_closed(self, timeout=60):
        self._closed.wait(timeout)
        self.proc.wait(timeout)
        return self.messages()

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()


def rect(hwnd):
    """The window's screen rectangle (left, top, right, bottom), None when there is none."""
    status, out = launcher("rect", hwnd)
    return tuple(int(v) for v in out.split()) if status == 0 else None


def descendant(hwnd, ctrl_id):
    """The handle of the first window below hwnd, at any depth, with that control id."""
    status, out = launcher("descendant", hwnd, ctrl_id)
    return out.strip() if status == 0 else None


def state(hwnd, ctrl_id=None):
    """{"visible": 0|1, "enabled": 0|1, "checked": 0|1|2} of a window or a descendant control."""
    args = ["state", hwnd] + ([ctrl_id] if ctrl_id is not None else [])
    status, out = launcher(*args)
    if status != 0:
        return None
    return {key: int(value) for key, value in (item.split("=") for item in out.split())}


def tree_items(hwnd, ctrl_id=None):
    """A tree view's items in display order as (depth, text, selected) tuples."""
    args = ["tree", hwnd] + ([ctrl_id] if ctrl_id is not None else [])
    status, out = launcher(*args)
    if status != 0:
        return None
    items = []
    for line in out.splitlines():
        text = line.lstrip(" ")
        depth = (len(line) - len(text)) // 2
        selected = text.endswith(" *")
        items.append((depth, text[:-2] if selected else text, selected))
    return items


def tree_select(hwnd, ctrl_id, text):
    """Selects the item with that text in a tree view below hwnd (the program is notified)."""
    return launcher("treeselect", hwnd, ctrl_id, text)[0] == 0


def select(hwnd, ctrl_id, text):
    """Chooses the entry with that text in a combo or list box below hwnd (the program is notified)."""
    return launcher("select", hwnd, ctrl_id, text)[0] == 0


def wait_for(predicate, timeout=60):
    """True once the predicate holds (polled every 0.1 s), False when the time is up."""
    end = time.time() + timeout
    while time.time() < end:
        if predicate():
            return True
        time.sleep(0.1)
    return bool(predicate())


def items(hwnd, ctrl_id):
    """The entries of a combo or list box below hwnd, in their order."""
    status, out = launcher("items", hwnd, ctrl_id)
    return out.splitlines() if status == 0 else None


def parent(hwnd):
    """The handle of a window's parent, or None."""
    status, out = launcher("parent", hwnd)
    return out.strip() if status == 0 else None


def screenshot(hwnd, path):
    """Saves a picture of a window as it is on the test run's screen (PNG, by the file's name)."""
    r = rect(hwnd)
    return r is not None and screenshot_area(r, path)


def screenshot_area(area, path):
    """Saves a picture of a screen rectangle (left, top, right, bottom)."""
    left, top, right, bottom = area
    geometry = "%dx%d+%d+%d" % (right - left, bottom - top, max(left, 0), max(top, 0))
    proc = subprocess.run(["import", "-window", "root", "-crop", geometry, "+repage", path],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    return proc.returncode == 0 and os.path.exists(path)


def copydata(hwnd, wparam, data, text=None, raw=None, count=1):
    """Sends WM_COPYDATA from another process: the argument as text (with its zero byte), as
    raw bytes (no terminator) or none; returns the window's answer to the last of count."""
    argument = ["-t", text] if text is not None else ["-x", raw.hex()] if raw is not None else ["-e"]
    status, out = launcher("copydata", "-n", count, hwnd, wparam, data, *argument, timeout=60 + count)
    if status != 0 or not out.startswith("result="):
        return None
    return int(out.strip()[7:])


def test_outputs(name):
    """A path for a file a test leaves for people to look at: the build folder's test-outputs."""
    folder = os.path.join(BUILD, "test-outputs")
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, name)
