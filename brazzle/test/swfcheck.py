"""An independent reader of the SWF files Brazzle writes, for the tests.

Reads FWS and CWS files, lists their tags, and plays the display list of lossless
bitmaps shown through rectangle shapes with clipped bitmap fills, giving one RGB
picture per SHOWFRAME. Also gathers the MP3 sound stream. Python standard library only.
"""
import re
import struct
import zlib

END, SHOWFRAME, DEFINESHAPE, FREECHARACTER, PLACEOBJECT, REMOVEOBJECT = 0, 1, 2, 3, 4, 5
SETBACKGROUNDCOLOR, DOACTION, SOUNDSTREAMHEAD, SOUNDSTREAMBLOCK = 9, 12, 18, 19
DEFINEBITSLOSSLESS, DEFINESHAPE3, PLACEOBJECT2, REMOVEOBJECT2 = 20, 32, 26, 28
DEFINEBITSLOSSLESS2, DEFINEBUTTON2, DEFINESPRITE = 36, 34, 39


def read_file(path):
    with open(path, "rb") as f:
        return f.read()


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
        raw = read_file(path)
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
    """(id, format, width, height, RGBA bytes) of a lossless bitmap tag."""
    cid, fmt, w, h = struct.unpack_from("<HBHH", data)
    pixels = zlib.decompress(data[7:])
    rgba = bytearray(w * h * 4)
    if fmt == 5:
        if len(pixels) < w * h * 4:
            raise ValueError("bitmap data too short")
        pixels = pixels[:w * h * 4]
        for c in range(3):
            rgba[c::4] = pixels[c + 1::4]
        rgba[3::4] = b"\xff" * (w * h) if code == DEFINEBITSLOSSLESS else pixels[0::4]
    elif fmt == 4:
        pitch = (2 * w + 3) & ~3
        widen = [(v << 3) | (v >> 2) for v in range(32)]
        for y in range(h):
            row = pixels[y * pitch:y * pitch + 2 * w]
            for x in range(w):
                v = row[2 * x] << 8 | row[2 * x + 1]
                o = 4 * (y * w + x)
                rgba[o:o + 4] = bytes((widen[(v >> 10) & 31], widen[(v >> 5) & 31], widen[v & 31], 255))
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
        canvas = bytearray(w * h * 4)
        for depth in sorted(display):
            fill, rects = shapes[display[depth]]
            bid, (sx, sy, tx, ty) = fill
            bw, bh, rgba = bitmaps[bid]
            for x0, x1, y0, y1 in rects:
                # A pixel is covered when its top left corner lies inside the rectangle.
                px0, px1 = max(0, -(-x0 // 20)), min(w, -(-x1 // 20))
                py0, py1 = max(0, -(-y0 // 20)), min(h, -(-y1 // 20))
                if px0 >= px1:
                    continue
                for y in range(py0, py1):
                    v = ((y * 20 - ty) << 16) // sy
                    if not 0 <= v < bh:
                        continue
                    us = [((x * 20 - tx) << 16) // sx for x in (px0, px1 - 1)]
                    if sx == 20 << 16 and 0 <= us[0] and us[1] < bw:
                        # One bitmap pixel per movie pixel: whole runs of opaque pixels at once.
                        Player.copy_runs(canvas, 4 * (y * w + px0), rgba, 4 * (v * bw + us[0]), px1 - px0)
                        continue
                    for x in range(px0, px1):
                        u = ((x * 20 - tx) << 16) // sx
                        if 0 <= u < bw:
                            Player.copy_runs(canvas, 4 * (y * w + x), rgba, 4 * (v * bw + u), 1)
        rgb = bytearray(w * h * 3)
        for c in range(3):
            rgb[c::3] = canvas[c::4]
        return rgb

    @staticmethod
    def copy_runs(canvas, out, rgba, src, count):
        alpha = rgba[src + 3:src + 4 * count:4]
        if alpha.count(0) == 0:
            canvas[out:out + 4 * count] = rgba[src:src + 4 * count]
            return
        for run in OPAQUE_RUNS.finditer(alpha):
            a, b = run.span()
            canvas[out + 4 * a:out + 4 * b] = rgba[src + 4 * a:src + 4 * b]


OPAQUE_RUNS = re.compile(b"[^\\x00]+")


def uncompressed_copy(path, out):
    """Writes the movie as FWS: some readers stop early in compressed ones."""
    raw = read_file(path)
    body = zlib.decompress(raw[8:]) if raw[:3] == b"CWS" else raw[8:]
    with open(out, "wb") as f:
        f.write(b"FWS" + raw[3:8] + body)
    return out


MP3_KBPS = {1: [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],
            2: [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]}
MP3_RATES = {3: (44100, 48000, 32000), 2: (22050, 24000, 16000), 0: (11025, 12000, 8000)}


def mp3_frames(data):
    """The (sample rate, samples) of each MPEG layer III frame that makes up `data`;
    raises ValueError when the bytes are not whole frames."""
    frames, pos = [], 0
    while pos < len(data):
        if len(data) - pos < 4 or data[pos] != 0xFF or data[pos + 1] & 0xE0 != 0xE0:
            raise ValueError("no frame header at %d of %d" % (pos, len(data)))
        version, layer = (data[pos + 1] >> 3) & 3, (data[pos + 1] >> 1) & 3
        index, rate_index, pad = data[pos + 2] >> 4, (data[pos + 2] >> 2) & 3, (data[pos + 2] >> 1) & 1
        if version == 1 or layer != 1 or index in (0, 15) or rate_index == 3:
            raise ValueError("not a layer III frame at %d" % pos)
        rate = MP3_RATES[version][rate_index]
        kbps = MP3_KBPS[1 if version == 3 else 2][index]
        length = (144 if version == 3 else 72) * kbps * 1000 // rate + pad
        if pos + length > len(data):
            raise ValueError("frame at %d runs past the block" % pos)
        frames.append((rate, 1152 if version == 3 else 576))
        pos += length
    return frames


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
