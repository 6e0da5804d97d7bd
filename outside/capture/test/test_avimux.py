"""The AVI multiplexer and file writer stand-ins under Wine, from prepared samples
(kvavifeed.exe) to a file on disk, read back by an independent parser (aviparse) and by
ffprobe and ffmpeg.

    test_avimux.py layout|odml_only|codec_data|palette|interleave|master|large|diskfull
"""
import json
import os
import resource
import signal
import struct
import subprocess
import sys
import tempfile

import aviparse
import winharness

BIN = winharness.BIN
STG_E_MEDIUMFULL = 0x80030070
EC_COMPLETE, EC_ERRORABORT, EC_CLOCK_CHANGED = 1, 3, 13


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def guid(d1, d2, d3, d4):
    return struct.pack("<IHH", d1, d2, d3) + bytes(d4)


RGB24 = guid(0xe436eb7d, 0x524f, 0x11ce, [0x9f, 0x53, 0x00, 0x20, 0xaf, 0x0b, 0xa7, 0x70])
RGB8 = guid(0xe436eb7a, 0x524f, 0x11ce, [0x9f, 0x53, 0x00, 0x20, 0xaf, 0x0b, 0xa7, 0x70])
PCM = guid(0x00000001, 0x0000, 0x0010, [0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71])


def fourcc_subtype(tag):
    return guid(struct.unpack("<I", tag.encode())[0], 0x0000, 0x0010, [0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71])


def bitmap_header(width, height, bits, compression=0, image=None, colours=0, size=40):
    if image is None:
        image = ((width * bits + 31) // 32) * 4 * height
    return struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression, image, 0, 0, colours, 0)


def video_format(header, frame_time=0, after=b""):
    """A VIDEOINFOHEADER: empty rectangles, rates 0, the frame time, then the header."""
    return struct.pack("<8iIIq", *([0] * 8), 0, 0, frame_time) + header + after


def wave_format(rate=22050, channels=1, bits=16):
    block = channels * bits // 8
    return struct.pack("<HHIIHHH", 1, channels, rate, rate * block, block, bits, 0)


def colour(seed):
    """The three bytes (blue, green, red) a filled frame repeats."""
    return bytes(((seed * 29) & 255, (seed * 53 + 17) & 255, (seed * 37) & 255))


class Feed:
    """The records kvavifeed delivers, in order."""

    def __init__(self):
        self.streams = []
        self.records = []

    def video(self, fmt, subtype=RGB24):
        self.streams.append(struct.pack("<BI", 0, len(fmt)) + fmt + subtype)
        return len(self.streams) - 1

    def audio(self, fmt):
        self.streams.append(struct.pack("<BI", 1, len(fmt)) + fmt + PCM)
        return len(self.streams) - 1

    def sample(self, stream, data=None, fill=None, size=None, times=None, sync=True, mtype=None):
        flags = (1 if times else 0) | (2 if sync else 0) | (4 if mtype is not None else 0) | (8 if fill else 0)
        start, stop = times or (0, 0)
        rec = struct.pack("<BBBqq", stream, 0, flags, start, stop)
        if mtype is not None:
            rec += struct.pack("<I", len(mtype)) + mtype
        if fill:
            rec += struct.pack("<I", size) + fill
        else:
            rec += struct.pack("<I", len(data)) + data
        self.records.append(rec)

    def end(self, stream):
        self.records.append(struct.pack("<BB", stream, 1))

    def write(self, path):
        with open(path, "wb") as f:
            f.write(b"KVFD" + struct.pack("<I", len(self.streams)) + b"".join(self.streams) + b"".join(self.records))


