"""Writes the terminal's own sound files: the five wave files of the result
codes and, for the beep path, a 1000 Hz beep of 100 ms followed by a short chime
of each sound type. Generated at build time; nothing is copied from anywhere.

  python3 make_sounds.py OUTPUT_FOLDER
"""

import math
import os
import struct
import sys
import wave

RATE = 22050


def tone(freqs, ms, volume=0.35):
    n = int(RATE * ms / 1000)
    out = []
    for i in range(n):
        t = i / RATE
        fade = min(1.0, i / (RATE * 0.005), (n - i) / (RATE * 0.01))
        v = sum(math.sin(2 * math.pi * f * t) for f in freqs) / len(freqs)
        out.append(int(32767 * volume * fade * v))
    return out


def silence(ms):
    return [0] * int(RATE * ms / 1000)


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", s) for s in samples))


SOUNDS = {
    "welcome.wav": tone([523], 120) + tone([659], 120) + tone([784], 220),
    "thanks.wav": tone([784], 120) + tone([659], 120) + tone([523], 220),
    "recharge.wav": tone([440], 150) + silence(60) + tone([440], 150) + silence(60) + tone([587], 250),
    "nouser.wav": tone([330], 200) + silence(50) + tone([262], 350),
    "CardBackFail.wav": tone([220, 233], 500),
}
CHIMES = {
    "default": tone([660], 150),
    "exclamation": tone([880], 120) + tone([880], 120),
    "question": tone([523], 120) + tone([698], 160),
    "information": tone([784], 180),
    "error": tone([196, 208], 300),
}


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, samples in SOUNDS.items():
        write(os.path.join(out, name), samples)
    for kind, chime in CHIMES.items():
        write(os.path.join(out, f"beep-{kind}.wav"), tone([1000], 100) + silence(40) + chime)


if __name__ == "__main__":
    main()
