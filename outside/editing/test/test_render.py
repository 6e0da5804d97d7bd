"""The render engine's front end writing timelines of ffmpeg-made clips into AVI files.

kvtimeline.exe lays the clips out on a timeline, connects the render engine's front end
and writes its output pins through the capture graph builder's multiplexer. ffprobe reads
the result; frames and sound are compared with ffmpeg's own decoding of the clips: the
pictures scaled to the group's size, re-timed to its rate, black where no source shows;
the sound resampled and silent where no source sounds; a source shown faster than its
pace; a missing and an unreadable file refused when the front end is connected; the
graph's position moving on while the file is written. kvmediadet.exe prints what the
media detector reads of the clips, checked against ffprobe, with a picture of a video
stream against ffmpeg's.

    test_render.py
"""
import os
import subprocess
import sys
import tempfile

import winharness
import mediacheck
from mediacheck import frame, probe, psnr

TOOL = os.path.join(winharness.BIN, "kvtimeline.exe")
DETECTOR = os.path.join(winharness.BIN, "kvmediadet.exe")

# name: ffmpeg arguments (10 s raw RGB with a 440 Hz stereo tone, 12 s of Microsoft Video 1,
# which a decompressor of the system decodes, with 880 Hz)
CLIPS = {
    "a.avi": ["-f", "lavfi", "-i", "testsrc=size=160x120:rate=15:duration=10",
              "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=22050:duration=10",
              "-ac", "2", "-c:v", "rawvideo", "-pix_fmt", "bgr24", "-c:a", "pcm_s16le"],
    "b.avi": ["-f", "lavfi", "-i", "testsrc2=size=320x240:rate=10:duration=12",
              "-f", "lavfi", "-i", "sine=frequency=880:sample_rate=44100:duration=12",
              "-ac", "1", "-c:v", "msvideo1", "-c:a", "pcm_s16le"],
}
WIDTH, HEIGHT, FPS, RATE = 320, 240, 15, 22050
SIZE = (WIDTH, HEIGHT)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def render(out, clips, rate=RATE):
    prog = winharness.Program(TOOL, [winharness.winpath(out), FPS, WIDTH, HEIGHT, rate, 1, 16,
                                     *["%s,%s,%s" % (kind, winharness.winpath(path), times)
                                       for kind, path, times in clips]])
    code = prog.exit_code(timeout=120)
    values = dict(line.split("=", 1) for line in prog.lines if "=" in line and not line.startswith("position"))
    positions = [int(line.split("=")[1]) for line in prog.lines if line.startswith("position=")]
    return code, values, positions


def join(tmp):
    a, b, out = (os.path.join(tmp, n) for n in ("a.avi", "b.avi", "join.avi"))
    code, values, positions = render(out, [("va", a, "0,10"), ("va", b, "10,22")])
    check(code == 0, "render ended %r: %s" % (code, values))
    check(int(values["duration"].split()[0]) == 220000000, "graph duration %s" % values["duration"])
    streams = probe(out)
    v, s = streams["video"], streams["audio"]
    check((v["codec_name"], v["width"], v["height"]) == ("rawvideo", WIDTH, HEIGHT), "video %s" % v)
    check(int(v["nb_read_frames"]) == 22 * FPS, "%s frames" % v["nb_read_frames"])
    check(abs(float(v["duration"]) - 22) < 0.05, "video %s s" % v["duration"])
    check(int(s["sample_rate"]) == RATE and s["channels"] == 1, "sound %s" % s)
    # Both sides of the join, against ffmpeg's own decoding of the clips.
    for number, clip, seconds in ((75, a, 5.0), (149, a, 149 / FPS), (150, b, 0.0), (225, b, 5.0)):
        quality = psnr(frame(out, number), frame(clip, seconds=seconds, size=SIZE))
        check(quality > 30, "frame %d: %.1f dB against %s at %.2f s" % (number, quality, clip, seconds))
    samples = mediacheck.sound(out)
    check(abs(len(samples) / RATE - 22) < 0.01, "%.3f s of sound" % (len(samples) / RATE))
    for start, stop, expected in ((1, 9, 440), (11, 21, 880)):
        heard, rms = mediacheck.tone(samples, start, stop, RATE)
        check(abs(heard - expected) < expected * 0.01, "%g-%g s: %.1f Hz" % (start, stop, heard))
        check(rms > 1500, "%g-%g s: level %.0f" % (start, stop, rms))  # the clips at 1/8 of full scale
    # The position moved on while the file was written, to near its end.
    check(positions == sorted(positions) and positions[-1] > 0.8 * 220000000 and positions[-1] < 230000000,
          "positions %s ... %s" % (positions[:3], positions[-3:]))


