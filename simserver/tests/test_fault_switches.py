"""The switches that stand for a dying server and a lost reply: stop before or
after the N-th request of a code, a reply stored and dropped, a reply cut."""

import socket
import unittest

from simserver.control import Control, ControlError
from simserver.handlers import diag
from simserver.server import SimServer
from simserver.tests.peer import Peer


class SwitchCase(unittest.TestCase):
    def setUp(self):
        self.server = SimServer("127.0.0.1", 0, ack_wait_ms=100).start()
        self.addCleanup(self.server.stop)
        self.control = Control(self.server, "127.0.0.1").start()
        self.addCleanup(self.control.stop)

    def peer(self) -> Peer:
        p = Peer(self.server.port)
        self.addCleanup(p.close)
        return p

    def cmd(self, line: str) -> str:
        return self.control.execute(line)

    def handled(self) -> int:
        return self.server.request_count(diag.ECHO)

    def refused(self) -> bool:
        try:
            socket.create_connection(("127.0.0.1", self.server.port), timeout=2).close()
        except ConnectionRefusedError:
            return True
        return False


class StopSwitch(SwitchCase):
    # (when, nth): how many of the nth requests the server has handled once it is down.
    CASES = [("before", 1, 0), ("after", 1, 1), ("before", 3, 2), ("after", 3, 3)]

    def test_down_at_the_nth_request(self):
        for when, nth, handled in self.CASES:
            with self.subTest(when=when, nth=nth):
                base = self.handled()
                p = self.peer()
                self.cmd(f"fault stop {when} {diag.ECHO:#x} {nth}")
                for i in range(nth - 1):
                    self.assertEqual(p.request(diag.ECHO, b"x%d" % i)[2].data, b"x%d" % i)
                frames = p.frames_for(diag.ECHO, b"last")
                p.send_bytes(frames[0])
                self.cmd("wait_down 5000")
                self.assertTrue(p.wait_closed())
                self.assertTrue(p.messages.empty())  # the last request never got its reply
                self.assertEqual(self.handled() - base, handled)
                self.assertEqual(self.cmd("state"), "down")
                self.assertTrue(self.refused())
                self.cmd("revive")
                self.assertEqual(self.cmd("state"), "up")
                again = self.peer()
                self.assertEqual(again.request(diag.ECHO, b"back")[2].data, b"back")

    def test_other_codes_do_not_count(self):
        p = self.peer()
        self.cmd(f"fault stop after {diag.ECHO:#x} 1")
        _, _, msg = p.request(diag.STATUS, b"\0\0\0\0")
        self.assertEqual(msg.code, 0)
        self.assertEqual(self.cmd("state"), "up")

    def test_down_and_revive_from_the_channel(self):
        p = self.peer()
        self.cmd("down")
        self.assertTrue(p.wait_closed())
        self.assertTrue(self.refused())
        self.cmd("revive")
        self.assertEqual(self.peer().request(diag.ECHO, b"y")[2].data, b"y")


class ReplySwitches(SwitchCase):
    def test_drop_reply_stores_and_keeps_the_link(self):
        p = self.peer()
        self.cmd(f"fault drop_reply {diag.ECHO:#x} 1")
        base = self.handled()
        p.send_bytes(p.frames_for(diag.ECHO, b"lost")[0])
        session = self.server.wait_session(1)
        self.assertTrue(session.wait_for(lambda: any("withheld" in e for e in session.events), 5))
        self.assertEqual(self.handled(), base + 1)
        self.assertEqual(p.request(diag.ECHO, b"next")[2].data, b"next")  # link still up, next reply comes
        self.cmd(f"wait_count {diag.ECHO:#x} {base + 2} 5000")
        with self.assertRaises(ControlError):
            self.cmd(f"wait_count {diag.ECHO:#x} {base + 3} 10")

    def test_cut_reply_stores_then_closes_inside_the_reply(self):
        p = self.peer()
        self.cmd(f"fault cut_reply {diag.ECHO:#x}")
        base = self.handled()
        p.send_bytes(p.frames_for(diag.ECHO, b"cut")[0])
        self.assertTrue(p.wait_closed())
        self.assertEqual(self.handled(), base + 1)
        self.assertTrue(p.messages.empty())
        replies = [f for f in p.frames if f.kind == 2]
        self.assertEqual(replies, [])  # half a frame arrived, never a whole one
        self.assertEqual(self.cmd("state"), "up")

    def test_bad_arguments_are_refused(self):
        for line in ("fault stop sometime 0x7e0001", "fault stop after 0x7e0001 0"):
            with self.subTest(line=line):
                with self.assertRaises(ValueError):
                    self.cmd(line)


if __name__ == "__main__":
    unittest.main()
