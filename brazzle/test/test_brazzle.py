"""Brazzle end to end: AVI files made with ffmpeg, converted under Wine by both
reading paths, and the movies checked by readers of their own (ffprobe, ffmpeg and
swfcheck), picture by picture against the source."""
import os
import shutil
import struct
import subprocess
import sys
import unittest

import winharness as wh

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import swfcheck  # noqa: E402

BRAZZLE = os.path.join(wh.BIN, "Brazzle.exe")
WORK = os.path.join(wh.BUILD, "brazzle-e2e")
DAMAGED_WORK = os.path.join(wh.BUILD, "brazzle-e2e-damaged")


def ffmpeg(*args):
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", *args], check=True,
                   stdin=subprocess.DEVNULL)


def make_avi(name, size, rate, seconds, video_codec, pix_fmt, audio=None, folder=WORK):
    """audio: None or (codec, sample rate, channels)."""
    path = os.path.join(folder, name)
    args = ["-f", "lavfi", "-i", "testsrc=size=%s:rate=%s:duration=%s" % (size, rate, seconds)]
    if audio:
        args += ["-f", "lavfi", "-i", "sine=frequency=440:sample_rate=%d:duration=%s" % (audio[1], seconds)]
    args += ["-c:v", video_codec, "-pix_fmt", pix_fmt]
    if audio:
        args += ["-c:a", audio[0], "-ar", str(audio[1]), "-ac", str(audio[2])]
    ffmpeg(*args, path)
    return path


def source_frames(avi, width, height):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", avi, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                         capture_output=True, check=True).stdout
    size = width * height * 3
    return [raw[i:i + size] for i in range(0, len(raw), size)]


def probe(path):
    path = swfcheck.uncompressed_copy(path, path + ".fws")
    out = subprocess.run(["ffprobe", "-v", "error", "-show_entries",
                          "stream=codec_type,codec_name,width,height,r_frame_rate,sample_rate",
                          "-of", "compact=p=0:nk=0", path], capture_output=True, text=True).stdout
    streams = []
    for line in out.strip().splitlines():
        streams.append(dict(kv.split("=", 1) for kv in line.split("|")))
    return streams


def audio_seconds(path):
    path = swfcheck.uncompressed_copy(path, path + ".fws")
    raw = subprocess.run(["ffmpeg", "-v", "quiet", "-i", path, "-map", "0:a", "-ac", "1", "-ar", "22050",
                          "-f", "s16le", "-"], capture_output=True).stdout
    return len(raw) / 2 / 22050.0


def write_job(name, lines, encoding="cp1252", folder=WORK):
    path = os.path.join(folder, name)
    text = "".join("%s: %s\r\n" % kv if kv[1] is not None else "%s\r\n" % kv[0] for kv in lines)
    with open(path, "wb") as f:
        if encoding == "utf-16":
            f.write(b"\xff\xfe" + text.encode("utf-16-le"))
        else:
            f.write(text.encode(encoding))
    return path


def job_lines(avi, swf, **extra):
    lines = [("VIDEOFILE", wh.winpath(avi)), ("SWFFILE", wh.winpath(swf))]
    lines += [(k.upper(), v) for k, v in extra.items()]
    return lines


def run_brazzle(job_path, listener=None):
    return wh.run(BRAZZLE, [wh.winpath(job_path)], timeout=180)


def differing_pixels(a, b, bits):
    if bits == 8:
        return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])
    return sum(1 for i in range(0, len(a), 3)
               if any((a[i + c] >> 3) != (b[i + c] >> 3) for c in range(3)))


def run_brazzle_console(job_path):
    """Runs Brazzle straight under Wine: (exit code, what it printed on its error stream)."""
    proc = subprocess.run([wh.WINE_EXEC, BRAZZLE, wh.winpath(job_path)], capture_output=True, timeout=300,
                          stdin=subprocess.DEVNULL)
    code = proc.returncode - 256 if proc.returncode > 127 else proc.returncode
    return code, proc.stderr.decode("cp1252", "replace")


