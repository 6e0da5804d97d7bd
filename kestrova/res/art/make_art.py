#!/usr/bin/python3
"""Draws the small pictures of Kestrova's windows and writes them as the resource files
beside this folder (Windows icons, cursors and bitmaps): the page-tree icons, the sound icon
of the video page, the light bulb of the tip of the day, the pointers of the area selectors,
the notes' pictures (the list's note image, the picture of several notes dragged, the
colour, pick, browse and alignment buttons) and the buttons of the conversion dialog.

    res/art/make_art.py        rewrites ../Page.ico, ../PageSelected.ico, ../Sound.ico,
                               ../LightBulb.bmp, ../SelectRectangle.cur, ../SelectWindow.cur,
                               ../Note.bmp, ../NotesDrag.bmp, ../ChooseColor.ico,
                               ../PickColor.ico, ../Browse.ico, ../AlignLeft.ico,
                               ../AlignCenter.ico, ../AlignRight.ico, ../Format.bmp,
                               ../FormatChecked.bmp, ../Close.bmp, ../Browse.bmp, ../Play.bmp,
                               ../Add.bmp, ../Remove.bmp, ../Up.bmp, ../Down.bmp
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)

CLEAR = None


class Canvas:
    """A picture of RGB pixels (None: transparent), drawn with a few plain shapes."""

    def __init__(self, width, height, fill=CLEAR):
        self.width, self.height = width, height
        self.pixels = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.put(x, y0, colour)
            self.put(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.put(x0, y, colour)
            self.put(x1, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def ellipse(self, cx, cy, rx, ry, colour, edge=None):
        for y in range(self.height):
            for x in range(self.width):
                d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                if d <= 1.0:
                    inner = ((x - cx) / max(rx - 1, 0.5)) ** 2 + ((y - cy) / max(ry - 1, 0.5)) ** 2
                    self.put(x, y, edge if edge and inner > 1.0 else colour)


def bmp_rows(canvas, background):
    """Bottom-up 24-bit rows, padded to 4 bytes."""
    rows = []
    for y in reversed(range(canvas.height)):
        row = bytearray()
        for x in range(canvas.width):
            r, g, b = canvas.pixels[y][x] or background
            row += bytes((b, g, r))
        row += b"\0" * ((4 - len(row) % 4) % 4)
        rows.append(bytes(row))
    return b"".join(rows)


def mask_rows(canvas):
    """Bottom-up 1-bit AND mask (1 = transparent), padded to 4 bytes."""
    rows = []
    for y in reversed(range(canvas.height)):
        bits = bytearray((canvas.width + 31) // 32 * 4)
        for x in range(canvas.width):
            if canvas.pixels[y][x] is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(bits))
    return b"".join(rows)


def write_icon(path, canvases):
    images = []
    for c in canvases:
        header = struct.pack("<IiiHHIIiiII", 40, c.width, c.height * 2, 1, 24, 0, 0, 0, 0, 0, 0)
        images.append(header + bmp_rows(c, (0, 0, 0)) + mask_rows(c))
    offset = 6 + 16 * len(images)
    out = struct.pack("<HHH", 0, 1, len(images))
    for c, image in zip(canvases, images):
        out += struct.pack("<BBBBHHII", c.width % 256, c.height % 256, 0, 0, 1, 24, len(image), offset)
        offset += len(image)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


def write_cursor(path, canvas, hot_spot):
    """A two-colour cursor: black, white and transparent pixels only."""
    def bit_rows(bit_of):
        rows = []
        for y in reversed(range(canvas.height)):
            bits = bytearray((canvas.width + 31) // 32 * 4)
            for x in range(canvas.width):
                if bit_of(canvas.pixels[y][x]):
                    bits[x // 8] |= 0x80 >> (x % 8)
            rows.append(bytes(bits))
        return b"".join(rows)

    for row in canvas.pixels:
        assert all(p in (None, BLACK, WHITE) for p in row), "a cursor has black, white and clear pixels"
    colours = bit_rows(lambda p: p == WHITE)
    mask = bit_rows(lambda p: p is None)
    header = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height * 2, 1, 1, 0, len(colours) + len(mask),
                         0, 0, 2, 0)
    image = header + bytes((0, 0, 0, 0, 255, 255, 255, 0)) + colours + mask
    out = struct.pack("<HHH", 0, 2, 1)
    out += struct.pack("<BBBBHHII", canvas.width % 256, canvas.height % 256, 2, 0, hot_spot[0], hot_spot[1],
                       len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(out + image)


def write_bitmap(path, canvas, background):
    pixels = bmp_rows(canvas, background)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(header + info + pixels)


BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
INK = (64, 64, 64)
PAPER = (255, 255, 255)
FOLD = (208, 208, 208)
LINES = (128, 144, 176)
BLUE = (40, 84, 168)
PALE_BLUE = (214, 228, 250)
ORANGE = (240, 144, 32)


def page(selected):
    """A settings sheet with a folded corner; the selected one is tinted and marked."""
    c = Canvas(16, 16)
    paper = PALE_BLUE if selected else PAPER
    edge = BLUE if selected else INK
    c.rect(3, 1, 12, 14, paper)
    c.frame(3, 1, 12, 14, edge)
    for y in (1, 2, 3):  # the folded corner
        for x in range(13 - (4 - y), 13):
            c.put(x, y, CLEAR)
    c.line(9, 1, 12, 4, edge)
    c.rect(9, 2, 10, 4, FOLD)
    c.put(11, 4, FOLD)
    for y in (6, 8, 10, 12):
        c.line(5, y, 10, y, BLUE if selected else LINES)
    if selected:
        c.rect(1, 6, 2, 9, ORANGE)
        c.put(0, 7, ORANGE)
        c.put(0, 8, ORANGE)
    return c


def speaker(size):
    """A loudspeaker with two sound waves."""
    c = Canvas(size, size)
    s = size / 16.0

    def p(v):
        return int(round(v * s))

    c.rect(p(1), p(6), p(4), p(10) - 1, INK)
    for i in range(p(4)):
        c.line(p(4) + i, p(6) - i, p(4) + i, p(10) - 1 + i, INK)
    c.rect(p(2), p(7), p(3) - 1, p(9) - 1, (160, 160, 160))
    # Two arcs around the cone's mouth.
    cx, cy = p(7), (p(6) + p(10) - 1) / 2.0
    for radius in (p(4), p(7)):
        steps = radius * 8
        for i in range(steps + 1):
            a = -0.9 + 1.8 * i / steps
            x = cx + radius * math.cos(a)
            y = cy + radius * math.sin(a)
            c.put(int(round(x)), int(round(y)), BLUE)
            if size > 16:
                c.put(int(round(x)) + 1, int(round(y)), BLUE)
    return c


def light_bulb():
    """The tip of the day's bulb, 40 by 53 pixels on white (its lowest rows stay hidden)."""
    c = Canvas(40, 53)
    glass = (255, 236, 120)
    c.ellipse(20, 17, 13, 14, glass, edge=(176, 132, 0))
    c.rect(14, 28, 25, 33, glass)
    c.line(14, 28, 14, 33, (176, 132, 0))
    c.line(25, 28, 25, 33, (176, 132, 0))
    c.ellipse(15, 12, 3, 4, (255, 252, 220))  # a gleam
    c.line(17, 20, 19, 27, (200, 120, 0))  # the filament
    c.line(23, 20, 21, 27, (200, 120, 0))
    c.line(17, 20, 23, 20, (200, 120, 0))
    for i, y in enumerate(range(34, 42)):
        shade = (150, 150, 150) if i % 2 == 0 else (110, 110, 110)
        c.rect(15, y, 24, y, shade)
    c.rect(18, 42, 21, 43, INK)
    return c