def mux(tmp, name, feed, *options, limit=None):
    """Runs the feed through the multiplexer into tmp/name; returns (path, report)."""
    feed_path = os.path.join(tmp, name + ".feed")
    out = os.path.join(tmp, name)
    feed.write(feed_path)
    cmd = [winharness.WINE_EXEC, winharness.LAUNCHER, "run", winharness.winpath(os.path.join(BIN, "kvavifeed.exe")),
           winharness.winpath(out), winharness.winpath(feed_path)] + [str(o) for o in options]

    def limited():
        # A file may grow to the limit and no further, as on a full disk: the write that
        # crosses it is cut short, the next one fails.
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

    proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL,
                          timeout=240, preexec_fn=limited if limit else None)
    lines = proc.stdout.decode("cp1252", "replace").replace("\r", "").splitlines()
    report = {"events": []}
    for line in lines:
        key, _, value = line.partition("=")
        if key == "event":
            code, param = value.split(",")
            if int(code) != EC_CLOCK_CHANGED:
                report["events"].append((int(code), int(param, 16)))
        elif key in ("delivered", "refused"):
            report[key] = int(value)
        elif key in ("stop", "exit"):
            report[key] = value
        elif key == "error":
            raise Failure("kvavifeed: " + value)
    check(report.get("exit") == "0", "kvavifeed ended %r: %s" % (report.get("exit"), lines))
    return out, report


def probe(path, *extra):
    text = subprocess.run(["ffprobe", "-v", "error", "-print_format", "json", "-show_streams", "-show_format"]
                          + list(extra) + [path], stdout=subprocess.PIPE, check=True).stdout
    return json.loads(text)


def decode(path, pix_fmt="bgr24", *before):
    """Every video frame ffmpeg decodes, as raw bytes."""
    return subprocess.run(["ffmpeg", "-v", "error"] + list(before) + ["-i", path, "-map", "0:v", "-f", "rawvideo",
                          "-pix_fmt", pix_fmt, "-fps_mode", "passthrough", "-"],
                          stdout=subprocess.PIPE, check=True).stdout


def frames_of(raw, size):
    return [raw[i:i + size] for i in range(0, len(raw) - size + 1, size)]


def flat(seed, pixels):
    return colour(seed) * pixels


def parsed(path):
    try:
        avi = aviparse.read(path)
        avi.check()
        return avi
    except aviparse.Broken as broken:
        raise Failure("%s: %s" % (os.path.basename(path), broken))


# ---- cases

W, H = 64, 48
IMAGE = W * H * 3
FRAME = 400000  # 25 frames a second


