"""A small client of the server link for the simulator's own tests. It keeps
every frame it receives so that tests can look at the bytes."""

from __future__ import annotations

import queue
import socket
import struct
import threading
import time

from simserver import packing, wire


class Peer:
    def __init__(self, port: int, host: str = "127.0.0.1", ack: bool = True, hello_timeout: float = 5.0):
        self.sock = socket.create_connection((host, port), timeout=5)
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.auto_ack = ack  # acknowledge frames that ask for it
        self.seq = 0
        self.request_id = 0
        self.frames: list[wire.Frame] = []
        self.acks: "queue.Queue[int]" = queue.Queue()
        self.messages: "queue.Queue[tuple[int, int, packing.Message | str]]" = queue.Queue()
        self.hello = threading.Event()
        self.closed = threading.Event()
        self.framing_error: str | None = None
        self.reads: list[int] = []
        self._joins: dict[int, list] = {}
        self._lock = threading.Lock()
        self._thread = threading.Thread(target=self._read, daemon=True)
        self._thread.start()
        if hello_timeout and not self.hello.wait(hello_timeout):
            self.close()
            raise TimeoutError("no hello")

    def close(self):
        try:
            self.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.sock.close()
        self._thread.join(2)

    def _read(self):
        reader = wire.FrameReader()
        self.sock.settimeout(None)
        while True:
            try:
                chunk = self.sock.recv(65536)
            except OSError:
                break
            if not chunk:
                break
            self.reads.append(len(chunk))
            try:
                frames = reader.feed(chunk)
            except wire.FramingError as exc:
                self.framing_error = str(exc)
                break
            for f in frames:
                self._on_frame(f)
        self.closed.set()

    def _on_frame(self, f: wire.Frame):
        self.frames.append(f)
        if f.kind == wire.KIND_HELLO:
            self.hello.set()
            return
        if f.kind == wire.KIND_ACK:
            self.acks.put(f.seq)
            return
        if f.ack_wanted and self.auto_ack:
            self.send_bytes(wire.ack_frame(f.seq))
        parts = self._joins.setdefault(f.kind, [])
        if f.piece == 1:
            parts.clear()
        parts.append(f.data)
        if f.last:
            packed = b"".join(parts)
            parts.clear()
            try:
                msg = packing.unpack(packed, self.key)
            except packing.PackError as exc:
                msg = str(exc)
            self.messages.put((f.kind, f.request_id, msg))

    key: bytes | None = None

    def send_bytes(self, data: bytes):
        with self._lock:
            self.sock.sendall(data)

    def frames_for(self, code: int, data: bytes, reply_wanted: int = 1, ack: bool | None = None,
                   params: packing.PackParams | None = None, kind: int = wire.KIND_REQUEST,
                   request_id: int | None = None) -> list[bytes]:
        packed = packing.pack_message(0, code, data, params)
        pieces = packing.split_pieces(packed)
        ack_all = len(pieces) > 1 if ack is None else ack
        if request_id is None:
            self.request_id += 1
            request_id = self.request_id
        out = []
        for i, piece in enumerate(pieces, start=1):
            self.seq += 1
            out.append(wire.data_frame(kind, self.seq, request_id, i, int(i == len(pieces)), int(ack_all),
                                       reply_wanted, piece))
        return out

    def request(self, code: int, data: bytes = b"", reply_wanted: int = 1, ack: bool | None = None,
                params: packing.PackParams | None = None, timeout: float = 5.0):
        """Sends a request, waiting for each acknowledgement when acks are on;
        returns the reply message (or None when no reply is wanted)."""
        frames = self.frames_for(code, data, reply_wanted, ack, params)
        for f in frames:
            self.send_bytes(f)
            if struct.unpack_from("<i", f, 24)[0]:
                seq = struct.unpack_from("<i", f, 8)[0]
                got = self.acks.get(timeout=timeout)
                if got != seq:
                    raise AssertionError(f"ack of {got}, expected {seq}")
        if not reply_wanted:
            return None
        return self.next_message(timeout)

    def next_message(self, timeout: float = 5.0):
        kind, rid, msg = self.messages.get(timeout=timeout)
        if isinstance(msg, str):
            raise AssertionError(f"reply does not unpack: {msg}")
        return kind, rid, msg

    def wait_closed(self, timeout: float = 5.0) -> bool:
        return self.closed.wait(timeout)


def wait_until(predicate, timeout: float = 5.0, step: float = 0.005) -> bool:
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(step)
    return predicate()
