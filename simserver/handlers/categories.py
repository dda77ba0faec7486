"""Room kinds (机房类别) of the rooms area.

  0x220302 change room kind   ROOMKIND 68 -> status; 0x100000C when the number is unknown,
                              0x1000008 when the name is another kind's
  0x220303 delete room kind   68 (number, rest zero) -> status; 0x100000C when unknown
  0x220304 create room kind   ROOMKIND 68 -> status 0 + the stored 68;
                              0x100000D when the number is taken, 0x1000008 when the name is

The protocol has no request that lists the kinds; the console learns the
numbers the rooms carry (WRENPCROOM +56) and keeps what it creates or changes.
The machine-time kinds (0x2303xx) are the users area's.
"""

from __future__ import annotations

from simserver.handlers import Reply, Request, handler
from simserver.handlers.common import (
    STATUS_EMPTY, STATUS_EXISTS, STATUS_NO_DATA, STATUS_NUMBER_EXISTS, check, guarded, logged_on, unpack)
from simserver.records import INT32, Layout, Text

CHANGE_ROOM_KIND = 0x220302
DELETE_ROOM_KIND = 0x220303
CREATE_ROOM_KIND = 0x220304

ROOMKIND = Layout("ROOMKIND", 68, [("Number", INT32), ("KindName", Text(32)), ("Note", Text(32))])

SCHEMA = """
CREATE TABLE IF NOT EXISTS tblRoomKind (
    Number INTEGER PRIMARY KEY, KindName TEXT NOT NULL COLLATE NOCASE, Note TEXT NOT NULL DEFAULT ''
);
"""


def _record(req: Request) -> dict:
    check(len(req.data) == ROOMKIND.size)
    rec = unpack(ROOMKIND, req.data)
    check(1 <= rec["Number"] <= 999999999, why=f"number {rec['Number']}")
    return rec


def _known(db, number: int) -> bool:
    return bool(db.query("SELECT 1 FROM tblRoomKind WHERE Number = ?", (number,)))


@handler(CREATE_ROOM_KIND)
@guarded
def create_room_kind(req: Request) -> Reply:
    rec = _record(req)
    logged_on(req)
    check(rec["KindName"].strip() != "", STATUS_EMPTY, "empty name")
    check(not _known(req.db, rec["Number"]), STATUS_NUMBER_EXISTS, "number taken")
    taken = req.db.query("SELECT 1 FROM tblRoomKind WHERE KindName = ?", (rec["KindName"],))
    check(not taken, STATUS_EXISTS, "name taken")
    req.db.execute("INSERT INTO tblRoomKind(Number, KindName, Note) VALUES (?,?,?)",
                   (rec["Number"], rec["KindName"], rec["Note"]))
    return Reply(0, ROOMKIND.pack(rec))


@handler(CHANGE_ROOM_KIND)
@guarded
def change_room_kind(req: Request) -> Reply:
    rec = _record(req)
    logged_on(req)
    check(_known(req.db, rec["Number"]), STATUS_NO_DATA, "no such kind")
    check(rec["KindName"].strip() != "", STATUS_EMPTY, "empty name")
    taken = req.db.query("SELECT 1 FROM tblRoomKind WHERE KindName = ? AND Number <> ?",
                         (rec["KindName"], rec["Number"]))
    check(not taken, STATUS_EXISTS, "name of another kind")
    req.db.execute("UPDATE tblRoomKind SET KindName = ?, Note = ? WHERE Number = ?",
                   (rec["KindName"], rec["Note"], rec["Number"]))
    return Reply(0)


@handler(DELETE_ROOM_KIND)
@guarded
def delete_room_kind(req: Request) -> Reply:
    rec = _record(req)
    logged_on(req)
    check(_known(req.db, rec["Number"]), STATUS_NO_DATA, "no such kind")
    req.db.execute("DELETE FROM tblRoomKind WHERE Number = ?", (rec["Number"],))
    return Reply(0)


def demo(db):
    for number, name, note in ((1, "电子阅览室", "对外开放"), (2, "普通阅览室", "自习")):
        db.execute("INSERT OR IGNORE INTO tblRoomKind(Number, KindName, Note) VALUES (?,?,?)", (number, name, note))