def case_layout(tmp):
    """Headers, both indexes and the chunks of a short file with sound and dropped frames."""
    feed = Feed()
    v = feed.video(video_format(bitmap_header(W, H, 24)))
    a = feed.audio(wave_format())
    slots = [0, 1, 2, 5, 6, 7, 8, 9, 10, 11]  # 3 and 4 were dropped by the source
    for i, slot in enumerate(slots):
        feed.sample(v, fill=colour(i), size=IMAGE, times=(slot * FRAME, (slot + 1) * FRAME))
        if i % 2 == 0:
            feed.sample(a, data=struct.pack("<h", 1000 * i) * 1764)  # 80 ms
    # Untimed frames follow at the frame time.
    for i in range(10, 13):
        feed.sample(v, fill=colour(i), size=IMAGE)
    feed.end(v)
    feed.end(a)
    path, report = mux(tmp, "layout.avi", feed)
    check(report["events"] == [(EC_COMPLETE, 0)], "events %r" % report["events"])
    check(report["refused"] == 0, "refused %d" % report["refused"])

    avi = parsed(path)
    frames = 15  # 12 slots up to 11, then 3 untimed
    check(len(avi.riffs) == 1, "one RIFF")
    check(avi.avih == dict(avi.avih, MicroSecPerFrame=40000, TotalFrames=frames, Streams=2,
                           SuggestedBufferSize=IMAGE, Width=W, Height=H,
                           Flags=aviparse.AVIF_HASINDEX | aviparse.AVIF_ISINTERLEAVED), "avih %r" % avi.avih)
    video, sound = avi.streams
    check(video.strh == dict(video.strh, Type="vids", Handler=b"\0\0\0\0", Scale=1, Rate=25, Length=frames,
                             SuggestedBufferSize=IMAGE, SampleSize=0, Right=W, Bottom=H), "video strh %r" % video.strh)
    check(sound.strh == dict(sound.strh, Type="auds", Scale=2, Rate=44100, Length=5 * 1764,
                             SuggestedBufferSize=3528, SampleSize=2), "sound strh %r" % sound.strh)
    check(video.format == bitmap_header(W, H, 24), "video format %r" % video.format)
    check(sound.format == wave_format(), "sound format %r" % sound.format)
    check(avi.dmlh_frames == frames, "dmlh %r" % avi.dmlh_frames)
    sizes = [c.size for c in avi.stream_chunks(0)]
    check(sizes == [IMAGE] * 3 + [0, 0] + [IMAGE] * 10, "video chunk sizes %r" % sizes)
    check([len(s.super_index or []) for s in avi.streams] == [1, 1], "one standard index a stream")
    # The dropped frames are not key frames in either index.
    flags = [e[1] for e in avi.idx1 if e[0] == "00db"]
    check(flags == [0x10] * 3 + [0, 0] + [0x10] * 10, "idx1 key flags %r" % flags)

    info = probe(path, "-count_packets")
    vs = [s for s in info["streams"] if s["codec_type"] == "video"][0]
    check(int(vs["nb_frames"]) == frames and int(vs["nb_read_packets"]) == frames - 2 and vs["r_frame_rate"] == "25/1",
          "ffprobe video: %s frames, %s packets at %s" % (vs["nb_frames"], vs["nb_read_packets"], vs["r_frame_rate"]))
    check(abs(float(vs["duration"]) - frames * 0.04) < 0.001, "video lasts %s" % vs["duration"])
    # The dropped frames leave their slots empty: the next frame keeps its time.
    pts = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v", "-show_entries", "packet=pts",
                          "-of", "csv=p=0", path], stdout=subprocess.PIPE, check=True).stdout.split()
    check([int(p) for p in pts] == [0, 1, 2] + list(range(5, 15)), "frame times %r" % pts)
    check(frames_of(decode(path), IMAGE) == [flat(i, W * H) for i in range(13)], "decoded pixels")
    sound = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-map", "0:a", "-f", "s16le", "-"],
                           stdout=subprocess.PIPE, check=True).stdout
    check(sound == b"".join(struct.pack("<h", 1000 * i) * 1764 for i in range(0, 10, 2)), "sound samples")


def case_odml_only(tmp):
    """Without the compatibility index the OpenDML index alone carries the file."""
    feed = Feed()
    v = feed.video(video_format(bitmap_header(W, H, 24), frame_time=FRAME))
    for i in range(8):
        feed.sample(v, fill=colour(i), size=IMAGE)
    feed.end(v)
    path, _ = mux(tmp, "odml.avi", feed, "oldindex", 0)
    avi = parsed(path)
    check(avi.idx1 is None and not avi.avih["Flags"] & aviparse.AVIF_HASINDEX, "no idx1, no AVIF_HASINDEX")
    check(avi.streams[0].super_index and avi.avih["TotalFrames"] == 8, "OpenDML index, 8 frames")
    vs = probe(path, "-count_packets")["streams"][0]
    check(int(vs["nb_read_packets"]) == 8 and abs(float(vs["duration"]) - 0.32) < 0.001,
          "ffprobe: %s packets, %s s" % (vs["nb_read_packets"], vs["duration"]))
    check(frames_of(decode(path), IMAGE) == [flat(i, W * H) for i in range(8)], "decoded pixels")


