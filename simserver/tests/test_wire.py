import struct
import unittest

from simserver import packing, wire

# Request 0x290001 with data "ABCDE", sequence 1, request id 1, ack 0, reply 1.
WORKED_EXAMPLE = bytes.fromhex(
    "49000000 01000000 01000000 01000000 01000000 01000000 00000000 01000000 29000000"
    "00000000 1d000000 1d000000 00000000 11000000 11000000 00000000 01002900 05000000 4142434445".replace(" ", ""))


class Packing(unittest.TestCase):
    def test_worked_example(self):
        packed = packing.pack_message(0, 0x290001, b"ABCDE")
        self.assertEqual(len(packed), 41)
        frame = wire.data_frame(wire.KIND_REQUEST, 1, 1, 1, 1, 0, 1, packed)
        self.assertEqual(len(frame), 77)
        self.assertEqual(frame, WORKED_EXAMPLE)
        frames = wire.FrameReader().feed(WORKED_EXAMPLE)
        self.assertEqual(len(frames), 1)
        msg = packing.unpack(frames[0].data)
        self.assertEqual((msg.first, msg.code, msg.data), (0, 0x290001, b"ABCDE"))

    def test_both_methods_off_layout(self):
        for n in (0, 1, 100):
            body = packing.message_bytes(0, 7, bytes(n))
            packed = packing.pack(body)
            L = len(body)
            self.assertEqual(packed[:24], struct.pack("<6I", 0, L + 12, L + 12, 0, L, L))
            self.assertEqual(packed[24:], body)

    def test_split_pieces(self):
        for total, sizes in [(0, []), (1, [1]), (2048, [2048]), (2049, [2048, 1]), (4097, [2048, 2048, 1])]:
            with self.subTest(total=total):
                self.assertEqual([len(p) for p in packing.split_pieces(bytes(total))], sizes)

    def test_cipher_and_compression_round_trip(self):
        key = bytes(range(16))
        data = b"row " * 500
        for cipher in (0, 0x100):
            for compression in (0, 0x100):
                with self.subTest(cipher=cipher, compression=compression):
                    params = packing.PackParams(cipher, compression, key)
                    packed = packing.pack_message(0, 0x290001, data, params)
                    msg = packing.unpack(packed, key)
                    self.assertEqual(msg.data, data)
                    self.assertEqual((msg.cipher, msg.compression), (cipher, compression))
                    self.assertEqual(struct.unpack_from("<I", packed)[0], cipher)

    def test_incompressible_goes_stored(self):
        data = bytes((i * 97 + 13) % 256 for i in range(40))
        packed = packing.pack_message(0, 1, data, packing.PackParams(0, 0x100))
        self.assertEqual(struct.unpack_from("<I", packed, 12)[0], 0)

    def test_strict_unpack(self):
        good = packing.pack_message(0, 5, b"hello")
        key = bytes(16)
        enc = packing.pack_message(0, 5, b"hello", packing.PackParams(0x100, 0, key))
        cases = {
            "empty": b"",
            "short header": good[:8],
            "packed length too long": struct.pack("<III", 0, 29, 30) + good[12:],
            "stored plain != packed": struct.pack("<III", 0, 28, 29) + good[12:] + b"x",
            "inner cut": good[:-1],
            "data length too large": good[:32] + struct.pack("<I", 6) + good[36:],
            "bad method": struct.pack("<I", 0x7) + good[4:],
            "encrypted without key": enc,
        }
        for name, packed in cases.items():
            with self.subTest(name), self.assertRaises(packing.PackError):
                packing.unpack(packed)


class Framing(unittest.TestCase):
    def frame(self, seq=1, n=10, kind=wire.KIND_REPLY):
        return wire.data_frame(kind, seq, 1, 1, 1, 0, 0, bytes(i & 0xFF for i in range(n)))

    def test_split_across_feeds(self):
        blob = self.frame(1) + self.frame(2, 2048)
        for cut in (1, 3, 4, 5, 36, 40, len(blob) - 1):
            with self.subTest(cut=cut):
                r = wire.FrameReader()
                got = r.feed(blob[:cut]) + r.feed(blob[cut:])
                self.assertEqual([f.seq for f in got], [1, 2])
                self.assertEqual(r.pending(), 0)

    def test_byte_by_byte(self):
        blob = self.frame(1) + wire.ack_frame(9) + self.frame(2)
        r = wire.FrameReader()
        got = []
        for b in blob:
            got += r.feed(bytes([b]))
        self.assertEqual([(f.kind, f.seq) for f in got], [(2, 1), (3, 9), (2, 2)])

    def test_refused_lengths(self):
        for length in (0, 4, 7, 9, 32, 2081, 0xFFFFFFFF):
            with self.subTest(length=length):
                r = wire.FrameReader()
                with self.assertRaises(wire.FramingError) as ctx:
                    r.feed(self.frame(1) + struct.pack("<I", length) + bytes(40))
                self.assertEqual([f.seq for f in ctx.exception.frames], [1])

    def test_accepted_lengths(self):
        for n in (1, 2048):
            f = wire.FrameReader().feed(self.frame(3, n))[0]
            self.assertEqual((f.length, len(f.data)), (n + 32, n))

    def test_piece_length_mismatch_is_marked(self):
        bad = bytearray(self.frame(1, 10))
        struct.pack_into("<I", bad, 32, 9)
        f = wire.FrameReader().feed(bytes(bad))[0]
        self.assertIsNone(f.kind)

    def test_piece_size_limits(self):
        for n in (0, 2049):
            with self.assertRaises(ValueError):
                wire.data_frame(1, 1, 1, 1, 1, 0, 0, bytes(n))


if __name__ == "__main__":
    unittest.main()
