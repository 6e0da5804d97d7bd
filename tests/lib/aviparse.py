"""A small reader of AVI files (AVI 1.0 and the OpenDML extensions), for tests: it walks
the RIFF structure of a file on disk, reads the headers and both kinds of index, and
checks that they agree with the chunks that are really there. It shares nothing with
the writer it checks.

    avi = aviparse.read(path)          # raises aviparse.Broken for a damaged structure
    avi.avih["TotalFrames"], avi.streams[0].strh["Length"], avi.streams[0].format
    avi.chunks                          # movie chunks in file order: Chunk(id, pos, size)
    avi.check()                         # indexes against chunks; raises Broken
"""
import collections
import os
import struct

Chunk = collections.namedtuple("Chunk", "id pos size riff")  # pos: of the data

AVIH = ("MicroSecPerFrame", "MaxBytesPerSec", "PaddingGranularity", "Flags", "TotalFrames", "InitialFrames",
        "Streams", "SuggestedBufferSize", "Width", "Height")
STRH = ("Type", "Handler", "Flags", "Priority", "Language", "InitialFrames", "Scale", "Rate", "Start", "Length",
        "SuggestedBufferSize", "Quality", "SampleSize", "Left", "Top", "Right", "Bottom")
AVIF_HASINDEX = 0x10
AVIF_ISINTERLEAVED = 0x100
AVIIF_KEYFRAME = 0x10
AVIIF_NOTIME = 0x100


class Broken(Exception):
    pass


class Stream:
    def __init__(self):
        self.strh = None
        self.format = b""
        self.super_index = None  # list of (offset, size, duration), None without 'indx'
        self.super_id = None
        self.index_junked = False


