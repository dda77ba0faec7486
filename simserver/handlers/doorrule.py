"""Door access rules (requests 0x220202 to 0x220204; DOORRULE, 100 bytes).

  0x220202 modify   DOORRULE -> status (the whole rule, by its number)
  0x220203 delete   DOORRULE with only the number set -> status
  0x220204 create   DOORRULE -> status; on 0 the stored rule

No request lists the rules: the console knows the rules it created or changed
since it started; the table keeps them all.

Refused: everything before a logon; every change unless super; a number
outside 1 to 999999, or taken on create; a priority outside 1 to 5, a
restriction outside 0 to 2, a room kind outside 0 to 10, a negative
identity, department or class, an entry time that is no hour * 100 + minute.
"""

from __future__ import annotations

from simserver.handlers import Reply, Request, handler
from simserver.handlers.common import (
    STATUS_NO_DATA, STATUS_NUMBER_EXISTS, Refusal, check, guarded, is_daytime, require_super, unpack)
from simserver.records import INT32, Layout, Text

MODIFY_RULE = 0x220202
DELETE_RULE = 0x220203
CREATE_RULE = 0x220204

DOORRULE = Layout("DOORRULE", 100, [
    ("RuleNo", INT32), ("RuleName", Text(32)), ("IdentType", INT32), ("Department", INT32), ("RoomKind", INT32),
    ("CourseClass", INT32), ("Priority", INT32), ("Restriction", INT32), ("EarliestTime", INT32),
    ("LatestTime", INT32), ("Description", Text(32)),
])
_COLUMNS = [n for n, _ in DOORRULE.fields]

SCHEMA = """
CREATE TABLE IF NOT EXISTS tblDoorRule (
    RuleNo INTEGER PRIMARY KEY CHECK (RuleNo BETWEEN 1 AND 999999),
    RuleName TEXT NOT NULL DEFAULT '',
    IdentType INTEGER NOT NULL DEFAULT 0,     -- 0 = any
    Department INTEGER NOT NULL DEFAULT 0,    -- administrative class group, 0 = any
    RoomKind INTEGER NOT NULL DEFAULT 0,      -- category 1 to 10, 0 = any
    CourseClass INTEGER NOT NULL DEFAULT 0,   -- nonzero: the members of that class
    Priority INTEGER NOT NULL DEFAULT 1,
    Restriction INTEGER NOT NULL DEFAULT 0,
    EarliestTime INTEGER NOT NULL,            -- hour * 100 + minute
    LatestTime INTEGER NOT NULL,
    Description TEXT NOT NULL DEFAULT ''
);
"""


def rule_record(row) -> bytes:
    return DOORRULE.pack({c: row[c] for c in _COLUMNS})


def _checked(rec: dict) -> dict:
    check(1 <= rec["RuleNo"] <= 999999, why=f"rule number {rec['RuleNo']}")
    check(1 <= rec["Priority"] <= 5, why=f"priority {rec['Priority']}")
    check(rec["Restriction"] in (0, 1, 2), why=f"restriction {rec['Restriction']}")
    check(0 <= rec["RoomKind"] <= 10, why=f"room kind {rec['RoomKind']}")
    check(min(rec["IdentType"], rec["Department"], rec["CourseClass"]) >= 0, why="negative identity or class")
    check(is_daytime(rec["EarliestTime"]) and is_daytime(rec["LatestTime"]), why="entry times")
    return rec


def _exists(db, number: int) -> bool:
    return bool(db.query("SELECT 1 FROM tblDoorRule WHERE RuleNo = ?", (number,)))


def _store(db, rec: dict):
    db.execute(f"INSERT OR REPLACE INTO tblDoorRule({', '.join(_COLUMNS)}) VALUES ({', '.join('?' for _ in _COLUMNS)})",
               tuple(rec[c] for c in _COLUMNS))


@handler(CREATE_RULE)
@guarded
def create_rule(req: Request) -> Reply:
    check(len(req.data) == DOORRULE.size)
    rec = _checked(unpack(DOORRULE, req.data))
    require_super(req)
    with req.db.transaction() as db:
        if _exists(db, rec["RuleNo"]):
            raise Refusal(STATUS_NUMBER_EXISTS, f"rule {rec['RuleNo']} exists")
        _store(db, rec)
    return Reply(0, rule_record(req.db.query("SELECT * FROM tblDoorRule WHERE RuleNo = ?", (rec["RuleNo"],))[0]))


@handler(MODIFY_RULE)
@guarded
def modify_rule(req: Request) -> Reply:
    check(len(req.data) == DOORRULE.size)
    rec = _checked(unpack(DOORRULE, req.data))
    require_super(req)
    with req.db.transaction() as db:
        if not _exists(db, rec["RuleNo"]):
            raise Refusal(STATUS_NO_DATA, f"no rule {rec['RuleNo']}")
        _store(db, rec)
    return Reply(0)


@handler(DELETE_RULE)
@guarded
def delete_rule(req: Request) -> Reply:
    check(len(req.data) == DOORRULE.size)
    number = int.from_bytes(req.data[0:4], "little", signed=True)
    require_super(req)
    if not _exists(req.db, number):
        raise Refusal(STATUS_NO_DATA, f"no rule {number}")
    req.db.execute("DELETE FROM tblDoorRule WHERE RuleNo = ?", (number,))
    return Reply(0)


def demo(db):
    rules = [
        dict(RuleNo=1, RuleName="学生日间", IdentType=0, Department=0, RoomKind=0, CourseClass=0, Priority=3,
             Restriction=0, EarliestTime=730, LatestTime=2130, Description="学生日间进入"),
        dict(RuleNo=2, RuleName="课程班专用", IdentType=0, Department=0, RoomKind=2, CourseClass=1, Priority=1,
             Restriction=2, EarliestTime=1400, LatestTime=1705, Description="课程班成员刷卡"),
        dict(RuleNo=3, RuleName="夜间陪同", IdentType=0, Department=0, RoomKind=0, CourseClass=0, Priority=5,
             Restriction=1, EarliestTime=2130, LatestTime=2300, Description="需管理员陪同"),
    ]
    for r in rules:
        _store(db, r)
