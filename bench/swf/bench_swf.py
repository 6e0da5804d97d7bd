"""Encodes one screen-like AVI (a still desktop with a moving, animated window, as a
screen recorder writes it: uncompressed 24-bit frames) with Brazzle under Wine and
with ffmpeg's flashsv, and prints frames per second and output bytes for each."""
import os
import subprocess
import sys
import time

import winharness as wh

SIZE, RATE = "640x480", 10


def make_input(path, seconds):
    graph = ("color=c=0x3a6ea5:s=%s:r=%d:d=%s[bg];testsrc=s=240x180:r=%d[win];"
             "[bg][win]overlay=x='mod(t*40\\,400)':y=150" % (SIZE, RATE, seconds, RATE))
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-filter_complex", graph,
                    "-t", str(seconds), "-c:v", "rawvideo", "-pix_fmt", "bgr24", path], check=True)


def brazzle(work, avi, name, **options):
    swf = os.path.join(work, name + ".swf")
    lines = {"VIDEOFILE": wh.winpath(avi), "SWFFILE": wh.winpath(swf), "FRAMERATE": str(RATE),
             "PLAYER": "0", "ENCODEAUDIO": "N"}
    lines.update({k.upper(): v for k, v in options.items()})
    job = os.path.join(work, name + ".pdu")
    with open(job, "w", newline="") as f:
        f.write("".join("%s: %s\r\n" % kv for kv in lines.items()))
    start = time.monotonic()
    code = wh.run(os.path.join(wh.BIN, "Brazzle.exe"), [wh.winpath(job)], timeout=1800)
    seconds = time.monotonic() - start
    if code != 0:
        raise RuntimeError("Brazzle ended with %s" % code)
    return seconds, os.path.getsize(swf)


def flashsv(work, avi):
    out = os.path.join(work, "flashsv.flv")
    start = time.monotonic()
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-i", avi, "-an", "-c:v", "flashsv",
                    out], check=True)
    return time.monotonic() - start, os.path.getsize(out)


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 20
    work = os.path.join(wh.BUILD, "bench-swf")
    os.makedirs(work, exist_ok=True)
    avi = os.path.join(work, "screen.avi")
    make_input(avi, seconds)
    frames = int(seconds * RATE)
    print("input: %s at %d frames a second, %d frames, %d bytes" % (SIZE, RATE, frames, os.path.getsize(avi)))
    rows = [
        ("Brazzle, 32-bit, Video for Windows", brazzle(work, avi, "vfw32")),
        ("Brazzle, 15-bit, Video for Windows", brazzle(work, avi, "vfw16", colordepth="16")),
        ("Brazzle, 32-bit, DirectShow", brazzle(work, avi, "dshow32", videolib="DirectShow")),
        ("ffmpeg -c:v flashsv", flashsv(work, avi)),
    ]
    print("%-36s %10s %12s" % ("encoder", "frames/s", "bytes"))
    for name, (elapsed, size) in rows:
        print("%-36s %10.1f %12d" % (name, frames / elapsed, size))


if __name__ == "__main__":
    main()
