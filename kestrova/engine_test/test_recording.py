"""Recordings of the real screen under Wine, checked with ffprobe and ffmpeg.

A window of another process (kvpattern.exe) shows a known picture; kvrecord.exe records
a screen area as the program does: the options set as a user sets them, the recorder
wrapper driving the recorder object, which builds its graph (the screen source, the AVI
multiplexer and the file writer, and for sound the tone device through the audio
re-timing filter). The AVI is read back independently and compared with what was on the
screen, pixel for pixel.

    test_recording.py pixels|cursor|scale_align|sound|pause|sync|abort
"""
import json
import math
import os
import struct
import subprocess
import sys
import tempfile
import time

import winharness

BIN = winharness.BIN
WIN = (160, 120, 320, 240)  # the pattern window: x, y, width, height
AREA = (WIN[0], WIN[1], WIN[0] + WIN[2], WIN[1] + WIN[3])  # recorded: the window exactly


def pattern(x, y):
    bx, by = x // 8, y // 8
    return ((bx * 37) & 255, (by * 53 + 17) & 255, ((bx + by) * 29) & 255)


def moving(x, y, step, width):
    if y < 8:
        bit = x // 8
        return (255, 255, 255) if bit < 32 and (step >> bit) & 1 else (0, 0, 0)
    lanes = max(width // 8 - 2, 1)
    sx = 8 * (step % lanes)
    if sx <= x < sx + 16 and 16 <= y < 32:
        return (255, 255, 255)
    return pattern(x, y)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Pattern:
    """The pattern window of kvpattern.exe for the length of a with block."""

    def __init__(self, *extra):
        self.extra = [str(v) for v in extra]

    def __enter__(self):
        self.program = winharness.Program(os.path.join(BIN, "kvpattern.exe"),
                                          [str(v) for v in WIN] + self.extra + ["seconds", "60"])
        self.window = winharness.find_window(pid=self.program.pid, title="pattern")
        check(self.window, "pattern window did not show")
        time.sleep(0.5)
        return self

    def __exit__(self, *exc):
        if self.window:
            winharness.close(self.window)
        self.program.exit_code(timeout=30)
        return False


def record(path, area, *script, **options):
    """Records the area (left, top, right, bottom) with the options given by their keys;
    the script words (seconds, pause, abort) follow them."""
    left, top, right, bottom = area
    args = ["ScreenArea", "%d,%d,%d,%d" % (left, top, right - left, bottom - top), "FlashingRect", 0]
    for key, value in options.items():
        args += [key, value]
    prog = winharness.Program(os.path.join(BIN, "kvrecord.exe"),
                              [winharness.winpath(path)] + [str(v) for v in args + list(script)])
    code = prog.exit_code(timeout=120)
    out = dict(line.split("=", 1) for line in prog.lines if "=" in line)
    check(code == 0, "kvrecord ended %r: %s" % (code, prog.lines))
    check(out.get("complete") == "1", "one completion message after the stop: %s" % prog.lines)
    return out


# The test tone device's input, as the audio page stores it.
TONE = dict(RecordSound=1, AudioDevice="Kestrova Test Tone", AudioInput="Line In", AudioVolume=100,
            SamplesPerSecond=2, Channels=1, BytesPerSample=2)


def probe(path):
    text = subprocess.run(["ffprobe", "-v", "error", "-print_format", "json", "-show_streams", path],
                          stdout=subprocess.PIPE, check=True).stdout
    return json.loads(text)["streams"]


def frames(path, width, height):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-map", "0:v", "-f", "rawvideo",
                          "-pix_fmt", "rgb24", "-"], stdout=subprocess.PIPE, check=True).stdout
    size = width * height * 3
    return [raw[i:i + size] for i in range(0, len(raw) - size + 1, size)]


