"""The file server of the installation (TCP port 1970 in a real room), on a
loopback port of its own, rooted in one folder.

Every message travels as one block: uint32 length P, then P packed bytes (the
framed link's packing, AES and no compression). A connection starts with the
greeting (20) and the key exchange (10) under the installation's file-transfer
key; the key-exchange reply hands out a fresh session key, under which the rest
of the connection runs. Then file requests, until the client closes:

  800 file information   path(260)                   1000800 + info(320) | 1000701
  900 delete             path(260)                   1000900 | 1000901
  700 info for download  path(260)                   1000700 + info(320) | 1000701
  600 download           path(260) + int32 offset    1000600 + int32 offset, then
                                                     blocks 400 {no, last, n, bytes} | 1000601 + reason
  500 upload             dest(260) src(260) info(320) 1000500 + int32 offset | 1000501 + reason;
                                                     then blocks 400 without reply, the end
                                                     block {0, 1, -1} -> 1000500 | 1000501 + reason
  1000 report            empty(260) path(260) find data(320)   1001000

File information is the find-data layout: attributes, creation, last access and
last write time (FILETIME), the CRC-32 fingerprint at +28, the size at +32, the
name at +44 (GBK). Paths are GBK, '\\' or '/' separated, relative to the root;
absolute paths, drive letters and ".." are refused, and so is anything that
resolves outside the root.

Fault switches (thread-safe, each for the next `count` connections or events):
  silent           accept and read, never answer
  refuse_greeting  answer the greeting with 1000021
  short            the next file-information reply is cut to 100 bytes
  short_key        the next key-exchange reply is cut to 100 bytes
  badcode          the next file request is answered with code 4242 and nothing else
  zerocode         the next connection answers every successful file request
                   with code 0 instead of its success code (as some file
                   servers do: only the refusal codes say anything)
  cut <bytes>      the next download closes the connection inside the block that
                   passes <bytes> file bytes (counted from the resume offset)
  plain_key        the next key exchange hands out a key record with cipher 0
"""

from __future__ import annotations

import logging
import os
import socket
import struct
import threading
import zlib
from dataclasses import dataclass, field

from simserver import packing
from simserver.server import check_loopback_host

log = logging.getLogger("simserver.fileserver")

# The installation's file-transfer key when none is configured: "RookFileTransfer".
DEFAULT_KEY_HEX = "526f6f6b46696c655472616e73666572"

GREETING, KEY_EXCHANGE, FILE_INFO, DELETE, DOWNLOAD_INFO, DOWNLOAD, UPLOAD, BLOCK, REPORT = (
    20, 10, 800, 900, 700, 600, 500, 400, 1000)
GREETING_OK, KEY_OK = 1000020, 1000010
INFO_OK, NOT_FOUND = 1000800, 1000701
DOWNLOAD_INFO_OK = 1000700
DELETE_OK, DELETE_FAILED = 1000900, 1000901
DOWNLOAD_OK, DOWNLOAD_REFUSED = 1000600, 1000601
UPLOAD_OK, UPLOAD_REFUSED = 1000500, 1000501
REPORT_DONE = 1001000
SUCCESS_CODES = (INFO_OK, DOWNLOAD_INFO_OK, DELETE_OK, DOWNLOAD_OK, UPLOAD_OK, REPORT_DONE)
OUT_OF_TABLE = 4242

PATH_SIZE = 260
BLOCK_SIZE = 2048
MAX_BLOCK = 1 << 20  # longest block accepted from a client
GREETING_REC = struct.Struct("<128sii16si")  # 156
KEY_REC = struct.Struct("<128siii")  # 140
IDENTITY_SIZE = 192
INFO_REC = struct.Struct("<I8s8s8sII8s260s14s2x")  # 320
BLOCK_HEAD = struct.Struct("<iii")

