"""Users swiped in at card terminals and the console's card desk.

  0x2E0001 list        none -> count; count x CARDUSER 1192
  0x2E0002 one off     CARDUSER 1192 -> status (the record with its card
                       number leaves the list)
  0x2E0003 all off     none -> status
  0x2D0010 extend      logon[32], int32 minutes, zero (100) -> status; a
                       refusal carries a 100-byte record with its text at +36
  0x2D0001 register    56 bytes, the computer name at +12 -> status 0 and the
                       1720-byte registration record of the terminal with that
                       name (its id, type, coefficient, room names, the
                       server's time); 0x100000C for a name not registered

The swiped-in users live in tblCardUser, one row per card number with the
record as the terminal sent it. Every change is pushed to the logged-on
consoles in the family 0x2E0000 (0x2E0002 with the record that left, 0x2E0003
for all, 0x2E0001 with a record that changed), which the console takes
without effect.

The registration is the terminal's request as well: this handler is a
fallback that an area answering 0x2D0001 itself replaces, whatever their order
in AREAS.
"""

from __future__ import annotations

import datetime
import struct

from simserver.handlers import REGISTRY, Reply, Request, handler
from simserver.handlers.common import (
    STATUS_BAD_PACKET, STATUS_NO_DATA, Refusal, check, guarded, logged_on, push_logged_on)
from simserver.records import INT32, Layout, Raw, Text, field_text, gbk_field

LIST_USERS = 0x2E0001
FORCE_OFF = 0x2E0002
FORCE_ALL_OFF = 0x2E0003
EXTEND = 0x2D0010
REGISTER = 0x2D0001

CARDUSER = Layout("CARDUSER", 1192, [
    ("UserID", INT32), ("Identity", INT32), ("Account", INT32), ("Sex", INT32), ("Reserved16", Raw(16)),
    ("Birthday", INT32), ("Reserved36", Raw(12)), ("CardKind", Text(32)), ("LogonName", Text(32)),
    ("CardNo", Text(20)), ("TrueName", Text(32)), ("IDNumber", Text(32)), ("Texts", Raw(400)),
    ("TermID", INT32), ("TermType", INT32), ("TermWord", INT32), ("Result", INT32), ("SessionID", INT32),
    ("Reserved616", INT32), ("LeftToday", INT32), ("Reserved624", INT32), ("Used", INT32), ("LeftSession", INT32),
    ("Reserved636", INT32), ("SwipeTime", INT32), ("Reserved644", INT32), ("LogonTime", INT32),
    ("Reserved652", INT32), ("UserWord", INT32), ("RoomID", INT32), ("MachineID", INT32), ("MachineNo", INT32),
    ("Reserved672", INT32), ("Message", Text(512)), ("CardWritten", INT32),
])
EXTENDBODY = Layout("EXTENDBODY", 100, [("LogonName", Text(32)), ("Minutes", INT32), ("Message", Text(64))])
REGBODY_SIZE = 56
REGRECORD_SIZE = 1720
MAX_EXTEND_MINUTES = 1440

SCHEMA = """
CREATE TABLE IF NOT EXISTS tblCardUser (
    CardNo TEXT PRIMARY KEY COLLATE NOCASE,
    LogonName TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    RoomID INTEGER NOT NULL DEFAULT 0,
    Record BLOB NOT NULL               -- the 1192-byte CARDUSER
);
"""


def _card_no(record: bytes) -> str:
    return field_text(record[112:132], False)


def store_card_user(db, record: bytes) -> None:
    """Puts a swiped-in user into the list (replacing one with its card number)."""
    rec = CARDUSER.unpack(record, False)
    db.execute("INSERT OR REPLACE INTO tblCardUser(CardNo, LogonName, RoomID, Record) VALUES (?, ?, ?, ?)",
               (rec["CardNo"], rec["LogonName"], rec["RoomID"], bytes(record)))


@handler(LIST_USERS)
@guarded
def list_users(req: Request) -> Reply:
    check(len(req.data) == 0)
    logged_on(req)
    rows = req.db.query("SELECT Record FROM tblCardUser ORDER BY RoomID, CardNo")
    return Reply(len(rows), b"".join(bytes(r["Record"]) for r in rows))


@handler(FORCE_OFF)
@guarded
def force_off(req: Request) -> Reply:
    check(len(req.data) == CARDUSER.size)
    logged_on(req)
    card_no = _card_no(req.data)
    check(card_no != "", why="no card number")
    rows = req.db.query("SELECT Record FROM tblCardUser WHERE CardNo = ?", (card_no,))
    if not rows:
        raise Refusal(STATUS_NO_DATA, f"{card_no!r} is not swiped in")
    req.db.execute("DELETE FROM tblCardUser WHERE CardNo = ?", (card_no,))
    push_logged_on(req, FORCE_OFF, bytes(rows[0]["Record"]))
    return Reply(0)


