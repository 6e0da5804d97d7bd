"""Kestrova's batch FLV/SWF conversion under Wine: "Kestrova.exe flash <job>" with job files as
a user writes them, on AVIs that ffmpeg made, through the engine in the program folder. The
outputs are read back by ffprobe and ffmpeg (codec, size, rate, duration, PSNR against the
source, tone); the failures end with their exit codes and leave an older output as it was."""
import glob
import os
import shutil
import sys
import tempfile

import mediacheck as mc
import winharness

BIN = winharness.BIN


def run_job(folder, name, lines):
    path = os.path.join(folder, name)
    with open(path, "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")
    return winharness.run(os.path.join(BIN, "Kestrova.exe"), ["flash", winharness.winpath(path)], timeout=240)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        small = mc.make_source(os.path.join(tmp, "small.avi"), 320, 240)
        big = mc.make_source(os.path.join(tmp, "big.avi"), 1024, 768)
        w = winharness.winpath

        def case(name, body):
            try:
                body()
                print("%-26s ok" % name)
            except mc.Failure as failure:
                failures.append("%s: %s" % (name, failure))

        def flv_movie():
            out = os.path.join(tmp, "movie.flv")
            # Trailing blanks after a path with a drive letter go; the colon stays.
            code = run_job(tmp, "movie.txt", ["outputformat: flv", "INPUTFILE: %s   " % w(small),
                                              "OUTPUTFILE:\t%s" % w(out), "FRAMERATE: 10", "RELATIVESIZE: 50",
                                              "QUALITY: high", "VIDEOTYPE: MOVIE"])
            mc.check(code == 0, "exit code %r" % code)
            info = mc.describe(out)
            mc.check_video(info, "flv1", 160, 120, 10, 10)
            a = mc.stream(info, "audio")
            mc.check(a["codec_name"] == "mp3" and a["channels"] == 2, "the high preset's stereo MP3: %r" % a)
            mc.decodes(out)
            db = mc.psnr_files(out, small, 160, 120, fps=10)
            mc.check(db > 26, "PSNR %.1f dB" % db)
            mc.check_tone(out)
            print("  FLV 160x120 10 fps: PSNR %.1f dB" % db)

        def swf_demo():
            out = os.path.join(tmp, "demo.swf")
            code = run_job(tmp, "demo.txt", ["OUTPUTFORMAT: SWF", "INPUTFILE: %s" % w(small),
                                             "OUTPUTFILE: %s" % w(out), "VIDEOTYPE: demo", "QUALITY: LOW"])
            mc.check(code == 0, "exit code %r" % code)
            info = mc.describe(out)
            mc.check_video(info, "flashsv", 320, 240, 15, 10)
            mc.check(mc.stream(info, "audio")["codec_name"] == "mp3", "MP3 sound")
            mc.decodes(out)
            db = mc.psnr_files(out, small)
            mc.check(db > 45, "lossless screen video: PSNR %.1f dB" % db)
            mc.check_tone(out)
            print("  SWF screen video 320x240: PSNR %.1f dB" % db)

        def big_flv():
            out = os.path.join(tmp, "big.flv")
            code = run_job(tmp, "big.txt", ["INPUTFILE: %s" % w(big), "OUTPUTFILE: %s" % w(out), "FRAMERATE: 25"])
            mc.check(code == 0, "exit code %r" % code)
            info = mc.describe(out)
            mc.check_video(info, "flv1", 1024, 768, 15, 10)
            mc.decodes(out)
            db = mc.psnr_files(out, big)
            mc.check(db > 24, "PSNR %.1f dB" % db)
            mc.check_tone(out)
            print("  FLV 1024x768: PSNR %.1f dB" % db)

        def refused():
            older = os.path.join(tmp, "older.flv")
            with open(older, "wb") as f:
                f.write(b"an older output")
            broken = os.path.join(tmp, "broken.avi")
            with open(broken, "wb") as f:
                f.write(b"RIFF....AVI not really")
            table = [
                # name, lines, exit code
                ("output is input", ["INPUTFILE: %s" % w(small), "OUTPUTFILE: %s" % w(small)], -4),
                ("engine refuses", ["INPUTFILE: %s" % w(broken), "OUTPUTFILE: %s" % w(older)], -7),
                ("value too long", ["INPUTFILE: %s" % w(small), "OUTPUTFILE: C:\\%s.flv" % ("x" * 300)], -2),
                ("blank line", ["OUTPUTFORMAT: FLV", "", "INPUTFILE: %s" % w(small)], -2),
                ("no output", ["INPUTFILE: %s" % w(small)], -4),
            ]
            size = os.path.getsize(small)
            for name, lines, expected in table:
                code = run_job(tmp, "refused.txt", lines)
                mc.check(code == expected, "%s: exit code %r, not %r" % (name, code, expected))
            mc.check(os.path.getsize(small) == size, "the source is as it was")
            with open(older, "rb") as f:
                mc.check(f.read() == b"an older output", "the older output is as it was")
            leftovers = [p for p in glob.glob(os.path.join(tmp, "kv*.tmp"))]
            mc.check(not leftovers, "no temporary files stay: %s" % leftovers)

        case("FLV movie, half size", flv_movie)
        case("SWF screen demonstration", swf_demo)
        case("FLV 1024x768", big_flv)
        case("refused jobs", refused)
    for f in failures:
        print("FAILED:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
