"""The simulator's transport: a loopback listener and one Session per client.

Each session has three threads:
  * reader  - cuts the byte stream into frames, acknowledges the frames that ask
              for it, joins pieces per message and queues complete messages;
  * worker  - unpacks and answers requests through the handler table and sends
              pushes, one outgoing message at a time;
  * writer  - writes queued byte strings in order, so that the reader's
              acknowledgements never wait behind a slow reply.
"""

from __future__ import annotations

import ipaddress
import logging
import queue
import socket
import struct
import threading
import time
from dataclasses import dataclass, field

from simserver import handlers, packing, wire
from simserver.db import Database
from simserver.faults import FaultPlan

log = logging.getLogger("simserver")

DEFAULT_ACK_WAIT_MS = 500
DEFAULT_TRIES = 3


def check_loopback_host(host: str) -> str:
    """The host to bind, which must be an IPv4 address in 127.0.0.0/8."""
    if host == "localhost":
        host = "127.0.0.1"
    try:
        ip = ipaddress.IPv4Address(host)
    except ValueError:
        raise ValueError(f"--host must be an IPv4 address in 127.0.0.0/8, not {host!r}") from None
    if not ip.is_loopback:
        raise ValueError(f"refusing to listen on {ip}: only 127.0.0.0/8 is allowed")
    return str(ip)


@dataclass
class FrameRecord:
    """One frame the simulator received, for the tests."""
    kind: int
    seq: int
    request_id: int = 0
    piece: int = 0
    last: int = 0
    ack_wanted: int = 0
    reply_wanted: int = 0
    n: int = 0
    duplicate: bool = False

    def text(self) -> str:
        return (f"{self.kind},{self.seq},{self.request_id},{self.piece},{self.last},{self.ack_wanted},"
                f"{self.reply_wanted},{self.n},{int(self.duplicate)}")


@dataclass
class Received:
    """A completed message from the client."""
    kind: int
    request_id: int
    reply_wanted: int
    message: packing.Message | None
    error: str = ""

    def text(self) -> str:
        if self.message is None:
            return f"{self.kind},{self.request_id},{self.reply_wanted},error"
        m = self.message
        return f"{self.kind},{self.request_id},{self.reply_wanted},{m.code:#x},{len(m.data)},{m.cipher:#x},{m.compression:#x}"


@dataclass
class _Join:
    request_id: int
    reply_wanted: int
    next_piece: int
    pieces: list = field(default_factory=list)


class _Write:
    __slots__ = ("data", "pause", "done", "close")

    def __init__(self, data: bytes = b"", pause: float = 0.0, close: bool = False):
        self.data = data
        self.pause = pause
        self.done = threading.Event()
        self.close = close


