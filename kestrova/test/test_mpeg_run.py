"""The MPEG conversion under Wine as the MPEG page runs it (kv_mpegrun), through the MPEG
library in the program folder, for every conversion type. The files are read back by
ffprobe and ffmpeg (codec, size, frame rate, duration, a PSNR against the source, the
tone); a stopped run and a missing library leave no file."""
import glob
import os
import sys
import tempfile

import mediacheck as mc
import winharness

BIN = winharness.BIN

# type, video codec, size (None: the size given), frames per second, sound codec
TYPES = [
    (0, "mpeg1video", (352, 240), 30000 / 1001, "mp2"),
    (1, "mpeg1video", (352, 288), 25, "mp2"),
    (2, "mpeg2video", (480, 480), 30000 / 1001, "mp2"),
    (3, "mpeg2video", (480, 576), 25, "mp2"),
    (4, "mpeg2video", (720, 480), 30000 / 1001, "ac3"),
    (5, "mpeg2video", (720, 576), 25, "ac3"),
    (6, "mpeg4", None, 15, "aac"),
    (7, "mpeg1video", None, 30, "mp2"),
]


def run(avi, out, kind, *extra):
    prog = winharness.Program(os.path.join(BIN, "kv_mpegrun.exe"),
                              [winharness.winpath(avi), winharness.winpath(out), kind] + list(extra))
    code = prog.exit_code(timeout=240)
    mc.check(code == 0 and prog.lines, "kv_mpegrun ended %r: %s" % (code, prog.lines))
    return dict(field.split("=", 1) for field in prog.lines[-1].split())


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        small = mc.make_source(os.path.join(tmp, "small.avi"), 320, 240)
        big = mc.make_source(os.path.join(tmp, "big.avi"), 1024, 768)

        def check(name, body):
            try:
                body()
            except mc.Failure as failure:
                failures.append("%s: %s" % (name, failure))

        def convert(source, kind, vcodec, size, fps, acodec, given, least):
            ext = "mp4" if kind == 6 else "mpg"
            out = os.path.join(tmp, "type%d-%dx%d.%s" % (kind, given[0], given[1], ext))
            r = run(source, out, kind, "size", given[0], given[1])
            mc.check(r["result"] == "0", "result %r" % r)
            info = mc.describe(out)
            width, height = size or given
            mc.check_video(info, vcodec, width, height, fps, 10)
            mc.check(mc.stream(info, "audio")["codec_name"] == acodec, "sound %s" % acodec)
            mc.decodes(out)
            db = mc.psnr_files(out, source)
            mc.check(db >= least, "PSNR %.1f dB" % db)
            hz = mc.check_tone(out)
            print("type %d %-10s %4dx%-4d %6.3f fps  PSNR %.1f dB, tone %.1f Hz" % (kind, vcodec, width, height, fps,
                                                                                  db, hz))

        for kind, vcodec, size, fps, acodec in TYPES:
            check("type %d" % kind, lambda: convert(small, kind, vcodec, size, fps, acodec, (320, 240), 26))
        # The free formats at another size than the source's, and from a large source.
        check("MPEG-1 big", lambda: convert(big, 7, "mpeg1video", None, 30, "mp2", (640, 480), 26))
        check("MPEG-4 big", lambda: convert(big, 6, "mpeg4", None, 15, "aac", (1024, 768), 26))

        def stopped():
            out = os.path.join(tmp, "stopped.mpg")
            r = run(big, out, 5, "cancel", 400)
            mc.check(r["result"] == "-1", "a stopped run: %r" % r)
            mc.check(not os.path.exists(out), "no file under the output's name")

        def missing():
            out = os.path.join(tmp, "missing.mpg")
            r = run(small, out, 7, "unload")
            mc.check(r["run"] == "0" and r["result"] == "-1", "nothing run: %r" % r)
            mc.check(not os.path.exists(out), "no file")

        check("stopped", stopped)
        check("missing library", missing)
        leftovers = glob.glob(os.path.join(tmp, "kv*.tmp"))
        if leftovers:
            failures.append("temporary files stay: %s" % leftovers)
    for f in failures:
        print("FAILED:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
