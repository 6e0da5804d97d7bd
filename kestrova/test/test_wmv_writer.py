"""The WMV writer under Wine as the WMV page runs it (kv_wmvmake): AVIs that ffmpeg made,
converted through the AVI splitter into the WM ASF Writer with the shipped profiles, one and
two passes, with a frame index. The files are read back by ffprobe and ffmpeg (codec, size,
rate, duration, title and author, a PSNR against the source, the tone) and by an ASF reader
of this test, which checks the frame index against the packets it finds the frames in."""
import os
import struct
import sys
import tempfile
import uuid

import mediacheck as mc
import winharness

BIN = winharness.BIN

HEADER = "75B22630-668E-11CF-A6D9-00AA0062CE6C"
DATA = "75B22636-668E-11CF-A6D9-00AA0062CE6C"
FILE_PROPERTIES = "8CABDCA1-A947-11CF-8EE4-00C00C205365"
STREAM_PROPERTIES = "B7DC0791-A9B7-11CF-8EE6-00C00C205365"
HEADER_EXTENSION = "5FBF03B5-A92E-11CF-8EE3-00C00C205365"
SIMPLE_INDEX = "33000890-E5B1-11CF-89F4-00A0C90349CB"
FRAME_INDEX = "FEB103F8-12AD-4C64-840F-2A1D2F7AD48C"
FRAME_INDEX_PARAMETERS = "6B203BAD-3F11-48E4-ACA8-D7613DE2CFA7"
VIDEO_MEDIA = "BC19EFC0-5B4D-11CF-A8FD-00805F5C442B"


def guid(data, at):
    return str(uuid.UUID(bytes_le=bytes(data[at:at + 16]))).upper()


def objects(data, start, end):
    at = start
    while at + 24 <= end:
        size = struct.unpack_from("<Q", data, at + 16)[0]
        mc.check(size >= 24 and at + size <= end, "an object at %d runs past its parent" % at)
        yield guid(data, at), at, size
        at += size


def sized(data, at, kind):
    """A field of the payload parsing rules: 0 none, 1 byte, 2 word, 3 dword."""
    width = (0, 1, 2, 4)[kind]
    if width == 0:
        return 0, at
    return int.from_bytes(data[at:at + width], "little"), at + width


class Asf:
    def __init__(self, path):
        d = self.data = open(path, "rb").read()
        mc.check(guid(d, 0) == HEADER, "no ASF header")
        header_size = struct.unpack_from("<Q", d, 16)[0]
        self.top = list(objects(d, 0, len(d)))
        self.video_streams = []
        self.extension = []
        for gid, at, size in objects(d, 30, header_size):
            if gid == FILE_PROPERTIES:
                self.file_size = struct.unpack_from("<Q", d, at + 40)[0]
                self.packet_size = struct.unpack_from("<I", d, at + 92)[0]
            elif gid == STREAM_PROPERTIES and guid(d, at + 24) == VIDEO_MEDIA:
                self.video_streams.append(struct.unpack_from("<H", d, at + 72)[0] & 0x7F)
            elif gid == HEADER_EXTENSION:
                inner = struct.unpack_from("<I", d, at + 42)[0]
                self.extension = [g for g, _, _ in objects(d, at + 46, at + 46 + inner)]
        data_at = [at for g, at, _ in self.top if g == DATA][0]
        self.packets_at = data_at + 50
        self.packet_count = struct.unpack_from("<Q", d, data_at + 40)[0]

    def frames(self, stream):
        """(packet, key) of each media object of the stream, where its first payload is."""
        found = []
        for n in range(self.packet_count):
            for number, key, offset in self.payloads(self.packets_at + n * self.packet_size):
                if number == stream and offset == 0:
                    found.append((n, key))
        return found

    def payloads(self, at):
        d = self.data
        start = at
        end = at + self.packet_size
        flags = d[at]
        at += 1
        if flags & 0x80:
            at += flags & 0x0F
            flags = d[at]
            at += 1
        prop = d[at]
        at += 1
        length, at = sized(d, at, (flags >> 5) & 3)
        _, at = sized(d, at, (flags >> 1) & 3)
        padding, at = sized(d, at, (flags >> 3) & 3)
        at += 6
        stop = (start + length if length else end) - padding
        count, length_kind = 1, 0
        if flags & 1:
            count, length_kind = d[at] & 0x3F, d[at] >> 6
            at += 1
        for _ in range(count):
            number = d[at]
            at += 1
            _, at = sized(d, at, (prop >> 4) & 3)
            offset, at = sized(d, at, (prop >> 2) & 3)
            replicated, at = sized(d, at, prop & 3)
            at += replicated
            if flags & 1:
                size, at = sized(d, at, length_kind)
            else:
                size = stop - at
            yield number & 0x7F, bool(number & 0x80), offset
            at += size

    def frame_index(self):
        entries = {}
        for gid, at, size in self.top:
            if gid != FRAME_INDEX:
                continue
            d = self.data
            interval, specifiers, blocks = struct.unpack_from("<IHI", d, at + 24)
            at += 34
            streams = []
            for _ in range(specifiers):
                streams.append(struct.unpack_from("<HH", d, at))
                at += 4
            for _ in range(blocks):
                count = struct.unpack_from("<I", d, at)[0]
                at += 4
                bases = struct.unpack_from("<%dQ" % specifiers, d, at)
                at += 8 * specifiers
                for _ in range(count):
                    offsets = struct.unpack_from("<%dI" % specifiers, d, at)
                    at += 4 * specifiers
                    for (stream, kind), base, offset in zip(streams, bases, offsets):
                        entries.setdefault((stream, kind), []).append(base + offset)
            return interval, entries
        return None, {}


