"""Where the milliseconds of a frame go in one Brazzle run: the run under `perf record`,
its samples sorted into the stages of a frame (by the function each sample was taken in,
Brazzle's own resolved through its symbol table), per frame, for all threads and for the
thread that reads and encodes. Needs perf (Debian's linux-perf) and the benchmark's AVI.

    KV_BUILD=build python3 bench/swf/profile.py <job file> <frames>
(under the test surroundings: scripts/testenv.sh start build && . build/testenv/env.sh)"""
import bisect
import collections
import os
import subprocess
import sys
import tempfile
import time

BUILD = os.environ.get("KV_BUILD", "build")
EXE = os.path.join(BUILD, "bin", "Brazzle.exe")
RATE = 2000

# The stages, by the first pattern found in the function's or the library's name.
STAGES = [
    ("deflate (bitmaps, the stream around them)", ("deflate", "longest_match", "fill_window", "compress_block",
                                                   "send_tree", "build_tree", "pqdownheap", "adler32", "_tr_",
                                                   "scan_tree", "gen_bitlen", "gen_codes", "Compressor",
                                                   "DeflateZeros", "DeflateRaw", "AllZero", "Plan")),
    ("reading the AVI under Wine", ("avifil32", "ReadPicture", "AVIStream", "filemap", "copy_to_iter",
                                    "copy_page_to_iter", "vfs_read", "ksys_read", "ext4", "xas_")),
    ("conversion to 32-bit pixels", ("LoadPacked", "Bgr24", "SpreadPacked", "LoadFromMemory")),
    ("comparison and delta pixels", ("Compare", "Xor", "ChangedArgb", "ToChangedArgb", "WriteDelta")),
    ("key frame pixels", ("ToOpaque", "Opaque", "PixelsToBuffer")),
    ("sound", ("lame", "mp3", "Mp3", "Sound")),
    ("copies and allocation (C library)", ("msvcrt", "ucrtbase", "libc.so", "memcpy", "memmove", "memset")),
    ("threads, waits and Wine's server", ("futex", "schedule", "switch", "spin_unlock", "ntdll", "vdso",
                                          "wine", "pthread", "win32u", "kernel32", "kernelbase", "syscall")),
]


def symbols(exe):
    syms = []
    out = subprocess.run(["i686-w64-mingw32-nm", "-n", "-C", exe], capture_output=True, text=True).stdout
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[0] and parts[1] in "tT":
            syms.append((int(parts[0], 16), parts[2]))
    return syms


def stage_of(name):
    for stage, patterns in STAGES:
        if any(p in name for p in patterns):
            return stage
    return "other"


def main():
    job, frames = sys.argv[1], int(sys.argv[2])
    data = tempfile.mktemp(suffix=".perf")
    start = time.monotonic()
    subprocess.run(["perf", "record", "-q", "-F", str(RATE), "-o", data, "wine", EXE, job],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    wall = time.monotonic() - start
    syms = symbols(EXE)
    addrs = [a for a, _ in syms]
    out = subprocess.run(["perf", "script", "-i", data, "-F", "tid,ip,sym,dso"], capture_output=True,
                         text=True).stdout
    os.remove(data)
    per_thread = collections.defaultdict(collections.Counter)
    for line in out.splitlines():
        fields = line.split(None, 2)
        if len(fields) < 2:
            continue
        tid, ip = fields[0], int(fields[1], 16)
        rest = fields[2] if len(fields) > 2 else ""
        if 0x400000 <= ip < 0x2000000 and ("[unknown]" in rest or "perf-" in rest or not rest.strip()):
            i = bisect.bisect_right(addrs, ip) - 1
            name = syms[i][1] if i >= 0 else "?"
        else:
            name = rest
        per_thread[tid][stage_of(name)] += 1
    total = collections.Counter()
    for counts in per_thread.values():
        total.update(counts)
    # The thread that reads and encodes is the busiest of Brazzle's own.
    main_tid = max(per_thread, key=lambda t: sum(v for k, v in per_thread[t].items() if k != "other"))
    ms = 1000.0 / RATE / frames
    print("%d frames in %.2f s: %.2f ms a frame (Wine's start-up included)" % (frames, wall, wall * 1000 / frames))
    print("%-44s %14s %18s" % ("stage", "CPU ms/frame", "encoding thread"))
    for stage in [s for s, _ in STAGES] + ["other"]:
        print("%-44s %14.3f %18.3f" % (stage, total[stage] * ms, per_thread[main_tid][stage] * ms))
    print("%-44s %14.3f %18.3f" % ("all", sum(total.values()) * ms, sum(per_thread[main_tid].values()) * ms))


if __name__ == "__main__":
    main()
