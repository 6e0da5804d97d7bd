"""Frames per second and CPU time per frame of the capture pin under Wine, beside
ffmpeg's x11grab on the same Xvfb screen, in one run.

    bench_capture.py SECONDS

Both grabbers read the screen from the X server, which does part of the work: its CPU
time per frame is given for each of them beside the grabber's own.
"""
import os
import re
import resource
import subprocess
import sys

import winharness

SIZES = [(640, 480), (1280, 1024), (1920, 1080)]


def xvfb_cpu_ms():
    """CPU time the X server has used so far."""
    try:
        pid = open(os.path.join(os.environ["KV_TESTENV"], "xvfb.pid")).read().strip()
        fields = open("/proc/%s/stat" % pid).read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) * 1000.0 / os.sysconf("SC_CLK_TCK")
    except (OSError, KeyError, IndexError, ValueError):
        return float("nan")


def ours(seconds, width, height):
    """The pin at its highest rate into a null renderer, then single grabs (capbench)."""
    before = xvfb_cpu_ms()
    prog = winharness.Program(os.path.join(winharness.BIN, "capbench.exe"), [str(seconds), "%dx%d" % (width, height)])
    prog.exit_code(timeout=60 + seconds)
    x_ms = xvfb_cpu_ms() - before
    for line in prog.lines:
        fields = dict(f.split("=", 1) for f in line.split() if "=" in f)
        if "size" in fields:
            result = {k: float(v) for k, v in fields.items() if k != "size"}
            result["xms"] = x_ms / result["frames"] if result["frames"] else float("nan")
            return result
    return None


def x11grab(seconds, width, height):
    """ffmpeg grabbing the same area as fast as it can, into nothing."""
    before_self = resource.getrusage(resource.RUSAGE_CHILDREN)
    before_x = xvfb_cpu_ms()
    proc = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-loglevel", "info", "-f", "x11grab",
                           "-draw_mouse", "1", "-framerate", "1000", "-video_size", "%dx%d" % (width, height),
                           "-i", os.environ["DISPLAY"] + ".0+0,0", "-t", str(seconds), "-f", "null", "-"],
                          stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    after_self = resource.getrusage(resource.RUSAGE_CHILDREN)
    frames = [int(m) for m in re.findall(rb"frame=\s*(\d+)", proc.stderr)]
    count = frames[-1] if frames else 0
    cpu = ((after_self.ru_utime - before_self.ru_utime) + (after_self.ru_stime - before_self.ru_stime)) * 1000
    return {"fps": count / seconds, "cpums": cpu / count if count else float("nan"),
            "xms": (xvfb_cpu_ms() - before_x) / count if count else float("nan")}


def ratio(a, b):
    return a / b if b else float("nan")


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 5
    print("Screen area capture on Xvfb %s, %g s per size and grabber" % (os.environ.get("DISPLAY"), seconds))
    print("pin: frames per second the capture pin delivers at its highest rate (every frame ends with its"
          " 10 ms rest), CPU ms per frame of the process;")
    print("grab: one frame's copy alone (screen, cursor, conversion to 24 bits), its time and rate;"
          " X: the X server's CPU ms per frame")
    print()
    print("%-10s | %7s %7s | %7s %8s %7s %6s | %8s %7s %6s | %10s %10s" % (
        "area", "pin fps", "cpu ms", "grab ms", "grab fps", "cpu ms", "X ms", "x11 fps", "cpu ms", "X ms",
        "fps ratio", "cpu ratio"))
    for width, height in SIZES:
        size = "%dx%d" % (width, height)
        m = ours(seconds, width, height)
        f = x11grab(seconds, width, height)
        if not m:
            print("%-10s | no result from capbench" % size)
            continue
        grab_fps = ratio(1000.0, m["grabms"])
        print("%-10s | %7.1f %7.2f | %7.2f %8.1f %7.2f %6.2f | %8.1f %7.2f %6.2f | %10.2f %10.1f" % (
            size, m["pinfps"], m["pincpums"], m["grabms"], grab_fps, m["grabcpums"], m["xms"], f["fps"], f["cpums"],
            f["xms"], ratio(grab_fps, f["fps"]), ratio(m["grabcpums"] + m["xms"], f["cpums"] + f["xms"])))
    print()
    print("fps ratio: grab fps / x11grab fps; cpu ratio: (grab cpu + X) / (x11grab cpu + X) per frame")
    return 0


if __name__ == "__main__":
    sys.exit(main())