def header_chunks(data):
    """Offsets of the data of each stream's 'strh' and 'strf' chunks, in stream order."""
    end = data.find(b"movi")
    found = {b"strh": [], b"strf": []}
    for tag in found:
        pos = data.find(tag)
        while 0 <= pos < end:
            found[tag].append(pos + 8)
            pos = data.find(tag, pos + 4)
    return found[b"strh"], found[b"strf"]


def patched(source, name, changes, folder=DAMAGED_WORK):
    """A copy of the AVI with fields changed: (part, stream, offset, struct format, value),
    part 'strh', 'strf' or 'file' (offset from the start); or ('cut', size)."""
    data = bytearray(open(source, "rb").read())
    strh, strf = header_chunks(data)
    for change in changes:
        if change[0] == "cut":
            del data[change[1]:]
            continue
        part, stream, offset, fmt, value = change
        base = {"strh": lambda: strh[stream], "strf": lambda: strf[stream], "file": lambda: 0}[part]()
        struct.pack_into(fmt, data, base + offset, value)
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


class BrazzleTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        shutil.rmtree(WORK, ignore_errors=True)
        os.makedirs(WORK)
        cls.rgb24 = make_avi("rgb24 tone.avi", "160x120", 10, 2, "rawvideo", "bgr24", ("pcm_s16le", 22050, 1))
        cls.rgb32 = make_avi("rgb32.avi", "96x64", 15, 1.4, "rawvideo", "bgra")
        cls.odd = make_avi("odd.avi", "100x75", 12, 1, "rawvideo", "bgr24", ("pcm_u8", 11025, 2))
        cls.cram = make_avi("msvideo1.avi", "128x96", 8, 1.5, "msvideo1", "rgb555le", ("pcm_s16le", 44100, 2))

    def convert(self, avi, name, expect=0, **options):
        swf = os.path.join(WORK, name + ".swf")
        for leftover in (swf, swf + ".html"):
            if os.path.exists(leftover):
                os.remove(leftover)
        options.setdefault("player", 0)
        job = write_job(name + ".pdu", job_lines(avi, swf, **options))
        self.assertEqual(run_brazzle(job), expect)
        return swf

    def check_pictures(self, avi, swf, width, height, bits, pick=None):
        movie = swfcheck.Movie(swf)
        self.assertEqual((movie.width, movie.height), (width, height))
        self.assertEqual(movie.frame_count, movie.frames())  # the rewrite put the true count in
        self.assertEqual(movie.length, movie.file_length)
        source = source_frames(avi, width, height)
        shown = list(swfcheck.Player(movie).play())
        wanted = pick(len(source)) if pick else list(range(len(source)))
        self.assertEqual(len(shown), len(wanted) + 1)  # and the closing frame
        for frame, index in enumerate(wanted):
            self.assertEqual(differing_pixels(source[index], shown[frame], bits), 0,
                             "frame %d (source %d) of %s" % (frame, index, swf))
        return movie

    def test_both_paths_give_exact_pictures_and_sound(self):
        for lib in ("Vfw", "DirectShow"):
            with self.subTest(lib=lib):
                swf = self.convert(self.rgb24, "rgb24 " + lib, framerate=10, videolib=lib)
                movie = self.check_pictures(self.rgb24, swf, 160, 120, 8)
                self.assertEqual(movie.signature, "CWS")
                self.assertEqual(movie.rate, 10)
                streams = {s["codec_type"]: s for s in probe(swf)}
                self.assertEqual(streams["video"]["width"], "160")
                self.assertEqual(streams["video"]["r_frame_rate"], "10/1")
                self.assertEqual(streams["audio"]["codec_name"], "mp3")
                self.assertEqual(streams["audio"]["sample_rate"], "22050")
                self.assertAlmostEqual(audio_seconds(swf), 2.0, delta=0.25)
                self.assertTrue(os.path.exists(swf + ".html"))

    def test_sound_blocks_hold_whole_mp3_frames_and_count_their_samples(self):
        tone = make_avi("tone 44k stereo.avi", "64x48", 10, 3, "rawvideo", "bgr24", ("pcm_s16le", 44100, 2))
        for rate, lib in ((11025, "Vfw"), (22050, "Vfw"), (44100, "Vfw"), (22050, "DirectShow")):
            with self.subTest(rate=rate, lib=lib):
                swf = self.convert(tone, "blocks %d %s" % (rate, lib), framerate=10, samplerate=rate, videolib=lib)
                movie = swfcheck.Movie(swf)
                head, blocks = swfcheck.sound(movie)
                self.assertEqual(struct.unpack_from("<H", head, 2)[0], rate // 10)  # samples a frame
                latency = struct.unpack_from("<h", head, 4)[0]
                self.assertEqual(blocks[0][1], latency)  # the head's seek is the first block's
                total = 0
                for count, seek, data in blocks:
                    frames = swfcheck.mp3_frames(data)
                    self.assertTrue(frames)
                    self.assertEqual({r for r, n in frames}, {rate})
                    self.assertEqual(count, sum(n for r, n in frames))
                    total += count
                self.assertGreaterEqual(total, 3 * rate)
                self.assertAlmostEqual(audio_seconds(swf), 3.0, delta=0.2)

    def test_32_bit_frames_without_sound(self):
        swf = self.convert(self.rgb32, "rgb32", framerate=15)
        movie = self.check_pictures(self.rgb32, swf, 96, 64, 8)
        self.assertIsNone(swfcheck.sound(movie))
        self.assertEqual([s["codec_type"] for s in probe(swf)], ["video"])

    def test_16_bit_colour_with_odd_sizes_and_8_bit_stereo_sound(self):
        for lib in ("Vfw", "DirectShow"):
            with self.subTest(lib=lib):
                swf = self.convert(self.odd, "odd " + lib, framerate=12, colordepth=16, blocksize=16,
                                   samplerate=11025, videolib=lib)
                movie = self.check_pictures(self.odd, swf, 100, 75, 5)
                self.assertIn(swfcheck.DEFINEBITSLOSSLESS, movie.codes())
                self.assertNotIn(swfcheck.DEFINEBITSLOSSLESS2, movie.codes())
                head, blocks = swfcheck.sound(movie)
                self.assertEqual(head[1] >> 4, 2)  # MP3
                self.assertAlmostEqual(audio_seconds(swf), 1.0, delta=0.25)

    def test_pictures_wider_and_higher_than_one_shape_edge_holds(self):
        # 3300 pixels are 66,000 twips: the frame's edges go out in pieces.
        wide = make_avi("wide.avi", "3300x40", 10, 1, "rawvideo", "bgr24")
        for lib, depth in (("Vfw", 16), ("DirectShow", 32)):
            with self.subTest(lib=lib, depth=depth):
                swf = self.convert(wide, "wide %s" % lib, framerate=10, colordepth=depth, videolib=lib)
                self.check_pictures(wide, swf, 3300, 40, 5 if depth == 16 else 8)
        uhd = make_avi("uhd.avi", "3840x2160", 2, 1.5, "rawvideo", "bgr24")
        swf = self.convert(uhd, "uhd", framerate=2)
        self.check_pictures(uhd, swf, 3840, 2160, 8)

    def test_compressed_source_through_the_system_decompressor(self):
        swf = self.convert(self.cram, "msvideo1", framerate=8)
        self.check_pictures(self.cram, swf, 128, 96, 5)
        self.assertAlmostEqual(audio_seconds(swf), 1.5, delta=0.25)

    def test_lower_rates_keep_every_other_picture_and_higher_ones_keep_the_source_pace(self):
        swf = self.convert(self.rgb24, "half rate", framerate=5)
        movie = self.check_pictures(self.rgb24, swf, 160, 120, 8, pick=lambda n: list(range(1, n, 2)))
        self.assertEqual(movie.rate, 5)
        self.assertAlmostEqual(audio_seconds(swf), 2.0, delta=0.25)
        swf = self.convert(self.rgb32, "capped rate", framerate=25)
        movie = self.check_pictures(self.rgb32, swf, 96, 64, 8)
        self.assertEqual(movie.rate, 15)

    def test_stop_actions_follow_autostart_and_loop(self):
        for name, extra, stops in (("still", {}, [1]), ("autostart", {"autostart": "Y"}, [-1]),
                                   ("loop", {"loop": None}, [])):
            with self.subTest(name):
                swf = self.convert(self.rgb32, "stop " + name, **extra)
                codes = swfcheck.Movie(swf).codes()
                actions = [i for i, c in enumerate(codes) if c == swfcheck.DOACTION]
                shows = [i for i, c in enumerate(codes) if c == swfcheck.SHOWFRAME]
                # The frame each stop sits in: the first (1) or the last (-1).
                where = [1 if a < shows[0] else -1 for a in actions]
                if stops == [-1]:
                    self.assertGreater(actions[0], shows[-2])
                self.assertEqual(where, stops)

    def test_player_wrapping_and_page(self):
        swf = self.convert(self.rgb24, "wrapped", player=1, title="Caf\xe9 demo", framerate=10)
        movie = swfcheck.Movie(swf)
        self.assertEqual((movie.width, movie.height), (160, 120 + 27))
        self.assertEqual(movie.frame_count, movie.frames())
        self.assertIn(swfcheck.DEFINEBUTTON2, movie.codes())
        self.assertEqual(movie.tags[0], (swfcheck.SETBACKGROUNDCOLOR, b"\xff\xff\xff"))
        self.assertEqual([s["codec_type"] for s in probe(swf)], ["video", "audio"])
        page = open(swf + ".html", encoding="utf-8").read()
        self.assertIn("<h2>Caf\xe9 demo</h2>", page)
        self.assertIn('width="160" height="147"', page)
        self.assertIn('data="wrapped.swf"', page)

    def test_without_player_and_template_the_movie_stays_plain(self):
        # Brazzle alone in a folder: no swfplayer.swf, no swfhtml.tpl beside it.
        alone = os.path.join(WORK, "alone")
        os.makedirs(alone, exist_ok=True)
        shutil.copy(BRAZZLE, alone)
        swf = os.path.join(WORK, "unwrapped.swf")
        job = write_job("unwrapped.pdu", job_lines(self.rgb32, swf, player=1))
        self.assertEqual(wh.run(os.path.join(alone, "Brazzle.exe"), [wh.winpath(job)]), 0)
        movie = swfcheck.Movie(swf)
        self.assertEqual((movie.width, movie.height), (96, 64))
        self.assertEqual(movie.frame_count, movie.frames())  # the header still gets the true count
        self.assertFalse(os.path.exists(swf + ".html"))

    def test_progress_messages_end_with_done(self):
        for lib in ("Vfw", "DirectShow"):
            with self.subTest(lib=lib):
                caption = "Brazzle: progress %s.swf" % lib
                listener = wh.Listener(caption, quit_on=100)
                try:
                    self.convert(self.rgb24, "progress " + lib, window=caption, videolib=lib)
                    messages = listener.wait_closed()
                finally:
                    listener.close()
                self.assertEqual(messages[-1], (100, 0))
                progress = [w for w, l in messages[:-1]]
                self.assertTrue(progress, messages)
                self.assertTrue(all(l == 0 for w, l in messages))
                self.assertLessEqual(max(progress), 99)
                self.assertEqual(progress, sorted(progress))

    def test_a_caller_whose_window_is_gone_cancels(self):
        for lib in ("Vfw", "DirectShow"):
            with self.subTest(lib=lib):
                name = "cancelled " + lib
                self.convert(self.rgb24, name, expect=-3, window="Brazzle: closed window %s.swf" % lib,
                             videolib=lib)
                self.assertFalse(os.path.exists(os.path.join(WORK, name + ".swf.html")))

    def test_job_file_failures(self):
        self.assertEqual(wh.run(BRAZZLE, [], cwd=WORK), -1)  # no job_unicode.ini here
        self.assertEqual(wh.run(BRAZZLE, [wh.winpath(os.path.join(WORK, "none.pdu"))]), -1)
        one = os.path.join(WORK, "one byte.pdu")
        with open(one, "wb") as f:
            f.write(b"V")
        self.assertEqual(wh.run(BRAZZLE, [wh.winpath(one)]), -1)
        # The default job file, in UTF-16, from the current folder.
        swf = os.path.join(WORK, "default job.swf")
        write_job("job_unicode.ini", job_lines(self.rgb32, swf, player=0), encoding="utf-16")
        self.assertEqual(wh.run(BRAZZLE, [], cwd=WORK), 0)
        self.assertTrue(os.path.exists(swf))
        os.remove(os.path.join(WORK, "job_unicode.ini"))

    def test_a_movie_that_cannot_be_written_fails(self):
        for lib in ("Vfw", "DirectShow"):
            with self.subTest(lib=lib):
                swf = os.path.join(WORK, "no such folder", "movie.swf")
                job = write_job("unwritable %s.pdu" % lib, job_lines(self.rgb32, swf, videolib=lib, player=0))
                self.assertEqual(run_brazzle(job), -3)
                self.assertFalse(os.path.exists(swf + ".html"))

    def test_a_garbage_job_names_no_video(self):
        junk = os.path.join(WORK, "garbage.pdu")
        with open(junk, "wb") as f:
            f.write(bytes(range(256)) * 8)
        self.assertEqual(wh.run(BRAZZLE, [wh.winpath(junk)]), -2)

    def test_missing_broken_and_truncated_videos(self):
        caption = "Brazzle: missing.swf"
        listener = wh.Listener(caption, count=1)
        try:
            self.convert(os.path.join(WORK, "no such.avi"), "missing", expect=-2, window=caption)
            messages = listener.wait_closed()
        finally:
            listener.close()
        self.assertEqual(messages, [(0, struct.unpack("<i", struct.pack("<I", 0x80070002))[0])])
        self.assertFalse(os.path.exists(os.path.join(WORK, "missing.swf.html")))

        junk = os.path.join(WORK, "junk.avi")
        with open(junk, "wb") as f:
            f.write(b"RIFF\x10\x00\x00\x00AVI LIST" + bytes(range(256)) * 12)
        cut = os.path.join(WORK, "cut.avi")
        with open(self.rgb24, "rb") as src, open(cut, "wb") as f:
            f.write(src.read()[:5000])
        empty = os.path.join(WORK, "empty.avi")
        open(empty, "wb").close()
        for avi in (junk, cut, empty):
            for lib in ("Vfw", "DirectShow"):
                with self.subTest(avi=os.path.basename(avi), lib=lib):
                    name = "broken %s %s" % (os.path.basename(avi), lib)
                    self.convert(avi, name, expect=-3, videolib=lib)
                    self.assertFalse(os.path.exists(os.path.join(WORK, name + ".swf.html")))


class DamagedAndLongSourcesTest(unittest.TestCase):
    """Sources a movie cannot be made of as they are: broken headers and cut files, and a
    video longer than a movie counts. A test entry of their own, beside the others."""

    @classmethod
    def setUpClass(cls):
        shutil.rmtree(DAMAGED_WORK, ignore_errors=True)
        os.makedirs(DAMAGED_WORK)

    def test_damaged_sources_give_their_exit_codes_and_never_crash(self):
        # Stream 0 is the video, stream 1 the sound: 16-bit mono at 22,050 Hz.
        tone = make_avi("damage tone.avi", "32x24", 10, 1, "rawvideo", "bgr24", ("pcm_s16le", 22050, 1),
                        folder=DAMAGED_WORK)
        pal = make_avi("damage palette.avi", "32x24", 10, 1, "rawvideo", "pal8", folder=DAMAGED_WORK)
        # A damaged header's fields as they wrap in their widths.
        sound = lambda channels, rate, bits=16: [  # noqa: E731
            ("strf", 1, 2, "<H", channels), ("strf", 1, 4, "<I", rate),
            ("strf", 1, 8, "<I", rate * channels * bits // 8 & 0xFFFFFFFF),
            ("strf", 1, 12, "<H", channels * bits // 8 & 0xFFFF), ("strf", 1, 14, "<H", bits)]
        size = lambda w, h: [("strf", 0, 4, "<i", w), ("strf", 0, 8, "<i", h)]  # noqa: E731
        # name, source, changes, exit code, sound track, text on the console
        table = [
            ("three channels mixed", tone, sound(3, 22050), 0, True, None),
            ("nine channels", tone, sound(9, 22050), 0, False, "9 channels"),
            ("65535 channels at 2508900 Hz", tone, sound(65535, 2508900), 0, False, "65535 channels, 2508900 Hz"),
            ("65535 channels at 22050 Hz", tone, sound(65535, 22050), 0, False, "cannot be encoded"),
            ("no channels", tone, sound(0, 22050), 0, False, "cannot be encoded"),
            ("999 Hz", tone, sound(1, 999), 0, False, "999 Hz"),
            ("192001 Hz", tone, sound(1, 192001), 0, False, "192001 Hz"),
            ("192000 Hz resampled", tone, sound(1, 192000), 0, True, None),
            ("24-bit sound", tone, sound(1, 22050, 24), 0, False, "24 bits"),
            ("no width", tone, size(0, 24), -3, None, "cannot read"),
            ("negative width", tone, size(-32, 24), -3, None, "cannot read"),
            ("wider than a movie", tone, size(70000, 1), -3, None, "at most 65535"),
            ("larger than memory", tone, size(100000, 100000), -3, None, "cannot read"),
            ("colour count past 32 bits", pal, [("strf", 0, 32, "<I", 0xFFFFFFFF)], 0, None, None),
            ("7 bits a pixel", tone, [("strf", 0, 14, "<H", 7)], -3, None, "cannot read"),
            ("length past any index", tone, [("strh", 0, 32, "<I", 0x40000000)], -3, None, "damaged"),
            ("more frames claimed than stored", tone, [("strh", 0, 32, "<I", 30)], -3, None, "to its end"),
            ("no time scale", tone, [("strh", 0, 20, "<I", 0)], -3, None, "damaged"),
            ("cut in the header", tone, [("cut", 300)], -3, None, None),
            ("cut in the movie", tone, [("cut", os.path.getsize(tone) // 2)], -3, None, None),
        ]
        for name, source, changes, expect, has_sound, text in table:
            with self.subTest(name):
                avi = patched(source, "damaged %s.avi" % name, changes)
                swf = os.path.join(DAMAGED_WORK, "damaged %s.swf" % name)
                job = write_job("damaged %s.pdu" % name, job_lines(avi, swf, player=0, framerate=10),
                                folder=DAMAGED_WORK)
                code, console = run_brazzle_console(job)
                self.assertEqual(code, expect, console)
                if text:
                    self.assertIn(text, console)
                if expect == 0 and has_sound is not None:
                    self.assertEqual(swfcheck.sound(swfcheck.Movie(swf)) is not None, has_sound, console)
        # The DirectShow path: sound it mixes down, and sound that Wine's parser cannot
        # convert, on which its graph never stops (the run gives up after 30 seconds).
        for name, changes, expect in (("three channels", sound(3, 22050), 0), ("24-bit", sound(1, 22050, 24), -3)):
            with self.subTest("DirectShow, " + name):
                avi = patched(tone, "damaged dshow %s.avi" % name, changes)
                swf = os.path.join(DAMAGED_WORK, "damaged dshow %s.swf" % name)
                job = write_job("damaged dshow %s.pdu" % name, job_lines(avi, swf, player=0, videolib="DirectShow"),
                                folder=DAMAGED_WORK)
                code, console = run_brazzle_console(job)
                self.assertIn(code, (0, -3), console)
                if code == 0:
                    self.assertEqual(swfcheck.sound(swfcheck.Movie(swf)) is not None, expect == 0)

    def test_a_movie_past_the_frame_count_ends_at_the_limit_with_its_own_exit_code(self):
        # 65,600 tiny pictures: the movie holds 65,535 frames, the closing one among them.
        avi = os.path.join(DAMAGED_WORK, "long.avi")
        ffmpeg("-f", "lavfi", "-i", "color=c=gray:s=8x8:r=25:d=2624", "-c:v", "rawvideo", "-pix_fmt", "bgr24", avi)
        swf = os.path.join(DAMAGED_WORK, "long.swf")
        job = write_job("long.pdu", job_lines(avi, swf, player=0, framerate=25), folder=DAMAGED_WORK)
        code, console = run_brazzle_console(job)
        self.assertEqual(code, 1, console)
        self.assertIn("65535 frames", console)
        movie = swfcheck.Movie(swf)
        self.assertEqual(movie.frame_count, 65535)
        self.assertEqual(movie.frames(), 65535)
        self.assertEqual(movie.codes()[-1], swfcheck.END)
        self.assertTrue(os.path.exists(swf + ".html"))


if __name__ == "__main__":
    unittest.main()
