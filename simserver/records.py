"""Fixed-layout wire records and their GBK text fields.

A layout is a declarative list of fields, each with its width; the layout
states its total size, which is checked when the layout is made, so that a
miscounted field fails at import instead of on the wire. Records are
little-endian with no padding, as they lie in the console's memory.

    ADMININFO = Layout("ADMININFO", 200, [
        ("AdminID", INT32), ("LogonName", Text(32)), ...])
    data = ADMININFO.pack({"AdminID": 1, "LogonName": "admin"})
    row = ADMININFO.unpack(data)          # RecordError on a wrong length

Text fields hold GBK (code page 936) with a terminating zero: a text is cut to
size - 1 bytes, never inside a character; unpacking takes the bytes up to the
first zero and refuses a field without one, or bytes that are not GBK.
"""

from __future__ import annotations

import struct
from dataclasses import dataclass


class RecordError(ValueError):
    """Bytes that do not form the record (length, terminator, text)."""


# ---- GBK texts ----

def _is_lead(byte: int) -> bool:
    # A GBK lead byte: it and the byte after it form one character.
    return 0x81 <= byte <= 0xFE


def gbk_bytes(text: str) -> bytes:
    """The GBK form of a text; a character without one becomes '?', as the
    console's converter writes it."""
    return text.encode("gbk", errors="replace")


def gbk_length(text: str) -> int:
    """Length of a text in GBK bytes: the measure of every "at most n
    characters" of the system."""
    return len(gbk_bytes(text))


def gbk_cut_length(raw: bytes, limit: int) -> int:
    """Longest prefix of GBK bytes of at most `limit` bytes that ends on a
    character boundary."""
    i = 0
    while i < len(raw):
        step = 2 if _is_lead(raw[i]) and i + 1 < len(raw) else 1
        if i + step > limit:
            break
        i += step
    return i


def gbk_cut(text, limit: int) -> bytes:
    """The GBK bytes of a text (str, or bytes already in GBK), cut to at most
    `limit` bytes at a character boundary."""
    raw = gbk_bytes(text) if isinstance(text, str) else bytes(text)
    return raw[:gbk_cut_length(raw, limit)]


def cstr(raw: bytes) -> bytes:
    """The bytes up to the first zero (all of them when there is none)."""
    return bytes(raw).split(b"\x00", 1)[0]


def gbk_field(text, size: int) -> bytes:
    """A text as a fixed field of `size` bytes: at most size - 1 bytes, cut at
    a character boundary, the rest zeros."""
    raw = gbk_cut(text, size - 1)
    return raw + b"\x00" * (size - len(raw))


def field_text(raw: bytes, strict: bool = True) -> str:
    """The text of a fixed field. Strict: the field must hold its zero and GBK
    bytes before it (RecordError otherwise); lenient: up to the first zero or
    the end, undecodable bytes replaced."""
    raw = bytes(raw)
    end = raw.find(b"\x00")
    if end < 0:
        if strict:
            raise RecordError(f"text field of {len(raw)} bytes has no terminator")
        end = len(raw)
    try:
        return raw[:end].decode("gbk", errors="strict" if strict else "replace")
    except UnicodeDecodeError:
        raise RecordError("text field is not GBK") from None


# ---- field kinds ----

@dataclass(frozen=True)
class _Int:
    fmt: str
    size: int = 4

    def default(self):
        return 0

    def pack(self, value) -> bytes:
        try:
            return struct.pack(self.fmt, int(value))
        except struct.error:
            raise RecordError(f"{value!r} does not fit a {self.size}-byte field") from None

    def unpack(self, raw: bytes, strict: bool):
        return struct.unpack(self.fmt, raw)[0]


INT32 = _Int("<i")
UINT32 = _Int("<I")
INT16 = _Int("<h", 2)
UINT16 = _Int("<H", 2)


@dataclass(frozen=True)
class Text:
    """A GBK text of at most size - 1 bytes with its terminating zero."""
    size: int

    def default(self):
        return ""

    def pack(self, value) -> bytes:
        return gbk_field(value, self.size)

    def unpack(self, raw: bytes, strict: bool):
        return field_text(raw, strict)


