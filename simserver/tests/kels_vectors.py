"""Reader of the codec's golden vectors (tests/data/kels/vectors.txt), which the
C++ codec tests read too. The format is described at the top of the file."""

from __future__ import annotations

import os
import re
from dataclasses import dataclass

VECTORS = os.path.join(os.path.dirname(__file__), "..", "..", "tests", "data", "kels", "vectors.txt")


@dataclass
class Vector:
    op: str
    name: str
    kinds: str
    fields: list = None  # pack, unpack: one value per field
    data: bytes = b""
    consumed: int = 0
    records: list = None  # collection: a list of field lists
    line: int = 0


def expand_kinds(text: str) -> str:
    out = []
    for letter, count in re.findall(r"([ntx])(\d*)", text.strip()):
        out.append(letter * (int(count) if count else 1))
    if "".join(re.findall(r"[ntx]\d*", text.strip())) != text.strip():
        raise ValueError(f"bad kinds {text!r}")
    return "".join(out)


def parse_value(token: str):
    """None for unset, an int, or the bytes a variable field holds."""
    if token == "-":
        return None
    if token.startswith("'") and token.endswith("'") and len(token) >= 2:
        return token[1:-1].encode("ascii") + b"\x00"
    if token.startswith("x:"):
        return bytes.fromhex(token[2:])
    return int(token, 0)


def parse_fields(text: str) -> list:
    return [parse_value(t) for t in text.split()]


def load(path: str = VECTORS) -> list[Vector]:
    out = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, start=1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            cols = [c.strip() for c in line.split("|")]
            op, name, kinds = cols[0], cols[1], expand_kinds(cols[2])
            v = Vector(op, name, kinds, line=number)
            if op == "type":
                pass
            elif op == "pack":
                v.fields, v.data = parse_fields(cols[3]), bytes.fromhex(cols[4])
            elif op == "unpack":
                v.data, v.consumed = bytes.fromhex(cols[3]), int(cols[4])
                v.fields = parse_fields(cols[5]) if len(cols) > 5 else []
            elif op == "collection":
                v.data, v.consumed = bytes.fromhex(cols[3]), int(cols[4])
                body = cols[5] if len(cols) > 5 else ""
                v.records = [parse_fields(r) for r in body.split(";")] if body.strip() else []
            else:
                raise ValueError(f"line {number}: unknown operation {op!r}")
            out.append(v)
    return out
