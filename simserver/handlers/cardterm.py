"""Card-terminal registry (module 0x2C) and the console's swipe login.

  0x2C0001 list      none -> count; count x CARDTERMREC 1656
  0x2C0002 create    CARDTERMREC 1656 -> status; on 0 the stored record
  0x2C0003 modify    CARDTERMREC 1656 -> status (computer name and rooms only)
  0x2C0004 delete    int32 id, operator[32] (36) -> status

Refused: everything before a logon; every change unless super; an empty or
taken computer name; a type other than 1, 2, 4, 8; a rooms text that is not
room ids and commas; an address outside 127.0.0.0/8 (0 = none), so that
nothing the simulator stores can lead a test off this computer.

The swipe (0x2D0002) of terminals and of the console's card desk lives in
terminal.py.
"""

from __future__ import annotations

import ipaddress
import re

from simserver.demo import loopback_address
from simserver.handlers import Reply, Request, handler
from simserver.handlers.common import (
    DELETEBODY, STATUS_EMPTY, STATUS_EXISTS, STATUS_NO_DATA, Refusal, check, check_operator, guarded, logged_on,
    next_id, require_super, unpack)
from simserver.records import INT32, UINT32, Layout, Raw, Text

LIST_TERMINALS = 0x2C0001
CREATE_TERMINAL = 0x2C0002
MODIFY_TERMINAL = 0x2C0003
DELETE_TERMINAL = 0x2C0004

SWIPE_LOGIN = 0x2D0002  # handled in terminal.py
STATUS_NO_USER = 0x100000E  # "用户不存在"

CARDTERMREC = Layout("CARDTERMREC", 1656, [
    ("TermID", INT32), ("TermType", INT32), ("FeeCoef", INT32), ("ComputerName", Text(32)),
    ("Reserved1", Raw(20)), ("Rooms", Text(1024)), ("SiteID", INT32), ("Reserved2", Raw(8)), ("IP", UINT32),
    ("Reserved3", Raw(552)),
])
CARDUSER_SIZE = 1192
TERM_TYPES = (1, 2, 4, 8)  # machines, seats, door control, power devices
MAX_FEE_COEF = 99999  # hundredths; the dialog takes at most six characters

SCHEMA = """
CREATE TABLE IF NOT EXISTS tblCardTerm (
    TermID INTEGER PRIMARY KEY,
    TermType INTEGER NOT NULL,
    FeeCoef INTEGER NOT NULL DEFAULT 100,
    ComputerName TEXT NOT NULL UNIQUE COLLATE NOCASE,
    Rooms TEXT NOT NULL DEFAULT '',     -- room ids, each followed by a comma
    SiteID INTEGER NOT NULL DEFAULT 0,
    IP INTEGER NOT NULL DEFAULT 0,      -- first dotted part in the high byte
    Reserved1 BLOB NOT NULL DEFAULT (zeroblob(20)),
    Reserved2 BLOB NOT NULL DEFAULT (zeroblob(8)),
    Reserved3 BLOB NOT NULL DEFAULT (zeroblob(552))
);
"""

_COLUMNS = ("TermID", "TermType", "FeeCoef", "ComputerName", "Rooms", "SiteID", "IP", "Reserved1", "Reserved2",
            "Reserved3")


def terminal_record(row) -> bytes:
    return CARDTERMREC.pack({c: row[c] for c in _COLUMNS})


def _checked(rec: dict) -> dict:
    rec["ComputerName"] = rec["ComputerName"].strip()
    check(rec["ComputerName"] != "", STATUS_EMPTY, "empty computer name")
    check(rec["TermType"] in TERM_TYPES, why=f"terminal type {rec['TermType']}")
    check(0 <= rec["FeeCoef"] <= MAX_FEE_COEF, why=f"fee coefficient {rec['FeeCoef']}")
    check(re.fullmatch(r"[0-9, ]*", rec["Rooms"]) is not None, why=f"rooms {rec['Rooms']!r}")
    check(rec["IP"] == 0 or ipaddress.IPv4Address(rec["IP"]).is_loopback,
          why=f"address {ipaddress.IPv4Address(rec['IP'])} is outside 127.0.0.0/8")
    return rec


