"""Writes the LZHUF golden streams of the compresser tests with the simulator's
coder (simserver/lzhuf.py), which was written apart from the C++ one.

    python3 tests/data/lzhuf/make_goldens.py

Inputs (the C++ test builds the same ones):
  spaces-4096      4096 blanks: long matches into the ring's blank prefill;
  far-matches.txt  words, then runs copied from up to 4090 bytes back;
  random-60000     60000 bytes of xorshift32 (seed 0x2545F491, byte = x >> 24),
                   enough literals to rebuild the adaptive tree twice.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", ".."))

from simserver import lzhuf  # noqa: E402


def xorshift_bytes(n, seed=0x2545F491):
    x = seed
    out = bytearray()
    for _ in range(n):
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        out.append(x >> 24)
    return bytes(out)


def far_matches_text():
    words = ("room terminal card balance class user machine term report query reserve "
             "teacher student fee deposit refund login logout station server console").split()
    noise = xorshift_bytes(20000, seed=0x9E3779B9)
    k = 0
    text = bytearray()
    while len(text) < 4090:
        text += words[noise[k] % len(words)].encode() + b" "
        k += 1
    # Runs copied from far and near back, each between fresh words.
    for distance, length in ((4090, 200), (4000, 61), (3500, 120), (2048, 60), (1024, 90), (777, 64),
                             (300, 150), (64, 60), (5, 40), (4094, 70), (3072, 300)):
        start = len(text) - distance
        for i in range(length):
            text.append(text[start + i])
        for _ in range(3):
            text += words[noise[k] % len(words)].encode() + b" "
            k += 1
    return bytes(text)


def trace(block):
    """Symbols and position codes the stream holds, and the tree rebuilds."""
    symbols, uppers, rebuilds = [], [], [0]
    update, byte, reconst = lzhuf._Huffman.update, lzhuf._BitReader.byte, lzhuf._Huffman._reconst

    def traced_update(self, c):
        symbols.append(c)
        update(self, c)

    def traced_byte(self):
        b = byte(self)
        uppers.append(lzhuf.D_CODE[b])
        return b

    def traced_reconst(self):
        rebuilds[0] += 1
        reconst(self)

    lzhuf._Huffman.update, lzhuf._BitReader.byte, lzhuf._Huffman._reconst = traced_update, traced_byte, traced_reconst
    try:
        lzhuf.expand(block)
    finally:
        lzhuf._Huffman.update, lzhuf._BitReader.byte, lzhuf._Huffman._reconst = update, byte, reconst
    return symbols, uppers, rebuilds[0]


def main():
    text = far_matches_text()
    with open(os.path.join(HERE, "far-matches.txt"), "wb") as f:
        f.write(text)
    cases = (("spaces-4096", b" " * 4096), ("far-matches", text), ("random-60000", xorshift_bytes(60000)))
    for name, data in cases:
        block = lzhuf.compress(data)
        assert lzhuf.expand(block) == data
        symbols, uppers, rebuilds = trace(block)
        longest = max(symbols) - 253
        print(f"{name}: {len(data)} -> {len(block)} bytes, {len(symbols)} symbols, longest match {longest}, "
              f"farthest position code {max(uppers, default=0)}, {rebuilds} tree rebuilds")
        with open(os.path.join(HERE, name + ".lzh"), "wb") as f:
            f.write(block)


if __name__ == "__main__":
    main()