def case_codec_data(tmp):
    """A codec that keeps its data after the bitmap header (HFYU): kept byte for byte."""
    source = os.path.join(tmp, "hfyu_source.avi")
    subprocess.run(["ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=%dx%d:rate=25" % (W, H),
                    "-frames:v", "6", "-c:v", "huffyuv", "-pix_fmt", "rgb24", "-y", source], check=True)
    original = aviparse.read(source)
    strf = original.streams[0].format
    check(len(strf) > 40 and struct.unpack("<I", strf[:4])[0] == len(strf), "ffmpeg's HFYU header carries its data")
    feed = Feed()
    v = feed.video(video_format(strf, frame_time=FRAME), fourcc_subtype("HFYU"))
    for chunk in original.stream_chunks(0):
        feed.sample(v, data=original.data(chunk))
    feed.end(v)
    path, _ = mux(tmp, "hfyu.avi", feed)
    avi = parsed(path)
    check(avi.streams[0].format == strf, "strf of %d bytes, %d given" % (len(avi.streams[0].format), len(strf)))
    check(avi.streams[0].strh["Handler"] == b"HFYU" and avi.stream_chunks(0)[0].id == "00dc", "HFYU, dc chunks")
    ours, theirs = decode(path, "rgb24"), decode(source, "rgb24")
    check(len(ours) == 6 * IMAGE and ours == theirs, "decoded: %d bytes, the source %d" % (len(ours), len(theirs)))


def palette(seed):
    """256 RGBQUADs."""
    return b"".join(bytes(((i * 7 + seed) & 255, (i * 11 + 3 * seed) & 255, (i * 13 + 5 * seed) & 255, 0))
                    for i in range(256))


def case_palette(tmp):
    """An 8-bit stream whose palette comes with its first sample and changes later."""
    header = bitmap_header(W, H, 8, colours=256)
    zero = video_format(header, frame_time=FRAME, after=bytes(1024))
    feed = Feed()
    v = feed.video(zero, RGB8)
    for i in range(10):
        mtype = None
        if i == 0:
            mtype = video_format(header, frame_time=FRAME, after=palette(1))
        elif i == 5:
            mtype = video_format(header, frame_time=FRAME, after=palette(2))
        feed.sample(v, data=bytes([i * 20 + 1]) * (W * H), mtype=mtype)
    feed.end(v)
    path, report = mux(tmp, "palette.avi", feed)
    check(report["refused"] == 0, "refused %d" % report["refused"])
    avi = parsed(path)
    s = avi.streams[0]
    check(s.format == header + palette(1), "the first palette is the stream's format")
    check(s.strh["Flags"] & 0x10000, "AVISF_VIDEO_PALCHANGES")
    ids = [c.id for c in avi.chunks]
    check(ids == ["00db"] * 5 + ["00pc"] + ["00db"] * 5, "chunks %r" % ids)
    change = avi.data(avi.chunks[5])
    entries = b"".join(bytes((q[2], q[1], q[0], 0)) for q in
                       (palette(2)[i:i + 4] for i in range(0, 1024, 4)))
    check(change == bytes((0, 0, 0, 0)) + entries, "AVIPALCHANGE of all 256 entries")
    decoded = frames_of(decode(path, "rgb24"), IMAGE)
    check(len(decoded) == 10, "decoded %d frames" % len(decoded))
    for i, frame in enumerate(decoded):
        quad = (palette(1) if i < 5 else palette(2))[4 * (i * 20 + 1):][:4]
        want = bytes((quad[2], quad[1], quad[0])) * (W * H)
        check(frame == want, "frame %d: %r, palette colour %r" % (i, frame[:3], want[:3]))


