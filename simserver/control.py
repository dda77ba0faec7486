"""A line-based control channel for tests, on a loopback port of its own.

Each command is one line; each answer is one line, "ok[ <result>]" or
"err <reason>". Sessions are named by id, "last" (the most recently accepted)
or "open" (the most recent one still open); numbers may be written in hex (0x...).

  ping                              ok pong
  sessions                          ids of the open sessions
  wait_session [count] [ms]         waits until `count` connections were accepted
  fault <name> <args...>            arms a fault switch (see below); fault clear
  push <sess|all> <code> [data=<hex>|size=<n>] [ack=0|1] [reply=0|1] [count=<n>]
                                    pushes a request of the server
  raw <sess> <hex>                  writes bytes as they are
  close <sess>                      closes the link from the server side
  frames <sess>                     received frames: kind,seq,id,piece,last,ack,reply,n,dup ...
  received <sess>                   received messages: kind,id,reply,code,n,cipher,compression ...
  events <sess>                     what happened, separated by " | "
  wait_frames <sess> <count> [ms]   waits until `count` frames were received
  wait_received <sess> <count> [ms] waits until `count` messages were received
  wait_closed <sess> [ms]           waits until the session is closed
  count <code>                      requests handled with this code
  wait_count <code> <n> [ms]        waits until n requests with this code were handled
  keepalives <sess>                 keep-alive requests received
  down                              goes down as if killed (links closed, connects refused)
  revive                            listens again on the same port after a stop or down
  state                             up or down
  wait_down [ms]                    waits until the simulator went down (fault stop)
  quit                              stops the simulator
  fileserver                        port of the file server (with --file-root)
  fileserver fault <name> [arg] [count] | fileserver fault clear
                                    arms a file-server fault (simserver/fileserver.py)
  fileserver stat <name>            connections, greeting_host, greeting_port,
                                    greeting_reading, identity, resume_offset,
                                    data_sent, or count <code>

Faults: acks <drop|delay:<ms>|ok>...; withhold_acks <n>; delay_acks <n> <ms>;
ignore_acks <n>; reply_delay <ms> [n]; close_mid [pieces]; bad_length <L>;
resend [n]; fragment <chunk> <pause-ms> [n]; no_reply [n]; no_hello [n];
stop <before|after> <code> [nth]; drop_reply <code> [n]; cut_reply <code> [pieces].
"""

from __future__ import annotations

import logging
import socket
import threading

from simserver import packing
from simserver.handlers.diag import pattern

log = logging.getLogger("simserver.control")


def _int(text: str) -> int:
    return int(text, 0)


class ControlError(Exception):
    pass


