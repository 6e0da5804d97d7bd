"""The conversion dialog's AVI+ page driven through its windows: clips joined end to end.

kv_convert_app.exe opens the conversion dialog on an ffmpeg-made clip (10 s of raw RGB at
15 fps with a 440 Hz tone) as the main window's Convert command does. The test adds a
second clip (12 s of Microsoft Video 1 at 10 fps with 880 Hz) through the page's open
dialog, chooses the test prefix's video compressor and the built-in MP3 encoder, and runs
the join; ffprobe and ffmpeg read the result: 22 s of 320 x 240 video at 15 fps (the first
clip from 0 to 10 s, the second from 10 to 22 s, frames on both sides of the join compared
with ffmpeg's own decoding), MP3 sound with both tones. A cancelled run and one whose
graph reports an error leave no output and keep an earlier file of the output's name.

    test_convert_app.py
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import mediacheck
import winharness as wh
from mediacheck import frame, probe, psnr

PROGRAM = os.path.join(wh.BIN, "kv_convert_app.exe")
CLIPS = {
    "a.avi": ["-f", "lavfi", "-i", "testsrc=size=160x120:rate=15:duration=10",
              "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=22050:duration=10",
              "-ac", "2", "-c:v", "rawvideo", "-pix_fmt", "bgr24", "-c:a", "pcm_s16le"],
    "b.avi": ["-f", "lavfi", "-i", "testsrc2=size=320x240:rate=10:duration=12",
              "-f", "lavfi", "-i", "sine=frequency=880:sample_rate=44100:duration=12",
              "-ac", "1", "-c:v", "msvideo1", "-c:a", "pcm_s16le"],
}
VIDEO_CODEC = "Kestrova Test Persist Codec"
LAME = "Lame MPEG Layer-3 Encoder"
# Controls of the AVI+ page and of the progress window.
ADD, OUTPUT, VIDEO, AUDIO, WIDTH, HEIGHT, RATE, RUN, FILES = 1001, 1005, 1008, 1011, 1051, 1052, 1119, 1012, 1006
PROGRESS_BUTTON, CLOSE, FILE_NAME = 2, 1, 1148


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(predicate, timeout=60):
    end = time.time() + timeout
    while time.time() < end:
        if predicate():
            return True
        time.sleep(0.1)
    return predicate()


class Session:
    """The program with its dialog open on the first clip."""

    def __init__(self, folder, clip):
        self.program = wh.Program(PROGRAM, [wh.winpath(folder), wh.winpath(clip)])
        self.dialog = wh.find_window(pid=self.program.pid, title="Conversion", timeout_ms=30000)
        check(self.dialog, "no conversion dialog")
        self.page = wh.parent(wh.descendant(self.dialog, FILES))
        check(self.page, "no AVI+ page")

    def add_clip(self, path):
        wh.click(self.page, ADD)
        box = wh.find_window(pid=self.program.pid, title="Open")
        check(box, "no open dialog")
        wh.set_text(box, FILE_NAME, wh.winpath(path))
        wh.click(box, 1)
        check(wait_for(lambda: wh.find_window(pid=self.program.pid, title="Open", timeout_ms=100) is None, 20),
              "the open dialog stayed")

    def choose(self, output, width, height, rate, video=VIDEO_CODEC, audio=LAME):
        check(wh.select(self.page, VIDEO, video), "no %s" % video)
        check(wh.select(self.page, AUDIO, audio), "no %s" % audio)
        wh.set_text(self.page, WIDTH, str(width))
        wh.set_text(self.page, HEIGHT, str(height))
        wh.set_text(self.page, RATE, str(rate))
        wh.set_text(self.page, OUTPUT, wh.winpath(output))

    def run(self):
        """Presses Run...; the progress window."""
        wh.click(self.page, RUN)
        progress = wh.find_window(pid=self.program.pid, title="Encoding", timeout_ms=30000)
        check(progress, "no progress window")
        return progress

    def close(self):
        wh.click(self.dialog, CLOSE)
        code = self.program.exit_code(timeout=60)
        check(code == 0, "the program ended %r" % code)


def leftovers(folder):
    return [n for n in os.listdir(folder) if n.lower().endswith(".tmp")]


def join(folder, a, b):
    out = os.path.join(folder, "joined.avi")
    session = Session(folder, a)
    session.add_clip(b)
    session.choose(out, 320, 240, 15)
    progress = session.run()
    check(wait_for(lambda: wh.window_text(progress, PROGRESS_BUTTON) == "OK"), "the run did not end")
    wh.click(progress, PROGRESS_BUTTON)
    session.close()

    streams = probe(out)
    v, s = streams["video"], streams["audio"]
    check((v["width"], v["height"], v["codec_name"]) == (320, 240, "rawvideo"), "video %s" % v)
    check(int(v["nb_read_frames"]) == 22 * 15, "%s frames" % v["nb_read_frames"])
    check(abs(float(v["duration"]) - 22) < 0.1, "video of %s s" % v["duration"])
    check(s["codec_name"] == "mp3" and int(s["sample_rate"]) == 44100, "sound %s" % s)
    for number, clip, seconds, size in ((75, a, 5.0, (320, 240)), (149, a, 149 / 15, (320, 240)),
                                        (150, b, 0.0, None), (225, b, 5.0, None)):
        quality = psnr(frame(out, number), frame(clip, seconds=seconds, size=size))
        check(quality > 30, "frame %d: %.1f dB against %s at %.2f s" % (number, quality, os.path.basename(clip),
                                                                          seconds))
    samples = mediacheck.sound(out, 44100)
    length = len(samples) / 44100
    low, _ = mediacheck.tone(samples, 1, 9, 44100)
    high, _ = mediacheck.tone(samples, 11, 21, 44100)
    check(abs(length - 22) < 0.1, "%.3f s of sound" % length)
    check(abs(low - 440) < 5 and abs(high - 880) < 9, "tones %.1f and %.1f Hz" % (low, high))
    check(not leftovers(folder), "temporary files left: %s" % leftovers(folder))


def cancelled(folder, a, b):
    out = os.path.join(folder, "cancelled.avi")
    with open(out, "wb") as f:
        f.write(b"an earlier output")
    session = Session(folder, a)
    session.add_clip(b)
    session.choose(out, 640, 480, 15)
    progress = session.run()
    check(wh.window_text(progress, PROGRESS_BUTTON) == "Cancel", "the run ended before it could be cancelled")
    wh.click(progress, PROGRESS_BUTTON)
    check(wait_for(lambda: wh.find_window(pid=session.program.pid, title="Encoding", timeout_ms=100) is None, 30),
          "the progress window stayed after Cancel")
    session.close()
    with open(out, "rb") as f:
        check(f.read() == b"an earlier output", "the earlier file was changed")
    check(not leftovers(folder), "temporary files left: %s" % leftovers(folder))


def failed(folder, a, b):
    # The third clip goes once the run has begun: the graph's error event ends the run.
    doomed = os.path.join(folder, "doomed.avi")
    shutil.copy(b, doomed)
    out = os.path.join(folder, "failed.avi")
    with open(out, "wb") as f:
        f.write(b"an earlier output")
    session = Session(folder, a)
    for clip in (a, doomed, a):
        session.add_clip(clip)
    session.choose(out, 640, 480, 15)
    session.run()
    os.remove(doomed)
    check(wh.find_window(pid=session.program.pid, title="Kestrova PRO", timeout_ms=60000), "no message came")
    text = wh.answer_message_box(1, pid=session.program.pid)
    check(text is not None and text.startswith("Error:"), "the failure was told as %r" % text)
    session.close()
    with open(out, "rb") as f:
        check(f.read() == b"an earlier output", "the earlier file was changed")
    check(not leftovers(folder), "temporary files left: %s" % leftovers(folder))


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        mediacheck.make_clips(folder, CLIPS)
        a, b = os.path.join(folder, "a.avi"), os.path.join(folder, "b.avi")
        for case in (join, cancelled, failed):
            try:
                case(folder, a, b)
                print("ok %s" % case.__name__)
            except (Failure, subprocess.CalledProcessError, KeyError, ValueError) as failure:
                print("FAIL %s: %r" % (case.__name__, failure))
                failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
