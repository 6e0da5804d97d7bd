"""Kestrova's start-up beside the least window program; see run.sh.

Timing runs: Kestrova.exe, as a returning user has it (no tip of the day, no configuration
wizard, no splash screen, the debug-mode question answered for good), and the least window
program start alternately through startbench.exe, which notes the moment before
CreateProcess and the moment the main window is visible, and closes the window at once.
The medians of both and their ratio are printed.

The breakdown: the steps of Kestrova's start-up are cut at lines the program traces, on
the program's own time stamps. Kestrova.log of each timing run gives every step from the
log's set-up on; what comes before the log file is open comes from traced runs, in which
startbench acts as the program's debugger and receives every line the program writes to
the debugger output, and every library it loads. The close that startbench posts when the
window shows is handled once start-up has given the message loop its turn: that moment is
the end of start-up."""
import os
import re
import statistics
import subprocess
import sys

import winharness as wh
from kvsession import APP_KEY, IDYES, LINE, MAIN_CLASS, message_key, reg, string_table

BUILD = os.environ["KV_BUILD"]
BIN = os.path.join(BUILD, "bin")
LAUNCH = os.path.join(BIN, "startbench.exe")
# Another build of the program (one kept from before a change) may be named in KV_STARTUP_PROGRAM.
KESTROVA = os.environ.get("KV_STARTUP_PROGRAM") or os.path.join(BIN, "Kestrova.exe")
LEAST = os.path.join(BIN, "leastwnd.exe")
LEAST_CLASS = "KvLeastWindow"
STAMP = re.compile(r"^(\d\d):(\d\d):(\d\d):(\d{3})\.(\d{3}) ")
DAY = 86400 * 1000000

# The steps of start-up, each beginning at the first line that begins with its text.
# "created" is the moment before CreateProcess, "visible" the window's, "closing" the end.
STEPS = [
    ("process: libraries of the import table, static objects", "created"),
    ("crash reporter, OLE, names, settings file read", "[CFastCmdLine::Parse]"),
    ("log set-up: backups, channel files", "[BackupLogs]"),
    ("options read, command line", "[COptions::Load]"),
    ("options and system report into the log", "[COptions::TraceAllOptions]"),
    ("path generator", "  Initializing Path Generator..."),
    ("recorder object", "  Creating QVRecorder object..."),
    ("kit managers, document template", "  Initializing BCGControlBar managers..."),
    ("document, main frame's window class", "  Processing command line options/commands..."),
    ("main frame: bars, view window, alarms", "[CMainFrame::OnCreate]"),
    ("view: page tree and pages", "[CKrovView::OnInitialUpdate]"),
    ("the window shown, brought to the front", "  Show Main Window ..."),
    ("(main window visible)", "visible"),
    ("recorder: codec lists", "[CQVScrRec::LoadCodecs]"),
    ("recorder: audio devices", "[CQVScrRec::EnumAudioDevices]"),
    ("the settings pages not shown", "[CKrovView::CreateHiddenPages]"),
    ("tip of the day, configuration wizard, screenshot library", "  Show 'Tip of the Day'..."),
    ("(start-up done: the message loop closes the window)", "closing"),
]
BEFORE_LOG = 3  # the first three steps end before the log file is open


def win(path):
    return "Z:" + path.replace("/", "\\")


def stamp(text):
    """A trace line's own time stamp in microseconds since midnight, or None."""
    m = STAMP.match(text)
    if not m:
        return None
    h, mi, s, ms, us = map(int, m.groups())
    return ((h * 60 + mi) * 60 + s) * 1000000 + ms * 1000 + us


def launch(cls, exe, debug=False, wait_ms=0):
    args = [wh.WINE_EXEC, LAUNCH, "-t", "60000"]
    if debug:
        args += ["-d", "-w", str(wait_ms)]
    args += [cls, subprocess.list2cmdline([win(exe)])]
    out = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL,
                         timeout=120).stdout.decode("cp1252", "replace")
    run = {"lines": [], "dlls": []}
    for raw in out.splitlines():
        kind, _, rest = raw.partition(" ")
        if kind in ("created", "visible"):
            run[kind] = int(rest)
        elif kind == "exit":
            run["exit"] = rest
        elif kind == "dll":
            at, _, name = rest.partition(" ")
            run["dlls"].append((int(at), name))
        elif kind == "line":
            _, _, text = rest.partition(" ")
            at = stamp(text)
            if at is not None:
                run["lines"].append((at, LINE.match(text).group(1) if LINE.match(text) else text))
    if "visible" not in run or run.get("exit") != "0":
        sys.exit("%s did not start and end as it should: %s" % (exe, out[-2000:]))
    return run


def read_log(data):
    """(time, text) of every line of the last run's Kestrova.log."""
    with open(os.path.join(data, "Kestrova.log"), "rb") as f:
        text = f.read().decode("cp1252")
    out = []
    for line in text.split("\r\n"):
        m = LINE.match(line)
        if m:
            out.append((stamp(line), m.group(1)))
    return out


def after(run, t):
    """Milliseconds from process creation to a moment (microseconds since midnight)."""
    return ((t - run["created"]) % DAY) / 1000.0