def gaps(tmp):
    a, out = os.path.join(tmp, "a.avi"), os.path.join(tmp, "gaps.avi")
    code, values, _ = render(out, [("v", a, "2,6"), ("a", a, "0,4")])
    check(code == 0, "render ended %r: %s" % (code, values))
    check(int(probe(out)["video"]["nb_read_frames"]) == 6 * FPS, "frames")
    black = frame(out, 10)
    check(max(black) == 0, "no source before 2 s: the frame is black (max %d)" % max(black))
    quality = psnr(frame(out, 45), frame(a, seconds=1.0, size=SIZE))
    check(quality > 30, "the source starts at 2 s with its first second: %.1f dB" % quality)
    samples = mediacheck.sound(out)
    _, rms_sound = mediacheck.tone(samples, 1, 3.5, RATE)
    _, rms_silence = mediacheck.tone(samples, 4.1, 5.9, RATE)
    check(rms_sound > 1500 and rms_silence < 1, "levels %.0f and %.0f" % (rms_sound, rms_silence))


def stretch(tmp):
    a, out = os.path.join(tmp, "a.avi"), os.path.join(tmp, "fast.avi")
    code, values, _ = render(out, [("va", a, "0,5,0,10")])
    check(code == 0, "render ended %r: %s" % (code, values))
    check(int(probe(out)["video"]["nb_read_frames"]) == 5 * FPS, "frames")
    quality = psnr(frame(out, 30), frame(a, seconds=4.0, size=SIZE))
    check(quality > 30, "2 s into the output shows 4 s of the clip: %.1f dB" % quality)
    heard, _ = mediacheck.tone(mediacheck.sound(out), 0.5, 4.5, RATE)
    check(abs(heard - 880) < 9, "the tone is twice as high: %.1f Hz" % heard)


def refused(tmp):
    text = os.path.join(tmp, "notes.avi")
    with open(text, "w") as f:
        f.write("not a movie\n" * 50)
    for path, expected in ((os.path.join(tmp, "missing.avi"), "0x80070002"), (text, None)):
        code, values, _ = render(os.path.join(tmp, "never.avi"), [("va", path, "0,1")])
        check(code != 0 and values.get("hr") == values.get("connect"), "%s: %s" % (path, values))
        check(int(values["connect"], 16) & 0x80000000, "%s connected: %s" % (path, values))
        if expected:
            check(values["connect"] == expected, "%s: %s" % (path, values["connect"]))


def detector(tmp):
    for name in CLIPS:
        path = os.path.join(tmp, name)
        bitmap = os.path.join(tmp, name + ".bmp")
        prog = winharness.Program(DETECTOR, [winharness.winpath(path), 2.0, WIDTH, HEIGHT, winharness.winpath(bitmap)])
        code = prog.exit_code(timeout=60)
        check(code == 0, "%s: detector ended %r: %s" % (name, code, prog.lines))
        rows = [dict(f.split("=", 1) for f in line.split()) for line in prog.lines if line.startswith("stream=")]
        streams = probe(path)
        check(len(rows) == len(streams), "%s: %d streams, ffprobe %d" % (name, len(rows), len(streams)))
        v = next(r for r in rows if r["major"] == "73646976")  # vids
        a = next(r for r in rows if r["major"] == "73647561")  # auds
        sv, sa = streams["video"], streams["audio"]
        # The stored header is handed on as it stands: a top-down picture keeps its negative height.
        check((int(v["width"]), abs(int(v["height"]))) == (sv["width"], sv["height"]), "%s: video size %s" % (name, v))
        check(abs(float(v["fps"]) - eval(sv["avg_frame_rate"])) < 1e-3, "%s: rate %s" % (name, v["fps"]))
        check(abs(float(v["length"]) - int(sv["nb_read_frames"]) / eval(sv["avg_frame_rate"])) < 1e-3,
              "%s: video length %s" % (name, v["length"]))
        check((int(a["rate"]), int(a["channels"])) == (int(sa["sample_rate"]), sa["channels"]), "%s: sound %s" % (name, a))
        quality = psnr(frame(bitmap, 0), frame(path, seconds=2.0, size=SIZE))
        check(quality > 30, "%s: the picture at 2 s: %.1f dB" % (name, quality))


# Damaged AVI files that the mutation runs found (bench/fuzz/avidet/seeds): a stream longer
# than the file's index, which made Video for Windows read past its index; chunks that do not
# nest, on which Wine's Video for Windows corrupted memory; an index entry larger than the
# file, whose frame the detector tried to allocate. The detector answers them all.
DAMAGED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "bench", "fuzz", "avidet", "seeds")


def damaged(tmp):
    for name in ("longer_than_index.avi", "chunks_not_nesting.avi", "index_entry_larger_than_file.avi"):
        path = os.path.normpath(os.path.join(DAMAGED, name))
        bitmap = os.path.join(tmp, name + ".bmp")
        prog = winharness.Program(DETECTOR, [winharness.winpath(path), 0.1, 32, 24, winharness.winpath(bitmap)])
        code = prog.exit_code(timeout=60)
        check(code == 0, "%s: detector ended %r: %s" % (name, code, prog.lines))
        check(any(line.startswith("streams=") for line in prog.lines), "%s: no streams: %s" % (name, prog.lines))


def main():
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        mediacheck.make_clips(tmp, CLIPS)
        for case in (join, gaps, stretch, refused, detector, damaged):
            try:
                case(tmp)
                print("ok %s" % case.__name__)
            except (Failure, subprocess.CalledProcessError, KeyError, ValueError) as failure:
                print("FAIL %s: %r" % (case.__name__, failure))
                failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
