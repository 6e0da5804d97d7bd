"""Pellwick's image files end to end: one picture saved in every format with the stored
saving layouts, read back by ImageMagick (and the headers by a parser of this test), and
files that ImageMagick writes opened by Pellwick with the pixels ImageMagick reads."""
import os
import struct
import subprocess
import tempfile
import unittest

import winharness as wh

TOOL = os.path.join(wh.BIN, "pwimage.exe")
W, H = 64, 48


def pixel(x, y):
    # At most 256 colours, every channel at the centre of its 5-bit cell: palette formats
    # keep them exactly.
    return (4 + 8 * ((x // 4) % 32), 4 + 8 * ((y // 3) % 32), 4 + 8 * ((x // 16 + y // 12) % 4))


PICTURE = b"".join(bytes(pixel(x, y)) for y in range(H) for x in range(W))


def magick_rgb(path, size=None):
    """The file's pixels as ImageMagick decodes them (8-bit RGB, transparency on black)."""
    args = ["convert", path + ("[0]" if not path.endswith("]") else ""), "-background", "black", "-alpha",
            "remove", "-depth", "8", "rgb:-"]
    proc = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=60, check=True)
    return proc.stdout


def ffmpeg_rgb(path):
    """The pixels as ffmpeg decodes them (ImageMagick 6 here reads and writes TGA rows the
    other way round from the format's origin bit)."""
    proc = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=60, check=True)
    return proc.stdout


def decoded(path):
    return ffmpeg_rgb(path) if path.endswith(".tga") else magick_rgb(path)


def identify(path, fmt):
    proc = subprocess.run(["identify", "-format", fmt, path + "[0]"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=60, check=True)
    return proc.stdout.decode().strip()


def max_error(a, b):
    return max(abs(p - q) for p, q in zip(a, b)) if len(a) == len(b) else 999


def mean_error(a, b):
    return sum(abs(p - q) for p, q in zip(a, b)) / len(a)


class Formats(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="pw_formats_")
        cls.source = os.path.join(cls.tmp, "source.bmp")
        ppm = os.path.join(cls.tmp, "source.ppm")
        with open(ppm, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (W, H) + PICTURE)
        subprocess.run(["convert", ppm, "-type", "TrueColor", "BMP3:" + cls.source], check=True, timeout=60)
        cls.ppm = ppm

    def save(self, name, *settings):
        out = os.path.join(self.tmp, name)
        code = wh.run(TOOL, ["save", wh.winpath(self.source), wh.winpath(out)] + list(settings))
        self.assertEqual(code, 0, name)
        self.assertTrue(os.path.getsize(out) > 0)
        return out

    def test_lossless_formats_read_back_exactly(self):
        for name, settings in [("a.bmp", []), ("rle8.bmp", ["BmpParams=10"]), ("a.png", []),
                               ("a24.png", ["PngParams=3"]), ("a.tif", []), ("a.tga", []), ("a.gif", []),
                               ("packbits.tif", ["TiffParams=2"]), ("deflate.tif", ["TiffParams=6"]),
                               ("adobe.tif", ["TiffParams=7"])]:
            with self.subTest(name=name):
                path = self.save(name, *settings)
                self.assertEqual(identify(path, "%w %h"), "%d %d" % (W, H))
                self.assertEqual(decoded(path), PICTURE)

    def test_lossy_formats_within_their_error(self):
        for name, settings, mean in [("q75.jpg", [], 6), ("a.jp2", ["Jp2Params=2"], 4), ("a.jpc", ["Jp2Params=4"], 6)]:
            with self.subTest(name=name):
                path = self.save(name, *settings)
                self.assertEqual(identify(path, "%w %h"), "%d %d" % (W, H))
                self.assertLess(mean_error(magick_rgb(path), PICTURE), mean)

    def test_parameter_layouts_show_in_the_files(self):
        self.assertEqual(identify(self.save("q40.jpg", "JpgParams=40"), "%Q"), "40")
        self.assertEqual(identify(self.save("q90.jpg", "JpgParams=90"), "%Q"), "90")
        grey = self.save("grey.jpg", "JpgParams=0x150")
        self.assertEqual(identify(grey, "%[colorspace]"), "Gray")
        for name, bits, layout in [("mono.bmp", 1, "BmpParams=0"), ("c16.bmp", 4, "BmpParams=1"),
                                   ("c256.bmp", 8, "BmpParams=2"), ("c16rle.bmp", 4, "BmpParams=9")]:
            with open(self.save(name, layout), "rb") as f:
                head = f.read(54)
            self.assertEqual(struct.unpack_from("<H", head, 28)[0], bits, name)
            self.assertEqual(struct.unpack_from("<I", head, 30)[0], 2 if name.endswith("rle.bmp") else 0, name)
        for name, layout, interlace in [("plain.png", "PngParams=3", 0), ("adam7.png", "PngParams=11", 1)]:
            with open(self.save(name, layout), "rb") as f:
                data = f.read()
            self.assertEqual(data[12:16], b"IHDR")
            self.assertEqual(data[28], interlace, name)
            self.assertEqual(magick_rgb(os.path.join(self.tmp, name)), PICTURE)
        for choice, word in [(1, "None"), (2, "RLE"), (3, "Fax"), (4, "Group4"), (5, "JPEG"), (6, "Zip"),
                             (7, "Zip")]:
            path = self.save("c%d.tif" % choice, "TiffParams=%d" % choice, "TiffTitle=Title here",
                             "TiffAuthor=Someone")
            self.assertIn(word, identify(path, "%C"), choice)
        tags = identify(os.path.join(self.tmp, "c1.tif"), "%[tiff:document]|%[tiff:artist]")
        self.assertEqual(tags, "Title here|Someone")
        self.assertEqual(identify(os.path.join(self.tmp, "c3.tif"), "%z"), "1")
        # GIF: transparent index 9, interlaced, 16 colours.
        gif = self.save("t.gif", "GifParams=%d" % (15 | 0x200 | 0x400 | (9 << 11)))
        with open(gif, "rb") as f:
            data = f.read()
        self.assertEqual(data[10] & 7, 3)  # 16 entries
        control = 13 + 3 * 16
        self.assertEqual(data[control:control + 3], b"\x21\xf9\x04")
        self.assertEqual(data[control + 3] & 1, 1)
        self.assertEqual(data[control + 6], 9)
        self.assertEqual(data[control + 8 + 9], 0x47)
        self.assertEqual(identify(gif, "%w %h"), "%d %d" % (W, H))
        # Icons and cursors: the directory entry's fields.
        for name, layout, kind, hot in [("a.ico", "IcoParams1=0x202002", 1, (0, 0)),
                                        ("a.cur", "IcoParams1=0x05202002", 2, (5, 7))]:
            path = self.save(name, layout, "IcoParams2=7")
            with open(path, "rb") as f:
                data = f.read()
            self.assertEqual(struct.unpack_from("<HHH", data, 0), (0, kind, 1), name)
            self.assertEqual((data[6], data[7], data[8]), (32, 32, 16), name)
            self.assertEqual(struct.unpack_from("<HH", data, 10), hot, name)
            self.assertEqual(identify(path, "%w %h"), "32 32", name)

    def test_files_written_by_imagemagick_open_with_their_pixels(self):
        cases = [("im.bmp", [], 0), ("im_rle.bmp", ["-colors", "200", "-compress", "RLE", "BMP3:"], 0),
                 ("im.png", [], 0), ("im_pal.png", ["PNG8:"], 0), ("im_i.png", ["-interlace", "PNG"], 0),
                 ("im.gif", [], 0), ("im.tif", [], 0), ("im_lzw.tif", ["-compress", "LZW"], 0),
                 ("im_jpeg.tif", ["-compress", "JPEG"], 3), ("im.tga", [], 0), ("im_rle.tga", ["-compress", "RLE"], 0),
                 ("im.jpg", [], 3), ("im.jp2", [], 3), ("im.ico", [], 0), ("im.cur", [], 0)]
        for name, options, tolerance in cases:
            with self.subTest(name=name):
                target = os.path.join(self.tmp, name)
                prefix = [o for o in options if o.endswith(":")]
                flags = [o for o in options if not o.endswith(":")]
                subprocess.run(["convert", self.ppm] + flags + [(prefix[0] if prefix else "") + target], check=True,
                               timeout=60)
                out = os.path.join(self.tmp, name + ".out.bmp")
                self.assertEqual(wh.run(TOOL, ["load", wh.winpath(target), wh.winpath(out)]), 0)
                self.assertLessEqual(max_error(magick_rgb(out), decoded(target)), tolerance)

    def test_damaged_files_are_refused_never_a_crash(self):
        good = self.save("good.png")
        with open(good, "rb") as f:
            data = f.read()
        for name, body in [("cut.png", data[:len(data) // 2]), ("garbage.jpg", b"\xff\xd8\xff" + b"\x13" * 500),
                           ("huge.bmp", b"BM" + b"\0" * 8 + struct.pack("<II", 54, 40) +
                            struct.pack("<iiHHIIiiII", 60000, 60000, 1, 24, 0, 0, 0, 0, 0, 0)),
                           ("badtable.gif", b"GIF89a\x10\x00\x10\x00\xf7\x00\x00" + b"\x01" * 20)]:
            path = os.path.join(self.tmp, name)
            with open(path, "wb") as f:
                f.write(body)
            code = wh.run(TOOL, ["load", wh.winpath(path), wh.winpath(path + ".bmp")])
            self.assertIn(code, (0, 2), name)


if __name__ == "__main__":
    unittest.main()
