"""Framing of the server link.

A frame is a uint32 length L (little-endian) followed by L bytes:
  * acknowledgement (and hello): L = 8, int32 kind, int32 sequence number;
  * data frame: L = n + 32, the 28-byte frame header (seven int32: kind,
    sequence, request id, piece number, last-piece flag, ack-wanted,
    reply-wanted), uint32 n, then n bytes of the piece (1 <= n <= 2048).
"""

from __future__ import annotations

import struct
from dataclasses import dataclass

KIND_HELLO = 0
KIND_REQUEST = 1
KIND_REPLY = 2
KIND_ACK = 3

SHORT_FRAME = 8
HEADER = struct.Struct("<7i")
assert HEADER.size == 28
MAX_PIECE = 2048
MIN_DATA_FRAME = 1 + 32
MAX_DATA_FRAME = MAX_PIECE + 32
_U32 = struct.Struct("<I")


class FramingError(ValueError):
    """The byte stream cannot be framed; the link must be closed."""


@dataclass
class Frame:
    kind: int
    seq: int
    request_id: int = 0
    piece: int = 0
    last: int = 0
    ack_wanted: int = 0
    reply_wanted: int = 0
    data: bytes = b""
    length: int = 0  # L as it came on the wire

    def header(self) -> bytes:
        return HEADER.pack(self.kind, self.seq, self.request_id, self.piece, self.last, self.ack_wanted,
                           self.reply_wanted)

    def encode(self) -> bytes:
        if self.kind in (KIND_ACK, KIND_HELLO) and not self.data and self.request_id == 0 and self.piece == 0:
            return short_frame(self.kind, self.seq)
        return data_frame(self.kind, self.seq, self.request_id, self.piece, self.last, self.ack_wanted,
                          self.reply_wanted, self.data)


def short_frame(kind: int, seq: int) -> bytes:
    return struct.pack("<Iii", SHORT_FRAME, kind, seq)


def ack_frame(seq: int) -> bytes:
    return short_frame(KIND_ACK, seq)


def hello_frame(seq: int = 1) -> bytes:
    return short_frame(KIND_HELLO, seq)


def data_frame(kind: int, seq: int, request_id: int, piece: int, last: int, ack_wanted: int, reply_wanted: int,
               data: bytes) -> bytes:
    n = len(data)
    if not 1 <= n <= MAX_PIECE:
        raise ValueError(f"a piece holds 1 to {MAX_PIECE} bytes, not {n}")
    return (_U32.pack(n + 32) + HEADER.pack(kind, seq, request_id, piece, last, ack_wanted, reply_wanted)
            + _U32.pack(n) + bytes(data))


def acceptable_length(length: int) -> bool:
    return length == SHORT_FRAME or MIN_DATA_FRAME <= length <= MAX_DATA_FRAME


class FrameReader:
    """Cuts a byte stream into frames. feed() returns the complete frames so far;
    a length outside {8} and 33..2080 raises FramingError (the stream cannot be
    trusted after it). A data frame whose piece length disagrees with L is
    returned with kind None so that the caller can log and drop it."""

    def __init__(self):
        self._buf = bytearray()

    def pending(self) -> int:
        return len(self._buf)

    def feed(self, chunk: bytes) -> list[Frame]:
        self._buf += chunk
        frames = []
        buf = self._buf
        offset = 0
        while len(buf) - offset >= 4:
            (length,) = _U32.unpack_from(buf, offset)
            if not acceptable_length(length):
                del buf[:offset]
                error = FramingError(f"frame length {length} is outside 8 and 33..2080")
                error.frames = frames  # the good frames ahead of the bad one
                raise error
            if len(buf) - offset < 4 + length:
                break
            body = bytes(buf[offset + 4:offset + 4 + length])
            offset += 4 + length
            frames.append(parse_body(body))
        del buf[:offset]
        return frames


def parse_body(body: bytes) -> Frame:
    length = len(body)
    if length == SHORT_FRAME:
        kind, seq = struct.unpack("<ii", body)
        return Frame(kind=kind, seq=seq, length=length)
    fields = HEADER.unpack_from(body, 0)
    (n,) = _U32.unpack_from(body, 28)
    frame = Frame(*fields, data=body[32:], length=length)
    if n != length - 32:
        frame.kind = None  # piece length disagrees with the frame length
    return frame