# Refusal reasons sent with 1000601 and 1000501.
REASON_NOT_FOUND = 2
REASON_BAD_PATH = 3
REASON_INCOMPLETE = 4

UNIX_EPOCH_TICKS = 116444736000000000
FILE_ATTRIBUTE_READONLY = 0x01
FILE_ATTRIBUTE_ARCHIVE = 0x20

FAULTS = ("silent", "refuse_greeting", "short", "short_key", "badcode", "zerocode", "cut", "plain_key")


def crc32(data: bytes) -> int:
    return zlib.crc32(data) & 0xFFFFFFFF


def fingerprint(path: str) -> int:
    """The whole file under 3072 bytes; otherwise the first 1024 bytes, the 1024
    at (size - 1024) // 2 and the last 1024, as one CRC."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 3072:
        return crc32(data)
    middle = (len(data) - 1024) // 2
    return crc32(data[:1024] + data[middle:middle + 1024] + data[-1024:])


def filetime(ns: int) -> bytes:
    ticks = UNIX_EPOCH_TICKS + ns // 100
    return struct.pack("<II", ticks & 0xFFFFFFFF, ticks >> 32)


def filetime_ns(raw: bytes) -> int | None:
    low, high = struct.unpack("<II", raw)
    ticks = high << 32 | low
    return None if ticks < UNIX_EPOCH_TICKS else (ticks - UNIX_EPOCH_TICKS) * 100


def text_field(raw: bytes) -> str:
    return raw.split(b"\0", 1)[0].decode("gbk", "replace")


def info_record(path: str, crc: bool = True) -> bytes:
    st = os.stat(path)
    attrs = FILE_ATTRIBUTE_ARCHIVE | (0 if st.st_mode & 0o200 else FILE_ATTRIBUTE_READONLY)
    name = os.path.basename(path).encode("gbk", "replace")[:259]
    return INFO_REC.pack(attrs, filetime(st.st_mtime_ns), filetime(st.st_atime_ns), filetime(st.st_mtime_ns),
                         fingerprint(path) if crc else 0, st.st_size & 0xFFFFFFFF, bytes(8), name, b"")


class PathRefused(ValueError):
    pass


class Faults:
    def __init__(self):
        self._lock = threading.Lock()
        self.clear()

    def clear(self):
        with self._lock:
            self._armed: dict[str, list] = {}

    def arm(self, name: str, arg: int = 0, count: int = 1):
        if name not in FAULTS:
            raise ValueError(f"unknown file-server fault {name!r}")
        if count < 1 or arg < 0:
            raise ValueError("bad fault arguments")
        with self._lock:
            self._armed[name] = [arg, count]

    def take(self, name: str):
        """The fault's argument when armed (and uses one), else None."""
        with self._lock:
            entry = self._armed.get(name)
            if not entry:
                return None
            entry[1] -= 1
            if entry[1] <= 0:
                del self._armed[name]
            return entry[0]


@dataclass
class Stats:
    connections: int = 0
    greeting_host: str = ""
    greeting_port: int = 0
    greeting_reading: int = -1
    identity: str = ""
    resume_offset: int = -1
    data_sent: int = 0
    counts: dict = field(default_factory=dict)


