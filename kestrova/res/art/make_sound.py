#!/usr/bin/python3
"""Makes the sound of a screenshot and writes it as the resource file beside this folder:
a camera shutter's two clicks (the blades opening and closing), short bursts of noise that
die away, 22050 samples a second, 16-bit mono PCM.

    res/art/make_sound.py      rewrites ../Snapshot.wav
"""
import math
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)
RATE = 22050


def click(length_s, decay_s, loudness, rng):
    """Noise shaped by a fast attack and an exponential decay, low-passed a little."""
    samples, last = [], 0.0
    for i in range(int(length_s * RATE)):
        t = i / RATE
        envelope = min(1.0, t / 0.0008) * math.exp(-t / decay_s)
        last = 0.55 * last + 0.45 * rng.uniform(-1.0, 1.0)
        samples.append(loudness * envelope * last)
    return samples


def shutter():
    rng = random.Random(269)
    sound = click(0.045, 0.008, 0.9, rng)
    sound += [0.0] * int(0.035 * RATE)
    sound += click(0.070, 0.014, 0.7, rng)
    return sound


def write_wave(path, samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16, 1, 1, RATE,
                         RATE * 2, 2, 16, b"data", len(data))
    with open(path, "wb") as f:
        f.write(header + data)


def main():
    write_wave(os.path.join(OUT, "Snapshot.wav"), shutter())


if __name__ == "__main__":
    main()