def check_frame_index(path):
    asf = Asf(path)
    names = [g for g, _, _ in asf.top]
    mc.check(SIMPLE_INDEX not in names, "the time index was left out for the frame index: %s" % names)
    mc.check(FRAME_INDEX in names, "a frame index: %s" % names)
    mc.check(FRAME_INDEX_PARAMETERS in asf.extension, "its parameters in the header extension")
    mc.check(asf.file_size == len(asf.data), "the header's file size %d, the file %d" % (asf.file_size, len(asf.data)))
    interval, entries = asf.frame_index()
    stream = asf.video_streams[0]
    frames = asf.frames(stream)
    offsets = entries.get((stream, 3))
    mc.check(offsets is not None, "entries of the video stream at clean points: %s" % list(entries))
    mc.check(len(offsets) == (len(frames) - 1) // interval + 1, "%d entries for %d frames" % (len(offsets), len(frames)))
    last_key = None
    for n, (packet, key) in enumerate(frames):
        if key or last_key is None:
            last_key = packet
        if n % interval == 0:
            mc.check(offsets[n // interval] == last_key * asf.packet_size,
                     "frame %d: entry %d, its clean point is in packet %d" % (n, offsets[n // interval], last_key))
    return len(frames)


def make(avi, wmv, profile, *extra, timeout=240):
    prog = winharness.Program(os.path.join(BIN, "kv_wmvmake.exe"),
                              [winharness.winpath(avi), winharness.winpath(wmv),
                               winharness.winpath(os.path.join(BIN, profile))] + list(extra))
    code = prog.exit_code(timeout=timeout)
    mc.check(code == 0 and prog.lines, "kv_wmvmake ended %r: %s" % (code, prog.lines))
    return dict(field.split("=", 1) for field in prog.lines[-1].split())


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        small = mc.make_source(os.path.join(tmp, "small.avi"), 320, 240)
        silent = mc.make_source(os.path.join(tmp, "silent.avi"), 320, 240, seconds=4, sound=False)
        big = mc.make_source(os.path.join(tmp, "big.avi"), 1024, 768)

        def case(name, body):
            try:
                body()
                print("%-12s ok" % name)
            except mc.Failure as failure:
                failures.append("%s: %s" % (name, failure))

        def one_pass():
            out = os.path.join(tmp, "one.wmv")
            r = make(small, out, "MovieHigha.prx", "index", "author", "Ada Lovelace", "title", "The tone")
            mc.check(r["hr"] == "0x00000000" and r["error"] == "0", "result %r" % r)
            mc.check(r["states"] == "2,3,4", "states %s" % r["states"])
            mc.check(int(r["indexed"]) > 0, "the indexer's percentage reached the window: %r" % r)
            info = mc.describe(out)
            mc.check_video(info, "wmv2", 320, 240, 15, 10)
            mc.check(mc.stream(info, "audio")["codec_name"] == "wmav2", "WMA sound")
            tags = info["format"].get("tags", {})
            mc.check(tags.get("title") == "The tone" and "Ada Lovelace" in (tags.get("author"), tags.get("artist")),
                     "title and author: %r" % tags)
            mc.decodes(out)
            db = mc.psnr_files(out, small)
            mc.check(db > 30, "PSNR %.1f dB" % db)
            hz = mc.check_tone(out)
            frames = check_frame_index(out)
            print("  320x240 one pass: PSNR %.1f dB, tone %.1f Hz, %d frames indexed" % (db, hz, frames))

        def two_passes():
            out = os.path.join(tmp, "two.wmv")
            # A video-only profile for a source with sound: its twin with sound is taken.
            r = make(big, out, "ScreenHigh.prx", "multipass", "index")
            mc.check(r["hr"] == "0x00000000" and r["error"] == "0", "result %r" % r)
            mc.check(r["states"] == "1,2,3,4", "states %s" % r["states"])
            info = mc.describe(out)
            mc.check_video(info, "wmv2", 1024, 768, 15, 10)
            mc.check(mc.stream(info, "audio")["codec_name"] == "wmav2", "the profile with sound was taken")
            mc.decodes(out)
            db = mc.psnr_files(out, big)
            mc.check(db > 28, "PSNR %.1f dB" % db)
            mc.check_tone(out)
            rate = int(info["format"]["bit_rate"])
            mc.check(500000 < rate < 850000, "about the profile's 600 + 64 Kbps: %d" % rate)
            frames = check_frame_index(out)
            print("  1024x768 two passes: PSNR %.1f dB, %d bit/s, %d frames indexed" % (db, rate, frames))

        def silent_source():
            out = os.path.join(tmp, "silent.wmv")
            r = make(silent, out, "ScreenMediuma.prx")
            mc.check(r["hr"] == "0x00000000", "result %r" % r)
            info = mc.describe(out)
            mc.check([s["codec_type"] for s in info["streams"]] == ["video"], "the profile without sound was taken")
            mc.check_video(info, "wmv2", 320, 240, 15, 4)

        def cancelled():
            out = os.path.join(tmp, "cancel.wmv")
            r = make(big, out, "MovieHigha.prx", "cancel", "2")
            mc.check(r["hr"] == "0x80004005" and r["error"] == "999", "a stop by the user: %r" % r)

        def no_profile():
            out = os.path.join(tmp, "none.wmv")
            r = make(small, out, "NoSuchProfile.prx")
            mc.check(r["error"] == "2" and r["hr"] != "0x00000000", "the profile is not loaded: %r" % r)
            mc.check(not os.path.exists(out), "no file")

        def refused_run():
            # A frame size the encoder cannot take fails the run; the graph is taken apart all the same.
            with open(os.path.join(BIN, "ScreenHigh.prx"), encoding="utf-16") as f:
                text = f.read()
            mc.check('biwidth="0" biheight="0"' in text, "the shipped profile keeps the source's size")
            tiny = os.path.join(tmp, "tiny.prx")
            with open(tiny, "w", encoding="utf-16") as f:
                f.write(text.replace('biwidth="0" biheight="0"', 'biwidth="8" biheight="8"'))
            out = os.path.join(tmp, "tiny.wmv")
            r = make(silent, out, tiny, timeout=60)
            mc.check(r["error"] == "18" and r["hr"] != "0x00000000", "the run failed: %r" % r)
            mc.check(not os.path.exists(out), "no file")

        case("one pass", one_pass)
        case("two passes", two_passes)
        case("silent", silent_source)
        case("cancelled", cancelled)
        case("no profile", no_profile)
        case("refused run", refused_run)
    for f in failures:
        print("FAILED:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
