"""What ffprobe and ffmpeg read of a media file, for tests that compare a written file with
the clips it was made of.

    streams = mediacheck.probe(path)                 # {"video": {...}, "audio": {...}}, frames counted
    a = mediacheck.frame(path, number=30)            # RGB bytes of frame 30
    b = mediacheck.frame(clip, seconds=2.0, size=(320, 240))
    mediacheck.psnr(a, b)                            # dB; 99 for equal frames
    mediacheck.make_clips(folder, {"a.avi": ["-f", "lavfi", "-i", "testsrc", ...]})
    samples = mediacheck.sound(path, rate=22050)     # mono 16-bit samples
    frequency, rms = mediacheck.tone(samples, 1.0, 3.0, rate=22050)

Checks of a converted file against the AVI it was made from (the conversion tests):

    src = mediacheck.make_source(path, 320, 240)     # 10 s, 15 fps, 440 Hz tone
    info = mediacheck.describe(out)                  # ffprobe's streams and format
    v = mediacheck.stream(info, "video")
    mediacheck.check_video(info, "wmv2", 320, 240, 15, 10)
    db = mediacheck.psnr_files(out, src)             # the pictures against the source's
    mediacheck.check_tone(out)                       # the sound is the source's tone
"""
import array
import json
import math
import os
import re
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


TONE_HZ = 440


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def make_source(path, width, height, rate=15, seconds=10, codec="rawvideo", sound=True, channels=1,
                sample_rate=44100):
    """An AVI of ffmpeg's test picture and a 440 Hz tone as 16-bit PCM. codec: rawvideo
    (24-bit RGB, read without a decompressor) or msvideo1 (16-bit Video 1, which the
    system's decompressor reads)."""
    cmd = ["ffmpeg", "-v", "error", "-y", "-f", "lavfi",
           "-i", "testsrc=size=%dx%d:rate=%s:duration=%s" % (width, height, rate, seconds)]
    if sound:
        cmd += ["-f", "lavfi", "-i", "sine=frequency=%d:sample_rate=%d:duration=%s" % (TONE_HZ, sample_rate, seconds)]
    if codec == "rawvideo":
        cmd += ["-c:v", "rawvideo", "-pix_fmt", "bgr24"]
    else:
        cmd += ["-c:v", codec, "-pix_fmt", "rgb555le"]
    if sound:
        cmd += ["-c:a", "pcm_s16le", "-ac", str(channels)]
    cmd.append(path)
    subprocess.run(cmd, check=True)
    return path


def describe(path):
    text = subprocess.run(["ffprobe", "-v", "error", "-print_format", "json", "-show_streams", "-show_format", path],
                          stdout=subprocess.PIPE, check=True).stdout
    return json.loads(text)


def stream(info, kind):
    streams = [s for s in info["streams"] if s["codec_type"] == kind]
    check(len(streams) == 1, "one %s stream, not %d" % (kind, len(streams)))
    return streams[0]


def rate(text):
    num, _, den = text.partition("/")
    return float(num) / float(den or 1) if float(den or 1) else 0.0


def duration(info):
    return float(info["format"].get("duration", "nan"))


def decodes(path):
    """ffmpeg decodes every stream without an error."""
    proc = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "null", "-"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE)
    errors = proc.stderr.decode("utf-8", "replace").strip()
    check(proc.returncode == 0 and not errors, "%s does not decode cleanly: %s" % (path, errors[:300]))


def psnr_files(path, source, width=None, height=None, fps=15):
    """The average PSNR (luma and chroma, dB) of the output's pictures against the source's,
    both at the source's frame rate and the source's size."""
    src = stream(describe(source), "video")
    w, h = width or src["width"], height or src["height"]
    graph = ("[0:v]fps=%s,scale=%d:%d:flags=bicubic,format=yuv420p[a];"
             "[1:v]fps=%s,scale=%d:%d:flags=bicubic,format=yuv420p[b];[a][b]psnr" % (fps, w, h, fps, w, h))
    proc = subprocess.run(["ffmpeg", "-v", "info", "-nostats", "-i", path, "-i", source, "-lavfi", graph,
                           "-f", "null", "-"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    text = proc.stderr.decode("utf-8", "replace")
    match = re.search(r"PSNR y:[\d.inf]+ u:[\d.inf]+ v:[\d.inf]+ average:([\d.]+|inf)", text)
    check(match, "no PSNR for %s: %s" % (path, text[-300:]))
    return float(match.group(1)) if match.group(1) != "inf" else 99.0


def tone_of(path, sample_rate=8000):
    """The frequency of the sound (zero crossings over its middle) and its level (RMS)."""
    samples = sound(path, sample_rate)
    check(len(samples) > sample_rate * 2, "%s: %d samples of sound" % (path, len(samples)))
    middle = samples[len(samples) // 4: len(samples) * 3 // 4]
    crossings = sum(1 for a, b in zip(middle, middle[1:]) if (a < 0) != (b < 0))
    level = math.sqrt(sum(s * s for s in middle) / len(middle))
    return crossings * sample_rate / (2.0 * len(middle)), level


def check_tone(path):
    hz, level = tone_of(path)
    check(abs(hz - TONE_HZ) < 4 and level > 1000, "%s: the tone is %.1f Hz at level %.0f" % (path, hz, level))
    return hz


def check_video(info, codec, width, height, fps, seconds, what=""):
    v = stream(info, "video")
    check(v["codec_name"] == codec, "%s video codec %s, not %s" % (what, v["codec_name"], codec))
    check((v["width"], v["height"]) == (width, height), "%s size %dx%d" % (what, v["width"], v["height"]))
    got = rate(v.get("avg_frame_rate", "0/0")) or rate(v["r_frame_rate"])
    check(abs(got - fps) < 0.05 * fps, "%s frame rate %.3f, not %.3f" % (what, got, fps))
    length = duration(info)
    if math.isnan(length):
        length = frame_count(info["format"]["filename"]) / fps
    check(abs(length - seconds) < 0.6, "%s duration %.2f s, not %s" % (what, length, seconds))
    return v


def frame_count(path):
    """The pictures ffmpeg decodes from the file (for containers without a duration)."""
    text = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                           "stream=nb_read_frames", "-of", "csv=p=0", path], stdout=subprocess.PIPE,
                          check=True).stdout
    return int(text.decode().strip().split(",")[0])
