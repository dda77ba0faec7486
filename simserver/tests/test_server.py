import queue
import struct
import time
import unittest

from simserver import packing, wire
from simserver.handlers import UNKNOWN_REQUEST_STATUS, Reply, handler
from simserver.handlers import diag
from simserver.server import SimServer, check_loopback_host
from simserver.tests.peer import Peer


class ServerCase(unittest.TestCase):
    ack_wait_ms = 100
    key = None

    def setUp(self):
        self.server = SimServer("127.0.0.1", 0, key=self.key, ack_wait_ms=self.ack_wait_ms).start()
        self.addCleanup(self.server.stop)

    def peer(self, **kw) -> Peer:
        p = Peer(self.server.port, **kw)
        self.addCleanup(p.close)
        return p

    def session(self):
        return self.server.wait_session(len(self.server._all_sessions) or 1)


class Basics(ServerCase):
    def test_hello_is_first_and_short(self):
        p = self.peer()
        self.assertEqual((p.frames[0].kind, p.frames[0].seq, p.frames[0].length), (wire.KIND_HELLO, 1, 8))

    def test_echo_one_piece(self):
        p = self.peer()
        kind, rid, msg = p.request(diag.ECHO, b"ABCDE")
        self.assertEqual((kind, rid, msg.code, msg.data), (wire.KIND_REPLY, 1, 0, b"ABCDE"))
        reply = p.frames[-1]
        self.assertEqual((reply.piece, reply.last, reply.ack_wanted), (1, 1, 0))

    def test_ack_on_request_and_numbering(self):
        p = self.peer()
        p.request(diag.ECHO, b"x", ack=True)
        p.request(diag.ECHO, b"y", ack=True)
        s = self.session()
        self.assertEqual([(r.seq, r.request_id) for r in s.frames], [(1, 1), (2, 2)])

    def test_multi_piece_request_and_reply(self):
        p = self.peer()
        data = diag.pattern(3000)
        kind, rid, msg = p.request(diag.ECHO, data)  # two pieces, both acknowledged
        self.assertEqual(msg.data, data)
        replies = [f for f in p.frames if f.kind == wire.KIND_REPLY]
        self.assertEqual([(f.piece, f.last, f.ack_wanted) for f in replies], [(1, 0, 1), (2, 1, 1)])
        self.assertEqual(replies[1].seq, replies[0].seq + 1)

    def test_sized_reply_without_acks_arrives_whole(self):
        p = self.peer()
        _, _, msg = p.request(diag.SIZED, struct.pack("<Ii", 300000, 0))
        self.assertEqual(msg.data, diag.pattern(300000))
        replies = [f for f in p.frames if f.kind == wire.KIND_REPLY]
        self.assertTrue(all(f.ack_wanted == 0 for f in replies))
        self.assertEqual(len(replies), 147)

    def test_status_and_unknown_code(self):
        p = self.peer()
        _, _, msg = p.request(diag.STATUS, struct.pack("<i", 0x1000018) + b"why")
        self.assertEqual((msg.code, msg.data), (0x1000018, b"why"))
        _, _, msg = p.request(0x7E7777, b"")
        self.assertEqual(msg.code, UNKNOWN_REQUEST_STATUS)

    def test_no_reply_unless_wanted(self):
        p = self.peer()
        p.request(diag.KEEP_ALIVE, b"", reply_wanted=0, ack=True)
        p.request(diag.ECHO, b"quiet", reply_wanted=0)
        _, _, msg = p.request(diag.ECHO, b"loud")
        self.assertEqual(msg.data, b"loud")
        self.assertTrue(p.messages.empty())
        self.assertEqual(self.session().keep_alives, 1)

    def test_push_back_three_pieces(self):
        p = self.peer()
        p.request(diag.PUSH_BACK, struct.pack("<iII", 0x220001, 5000, 2))
        for expected_id in (1, 2):
            kind, rid, msg = p.next_message()
            self.assertEqual((kind, rid, msg.code, msg.data), (wire.KIND_REQUEST, expected_id, 0x220001,
                                                               diag.pattern(5000)))
        pushes = [f for f in p.frames if f.kind == wire.KIND_REQUEST]
        self.assertEqual([f.piece for f in pushes], [1, 2, 3] * 2)
        seqs = [f.seq for f in p.frames if f.kind in (1, 2)]
        self.assertEqual(seqs, sorted(set(seqs)))

    def test_push_from_server_api(self):
        p = self.peer()
        self.session().push(0x270001, b"")
        kind, rid, msg = p.next_message()
        self.assertEqual((kind, msg.code, msg.data), (wire.KIND_REQUEST, 0x270001, b""))

    def test_hang_up(self):
        p = self.peer()
        p.request(diag.HANG_UP)
        self.assertTrue(p.wait_closed())

    def test_duplicate_frame_reacked_not_joined(self):
        p = self.peer()
        frames = p.frames_for(diag.ECHO, diag.pattern(3000))
        p.send_bytes(frames[0])
        self.assertEqual(p.acks.get(timeout=2), 1)
        p.send_bytes(frames[0])  # as if our ack had been lost
        self.assertEqual(p.acks.get(timeout=2), 1)
        p.send_bytes(frames[1])
        self.assertEqual(p.acks.get(timeout=2), 2)
        _, _, msg = p.next_message()
        self.assertEqual(msg.data, diag.pattern(3000))
        data_frames = [r for r in self.session().frames if r.kind in (1, 2)]
        self.assertEqual([r.duplicate for r in data_frames], [False, True, False])

    def test_bad_request_is_not_answered(self):
        p = self.peer()
        body = struct.pack("<III", 0, 99, 99) + b"junk"
        p.seq += 1
        p.request_id += 1
        p.send_bytes(wire.data_frame(1, p.seq, p.request_id, 1, 1, 0, 1, body))
        s = self.session()
        self.assertTrue(s.wait_for(lambda: s.received, 2))
        self.assertIsNone(s.received[0].message)
        _, _, msg = p.request(diag.ECHO, b"next")
        self.assertEqual(msg.data, b"next")

    def test_bad_frame_length_from_client_closes(self):
        p = self.peer()
        p.send_bytes(struct.pack("<I", 2081) + bytes(64))
        self.assertTrue(p.wait_closed())
        self.assertIn("bad frame", " ".join(self.session().events))

    def test_out_of_order_piece_drops_message(self):
        p = self.peer()
        frames = p.frames_for(diag.ECHO, diag.pattern(3000), ack=False)
        p.send_bytes(frames[1])
        _, _, msg = p.request(diag.ECHO, b"after")
        self.assertEqual(msg.data, b"after")


