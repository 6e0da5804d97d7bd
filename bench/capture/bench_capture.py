"""The capture pin under Wine against its own single grab, a naive grab loop and ffmpeg's
x11grab on the same Xvfb screen, then whole recordings (pin, AVI multiplexer, file
writer on disk) at 30 and 60 frames a second, in one run.

    bench_capture.py [SECONDS per size, default 5] [RECORD_SECONDS per recording, default 20]

Both grabbers read the screen from the X server, which does part of the work: its CPU
time per frame is given for each of them beside the grabber's own.
"""
import os
import re
import resource
import subprocess
import sys
import tempfile

import aviparse
import winharness

SIZES = [(640, 480), (1280, 1024), (1920, 1080)]
RECORDINGS = [(1280, 1024, 30), (1280, 1024, 60), (1920, 1080, 30), (1920, 1080, 60)]


def xvfb_cpu_ms():
    """CPU time the X server has used so far."""
    try:
        pid = open(os.path.join(os.environ["KV_TESTENV"], "xvfb.pid")).read().strip()
        fields = open("/proc/%s/stat" % pid).read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) * 1000.0 / os.sysconf("SC_CLK_TCK")
    except (OSError, KeyError, IndexError, ValueError):
        return float("nan")


def capbench(*args, timeout=120):
    prog = winharness.Program(os.path.join(winharness.BIN, "capbench.exe"), [str(a) for a in args])
    prog.exit_code(timeout=timeout)
    for line in prog.lines:
        fields = dict(f.split("=", 1) for f in line.split() if "=" in f)
        if "size" in fields:
            return {k: float(v) for k, v in fields.items() if k != "size"}
        if line.startswith("error"):
            print("capbench: " + line)
    return None


def ours(seconds, width, height):
    """The pin at its highest rate into a null renderer, its single grab, the naive loop."""
    before = xvfb_cpu_ms()
    result = capbench("pin", seconds, "%dx%d" % (width, height), timeout=60 + seconds)
    if result:
        x_ms = xvfb_cpu_ms() - before
        result["xms"] = x_ms / result["frames"] if result["frames"] else float("nan")
    return result


def x11grab(seconds, width, height):
    """ffmpeg grabbing the same area as fast as it can (no frame rate holds it back), into nothing."""
    before_self = resource.getrusage(resource.RUSAGE_CHILDREN)
    before_x = xvfb_cpu_ms()
    proc = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-loglevel", "info", "-f", "x11grab",
                           "-draw_mouse", "1", "-framerate", "100000", "-video_size", "%dx%d" % (width, height),
                           "-i", os.environ["DISPLAY"] + ".0+0,0", "-t", str(seconds), "-f", "null", "-"],
                          stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    after_self = resource.getrusage(resource.RUSAGE_CHILDREN)
    frames = [int(m) for m in re.findall(rb"frame=\s*(\d+)", proc.stderr)]
    count = frames[-1] if frames else 0
    cpu = ((after_self.ru_utime - before_self.ru_utime) + (after_self.ru_stime - before_self.ru_stime)) * 1000
    return {"fps": count / seconds, "cpums": cpu / count if count else float("nan"),
            "xms": (xvfb_cpu_ms() - before_x) / count if count else float("nan")}


def record(seconds, width, height, fps, folder):
    """A recording of the full graph; frames and empty slots read from the file."""
    path = os.path.join(folder, "capbench_%dx%d_%d.avi" % (width, height, fps))
    try:
        result = capbench("record", seconds, fps, "%dx%d" % (width, height), winharness.winpath(path),
                          timeout=120 + seconds)
        if not result:
            return None
        avi = aviparse.read(path)
        avi.check()  # the indexes of a long file lead to its chunks
        chunks = avi.stream_chunks(0)
        result["written"] = sum(1 for c in chunks if c.size)
        result["empty"] = sum(1 for c in chunks if not c.size)
        result["mb"] = os.path.getsize(path) / 1e6
        avi.close()
        return result
    finally:
        if os.path.exists(path):
            os.remove(path)


