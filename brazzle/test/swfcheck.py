"""An independent reader of the SWF files Brazzle writes, for the tests.

Reads FWS and CWS files, lists their tags, and plays the display list of lossless
bitmaps shown through rectangle shapes with clipped bitmap fills, giving one RGB
picture per SHOWFRAME. Also gathers the MP3 sound stream. Python standard library only.
"""
import struct
import zlib

END, SHOWFRAME, DEFINESHAPE, FREECHARACTER, PLACEOBJECT, REMOVEOBJECT = 0, 1, 2, 3, 4, 5
SETBACKGROUNDCOLOR, DOACTION, SOUNDSTREAMHEAD, SOUNDSTREAMBLOCK = 9, 12, 18, 19
DEFINEBITSLOSSLESS, DEFINESHAPE3, PLACEOBJECT2, REMOVEOBJECT2 = 20, 32, 26, 28
DEFINEBITSLOSSLESS2, DEFINEBUTTON2, DEFINESPRITE = 36, 34, 39


class Bits:
    def __init__(self, data, pos=0):
        self.data, self.pos, self.bit = data, pos, 0

    def align(self):
        if self.bit:
            self.bit = 0
            self.pos += 1

    def ub(self, n):
        v = 0
        for _ in range(n):
            v = (v << 1) | ((self.data[self.pos] >> (7 - self.bit)) & 1)
            self.bit += 1
            if self.bit == 8:
                self.bit, self.pos = 0, self.pos + 1
        return v

    def sb(self, n):
        v = self.ub(n)
        return v - (1 << n) if n and v & (1 << (n - 1)) else v

    def u8(self):
        self.align()
        self.pos += 1
        return self.data[self.pos - 1]

    def u16(self):
        self.align()
        self.pos += 2
        return struct.unpack_from("<H", self.data, self.pos - 2)[0]

    def rect(self):
        self.align()
        n = self.ub(5)
        r = [self.sb(n) for _ in range(4)]
        self.align()
        return r  # xmin, xmax, ymin, ymax

    def matrix(self):
        self.align()
        sx = sy = 1 << 16
        if self.ub(1):
            n = self.ub(5)
            sx, sy = self.sb(n), self.sb(n)
        if self.ub(1):
            n = self.ub(5)
            self.sb(n), self.sb(n)
        n = self.ub(5)
        tx, ty = self.sb(n), self.sb(n)
        self.align()
        return sx, sy, tx, ty


class Movie:
    def __init__(self, path):
        raw = open(path, "rb").read()
        self.signature = raw[:3].decode("latin-1")
        self.version = raw[3]
        self.length = struct.unpack_from("<I", raw, 4)[0]
        body = zlib.decompress(raw[8:]) if self.signature == "CWS" else raw[8:]
        if self.signature not in ("FWS", "CWS"):
            raise ValueError("not a SWF file")
        self.file_length = 8 + len(body)
        b = Bits(body)
        self.rect = b.rect()
        self.width, self.height = self.rect[1] // 20, self.rect[3] // 20
        self.rate = b.u16() / 256.0
        self.frame_count = b.u16()
        self.tags = parse_tags(body, b.pos)

    def codes(self):
        return [t[0] for t in self.tags]

    def frames(self):
        return self.codes().count(SHOWFRAME)


def parse_tags(data, pos):
    tags = []
    while pos < len(data):
        head = struct.unpack_from("<H", data, pos)[0]
        pos += 2
        code, length = head >> 6, head & 0x3F
        if length == 0x3F:
            length = struct.unpack_from("<I", data, pos)[0]
            pos += 4
        tags.append((code, data[pos:pos + length]))
        pos += length
        if code == END:
            break
    return tags


def decode_bitmap(code, data):
    cid, fmt, w, h = struct.unpack_from("<HBHH", data)
    pixels = zlib.decompress(data[7:])
    rgba = bytearray(w * h * 4)
    if fmt == 5:
        for i in range(w * h):
            a, r, g, bl = pixels[4 * i:4 * i + 4]
            if code == DEFINEBITSLOSSLESS:
                a = 255
            rgba[4 * i:4 * i + 4] = bytes((r, g, bl, a))
    elif fmt == 4:
        pitch = (2 * w + 3) & ~3
        for y in range(h):
            for x in range(w):
                v = pixels[y * pitch + 2 * x] << 8 | pixels[y * pitch + 2 * x + 1]
                r, g, bl = (v >> 10) & 31, (v >> 5) & 31, v & 31
                rgba[4 * (y * w + x):4 * (y * w + x) + 4] = bytes(
                    ((r << 3) | (r >> 2), (g << 3) | (g >> 2), (bl << 3) | (bl >> 2), 255))
    else:
        raise ValueError("bitmap format %d" % fmt)
    return cid, fmt, w, h, rgba