class FileServer:
    def __init__(self, root: str, host: str = "127.0.0.1", port: int = 0, key: bytes | None = None):
        self.root = os.path.realpath(root)
        if not os.path.isdir(self.root):
            raise ValueError(f"file-server root {root!r} is not a folder")
        self.host = check_loopback_host(host)
        self.key = key or bytes.fromhex(DEFAULT_KEY_HEX)
        if len(self.key) not in (16, 24, 32):
            raise ValueError("the file-transfer key must be 16, 24 or 32 bytes")
        self.faults = Faults()
        self.stats = Stats()
        self._lock = threading.Lock()
        self._sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self._sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self._sock.bind((self.host, port))
        self._sock.listen(16)
        self.port = self._sock.getsockname()[1]
        self._stopping = threading.Event()
        self._conns: set[socket.socket] = set()
        self._thread = threading.Thread(target=self._accept_loop, name="sim-files", daemon=True)

    def start(self) -> "FileServer":
        self._thread.start()
        return self

    def stop(self):
        self._stopping.set()
        try:
            self._sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self._sock.close()
        with self._lock:
            conns = list(self._conns)
        for c in conns:
            try:
                c.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def count(self, code: int) -> int:
        with self._lock:
            return self.stats.counts.get(code, 0)

    # ---- paths ----
    def resolve(self, raw: bytes) -> str:
        """The local path of a GBK path field, inside the root, or PathRefused."""
        if len(raw) < PATH_SIZE:
            raise PathRefused("path field cut short")
        if b"\0" not in raw[:PATH_SIZE]:
            raise PathRefused("path without its terminator")
        text = text_field(raw[:PATH_SIZE]).replace("\\", "/")
        if not text or text.startswith("/") or (len(text) > 1 and text[1] == ":"):
            raise PathRefused(f"absolute path {text!r}")
        parts = [p for p in text.split("/") if p not in ("", ".")]
        if not parts or any(p == ".." for p in parts):
            raise PathRefused(f"path {text!r} leaves the root")
        path = os.path.realpath(os.path.join(self.root, *parts))
        if os.path.commonpath([self.root, path]) != self.root or path == self.root:
            raise PathRefused(f"path {text!r} leaves the root")
        return path

    # ---- connections ----
    def _accept_loop(self):
        while not self._stopping.is_set():
            try:
                conn, _ = self._sock.accept()
            except OSError:
                return
            conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            with self._lock:
                self.stats.connections += 1
                self._conns.add(conn)
            threading.Thread(target=self._serve, args=(conn,), name="sim-files-conn", daemon=True).start()

    def _serve(self, conn: socket.socket):
        try:
            _Connection(self, conn).run()
        except (OSError, ConnectionError, packing.PackError, ValueError, struct.error) as exc:
            log.info("file connection ends: %s", exc)

        finally:
            with self._lock:
                self._conns.discard(conn)
            conn.close()


class _Closed(Exception):
    pass


