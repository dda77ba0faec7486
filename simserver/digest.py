"""The console's password digest: MD5's rounds, started from the installation's
four initial words instead of MD5's own. The words are a setting of the
installation (key DIGESTINIT of [SERVER] in the console's RookManager.ini); the
simulator reads them from the environment at each use, so that a test can
change them:

  ROOK_DIGEST_INIT   four hexadecimal words separated by commas or blanks, an
                     optional 0x each ("67452301,EFCDAB89,98BADCFE,10325476",
                     MD5's own words, when unset or unreadable)

Written from the algorithm, not from the console's code, so that a mistake on
either side fails the tests instead of cancelling out.
"""

from __future__ import annotations

import logging
import math
import os
import re
import struct

log = logging.getLogger("simserver.digest")

MD5_INIT = (0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476)

# The console digests at most this many GBK bytes of a password, and shows
# only the first DIGEST_BYTES bytes of the digest, as hexadecimal digits.
PASSWORD_BYTES = 14
DIGEST_BYTES = 7
DIGIT_PASSWORD_BYTES = 8

_SINE = [int(abs(math.sin(i + 1)) * 2**32) & 0xFFFFFFFF for i in range(64)]
_SHIFT = [7, 12, 17, 22] * 4 + [5, 9, 14, 20] * 4 + [4, 11, 16, 23] * 4 + [6, 10, 15, 21] * 4


def _rotl(x: int, n: int) -> int:
    return ((x << n) | (x >> (32 - n))) & 0xFFFFFFFF


def digest(data: bytes, words=MD5_INIT) -> bytes:
    """The MD5 rounds over data, started from the given four chaining words."""
    state = list(words)
    bits = (len(data) * 8) & 0xFFFFFFFFFFFFFFFF
    msg = data + b"\x80" + b"\x00" * ((55 - len(data)) % 64) + struct.pack("<Q", bits)
    for off in range(0, len(msg), 64):
        m = struct.unpack_from("<16I", msg, off)
        a, b, c, d = state
        for i in range(64):
            if i < 16:
                f, g = (b & c) | (~b & d), i
            elif i < 32:
                f, g = (d & b) | (~d & c), (5 * i + 1) % 16
            elif i < 48:
                f, g = b ^ c ^ d, (3 * i + 5) % 16
            else:
                f, g = c ^ (b | (~d & 0xFFFFFFFF)), (7 * i) % 16
            f &= 0xFFFFFFFF
            a, b, c, d = d, (b + _rotl((a + f + _SINE[i] + m[g]) & 0xFFFFFFFF, _SHIFT[i])) & 0xFFFFFFFF, b, c
        state = [(x + y) & 0xFFFFFFFF for x, y in zip(state, (a, b, c, d))]
    return struct.pack("<4I", *state)


def parse_words(text: str):
    """Four hexadecimal words separated by commas or blanks (an optional 0x
    each), as the console's setting holds them; None for anything else."""
    parts = [p for p in re.split(r"[,\s]+", text.strip()) if p]
    if len(parts) != 4:
        return None
    words = []
    for p in parts:
        if p[:2].lower() == "0x":
            p = p[2:]
        if not re.fullmatch(r"[0-9A-Fa-f]{1,8}", p):
            return None
        words.append(int(p, 16))
    return tuple(words)


def digest_words():
    """The installation's words from ROOK_DIGEST_INIT, else MD5's own."""
    text = os.environ.get("ROOK_DIGEST_INIT", "")
    if not text:
        return MD5_INIT
    words = parse_words(text)
    if words is None:
        log.warning("ROOK_DIGEST_INIT=%r is not four hexadecimal words: MD5's own words are used", text)
        return MD5_INIT
    return words


def hash_password(password: str, words=None) -> str:
    """The console's password digest: the first 14 GBK bytes of the password,
    the first 7 digest bytes as 14 lowercase hexadecimal digits."""
    d = digest(password.encode("gbk")[:PASSWORD_BYTES], digest_words() if words is None else words)
    return d[:DIGEST_BYTES].hex()


def make_digit_password(text: str, words=None) -> str:
    """Eight decimal digits from the first 8 GBK bytes of a text (initial
    account passwords): digit i is (i + 1) * digest byte i, modulo 10."""
    d = digest(text.encode("gbk")[:DIGIT_PASSWORD_BYTES], digest_words() if words is None else words)
    return "".join(str(((i + 1) * d[i]) % 10) for i in range(DIGIT_PASSWORD_BYTES))


def is_digest_text(text: str) -> bool:
    """A digest as it travels: 14 lowercase hexadecimal digits."""
    return re.fullmatch(r"[0-9a-f]{14}", text) is not None
