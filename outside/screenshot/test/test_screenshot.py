"""The screenshot library (the stand-in Kestrova loads from the screenshot program's folder)
writes pictures of known pixels from the screen; ImageMagick reads them back.

BMP is exact, also under an extension that names no format. GIF is exact for pictures of
at most 256 colours (flat, noise, dot); a picture of more colours goes to the fixed table
of a 6 x 6 x 6 cube and 40 greys, so no sample is off by more than 43 and the mean error
stays under 14. JPEG (quality 90, no chroma subsampling) keeps the mean error of a sample
under 3.5 on the flat picture (one-pixel lines and dots) and under 1.5 on the smooth one. Calls with an empty or huge
rectangle, no path or an unwritable one write nothing and return 0."""
import os
import shutil
import subprocess
import tempfile
import unittest

import winharness as wh

SHOT_APP = os.path.join(wh.BIN, "shot_app.exe")


def read_rgb(path, fmt=None):
    """(width, height, 8-bit RGB bytes) of a picture, as ImageMagick reads it."""
    source = (fmt + ":" if fmt else "") + path
    size = subprocess.run(["identify", "-format", "%w %h", source], stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=60, check=True).stdout.decode().split()
    data = subprocess.run(["convert", source, "-depth", "8", "rgb:-"], stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=60, check=True).stdout
    return int(size[0]), int(size[1]), data


def errors(a, b):
    """(largest, mean) difference of two sample runs of one length."""
    diffs = [abs(x - y) for x, y in zip(a, b)]
    return max(diffs), sum(diffs) / len(diffs)


class ScreenshotLibraryTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="kv_shots_")
        prog = wh.Program(SHOT_APP, [wh.winpath(cls.folder)], timeout_ms=60000)
        cls.code = prog.exit_code(90)
        cls.lines = prog.lines
        cls.results = {}
        for line in cls.lines:
            parts = line.split()
            if len(parts) == 3 and parts[0] == "refused":
                cls.results[parts[0] + " " + parts[1]] = int(parts[2])
            elif len(parts) == 3:
                cls.results[parts[0]] = (parts[1], int(parts[2]))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def reference(self, name):
        with open(os.path.join(self.folder, name + ".rgb"), "rb") as f:
            return f.read()

    def picture(self, name, size, fmt=None):
        self.assertEqual(self.results.get(name, (None, 0))[1], 1, name + " not written")
        width, height, data = read_rgb(os.path.join(self.folder, name), fmt)
        self.assertEqual("%dx%d" % (width, height), size, name)
        return data

    def test_every_call_answered_as_it_should(self):
        self.assertEqual(self.code, 0, "\n".join(self.lines))

    def test_bitmaps_are_exact_whatever_the_extension(self):
        for name, size in (("flat", "203x117"), ("gradient", "256x96"), ("noise", "320x240"), ("dot", "1x1")):
            self.assertEqual(self.picture(name + ".bmp", size), self.reference(name), name)
        # An extension that names no format gives a bitmap.
        self.assertEqual(self.picture("flat.unk", "203x117", "bmp"), self.reference("flat"))
        with open(os.path.join(self.folder, "flat.unk"), "rb") as f:
            self.assertEqual(f.read(2), b"BM")

    def test_gif_of_few_colours_is_exact(self):
        for name, size in (("flat", "203x117"), ("noise", "320x240"), ("dot", "1x1")):
            self.assertEqual(self.picture(name + ".gif", size), self.reference(name), name)

    def test_gif_of_many_colours_keeps_to_the_fixed_table(self):
        largest, mean = errors(self.picture("gradient.gif", "256x96"), self.reference("gradient"))
        print("gradient.gif: largest error %d, mean %.2f" % (largest, mean))
        self.assertLessEqual(largest, 43)
        self.assertLess(mean, 14)

    def test_jpeg_stays_close(self):
        for name, size, limit in (("flat.jpg", "203x117", 3.5), ("flat.JPEG", "203x117", 3.5),
                                  ("gradient.jpg", "256x96", 1.5), ("dot.jpg", "1x1", 2.5)):
            largest, mean = errors(self.picture(name, size), self.reference(name.split(".")[0]))
            print("%s: largest error %d, mean %.2f" % (name, largest, mean))
            self.assertLess(mean, limit, name)
        with open(os.path.join(self.folder, "flat.jpg"), "rb") as f:
            self.assertEqual(f.read(3), b"\xff\xd8\xff")

    def test_refused_calls_write_nothing(self):
        for what in ("empty", "reversed", "huge", "overflow", "no-path", "missing-folder", "long-path",
                     "null-path"):
            self.assertEqual(self.results.get("refused " + what), 0, what)
        left = sorted(os.listdir(self.folder))
        self.assertFalse([n for n in left if n.split(".")[0] in ("empty", "reversed", "huge", "overflow")], left)
        self.assertFalse(os.path.exists(os.path.join(self.folder, "missing")))


if __name__ == "__main__":
    unittest.main(verbosity=2)