class Avi:
    def __init__(self, path):
        self.path = path
        self.size = os.path.getsize(path)
        self.f = open(path, "rb")
        self.riffs = []  # (form, pos of "RIFF", size)
        self.avih = None
        self.streams = []
        self.dmlh_frames = None
        self.chunks = []  # movie chunks, ix## and LISTs left out
        self.ix = []  # (pos of data, id, chunk id, base, entries)
        self.idx1 = None  # list of (id, flags, offset, size)
        self.movi = []  # (pos of "movi" fourcc, size of the list)
        self._walk()

    def close(self):
        self.f.close()

    def _read(self, pos, n):
        self.f.seek(pos)
        data = self.f.read(n)
        if len(data) != n:
            raise Broken("read %d bytes at %d past the end of the file" % (n, pos))
        return data

    def _head(self, pos):
        fcc, size = struct.unpack("<4sI", self._read(pos, 8))
        return fcc.decode("latin-1"), size

    def _walk(self):
        pos = 0
        while pos < self.size:
            fcc, size = self._head(pos)
            if fcc != "RIFF":
                raise Broken("%r at %d where a RIFF should start" % (fcc, pos))
            form = self._read(pos + 8, 4).decode("latin-1")
            end = pos + 8 + size
            if end > self.size:
                raise Broken("RIFF at %d of %d bytes runs past the end (%d)" % (pos, size, self.size))
            self.riffs.append((form, pos, size))
            if len(self.riffs) == 1 and form != "AVI ":
                raise Broken("the first RIFF is %r" % form)
            if len(self.riffs) > 1 and form != "AVIX":
                raise Broken("RIFF %d is %r" % (len(self.riffs), form))
            self._list_body(pos + 12, end, len(self.riffs) - 1)
            pos = end + (size & 1)

    def _list_body(self, pos, end, riff):
        while pos + 8 <= end:
            fcc, size = self._head(pos)
            body = pos + 8
            if body + size > end:
                raise Broken("chunk %r at %d of %d bytes passes its list's end" % (fcc, pos, size))
            if fcc == "LIST":
                kind = self._read(body, 4).decode("latin-1")
                if kind == "hdrl":
                    self._hdrl(body + 4, body + size)
                elif kind == "movi":
                    self.movi.append((body, size))
                    self._movi(body + 4, body + size, riff)
            elif fcc == "idx1":
                if riff != 0 or self.idx1 is not None:
                    raise Broken("idx1 outside the first RIFF or twice")
                raw = self._read(body, size)
                self.idx1 = [(raw[i:i + 4].decode("latin-1"),) + struct.unpack("<III", raw[i + 4:i + 16])
                             for i in range(0, size - size % 16, 16)]
            pos = body + size + (size & 1)

    def _hdrl(self, pos, end):
        while pos + 8 <= end:
            fcc, size = self._head(pos)
            body = pos + 8
            if fcc == "avih":
                self.avih = dict(zip(AVIH, struct.unpack("<10I", self._read(body, 40))))
            elif fcc == "LIST":
                kind = self._read(body, 4).decode("latin-1")
                if kind == "strl":
                    self.streams.append(self._strl(body + 4, body + size))
                elif kind == "odml":
                    inner = body + 4
                    while inner + 8 <= body + size:
                        f2, s2 = self._head(inner)
                        if f2 == "dmlh":
                            self.dmlh_frames = struct.unpack("<I", self._read(inner + 8, 4))[0]
                        inner += 8 + s2 + (s2 & 1)
            pos = body + size + (size & 1)

    def _strl(self, pos, end):
        s = Stream()
        while pos + 8 <= end:
            fcc, size = self._head(pos)
            body = pos + 8
            if fcc == "strh":
                raw = self._read(body, 56)
                values = struct.unpack("<4s4sIHHIIIIIIII4H", raw)
                s.strh = dict(zip(STRH, values))
                s.strh["Type"] = values[0].decode("latin-1")
                s.strh["Handler"] = values[1]
            elif fcc == "strf":
                s.format = self._read(body, size)
            elif fcc == "indx":
                longs, sub, kind, used, cid = struct.unpack("<HBBI4s", self._read(body, 12))
                if longs != 4 or kind != 0:
                    raise Broken("super index with %d longs an entry, type %d" % (longs, kind))
                if 24 + 16 * used > size:
                    raise Broken("super index of %d entries in %d bytes" % (used, size))
                raw = self._read(body + 24, 16 * used)
                s.super_index = [struct.unpack("<QII", raw[i:i + 16]) for i in range(0, 16 * used, 16)]
                s.super_id = cid.decode("latin-1")
            elif fcc == "JUNK":
                s.index_junked = True
            pos = body + size + (size & 1)
        return s

    def _movi(self, pos, end, riff):
        while pos + 8 <= end:
            fcc, size = self._head(pos)
            body = pos + 8
            if body + size > end:
                raise Broken("chunk %r at %d of %d bytes passes the movie list" % (fcc, pos, size))
            if fcc.startswith("ix"):
                longs, sub, kind, used, cid, base = struct.unpack("<HBBI4sQ", self._read(body, 20))
                if longs != 2 or kind != 1:
                    raise Broken("standard index at %d: %d longs, type %d" % (pos, longs, kind))
                raw = self._read(body + 24, 8 * used)
                entries = [struct.unpack("<II", raw[i:i + 8]) for i in range(0, 8 * used, 8)]
                self.ix.append((body, fcc, cid.decode("latin-1"), base, entries))
            elif fcc == "LIST":
                pass  # 'rec ' lists are not written here
            elif fcc != "JUNK":
                self.chunks.append(Chunk(fcc, body, size, riff))
            pos = body + size + (size & 1)

    # ---- questions

    def stream_chunks(self, number, kinds=("db", "dc", "wb")):
        tag = "%02d" % number
        return [c for c in self.chunks if c.id[:2] == tag and c.id[2:] in kinds]

    def data(self, chunk):
        return self._read(chunk.pos, chunk.size)

    def check(self):
        """The legacy and OpenDML indexes point at the chunks really in the file."""
        by_pos = {c.pos: c for c in self.chunks}
        if self.idx1 is not None:
            if not self.avih["Flags"] & AVIF_HASINDEX:
                raise Broken("idx1 without AVIF_HASINDEX")
            movi = self.movi[0][0]
            first = [c for c in self.chunks if c.riff == 0]
            if len(self.idx1) != len(first):
                raise Broken("idx1 has %d entries for %d chunks of the first RIFF" % (len(self.idx1), len(first)))
            for (cid, flags, offset, size), chunk in zip(self.idx1, first):
                # Offsets count from the "movi" fourcc and lead to the chunk's header.
                if movi + offset + 8 != chunk.pos or cid != chunk.id or size != chunk.size:
                    raise Broken("idx1 entry %s at %d (%d bytes) for chunk %s at %d (%d bytes)"
                                 % (cid, offset, size, chunk.id, chunk.pos, chunk.size))
                if chunk.id.endswith("pc") != bool(flags & AVIIF_NOTIME):
                    raise Broken("idx1 flags %#x for %s" % (flags, chunk.id))
        elif self.avih["Flags"] & AVIF_HASINDEX:
            raise Broken("AVIF_HASINDEX without idx1")
        ix_by_pos = {pos - 8: (fcc, cid, base, entries) for pos, fcc, cid, base, entries in self.ix}
        for number, s in enumerate(self.streams):
            if s.super_index is None:
                continue
            wanted = self.stream_chunks(number)
            seen = []
            for offset, size, duration in s.super_index:
                if offset not in ix_by_pos:
                    raise Broken("super index of stream %d points at %d, no ix chunk there" % (number, offset))
                fcc, cid, base, entries = ix_by_pos[offset]
                if fcc != "ix%02d" % number or cid != s.super_id:
                    raise Broken("stream %d's super index leads to %s of %s" % (number, fcc, cid))
                if s.strh["Type"] == "vids" and duration != len(entries):
                    raise Broken("super entry says %d frames, its index has %d" % (duration, len(entries)))
                for rel, word in entries:
                    chunk = by_pos.get(base + rel)
                    size_ = word & 0x7FFFFFFF
                    if chunk is None or chunk.id != cid or chunk.size != size_:
                        raise Broken("ix entry %d+%d (%d bytes) of stream %d matches no chunk"
                                     % (base, rel, size_, number))
                    seen.append(chunk)
            if seen != wanted:
                raise Broken("stream %d: OpenDML index covers %d of %d chunks" % (number, len(seen), len(wanted)))
        return True


def read(path):
    return Avi(path)
