"""The tagged-field record codec of the newer request families (client-control
libraries, information push, sites and site usage), written from the wire
format:

  field     flag word, little-endian: 0x80000000 variable (a byte string, as a
            rule a text with its zero; else a 32-bit number), 0x40000000
            present, 0x20000000 locked (its value never travels), 0x10000000
            defined (else the field is skipped entirely), low 28 bits the
            length of a variable field's bytes
  record    "KelS" (0x536C654B), then for each defined field its flag word and,
            when present and not locked, its value: 4 bytes for a number,
            `length` bytes for a variable field
  collection  "KeST" (0x5453654B), an unsigned count, the packed records

No field identifiers travel: both ends must agree on each record type's field
order and kinds (RECORD_TYPES). The kind check in unpacking is the only guard
against a mismatch. The simulator is the server: it reads records and writes
records and collections, and a failed reply carries an error record
(error_reply).
"""

from __future__ import annotations

import struct
from dataclasses import dataclass, field as dc_field

from simserver.records import gbk_bytes

VARIABLE = 0x80000000
PRESENT = 0x40000000
LOCKED = 0x20000000
DEFINED = 0x10000000
LENGTH_MASK = 0x0FFFFFFF

UNSET_NUMBER = DEFINED
UNSET_TEXT = VARIABLE | DEFINED
SET_NUMBER = PRESENT | DEFINED
SET_TEXT = VARIABLE | PRESENT | DEFINED  # + length

RECORD_MAGIC = 0x536C654B  # "KelS"
COLLECTION_MAGIC = 0x5453654B  # "KeST"

_WORD = struct.Struct("<I")


def text_value(text) -> bytes:
    """A text as a variable field holds it: its GBK bytes and a zero."""
    raw = gbk_bytes(text) if isinstance(text, str) else bytes(text)
    return raw + b"\x00"


@dataclass
class Field:
    flags: int
    value: object = None  # int for a number field, bytes for a variable one, None when unset

    @classmethod
    def number(cls, value=None) -> "Field":
        f = cls(UNSET_NUMBER, 0)
        if value is not None:
            f.set_value(value)
        return f

    @classmethod
    def text(cls, value=None) -> "Field":
        f = cls(UNSET_TEXT, None)
        if value is not None:
            f.set_bytes(text_value(value))
        return f

    @property
    def variable(self) -> bool:
        return bool(self.flags & VARIABLE)

    @property
    def present(self) -> bool:
        return bool(self.flags & PRESENT)

    @property
    def locked(self) -> bool:
        return bool(self.flags & LOCKED)

    @property
    def defined(self) -> bool:
        return bool(self.flags & DEFINED)

    @property
    def length(self) -> int:
        return self.flags & LENGTH_MASK

    # The setters leave a locked field as it is.
    def set_value(self, value: int):
        if self.locked or self.variable:
            return
        self.flags |= PRESENT
        self.value = _int32(value)

    def clear_value(self):
        if self.locked or self.variable:
            return
        self.flags &= ~PRESENT & 0xFFFFFFFF
        self.value = 0

    def free(self):
        if self.locked:
            return
        self.flags &= VARIABLE | LOCKED | DEFINED
        self.value = None

    def set_bytes(self, data: bytes | None):
        """A copy of the bytes; none, empty or too long for 28 bits leaves the
        field unset."""
        if self.locked or not self.variable:
            return
        self.free()
        if not data or len(data) > LENGTH_MASK:
            return
        self.flags = SET_TEXT | len(data)
        self.value = bytes(data)

    def get(self):
        """The number (0 when unset), or the bytes of a variable field (None when unset)."""
        if self.variable:
            return self.value if self.present else None
        return self.value if self.present else 0

    def text_of(self) -> str | None:
        """A variable field's bytes up to the first zero, as GBK text."""
        raw = self.get() if self.variable else None
        if raw is None:
            return None
        return raw.split(b"\x00", 1)[0].decode("gbk", errors="replace")