def times_of(avi):
    """(time in 100 ns, stream) of every chunk, in file order."""
    out, bytes_so_far, frames = [], 0, 0
    for c in avi.chunks:
        if c.id == "00db":
            out.append((frames * FRAME, 0))
            frames += 1
        elif c.id == "01wb":
            out.append((bytes_so_far * 10000000 // 44100, 1))
            bytes_so_far += c.size
    return out


def interleave_feed():
    """One second of video first, then one second of sound, as a source far ahead would send."""
    feed = Feed()
    v = feed.video(video_format(bitmap_header(W, H, 24), frame_time=FRAME))
    a = feed.audio(wave_format())
    for i in range(25):
        feed.sample(v, fill=colour(i), size=IMAGE, times=(i * FRAME, (i + 1) * FRAME))
    for i in range(10):
        feed.sample(a, data=bytes(4410))  # 100 ms
    feed.end(v)
    feed.end(a)
    return feed


def case_interleave(tmp):
    capture, _ = mux(tmp, "capture.avi", interleave_feed())
    order = [s for _, s in times_of(parsed(capture))]
    check(order == [0] * 25 + [1] * 10, "capture mode writes as the samples come: %r" % order)

    full, report = mux(tmp, "full.avi", interleave_feed(), "mode", "full", "leave", 200, "preroll", 100)
    check(report["events"] == [(EC_COMPLETE, 0)], "events %r" % report["events"])
    avi = parsed(full)
    check(avi.avih["Flags"] & aviparse.AVIF_ISINTERLEAVED, "interleaved")
    times = times_of(avi)
    # Periods of 200 ms, sound first within each, the sound 100 ms ahead.
    keys = [((t - (1000000 if s else 0)) // 2000000, s == 0, t) for t, s in times]
    check(keys == sorted(keys), "full interleaving order %r" % times)
    # The preroll's sound, then the first period's sound and its frames.
    check([s for _, s in times[:4]] == [1, 1, 1, 0], "the first period starts with its sound: %r" % times[:4])

    none, _ = mux(tmp, "none.avi", interleave_feed(), "mode", "none")
    check(not parsed(none).avih["Flags"] & aviparse.AVIF_ISINTERLEAVED, "not interleaved")


def case_master(tmp):
    """The master stream's length is given to the other stream."""
    def feed():
        f = Feed()
        v = f.video(video_format(bitmap_header(W, H, 24), frame_time=FRAME))
        a = f.audio(wave_format())
        for i in range(10):  # 0.4 s
            f.sample(v, fill=colour(i), size=IMAGE, times=(i * FRAME, (i + 1) * FRAME))
        for i in range(5):  # 0.5 s
            f.sample(a, data=bytes(4410))
        f.end(v)
        f.end(a)
        return f
    sound_master, _ = mux(tmp, "master1.avi", feed(), "master", 1)
    avi = parsed(sound_master)
    video = avi.streams[0].strh
    check((video["Scale"], video["Rate"]) == (500000, 10000000) and avi.avih["MicroSecPerFrame"] == 50000,
          "10 frames over 0.5 s of sound: %d/%d" % (video["Scale"], video["Rate"]))
    vs = [s for s in probe(sound_master)["streams"] if s["codec_type"] == "video"][0]
    check(abs(float(vs["duration"]) - 0.5) < 0.001, "video lasts %s" % vs["duration"])

    video_master, _ = mux(tmp, "master0.avi", feed(), "master", 0)
    sound = parsed(video_master).streams[1].strh
    check(sound["Length"] * sound["Scale"] * 10000000 // sound["Rate"] == 4000000,
          "sound over 0.4 s of video: %d/%d" % (sound["Scale"], sound["Rate"]))


def case_large(tmp):
    """Past 2 GiB: AVIX RIFFs of about 1 GiB, the legacy index for the first, OpenDML for all."""
    width, height = 1920, 1080
    image = width * height * 3
    count = 360  # 2.24 GB, 14.4 s
    feed = Feed()
    v = feed.video(video_format(bitmap_header(width, height, 24)))
    a = feed.audio(wave_format())
    for i in range(count):
        feed.sample(v, fill=colour(i), size=image, times=(i * FRAME, (i + 1) * FRAME))
        feed.sample(a, fill=bytes((i & 255, 0, 0)), size=1764)
    feed.end(v)
    feed.end(a)
    path, report = mux(tmp, "large.avi", feed)
    try:
        check(report["events"] == [(EC_COMPLETE, 0)], "events %r" % report["events"])
        size = os.path.getsize(path)
        check(size > 2 ** 31 + 2 ** 26, "file of %d bytes" % size)
        avi = parsed(path)
        check([r[0] for r in avi.riffs] == ["AVI ", "AVIX", "AVIX"], "RIFFs %r" % avi.riffs)
        check(all(r[2] <= 2 ** 30 for r in avi.riffs), "every RIFF within 1 GiB: %r" % avi.riffs)
        first = len([c for c in avi.stream_chunks(0) if c.riff == 0])
        check(avi.avih["TotalFrames"] == first and avi.dmlh_frames == count and
              avi.streams[0].strh["Length"] == count, "frames: avih %d (first RIFF %d), dmlh %d, strh %d"
              % (avi.avih["TotalFrames"], first, avi.dmlh_frames, avi.streams[0].strh["Length"]))
        check(len(avi.idx1) == 2 * first, "idx1 covers the first RIFF")
        check([len(s.super_index) for s in avi.streams] == [3, 3], "one standard index a stream a RIFF")
        info = probe(path)
        vs = [s for s in info["streams"] if s["codec_type"] == "video"][0]
        check(int(vs["nb_frames"]) == count and abs(float(vs["duration"]) - 14.4) < 0.001,
              "ffprobe: %s frames, %s s" % (vs["nb_frames"], vs["duration"]))
        # The last frame, reached through the index.
        last = decode(path, "bgr24", "-ss", "14.36")
        check(len(last) >= image and last[-image:] == flat(count - 1, width * height),
              "last frame: %d bytes, %r" % (len(last), last[-image:][:3]))
    finally:
        os.remove(path)


def case_diskfull(tmp):
    """A disk that fills up ends the recording with an error; the file plays up to there."""
    def feed():
        f = Feed()
        v = f.video(video_format(bitmap_header(W, H, 24), frame_time=FRAME))
        for i in range(60):
            f.sample(v, fill=colour(i), size=IMAGE, times=(i * FRAME, (i + 1) * FRAME))
        f.end(v)
        return f
    whole, _ = mux(tmp, "whole.avi", feed())
    chunks = parsed(whole).chunks
    # Cut in the middle of frame 20 (its indexes fit into the space it leaves), then
    # four bytes into the header of frame 30 (they do not).
    for name, limit, frames, indexed in (("cut_in_frame.avi", chunks[20].pos + 4000, 20, True),
                                         ("cut_in_header.avi", chunks[30].pos - 4, 30, False)):
        path, report = mux(tmp, name, feed(), limit=limit)
        check(report["events"] == [(EC_ERRORABORT, STG_E_MEDIUMFULL)], "%s: events %r" % (name, report["events"]))
        check(report["delivered"] == frames and report["stop"] == "0x00000000", "%s: %r" % (name, report))
        avi = parsed(path)
        check(len(avi.chunks) == frames and avi.streams[0].strh["Length"] == frames,
              "%s: %d chunks, length %d" % (name, len(avi.chunks), avi.streams[0].strh["Length"]))
        check((avi.idx1 is not None) == indexed and (avi.streams[0].super_index is not None) == indexed,
              "%s: indexes %s" % (name, "expected" if indexed else "not expected"))
        vs = probe(path, "-count_packets")["streams"][0]
        check(int(vs["nb_read_packets"]) == frames, "%s: ffprobe reads %s frames" % (name, vs["nb_read_packets"]))
        check(frames_of(decode(path), IMAGE) == [flat(i, W * H) for i in range(frames)], "%s: pixels" % name)


def main():
    case = sys.argv[1]
    keep = os.environ.get("KV_AVIMUX_KEEP")
    if keep:
        os.makedirs(keep, exist_ok=True)
        globals()["case_" + case](keep)
        return 0
    with tempfile.TemporaryDirectory(dir=os.environ.get("KV_AVIMUX_TMP")) as tmp:
        try:
            globals()["case_" + case](tmp)
        except Failure as failure:
            print("FAIL %s: %s" % (case, failure))
            return 1
    print("ok %s" % case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