class Faults(ServerCase):
    def test_withheld_acks(self):
        p = self.peer()
        self.server.faults.withhold_acks(2)
        frame = p.frames_for(diag.ECHO, b"a", ack=True)[0]
        for _ in range(2):
            p.send_bytes(frame)
            with self.assertRaises(queue.Empty):
                p.acks.get(timeout=0.2)
        p.send_bytes(frame)
        self.assertEqual(p.acks.get(timeout=2), 1)
        self.assertEqual(len([f for f in self.session().frames if f.seq == 1]), 3)

    def test_delayed_ack(self):
        p = self.peer()
        self.server.faults.delay_acks(1, 300)
        start = time.monotonic()
        p.send_bytes(p.frames_for(diag.ECHO, b"a", ack=True)[0])
        self.assertEqual(p.acks.get(timeout=2), 1)
        self.assertGreaterEqual(time.monotonic() - start, 0.28)

    def test_ignored_client_ack_makes_server_resend(self):
        p = self.peer()
        self.server.faults.ignore_client_acks(1)
        _, _, msg = p.request(diag.ECHO, diag.pattern(3000))
        self.assertEqual(msg.data, diag.pattern(3000))
        replies = [f.seq for f in p.frames if f.kind == wire.KIND_REPLY]
        self.assertEqual(replies[0], replies[1])  # the first piece went twice, same number

    def test_server_gives_up_after_tries(self):
        p = self.peer(ack=False)
        p.send_bytes(p.frames_for(diag.ECHO, diag.pattern(3000), ack=False)[0])
        p.send_bytes(p.frames_for(diag.ECHO, diag.pattern(3000), ack=False, request_id=1)[1])
        s = self.session()
        self.assertTrue(s.wait_for(lambda: any("not acknowledged" in e for e in s.events), 3))
        replies = [f for f in p.frames if f.kind == wire.KIND_REPLY]
        self.assertEqual([f.piece for f in replies], [1, 1, 1])

    def test_reply_delay_then_next_reply(self):
        p = self.peer()
        self.server.faults.delay_replies(1, 200)
        p.send_bytes(p.frames_for(diag.ECHO, b"late")[0])
        p.send_bytes(p.frames_for(diag.ECHO, b"next")[0])
        first = p.next_message()
        second = p.next_message()
        self.assertEqual([(first[1], first[2].data), (second[1], second[2].data)], [(1, b"late"), (2, b"next")])

    def test_close_mid_reply(self):
        p = self.peer()
        self.server.faults.close_mid_reply(1)
        p.send_bytes(p.frames_for(diag.SIZED, struct.pack("<I", 5000))[0])
        self.assertTrue(p.wait_closed())
        self.assertEqual([f.piece for f in p.frames if f.kind == wire.KIND_REPLY], [1])
        self.assertTrue(p.messages.empty())

    def test_close_mid_one_piece_reply(self):
        p = self.peer()
        self.server.faults.close_mid_reply()
        p.send_bytes(p.frames_for(diag.ECHO, b"abc")[0])
        self.assertTrue(p.wait_closed())
        self.assertTrue(p.messages.empty())

    def test_bad_length(self):
        for length in (9, 32, 2081):
            with self.subTest(length=length):
                p = self.peer()
                self.server.faults.bad_length(length)
                p.send_bytes(p.frames_for(diag.ECHO, b"abc")[0])
                self.assertTrue(p.wait_closed())
                self.assertIn(f"frame length {length}", p.framing_error)

    def test_resend(self):
        p = self.peer()
        self.server.faults.resend_frames(1)
        p.request(diag.ECHO, b"abc")
        replies = [f for f in p.frames if f.kind == wire.KIND_REPLY]
        self.assertEqual(len(replies), 2)
        self.assertEqual(replies[0].encode(), replies[1].encode())

    def test_fragment(self):
        p = self.peer()
        self.server.faults.fragment(3, 5)
        _, _, msg = p.request(diag.ECHO, b"fragmented")
        self.assertEqual(msg.data, b"fragmented")
        self.assertGreater(len(p.reads), 10)

    def test_no_reply_and_no_hello(self):
        p = self.peer()
        self.server.faults.withhold_replies(1)
        p.send_bytes(p.frames_for(diag.ECHO, b"lost")[0])
        _, rid, msg = p.request(diag.ECHO, b"kept")
        self.assertEqual((rid, msg.data), (2, b"kept"))
        self.server.faults.withhold_hello(1)
        with self.assertRaises(TimeoutError):
            Peer(self.server.port, hello_timeout=0.3).close()