YELLOW = (255, 236, 120)
DARK_YELLOW = (176, 132, 0)


def note(c, x0, y0, w, h):
    """A yellow note with a few lines of text and a turned-up corner."""
    c.rect(x0, y0, x0 + w - 1, y0 + h - 1, YELLOW)
    c.frame(x0, y0, x0 + w - 1, y0 + h - 1, DARK_YELLOW)
    for y in range(y0 + 3, y0 + h - 3, 3):
        c.line(x0 + 2, y, x0 + w - 4, y, INK)
    c.line(x0 + w - 4, y0 + h - 1, x0 + w - 1, y0 + h - 4, DARK_YELLOW)


def note_image():
    """The list's image of a note, 16 by 16 on white (the list's mask colour)."""
    c = Canvas(16, 16)
    note(c, 1, 2, 14, 12)
    return c


def notes_drag():
    """Several notes at once, the picture that follows the mouse: 18 by 18 on white."""
    c = Canvas(18, 18)
    note(c, 6, 0, 11, 10)
    note(c, 3, 4, 11, 10)
    note(c, 0, 8, 11, 10)
    return c


def choose_color():
    """Four colour patches: the colour dialog."""
    c = Canvas(16, 16)
    for (x, y), colour in zip([(1, 1), (8, 1), (1, 8), (8, 8)],
                              [(220, 40, 40), (40, 160, 40), (40, 80, 220), (250, 210, 40)]):
        c.rect(x, y, x + 6, y + 6, colour)
        c.frame(x, y, x + 6, y + 6, INK)
    return c