def _name_taken(db, name: str, own_id: int) -> bool:
    return bool(db.query("SELECT 1 FROM tblCardTerm WHERE ComputerName = ? AND TermID <> ?", (name, own_id)))


def _find(db, term_id: int):
    rows = db.query("SELECT * FROM tblCardTerm WHERE TermID = ?", (term_id,))
    if not rows:
        raise Refusal(STATUS_NO_DATA, f"no terminal {term_id}")
    return rows[0]


@handler(LIST_TERMINALS)
@guarded
def list_terminals(req: Request) -> Reply:
    check(len(req.data) == 0)
    logged_on(req)
    rows = req.db.query("SELECT * FROM tblCardTerm ORDER BY TermID")
    return Reply(len(rows), b"".join(terminal_record(r) for r in rows))


@handler(CREATE_TERMINAL)
@guarded
def create_terminal(req: Request) -> Reply:
    check(len(req.data) == CARDTERMREC.size)
    rec = _checked(unpack(CARDTERMREC, req.data))
    require_super(req)
    with req.db.transaction() as db:
        if _name_taken(db, rec["ComputerName"], -1):
            raise Refusal(STATUS_EXISTS, f"{rec['ComputerName']!r} exists")
        rec["TermID"] = next_id(db, "tblCardTerm", "TermID")
        db.execute(f"INSERT INTO tblCardTerm({', '.join(_COLUMNS)}) VALUES ({', '.join('?' for _ in _COLUMNS)})",
                   tuple(rec[c] for c in _COLUMNS))
    return Reply(0, terminal_record(_find(req.db, rec["TermID"])))


@handler(MODIFY_TERMINAL)
@guarded
def modify_terminal(req: Request) -> Reply:
    check(len(req.data) == CARDTERMREC.size)
    rec = _checked(unpack(CARDTERMREC, req.data))
    require_super(req)
    with req.db.transaction() as db:
        _find(db, rec["TermID"])
        if _name_taken(db, rec["ComputerName"], rec["TermID"]):
            raise Refusal(STATUS_EXISTS, f"{rec['ComputerName']!r} exists")
        db.execute("UPDATE tblCardTerm SET ComputerName = ?, Rooms = ? WHERE TermID = ?",
                   (rec["ComputerName"], rec["Rooms"], rec["TermID"]))
    return Reply(0)


@handler(DELETE_TERMINAL)
@guarded
def delete_terminal(req: Request) -> Reply:
    check(len(req.data) == DELETEBODY.size)
    body = unpack(DELETEBODY, req.data)
    me = require_super(req)
    check_operator(me, body["Operator"])
    _find(req.db, body["ID"])
    req.db.execute("DELETE FROM tblCardTerm WHERE TermID = ?", (body["ID"],))
    return Reply(0)


def demo(db):
    terminals = [
        (1, 1, 100, "ENTRANCE-A", "1,2,", loopback_address(201)),
        (2, 2, 150, "ENTRANCE-B", "3,", loopback_address(202)),
        (3, 4, 100, "DOOR-101", "1,", loopback_address(203)),
        (4, 8, 100, "POWER-1", "", 0),
    ]
    for term_id, kind, coef, name, rooms, ip in terminals:
        number = int(ipaddress.IPv4Address(ip)) if ip else 0
        db.execute("INSERT OR REPLACE INTO tblCardTerm(TermID, TermType, FeeCoef, ComputerName, Rooms, SiteID, IP)"
                   " VALUES (?, ?, ?, ?, ?, 0, ?)", (term_id, kind, coef, name, rooms, number))
