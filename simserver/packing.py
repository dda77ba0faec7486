"""Message packing: NETMSGHEADER and data, then the compression step, then the
encryption step, each behind its own 12-byte PACKHEADER {method, plain length,
packed length}; the packed bytes travel as pieces of at most 2048 bytes.

Unpacking here is strict on purpose: every length must agree with the bytes
present, so that a layout mistake of the peer shows as an error.
"""

from __future__ import annotations

import struct
from dataclasses import dataclass

from simserver import aes, lzhuf
from simserver.wire import MAX_PIECE

METHOD_OFF = 0
METHOD_ON = 0x100
MSG_HEADER = struct.Struct("<iiI")
PACK_HEADER = struct.Struct("<III")


class PackError(ValueError):
    pass


@dataclass
class Message:
    first: int
    code: int
    data: bytes
    cipher: int = METHOD_OFF  # methods found on the way in
    compression: int = METHOD_OFF


@dataclass
class PackParams:
    cipher: int = METHOD_OFF
    compression: int = METHOD_OFF
    key: bytes | None = None  # the key bytes themselves (16, 24 or 32)


def message_bytes(first: int, code: int, data: bytes) -> bytes:
    return MSG_HEADER.pack(first, code, len(data)) + bytes(data)


def pack(message: bytes, params: PackParams | None = None) -> bytes:
    params = params or PackParams()
    body = bytes(message)
    length = len(body)
    # Compression step: kept only when it gains something.
    step = PACK_HEADER.pack(METHOD_OFF, length, length) + body
    if params.compression & METHOD_ON and 0 < length < lzhuf.MAX_BLOCK:
        coded = lzhuf.compress(body)
        if len(coded) < length:
            step = PACK_HEADER.pack(params.compression, length, len(coded)) + coded
    # Encryption step.
    length = len(step)
    if params.cipher & METHOD_ON:
        if not params.key:
            raise PackError("encryption asked for without a key")
        cipher = aes.ecb_encrypt(params.key, step)
        return PACK_HEADER.pack(params.cipher, length, len(cipher)) + cipher
    return PACK_HEADER.pack(METHOD_OFF, length, length) + step


def pack_message(first: int, code: int, data: bytes, params: PackParams | None = None) -> bytes:
    return pack(message_bytes(first, code, data), params)


def _take_header(buf: bytes, what: str) -> tuple[int, int, int, bytes]:
    if len(buf) < PACK_HEADER.size:
        raise PackError(f"{what} header cut short ({len(buf)} bytes)")
    method, plain, packed = PACK_HEADER.unpack_from(buf, 0)
    return method, plain, packed, buf[PACK_HEADER.size:]


def unpack(packed: bytes, key: bytes | None = None) -> Message:
    """The message behind a packed byte string. Method 0 is always accepted; AES
    needs `key`; LZHUF is always understood."""
    cipher, plain, packed_len, rest = _take_header(bytes(packed), "encryption")
    if packed_len != len(rest):
        raise PackError(f"encryption header says {packed_len} packed bytes, {len(rest)} follow")
    if cipher == METHOD_OFF:
        if plain != packed_len:
            raise PackError(f"stored encryption step with plain length {plain} != packed length {packed_len}")
        inner = rest
    elif cipher & METHOD_ON:
        if key is None:
            raise PackError(f"encrypted message (method {cipher:#x}) but no key is configured")
        if packed_len != aes.cipher_length(plain):
            raise PackError(f"cipher text of {packed_len} bytes for {plain} plain bytes "
                            f"(expected {aes.cipher_length(plain)})")
        inner = aes.ecb_decrypt(key, rest, plain)
    else:
        raise PackError(f"unknown encryption method {cipher:#x}")

    compression, plain, packed_len, rest = _take_header(inner, "compression")
    if packed_len != len(rest):
        raise PackError(f"compression header says {packed_len} packed bytes, {len(rest)} follow")
    if compression == METHOD_OFF:
        if plain != packed_len:
            raise PackError(f"stored compression step with plain length {plain} != packed length {packed_len}")
        body = rest
    elif compression & METHOD_ON:
        try:
            body = lzhuf.expand(rest, limit=plain)
        except lzhuf.LzhufError as exc:
            raise PackError(f"LZHUF block does not expand: {exc}") from exc
        if len(body) != plain:
            raise PackError(f"LZHUF block expands to {len(body)} bytes, header says {plain}")
    else:
        raise PackError(f"unknown compression method {compression:#x}")

    if len(body) < MSG_HEADER.size:
        raise PackError(f"message of {len(body)} bytes is shorter than its header")
    first, code, n = MSG_HEADER.unpack_from(body, 0)
    if n != len(body) - MSG_HEADER.size:
        raise PackError(f"message header says {n} data bytes, {len(body) - MSG_HEADER.size} follow")
    return Message(first, code, body[MSG_HEADER.size:], cipher, compression)


def split_pieces(packed: bytes) -> list[bytes]:
    packed = bytes(packed)
    return [packed[i:i + MAX_PIECE] for i in range(0, len(packed), MAX_PIECE)]