def samples(path):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-map", "0:a", "-f", "s16le", "-"],
                         stdout=subprocess.PIPE, check=True).stdout
    return struct.unpack("<%dh" % (len(raw) // 2), raw)


def pixel(frame, width, x, y):
    i = (y * width + x) * 3
    return tuple(frame[i:i + 3])


class Arrow:
    """The standard arrow as kvrecord drew it over white and over black."""

    def __init__(self, out):
        self.hot = tuple(int(v) for v in out["arrow"].split(","))
        self.white = bytes.fromhex(out["arrowwhite"])
        self.black = bytes.fromhex(out["arrowblack"])

    def over(self, background, x, y):
        """The pixel at (x, y) of the arrow's 32x32 box over a background pixel.

        Over black the arrow gives its own (premultiplied) colour, over white that plus
        what shows through, so any background blends between the two."""
        i = (y * 32 + x) * 3
        return tuple(self.black[i + c] + (self.white[i + c] - self.black[i + c]) * background[c] / 255.0
                     for c in range(3))


def compare(frame, width, height, expected, skip=lambda x, y: False, what="frame"):
    """Every pixel as expected: exactly, or within rounding where the expectation is a blend."""
    for y in range(height):
        for x in range(width):
            if skip(x, y):
                continue
            got = pixel(frame, width, x, y)
            want = expected(x, y)
            if isinstance(want[0], float):
                same = all(abs(g - w) <= 2.5 for g, w in zip(got, want))
            else:
                same = got == want
            if not same:
                raise Failure("%s: pixel (%d,%d) is %r, on the screen %r" % (what, x, y, got, want))


def video_stream(streams, width, height, rate):
    """The one video stream; rate: its frame rate exactly, or None to leave it to the caller."""
    video = [s for s in streams if s["codec_type"] == "video"]
    check(len(video) == 1, "one video stream, not %d" % len(video))
    v = video[0]
    check(v["codec_name"] == "rawvideo" and v["pix_fmt"] == "bgr24", "RGB video: %s %s" % (v["codec_name"], v["pix_fmt"]))
    check((v["width"], v["height"]) == (width, height), "size %dx%d" % (v["width"], v["height"]))
    check(rate is None or v["r_frame_rate"] == rate, "frame rate %s, set %s" % (v["r_frame_rate"], rate))
    return v


# ---- cases

def case_pixels(tmp):
    avi = os.path.join(tmp, "pixels.avi")
    with Pattern():
        record(avi, AREA, "seconds", 2, RecordRate=10, RecordCursor=0)
    streams = probe(avi)
    check(len(streams) == 1, "no sound stream asked for, %d streams" % len(streams))
    v = video_stream(streams, 320, 240, "10/1")
    count = int(v["nb_frames"])
    check(15 <= count <= 21, "frames for 2 s at 10 fps: %d" % count)
    decoded = frames(avi, 320, 240)
    check(len(decoded) == count, "decoded %d of %d frames" % (len(decoded), count))
    for i, frame in enumerate(decoded):
        compare(frame, 320, 240, pattern, what="frame %d" % i)


def case_cursor(tmp):
    avi = os.path.join(tmp, "cursor.avi")
    with Pattern("cursor", WIN[0] + 100, WIN[1] + 100):
        out = record(avi, AREA, "seconds", 2, RecordRate=10, RecordCursor=1, HighlightCursor=1, CursorRadius=20,
                     CursorThickness=3, CursorColor=0x0000FF)
    arrow = Arrow(out)
    v = video_stream(probe(avi), 320, 240, "10/1")
    decoded = frames(avi, 320, 240)
    check(len(decoded) >= 12, "frames: %d" % len(decoded))
    cx, cy = 100, 100
    ring = lambda x, y: 16 <= math.hypot(x - cx, y - cy) <= 24
    box_x, box_y = cx - arrow.hot[0], cy - arrow.hot[1]
    in_box = lambda x, y: box_x <= x < box_x + 32 and box_y <= y < box_y + 32

    # The first frame has the circle but no cursor yet (its shape comes with the first refresh).
    compare(decoded[0], 320, 240, pattern, skip=ring, what="first frame")
    # The last has the standard arrow at its hot spot (the window's own cursor belongs to
    # another process and cannot be drawn here) over the circle, and nothing else.
    last = decoded[-1]

    def expected(x, y):
        if in_box(x, y):
            return arrow.over(pattern(x, y), x - box_x, y - box_y)
        return pattern(x, y)
    compare(last, 320, 240, expected, skip=ring, what="last frame")
    red = sum(pixel(last, 320, x, y) == (255, 0, 0) for x, y in
              [(cx - 20, cy), (cx - 19, cy), (cx, cy - 20), (cx, cy - 19)])
    check(red >= 2, "highlight circle west and north of the pointer")
    drawn = sum(pixel(last, 320, x, y) != pattern(x, y)
                for y in range(box_y, box_y + 32) for x in range(box_x, box_x + 32) if not ring(x, y))
    check(drawn > 20, "cursor pixels drawn: %d" % drawn)


def case_scale_align(tmp):
    avi = os.path.join(tmp, "scaled.avi")
    aligned = os.path.join(tmp, "aligned.avi")
    with Pattern():
        record(avi, AREA, "seconds", 1, RecordRate=10, RecordCursor=0, VideoScale=50)
        # 203 x 125 aligned to 8 is 200 x 120, cut around the middle: 1 column and 2 rows off.
        record(aligned, (WIN[0], WIN[1], WIN[0] + 203, WIN[1] + 125), "seconds", 1, RecordRate=10,
               RecordCursor=0, ScreenAreaAlignment=8)
    video_stream(probe(avi), 160, 120, "10/1")
    frame = frames(avi, 160, 120)[-1]
    # Every 8x8 block is a 4x4 block of the half-size picture; its middle keeps the colour.
    for by in range(30):
        for bx in range(40):
            got = pixel(frame, 160, bx * 4 + 1, by * 4 + 2)
            check(got == pattern(bx * 8, by * 8), "scaled block (%d,%d): %r" % (bx, by, got))

    video_stream(probe(aligned), 200, 120, "10/1")
    frame = frames(aligned, 200, 120)[-1]
    compare(frame, 200, 120, lambda x, y: pattern(x + 1, y + 2), what="aligned frame")


def audio_checks(avi, seconds):
    streams = probe(avi)
    check(len(streams) == 2, "one video and one sound stream, not %d" % len(streams))
    v = video_stream(streams, 320, 240, None)
    a = [s for s in streams if s["codec_type"] == "audio"][0]
    check(a["codec_name"] == "pcm_s16le" and int(a["sample_rate"]) == 22050 and a["channels"] == 1,
          "PCM sound: %s %s %s" % (a["codec_name"], a["sample_rate"], a["channels"]))
    video_length = int(v["nb_frames"]) / 10.0
    sound = samples(avi)
    sound_length = len(sound) / 22050.0
    # The sound is the master stream: the multiplexer spreads the frames over its length,
    # at nearly the rate asked.
    num, den = (int(x) for x in v["r_frame_rate"].split("/"))
    check(abs(num / den - 10) < 1 and abs(int(v["nb_frames"]) * den / num - sound_length) < 0.01,
          "frame rate %s: %s frames over %.3f s of sound" % (v["r_frame_rate"], v["nb_frames"], sound_length))
    check(abs(video_length - sound_length) <= 0.25,
          "video %.2f s and sound %.2f s should last alike" % (video_length, sound_length))
    check(abs(sound_length - seconds) <= 0.6, "sound lasts %.2f s of %d" % (sound_length, seconds))
    peak = max(abs(s) for s in sound[2205:])
    crossings = sum((sound[i - 1] < 0) != (sound[i] < 0) for i in range(1, len(sound)))
    check(abs(peak - 16383) < 300, "tone peak %d" % peak)
    check(abs(crossings / sound_length - 2000) < 100, "1 kHz tone: %.0f sign changes a second"
          % (crossings / sound_length))
    return v


def case_sound(tmp):
    """The 5-second recording of a moving pattern with cursor and sound."""
    avi = os.path.join(tmp, "sound.avi")
    with Pattern("moving", "cursor", WIN[0] + 250, WIN[1] + 180):
        out = record(avi, AREA, "seconds", 5, RecordRate=10, RecordCursor=1, **TONE)
    arrow = Arrow(out)
    v = audio_checks(avi, 5)
    decoded = frames(avi, 320, 240)
    check(len(decoded) >= 40, "frames in 5 s at 10 fps: %d" % len(decoded))
    box_x, box_y = 250 - arrow.hot[0], 180 - arrow.hot[1]
    steps = []
    for i, frame in enumerate(decoded):
        step = sum(1 << b for b in range(32) if pixel(frame, 320, b * 8 + 4, 4) == (255, 255, 255))
        steps.append(step)
        cursor_on = i >= 10

        def expected(x, y):
            if cursor_on and box_x <= x < box_x + 32 and box_y <= y < box_y + 32:
                return arrow.over(moving(x, y, step, 320), x - box_x, y - box_y)
            return moving(x, y, step, 320)
        # Frames up to the first cursor refresh may or may not carry the cursor.
        skip = (lambda x, y: box_x <= x < box_x + 32 and box_y <= y < box_y + 32) if 6 <= i < 10 else (lambda x, y: False)
        compare(frame, 320, 240, expected, skip=skip, what="frame %d (step %d)" % (i, step))
    check(all(b >= a for a, b in zip(steps, steps[1:])), "the pattern only moves on: %r" % steps)
    check(steps[-1] - steps[0] >= 35, "the pattern moved through %d steps" % (steps[-1] - steps[0]))


def case_pause(tmp):
    avi = os.path.join(tmp, "pause.avi")
    with Pattern():
        record(avi, AREA, "seconds", 3, "pause", 1000, 1000, RecordRate=10, RecordCursor=0, **TONE)
    audio_checks(avi, 3)  # the paused second is in neither stream
    for i, frame in enumerate(frames(avi, 320, 240)):
        compare(frame, 320, 240, pattern, what="frame %d" % i)


def stream_header(path):
    """dwScale and dwRate of the first stream header, and its fccType, read from the file."""
    with open(path, "rb") as f:
        head = f.read(140)
    return head[108:112], struct.unpack("<I", head[128:132])[0], struct.unpack("<I", head[132:136])[0]


def case_sync(tmp):
    """With the sound as master, the frame rate is fitted to the sound after the stop."""
    avi = os.path.join(tmp, "sync.avi")
    with Pattern():
        record(avi, AREA, "seconds", 3, RecordRate=20, RecordCursor=0, EncodeAudioMaster=1, **TONE)
    streams = probe(avi)
    v = [s for s in streams if s["codec_type"] == "video"][0]
    kind, scale, rate = stream_header(avi)
    check(kind == b"vids", "the first stream is the video: %r" % kind)
    count = int(v["nb_frames"])
    sound_length = len(samples(avi)) / 22050.0
    check(scale == 1000, "the frame rate was rewritten in thousandths: dwScale %d, dwRate %d" % (scale, rate))
    fitted = count / sound_length
    check(abs(rate / 1000.0 - fitted) < 0.02, "dwRate %d fits %d frames to %.3f s of sound (%.3f fps)"
          % (rate, count, sound_length, fitted))
    num, den = (int(x) for x in v["r_frame_rate"].split("/"))
    video_length = count * den / float(num)
    check(abs(video_length - sound_length) < 0.05, "video %.3f s and sound %.3f s" % (video_length, sound_length))


def case_abort(tmp):
    """A graph error ends the recording: completion first, then the error, once each."""
    avi = os.path.join(tmp, "abort.avi")
    with Pattern():
        out = record(avi, AREA, "seconds", 3, "abort", 1000, RecordRate=10, RecordCursor=0)
    check(out["order"] == "ce", "completion before the error, once each: %r" % out["order"])
    check(out["errorcode"] == "0x80004005", "the error's code: %s" % out["errorcode"])
    check(out["stop"] == "0x80040226", "the stop after the abort finds the recorder stopped: %s" % out["stop"])
    v = video_stream(probe(avi), 320, 240, "10/1")
    count = int(v["nb_frames"])
    check(5 <= count <= 14, "the file plays up to the abort: %d frames" % count)
    for i, frame in enumerate(frames(avi, 320, 240)):
        compare(frame, 320, 240, pattern, what="frame %d" % i)


def main():
    case = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        try:
            globals()["case_" + case](tmp)
        except Failure as failure:
            print("FAIL %s: %s" % (case, failure))
            return 1
    print("ok %s" % case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
