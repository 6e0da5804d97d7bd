#!/usr/bin/python3
"""Draws the button pictures of the settings pages, their dialogs and the wizards, and the
player's icons, and writes them as the resource files beside this folder: bitmaps on the
kit's transparent grey, hot pictures a little brighter than the resting ones, the hot-key
states once in true colour and once in 256 colours for screens of 8 bits or less.

    res/art/make_page_art.py   rewrites ../Page*.bmp (the pages' buttons), ../Hotkey*.bmp,
                               ../Wizard*.bmp, ../PlayerPlay.ico, ../PlayerPause.ico,
                               ../PlayerVolume.ico
"""
import os
import struct

from make_art import BLUE, INK, OUT, PAPER, WHITE, Canvas, speaker, write_bitmap, write_icon
from make_toolbars import GREEN, GREY, RED, STEEL, YELLOW, Icon, folder, pause, play, rectangle, record, show, window

SCREEN = (90, 140, 210)
NAVY = (24, 48, 120)
PALE_NAVY = (110, 150, 230)


def hot(colour):
    """The hot look: each colour a little lighter."""
    return tuple(min(255, int(v * 0.8 + 0.2 * 255)) for v in colour)


def picture(draw, size, transform=None):
    """One picture on the transparent grey."""
    icon = Icon(size)
    draw(icon)
    canvas = Canvas(size, size, GREY)
    for y in range(size):
        for x in range(size):
            colour = icon.c.pixels[y][x]
            if colour is not None:
                canvas.put(x, y, transform(colour) if transform else colour)
    return canvas


def full_screen(i):
    """A monitor whose screen is filled to its edge."""
    i.rect(2, 3, 21, 16, SCREEN)
    i.frame(2, 3, 21, 16, INK)
    i.rect(10, 17, 13, 18, INK)
    i.rect(6, 19, 17, 20, INK)
    for x, y in ((4, 5), (19, 5), (4, 14), (19, 14)):
        i.rect(x - 1, y - 1, x, y, WHITE)


def tools(i):
    """A wrench over a screwdriver."""
    i.line(5, 19, 17, 7, STEEL)
    i.line(6, 19, 18, 7, STEEL)
    i.disc(18, 6, 4, STEEL)
    i.disc(19, 5, 1.6, GREY)
    i.line(6, 6, 15, 15, YELLOW)
    i.line(7, 6, 16, 15, YELLOW)
    i.rect(15, 15, 19, 19, RED)


QUESTION_MARK = ["0110", "1001", "0001", "0010", "0100", "0000", "0100"]


def question(i):
    """Help: a white question mark on a blue disc."""
    i.disc(12, 12, 10, BLUE)
    s = max(1, i.p(2))
    x0, y0 = i.p(12) - 2 * s, i.p(12) - 7 * s // 2
    for row, bits in enumerate(QUESTION_MARK):
        for col, bit in enumerate(bits):
            if bit == "1":
                i.c.rect(x0 + col * s, y0 + row * s, x0 + col * s + s - 1, y0 + row * s + s - 1, WHITE)


def microphone(i):
    """A microphone on its stand."""
    i.rect(9, 2, 14, 13, STEEL)
    i.disc(11.5, 3, 2.5, STEEL)
    i.disc(11.5, 12, 2.5, STEEL)
    for y in (5, 7, 9, 11):
        i.line(10, y, 13, y, INK)
    i.line(6, 11, 6, 14, INK)
    i.line(17, 11, 17, 14, INK)
    i.line(6, 14, 9, 17, INK)
    i.line(17, 14, 14, 17, INK)
    i.line(9, 17, 14, 17, INK)
    i.line(11, 17, 11, 21, INK)
    i.line(12, 17, 12, 21, INK)
    i.rect(7, 21, 16, 22, INK)


def loudspeaker(size):
    c = speaker(size)
    canvas = Canvas(size, size, GREY)
    for y in range(size):
        for x in range(size):
            if c.pixels[y][x] is not None:
                canvas.put(x, y, c.pixels[y][x])
    return canvas


def stop_square(i):
    i.rect(5, 5, 18, 18, NAVY)
    i.rect(7, 7, 12, 12, PALE_NAVY)


def tick(i):
    """Registered: a green tick."""
    for d in (0, 1, 2):
        i.line(4, 12 + d, 9, 17 + d, GREEN)
        i.line(9, 17 + d, 19, 6 + d, GREEN)


def cross(i):
    """Failed: a red cross."""
    for d in (0, 1, 2):
        i.line(5 + d, 5, 18 + d, 18, RED)
        i.line(18 + d, 5, 5 + d, 18, RED)


def dash(i):
    """None: a grey bar."""
    i.rect(5, 11, 18, 13, (128, 128, 128))


def write_bitmap8(path, canvas):
    """A 256-colour bitmap: the picture's colours as its palette."""
    colours = sorted({p for row in canvas.pixels for p in row})
    assert len(colours) <= 256
    index = {c: n for n, c in enumerate(colours)}
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in colours) + b"\0" * 4 * (256 - len(colours))
    rows = []
    for y in reversed(range(canvas.height)):
        row = bytes(index[canvas.pixels[y][x]] for x in range(canvas.width))
        rows.append(row + b"\0" * ((4 - len(row) % 4) % 4))
    pixels = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(header + info + palette + pixels)


def icon_canvas(draw, size):
    icon = Icon(size)
    draw(icon)
    return icon.c


def main():
    out = lambda name: os.path.join(OUT, name)
    for name, draw in (("PageRectangle", rectangle), ("PageWindow", window), ("PageShow", show)):
        write_bitmap(out(name + ".bmp"), picture(draw, 16), GREY)
        write_bitmap(out(name + "Hot.bmp"), picture(draw, 16, hot), GREY)
    write_bitmap(out("PageFullScreen.bmp"), picture(full_screen, 16), GREY)
    write_bitmap(out("PageTools.bmp"), picture(tools, 16), GREY)
    write_bitmap(out("PageHelp.bmp"), picture(question, 16), GREY)

    for name, draw in (("Registered", tick), ("Failed", cross)):
        write_bitmap(out("Hotkey%s.bmp" % name), picture(draw, 16), GREY)
        write_bitmap(out("Hotkey%sHot.bmp" % name), picture(draw, 16, hot), GREY)
        write_bitmap8(out("Hotkey%s8.bmp" % name), picture(draw, 16))
        write_bitmap8(out("Hotkey%sHot8.bmp" % name), picture(draw, 16, hot))
    write_bitmap(out("HotkeyNone.bmp"), picture(dash, 16), GREY)
    write_bitmap8(out("HotkeyNone8.bmp"), picture(dash, 16))

    write_bitmap(out("WizardMicrophone.bmp"), picture(microphone, 24), GREY)
    write_bitmap(out("WizardSpeakers.bmp"), loudspeaker(24), GREY)
    write_bitmap(out("WizardRecord.bmp"), picture(record, 16), GREY)
    write_bitmap(out("WizardRecordHot.bmp"), picture(record, 16, hot), GREY)
    write_bitmap(out("WizardStop.bmp"), picture(stop_square, 16), GREY)
    write_bitmap(out("WizardStopHot.bmp"), picture(stop_square, 16, hot), GREY)

    write_icon(out("PlayerPlay.ico"), [icon_canvas(play, 16)])
    write_icon(out("PlayerPause.ico"), [icon_canvas(pause, 16)])
    write_icon(out("PlayerVolume.ico"), [speaker(16)])


if __name__ == "__main__":
    main()
