import os
import random
import struct
import unittest

from simserver import aes, lzhuf


class AesVectors(unittest.TestCase):
    CASES = [
        # FIPS-197 appendix C.1-C.3 and appendix B
        ("000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"),
        ("000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
         "dda97ca4864cdfe06eaf70a0ec0d7191"),
        ("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
         "8ea2b7ca516745bfeafc49904b496089"),
        ("2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734", "3925841d02dc09fbdc118597196a0b32"),
    ]

    def test_block_vectors(self):
        for key, plain, cipher in self.CASES:
            with self.subTest(key=key):
                a = aes.AES(bytes.fromhex(key))
                self.assertEqual(a.encrypt_block(bytes.fromhex(plain)).hex(), cipher)
                self.assertEqual(a.decrypt_block(bytes.fromhex(cipher)).hex(), plain)

    def test_sp800_38a_ecb(self):
        key = bytes.fromhex("2b7e151628aed2a6abf7158809cf4f3c")
        plain = bytes.fromhex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51")
        out = aes.ecb_encrypt(key, plain)
        self.assertEqual(out[:32].hex(), "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf")
        self.assertEqual(out[32:], bytes(16))  # the data-less trailing block goes as zeros

    def test_step_lengths(self):
        key = bytes(range(16))
        for p, c in [(0, 16), (15, 16), (16, 32), (17, 32), (31, 32), (32, 48)]:
            with self.subTest(p=p):
                plain = bytes((i * 13) & 0xFF for i in range(p))
                out = aes.ecb_encrypt(key, plain)
                self.assertEqual(len(out), c)
                self.assertEqual(aes.cipher_length(p), c)
                self.assertEqual(aes.ecb_decrypt(key, out, p), plain)

    def test_no_chaining(self):
        out = aes.ecb_encrypt(bytes(range(16)), b"A" * 32)
        self.assertEqual(out[:16], out[16:32])

    def test_short_cipher_text_refused(self):
        with self.assertRaises(ValueError):
            aes.ecb_decrypt(bytes(16), bytes(16), 17)

    def test_key_bits(self):
        for bits, n in [(97, 16), (128, 16), (161, 24), (192, 24), (225, 32), (256, 32)]:
            self.assertEqual(aes.key_bytes_for_bits(bits), n)
        for bits in (0, 96, 129, 160, 224, 257, 1024):
            with self.assertRaises(ValueError):
                aes.key_bytes_for_bits(bits)


class Lzhuf(unittest.TestCase):
    def samples(self):
        rnd = random.Random(7)
        text = b"The quick brown fox jumps over the lazy dog. " * 200
        for n in (1, 2, 3, 59, 60, 61, 4095, 4096, 4097, 9000):
            yield f"text{n}", text[:n]
            yield f"spaces{n}", b" " * n
            yield f"zeros{n}", bytes(n)
            yield f"random{n}", bytes(rnd.randrange(256) for _ in range(n))

    def test_round_trips(self):
        for name, data in self.samples():
            with self.subTest(name):
                block = lzhuf.compress(data)
                self.assertEqual(struct.unpack_from("<I", block)[0], len(data))
                self.assertEqual(lzhuf.expand(block), data)

    def test_largest_block_round_trip(self):
        data = (b"0123456789abcdef" * 4096)[:65535]
        self.assertEqual(lzhuf.expand(lzhuf.compress(data)), data)
        with self.assertRaises(lzhuf.LzhufError):
            lzhuf.compress(data + b"x")

    def test_spaces_shrink_random_does_not(self):
        self.assertLess(len(lzhuf.compress(b" " * 1000)), 50)
        self.assertGreaterEqual(len(lzhuf.compress(os.urandom(1000))), 1000)
        self.assertGreaterEqual(len(lzhuf.compress(b"x")), 5)  # size field and at least one code byte

    def test_size_field_little_endian(self):
        block = lzhuf.compress(b"a" * 0x0102)
        self.assertEqual(block[:4], bytes([0x02, 0x01, 0, 0]))

    def test_damaged_blocks_refused(self):
        good = lzhuf.compress(b"hello hello hello hello, a text long enough to need several codes" * 3)
        cases = {
            "no size": good[:3],
            "size zero": bytes(4) + good[4:],
            "cut short": good[: len(good) // 2],
            "size too large": struct.pack("<I", 100000) + good[4:],
        }
        for name, block in cases.items():
            with self.subTest(name), self.assertRaises(lzhuf.LzhufError):
                lzhuf.expand(block)
        with self.assertRaises(lzhuf.LzhufError):
            lzhuf.expand(good, limit=10)

    def test_random_garbage_never_crashes(self):
        rnd = random.Random(3)
        for _ in range(200):
            block = struct.pack("<I", rnd.randrange(1, 300)) + bytes(rnd.randrange(256) for _ in range(rnd.randrange(40)))
            try:
                out = lzhuf.expand(block)
                self.assertEqual(len(out), struct.unpack_from("<I", block)[0])
            except lzhuf.LzhufError:
                pass


if __name__ == "__main__":
    unittest.main()