def _int32(value: int) -> int:
    value = int(value)
    if not -0x80000000 <= value <= 0xFFFFFFFF:
        raise ValueError(f"{value} does not fit 32 bits")
    return value - 0x100000000 if value > 0x7FFFFFFF else value


# ---- record types ----

@dataclass(frozen=True)
class RecordType:
    name: str
    count: int
    texts: frozenset = dc_field(default_factory=frozenset)

    @property
    def kinds(self) -> str:
        """One letter per field: n number, t text."""
        return "".join("t" if i in self.texts else "n" for i in range(self.count))

    def new(self, *values) -> "Record":
        """A record with every field defined and unset; values (in field order,
        None for unset) are set into the first fields."""
        rec = Record.of_kinds(self.kinds)
        for i, v in enumerate(values):
            if v is not None:
                rec.set(i, v)
        return rec


def _type(name, count, *texts):
    ids = set()
    for t in texts:
        ids.update(t if isinstance(t, range) else (t,))
    return RecordType(name, count, frozenset(ids))


_PROGRAM_TEXTS = (range(5, 11), 13, 14)

RECORD_TYPES = {t.name: t for t in (
    _type("KELCTRLCLASS", 10, 3, 9),
    _type("KELCTRLURL", 13, 1, 6, 11, 12),
    _type("KELCTRLSW", 14, 2, 8, 12, 13),
    _type("KELSOFTWARE", 10, 2, 3, 4, 5, 6, 9),
    _type("KELPROGRAM", 15, *_PROGRAM_TEXTS),
    _type("KELPCSWINFO", 21, *_PROGRAM_TEXTS, 16, 17),
    _type("KELROOMSWINFO", 19, *_PROGRAM_TEXTS),
    _type("KELLIBQUERY", 2, 1),
    _type("KELSWINFOQUERY", 4, 3),
    _type("KELIDQUERY", 3, 2),
    _type("SITELISTQUERY", 3, 1),  # argument of the site list: number, text, number
    _type("KELRCNAVICLASS", 10, 2, 8, 9),
    _type("KELRCNAVI", 20, 1, 4, 5, 13, 14, 16, 17, 18, 19),
    _type("KELNAVICLASSQUERY", 5, 1, 4),
    _type("SITEUSAGEQUERY", 5, 3),  # argument of the site-usage requests: n, n, n, text, n
    _type("KELNAVIQUERY", 6, 1, 5),
    _type("KELSTATION", 12, 1, 2, 4, range(7, 12)),
    _type("STAPCINFO", 20, 1, 4, 6, 7, 9, 17, 18, 19),
    _type("STAUSERECORD", 16, 2, 3, 4, 15),
    _type("STAUSESTAT", 5),
    _type("STAUTILISATION", 1443),
    _type("VISITWEBREC", 12, 2, 3, 4),
    _type("KelCommError", 7, 1, 4, 5, 6),
)}


# ---- records ----