@handler(FORCE_ALL_OFF)
@guarded
def force_all_off(req: Request) -> Reply:
    check(len(req.data) == 0)
    logged_on(req)
    req.db.execute("DELETE FROM tblCardUser")
    push_logged_on(req, FORCE_ALL_OFF, b"")
    return Reply(0)


def _extend_refused(status: int, text: str) -> Reply:
    return Reply(status, EXTENDBODY.pack(Message=text))


@handler(EXTEND)
@guarded
def extend(req: Request) -> Reply:
    check(len(req.data) == EXTENDBODY.size)
    logged_on(req)
    body = EXTENDBODY.unpack(req.data, False)
    if not 0 < body["Minutes"] <= MAX_EXTEND_MINUTES:
        return _extend_refused(STATUS_BAD_PACKET, "续时分钟数不正确")
    rows = req.db.query("SELECT Record FROM tblCardUser WHERE LogonName = ? AND LogonName <> ''",
                        (body["LogonName"],))
    if not rows:
        return _extend_refused(STATUS_NO_DATA, "该用户没有刷卡上机")
    rec = CARDUSER.unpack(bytes(rows[0]["Record"]), False)
    rec["LeftSession"] = max(rec["LeftSession"], 0) + body["Minutes"]
    record = CARDUSER.pack(rec)
    store_card_user(req.db, record)
    push_logged_on(req, LIST_USERS, record)
    return Reply(0)


def _system_time(now: datetime.datetime) -> bytes:
    return struct.pack("<8H", now.year, now.month, (now.isoweekday() % 7), now.day, now.hour, now.minute,
                       now.second, now.microsecond // 1000)


def registration_record(db, terminal) -> bytes:
    """The 1720-byte record of a registered terminal."""
    ids = [int(p) for p in terminal["Rooms"].replace(" ", "").split(",") if p]
    names = []
    for room_id in ids:
        rows = db.query("SELECT RoomName FROM tblRoom WHERE RoomID = ?", (room_id,)) if _has_rooms(db) else []
        if rows:
            names.append(rows[0]["RoomName"])
    head = struct.pack("<3i", terminal["TermID"], terminal["TermType"], terminal["FeeCoef"]) + bytes(52)
    record = head + gbk_field(" ".join(names), 1596) + _system_time(datetime.datetime.now()) + bytes(12)
    record += struct.pack("<i", 0) + bytes(28)
    assert len(record) == REGRECORD_SIZE
    return record


def _has_rooms(db) -> bool:
    return bool(db.query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'tblRoom'"))


@guarded
def register_terminal(req: Request) -> Reply:
    check(len(req.data) == REGBODY_SIZE)
    logged_on(req)
    name = field_text(req.data[12:28], False).strip()
    check(name != "", why="no computer name")
    rows = req.db.query("SELECT * FROM tblCardTerm WHERE ComputerName = ?", (name,))
    if not rows:
        raise Refusal(STATUS_NO_DATA, f"{name!r} is no card terminal")
    return Reply(0, registration_record(req.db, rows[0]))


# The terminal's area answers the registration itself when it comes, before or
# after this module.
register_terminal.fallback = True
if REGISTER not in REGISTRY:
    handler(REGISTER)(register_terminal)


def demo_card_user(db, user_id: int, room_id: int, machine_no: int, swipe: int, logon: int, left: int) -> bytes:
    user = db.query("SELECT * FROM tblUser WHERE UserID = ?", (user_id,))[0]
    return CARDUSER.pack(
        UserID=user_id, Identity=user["Identity"], Sex=user["Sex"], CardKind="学生证", LogonName=user["LogonName"],
        CardNo=user["CardNo"], TrueName=user["TrueName"], IDNumber=user["IDNumber"], TermID=1, TermType=1,
        LeftToday=left, Used=(logon and 25), LeftSession=min(left, 120), SwipeTime=swipe, LogonTime=logon,
        RoomID=room_id, MachineNo=machine_no if logon else 0)


def demo(db):
    # Five users swiped in at the entrances: three at a machine, two waiting.
    base = 1767232800  # 2026-01-01 02:00 UTC
    for user_id, room_id, machine_no, logged in [(2, 1, 3, True), (3, 1, 5, True), (4, 1, 0, False),
                                                 (53, 2, 7, True), (54, 2, 0, False)]:
        swipe = base + user_id * 60
        store_card_user(db, demo_card_user(db, user_id, room_id, machine_no, swipe,
                                           swipe + 120 if logged else 0, 2000 if user_id == 3 else 180))
