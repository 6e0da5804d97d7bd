"""The media-writer core under Wine: an AVI that ffmpeg made, converted with every stream
set of the core, is read back by ffprobe (codec, size, frame rate, duration), decoded by
ffmpeg without an error, its pictures compared with the source's (PSNR) and its sound
found to be the source's tone."""
import os
import sys
import tempfile

import mediacheck as mc
import winharness

# preset, file type, video codec, size (None: the source's), frame rate, sound codec, least PSNR
CASES = [
    ("wmv2", "wmv", "wmv2", None, 15, "wmav2", 30),
    ("twopass", "wmv", "wmv2", None, 15, "wmav2", 30),
    ("mpeg1", "mpg", "mpeg1video", None, 30, "mp2", 30),
    ("vcd", "mpg", "mpeg1video", (352, 288), 25, "mp2", 24),
    ("svcd", "mpg", "mpeg2video", (480, 576), 25, "mp2", 24),
    ("dvd", "mpg", "mpeg2video", (720, 576), 25, "ac3", 24),
    ("mp4", "mp4", "mpeg4", None, 15, "aac", 30),
    ("flv1", "flv", "flv1", None, 15, "mp3", 28),
    ("screen", "flv", "flashsv", None, 15, "adpcm_swf", 45),
    ("swf", "swf", "flv1", None, 15, "mp3", 28),
    ("swf-adpcm", "swf", "flashsv", None, 15, "adpcm_swf", 45),
]


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        source = mc.make_source(os.path.join(tmp, "source.avi"), 320, 240)
        for preset, ext, vcodec, size, fps, acodec, least in CASES:
            out = os.path.join(tmp, "%s.%s" % (preset, ext))
            prog = winharness.Program(os.path.join(winharness.BIN, "kvmediawrite.exe"),
                                      [winharness.winpath(source), winharness.winpath(out), preset])
            code = prog.exit_code(timeout=120)
            try:
                mc.check(code == 0, "%s: kvmediawrite ended %r: %s" % (preset, code, prog.lines))
                info = mc.describe(out)
                width, height = size or (320, 240)
                mc.check_video(info, vcodec, width, height, fps, 10, preset)
                mc.check(mc.stream(info, "audio")["codec_name"] == acodec, "%s: sound %s" % (preset, acodec))
                mc.decodes(out)
                db = mc.psnr_files(out, source)
                mc.check(db >= least, "%s: PSNR %.1f dB below %d" % (preset, db, least))
                hz = mc.check_tone(out)
                if ext == "wmv":
                    tags = info["format"].get("tags", {})
                    mc.check(tags.get("title") == "Title text" and "Author text" in (tags.get("author"), tags.get("artist")),
                             "%s: title and author %r" % (preset, tags))
                print("%-10s %-10s %4dx%-4d PSNR %.1f dB, tone %.1f Hz" % (preset, vcodec, width, height, db, hz))
            except mc.Failure as failure:
                failures.append(str(failure))
    for f in failures:
        print("FAILED:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