def pick_color():
    """A pipette that takes a colour from the screen."""
    c = Canvas(16, 16)
    for i in range(9):
        c.line(2 + i, 13 - i, 3 + i, 13 - i, INK)
    c.rect(10, 2, 13, 5, INK)
    c.rect(11, 3, 12, 4, (160, 160, 160))
    c.put(1, 14, BLUE)
    c.put(2, 14, BLUE)
    c.put(1, 13, BLUE)
    return c


def browse():
    """An open folder."""
    c = Canvas(16, 16)
    c.rect(1, 4, 6, 5, (230, 190, 60))
    c.rect(1, 5, 13, 13, (250, 210, 90))
    c.frame(1, 5, 13, 13, DARK_YELLOW)
    for i in range(5):
        c.line(3 + i, 8 + i, 14 + i // 2, 8 + i, (240, 200, 70))
    return c


def align(where):
    """Lines of text set to the left, the centre or the right."""
    c = Canvas(16, 16)
    for i, y in enumerate(range(3, 14, 2)):
        length = 12 if i % 2 == 0 else 8
        x0 = {"left": 2, "center": 2 + (12 - length) // 2, "right": 14 - length}[where]
        c.line(x0, y, x0 + length - 1, y, INK)
    return c


def crosshair(c, cx, cy, reach, gap):
    """Black hair lines with a white edge around the hot spot, open in the middle."""
    arms = []
    for d in range(gap, reach + 1):
        arms += [(cx - d, cy), (cx + d, cy), (cx, cy - d), (cx, cy + d)]
    for x, y in arms:
        for ex in (-1, 0, 1):
            for ey in (-1, 0, 1):
                if c.pixels[y + ey][x + ex] is None:
                    c.put(x + ex, y + ey, WHITE)
    for x, y in arms:
        c.put(x, y, BLACK)


def select_rectangle():
    """The crosshair with a dashed rectangle below right of it: draw a rectangle."""
    c = Canvas(32, 32)
    crosshair(c, 11, 11, 10, 2)
    for x in range(16, 31):
        for y in (17, 28):
            c.put(x, y, WHITE if (x // 2) % 2 else BLACK)
    for y in range(17, 29):
        for x in (16, 30):
            c.put(x, y, WHITE if (y // 2) % 2 else BLACK)
    return c


def select_window():
    """The crosshair with a little window below right of it: point at a window."""
    c = Canvas(32, 32)
    crosshair(c, 11, 11, 10, 2)
    c.rect(15, 16, 31, 30, WHITE)
    c.frame(16, 17, 30, 29, BLACK)
    c.rect(16, 17, 30, 20, BLACK)  # the title bar
    c.put(28, 18, WHITE)  # its close box
    c.put(29, 19, WHITE)
    c.put(28, 19, WHITE)
    c.put(29, 18, WHITE)
    return c


# The kit's buttons and tool bars draw this grey as transparent.
KEY = (192, 192, 192)
GREEN = (24, 150, 40)
RED = (200, 32, 32)


def film(checked):
    """A frame of film: the conversion dialog's format buttons, in colour when chosen."""
    c = Canvas(16, 16)
    strip = INK if checked else (128, 128, 128)
    c.rect(1, 2, 14, 13, strip)
    for x in range(2, 14, 3):  # the sprocket holes
        c.rect(x, 3, x + 1, 3, WHITE)
        c.rect(x, 12, x + 1, 12, WHITE)
    c.rect(3, 5, 12, 10, ORANGE if checked else (224, 224, 224))
    if checked:
        c.line(5, 7, 7, 9, BLUE)
        c.line(7, 9, 11, 5, BLUE)
    return c


def cross(colour):
    """A thick diagonal cross: close, remove."""
    c = Canvas(16, 16)
    for d in range(-1, 1):
        c.line(4 + d, 4, 11 + d, 11, colour)
        c.line(11 + d, 4, 4 + d, 11, colour)
        c.line(4, 4 + d, 11, 11 + d, colour)
    return c


def folder():
    c = Canvas(16, 16)
    c.rect(1, 4, 6, 5, ORANGE)
    c.rect(1, 5, 14, 13, (248, 200, 96))
    c.frame(1, 5, 14, 13, (176, 112, 0))
    return c


def play():
    c = Canvas(16, 16)
    for i in range(7):
        c.line(4 + i, 2 + i, 4 + i, 13 - i, GREEN)
    return c


def plus():
    c = Canvas(16, 16)
    c.rect(7, 2, 8, 13, GREEN)
    c.rect(2, 7, 13, 8, GREEN)
    return c


def arrow(up):
    c = Canvas(16, 16)
    for i in range(6):
        y = 2 + i if up else 13 - i
        c.line(7 - i, y, 8 + i, y, BLUE)
    c.rect(6, 8 if up else 2, 9, 13 if up else 7, BLUE)
    return c


def main():
    write_icon(os.path.join(OUT, "Page.ico"), [page(False)])
    write_icon(os.path.join(OUT, "PageSelected.ico"), [page(True)])
    write_icon(os.path.join(OUT, "Sound.ico"), [speaker(32), speaker(16)])
    write_bitmap(os.path.join(OUT, "LightBulb.bmp"), light_bulb(), PAPER)
    write_bitmap(os.path.join(OUT, "Note.bmp"), note_image(), PAPER)
    write_bitmap(os.path.join(OUT, "NotesDrag.bmp"), notes_drag(), PAPER)
    write_icon(os.path.join(OUT, "ChooseColor.ico"), [choose_color()])
    write_icon(os.path.join(OUT, "PickColor.ico"), [pick_color()])
    write_icon(os.path.join(OUT, "Browse.ico"), [browse()])
    for where in ("left", "center", "right"):
        write_icon(os.path.join(OUT, "Align%s.ico" % where.capitalize()), [align(where)])
    write_cursor(os.path.join(OUT, "SelectRectangle.cur"), select_rectangle(), (11, 11))
    write_cursor(os.path.join(OUT, "SelectWindow.cur"), select_window(), (11, 11))
    for name, picture in (("Format", film(False)), ("FormatChecked", film(True)), ("Close", cross(RED)),
                          ("Browse", folder()), ("Play", play()), ("Add", plus()), ("Remove", cross(RED)),
                          ("Up", arrow(True)), ("Down", arrow(False))):
        write_bitmap(os.path.join(OUT, name + ".bmp"), picture, KEY)


if __name__ == "__main__":
    main()
