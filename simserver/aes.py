"""AES (FIPS-197) block cipher and the link's encryption step.

The step encrypts in electronic-codebook mode over 16-byte blocks. A partial
last block is completed with zero bytes and encrypted; when the plain length is
a multiple of 16, one further block of 16 zero bytes follows *unencrypted* and
is ignored by the receiver. The cipher text is therefore always
P - P % 16 + 16 bytes long.
"""

from __future__ import annotations


def _xtime(a: int) -> int:
    a <<= 1
    if a & 0x100:
        a ^= 0x11B
    return a & 0xFF


def _mul(a: int, b: int) -> int:
    r = 0
    while b:
        if b & 1:
            r ^= a
        a = _xtime(a)
        b >>= 1
    return r


def _build_sbox() -> tuple[bytes, bytes]:
    # Multiplicative inverse in GF(2^8) followed by the affine map.
    inv = [0] * 256
    for a in range(1, 256):
        for b in range(1, 256):
            if _mul(a, b) == 1:
                inv[a] = b
                break
    sbox = bytearray(256)
    for a in range(256):
        x = inv[a]
        s = x
        for shift in range(1, 5):
            s ^= ((x << shift) | (x >> (8 - shift))) & 0xFF
        sbox[a] = s ^ 0x63
    inv_sbox = bytearray(256)
    for a in range(256):
        inv_sbox[sbox[a]] = a
    return bytes(sbox), bytes(inv_sbox)


SBOX, INV_SBOX = _build_sbox()
_MUL2 = bytes(_mul(a, 2) for a in range(256))
_MUL3 = bytes(_mul(a, 3) for a in range(256))
_MUL9 = bytes(_mul(a, 9) for a in range(256))
_MUL11 = bytes(_mul(a, 11) for a in range(256))
_MUL13 = bytes(_mul(a, 13) for a in range(256))
_MUL14 = bytes(_mul(a, 14) for a in range(256))


def key_bytes_for_bits(key_bits: int) -> int:
    """Key bytes taken from the key block for a key length in bits, as the client
    chooses them: 97..128 -> 16, 161..192 -> 24, 225..256 -> 32."""
    if 97 <= key_bits <= 128:
        return 16
    if 161 <= key_bits <= 192:
        return 24
    if 225 <= key_bits <= 256:
        return 32
    raise ValueError(f"unsupported AES key length of {key_bits} bits")


class AES:
    """One keyed AES instance (128, 192 or 256-bit key)."""

    def __init__(self, key: bytes):
        if len(key) not in (16, 24, 32):
            raise ValueError("AES key must be 16, 24 or 32 bytes")
        self.rounds = {16: 10, 24: 12, 32: 14}[len(key)]
        self._round_keys = self._expand(bytes(key))

    def _expand(self, key: bytes) -> list[bytes]:
        nk = len(key) // 4
        words = [list(key[4 * i:4 * i + 4]) for i in range(nk)]
        rcon = 1
        for i in range(nk, 4 * (self.rounds + 1)):
            t = list(words[i - 1])
            if i % nk == 0:
                t = t[1:] + t[:1]
                t = [SBOX[b] for b in t]
                t[0] ^= rcon
                rcon = _xtime(rcon)
            elif nk > 6 and i % nk == 4:
                t = [SBOX[b] for b in t]
            words.append([a ^ b for a, b in zip(words[i - nk], t)])
        return [bytes(sum(words[4 * r:4 * r + 4], [])) for r in range(self.rounds + 1)]

    def encrypt_block(self, block: bytes) -> bytes:
        if len(block) != 16:
            raise ValueError("AES block must be 16 bytes")
        s = [b ^ k for b, k in zip(block, self._round_keys[0])]
        for rnd in range(1, self.rounds + 1):
            s = [SBOX[b] for b in s]
            # ShiftRows on the column-major state.
            s = [s[(i + 4 * (i % 4)) % 16] for i in range(16)]
            if rnd != self.rounds:
                m = []
                for c in range(4):
                    a0, a1, a2, a3 = s[4 * c:4 * c + 4]
                    m += [
                        _MUL2[a0] ^ _MUL3[a1] ^ a2 ^ a3,
                        a0 ^ _MUL2[a1] ^ _MUL3[a2] ^ a3,
                        a0 ^ a1 ^ _MUL2[a2] ^ _MUL3[a3],
                        _MUL3[a0] ^ a1 ^ a2 ^ _MUL2[a3],
                    ]
                s = m
            s = [b ^ k for b, k in zip(s, self._round_keys[rnd])]
        return bytes(s)

    def decrypt_block(self, block: bytes) -> bytes:
        if len(block) != 16:
            raise ValueError("AES block must be 16 bytes")
        s = [b ^ k for b, k in zip(block, self._round_keys[self.rounds])]
        for rnd in range(self.rounds - 1, -1, -1):
            # InvShiftRows, InvSubBytes, AddRoundKey, InvMixColumns.
            s = [s[(i - 4 * (i % 4)) % 16] for i in range(16)]
            s = [INV_SBOX[b] for b in s]
            s = [b ^ k for b, k in zip(s, self._round_keys[rnd])]
            if rnd != 0:
                m = []
                for c in range(4):
                    a0, a1, a2, a3 = s[4 * c:4 * c + 4]
                    m += [
                        _MUL14[a0] ^ _MUL11[a1] ^ _MUL13[a2] ^ _MUL9[a3],
                        _MUL9[a0] ^ _MUL14[a1] ^ _MUL11[a2] ^ _MUL13[a3],
                        _MUL13[a0] ^ _MUL9[a1] ^ _MUL14[a2] ^ _MUL11[a3],
                        _MUL11[a0] ^ _MUL13[a1] ^ _MUL9[a2] ^ _MUL14[a3],
                    ]
                s = m
        return bytes(s)


def cipher_length(plain_length: int) -> int:
    return plain_length - plain_length % 16 + 16


def ecb_encrypt(key: bytes, plain: bytes) -> bytes:
    """The encryption step's output for `plain` (length cipher_length(len(plain)))."""
    aes = AES(key)
    out = bytearray()
    whole = len(plain) - len(plain) % 16
    for i in range(0, whole, 16):
        out += aes.encrypt_block(plain[i:i + 16])
    rest = plain[whole:]
    if rest:
        out += aes.encrypt_block(rest + bytes(16 - len(rest)))
    else:
        out += bytes(16)  # the data-less trailing block travels as plain zeros
    return bytes(out)


def ecb_decrypt(key: bytes, cipher: bytes, plain_length: int) -> bytes:
    """The first plain_length bytes behind the cipher text. Raises ValueError when
    the cipher text is too short to hold them."""
    blocks = (plain_length + 15) // 16
    if len(cipher) < 16 * blocks:
        raise ValueError(f"cipher text of {len(cipher)} bytes cannot hold {plain_length} plain bytes")
    aes = AES(key)
    out = bytearray()
    for i in range(blocks):
        out += aes.decrypt_block(cipher[16 * i:16 * i + 16])
    return bytes(out[:plain_length])