class Packed(ServerCase):
    key = bytes(range(16))

    def test_reply_mirrors_request_packing(self):
        p = self.peer()
        p.key = self.key
        data = b"SELECT * FROM tblUser " * 40
        for cipher in (0, 0x100):
            for compression in (0, 0x100):
                with self.subTest(cipher=cipher, compression=compression):
                    params = packing.PackParams(cipher, compression, self.key)
                    _, _, msg = p.request(diag.ECHO, data, params=params)
                    self.assertEqual(msg.data, data)
                    self.assertEqual((msg.cipher, msg.compression), (cipher, compression))


class Handlers(ServerCase):
    def test_registered_handler_sees_request(self):
        seen = []

        @handler(0x7E00F0)
        def probe(req):
            seen.append((req.code, req.data, req.request_id, req.reply_wanted))
            return Reply(3, b"ok", pushes=[(0x7E00F1, b"p")])

        p = self.peer()
        _, _, msg = p.request(0x7E00F0, b"in")
        self.assertEqual((msg.code, msg.data), (3, b"ok"))
        self.assertEqual(seen, [(0x7E00F0, b"in", 1, 1)])
        self.assertEqual(p.next_message()[2].code, 0x7E00F1)
        self.assertEqual(self.server.request_count(0x7E00F0), 1)

    def test_duplicate_registration_refused(self):
        with self.assertRaises(RuntimeError):
            handler(diag.ECHO)(lambda req: None)


class Loopback(unittest.TestCase):
    def test_only_loopback_hosts(self):
        for host in ("127.0.0.1", "127.1.2.3", "localhost"):
            self.assertTrue(check_loopback_host(host).startswith("127."))
        for host in ("0.0.0.0", "192.168.0.1", "10.0.0.1", "::1", "example.org", ""):
            with self.subTest(host=host), self.assertRaises(ValueError):
                check_loopback_host(host)
        with self.assertRaises(ValueError):
            SimServer("0.0.0.0", 0)


if __name__ == "__main__":
    unittest.main()
