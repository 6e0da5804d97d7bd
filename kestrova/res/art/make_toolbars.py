#!/usr/bin/python3
"""Draws the button pictures of Kestrova's tool bars and the tray icon of a recording, and
writes them as the resource files beside this folder: strips of square images on the
bars' transparent grey, in the order of the bars' buttons.

    res/art/make_toolbars.py   rewrites ../Toolbar.bmp, ../ToolbarCold.bmp, ../ToolbarHot.bmp,
                               ../Tools.bmp, ../Panel.bmp, ../PanelHot.bmp, ../Recording.ico
"""
import math
import os

from make_art import BLUE, INK, OUT, PAPER, WHITE, Canvas, write_bitmap, write_icon

GREY = (192, 192, 192)  # the bars' transparent colour
RED = (208, 32, 32)
DARK_RED = (128, 16, 16)
GREEN = (32, 150, 48)
YELLOW = (250, 210, 60)
SKY = (120, 170, 230)
STEEL = (96, 104, 120)
CYAN = (0, 200, 220)


class Icon:
    """One square button picture, drawn in a box of size s, scaled from a 24-unit grid."""

    def __init__(self, size):
        self.c = Canvas(size, size)
        self.k = size / 24.0

    def p(self, v):
        return int(round(v * self.k))

    def rect(self, x0, y0, x1, y1, colour):
        self.c.rect(self.p(x0), self.p(y0), self.p(x1), self.p(y1), colour)

    def frame(self, x0, y0, x1, y1, colour):
        self.c.frame(self.p(x0), self.p(y0), self.p(x1), self.p(y1), colour)

    def line(self, x0, y0, x1, y1, colour):
        self.c.line(self.p(x0), self.p(y0), self.p(x1), self.p(y1), colour)

    def disc(self, cx, cy, r, colour, edge=None):
        self.c.ellipse(self.p(cx), self.p(cy), max(self.k * r, 1), max(self.k * r, 1), colour, edge)

    def triangle(self, points, colour):
        (ax, ay), (bx, by), (cx, cy) = [(self.p(x), self.p(y)) for x, y in points]
        for y in range(min(ay, by, cy), max(ay, by, cy) + 1):
            for x in range(min(ax, bx, cx), max(ax, bx, cx) + 1):
                d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by)
                d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy)
                d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay)
                if not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0)):
                    self.c.put(x, y, colour)


def folder(i):
    i.rect(2, 7, 21, 19, YELLOW)
    i.rect(2, 5, 9, 7, YELLOW)
    i.frame(2, 7, 21, 19, INK)
    i.line(2, 5, 9, 5, INK)
    i.line(2, 5, 2, 7, INK)
    i.line(9, 5, 10, 7, INK)


def record(i):
    i.disc(12, 12, 8, RED, DARK_RED)
    i.disc(9, 9, 2, (250, 150, 150))


def pause(i):
    i.rect(6, 5, 9, 19, BLUE)
    i.rect(14, 5, 17, 19, BLUE)


def stop(i):
    i.rect(5, 5, 18, 18, INK)
    i.rect(7, 7, 16, 16, STEEL)


def play(i):
    i.triangle([(6, 4), (6, 20), (19, 12)], GREEN)


def rectangle(i):
    for x in range(3, 21, 2):
        i.c.put(i.p(x), i.p(4), INK)
        i.c.put(i.p(x), i.p(19), INK)
    for y in range(4, 20, 2):
        i.c.put(i.p(3), i.p(y), INK)
        i.c.put(i.p(20), i.p(y), INK)
    i.line(12, 8, 12, 15, RED)
    i.line(8, 12, 15, 12, RED)


def window(i):
    i.rect(3, 5, 20, 19, PAPER)
    i.rect(3, 5, 20, 8, BLUE)
    i.frame(3, 5, 20, 19, INK)
    i.rect(17, 6, 18, 7, WHITE)


def show(i):
    i.frame(3, 5, 20, 18, CYAN)
    i.frame(4, 6, 19, 17, CYAN)
    i.disc(12, 12, 3, INK)


def convert(i):
    i.rect(2, 6, 9, 17, SKY)
    i.frame(2, 6, 9, 17, INK)
    i.rect(15, 6, 22, 17, YELLOW)
    i.frame(15, 6, 22, 17, INK)
    i.triangle([(10, 9), (10, 15), (14, 12)], GREEN)


