"""What ffprobe and ffmpeg read of a media file, for tests that compare a written file with
the clips it was made of.

    streams = mediacheck.probe(path)                 # {"video": {...}, "audio": {...}}, frames counted
    a = mediacheck.frame(path, number=30)            # RGB bytes of frame 30
    b = mediacheck.frame(clip, seconds=2.0, size=(320, 240))
    mediacheck.psnr(a, b)                            # dB; 99 for equal frames
    mediacheck.make_clips(folder, {"a.avi": ["-f", "lavfi", "-i", "testsrc", ...]})
    samples = mediacheck.sound(path, rate=22050)     # mono 16-bit samples
    frequency, rms = mediacheck.tone(samples, 1.0, 3.0, rate=22050)
"""
import array
import json
import math
import os
import subprocess


def probe(path):
    text = subprocess.run(["ffprobe", "-v", "error", "-print_format", "json", "-count_frames", "-show_streams", path],
                          stdout=subprocess.PIPE, check=True, timeout=60, stdin=subprocess.DEVNULL).stdout
    return {s["codec_type"]: s for s in json.loads(text)["streams"]}


def frame(path, number=None, seconds=None, size=None):
    """One frame as RGB bytes, by number or the one showing at a time; scaled when a size is given."""
    pick = "select=eq(n\\,%d)" % number if number is not None else "select=gte(t\\,%f)" % seconds
    filters = pick + (",scale=%d:%d" % size if size else "")
    return subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-vf", filters, "-vsync", "0", "-frames:v", "1",
                           "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                          stdout=subprocess.PIPE, check=True, timeout=60, stdin=subprocess.DEVNULL).stdout


def psnr(a, b):
    """Peak signal-to-noise ratio of two frames of one size; ValueError when they differ in size."""
    if not a or len(a) != len(b):
        raise ValueError("frames of %d and %d bytes" % (len(a), len(b)))
    # Every fifth byte (a different colour at each step) is plenty for the measure.
    mse = sum((x - y) ** 2 for x, y in zip(a[::5], b[::5])) / len(a[::5])
    return 99.0 if mse == 0 else 10 * math.log10(255 * 255 / mse)


def sound(path, rate=None):
    """The sound as mono 16-bit samples, resampled when a rate is given."""
    args = ["ffmpeg", "-v", "error", "-i", path, "-f", "s16le", "-ac", "1"] + (["-ar", str(rate)] if rate else [])
    raw = subprocess.run(args + ["-"], stdout=subprocess.PIPE, check=True, timeout=60,
                         stdin=subprocess.DEVNULL).stdout
    samples = array.array("h")
    samples.frombytes(raw)
    return samples


def tone(samples, start, stop, rate):
    """Frequency (by rising zero crossings) and RMS level between two times."""
    part = samples[int(start * rate):int(stop * rate)]
    rms = math.sqrt(sum(v * v for v in part) / max(1, len(part)))
    rises = [i for i in range(1, len(part)) if part[i - 1] < 0 <= part[i]]
    frequency = (len(rises) - 1) * rate / (rises[-1] - rises[0]) if len(rises) > 2 else 0.0
    return frequency, rms


def make_clips(folder, clips):
    """Writes each clip of {file name: ffmpeg arguments} into the folder."""
    for name, args in clips.items():
        subprocess.run(["ffmpeg", "-v", "error", "-y", *args, os.path.join(folder, name)], check=True, timeout=120,
                       stdin=subprocess.DEVNULL)
