"""Sources and checks of the conversion tests: AVIs made by ffmpeg, outputs read back by
ffprobe and ffmpeg (stream facts, a PSNR against the source, the frequency of the tone).

    src = make_source(path, 320, 240)            # 10 s, 15 fps, 440 Hz tone
    info = probe(out)
    v = stream(info, "video"); a = stream(info, "audio")
    db = psnr(out, src)                          # the pictures against the source's
    hz = tone(out)                               # the sound's frequency
"""
import json
import math
import re
import struct
import subprocess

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


def probe(path):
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


def psnr(path, source, width=None, height=None, fps=15):
    """The average PSNR (luma and chroma, dB) of the output's pictures against the source's,
    both at the source's frame rate and the source's size."""
    src = stream(probe(source), "video")
    w, h = width or src["width"], height or src["height"]
    graph = ("[0:v]fps=%s,scale=%d:%d:flags=bicubic,format=yuv420p[a];"
             "[1:v]fps=%s,scale=%d:%d:flags=bicubic,format=yuv420p[b];[a][b]psnr" % (fps, w, h, fps, w, h))
    proc = subprocess.run(["ffmpeg", "-v", "info", "-nostats", "-i", path, "-i", source, "-lavfi", graph,
                           "-f", "null", "-"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    text = proc.stderr.decode("utf-8", "replace")
    match = re.search(r"PSNR y:[\d.inf]+ u:[\d.inf]+ v:[\d.inf]+ average:([\d.]+|inf)", text)
    check(match, "no PSNR for %s: %s" % (path, text[-300:]))
    return float(match.group(1)) if match.group(1) != "inf" else 99.0


def sound(path, sample_rate=8000):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-map", "0:a", "-ac", "1", "-ar", str(sample_rate),
                          "-f", "s16le", "-"], stdout=subprocess.PIPE, check=True).stdout
    return struct.unpack("<%dh" % (len(raw) // 2), raw)


def tone(path, sample_rate=8000):
    """The frequency of the sound (zero crossings over its middle) and its level (RMS)."""
    samples = sound(path, sample_rate)
    check(len(samples) > sample_rate * 2, "%s: %d samples of sound" % (path, len(samples)))
    middle = samples[len(samples) // 4: len(samples) * 3 // 4]
    crossings = sum(1 for a, b in zip(middle, middle[1:]) if (a < 0) != (b < 0))
    level = math.sqrt(sum(s * s for s in middle) / len(middle))
    return crossings * sample_rate / (2.0 * len(middle)), level


def check_tone(path):
    hz, level = tone(path)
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
