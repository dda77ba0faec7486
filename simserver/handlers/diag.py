"""The simulator's own diagnostic requests (module 0x7E, which the system does
not use) and the keep-alive. Transport tests and benchmarks drive the link with
them:

  0x7E0001 echo        reply status 0 with the request's data
  0x7E0002 status      data int32 status + payload: reply that status with the payload
  0x7E0003 sized       data uint32 size [, int32 ack mode]: reply of `size` pattern
                       bytes; ack mode -1 as usual, 0 no acks, 1 an ack on every piece
  0x7E0004 push back   data uint32 code, uint32 length, uint32 count: reply status 0,
                       then `count` pushes with that code and `length` pattern bytes
  0x7E0005 hang up     reply status 0 (when wanted), then the server closes the link
  0x500000 keep-alive  no reply
"""

from __future__ import annotations

import struct

from simserver.handlers import Reply, Request, handler

ECHO = 0x7E0001
STATUS = 0x7E0002
SIZED = 0x7E0003
PUSH_BACK = 0x7E0004
HANG_UP = 0x7E0005
KEEP_ALIVE = 0x500000

_PERIOD = bytes(range(251))  # a prime period, so equal pieces never repeat


def pattern(n: int) -> bytes:
    """n bytes with byte i = i % 251."""
    return (_PERIOD * (n // 251 + 1))[:n]


@handler(ECHO)
def echo(req: Request) -> Reply:
    return Reply(0, req.data)


@handler(STATUS)
def status(req: Request) -> Reply:
    if len(req.data) < 4:
        return Reply(-1)
    (code,) = struct.unpack_from("<i", req.data, 0)
    return Reply(code, req.data[4:])


@handler(SIZED)
def sized(req: Request) -> Reply:
    if len(req.data) < 4:
        return Reply(-1)
    (size,) = struct.unpack_from("<I", req.data, 0)
    mode = struct.unpack_from("<i", req.data, 4)[0] if len(req.data) >= 8 else -1
    if size > 64 * 1024 * 1024:
        return Reply(-1)
    return Reply(0, pattern(size), ack=None if mode < 0 else bool(mode))


@handler(PUSH_BACK)
def push_back(req: Request) -> Reply:
    if len(req.data) < 12:
        return Reply(-1)
    code, length, count = struct.unpack_from("<iII", req.data, 0)
    if length > 16 * 1024 * 1024 or count > 10000:
        return Reply(-1)
    return Reply(0, pushes=[(code, pattern(length))] * count)


@handler(HANG_UP)
def hang_up(req: Request) -> Reply:
    req.session.close_after_reply = True
    return Reply(0)


@handler(KEEP_ALIVE)
def keep_alive(req: Request) -> None:
    req.session.keep_alives += 1
    return None
