import os
import socket
import subprocess
import sys
import tempfile
import unittest

from simserver.handlers import diag
from simserver.tests.peer import Peer

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Simulator:
    """The simulator as a child process, the way the C++ tests run it."""

    def __init__(self, *args):
        self.proc = subprocess.Popen([sys.executable, "-m", "simserver", "--host", "127.0.0.1", "--port", "0", *args],
                                     cwd=ROOT, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True)
        self.port_line = self.proc.stdout.readline()
        self.control_line = self.proc.stdout.readline()
        self.port = int(self.port_line)
        self.control_port = int(self.control_line.split()[1])
        self.ctl = socket.create_connection(("127.0.0.1", self.control_port), timeout=10)
        self.ctl_file = self.ctl.makefile("rw")

    def command(self, line: str) -> str:
        self.ctl_file.write(line + "\n")
        self.ctl_file.flush()
        return self.ctl_file.readline().strip()

    def close(self):
        self.ctl_file.close()
        self.ctl.close()
        if self.proc.poll() is None:
            self.proc.terminate()
        self.proc.wait(10)
        for f in (self.proc.stdin, self.proc.stdout, self.proc.stderr):
            f.close()


class CommandLine(unittest.TestCase):
    def simulator(self, *args) -> Simulator:
        sim = Simulator(*args)
        self.addCleanup(sim.close)
        return sim

    def test_port_on_first_line_and_quit(self):
        with tempfile.TemporaryDirectory() as tmp:
            sim = self.simulator("--db", os.path.join(tmp, "sim.db"))
            self.assertRegex(sim.port_line, r"^\d+\n$")
            self.assertRegex(sim.control_line, r"^control \d+\n$")
            peer = Peer(sim.port)
            _, _, msg = peer.request(diag.ECHO, b"over the command line")
            self.assertEqual(msg.data, b"over the command line")
            peer.close()
            self.assertEqual(sim.command("ping"), "ok pong")
            self.assertEqual(sim.command("quit"), "ok")
            self.assertEqual(sim.proc.wait(10), 0)
            self.assertTrue(os.path.exists(os.path.join(tmp, "sim.db")))

    def test_refuses_other_addresses(self):
        for host in ("0.0.0.0", "192.168.0.1"):
            with self.subTest(host=host):
                proc = subprocess.run([sys.executable, "-m", "simserver", "--host", host, "--port", "0"], cwd=ROOT,
                                      capture_output=True, text=True, timeout=30)
                self.assertEqual(proc.returncode, 2)
                self.assertEqual(proc.stdout, "")
                self.assertIn("127.0.0.0/8", proc.stderr)

    def test_stop_on_eof(self):
        sim = self.simulator("--stop-on-eof")
        sim.proc.stdin.close()
        self.assertEqual(sim.proc.wait(10), 0)

    def test_quit_while_watching_standard_input(self):
        # The reader of standard input must not hold the interpreter's stdin
        # object when the simulator ends by a command while the pipe is open.
        sim = Simulator("--stop-on-eof")
        self.assertEqual(sim.command("quit"), "ok")
        self.assertEqual(sim.proc.wait(30), 0)
        err = sim.proc.stderr.read()
        sim.close()
        self.assertNotIn("Fatal Python error", err)

    def test_demo(self):
        with tempfile.TemporaryDirectory() as tmp:
            sim = self.simulator("--db", os.path.join(tmp, "demo.db"), "--demo")
            self.assertEqual(sim.command("ping"), "ok pong")


class ControlChannel(unittest.TestCase):
    def setUp(self):
        self.sim = Simulator("--ack-wait-ms", "100")
        self.addCleanup(self.sim.close)
        self.peer = Peer(self.sim.port)
        self.addCleanup(self.peer.close)
        self.assertEqual(self.sim.command("wait_session 1"), "ok 1")

    def test_push_and_frames(self):
        self.assertEqual(self.sim.command("push last 0x220001 data=01020304"), "ok 1")
        kind, rid, msg = self.peer.next_message()
        self.assertEqual((kind, rid, msg.code, msg.data), (1, 1, 0x220001, b"\x01\x02\x03\x04"))
        self.assertEqual(self.sim.command("push all 0x270001 size=5000 count=2"), "ok 1")
        for _ in range(2):
            self.assertEqual(self.peer.next_message()[2].data, diag.pattern(5000))
        self.peer.request(diag.ECHO, b"x")
        frames = self.sim.command("frames last")[3:].split()
        data = [f for f in frames if f.startswith(("1,", "2,"))]
        self.assertEqual(data, ["1,1,1,1,1,0,1,37,0"])
        self.assertEqual(self.sim.command("received last"), "ok 1,1,1,0x7e0001,1,0x0,0x0")
        self.assertEqual(self.sim.command(f"count {diag.ECHO:#x}"), "ok 1")

    def test_faults_from_the_channel(self):
        self.assertEqual(self.sim.command("fault withhold_acks 1"), "ok")
        self.peer.send_bytes(self.peer.frames_for(diag.KEEP_ALIVE, b"", reply_wanted=0, ack=True)[0])
        # The session reads its frames in order and handles its requests in
        # order: once the echo behind the keep-alive is answered, the keep-alive
        # has been read (its ack withheld) and handled, however loaded the machine.
        _, _, msg = self.peer.request(diag.ECHO, b"behind", timeout=60.0)
        self.assertEqual(msg.data, b"behind")
        self.assertIn("withheld", self.sim.command("events last"))
        self.assertEqual(self.sim.command("keepalives last"), "ok 1")
        self.assertEqual(self.sim.command("fault bad_length 2081"), "ok")
        self.peer.send_bytes(self.peer.frames_for(diag.ECHO, b"")[0])
        self.assertTrue(self.peer.wait_closed(60.0))

    def test_raw_and_close(self):
        self.assertEqual(self.sim.command("raw last 08000000 03000000 07000000"), "ok")
        self.assertTrue(self.peer.wait_closed(0.3) is False)
        self.assertEqual(self.sim.command("close last"), "ok")
        self.assertTrue(self.peer.wait_closed())
        self.assertEqual(self.sim.command("wait_closed last"), "ok")
        self.assertTrue(any(f.kind == 3 and f.seq == 7 for f in self.peer.frames))

    def test_errors(self):
        self.assertTrue(self.sim.command("bogus").startswith("err unknown command"))
        self.assertTrue(self.sim.command("fault bogus").startswith("err unknown fault"))
        self.assertTrue(self.sim.command("frames 99").startswith("err no session"))
        self.assertTrue(self.sim.command("push last nothex").startswith("err"))


if __name__ == "__main__":
    unittest.main()
