"""The file server against a small client of its own, written from the protocol:
one block per message (uint32 length, packed message), greeting and key
exchange under the installation key, then one request under the session key."""

import os
import socket
import sqlite3
import struct
import tempfile
import unittest
import zlib

from simserver import aes, fileserver, packing
from simserver.tests.test_cli import Simulator

TEST_KEY = bytes(range(0x40, 0x50))
GREETING = struct.Struct("<128sii16si")
INFO = struct.Struct("<I8s8s8sII8s260s14s2x")


def path_field(text: str) -> bytes:
    raw = text.encode("gbk")
    return raw + bytes(260 - len(raw))


class Client:
    def __init__(self, port: int, key: bytes = TEST_KEY, timeout: float = 5.0):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=timeout)
        self.key = key
        self.pending = b""

    def close(self):
        self.sock.close()

    def send(self, code: int, data: bytes = b""):
        packed = packing.pack_message(0, code, data, packing.PackParams(cipher=packing.METHOD_ON, key=self.key))
        self.sock.sendall(struct.pack("<I", len(packed)) + packed)

    def _exact(self, n: int) -> bytes:
        while len(self.pending) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise ConnectionError("closed")
            self.pending += chunk
        out, self.pending = self.pending[:n], self.pending[n:]
        return out

    def read(self) -> packing.Message:
        (n,) = struct.unpack("<I", self._exact(4))
        return packing.unpack(self._exact(n), self.key)

    def handshake(self, reading: int = 1, host: str = "127.0.0.1", port: int = 1970):
        self.send(20, GREETING.pack(host.encode(), port, 0, bytes(16), reading))
        reply = self.read()
        if reply.code != 1000020:
            return reply.code
        self.send(10, b"unit-test-id".ljust(32, b"\0") + b"PC01".ljust(32, b"\0") + bytes(128))
        reply = self.read()
        if reply.code != 1000010:
            return reply.code
        key, bits, cipher, compression = struct.unpack_from("<128siii", reply.data)
        assert len(reply.data) == 332 and bits == 128 and cipher == 0x100 and compression == 0
        self.key = key[:16]
        return 0


class FileServerTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.tmp.name, "root")
        os.mkdir(self.root)
        self.server = fileserver.FileServer(self.root, key=TEST_KEY).start()

    def tearDown(self):
        self.server.stop()
        self.tmp.cleanup()

    def put(self, name: str, data: bytes) -> str:
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def client(self, timeout=5.0) -> Client:
        c = Client(self.server.port, timeout=timeout)
        self.addCleanup(c.close)
        return c

    def request(self, code: int, data: bytes, reading: int = 1) -> packing.Message:
        c = self.client()
        self.assertEqual(c.handshake(reading), 0)
        c.send(code, data)
        return c.read()

    def test_handshake_hands_out_a_session_key_and_records_the_greeting(self):
        c = self.client()
        self.assertEqual(c.handshake(1, "10.1.2.3", 4321), 0)
        self.assertNotEqual(c.key, TEST_KEY)
        self.assertEqual(self.server.stats.greeting_host, "10.1.2.3")
        self.assertEqual(self.server.stats.greeting_port, 4321)
        self.assertEqual(self.server.stats.identity, "unit-test-id")

    def test_a_client_with_another_key_gets_no_greeting(self):
        c = Client(self.server.port, key=bytes(16))
        self.addCleanup(c.close)
        c.send(20, GREETING.pack(b"h", 1970, 0, bytes(16), 1))
        with self.assertRaises((ConnectionError, packing.PackError)):
            c.read()

    def test_file_information_fields(self):
        data = bytes(range(256)) * 20  # 5120 bytes: sampled fingerprint
        path = self.put("pics/8000001.jpg", data)
        for code, good in ((800, 1000800), (700, 1000700)):
            reply = self.request(code, path_field("pics\\8000001.jpg"))
            self.assertEqual(reply.code, good)
            self.assertEqual(len(reply.data), 320)
            attrs, _c, _a, write, crc, size, _r, name, _s = INFO.unpack(reply.data)
            self.assertEqual(size, 5120)
            middle = (5120 - 1024) // 2
            self.assertEqual(crc, zlib.crc32(data[:1024] + data[middle:middle + 1024] + data[-1024:]))
            self.assertEqual(name.rstrip(b"\0"), b"8000001.jpg")
            low, high = struct.unpack("<II", write)
            self.assertEqual(((high << 32 | low) - 116444736000000000) * 100, os.stat(path).st_mtime_ns // 100 * 100)
            self.assertTrue(attrs & 0x20)

    def test_paths_outside_the_root_are_refused(self):
        outside = os.path.join(self.tmp.name, "secret")
        with open(outside, "wb") as f:
            f.write(b"x")
        os.symlink(outside, os.path.join(self.root, "link"))
        self.put("b", b"inside")
        for text in ("..\\..\\x", "/etc/passwd", "a/../../b", "..\\secret", "C:\\secret", "link", ""):
            with self.subTest(path=text):
                self.assertEqual(self.request(800, path_field(text)).code, 1000701)
                self.assertEqual(self.request(900, path_field(text), 0).code, 1000901)
        self.assertTrue(os.path.exists(outside))

    def test_download_streams_numbered_blocks_from_the_offset(self):
        data = os.urandom(5000)
        self.put("f.bin", data)
        for offset in (0, 2048, 4999, 5000):
            with self.subTest(offset=offset):
                c = self.client()
                self.assertEqual(c.handshake(), 0)
                c.send(600, path_field("f.bin") + struct.pack("<i", offset))
                self.assertEqual(c.read().code, 1000600)
                got, number = b"", 0
                while True:
                    block = c.read()
                    self.assertEqual(block.code, 400)
                    no, last, n = struct.unpack_from("<iii", block.data)
                    number += 1
                    self.assertEqual(no, number)
                    self.assertLessEqual(n, 2048)
                    got += block.data[12:12 + n]
                    if last:
                        break
                self.assertEqual(got, data[offset:])
                self.assertEqual(self.server.stats.resume_offset, offset)

    def test_download_refusals(self):
        self.put("f.bin", b"abc")
        for path, offset, reason in (("none.bin", 0, 2), ("f.bin", 4, 3), ("../f.bin", 0, 3)):
            with self.subTest(path=path, offset=offset):
                reply = self.request(600, path_field(path) + struct.pack("<i", offset))
                self.assertEqual((reply.code, struct.unpack("<i", reply.data)[0]), (1000601, reason))

    def test_upload_with_end_record_and_size_check(self):
        data = os.urandom(4500)
        info = INFO.pack(0x20, bytes(8), bytes(8), bytes(8), 0, len(data), bytes(8), b"u.bin", b"")
        for sent, good in ((data, True), (data[:-1], False)):
            with self.subTest(good=good):
                c = self.client()
                self.assertEqual(c.handshake(0), 0)
                c.send(500, path_field("up/u.bin") + path_field("C:\\local\\u.bin") + info)
                reply = c.read()
                self.assertEqual((reply.code, struct.unpack("<i", reply.data)[0]), (1000500, 0))
                for i in range(0, len(sent), 2048):
                    chunk = sent[i:i + 2048]
                    c.send(400, struct.pack("<iii", i // 2048 + 1, 0, len(chunk)) + chunk)
                c.send(400, struct.pack("<iii", 0, 1, -1))
                self.assertEqual(c.read().code, 1000500 if good else 1000501)
        with open(os.path.join(self.root, "up", "u.bin"), "rb") as f:
            self.assertEqual(f.read(), data)

    def test_delete(self):
        self.put("d.bin", b"x")
        self.assertEqual(self.request(900, path_field("d.bin"), 0).code, 1000900)
        self.assertEqual(self.request(900, path_field("d.bin"), 0).code, 1000901)

    def test_fault_switches(self):
        self.put("f.bin", os.urandom(6000))
        self.server.faults.arm("refuse_greeting")
        self.assertEqual(self.client().handshake(), 1000021)
        self.server.faults.arm("short")
        self.assertEqual(len(self.request(800, path_field("f.bin")).data), 100)
        self.server.faults.arm("badcode")
        reply = self.request(800, path_field("f.bin"))
        self.assertEqual((reply.code, reply.data), (4242, b""))
        self.server.faults.arm("zerocode")
        reply = self.request(800, path_field("f.bin"))
        self.assertEqual((reply.code, len(reply.data)), (0, 320))
        self.assertEqual(self.request(800, path_field("missing.bin")).code, 1000701)
        self.assertEqual(self.request(800, path_field("f.bin")).code, 1000800)
        self.server.faults.arm("short_key")
        c = self.client()
        c.send(20, GREETING.pack(b"h", 1970, 0, bytes(16), 1))
        c.read()
        c.send(10, bytes(192))
        self.assertEqual(len(c.read().data), 100)
        self.server.faults.arm("silent")
        c = self.client(timeout=0.3)
        c.send(20, GREETING.pack(b"h", 1970, 0, bytes(16), 1))
        with self.assertRaises(socket.timeout):
            c.read()
        # Cut inside the second block: the first block arrives whole, then the link ends.
        self.server.faults.arm("cut", 3000)
        c = self.client()
        self.assertEqual(c.handshake(), 0)
        c.send(600, path_field("f.bin") + struct.pack("<i", 0))
        self.assertEqual(c.read().code, 1000600)
        self.assertEqual(struct.unpack_from("<iii", c.read().data)[:2], (1, 0))
        with self.assertRaises((ConnectionError, packing.PackError, struct.error)):
            c.read()
        # Each switch served once.
        self.assertEqual(self.client().handshake(), 0)

    def test_unknown_fault_is_an_error(self):
        with self.assertRaises(ValueError):
            self.server.faults.arm("nonsense")


class DemoPhotoTest(unittest.TestCase):
    def test_one_generated_png_per_card_number(self):
        db = type("Db", (), {})()
        db.conn = sqlite3.connect(":memory:")
        db.conn.execute("CREATE TABLE tblUser (UserID INTEGER, CardNo TEXT)")
        db.conn.executemany("INSERT INTO tblUser VALUES (?, ?)", [(1, "80000001"), (2, "80000002"), (3, "")])
        names = fileserver.photo_names(db)
        self.assertEqual(names, ["80000001.jpg", "80000002.jpg"])
        with tempfile.TemporaryDirectory() as root:
            self.assertEqual(fileserver.write_demo_photos(root, names), 2)
            for name in names:
                with open(os.path.join(root, name), "rb") as f:
                    data = f.read()
                self.assertTrue(data.startswith(b"\x89PNG\r\n\x1a\n"))
                self.assertLess(len(data), 20000)
            self.assertNotEqual(fileserver.photo_bytes("a"), fileserver.photo_bytes("b"))


class CommandLineTest(unittest.TestCase):
    def test_demo_with_file_root_serves_a_photo_per_user(self):
        with tempfile.TemporaryDirectory() as root:
            sim = Simulator("--demo", "--file-root", root, "--file-key", TEST_KEY.hex(), "--stop-on-eof")
            try:
                answer = sim.command("fileserver")
                self.assertTrue(answer.startswith("ok "), answer)
                port = int(answer.split()[1])
                photos = sorted(os.listdir(root))
                self.assertGreater(len(photos), 3)
                c = Client(port)
                try:
                    self.assertEqual(c.handshake(), 0)
                    c.send(700, path_field(".\\" + photos[0]))
                    self.assertEqual(c.read().code, 1000700)
                finally:
                    c.close()
                self.assertEqual(sim.command("fileserver fault cut 10"), "ok")
                self.assertEqual(sim.command("fileserver stat count 700"), "ok 1")
            finally:
                sim.close()


if __name__ == "__main__":
    unittest.main()
