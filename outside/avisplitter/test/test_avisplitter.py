"""The AVI splitter stand-in in a graph of its own (kv_avisplit_probe), against ffprobe's
reading of the same files: every packet of every stream with its time, size, key flag and
bytes, found through the old index, through the OpenDML index alone, and by walking the
movie list when there is no index at all; a seek starts the pictures at the key picture
before it, as pre-roll; runs stopped in the middle end at once; a file cut short opens with
what it holds, and what is no AVI file is refused.

    test_avisplitter.py
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest
from fractions import Fraction

import winharness as wh

sys.path.insert(0, os.path.join(os.environ["KV_SOURCE"], "outside", "capture", "test"))
import test_avimux as avimux  # noqa: E402  (the multiplexer's feed, for a file with the OpenDML index only)

PROBE = os.path.join(wh.BIN, "kv_avisplit_probe.exe")


def probe(path, *args):
    prog = wh.Program(PROBE, [wh.winpath(path)] + [str(a) for a in args])
    code = prog.exit_code(timeout=120)
    return code, prog.lines


def delivered(lines):
    """{pin: [(start, stop, size, sync, preroll, crc)]} of the probe's sample lines."""
    out = {}
    for line in lines:
        f = line.split()
        if f and f[0] == "s":
            out.setdefault(int(f[1]), []).append((int(f[2]), int(f[3]), int(f[4]), f[5] == "1", f[6] == "1", f[7]))
    return out


def packets(path):
    """{stream: [(start in 100 ns, size, key, crc)]} as ffprobe reads the file; empty packets left out."""
    text = subprocess.run(["ffprobe", "-v", "error", "-show_streams", "-show_packets", "-show_data_hash", "CRC32",
                           "-of", "json", path], stdout=subprocess.PIPE, check=True).stdout
    info = json.loads(text)
    bases = {s["index"]: Fraction(s["time_base"]) for s in info["streams"]}
    out = {}
    for p in info["packets"]:
        if int(p["size"]) == 0:
            continue
        start = round(int(p["pts"]) * bases[p["stream_index"]] * 10 ** 7)
        out.setdefault(p["stream_index"], []).append((start, int(p["size"]), "K" in p["flags"],
                                                      p["data_hash"].split(":")[1]))
    return out


def renamed(source, target, tags):
    """A copy of the file with each chunk id of tags renamed to JUNK, which readers pass over."""
    with open(source, "rb") as f:
        data = f.read()
    for tag in tags:
        data = data.replace(tag, b"JUNK")
    with open(target, "wb") as f:
        f.write(data)
    return target


class AviSplitterTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="kv_avisplit_")
        cls.movie = os.path.join(cls.tmp, "movie.avi")
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=15",
                        "-f", "lavfi", "-i", "sine=f=440:sample_rate=22050", "-t", "3", "-c:v", "mpeg4", "-g", "10",
                        "-c:a", "pcm_s16le", cls.movie], check=True)

    def assertSameAsFfprobe(self, path, keys=True):
        code, lines = probe(path)
        self.assertEqual(code, 0, lines[-3:])
        self.assertEqual(lines[-1], "done")
        got, want = delivered(lines), packets(path)
        self.assertEqual(sorted(got), sorted(want))
        for stream in want:
            samples = got[stream]
            self.assertEqual([(s[0], s[2], s[5]) for s in samples], [(p[0], p[1], p[3]) for p in want[stream]],
                             "stream %d: times, sizes and bytes" % stream)
            # Each sample lasts until the next begins, or until an empty chunk of a dropped picture.
            self.assertTrue(all(a[0] < a[1] <= b[0] for a, b in zip(samples, samples[1:])), "stream %d" % stream)
            if keys:
                self.assertEqual([s[3] for s in samples], [p[2] for p in want[stream]], "stream %d: key flags" % stream)
        self.assertEqual(sum(1 for line in lines if line.startswith("eos ")), len(want))
        return got

    def test_every_packet_through_each_kind_of_index(self):
        with self.subTest("old index"):
            self.assertSameAsFfprobe(self.movie)
        with self.subTest("no index: the movie list walked"):
            # Every picture then counts as a key picture.
            got = self.assertSameAsFfprobe(renamed(self.movie, os.path.join(self.tmp, "walk.avi"), [b"idx1"]),
                                           keys=False)
            self.assertTrue(all(s[3] for s in got[0]))
        with self.subTest("OpenDML index only, with empty chunks of dropped pictures"):
            feed = avimux.Feed()
            v = feed.video(avimux.video_format(avimux.bitmap_header(avimux.W, avimux.H, 24)))
            a = feed.audio(avimux.wave_format())
            for i, slot in enumerate([0, 1, 2, 5, 6, 7, 8]):
                feed.sample(v, fill=avimux.colour(i), size=avimux.IMAGE,
                            times=(slot * avimux.FRAME, (slot + 1) * avimux.FRAME))
                feed.sample(a, data=bytes([i]) * 1764)
            feed.end(v)
            feed.end(a)
            path, _ = avimux.mux(self.tmp, "odml.avi", feed, "oldindex", 0)
            with open(path, "rb") as f:
                self.assertNotIn(b"idx1", f.read())
            got = self.assertSameAsFfprobe(path)
            self.assertEqual([s[0] // avimux.FRAME for s in got[0]], [0, 1, 2, 5, 6, 7, 8])

    def test_a_seek_starts_pictures_at_the_key_picture_before_it(self):
        code, lines = probe(self.movie, "seek", 1.5)
        self.assertEqual((code, lines[-1]), (0, "done"))
        got, want = delivered(lines), packets(self.movie)
        seek = 15000000
        key = max(p[0] for p in want[0] if p[2] and p[0] <= seek)
        self.assertEqual(got[0][0][0], key - seek)
        self.assertTrue(got[0][0][3], "the first picture is a key picture")
        self.assertEqual([s[4] for s in got[0]], [s[1] <= 0 for s in got[0]], "pre-roll up to the position")
        self.assertEqual(len(got[0]), len([p for p in want[0] if p[0] >= key]))
        first = got[1][0]
        self.assertTrue(first[0] <= 0 < first[1], "the sound starts with the chunk that holds the position")

    def test_runs_stopped_in_the_middle_end_at_once(self):
        code, lines = probe(self.movie, "stops", 30)
        self.assertEqual(code, 0, lines[-3:])
        self.assertEqual([line.split()[1] for line in lines if line.startswith("stopped")],
                         [str(i) for i in range(30)])

    def test_a_file_cut_short_and_one_that_is_no_avi(self):
        with open(self.movie, "rb") as f:
            data = f.read()
        cut = os.path.join(self.tmp, "cut.avi")
        with open(cut, "wb") as f:
            f.write(data[:len(data) * 3 // 5])
        code, lines = probe(cut)
        self.assertEqual((code, lines[-1]), (0, "done"))
        whole = delivered(probe(self.movie)[1])
        # The old index at the end went with the cut: the movie list is walked.
        for pin, samples in delivered(lines).items():
            self.assertTrue(0 < len(samples) < len(whole[pin]))
            unflagged = [s[:3] + s[4:] for s in whole[pin][:len(samples)]]
            self.assertEqual([s[:3] + s[4:] for s in samples], unflagged, "pin %d: what is there, as it is" % pin)
        for name, body in (("empty.avi", b""), ("text.avi", b"RIFF\x10\x00\x00\x00WAVEfmt not an AVI"),
                           ("no-streams.avi", b"RIFF\x04\x00\x00\x00AVI ")):
            with self.subTest(name):
                path = os.path.join(self.tmp, name)
                with open(path, "wb") as f:
                    f.write(body)
                code, lines = probe(path)
                self.assertEqual(code, 1)
                self.assertTrue(lines and lines[-1].startswith("error "), lines)


if __name__ == "__main__":
    unittest.main()
