import os
import struct
import unittest
from unittest import mock

from simserver import demo, wire
from simserver.digest import hash_password
from simserver.records import gbk_field
from simserver.db import Database
from simserver.handlers import logon
from simserver.server import SimServer
from simserver.tests.peer import Peer


def logon_body(name: str, digest: str, computer: str = "ROOKPC") -> bytes:
    return gbk_field(name, 32) + gbk_field(digest, 16) + gbk_field(computer, 32)


class Requests(unittest.TestCase):
    def setUp(self):
        self.db = Database()
        demo.fill(self.db)
        self.server = SimServer("127.0.0.1", 0, self.db, ack_wait_ms=100).start()
        self.addCleanup(self.server.stop)
        self.peer = Peer(self.server.port)
        self.addCleanup(self.peer.close)

    def test_version_exchange(self):
        client = struct.pack("<iii", 6, 0, 20120711) + b"\0" * 560
        _, _, msg = self.peer.request(logon.EXCHANGE_VERSION, client)
        self.assertEqual(msg.code, 0)
        self.assertEqual(len(msg.data), 572)
        self.assertEqual(struct.unpack_from("<iii", msg.data), (6, 0, logon.SERVER_BUILD_DATE))
        self.assertEqual(msg.data[124:188].split(b"\0")[0].decode("gbk"), logon.DEFAULT_TITLE)

    def test_version_mismatch_and_bad_length(self):
        with mock.patch.dict(os.environ, {"ROOK_SIM_VERSION": "5.2"}):
            _, _, msg = self.peer.request(logon.EXCHANGE_VERSION, struct.pack("<ii", 6, 0) + b"\0" * 564)
        self.assertNotEqual(msg.code, 0)
        self.assertEqual(struct.unpack_from("<ii", msg.data), (5, 2))
        _, _, msg = self.peer.request(logon.EXCHANGE_VERSION, b"\0" * 571)
        self.assertEqual(msg.code, logon.STATUS_BAD_PACKET)

    def test_logon_of_the_demo_administrator(self):
        body = logon_body(logon.DEMO_ADMIN, hash_password(logon.DEMO_PASSWORD))
        _, _, msg = self.peer.request(logon.LOGON, body)
        self.assertEqual(msg.code, 0)
        self.assertEqual(len(msg.data), 140)
        admin_id, = struct.unpack_from("<i", msg.data, 0)
        year, month, _, day = struct.unpack_from("<4H", msg.data, 8)
        self.assertEqual(admin_id, 1)
        self.assertGreaterEqual(year, 2024)
        self.assertTrue(1 <= month <= 12 and 1 <= day <= 31)

    def test_logon_refusals(self):
        good = hash_password(logon.DEMO_PASSWORD)
        cases = [
            logon_body(logon.DEMO_ADMIN, hash_password("wrong")),
            logon_body("nobody", good),
            logon_body("admin' OR '1'='1", good),
            logon_body(logon.DEMO_ADMIN, ""),
        ]
        for body in cases:
            _, _, msg = self.peer.request(logon.LOGON, body)
            self.assertEqual(msg.code, logon.STATUS_BAD_LOGON, body)
        _, _, msg = self.peer.request(logon.LOGON, b"\0" * 79)
        self.assertEqual(msg.code, logon.STATUS_BAD_PACKET)

    def test_silent_logon_switch(self):
        with mock.patch.dict(os.environ, {"ROOK_SIM_LOGON_SILENT": "1"}):
            body = logon_body(logon.DEMO_ADMIN, hash_password(logon.DEMO_PASSWORD))
            frames = self.peer.frames_for(logon.LOGON, body)
            for f in frames:
                self.peer.send_bytes(f)
            with self.assertRaises(Exception):
                self.peer.next_message(timeout=0.5)
        self.assertEqual(self.server.request_count(logon.LOGON), 1)

    def test_expired_administrator_is_refused(self):
        logon.add_admin(self.db, 2, "old", "pw", 1, ValidDate=20000101)
        _, _, msg = self.peer.request(logon.LOGON, logon_body("old", hash_password("pw")))
        self.assertEqual(msg.code, logon.STATUS_BAD_LOGON)

    def test_logout(self):
        _, _, msg = self.peer.request(logon.LOGOUT, gbk_field("admin", 32) + gbk_field("PC", 32))
        self.assertEqual(msg.code, 0)
        self.assertEqual(self.server.request_count(logon.LOGOUT), 1)


if __name__ == "__main__":
    unittest.main()
