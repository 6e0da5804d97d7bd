"""The MP3 encoder filter's output decoded by ffmpeg: length, rate, channels and tone.

kvmp3enc.exe encodes a sine tone through the filter: as a byte stream into an .mp3
file (also with the encoder's tag frame written over the first frame at the end), and
as timed frames into an AVI through the multiplexer. ffprobe reads the stream's format,
ffmpeg decodes it, and the decoded sound must last as long as the tone did and carry
its frequency.

    test_mp3files.py
"""
import array
import json
import math
import os
import subprocess
import sys
import tempfile

import winharness

ENCODER = os.path.join(winharness.BIN, "kvmp3enc.exe")

# name: (mode, rate, channels, seconds, frequency, the MP3's rate)
# A byte stream keeps the set output rate (44,100 Hz), the encoder resamples to it; the
# timed frames take the input's rate when the set one is no divisor of it.
CASES = {
    "stereo.mp3": ("mp3", 44100, 2, 3.0, 1000.0, 44100),
    "mono_half_rate.mp3": ("mp3", 22050, 1, 2.0, 440.0, 44100),
    "tagged.mp3": ("xing", 44100, 2, 2.5, 700.0, 44100),
    "sound.avi": ("avi", 44100, 2, 3.0, 1000.0, 44100),
    "half_rate.avi": ("avi", 22050, 2, 2.0, 440.0, 22050),
}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def encode(path, mode, rate, channels, seconds, frequency):
    prog = winharness.Program(ENCODER, [winharness.winpath(path), mode, rate, channels, seconds, frequency])
    code = prog.exit_code(timeout=90)
    check(code == 0, "kvmp3enc ended %r: %s" % (code, prog.lines))


def ffprobe_audio(path):
    text = subprocess.run(["ffprobe", "-v", "error", "-print_format", "json", "-show_streams", path],
                          stdout=subprocess.PIPE, check=True, timeout=60).stdout
    streams = [s for s in json.loads(text)["streams"] if s["codec_type"] == "audio"]
    check(len(streams) == 1, "%d sound streams" % len(streams))
    return streams[0]


def decode(path, rate):
    """The sound as 16-bit mono samples at the given rate."""
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "s16le", "-ac", "1", "-ar", str(rate), "-"],
                         stdout=subprocess.PIPE, check=True, timeout=60, stdin=subprocess.DEVNULL).stdout
    samples = array.array("h")
    samples.frombytes(raw)
    return samples


def tone_of(samples, rate):
    """Frequency (from rising zero crossings) and RMS level of the middle half."""
    part = samples[len(samples) // 4: 3 * len(samples) // 4]
    rises = [i for i in range(1, len(part)) if part[i - 1] < 0 <= part[i]]
    check(len(rises) > 2, "no tone")
    frequency = (len(rises) - 1) * rate / (rises[-1] - rises[0])
    rms = math.sqrt(sum(v * v for v in part) / len(part))
    return frequency, rms


def check_file(path, mode, rate, channels, seconds, frequency, mp3_rate):
    stream = ffprobe_audio(path)
    check(stream["codec_name"] == "mp3", "codec %s" % stream["codec_name"])
    check(int(stream["sample_rate"]) == mp3_rate, "rate %s" % stream["sample_rate"])
    check(stream["channels"] == channels, "channels %s" % stream["channels"])
    samples = decode(path, rate)
    length = len(samples) / rate
    # The encoder's delay is less than one frame once the first frame is left out.
    frame = (576 if mp3_rate < 32000 else 1152) / mp3_rate
    check(abs(length - seconds) <= 2 * frame, "decoded %.3f s, tone %.3f s" % (length, seconds))
    heard, rms = tone_of(samples, rate)
    check(abs(heard - frequency) < frequency * 0.01, "tone %.1f Hz, expected %.1f Hz" % (heard, frequency))
    # The tone was at half of full scale: an RMS of about 0.35 of it.
    check(0.8 < rms / (0.5 * 32767 / math.sqrt(2)) < 1.2, "level %.0f" % rms)
    if mode == "xing":
        with open(path, "rb") as f:
            head = f.read(64)
        check(b"Info" in head or b"Xing" in head, "no tag frame at the start: %r" % head[:48])
        check(abs(float(stream["duration"]) - length) < 2 * frame,
              "ffprobe %s s from the tag, decoded %.3f s" % (stream["duration"], length))


def main():
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        for name, (mode, rate, channels, seconds, frequency, mp3_rate) in CASES.items():
            path = os.path.join(tmp, name)
            try:
                encode(path, mode, rate, channels, seconds, frequency)
                check_file(path, mode, rate, channels, seconds, frequency, mp3_rate)
                print("ok %s" % name)
            except (Failure, subprocess.CalledProcessError) as failure:
                print("FAIL %s: %s" % (name, failure))
                failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
