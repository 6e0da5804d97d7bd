"""The media-file describer on AVI files that ffmpeg makes, checked against ffprobe.

kvmediainfo.exe prints what CMediaFileInfo reads. Each file is read twice, and both
readings must agree with ffprobe: by Open itself, which renders the file into a graph
ending in a Null Renderer (the file source refuses the renderer, so the graph builder
puts the AVI splitter between them), and from a graph built by hand as RenderFile
builds it for an AVI file (file source, AVI splitter, a Null Renderer behind each
stream), whose streams are read the way Open reads the graph it renders. A text file
is refused by both.

    test_mediainfo.py
"""
import json
import os
import re
import subprocess
import sys
import tempfile

import winharness

PROBE = os.path.join(winharness.BIN, "kvmediainfo.exe")

# name: (ffmpeg arguments, the video codec name, the sound format name or None)
FILES = {
    "rgb_pcm16": (["-f", "lavfi", "-i", "testsrc=size=160x120:rate=15:duration=2",
                   "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=22050:duration=2",
                   "-ac", "2", "-c:v", "rawvideo", "-pix_fmt", "bgr24", "-c:a", "pcm_s16le"], "", "PCM"),
    "rgb_pcm8_mono": (["-f", "lavfi", "-i", "testsrc=size=96x64:rate=25:duration=3",
                       "-f", "lavfi", "-i", "sine=frequency=300:sample_rate=11025:duration=3",
                       "-ac", "1", "-c:v", "rawvideo", "-pix_fmt", "bgr24", "-c:a", "pcm_u8"], "", "PCM"),
    "cinepak_silent": (["-f", "lavfi", "-i", "testsrc=size=320x240:rate=10:duration=4", "-c:v", "cinepak"],
                       "Cinepak Codec by Radius", None),
}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def probe(path, *mode):
    prog = winharness.Program(PROBE, [winharness.winpath(path), *mode])
    code = prog.exit_code(timeout=120)
    check(code == 0, "kvmediainfo ended %r: %s" % (code, prog.lines))
    return dict(line.split("=", 1) for line in prog.lines if "=" in line)


def ffprobe(path):
    text = subprocess.run(["ffprobe", "-v", "error", "-print_format", "json", "-show_streams", "-show_format", path],
                          stdout=subprocess.PIPE, check=True, timeout=60).stdout
    info = json.loads(text)
    streams = {s["codec_type"]: s for s in info["streams"]}
    return streams.get("video"), streams.get("audio"), info["format"]


def duration_text(seconds):
    s = int(seconds)
    h, m, sec = s // 3600, s // 60 % 60, s % 60
    if h:
        return "%d:%02d:%02d" % (h, m, sec)
    if m:
        return "%02d:%02d" % (m, sec)
    return "%ds" % sec if sec else ""


def check_open(path, out):
    check(out["hr"] == "0x00000000", "Open: hr=%s" % out["hr"])
    check(out["file"] == winharness.winpath(path), "Open: file name %r" % out["file"])
    check(int(out["size"]) == os.path.getsize(path), "Open: size %s" % out["size"])


def check_video(out, stream, codec):
    rate = eval(stream["avg_frame_rate"])
    seconds = float(stream["duration"])
    width, height = stream["width"], stream["height"]
    check(out["video.valid"] == "1", "video not valid: %s" % out)
    check((int(out["video.width"]), int(out["video.height"])) == (width, height),
          "video size %sx%s, ffprobe %dx%d" % (out["video.width"], out["video.height"], width, height))
    check(abs(float(out["video.fps"]) - rate) < 1e-3, "frame rate %s, ffprobe %g" % (out["video.fps"], rate))
    check(abs(int(out["video.duration"]) / 1e7 - seconds) <= 1 / rate + 1e-6,
          "video duration %s, ffprobe %g s" % (out["video.duration"], seconds))
    check(out["video.codec"] == codec, "video codec %r, expected %r" % (out["video.codec"], codec))
    # Codec, size (no aspect: square pixels), rate, optional bit rate, duration.
    head = (codec + ", " if codec else "") + "%dx%d %.2ffps" % (width, height, rate)
    tail = duration_text(int(out["video.duration"]) / 1e7)
    pattern = re.escape(head) + r"( \d+Kbps)?" + (" " + re.escape(tail) if tail else "")
    check(re.fullmatch(pattern, out["video.description"]),
          "video description %r, expected %r" % (out["video.description"], pattern))


