"""Converts one AVI (ffmpeg's test picture with a 440 Hz tone, raw 24-bit frames and 16-bit
PCM, as a recording is) with each conversion stand-in under Wine and with Linux's ffmpeg
command line at the same codec settings, single-threaded, and prints the frames per second
of each and their ratio. The stand-ins' times are whole runs of the programs that use them
(start, conversion, end), as a user meets them; the media-writer core that all three encode
through is measured on its own as well (kvmediawrite, at its test presets' settings), which
shows how much of the time is the core's and how much the programs' and libraries' own.

    WMV     kv_wmvmake with MovieHigha.prx    ffmpeg -c:v wmv2 1000k, -c:a wmav2 128k
    MPEG    kv_mpegrun, VCD PAL               ffmpeg -target pal-vcd
    FLV     Kestrova.exe flash, Default       ffmpeg -c:v flv 400k, -c:a libmp3lame 112k mono
    core    kvmediawrite wmv2, vcd, flv1      ffmpeg at the same settings
"""
import os
import subprocess
import sys
import time

import winharness as wh

SIZE, RATE = (640, 480), 15


def make_input(path, seconds):
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi",
                    "-i", "testsrc=size=%dx%d:rate=%d:duration=%s" % (SIZE[0], SIZE[1], RATE, seconds),
                    "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=%s" % seconds,
                    "-c:v", "rawvideo", "-pix_fmt", "bgr24", "-c:a", "pcm_s16le", path], check=True)


def timed(run):
    start = time.monotonic()
    run()
    return time.monotonic() - start


def stand_in(program, args, out):
    def run():
        code = wh.run(os.path.join(wh.BIN, program), args, timeout=1800)
        if code != 0 or not os.path.exists(out):
            raise RuntimeError("%s ended with %s" % (program, code))
    return run


def ffmpeg(avi, out, args):
    def run():
        subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-threads", "1", "-i", avi,
                        "-threads", "1"] + args + [out], check=True)
    return run


def flash_job(work, avi, out):
    job = os.path.join(work, "flv.txt")
    with open(job, "w", newline="\r\n") as f:
        f.write("OUTPUTFORMAT: FLV\nINPUTFILE: %s\nOUTPUTFILE: %s\nFRAMERATE: %d\n" %
                (wh.winpath(avi), wh.winpath(out), RATE))
    return stand_in("Kestrova.exe", ["flash", wh.winpath(job)], out)


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 20
    work = os.path.join(wh.BUILD, "bench-convert")
    os.makedirs(work, exist_ok=True)
    avi = os.path.join(work, "source.avi")
    make_input(avi, seconds)
    frames = int(seconds * RATE)
    w = wh.winpath
    out = lambda name: os.path.join(work, name)
    rows = [
        ("WMV (wmv2 + wmav2)",
         stand_in("kv_wmvmake.exe", [w(avi), w(out("kv.wmv")), w(os.path.join(wh.BIN, "MovieHigha.prx"))],
                  out("kv.wmv")),
         ffmpeg(avi, out("ff.wmv"), ["-c:v", "wmv2", "-b:v", "1000k", "-c:a", "wmav2", "-b:a", "128k"])),
        ("MPEG (VCD PAL)",
         stand_in("kv_mpegrun.exe", [w(avi), w(out("kv.mpg")), "1"], out("kv.mpg")),
         ffmpeg(avi, out("ff.mpg"), ["-target", "pal-vcd"])),
        ("FLV (flv1 + MP3)",
         flash_job(work, avi, out("kv.flv")),
         ffmpeg(avi, out("ff.flv"), ["-c:v", "flv", "-b:v", "400k", "-g", str(2 * RATE), "-c:a", "libmp3lame",
                                     "-b:a", "112k", "-ac", "1", "-ar", "44100"])),
        ("core: WMV",
         stand_in("kvmediawrite.exe", [w(avi), w(out("core.wmv")), "wmv2"], out("core.wmv")),
         ffmpeg(avi, out("ffcore.wmv"), ["-c:v", "wmv2", "-b:v", "800k", "-g", "30", "-c:a", "wmav2", "-b:a", "128k",
                                         "-ac", "2", "-ar", "44100"])),
        ("core: MPEG (VCD PAL)",
         stand_in("kvmediawrite.exe", [w(avi), w(out("core.mpg")), "vcd"], out("core.mpg")),
         ffmpeg(avi, out("ffcore.mpg"), ["-target", "pal-vcd"])),
        ("core: FLV",
         stand_in("kvmediawrite.exe", [w(avi), w(out("core.flv")), "flv1"], out("core.flv")),
         ffmpeg(avi, out("ffcore.flv"), ["-c:v", "flv", "-b:v", "800k", "-g", "30", "-c:a", "libmp3lame",
                                         "-b:a", "64k", "-ac", "1", "-ar", "22050"])),
    ]
    print("input: %dx%d at %d frames a second, %d frames" % (SIZE[0], SIZE[1], RATE, frames))
    print("%-22s %14s %14s %8s" % ("format", "stand-in fps", "ffmpeg fps", "ratio"))
    for name, ours, theirs in rows:
        a, b = timed(ours), timed(theirs)
        print("%-22s %14.1f %14.1f %7.2fx" % (name, frames / a, frames / b, b / a))
    return 0


if __name__ == "__main__":
    sys.exit(main())