class _Connection:
    def __init__(self, server: FileServer, conn: socket.socket):
        self.server = server
        self.conn = conn
        self.key = server.key
        self.pending = b""
        self.zero_codes = False

    # ---- blocks ----
    def _recv_exact(self, n: int) -> bytes:
        while len(self.pending) < n:
            chunk = self.conn.recv(65536)
            if not chunk:
                raise _Closed()
            self.pending += chunk
        out, self.pending = self.pending[:n], self.pending[n:]
        return out

    def read(self) -> packing.Message:
        (length,) = struct.unpack("<I", self._recv_exact(4))
        if length > MAX_BLOCK:
            raise ValueError(f"block of {length} bytes")
        return packing.unpack(self._recv_exact(length), self.key)

    def block_bytes(self, code: int, data: bytes) -> bytes:
        packed = packing.pack_message(0, code, data, packing.PackParams(cipher=packing.METHOD_ON, key=self.key))
        return struct.pack("<I", len(packed)) + packed

    def send(self, code: int, data: bytes = b""):
        if self.zero_codes and code in SUCCESS_CODES:
            code = 0
        self.conn.sendall(self.block_bytes(code, data))

    def _count(self, code: int):
        with self.server._lock:
            self.server.stats.counts[code] = self.server.stats.counts.get(code, 0) + 1

    # ---- session ----
    def run(self):
        faults = self.server.faults
        try:
            if faults.take("silent") is not None:
                while self.conn.recv(65536):
                    pass
                return
            msg = self.read()
            self._count(msg.code)
            if msg.code != GREETING or len(msg.data) < GREETING_REC.size:
                return
            host, port, _value, _identity, reading = GREETING_REC.unpack_from(msg.data)
            with self.server._lock:
                st = self.server.stats
                st.greeting_host, st.greeting_port, st.greeting_reading = text_field(host), port, reading
            if faults.take("refuse_greeting") is not None:
                self.send(GREETING_OK + 1)
                return
            self.send(GREETING_OK)

            msg = self.read()
            self._count(msg.code)
            if msg.code != KEY_EXCHANGE or len(msg.data) < IDENTITY_SIZE:
                return
            with self.server._lock:
                self.server.stats.identity = text_field(msg.data[:32])
            session_key = os.urandom(16)
            cipher = 0 if faults.take("plain_key") is not None else packing.METHOD_ON
            record = KEY_REC.pack(session_key + bytes(112), 128, cipher, 0)
            identity = b"simserver".ljust(32, b"\0") + b"files".ljust(32, b"\0") + bytes(128)
            body = record + identity
            if faults.take("short_key") is not None:
                body = body[:100]
            self.send(KEY_OK, body)
            self.key = session_key

            self.zero_codes = faults.take("zerocode") is not None
            # File requests until the client goes (a download asks 700, then 600).
            handlers = {FILE_INFO: self.file_info, DOWNLOAD_INFO: self.file_info, DELETE: self.delete,
                        DOWNLOAD: self.download, UPLOAD: self.upload, REPORT: self.report}
            while True:
                msg = self.read()
                self._count(msg.code)
                if faults.take("badcode") is not None:
                    self.send(OUT_OF_TABLE)
                    return
                handler = handlers.get(msg.code)
                if handler is None or handler(msg) is False:
                    return
        except _Closed:
            return

    def file_info(self, msg):
        good = INFO_OK if msg.code == FILE_INFO else DOWNLOAD_INFO_OK
        try:
            path = self.server.resolve(msg.data)
        except PathRefused as exc:
            log.info("info refused: %s", exc)
            self.send(NOT_FOUND)
            return
        if not os.path.isfile(path):
            self.send(NOT_FOUND)
            return
        record = info_record(path)
        if self.server.faults.take("short") is not None:
            record = record[:100]
        self.send(good, record)

    def delete(self, msg):
        try:
            path = self.server.resolve(msg.data)
            os.remove(path)
        except (PathRefused, OSError) as exc:
            log.info("delete refused: %s", exc)
            self.send(DELETE_FAILED)
            return
        self.send(DELETE_OK)

    def download(self, msg):
        if len(msg.data) < PATH_SIZE + 4:
            self.send(DOWNLOAD_REFUSED, struct.pack("<i", REASON_BAD_PATH))
            return
        (offset,) = struct.unpack_from("<i", msg.data, PATH_SIZE)
        with self.server._lock:
            self.server.stats.resume_offset = offset
        try:
            path = self.server.resolve(msg.data)
        except PathRefused:
            self.send(DOWNLOAD_REFUSED, struct.pack("<i", REASON_BAD_PATH))
            return
        if not os.path.isfile(path):
            self.send(DOWNLOAD_REFUSED, struct.pack("<i", REASON_NOT_FOUND))
            return
        with open(path, "rb") as f:
            data = f.read()
        if offset < 0 or offset > len(data):
            self.send(DOWNLOAD_REFUSED, struct.pack("<i", REASON_BAD_PATH))
            return
        self.send(DOWNLOAD_OK, struct.pack("<i", offset))
        cut = self.server.faults.take("cut")
        number, pos, sent = 1, offset, 0
        while True:
            chunk = data[pos:pos + BLOCK_SIZE]
            pos += len(chunk)
            last = 1 if pos >= len(data) else 0
            wire = self.block_bytes(BLOCK, BLOCK_HEAD.pack(number, last, len(chunk)) + chunk)
            if cut is not None and sent + len(chunk) > cut:
                # Cut inside this block: part of its bytes, then the connection is gone.
                self.conn.sendall(wire[:max(1, len(wire) // 2)])
                self.conn.shutdown(socket.SHUT_RDWR)
                return False
            self.conn.sendall(wire)
            sent += len(chunk)
            with self.server._lock:
                self.server.stats.data_sent += len(chunk)
            if last:
                return
            number += 1

    def upload(self, msg):
        if len(msg.data) < 2 * PATH_SIZE + INFO_REC.size:
            self.send(UPLOAD_REFUSED, struct.pack("<i", REASON_BAD_PATH))
            return
        try:
            path = self.server.resolve(msg.data[:PATH_SIZE])
        except PathRefused:
            self.send(UPLOAD_REFUSED, struct.pack("<i", REASON_BAD_PATH))
            return
        fields = INFO_REC.unpack_from(msg.data, 2 * PATH_SIZE)
        crc, size, mtime = fields[4], fields[5], filetime_ns(fields[3])
        part = path + ".part"
        offset = os.path.getsize(part) if os.path.isfile(part) else 0
        if offset > size:
            os.remove(part)
            offset = 0
        self.send(UPLOAD_OK, struct.pack("<i", offset))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        expected = 1
        with open(part, "ab") as out:
            while True:
                block = self.read()
                if block.code != BLOCK or len(block.data) < BLOCK_HEAD.size:
                    return False
                number, last, n = BLOCK_HEAD.unpack_from(block.data)
                if number == 0 and last == 1 and n == -1:
                    break
                if number != expected or not 0 <= n <= BLOCK_SIZE or n > len(block.data) - BLOCK_HEAD.size:
                    return False
                out.write(block.data[BLOCK_HEAD.size:BLOCK_HEAD.size + n])
                expected += 1
        if os.path.getsize(part) != size or (crc and fingerprint(part) != crc):
            os.remove(part)
            self.send(UPLOAD_REFUSED, struct.pack("<i", REASON_INCOMPLETE))
            return
        os.replace(part, path)
        if mtime is not None:
            os.utime(path, ns=(mtime, mtime))
        self.send(UPLOAD_OK)

    def report(self, msg):
        self.send(REPORT_DONE)


# ---- demo photos ----

def _png(width: int, height: int, pixel) -> bytes:
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind: bytes, body: bytes) -> bytes:
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def photo_bytes(seed: str, width: int = 42, height: int = 60) -> bytes:
    """A small generated portrait placeholder: a plain head-and-shoulders shape on
    a background whose colours follow from the seed. No real person."""
    h = zlib.crc32(seed.encode("utf-8"))
    back = (96 + (h & 0x3F), 112 + (h >> 6 & 0x3F), 144 + (h >> 12 & 0x3F))
    figure = (40 + (h >> 18 & 0x3F), 48 + (h >> 24 & 0x3F), 64)

    def pixel(x, y):
        head = (x - width / 2) ** 2 + (y - height * 0.36) ** 2 <= (width * 0.22) ** 2
        body = y > height * 0.62 and abs(x - width / 2) < width * 0.42 * (y - height * 0.5) / (height * 0.5) + 4
        return figure if head or body else back

    return _png(width, height, pixel)


def photo_names(db) -> list[str]:
    """Photo file names of the demo users: the card number and ".jpg", as the
    terminal asks for them."""
    try:
        rows = db.conn.execute("SELECT CardNo FROM tblUser WHERE CardNo <> '' ORDER BY UserID").fetchall()
    except Exception:  # no users table in this database
        rows = []
    return [f"{row[0]}.jpg" for row in rows]


def write_demo_photos(root: str, names) -> int:
    """One generated photo per name into the root (existing files are kept).
    The images are PNG data: the terminal's picture loader reads them by content."""
    written = 0
    for name in names:
        path = os.path.join(root, os.path.basename(name))
        if not os.path.exists(path):
            with open(path, "wb") as f:
                f.write(photo_bytes(name))
            written += 1
    return written