def check_audio(out, stream, codec):
    if stream is None:
        check(out["audio.valid"] == "0" and out["audio.present"] == "0" and out["audio.description"] == "",
              "silent file has sound: %s" % out)
        return
    rate, channels, bits = int(stream["sample_rate"]), stream["channels"], stream["bits_per_sample"]
    # A PCM stream's header counts samples; ffprobe gives no duration of its own then.
    seconds = float(stream["duration"]) if "duration" in stream else int(stream["nb_frames"]) / rate
    check(out["audio.valid"] == "1" and out["audio.present"] == "1", "sound not valid: %s" % out)
    check(out["audio.codec"] == codec and stream["codec_tag"] == "0x0001",
          "sound format %r (ffprobe tag %s)" % (out["audio.codec"], stream["codec_tag"]))
    check((int(out["audio.rate"]), int(out["audio.channels"]), int(out["audio.bits"])) == (rate, channels, bits),
          "sound %s Hz %s ch %s bits, ffprobe %d %d %d" % (out["audio.rate"], out["audio.channels"],
                                                           out["audio.bits"], rate, channels, bits))
    check(abs(int(out["audio.duration"]) / 1e7 - seconds) < 0.01,
          "sound duration %s, ffprobe %g s" % (out["audio.duration"], seconds))
    layout = {1: "mono", 2: "stereo"}.get(channels, "%dch" % channels)
    kbps = rate * channels * bits // 8 * 8 // 1000
    expected = "%s, %dHz %s %dKbps %s" % (codec, rate, layout, kbps, duration_text(seconds))
    check(out["audio.description"] == expected,
          "sound description %r, expected %r" % (out["audio.description"], expected))


def media_files(tmp):
    for name, (args, video_codec, audio_codec) in FILES.items():
        path = os.path.join(tmp, name + ".avi")
        subprocess.run(["ffmpeg", "-v", "error", "-y", *args, path], check=True, timeout=120,
                       stdin=subprocess.DEVNULL)
        video, audio, container = ffprobe(path)
        check(int(container["size"]) == os.path.getsize(path), "%s: ffprobe size" % name)
        try:
            out = probe(path)
            check_open(path, out)
            check_video(out, video, video_codec)
            check_audio(out, audio, audio_codec)
        except Failure as failure:
            raise Failure("%s, Open: %s" % (name, failure))
        try:
            out = probe(path, "split")
            check_open(path, out)
            check(out["split.hr"] == "0x00000000", "splitter graph: hr=%s" % out["split.hr"])
            check_video(out, video, video_codec)
            check_audio(out, audio, audio_codec)
        except Failure as failure:
            raise Failure("%s, hand-built graph: %s" % (name, failure))


def not_media(tmp):
    path = os.path.join(tmp, "notes.avi")
    with open(path, "w") as f:
        f.write("These are notes, not a movie.\n" * 20)
    for mode in ((), ("split",)):
        out = probe(path, *mode)
        check(int(out["hr"], 16) & 0x80000000, "Open took a text file: %s" % out)
        if mode:
            check(out["split.hr"] != "0x00000000", "splitter took a text file: %s" % out)
        check(out["file"] == winharness.winpath(path) and int(out["size"]) == os.path.getsize(path),
              "text file: name or size %s" % out)
        for field in ("video.valid", "video.width", "audio.valid", "audio.present"):
            check(out[field] == "0", "text file: %s=%s" % (field, out[field]))
        check(out["video.description"] == "" and out["audio.description"] == "", "text file described: %s" % out)


def missing(tmp):
    path = os.path.join(tmp, "no such file.avi")
    out = probe(path)
    check(out["hr"] == "0x80070002", "missing file: hr=%s" % out["hr"])
    check(out["file"] == winharness.winpath(path), "missing file: name %r" % out["file"])
    check(out["size"] == "0" and out["video.valid"] == "0" and out["audio.valid"] == "0",
          "missing file: fields %s" % out)


def main():
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        for case in (media_files, not_media, missing):
            try:
                case(tmp)
                print("ok %s" % case.__name__)
            except Failure as failure:
                print("FAIL %s: %s" % (case.__name__, failure))
                failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