def decode_shape(data):
    """The rectangles of a shape with one clipped bitmap fill: (bitmap id, matrix, rects)."""
    b = Bits(data)
    sid = b.u16()
    b.rect()
    fills = []
    for _ in range(b.u8()):
        kind = b.u8()
        if kind in (0x40, 0x41, 0x42, 0x43):
            fills.append((b.u16(), b.matrix()))
        elif kind == 0:
            b.pos += 3
            fills.append(None)
        else:
            raise ValueError("fill style %x" % kind)
    assert b.u8() == 0, "no line styles expected"
    fill_bits, line_bits = b.ub(4), b.ub(4)
    x = y = 0
    paths, current = [], None
    while True:
        if b.ub(1):
            straight = b.ub(1)
            n = b.ub(4) + 2
            assert straight, "only straight edges"
            if b.ub(1):
                dx, dy = b.sb(n), b.sb(n)
            elif b.ub(1):
                dx, dy = 0, b.sb(n)
            else:
                dx, dy = b.sb(n), 0
            x, y = x + dx, y + dy
            current.append((x, y))
            continue
        flags = b.ub(5)
        if flags == 0:
            break
        if flags & 1:
            n = b.ub(5)
            x, y = b.sb(n), b.sb(n)
        if flags & 2:
            b.ub(fill_bits)
        if flags & 4:
            b.ub(fill_bits)
        if flags & 8:
            b.ub(line_bits)
        current = [(x, y)]
        paths.append(current)
    rects = []
    for p in paths:
        xs, ys = [q[0] for q in p], [q[1] for q in p]
        rects.append((min(xs), max(xs), min(ys), max(ys)))
    fill = fills[0] if fills else None
    return sid, fill, rects


class Player:
    """Plays the display list of one movie; play() yields an RGB bytearray per frame."""

    def __init__(self, movie):
        self.movie = movie

    def play(self):
        m = self.movie
        w, h = m.width, m.height
        bitmaps, shapes, display = {}, {}, {}
        for code, data in m.tags:
            if code in (DEFINEBITSLOSSLESS, DEFINEBITSLOSSLESS2):
                cid, fmt, bw, bh, rgba = decode_bitmap(code, data)
                bitmaps[cid] = (bw, bh, rgba)
            elif code == DEFINESHAPE:
                sid, fill, rects = decode_shape(data)
                shapes[sid] = (fill, rects)
            elif code == PLACEOBJECT2:
                flags, depth = data[0], struct.unpack_from("<H", data, 1)[0]
                assert flags & 2
                display[depth] = struct.unpack_from("<H", data, 3)[0]
            elif code == REMOVEOBJECT2:
                display.pop(struct.unpack_from("<H", data)[0], None)
            elif code == SHOWFRAME:
                yield self.render(display, bitmaps, shapes, w, h)

    @staticmethod
    def render(display, bitmaps, shapes, w, h):
        canvas = bytearray(w * h * 3)
        for depth in sorted(display):
            fill, rects = shapes[display[depth]]
            bid, (sx, sy, tx, ty) = fill
            bw, bh, rgba = bitmaps[bid]
            for x0, x1, y0, y1 in rects:
                # A pixel is covered when its top left corner lies inside the rectangle.
                px0, px1 = max(0, -(-x0 // 20)), min(w, -(-x1 // 20))
                py0, py1 = max(0, -(-y0 // 20)), min(h, -(-y1 // 20))
                for y in range(py0, py1):
                    v = ((y * 20 - ty) << 16) // sy
                    if not 0 <= v < bh:
                        continue
                    for x in range(px0, px1):
                        u = ((x * 20 - tx) << 16) // sx
                        if not 0 <= u < bw:
                            continue
                        s = 4 * (v * bw + u)
                        if rgba[s + 3]:
                            o = 3 * (y * w + x)
                            canvas[o:o + 3] = rgba[s:s + 3]
        return canvas


def uncompressed_copy(path, out):
    """Writes the movie as FWS: some readers stop early in compressed ones."""
    raw = open(path, "rb").read()
    body = zlib.decompress(raw[8:]) if raw[:3] == b"CWS" else raw[8:]
    with open(out, "wb") as f:
        f.write(b"FWS" + raw[3:8] + body)
    return out


def sound(movie):
    """(head fields, list of (sample count, seek, mp3 bytes)) of the stream, or None."""
    head, blocks = None, []
    for code, data in movie.tags:
        if code == SOUNDSTREAMHEAD:
            head = data
        elif code == SOUNDSTREAMBLOCK:
            count, seek = struct.unpack_from("<Hh", data)
            blocks.append((count, seek, data[4:]))
    return (head, blocks) if head is not None else None


if __name__ == "__main__":
    import sys
    mv = Movie(sys.argv[1])
    print(mv.signature, mv.version, mv.length, mv.file_length, mv.width, mv.height, mv.rate, mv.frame_count)
    for code, data in mv.tags:
        print(code, len(data), data[:12].hex())