class Session:
    def __init__(self, server: "SimServer", sock: socket.socket, sid: int):
        self.server = server
        self.sock = sock
        self.id = sid
        self.peer = sock.getpeername()
        self.seq = 0  # last sequence number this side used
        self.push_counter = 0  # last request id of this side's pushes
        self.last_seen_seq = 0  # highest client sequence number received
        self.last_acked_by_client = 0
        self.keep_alives = 0
        self.close_after_reply = False
        # The administrator logged on over this link (set by the logon handler).
        self.admin_name: str | None = None
        self.admin_id: int | None = None
        self.pack = packing.PackParams(key=server.key)
        self._joins: dict[int, _Join] = {}
        self._cond = threading.Condition()
        self._inbox: queue.Queue = queue.Queue()
        self._out: queue.Queue = queue.Queue()
        self._msg_lock = threading.Lock()
        self._closed = threading.Event()
        self.frames: list[FrameRecord] = []  # guarded by _cond
        self.received: list[Received] = []  # guarded by _cond
        self.events: list[str] = []  # guarded by _cond
        self._threads = [
            threading.Thread(target=self._read_loop, name=f"sim-read-{sid}", daemon=True),
            threading.Thread(target=self._work_loop, name=f"sim-work-{sid}", daemon=True),
            threading.Thread(target=self._write_loop, name=f"sim-write-{sid}", daemon=True),
        ]

    # ---- life cycle ----
    def start(self):
        if self.server.faults.take_no_hello():
            self.event("hello withheld")
        else:
            self.seq += 1
            self._out.put(_Write(wire.hello_frame(self.seq)))
        for t in self._threads:
            t.start()

    @property
    def closed(self) -> bool:
        return self._closed.is_set()

    def close(self, reason: str = "closed by the simulator"):
        if self._closed.is_set():
            return
        self._closed.set()
        self.event(reason)
        try:
            self.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        try:
            self.sock.close()
        except OSError:
            pass
        self._inbox.put(None)
        self._out.put(None)
        with self._cond:
            self._cond.notify_all()
        self.server._session_closed(self)

    def join_threads(self, timeout: float = 2.0):
        for t in self._threads:
            if t is not threading.current_thread():
                t.join(timeout)

    def event(self, text: str):
        log.info("session %d: %s", self.id, text)
        with self._cond:
            self.events.append(text)
            self._cond.notify_all()

    # ---- waiting helpers for tests ----
    def wait_for(self, predicate, timeout: float) -> bool:
        with self._cond:
            return self._cond.wait_for(predicate, timeout)

    # ---- writer ----
    def _write_loop(self):
        while True:
            item = self._out.get()
            if item is None:
                break
            try:
                if item.close:
                    item.done.set()
                    self.close("closed in the middle of a reply")
                    break
                if not self._closed.is_set():
                    self.sock.sendall(item.data)
                if item.pause:
                    time.sleep(item.pause)
            except OSError as exc:
                item.done.set()
                self.close(f"send failed: {exc}")
                break
            item.done.set()
        # Release anyone waiting on writes that will never happen.
        while True:
            try:
                item = self._out.get_nowait()
            except queue.Empty:
                break
            if item is not None:
                item.done.set()

    def _write(self, data: bytes, pause: float = 0.0) -> _Write:
        item = _Write(data, pause)
        if self._closed.is_set():
            item.done.set()
        else:
            self._out.put(item)
        return item

    def _write_close(self) -> _Write:
        item = _Write(close=True)
        self._out.put(item)
        return item

    def send_ack(self, seq: int):
        action, ms = self.server.faults.next_ack()
        if action == "drop":
            self.event(f"ack of {seq} withheld")
            return
        if action == "delay":
            self.event(f"ack of {seq} delayed {ms} ms")
            timer = threading.Timer(ms / 1000.0, lambda: self._write(wire.ack_frame(seq)))
            timer.daemon = True
            timer.start()
            return
        self._write(wire.ack_frame(seq))

    # ---- reader ----
    def _read_loop(self):
        reader = wire.FrameReader()
        try:
            while not self._closed.is_set():
                try:
                    chunk = self.sock.recv(65536)
                except OSError as exc:
                    if not self._closed.is_set():
                        self.close(f"receive failed: {exc}")
                    return
                if not chunk:
                    self.close("client closed the link")
                    return
                try:
                    frames = reader.feed(chunk)
                except wire.FramingError as exc:
                    for frame in getattr(exc, "frames", []):
                        self._on_frame(frame)
                    self.close(f"bad frame from the client: {exc}")
                    return
                for frame in frames:
                    self._on_frame(frame)
        except Exception:  # a fault in the simulator itself: say so and drop the link
            log.exception("session %d: reader failed", self.id)
            self.close("simulator reader failed")

    def _record(self, rec: FrameRecord):
        with self._cond:
            self.frames.append(rec)
            self._cond.notify_all()

    def _on_frame(self, frame: wire.Frame):
        if frame.kind is None:
            self.event(f"data frame of length {frame.length} with a wrong piece length dropped")
            return
        if frame.length == wire.SHORT_FRAME:
            self._record(FrameRecord(frame.kind, frame.seq))
            if frame.kind == wire.KIND_ACK:
                if self.server.faults.take_ignore_ack():
                    self.event(f"client ack of {frame.seq} ignored")
                    return
                with self._cond:
                    if frame.seq > self.last_acked_by_client:
                        self.last_acked_by_client = frame.seq
                    self._cond.notify_all()
            else:
                self.event(f"short frame of kind {frame.kind} ignored")
            return

        duplicate = frame.seq <= self.last_seen_seq
        self._record(FrameRecord(frame.kind, frame.seq, frame.request_id, frame.piece, frame.last, frame.ack_wanted,
                                 frame.reply_wanted, len(frame.data), duplicate))
        if frame.kind not in (wire.KIND_REQUEST, wire.KIND_REPLY) or frame.seq <= 0:
            self.event(f"data frame of kind {frame.kind}, sequence {frame.seq} ignored")
            return
        if frame.ack_wanted:
            # A resent frame is acknowledged again: its first ack may have been lost.
            self.send_ack(frame.seq)
        if duplicate:
            self.event(f"duplicate of frame {frame.seq} not joined")
            return
        self.last_seen_seq = frame.seq
        if frame.request_id <= 0 or frame.piece <= 0:
            self.event(f"frame {frame.seq} with request id {frame.request_id}, piece {frame.piece} dropped")
            return
        join = self._joins.get(frame.kind)
        if frame.piece == 1:
            if join is not None:
                self.event(f"message {join.request_id} abandoned by its sender")
            join = _Join(frame.request_id, frame.reply_wanted, 1)
            self._joins[frame.kind] = join
        elif join is None or join.request_id != frame.request_id or join.next_piece != frame.piece:
            self.event(f"piece {frame.piece} of message {frame.request_id} out of order; message dropped")
            self._joins.pop(frame.kind, None)
            return
        join.pieces.append(frame.data)
        join.next_piece += 1
        if not frame.last:
            return
        del self._joins[frame.kind]
        packed = b"".join(join.pieces)
        try:
            message = packing.unpack(packed, self.server.key)
            rec = Received(frame.kind, join.request_id, join.reply_wanted, message)
        except packing.PackError as exc:
            rec = Received(frame.kind, join.request_id, join.reply_wanted, None, str(exc))
            self.event(f"message {join.request_id} does not unpack: {exc}")
        with self._cond:
            self.received.append(rec)
            self._cond.notify_all()
        if rec.message is not None and frame.kind == wire.KIND_REQUEST:
            self._inbox.put(("request", rec))

    # ---- worker ----
    def _work_loop(self):
        while True:
            item = self._inbox.get()
            if item is None or self._closed.is_set():
                return
            kind, payload = item
            try:
                if kind == "request":
                    self._answer(payload)
                elif kind == "push":
                    self._send_push(*payload)
                elif kind == "call":
                    payload()
            except Exception:
                log.exception("session %d: worker failed", self.id)
                self.event("simulator worker failed")

    def _answer(self, rec: Received):
        message = rec.message
        self.pack = packing.PackParams(message.cipher, message.compression, self.server.key)
        request = handlers.Request(message.code, message.data, message.first, rec.request_id, rec.reply_wanted,
                                   self, self.server)
        faults = self.server.faults
        stop = faults.take_stop(message.code)
        if stop == "before":
            self.event(f"simulator down before request {rec.request_id} ({message.code:#x})")
            self.server.go_down()
            return
        reply = handlers.dispatch(request)
        self.server.count_request(message.code)
        if stop == "after":
            self.event(f"simulator down after request {rec.request_id} ({message.code:#x}) was handled")
            self.server.go_down()
            return
        if reply is not None and rec.reply_wanted:
            if faults.take_no_reply() or faults.take_drop_reply(message.code):
                self.event(f"reply to request {rec.request_id} withheld")
            else:
                # Taken only for a reply that is sent, so that a withheld one
                # leaves the cut armed for the next.
                cut = faults.take_cut_reply(message.code)
                delay = faults.take_reply_delay()
                if delay:
                    self.event(f"reply to request {rec.request_id} delayed {delay} ms")
                    time.sleep(delay / 1000.0)
                packed = packing.pack_message(reply.first, reply.status, reply.data, self.pack)
                self.send_message(wire.KIND_REPLY, rec.request_id, packed, reply.ack, reply_wanted=0, is_reply=True,
                                  cut=cut)
        if reply is not None:
            for code, data in reply.pushes:
                self._send_push(code, data, None, 0, None)
        if self.close_after_reply:
            self._write_close().done.wait(5)

    def _send_push(self, code: int, data: bytes, ack, reply_wanted: int, params):
        self.push_counter += 1
        packed = packing.pack_message(0, code, data, params or self.pack)
        return self.send_message(wire.KIND_REQUEST, self.push_counter, packed, ack, reply_wanted)

    def push(self, code: int, data: bytes = b"", ack=None, reply_wanted: int = 0, params=None):
        """Queues a push (a request of the server) to this client."""
        self._inbox.put(("push", (code, data, ack, reply_wanted, params)))

    def send_raw(self, data: bytes):
        """Writes bytes as they are, behind whatever is queued."""
        self._inbox.put(("call", lambda: self._write(data).done.wait(10)))

    def send_message(self, kind: int, request_id: int, packed: bytes, ack=None, reply_wanted: int = 0,
                     is_reply: bool = False, cut: int | None = None) -> bool:
        """Sends one packed message as frames; True when every frame went out (and
        was acknowledged when acks were asked for)."""
        faults = self.server.faults
        with self._msg_lock:
            pieces = packing.split_pieces(packed)
            if not pieces:
                return False
            if is_reply:
                bad = faults.take_bad_length()
                if bad is not None:
                    self.event(f"frame of length {bad} sent in place of a reply")
                    body = bytes(min(bad, 4096))
                    self._write(struct.pack("<I", bad) + body).done.wait(10)
                    return False
            if cut is None and is_reply:
                cut = faults.take_close_mid()
            fragment = faults.take_fragment()
            ack_all = (len(pieces) > 1) if ack is None else bool(ack)
            frames = []
            for index, piece in enumerate(pieces, start=1):
                self.seq += 1
                last = 1 if index == len(pieces) else 0
                frames.append((self.seq, wire.data_frame(kind, self.seq, request_id, index, last, int(ack_all),
                                                         reply_wanted, piece)))
            if cut is not None:
                return self._send_cut(frames, cut)
            if not ack_all:
                blob = bytearray()
                for _, f in frames:
                    blob += f
                    if faults.take_resend():
                        blob += f
                self._write_blob(bytes(blob), fragment).done.wait(60)
                return not self._closed.is_set()
            for seq, f in frames:
                if not self._send_acked(seq, f, fragment):
                    self.event(f"message {request_id} failed: frame {seq} not acknowledged after "
                               f"{self.server.tries} tries")
                    return False
            return True

    def _write_blob(self, blob: bytes, fragment) -> _Write:
        if fragment is None:
            return self._write(blob)
        item = None
        for i in range(0, len(blob), fragment.chunk):
            item = self._write(blob[i:i + fragment.chunk], fragment.pause_ms / 1000.0)
        return item

    def _send_acked(self, seq: int, frame: bytes, fragment) -> bool:
        for _ in range(self.server.tries):
            if self._closed.is_set():
                return False
            data = frame + frame if self.server.faults.take_resend() else frame
            self._write_blob(data, fragment).done.wait(60)
            deadline = time.monotonic() + self.server.ack_wait_ms / 1000.0
            with self._cond:
                while self.last_acked_by_client < seq and not self._closed.is_set():
                    left = deadline - time.monotonic()
                    if left <= 0:
                        break
                    self._cond.wait(left)
                if self.last_acked_by_client >= seq:
                    return True
        return False

    def _send_cut(self, frames, whole: int) -> bool:
        if len(frames) == 1:
            f = frames[0][1]
            self._write(f[:len(f) // 2])
        else:
            for _, f in frames[:max(0, min(whole, len(frames) - 1))]:
                self._write(f)
        self._write_close().done.wait(10)
        return False


class SimServer:
    """The listening side. `serve_forever` runs in a thread of its own (start())."""

    def __init__(self, host: str = "127.0.0.1", port: int = 0, db: Database | None = None, key: bytes | None = None,
                 ack_wait_ms: int = DEFAULT_ACK_WAIT_MS, tries: int = DEFAULT_TRIES):
        self.host = check_loopback_host(host)
        self.db = db if db is not None else Database(":memory:")
        self.key = key
        if key is not None and len(key) not in (16, 24, 32):
            raise ValueError("the key must be 16, 24 or 32 bytes")
        self.ack_wait_ms = ack_wait_ms
        self.tries = tries
        self.faults = FaultPlan()
        handlers.load_areas()
        self._lock = threading.Condition()
        self._sessions: dict[int, Session] = {}
        self._all_sessions: list[Session] = []
        self._next_id = 0
        self._request_counts: dict[int, int] = {}
        self._sock = self._listen(port)
        self.port = self._sock.getsockname()[1]
        self._stopping = threading.Event()
        self._down = False  # gone down as if killed (go_down); revive() listens again
        self._thread = threading.Thread(target=self.serve_forever, args=(self._sock,), name="sim-accept",
                                        daemon=True)

    def _listen(self, port: int) -> socket.socket:
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        sock.bind((self.host, port))
        sock.listen(16)
        return sock

    def start(self) -> "SimServer":
        self._thread.start()
        return self

    @property
    def down(self) -> bool:
        with self._lock:
            return self._down

    def go_down(self):
        """Stops as a killed server would: the listener first, so that nobody
        reconnects in between, then every link. The data stays."""
        with self._lock:
            if self._down or self._stopping.is_set():
                return
            self._down = True
            sock = self._sock
            self._lock.notify_all()
        log.info("simulator down")
        try:
            sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        sock.close()
        for s in self.sessions():
            s.close("simulator down")

    def revive(self):
        """Listens again on the same port after go_down."""
        with self._lock:
            if not self._down or self._stopping.is_set():
                return
            self._sock = self._listen(self.port)
            self._down = False
            self._thread = threading.Thread(target=self.serve_forever, args=(self._sock,), name="sim-accept",
                                            daemon=True)
            self._thread.start()
            self._lock.notify_all()
        log.info("simulator back")

    def wait_down(self, timeout: float) -> bool:
        with self._lock:
            return self._lock.wait_for(lambda: self._down, timeout)

    def serve_forever(self, listener: socket.socket | None = None):
        listener = listener or self._sock
        while not self._stopping.is_set():
            try:
                sock, _ = listener.accept()
            except OSError:
                break
            if self._stopping.is_set() or self.down:
                sock.close()
                break
            sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            with self._lock:
                self._next_id += 1
                session = Session(self, sock, self._next_id)
                self._sessions[session.id] = session
                self._all_sessions.append(session)
                self._lock.notify_all()
            log.info("session %d: connected from %s:%d", session.id, *session.peer)
            session.start()

    def stop(self):
        self._stopping.set()
        with self._lock:
            sock = self._sock
        try:
            sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        sock.close()
        for s in self.sessions():
            s.close("simulator stopping")
        for s in list(self._all_sessions):
            s.join_threads()
        if self._thread.is_alive() and self._thread is not threading.current_thread():
            self._thread.join(2)

    def _session_closed(self, session: Session):
        with self._lock:
            self._sessions.pop(session.id, None)
            self._lock.notify_all()

    def count_request(self, code: int):
        with self._lock:
            self._request_counts[code] = self._request_counts.get(code, 0) + 1
            self._lock.notify_all()

    def wait_count(self, code: int, count: int, timeout: float) -> bool:
        """Waits until `count` requests of `code` were handled."""
        with self._lock:
            return self._lock.wait_for(lambda: self._request_counts.get(code, 0) >= count, timeout)

    def request_count(self, code: int) -> int:
        with self._lock:
            return self._request_counts.get(code, 0)

    def sessions(self) -> list[Session]:
        with self._lock:
            return list(self._sessions.values())

    def session(self, which="last") -> Session | None:
        """A session by id, "last" (most recently accepted, open or not) or
        "open" (the most recent open one)."""
        with self._lock:
            if which == "last":
                return self._all_sessions[-1] if self._all_sessions else None
            if which == "open":
                live = list(self._sessions.values())
                return live[-1] if live else None
            sid = int(which)
            for s in self._all_sessions:
                if s.id == sid:
                    return s
            return None

    def wait_session(self, count: int = 1, timeout: float = 5.0) -> Session | None:
        """Waits until `count` connections have been accepted; the last of them."""
        with self._lock:
            self._lock.wait_for(lambda: len(self._all_sessions) >= count, timeout)
            return self._all_sessions[count - 1] if len(self._all_sessions) >= count else None

    def push_all(self, code: int, data: bytes = b"", ack=None, reply_wanted: int = 0):
        for s in self.sessions():
            s.push(code, data, ack, reply_wanted)