class Control:
    def __init__(self, server, host: str, port: int = 0, on_quit=None):
        self.server = server
        self.on_quit = on_quit
        self._sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self._sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self._sock.bind((host, port))
        self._sock.listen(4)
        self.port = self._sock.getsockname()[1]
        self._thread = threading.Thread(target=self._accept_loop, name="sim-control", daemon=True)

    def start(self):
        self._thread.start()
        return self

    def stop(self):
        try:
            self._sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self._sock.close()

    def _accept_loop(self):
        while True:
            try:
                conn, _ = self._sock.accept()
            except OSError:
                return
            threading.Thread(target=self._serve, args=(conn,), daemon=True).start()

    def _serve(self, conn: socket.socket):
        with conn, conn.makefile("rwb", buffering=0) as f:
            for raw in f:
                line = raw.decode("utf-8", "replace").strip()
                if not line:
                    continue
                try:
                    answer = "ok" + (f" {r}" if (r := self.execute(line)) else "")
                except (ControlError, ValueError, IndexError) as exc:
                    answer = f"err {exc}"
                try:
                    f.write((answer + "\n").encode())
                except OSError:
                    return
                if line == "quit" and self.on_quit:
                    self.on_quit()
                    return

    # ---- commands ----
    def _session(self, which: str):
        s = self.server.session(which)
        if s is None:
            raise ControlError(f"no session {which}")
        return s

    def execute(self, line: str) -> str:
        words = line.split()
        cmd, args = words[0], words[1:]
        fn = getattr(self, f"cmd_{cmd}", None)
        if fn is None:
            raise ControlError(f"unknown command {cmd}")
        return fn(args)

    files = None  # the file server, when one runs

    def cmd_fileserver(self, args):
        files = self.files
        if files is None:
            raise ControlError("no file server (start with --file-root)")
        if not args:
            return str(files.port)
        if args[0] == "fault" and len(args) > 1:
            if args[1] == "clear":
                files.faults.clear()
            else:
                files.faults.arm(args[1], _int(args[2]) if len(args) > 2 else 0,
                                 _int(args[3]) if len(args) > 3 else 1)
            return ""
        if args[0] == "stat" and len(args) > 1:
            if args[1] == "count" and len(args) > 2:
                return str(files.count(_int(args[2])))
            with files._lock:
                value = getattr(files.stats, args[1], None)
            if value is None or isinstance(value, dict):
                raise ControlError(f"no file-server figure {args[1]}")
            return str(value)
        raise ControlError("fileserver [fault <name> [arg] [count] | fault clear | stat <name>]")

    def cmd_ping(self, args):
        return "pong"

    def cmd_quit(self, args):
        return ""

    def cmd_down(self, args):
        self.server.go_down()
        return ""

    def cmd_revive(self, args):
        self.server.revive()
        return ""

    def cmd_state(self, args):
        return "down" if self.server.down else "up"

    def cmd_wait_down(self, args):
        ms = _int(args[0]) if args else 5000
        if not self.server.wait_down(ms / 1000.0):
            raise ControlError("timeout")
        return ""

    def cmd_sessions(self, args):
        return " ".join(str(s.id) for s in self.server.sessions())

    def cmd_wait_session(self, args):
        count = _int(args[0]) if args else 1
        ms = _int(args[1]) if len(args) > 1 else 5000
        s = self.server.wait_session(count, ms / 1000.0)
        if s is None:
            raise ControlError("timeout")
        return str(s.id)

    def cmd_fault(self, args):
        f = self.server.faults
        name, rest = args[0], args[1:]
        n = lambda i, default: _int(rest[i]) if len(rest) > i else default  # noqa: E731
        if name == "clear":
            f.clear()
        elif name == "acks":
            actions = []
            for word in rest:
                if word.startswith("delay:"):
                    actions.append(("delay", _int(word[6:])))
                elif word in ("drop", "ok"):
                    actions.append((word, 0))
                else:
                    raise ControlError(f"unknown ack action {word}")
            f.add_acks(actions)
        elif name == "withhold_acks":
            f.withhold_acks(n(0, 1))
        elif name == "delay_acks":
            f.delay_acks(n(0, 1), n(1, 700))
        elif name == "ignore_acks":
            f.ignore_client_acks(n(0, 1))
        elif name == "reply_delay":
            f.delay_replies(n(1, 1), n(0, 1000))
        elif name == "close_mid":
            f.close_mid_reply(n(0, 1))
        elif name == "bad_length":
            f.bad_length(n(0, 9))
        elif name == "resend":
            f.resend_frames(n(0, 1))
        elif name == "fragment":
            f.fragment(n(0, 1), n(1, 20), n(2, 1))
        elif name == "no_reply":
            f.withhold_replies(n(0, 1))
        elif name == "no_hello":
            f.withhold_hello(n(0, 1))
        elif name == "stop":
            f.stop_at(rest[0], _int(rest[1]), n(2, 1))
        elif name == "drop_reply":
            f.drop_replies_of(_int(rest[0]), n(1, 1))
        elif name == "cut_reply":
            f.cut_reply_of(_int(rest[0]), n(1, 1))
        else:
            raise ControlError(f"unknown fault {name}")
        return ""

    def cmd_push(self, args):
        which, code = args[0], _int(args[1])
        opts = dict(word.split("=", 1) for word in args[2:])
        data = bytes.fromhex(opts["data"]) if "data" in opts else pattern(_int(opts.get("size", "0")))
        ack = None if "ack" not in opts else bool(_int(opts["ack"]))
        reply = _int(opts.get("reply", "0"))
        count = _int(opts.get("count", "1"))
        params = None
        if "cipher" in opts or "compress" in opts:
            params = packing.PackParams(packing.METHOD_ON if _int(opts.get("cipher", "0")) else 0,
                                        packing.METHOD_ON if _int(opts.get("compress", "0")) else 0,
                                        self.server.key)
        targets = self.server.sessions() if which == "all" else [self._session(which)]
        for s in targets:
            for _ in range(count):
                s.push(code, data, ack, reply, params)
        return str(len(targets))

    def cmd_raw(self, args):
        self._session(args[0]).send_raw(bytes.fromhex("".join(args[1:])))
        return ""

    def cmd_close(self, args):
        self._session(args[0]).close("closed by the control channel")
        return ""

    def cmd_frames(self, args):
        s = self._session(args[0])
        with s._cond:
            return " ".join(r.text() for r in s.frames)

    def cmd_received(self, args):
        s = self._session(args[0])
        with s._cond:
            return " ".join(r.text() for r in s.received)

    def cmd_events(self, args):
        s = self._session(args[0])
        with s._cond:
            return " | ".join(s.events)

    def cmd_wait_frames(self, args):
        s = self._session(args[0])
        count = _int(args[1])
        ms = _int(args[2]) if len(args) > 2 else 5000
        if not s.wait_for(lambda: len(s.frames) >= count, ms / 1000.0):
            raise ControlError(f"timeout with {len(s.frames)} frames")
        return str(len(s.frames))

    def cmd_wait_received(self, args):
        s = self._session(args[0])
        count = _int(args[1])
        ms = _int(args[2]) if len(args) > 2 else 5000
        if not s.wait_for(lambda: len(s.received) >= count, ms / 1000.0):
            raise ControlError(f"timeout with {len(s.received)} messages")
        return str(len(s.received))

    def cmd_wait_closed(self, args):
        s = self._session(args[0])
        ms = _int(args[1]) if len(args) > 1 else 5000
        if not s.wait_for(lambda: s.closed, ms / 1000.0):
            raise ControlError("timeout")
        return ""

    def cmd_wait_count(self, args):
        ms = _int(args[2]) if len(args) > 2 else 5000
        if not self.server.wait_count(_int(args[0]), _int(args[1]), ms / 1000.0):
            raise ControlError("timeout")
        return ""

    def cmd_count(self, args):
        return str(self.server.request_count(_int(args[0])))

    def cmd_keepalives(self, args):
        return str(self._session(args[0]).keep_alives)
