"""Times Pellwick's saving and capture beside their peers; see run.sh."""
import os
import subprocess
import sys
import tempfile
import time

build, runs = sys.argv[1], int(sys.argv[2])
wine = os.path.join(build, "wine-exec")
bench = os.path.join(build, "bin", "pwbench.exe")
tmp = tempfile.mkdtemp(prefix="pw_bench_")
picture = os.path.join(tmp, "screen.bmp")
# A screen-like picture: a desktop, windows with title bars and a photograph-like area.
subprocess.run(["convert", "-size", "1920x1080", "xc:#3a6ea5",
                "-fill", "#d4d0c8", "-draw", "rectangle 120,90 1180,840",
                "-fill", "#0a246a", "-draw", "rectangle 120,90 1180,112",
                "-fill", "white", "-draw", "rectangle 130,140 1170,830",
                "(", "-size", "600x400", "-seed", "3", "plasma:fractal", ")", "-geometry", "+400+300", "-composite",
                "-fill", "#d4d0c8", "-draw", "rectangle 1300,200 1850,1000",
                "-fill", "#0a246a", "-draw", "rectangle 1300,200 1850,222",
                "-fill", "#d4d0c8", "-draw", "rectangle 0,1050 1920,1080",
                "-type", "TrueColor", "BMP3:" + picture], check=True)


def win(path):
    return "Z:" + path.replace("/", "\\")


def pellwick_save(out, *settings):
    proc = subprocess.run([wine, bench, "save", win(picture), win(out), str(runs)] + list(settings),
                          stdout=subprocess.PIPE, check=True)
    return float(proc.stdout.decode().split()[1])


def best_of(cmd, stdout=None):
    best = 1e9
    for _ in range(runs):
        t0 = time.perf_counter()
        subprocess.run(cmd, check=True, stdout=stdout)
        best = min(best, (time.perf_counter() - t0) * 1000)
    return best


png = os.path.join(tmp, "pw.png")
jpg = os.path.join(tmp, "pw.jpg")
rows = []
rows.append(("PNG, 24-bit", pellwick_save(png), "convert", best_of(["convert", picture, os.path.join(tmp, "im.png")]),
             os.path.getsize(png), os.path.getsize(os.path.join(tmp, "im.png"))))
cjpeg = best_of(["cjpeg", "-quality", "75", "-outfile", os.path.join(tmp, "cj.jpg"), picture])
rows.append(("JPEG, quality 75", pellwick_save(jpg, "JpgParams=75"), "cjpeg", cjpeg, os.path.getsize(jpg),
             os.path.getsize(os.path.join(tmp, "cj.jpg"))))
capture = subprocess.run([wine, bench, "capture", str(runs)], stdout=subprocess.PIPE, check=True).stdout.decode().split()
screen, pellwick_ms, bare_ms = capture[1], float(capture[3]), float(capture[5])

print("| task | Pellwick ms | peer | peer ms | ratio | Pellwick bytes | peer bytes |")
print("|---|---|---|---|---|---|---|")
for task, ours, peer, theirs, our_size, their_size in rows:
    print("| %s | %.1f | %s | %.1f | %.2f | %d | %d |" % (task, ours, peer, theirs, ours / theirs, our_size, their_size))
print("| whole-screen capture %s | %.1f | BitBlt + GetDIBits | %.1f | %.2f | | |" %
      (screen, pellwick_ms, bare_ms, pellwick_ms / bare_ms))
print("(best of %d runs; the peers' times are whole command runs, Pellwick's the save call alone; the capture "
      "leaves out the command's fixed 50 ms wait before the grab)" % runs)
