#!/usr/bin/python3
"""Draws Pellwick's tool-bar images, icon, cursors and the pictures of its about box and tip
of the day, and writes them as the resource files beside this folder.

    res/art/make_art.py        rewrites ../*.bmp, ../Pellwick.ico, ../*.cur
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)
KEY = (255, 0, 255)  # the transparent colour of the tool-bar bitmaps

INK = (40, 40, 48)
BLUE = (40, 90, 200)
LIGHT = (150, 190, 240)
RED = (200, 40, 40)
GREEN = (40, 150, 60)
YELLOW = (240, 200, 40)
PAPER = (250, 250, 245)
GREY = (128, 128, 128)
ORANGE = (235, 130, 30)


class Canvas:
    def __init__(self, w, h, fill=KEY):
        self.w, self.h = w, h
        self.p = [[fill] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.p[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.put(x, y0, c)
            self.put(x, y1, c)
        for y in range(y0, y1 + 1):
            self.put(x0, y, c)
            self.put(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.put(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def ellipse(self, cx, cy, rx, ry, c, edge=None):
        for y in range(self.h):
            for x in range(self.w):
                d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                if d <= 1.0:
                    inner = ((x - cx) / max(rx - 1, .5)) ** 2 + ((y - cy) / max(ry - 1, .5)) ** 2
                    self.put(x, y, edge if edge and inner > 1 else c)


def doc(c):
    c.rect(3, 1, 11, 13, PAPER)
    c.frame(3, 1, 11, 13, INK)


def draw(name):
    """One 16 x 15 image of a command."""
    c = Canvas(16, 15)
    if name == "open":
        c.rect(1, 5, 13, 12, YELLOW); c.frame(1, 5, 13, 12, INK); c.rect(1, 3, 6, 5, YELLOW); c.frame(1, 3, 6, 5, INK)
    elif name == "save":
        c.rect(2, 1, 13, 13, BLUE); c.rect(4, 2, 11, 6, PAPER); c.rect(5, 9, 10, 13, GREY); c.frame(2, 1, 13, 13, INK)
    elif name == "mail":
        c.rect(1, 3, 14, 11, PAPER); c.frame(1, 3, 14, 11, INK); c.line(1, 3, 7, 8, INK); c.line(14, 3, 8, 8, INK)
    elif name == "crop":
        c.line(4, 0, 4, 11, INK); c.line(4, 11, 15, 11, INK); c.line(0, 4, 11, 4, INK); c.line(11, 4, 11, 14, INK)
        c.rect(5, 5, 10, 10, LIGHT)
    elif name == "copy":
        c.rect(1, 1, 8, 10, PAPER); c.frame(1, 1, 8, 10, INK); c.rect(6, 4, 13, 13, PAPER); c.frame(6, 4, 13, 13, INK)
    elif name == "paste":
        c.rect(2, 2, 11, 13, ORANGE); c.frame(2, 2, 11, 13, INK); c.rect(5, 1, 8, 3, GREY)
        c.rect(7, 6, 14, 13, PAPER); c.frame(7, 6, 14, 13, INK)
    elif name in ("undo", "redo"):
        pts = [(12, 10), (12, 6), (10, 4), (5, 4)]
        for (a, b), (d, e) in zip(pts, pts[1:]):
            c.line(a, b, d, e, BLUE); c.line(a, b + 1, d, e + 1, BLUE)
        c.line(5, 1, 2, 4, BLUE); c.line(2, 4, 5, 7, BLUE); c.line(5, 2, 5, 6, BLUE)
        if name == "redo":
            c.p = [row[::-1] for row in c.p]
    elif name == "editor":
        c.line(3, 13, 12, 2, ORANGE); c.line(4, 13, 13, 2, ORANGE); c.rect(2, 11, 4, 13, INK); c.rect(11, 1, 13, 3, GREY)
    elif name == "exteditor":
        doc(c); c.line(5, 11, 13, 3, ORANGE); c.line(6, 11, 14, 3, RED)
    elif name == "print":
        c.rect(4, 1, 11, 6, PAPER); c.frame(4, 1, 11, 6, INK); c.rect(1, 6, 14, 11, GREY); c.frame(1, 6, 14, 11, INK)
        c.rect(4, 10, 11, 14, PAPER); c.frame(4, 10, 11, 14, INK)
    elif name == "selection":
        for i in range(1, 15, 2):
            c.put(i, 2, INK); c.put(i, 12, INK)
        for j in range(2, 13, 2):
            c.put(1, j, INK); c.put(14, j, INK)
        c.rect(4, 5, 11, 9, LIGHT)
    elif name in ("zoomout", "zoomin"):
        c.ellipse(6, 6, 5, 5, LIGHT, INK); c.line(10, 10, 14, 14, INK); c.line(11, 10, 15, 14, INK)
        c.line(4, 6, 8, 6, INK)
        if name == "zoomin":
            c.line(6, 4, 6, 8, INK)
    elif name == "gallery":
        for x0 in (1, 8):
            for y0 in (1, 8):
                c.rect(x0, y0, x0 + 5, y0 + 5, LIGHT); c.frame(x0, y0, x0 + 5, y0 + 5, INK)
    elif name == "html":
        c.ellipse(7, 7, 6, 6, LIGHT, BLUE); c.line(1, 7, 13, 7, BLUE); c.line(7, 1, 7, 13, BLUE)
        c.ellipse(7, 7, 3, 6, None or LIGHT, BLUE)
    elif name == "savings":
        c.rect(2, 1, 13, 13, BLUE); c.rect(4, 2, 11, 6, PAPER); c.frame(2, 1, 13, 13, INK)
        c.ellipse(10, 10, 3, 3, YELLOW, INK)
    elif name == "prefs":
        c.ellipse(7, 7, 6, 6, GREY, INK); c.ellipse(7, 7, 2, 2, PAPER, INK)
        for x, y in ((7, 0), (7, 14), (0, 7), (14, 7)):
            c.rect(x - 1, y - 1, x + 1, y + 1, GREY)
    elif name == "about":
        c.ellipse(7, 7, 6, 6, BLUE); c.rect(7, 6, 8, 11, PAPER); c.rect(7, 3, 8, 4, PAPER)
    elif name == "region":
        c.rect(2, 3, 13, 11, LIGHT); c.frame(2, 3, 13, 11, RED); c.line(0, 0, 4, 4, INK)
    elif name == "fixed":
        c.rect(3, 3, 12, 11, LIGHT); c.frame(3, 3, 12, 11, BLUE); c.line(3, 13, 12, 13, INK); c.line(14, 3, 14, 11, INK)
    elif name == "screen":
        c.rect(1, 1, 14, 10, BLUE); c.frame(1, 1, 14, 10, INK); c.rect(3, 3, 12, 8, LIGHT); c.rect(5, 11, 10, 13, GREY)
    elif name == "windows":
        c.rect(1, 2, 14, 12, PAPER); c.frame(1, 2, 14, 12, INK); c.rect(1, 2, 14, 4, BLUE)
    elif name == "autoscroll":
        doc(c); c.rect(12, 1, 14, 13, GREY); c.rect(12, 5, 14, 8, BLUE); c.line(5, 4, 9, 4, INK); c.line(5, 7, 9, 7, INK)
    elif name == "color":
        c.ellipse(7, 7, 6, 6, RED); c.ellipse(7, 7, 3, 3, YELLOW); c.rect(6, 6, 8, 8, GREEN)
    elif name == "repeat":
        c.ellipse(7, 7, 6, 6, KEY, GREEN); c.rect(9, 0, 13, 4, KEY); c.line(10, 1, 13, 1, GREEN); c.line(13, 1, 13, 4, GREEN)
    elif name == "frame":
        c.rect(1, 3, 14, 12, INK); c.rect(3, 5, 12, 10, LIGHT); c.ellipse(7, 8, 2, 2, YELLOW)
    elif name == "timer":
        c.ellipse(7, 8, 6, 6, PAPER, INK); c.line(7, 8, 7, 4, INK); c.line(7, 8, 10, 8, RED); c.rect(6, 0, 8, 1, INK)
    elif name == "cursor":
        for y in range(11):
            c.line(3, y + 1, 3 + y // 2 + 1, y + 1, INK)
        c.line(5, 10, 8, 14, INK)
    elif name == "hide":
        c.rect(1, 2, 14, 12, PAPER); c.frame(1, 2, 14, 12, INK); c.rect(1, 2, 14, 4, BLUE); c.line(2, 13, 13, 1, RED)
    elif name == "video":
        c.rect(1, 4, 10, 11, INK); c.ellipse(4, 7, 1, 1, RED); c.line(11, 7, 14, 4, INK); c.line(11, 8, 14, 11, INK)
        c.line(14, 4, 14, 11, INK)
    elif name == "saveas":
        c.rect(2, 1, 13, 13, BLUE); c.rect(4, 2, 11, 6, PAPER); c.frame(2, 1, 13, 13, INK); c.line(8, 13, 14, 7, ORANGE)
    elif name == "ftp":
        c.ellipse(7, 7, 6, 6, LIGHT, BLUE); c.line(7, 2, 7, 12, INK); c.line(4, 5, 7, 2, INK); c.line(10, 5, 7, 2, INK)
    elif name == "extract":
        c.rect(1, 1, 9, 12, GREY); c.frame(1, 1, 9, 12, INK); c.rect(7, 6, 14, 13, YELLOW); c.frame(7, 6, 14, 13, INK)
    elif name == "slideshow":
        c.rect(1, 1, 14, 10, PAPER); c.frame(1, 1, 14, 10, INK); c.line(5, 3, 5, 8, GREEN); c.line(5, 3, 10, 5, GREEN)
        c.line(5, 8, 10, 5, GREEN); c.line(7, 11, 4, 14, INK); c.line(8, 11, 11, 14, INK)
    elif name == "resize":
        c.frame(1, 4, 9, 13, INK); c.frame(5, 1, 14, 9, BLUE); c.line(7, 7, 12, 3, RED)
    elif name == "convert":
        c.rect(1, 1, 6, 13, RED); c.rect(7, 1, 9, 13, GREEN); c.rect(10, 1, 14, 13, BLUE)
    elif name == "tip":
        c.ellipse(7, 5, 5, 5, YELLOW, INK); c.rect(5, 10, 9, 13, GREY)
    elif name == "exit":
        c.rect(2, 1, 9, 13, ORANGE); c.frame(2, 1, 9, 13, INK); c.line(8, 7, 14, 7, RED); c.line(12, 5, 14, 7, RED)
        c.line(12, 9, 14, 7, RED)
    return c


SMALL_MAIN = ["open", "save", "mail", "crop", "copy", "paste", "undo", "redo", "editor", "exteditor", "print",
              "selection", "zoomout", "zoomin", "gallery", "html", "savings", "prefs", "about"]
BIG_MAIN = ["save", "copy", "paste", "undo", "redo", "editor", "selection", "zoomout", "zoomin", "zoomin",
            "gallery", "savings", "prefs"]
SMALL_CAPTURE = ["region", "fixed", "screen", "windows", "autoscroll", "color", "repeat", "frame", "timer",
                 "cursor", "hide", "video"]
BIG_CAPTURE = ["region", "fixed", "screen", "windows", "autoscroll", "color", "cursor", "hide", "video", "repeat",
               "frame", "timer", "screen"]
OTHER = ["saveas", "ftp", "extract", "slideshow", "resize", "convert", "tip", "exit"]


def strip(names, big=False, disabled=False):
    w, h = (40, 32) if big else (16, 15)
    out = Canvas(w * len(names), h)
    for i, name in enumerate(names):
        c = draw(name)
        for y in range(15):
            for x in range(16):
                col = c.p[y][x]
                if col == KEY:
                    continue
                if disabled:
                    g = (col[0] * 30 + col[1] * 59 + col[2] * 11) // 100
                    col = (128 + g // 2,) * 3
                if big:
                    for dy in range(2):
                        for dx in range(2):
                            out.put(i * w + 4 + 2 * x + dx, 1 + 2 * y + dy, col)
                else:
                    out.put(i * w + x, y, col)
    return out


def write_bmp(path, canvas, background=KEY):
    rows = []
    for y in reversed(range(canvas.h)):
        row = b"".join(struct.pack("BBB", c[2], c[1], c[0]) if c else struct.pack("BBB", *background[::-1])
                       for c in canvas.p[y])
        rows.append(row + b"\0" * ((4 - len(row) % 4) % 4))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def icon_image(size, colour_of):
    """A 32-bit icon image (BITMAPINFOHEADER, XOR pixels with alpha, AND mask)."""
    pixels = b""
    mask_rows = b""
    for y in reversed(range(size)):
        mask_bits = 0
        row = b""
        for x in range(size):
            c = colour_of(x, y, size)
            if c is None:
                row += b"\0\0\0\0"
                mask_bits |= 1 << (size - 1 - x)
            else:
                row += struct.pack("BBBB", c[2], c[1], c[0], 255)
        pixels += row
        mask_row = mask_bits.to_bytes(size // 8, "big")
        mask_rows += mask_row + b"\0" * ((4 - len(mask_row) % 4) % 4)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask_rows), 0, 0, 0, 0)
    return header + pixels + mask_rows


def app_icon(x, y, size):
    s = size / 32.0
    cx, cy = 16 * s, 17 * s
    if 3 * s <= x <= 28 * s and 9 * s <= y <= 26 * s:  # camera body
        d = ((x - cx) / (7 * s)) ** 2 + ((y - cy) / (7 * s)) ** 2
        if d <= 0.35:
            return LIGHT
        if d <= 1.0:
            return INK
        if x < 4 * s or x > 27 * s or y < 10 * s or y > 25 * s:
            return INK
        return BLUE
    if 10 * s <= x <= 21 * s and 5 * s <= y < 9 * s:
        return INK if (x < 11 * s or x > 20 * s or y < 6 * s) else GREY
    if 22 * s <= x <= 26 * s and 6 * s <= y < 9 * s:
        return YELLOW
    return None


def write_ico(path, sizes, colour_of, kind=1, hotspot=(0, 0)):
    images = [icon_image(s, colour_of) for s in sizes]
    head = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for s, img in zip(sizes, images):
        a, b = (hotspot if kind == 2 else (1, 32))
        entries += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, a, b, len(img), offset)
        offset += len(img)
    with open(path, "wb") as f:
        f.write(head + entries + b"".join(images))


def cursor_shape(kind):
    def colour_of(x, y, size):
        y = size - 1 - y if False else y
        if kind == "cross":
            if (x == 15 or y == 15) and 3 <= x <= 27 and 3 <= y <= 27:
                return INK
            if abs(x - 15) == 1 and 3 <= y <= 27 and y != 15 or abs(y - 15) == 1 and 3 <= x <= 27 and x != 15:
                return PAPER
            return None
        if kind == "hand":
            if 8 <= x <= 20 and 12 <= y <= 24:
                return PAPER if 9 <= x <= 19 and 13 <= y <= 23 else INK
            if 11 <= x <= 13 and 2 <= y <= 12:
                return PAPER if x == 12 else INK
            return None
        if kind in ("ready", "drag"):
            if 2 <= x <= 12 and 1 <= y <= 17 and x - 2 <= (y - 1) // 1.5:
                return INK
            if 14 <= x <= 26 and 16 <= y <= 26:
                return (GREEN if kind == "ready" else BLUE) if 15 <= x <= 25 and 17 <= y <= 25 else INK
            return None
        return None
    return colour_of


def about_picture():
    w, h = 420, 400
    c = Canvas(w, h)
    for y in range(h):
        t = y / h
        col = (int(20 + 30 * t), int(40 + 50 * t), int(90 + 90 * t))
        for x in range(w):
            c.p[y][x] = col
    big = Canvas(16, 15, None)
    icon = [[app_icon(x, y, 32) for x in range(32)] for y in range(32)]
    for y in range(32):
        for x in range(32):
            if icon[y][x]:
                c.rect(40 + 4 * x, 40 + 4 * y, 43 + 4 * x, 43 + 4 * y, icon[y][x])
    # the name in large block letters
    letters = {
        "P": ["1110", "1001", "1110", "1000", "1000"], "E": ["1111", "1000", "1110", "1000", "1111"],
        "L": ["1000", "1000", "1000", "1000", "1111"], "W": ["10001", "10001", "10101", "10101", "01010"],
        "I": ["111", "010", "010", "010", "111"], "C": ["0111", "1000", "1000", "1000", "0111"],
        "K": ["1001", "1010", "1100", "1010", "1001"],
    }
    x0 = 200
    for ch in "PELLWICK":
        glyph = letters[ch]
        for gy, row in enumerate(glyph):
            for gx, bit in enumerate(row):
                if bit == "1":
                    c.rect(x0 + gx * 4, 50 + gy * 5, x0 + gx * 4 + 3, 50 + gy * 5 + 4, (250, 204, 209))
        x0 += len(glyph[0]) * 4 + 4
    c.rect(30, 300, w - 30, 301, (120, 150, 200))
    return c


def main():
    write_bmp(os.path.join(OUT, "MainBarSmall.bmp"), strip(SMALL_MAIN))
    write_bmp(os.path.join(OUT, "MainBarSmallDisabled.bmp"), strip(SMALL_MAIN, disabled=True))
    write_bmp(os.path.join(OUT, "MainBarBig.bmp"), strip(BIG_MAIN, big=True))
    write_bmp(os.path.join(OUT, "MainBarBigDisabled.bmp"), strip(BIG_MAIN, big=True, disabled=True))
    write_bmp(os.path.join(OUT, "CaptureBarSmall.bmp"), strip(SMALL_CAPTURE))
    write_bmp(os.path.join(OUT, "CaptureBarBig.bmp"), strip(BIG_CAPTURE, big=True))
    write_bmp(os.path.join(OUT, "OtherTools.bmp"), strip(OTHER))
    write_bmp(os.path.join(OUT, "About.bmp"), about_picture())
    bulb = Canvas(32, 32, (255, 255, 255))
    bulb.ellipse(15, 12, 9, 10, YELLOW, INK)
    bulb.rect(11, 22, 19, 28, GREY)
    write_bmp(os.path.join(OUT, "LightBulb.bmp"), bulb, (255, 255, 255))
    write_ico(os.path.join(OUT, "Pellwick.ico"), [32, 16], app_icon)
    write_ico(os.path.join(OUT, "Selection.cur"), [32], cursor_shape("cross"), 2, (15, 15))
    write_ico(os.path.join(OUT, "Link.cur"), [32], cursor_shape("hand"), 2, (12, 2))
    write_ico(os.path.join(OUT, "ReadyToDrag.cur"), [32], cursor_shape("ready"), 2, (2, 1))
    write_ico(os.path.join(OUT, "Dragging.cur"), [32], cursor_shape("drag"), 2, (2, 1))


if __name__ == "__main__":
    main()