def marks(run, lines):
    """{step name: start in ms after process creation} of the steps found."""
    found = {}
    for name, marker in STEPS:
        if marker in ("created", "visible"):
            found[name] = after(run, run[marker])
            continue
        text = "[CMainFrame::OnClose]" if marker == "closing" else marker
        at = next((t for t, body in lines if body.startswith(text)), None)
        if at is not None:
            found[name] = after(run, at)
    return found


def durations(found):
    """{step name: ms until the next step in time}, for all but the last step."""
    order = sorted(found.items(), key=lambda item: item[1])
    return {name: order[i + 1][1] - start for i, (name, start) in enumerate(order[:-1])}


def as_returning_user():
    data = wh.unix_path(wh.windows_env("LOCALAPPDATA") + "\\KestrovaPro")
    os.makedirs(data, exist_ok=True)
    xml = ("<CURRENT_USER>\r\n<Software>\r\n<Quorvel>\r\n<KestrovaPRO>\r\n"
           '<TipDayStartUp>"0"</TipDayStartUp>\r\n<RunConfigWizardOnStart>"0"</RunConfigWizardOnStart>\r\n'
           '<SplashScreen>"0"</SplashScreen>\r\n'
           "</KestrovaPRO>\r\n</Quorvel>\r\n</Software>\r\n</CURRENT_USER>\r\n")
    with open(os.path.join(data, "user.xml"), "wb") as f:
        f.write(xml.encode("cp1252"))
    question = message_key(string_table()["IDS_DEBUG_MODE_QUESTION"])
    reg("add", APP_KEY + "\\Messages", "/v", question, "/t", "REG_DWORD", "/d", str(IDYES), "/f")
    return data


def median_of(values):
    return statistics.median(values) if values else None


def cell(value, form="%.1f"):
    return form % value if value is not None else "-"


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 9
    traced_runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    data = as_returning_user()

    # One warm-up of each, then alternate runs.
    launch(MAIN_CLASS, KESTROVA)
    launch(LEAST_CLASS, LEAST)
    kestrova, least, logged = [], [], []
    for _ in range(runs):
        run = launch(MAIN_CLASS, KESTROVA)
        kestrova.append(after(run, run["visible"]))
        logged.append(marks(run, read_log(data)))
        run = launch(LEAST_CLASS, LEAST)
        least.append(after(run, run["visible"]))
    k, l = statistics.median(kestrova), statistics.median(least)
    print("| program | main window visible, median ms | runs (ms) |")
    print("|---|---|---|")
    print("| %s | %.0f | %s |" % (os.path.basename(KESTROVA), k, " ".join("%.0f" % t for t in kestrova)))
    print("| least window program | %.0f | %s |" % (l, " ".join("%.0f" % t for t in least)))
    print("| ratio Kestrova / least | %.2f | |" % (k / l))
    print()

    # The steps before the log, from traced runs; the rest from the timing runs' logs.
    traced = [launch(MAIN_CLASS, KESTROVA, debug=True) for _ in range(traced_runs)]
    traced_marks = [marks(run, run["lines"]) for run in traced]
    early = [name for name, _ in STEPS[:BEFORE_LOG]]
    print("| step of start-up | starts, ms after process creation | takes, ms |")
    print("|---|---|---|")
    rows = []
    for name, _ in STEPS:
        source = traced_marks if name in early else logged
        starts = [m[name] for m in source if name in m]
        if name in early:
            # The first logged step's start closes the steps before the log.
            takes = [durations({n: m[n] for n in early + [STEPS[BEFORE_LOG][0]] if n in m}).get(name)
                     for m in traced_marks]
        else:
            takes = [durations(m).get(name) for m in source]
        takes = [t for t in takes if t is not None]
        if starts:
            rows.append((name in early, median_of(starts), name, median_of(takes)))
    # The steps before the log first, then the logged ones in the order they came in this build.
    for _, start, name, took in sorted(rows, key=lambda row: (not row[0], row[1] if not row[0] else 0)):
        print("| %s | %s | %s |" % (name, cell(start, "%.0f"), cell(took)))
    print("(medians; the steps before the log file opens come from %d traced runs, the others from the %d timing "
          "runs' logs)" % (traced_runs, runs))
    print()

    # The libraries the program loaded itself while starting, from the median traced run.
    run = sorted(traced, key=lambda r: after(r, r["visible"]))[len(traced) // 2]
    found = marks(run, run["lines"])
    begun = found.get(STEPS[1][0])
    order = sorted(found.items(), key=lambda item: item[1])
    print("| library loaded by the program's own start-up | ms after process creation | during |")
    print("|---|---|---|")
    seen = set()
    for at, path in run["dlls"]:
        name = path.rsplit("\\", 1)[-1]
        t = after(run, at)
        if begun is None or t < begun or name.lower() in seen:
            continue
        seen.add(name.lower())
        step = [n for n, start in order if start <= t]
        print("| %s | %.0f | %s |" % (name, t, step[-1] if step else "-"))


if __name__ == "__main__":
    main()
