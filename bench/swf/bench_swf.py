"""Brazzle against ffmpeg's Flash Screen Video encoder on the same screen-like AVIs, as a
screen recorder writes them (uncompressed frames):

- 640x480, 24-bit: a still desktop with an animated window that moves across it;
- 1280x1024, 8-bit palette (24-bit frames of 600 pictures would pass the 1 GB that
  the system's AVI reader reads): a desktop with icons and a task bar, a moving window
  and a note area where text is typed line by line.

Each encoder runs whole (Brazzle with Wine's start-up) a few times, the encoders in turn;
the table shows the median frames per second, the output bytes, and Brazzle's ratios to
flashsv. Under Wine, the DirectShow path gives black pictures for the 8-bit source
(Wine's GStreamer parser drops the palette): its row at 1280x1024 times that movie."""
import os
import statistics
import subprocess
import sys
import time

import winharness as wh

RATE = 10
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
TYPED = ["The quick brown fox jumps over the lazy dog 0123456789",
         "Screen recordings are mostly still as a window moves and text grows",
         "Each frame only a few blocks change which a delta codec uses",
         "Lorem ipsum dolor sit amet consectetur adipiscing elit sed do",
         "Typing text in a note area line after line at a steady pace"]


def ffmpeg(*args):
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", *args], check=True,
                   stdin=subprocess.DEVNULL)


def window_desktop(path, seconds):
    graph = ("color=c=0x3a6ea5:s=640x480:r=%d:d=%s[bg];testsrc=s=240x180:r=%d[win];"
             "[bg][win]overlay=x='mod(t*40\\,400)':y=150" % (RATE, seconds, RATE))
    ffmpeg("-filter_complex", graph, "-t", str(seconds), "-c:v", "rawvideo", "-pix_fmt", "bgr24", path)


def typing_desktop_graph(seconds):
    d = "r=%d:d=%s" % (RATE, seconds)
    g = "color=c=0x3a6ea5:s=1280x1024:%s[bg];" % d
    g += "testsrc=s=400x300:%s,pad=400:320:0:20:color=0x0a246a[win];" % d
    g += "color=c=white:s=620x300:%s," % d
    g += ",".join("drawtext=fontfile=%s:fontsize=16:fontcolor=black:x=8:y=%d:text='%s'" % (FONT, 8 + i * 22, line)
                  for i, line in enumerate(TYPED))
    g += "[n];"
    # Each line is uncovered six characters a second, one line after the other.
    last = "n"
    for i in range(len(TYPED)):
        g += ("color=c=white:s=620x22:%s[c%d];[%s][c%d]overlay=x='8+10*min(62\\,max(0\\,(t-%d)*6))':"
              "y=%d:eval=frame[n%d];" % (d, i, last, i, i * 12, 6 + i * 22, i))
        last = "n%d" % i
    g += ("[bg]drawbox=x=0:y=984:w=1280:h=40:c=0xc0c0c0:t=fill,drawbox=x=30:y=30:w=48:h=48:c=0xffff80:t=fill,"
          "drawbox=x=30:y=110:w=48:h=48:c=0x80ff80:t=fill,drawbox=x=30:y=190:w=48:h=48:c=0xff8080:t=fill[desk];")
    g += "[desk][%s]overlay=x=620:y=600[d2];[d2][win]overlay=x='100+mod(t*40\\,700)':y=150:eval=frame" % last
    return g


def typing_desktop(path, seconds):
    palette = path + ".palette.png"
    graph = typing_desktop_graph(seconds)
    ffmpeg("-filter_complex", graph + ",palettegen=max_colors=256:stats_mode=full", "-t", str(seconds), palette)
    ffmpeg("-filter_complex", graph + "[v];movie='%s'[p];[v][p]paletteuse=dither=none" % palette,
           "-t", str(seconds), "-c:v", "rawvideo", "-pix_fmt", "pal8", path)


def timed(encoders, runs):
    """Runs the encoders in turn, round after round, so that a change in the machine's load
    falls on all of them alike; (median seconds, bytes) of each."""
    results = [[] for _ in encoders]
    for _ in range(runs):
        for i, run in enumerate(encoders):
            results[i].append(run())
    return [(statistics.median(r[0] for r in rs), rs[-1][1]) for rs in results]


def brazzle(work, avi, name, **options):
    swf = os.path.join(work, name + ".swf")
    lines = {"VIDEOFILE": wh.winpath(avi), "SWFFILE": wh.winpath(swf), "FRAMERATE": str(RATE),
             "PLAYER": "0", "ENCODEAUDIO": "N"}
    lines.update({k.upper(): v for k, v in options.items()})
    job = os.path.join(work, name + ".pdu")
    with open(job, "w", newline="") as f:
        f.write("".join("%s: %s\r\n" % kv for kv in lines.items()))

    def run():
        start = time.monotonic()
        code = wh.run(os.path.join(wh.BIN, "Brazzle.exe"), [wh.winpath(job)], timeout=1800)
        seconds = time.monotonic() - start
        if code != 0:
            raise RuntimeError("Brazzle ended with %s" % code)
        return seconds, os.path.getsize(swf)
    return run


def flashsv(work, avi, name):
    out = os.path.join(work, name + ".flv")

    def run():
        start = time.monotonic()
        ffmpeg("-i", avi, "-an", "-c:v", "flashsv", out)
        return time.monotonic() - start, os.path.getsize(out)
    return run


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 60
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    work = os.path.join(wh.BUILD, "bench-swf")
    os.makedirs(work, exist_ok=True)
    frames = int(seconds * RATE)
    for size, make in (("640x480", window_desktop), ("1280x1024", typing_desktop)):
        avi = os.path.join(work, "screen %s %gs.avi" % (size, seconds))
        if not os.path.exists(avi):
            make(avi, seconds)
        print("\n%s at %d frames a second, %d frames, %d bytes of AVI" % (size, RATE, frames, os.path.getsize(avi)))
        names = ["Brazzle, 32-bit, Video for Windows", "Brazzle, 15-bit, Video for Windows",
                 "Brazzle, 32-bit, DirectShow", "ffmpeg -c:v flashsv"]
        encoders = [brazzle(work, avi, size + " vfw32"), brazzle(work, avi, size + " vfw16", colordepth="16"),
                    brazzle(work, avi, size + " dshow32", videolib="DirectShow"), flashsv(work, avi, size + " flashsv")]
        rows = list(zip(names, timed(encoders, runs)))
        peer = rows[-1][1]
        print("%-36s %10s %12s %11s %10s" % ("encoder (median of %d)" % runs, "frames/s", "bytes", "speed ratio",
                                             "size ratio"))
        for name, (elapsed, length) in rows:
            print("%-36s %10.1f %12d %10.2fx %9.2fx" % (name, frames / elapsed, length, peer[0] / elapsed,
                                                       length / peer[1]))
        print("DirectShow path's time / Video for Windows path's: %.2f" % (rows[2][1][0] / rows[0][1][0]))


if __name__ == "__main__":
    main()