@dataclass(frozen=True)
class Raw:
    """Bytes kept as they are (reserved areas, parts another side owns);
    shorter values are padded with zeros."""
    size: int

    def default(self):
        return b"\x00" * self.size

    def pack(self, value) -> bytes:
        value = bytes(value)
        if len(value) > self.size:
            raise RecordError(f"{len(value)} bytes do not fit a {self.size}-byte field")
        return value + b"\x00" * (self.size - len(value))

    def unpack(self, raw: bytes, strict: bool):
        return bytes(raw)


@dataclass(frozen=True)
class Repeat:
    """`count` records of another layout back to back (a list of dicts)."""
    layout: "Layout"
    count: int

    @property
    def size(self) -> int:
        return self.layout.size * self.count

    def default(self):
        return [self.layout.defaults() for _ in range(self.count)]

    def pack(self, value) -> bytes:
        items = list(value)
        if len(items) > self.count:
            raise RecordError(f"{len(items)} entries do not fit {self.count}")
        items += [{}] * (self.count - len(items))
        return b"".join(self.layout.pack(item) for item in items)

    def unpack(self, raw: bytes, strict: bool):
        return self.layout.unpack_many(raw, self.count, strict)


@dataclass(frozen=True)
class Sub:
    """One record of another layout inside this one (a dict)."""
    layout: "Layout"

    @property
    def size(self) -> int:
        return self.layout.size

    def default(self):
        return self.layout.defaults()

    def pack(self, value) -> bytes:
        return self.layout.pack(value)

    def unpack(self, raw: bytes, strict: bool):
        return self.layout.unpack(raw, strict)


class Layout:
    """A fixed record: (name, kind) pairs in order, and the size they must add up to."""

    def __init__(self, name: str, size: int, fields):
        self.name = name
        self.size = size
        self.fields = list(fields)
        self._offsets = {}
        offset = 0
        for field_name, kind in self.fields:
            if field_name in self._offsets:
                raise AssertionError(f"{name}: field {field_name} twice")
            self._offsets[field_name] = offset
            offset += kind.size
        if offset != size:
            raise AssertionError(f"{name}: fields add up to {offset} bytes, not {size}")

    def offset(self, field_name: str) -> int:
        return self._offsets[field_name]

    def defaults(self) -> dict:
        return {n: k.default() for n, k in self.fields}

    def pack(self, values=None, **more) -> bytes:
        """The record bytes; missing fields are zero (texts empty)."""
        values = dict(values or {}, **more)
        unknown = set(values) - set(self._offsets)
        if unknown:
            raise KeyError(f"{self.name} has no field {sorted(unknown)}")
        out = b"".join(k.pack(values[n]) if n in values else k.pack(k.default()) for n, k in self.fields)
        assert len(out) == self.size
        return out

    def unpack(self, data: bytes, strict: bool = True) -> dict:
        """The fields of exactly one record; RecordError on any other length or,
        when strict, on a text field without its zero or not in GBK."""
        data = bytes(data)
        if len(data) != self.size:
            raise RecordError(f"{self.name} is {self.size} bytes, not {len(data)}")
        out = {}
        offset = 0
        for n, k in self.fields:
            out[n] = k.unpack(data[offset:offset + k.size], strict)
            offset += k.size
        return out

    def unpack_many(self, data: bytes, count: int | None = None, strict: bool = True) -> list[dict]:
        """Records back to back: exactly `count` of them, or as many as the data
        holds when count is None (its length must be a multiple of the size)."""
        data = bytes(data)
        if count is None:
            if len(data) % self.size:
                raise RecordError(f"{len(data)} bytes are no whole number of {self.name}")
            count = len(data) // self.size
        if len(data) != count * self.size:
            raise RecordError(f"{count} x {self.name} is {count * self.size} bytes, not {len(data)}")
        return [self.unpack(data[i * self.size:(i + 1) * self.size], strict) for i in range(count)]

    def pack_many(self, rows) -> bytes:
        return b"".join(self.pack(r) for r in rows)

    def __repr__(self):
        return f"Layout({self.name}, {self.size})"