def help_(i):
    i.disc(12, 12, 9, BLUE)
    i.line(9, 9, 12, 7, WHITE)
    i.line(12, 7, 15, 9, WHITE)
    i.line(15, 9, 12, 13, WHITE)
    i.line(12, 13, 12, 15, WHITE)
    i.rect(12, 17, 12, 18, WHITE)


def clock(i):
    i.disc(12, 12, 9, PAPER, INK)
    i.line(12, 12, 12, 6, INK)
    i.line(12, 12, 16, 14, RED)


def wand(i):
    i.line(5, 19, 15, 9, INK)
    i.line(6, 19, 16, 9, INK)
    for a in range(8):
        t = a * math.pi / 4
        i.line(17, 7, 17 + 4 * math.cos(t), 7 + 4 * math.sin(t), YELLOW)


def camera(i):
    i.rect(3, 8, 20, 18, STEEL)
    i.rect(7, 6, 11, 8, STEEL)
    i.disc(12, 13, 4, SKY, INK)


def snapshot(i):
    camera(i)
    i.disc(18, 6, 3, YELLOW)


def note(i):
    i.rect(4, 3, 18, 20, YELLOW)
    i.frame(4, 3, 18, 20, INK)
    for y in (7, 10, 13, 16):
        i.line(7, y, 15, y, INK)


def globe(i):
    i.disc(12, 12, 9, SKY, BLUE)
    i.c.ellipse(i.p(12), i.p(12), i.k * 4, i.k * 9, SKY, BLUE)
    i.line(3, 12, 21, 12, BLUE)
    i.line(5, 8, 19, 8, BLUE)
    i.line(5, 16, 19, 16, BLUE)


def frames(i):
    i.rect(3, 6, 10, 17, PAPER)
    i.frame(3, 6, 10, 17, INK)
    i.rect(13, 6, 20, 17, PAPER)
    i.frame(13, 6, 20, 17, INK)
    i.triangle([(11, 10), (11, 14), (13, 12)], GREEN)


def eye(i):
    i.c.ellipse(i.p(12), i.p(12), i.k * 9, i.k * 5, PAPER, INK)
    i.disc(12, 12, 3, BLUE)


def strip(drawers, size, transform=None):
    canvas = Canvas(size * len(drawers), size, GREY)
    for n, draw in enumerate(drawers):
        icon = Icon(size)
        draw(icon)
        for y in range(size):
            for x in range(size):
                colour = icon.c.pixels[y][x]
                if colour is not None:
                    canvas.put(n * size + x, y, transform(colour) if transform else colour)
    return canvas


def cold(colour):
    """The resting look of the high-colour bar: a little paler and greyer than hot."""
    r, g, b = colour
    grey = (r + g + b) / 3.0
    return tuple(int(0.55 * v + 0.35 * grey + 0.1 * 255) for v in (r, g, b))


def recording_icon(size):
    c = Canvas(size, size)
    k = size / 32.0
    c.ellipse(int(16 * k), int(16 * k), 14 * k, 14 * k, RED, DARK_RED)
    c.ellipse(int(11 * k), int(11 * k), 4 * k, 4 * k, (250, 150, 150))
    return c


MAIN = [folder, record, pause, stop, play, rectangle, window, show, convert, help_]
TOOLS = [clock, wand, camera, snapshot, note, globe]
PANEL = [stop, pause, frames, eye, snapshot]


def main():
    write_bitmap(os.path.join(OUT, "Toolbar.bmp"), strip(MAIN, 24), GREY)
    write_bitmap(os.path.join(OUT, "ToolbarCold.bmp"), strip(MAIN, 24, cold), GREY)
    write_bitmap(os.path.join(OUT, "ToolbarHot.bmp"), strip(MAIN, 24), GREY)
    write_bitmap(os.path.join(OUT, "Tools.bmp"), strip(TOOLS, 24), GREY)
    write_bitmap(os.path.join(OUT, "Panel.bmp"), strip(PANEL, 23, cold), GREY)
    write_bitmap(os.path.join(OUT, "PanelHot.bmp"), strip(PANEL, 23), GREY)
    write_icon(os.path.join(OUT, "Recording.ico"), [recording_icon(32), recording_icon(16)])


if __name__ == "__main__":
    main()