class Record:
    """A record: its fields in declared order."""

    def __init__(self, fields):
        self.fields = list(fields)

    @classmethod
    def of_kinds(cls, kinds: str) -> "Record":
        """n: number, t: text, x: a field that is not defined (flag word 0)."""
        fields = []
        for k in kinds:
            if k == "n":
                fields.append(Field.number())
            elif k == "t":
                fields.append(Field.text())
            elif k == "x":
                fields.append(Field(0, 0))
            else:
                raise ValueError(f"unknown field kind {k!r}")
        return cls(fields)

    def __len__(self):
        return len(self.fields)

    def __getitem__(self, i) -> Field:
        return self.fields[i]

    def set(self, i: int, value):
        """A number, a text (str: GBK with its zero) or raw bytes."""
        f = self.fields[i]
        if f.variable:
            f.set_bytes(value if isinstance(value, (bytes, bytearray)) else text_value(value))
        else:
            f.set_value(value)

    def values(self) -> list:
        return [f.get() for f in self.fields]

    def size(self) -> int:
        n = 4
        for f in self.fields:
            if not f.defined:
                continue
            n += 4
            if f.present and not f.locked:
                n += f.length if f.variable else 4
        return n

    def pack(self) -> bytes:
        out = bytearray(_WORD.pack(RECORD_MAGIC))
        for f in self.fields:
            if not f.defined:
                continue
            out += _WORD.pack(f.flags & 0xFFFFFFFF)
            if f.present and not f.locked:
                if f.variable:
                    out += (f.value or b"")[:f.length].ljust(f.length, b"\x00")
                else:
                    out += struct.pack("<i", f.value)
        assert len(out) == self.size()
        return bytes(out)

    def unpack(self, data: bytes, offset: int = 0, length: int | None = None) -> int:
        """Decodes one packed record from data[offset:offset + length]; the
        bytes consumed (at least 4), or 0 when the data is refused. On a refusal
        the fields decoded before the fault keep their new values."""
        end = len(data) if length is None else min(len(data), offset + length)
        if end - offset < 4 or _WORD.unpack_from(data, offset)[0] != RECORD_MAGIC:
            return 0
        pos = offset + 4
        for f in self.fields:
            if not f.defined:
                continue
            if pos + 4 > end:
                return 0
            word = _WORD.unpack_from(data, pos)[0]
            pos += 4
            if bool(word & VARIABLE) != f.variable:
                return 0
            follows = bool(word & PRESENT) and not (word & LOCKED)
            size = (word & LENGTH_MASK if f.variable else 4) if follows else 0
            if pos + size > end:
                return 0
            if f.variable:
                was_locked = f.locked
                f.free()
                if follows and not was_locked:
                    f.set_bytes(bytes(data[pos:pos + size]))
            else:
                f.clear_value()
                if follows and not f.locked:
                    f.set_value(struct.unpack_from("<i", data, pos)[0])
            pos += size
        return pos - offset

    def copy(self) -> "Record":
        return Record(Field(f.flags, f.value) for f in self.fields)


def pack_collection(records) -> bytes:
    records = list(records)
    return _WORD.pack(COLLECTION_MAGIC) + _WORD.pack(len(records)) + b"".join(r.pack() for r in records)


def unpack_collection(kinds: str, data: bytes) -> tuple[int, list[Record]]:
    """(bytes consumed, records); (0, []) when the collection is refused: fewer
    than 8 bytes, a wrong magic, a refused record or fewer records than the
    count. A count of 0 consumes 8 bytes whatever follows."""
    if len(data) < 8 or _WORD.unpack_from(data, 0)[0] != COLLECTION_MAGIC:
        return 0, []
    count = _WORD.unpack_from(data, 4)[0]
    if count == 0:
        return 8, []
    records = []
    pos = 8
    while pos < len(data):
        rec = Record.of_kinds(kinds)
        n = rec.unpack(data, pos)
        if n == 0:
            break
        records.append(rec)
        pos += n
        if len(records) == count:
            return pos, records
    return 0, []


def unpack_record(kinds: str, data: bytes) -> Record | None:
    """One record that must fill the data exactly (a request body); None when
    it is refused or followed by stray bytes."""
    rec = Record.of_kinds(kinds)
    n = rec.unpack(data)
    return rec if n and n == len(data) else None


def by_identifier(records, id_field: int = 0) -> dict:
    """Records keyed by an identifier field (0 when unset); of two with the same
    identifier the first one stays, as the console keeps them."""
    out = {}
    for rec in reversed(list(records)):
        out[rec[id_field].get() or 0] = rec
    return out


def error_reply(code: int, message: str, line: int = 0, file: str = "", module: str = "simserver",
                detail: str | None = None) -> bytes:
    """The packed error record of a failed reply: code, message, a reserved 0,
    source line, source file, module, detail (the message again by default)."""
    rec = RECORD_TYPES["KelCommError"].new(code, message, 0, line, file, module,
                                            message if detail is None else detail)
    return rec.pack()