def ratio(a, b):
    return a / b if b else float("nan")


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 5
    record_seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20
    print("Screen area capture on Xvfb %s, %g s per size and grabber" % (os.environ.get("DISPLAY"), seconds))
    print("pin: frames per second the capture pin delivers at its highest rate into a null renderer, CPU ms a frame;")
    print("grab: the pin's grab of one frame alone (screen in bands, cursor, 24 bits); naive: one BitBlt of the")
    print("whole area into a 32-bit DIB section; X: the X server's CPU ms a frame; x11: ffmpeg's x11grab uncapped")
    print()
    print("%-10s | %7s %6s | %6s %8s %6s | %6s %8s | %8s %8s %8s | %5s | %7s %6s %5s | %8s" % (
        "area", "pin fps", "cpu", "grab", "grab fps", "cpu", "naive", "nai. fps", "pin/grab", "pin/nai.",
        "cpu/grab", "X", "x11 fps", "cpu", "X", "grab/x11"))
    print("%-10s | %7s %6s | %6s %8s %6s | %6s %8s | %8s %8s %8s | %5s | %7s %6s %5s | %8s" % (
        "", "", "ms", "ms", "", "ms", "ms", "", ">= 0.90", ">= 1.5", "<= 1.2", "ms", "", "ms", "ms", "fps"))
    for width, height in SIZES:
        size = "%dx%d" % (width, height)
        m = ours(seconds, width, height)
        f = x11grab(seconds, width, height)
        if not m:
            print("%-10s | no result from capbench" % size)
            continue
        grab_fps = ratio(1000.0, m["grabms"])
        naive_fps = ratio(1000.0, m["naivems"])
        print("%-10s | %7.1f %6.2f | %6.2f %8.1f %6.2f | %6.2f %8.1f | %8.2f %8.2f %8.2f | %5.2f | %7.0f %6.2f %5.2f | "
              "%8.2f" % (size, m["pinfps"], m["pincpums"], m["grabms"], grab_fps, m["grabcpums"], m["naivems"],
                         naive_fps, ratio(m["pinfps"], grab_fps), ratio(m["pinfps"], naive_fps),
                         ratio(m["pincpums"], m["grabcpums"]), m["xms"], f["fps"], f["cpums"], f["xms"],
                         ratio(grab_fps, f["fps"])))
    print()
    print("Recordings: screen source, AVI multiplexer and file writer writing uncompressed 24-bit video to local disk,")
    print("%g s each; frames and empty slots read from the file; fps: frames a second of the recorded length," % record_seconds)
    print("run fps: of the run (the graph's start included); CPU ms a frame of the whole process")
    print()
    print("%-10s %5s | %7s %6s %8s %8s | %7s %8s | %7s" % ("area", "asked", "written", "empty", "fps", "run fps",
                                                             "cpu ms", "cpu/grab", "MB"))
    folder = os.environ.get("KV_BENCH_TMP") or tempfile.gettempdir()
    grabs = {}
    for width, height, fps in RECORDINGS:
        size = "%dx%d" % (width, height)
        if size not in grabs:
            single = capbench("pin", 1, size, timeout=60)
            grabs[size] = single["grabcpums"] if single else float("nan")
        r = record(record_seconds, width, height, fps, folder)
        if not r:
            print("%-10s %5d | no result" % (size, fps))
            continue
        # fps: frames a second of the recording's own length (its slots); run fps: a second
        # of the run, the graph's start included.
        slots = r["written"] + r["empty"]
        print("%-10s %5d | %7d %6d %8.2f %8.2f | %7.2f %8.2f | %7.0f" % (
            size, fps, r["written"], r["empty"], ratio(r["written"] * fps, slots), r["written"] / record_seconds,
            r["cpums"], ratio(r["cpums"], grabs[size]), r["mb"]))
    print()
    print("Targets: pin/grab >= 0.90 at 1280x1024 and 1920x1080, pin/naive >= 1.5, pin CPU a frame <= 1.2x the grab's;")
    print("1920x1080 at 60: >= 59 fps written, 0 empty slots; 1280x1024 at 30: 0 empty slots")
    return 0


if __name__ == "__main__":
    sys.exit(main())
