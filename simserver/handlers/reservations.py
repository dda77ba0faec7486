"""Reservations and courses (modules 0x27, 0x28 and the history text of 0x29).

  0x270001 reservations    condition text + NUL -> count x PRECONTRACTREC 156
                           (the four forms the console writes:
                            " PreDate >= a AND PreDate <= b",
                            " PreDate>=a AND PreDate<=b ",
                            " PreDate=d AND EndTime >= b AND BeginTime <= e",
                            " TeacherID=t AND PreDate>=a AND PreDate<=b ORDER BY PreDate,BeginTime";
                            read by a pattern, never run as SQL)
  0x270002 change          156 -> status; 0x1000018 when it conflicts
  0x270003 create          156 (id 0) -> status; on 0 the stored 156
  0x270004 delete          {id, operator} 36 -> status
  0x270006 control options none -> count x PRECTRLOPTION 72
  0x290003 usage history   SQL text + NUL over tblClassUsed (the query area's table of lessons held)
                           -> count x CLASSUSEDROW 320
  0x280001 courses         none -> count x COURSEREC 196
  0x280002 change course   196 -> status
  0x280003 create course   196 (id 0) -> status; on 0 the stored 196
  0x280004 delete course   {id, operator} 36 -> status

A reservation books machines named by a machine-series text ("101",
"101:1-20;102:5"). Two reservations conflict when they share a date, their
times overlap (touching ends do not) and their series share a machine; the
later one is refused with 0x1000018. A change, create or delete is pushed to
the other logged-on consoles as 0x270002, 0x270003 or 0x270004 with the
stored record; course changes likewise as 0x280002..0x280004. A new term
(0x2B0004) removes every pending reservation and pushes 0x270005 with each
removed record to every logged-on console.

With --demo a term of weekly reservations for the demo rooms and classes is
stored; the ones before DEMO_HISTORY_BEFORE are history rows of tblClassUsed.
"""

from __future__ import annotations

import datetime
import re
import struct

from simserver import sqlquery
from simserver.handlers import Reply, Request, handler
from simserver.handlers.common import (DELETEBODY, STATUS_BAD_PACKET, STATUS_DB_FAILED, STATUS_EMPTY, STATUS_EXISTS,
                                       STATUS_NO_DATA, Refusal, check, check_operator, guarded, is_date, logged_on,
                                       next_id, unpack)
from simserver.records import INT32, UINT32, Layout, Raw, Text

LIST = 0x270001
CHANGE = 0x270002
CREATE = 0x270003
DELETE = 0x270004
REMOVED = 0x270005
OPTIONS = 0x270006
HISTORY = 0x290003
COURSES = 0x280001
COURSE_CHANGE = 0x280002
COURSE_CREATE = 0x280003
COURSE_DELETE = 0x280004

STATUS_CONFLICT = 0x1000018

PRECONTRACTREC = Layout("PRECONTRACTREC", 156, [
    ("ID", INT32), ("ClassID", INT32), ("CourseID", INT32), ("TeacherID", INT32), ("Kept16", Raw(32)),
    ("PreDate", INT32), ("BeginTime", INT32), ("EndTime", INT32), ("BeginSec", INT32), ("EndSec", INT32),
    ("AdminID", INT32), ("Fee", INT32), ("State", INT32), ("Kind", UINT32), ("Flags", UINT32), ("Kept88", INT32),
    ("PCNo", Text(32)), ("Memo", Text(32)),
])
PRECTRLOPTION = Layout("PRECTRLOPTION", 72, [("ID", INT32), ("Type", INT32), ("Name", Text(64))])
CLASSUSEDROW = Layout("CLASSUSEDROW", 320, [
    ("ClassName", Text(64)), ("CourseName", Text(64)), ("PreDate", INT32), ("BeginTime", INT32), ("EndTime", INT32),
    ("BeginSec", INT32), ("EndSec", INT32), ("TotalFee", INT32), ("Kind", INT32), ("NoLogon", INT32),
    ("AdminName", Text(32)), ("PCNo", Text(32)), ("Memo", Text(32)), ("TeacherTrueName", Text(32)),
    ("RoomName", Text(32)),
])
COURSEREC = Layout("COURSEREC", 196, [
    ("ID", INT32), ("Code", Text(64)), ("Name", Text(92)), ("Lessons", INT32), ("Note", Text(32)),
])
HISTORY_SELECT = ["ClassName", "CourseName", "PreDate", "BeginTime", "EndTime", "BeginSec", "EndSec", "TotalFee",
                  "Kind", "NoLogon", "AdminName", "PCNo", "Memo", "TeacherTrueName", "RoomName"]

SCHEMA = """
CREATE TABLE IF NOT EXISTS tblPrecontract (
    PreID INTEGER PRIMARY KEY, ClassID INTEGER NOT NULL, CourseID INTEGER NOT NULL DEFAULT 0,
    TeacherID INTEGER NOT NULL DEFAULT 0, PreDate INTEGER NOT NULL, BeginTime INTEGER NOT NULL,
    EndTime INTEGER NOT NULL, BeginSec INTEGER NOT NULL, EndSec INTEGER NOT NULL, AdminID INTEGER NOT NULL,
    Fee INTEGER NOT NULL DEFAULT 0, State INTEGER NOT NULL DEFAULT 0, Kind INTEGER NOT NULL, Flags INTEGER NOT NULL,
    PCNo TEXT NOT NULL, Memo TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ixPrecontractDate ON tblPrecontract(PreDate);
CREATE TABLE IF NOT EXISTS tblPreCtrlOption (
    OptionID INTEGER PRIMARY KEY, OptionType INTEGER NOT NULL, OptionName TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS tblCourse (
    CourseID INTEGER PRIMARY KEY, CourseCode TEXT NOT NULL DEFAULT '', CourseName TEXT NOT NULL UNIQUE COLLATE NOCASE,
    Lessons INTEGER NOT NULL DEFAULT 0, Note TEXT NOT NULL DEFAULT ''
);
"""

# ---- machine series ----

_NUMBER = re.compile(r"[0-9]{0,4}")


def parse_series(text: str):
    """[(room, first, last)] of a machine-series text (a whole room is 0..9999),
    or None when the text is not one."""
    if not text:
        return None
    entries = []
    pieces = text.split(";")
    if pieces[-1] == "":
        pieces.pop()
    for piece in pieces:
        room, colon, machines = piece.partition(":")
        if not room or not _NUMBER.fullmatch(room):
            return None
        if not colon:
            entries.append((int(room), 0, 9999))
            continue
        first, dash, last = machines.partition("-")
        if not _NUMBER.fullmatch(first) or not _NUMBER.fullmatch(last if dash else first):
            return None
        a = int(first or 0)
        b = int((last if dash else first) or 0)
        if b < a:
            return None
        entries.append((int(room), a, b))
    return entries


def series_machines(db, text: str):
    """The machine ids a series books; Refusal when it names a room that does
    not exist or no machine."""
    entries = parse_series(text)
    check(entries is not None, STATUS_BAD_PACKET, f"series {text!r}")
    ids = set()
    for room, first, last in entries:
        rows = db.query("SELECT RoomID FROM tblRoom WHERE RoomNo = ?", (room,))
        check(bool(rows), STATUS_NO_DATA, f"no room {room}")
        for m in db.query("SELECT MachineID FROM tblMachine WHERE RoomID = ? AND MachineNo BETWEEN ? AND ?",
                          (rows[0]["RoomID"], first, last)):
            ids.add(m["MachineID"])
    check(bool(ids), STATUS_BAD_PACKET, f"series {text!r} names no machine")
    return ids


# ---- the condition texts ----

_RANGE_FORMS = (re.compile(r"^ PreDate >= (-?\d{1,9}) AND PreDate <= (-?\d{1,9})$"),
                re.compile(r"^ PreDate>=(-?\d{1,9}) AND PreDate<=(-?\d{1,9}) $"))
_WINDOW_FORM = re.compile(r"^ PreDate=(-?\d{1,9}) AND EndTime >= (-?\d{1,9}) AND BeginTime <= (-?\d{1,9})$")
# The teacher table of the queries: one teacher's reservations of a period.
_TEACHER_FORM = re.compile(r"^ TeacherID=(-?\d{1,9}) AND PreDate>=(-?\d{1,9}) AND PreDate<=(-?\d{1,9})"
                           r" ORDER BY PreDate,BeginTime$")


def condition_query(text: str):
    """The SELECT and its parameters for one of the console's condition texts."""
    for form in _RANGE_FORMS:
        m = form.match(text)
        if m:
            return ("SELECT * FROM tblPrecontract WHERE PreDate >= ? AND PreDate <= ? ORDER BY PreDate, BeginTime, PreID",
                    (int(m.group(1)), int(m.group(2))))
    m = _TEACHER_FORM.match(text)
    if m:
        return ("SELECT * FROM tblPrecontract WHERE TeacherID = ? AND PreDate >= ? AND PreDate <= ?"
                " ORDER BY PreDate, BeginTime, PreID", tuple(int(g) for g in m.groups()))
    m = _WINDOW_FORM.match(text)
    if m:
        return ("SELECT * FROM tblPrecontract WHERE PreDate = ? AND EndTime >= ? AND BeginTime <= ?"
                " ORDER BY BeginTime, PreID", tuple(int(g) for g in m.groups()))
    raise Refusal(STATUS_DB_FAILED, f"condition {text!r}")


def decode_condition(body: bytes) -> str:
    check(len(body) >= 1 and body[-1] == 0 and b"\x00" not in body[:-1] and len(body) <= 1024, STATUS_BAD_PACKET)
    try:
        return body[:-1].decode("ascii")
    except UnicodeDecodeError:
        raise Refusal(STATUS_BAD_PACKET, "condition not ASCII") from None


# ---- records ----

_COLUMNS = ["ClassID", "CourseID", "TeacherID", "PreDate", "BeginTime", "EndTime", "BeginSec", "EndSec", "AdminID",
            "Fee", "State", "Kind", "Flags", "PCNo", "Memo"]


def pack_row(row) -> bytes:
    return PRECONTRACTREC.pack({"ID": row["PreID"], **{c: row[c] for c in _COLUMNS}})


def _unpack_record(data: bytes) -> dict:
    check(len(data) == PRECONTRACTREC.size, STATUS_BAD_PACKET, f"{len(data)} bytes")
    rec = unpack(PRECONTRACTREC, data)
    check(is_date(rec["PreDate"]), why=f"date {rec['PreDate']}")
    check(0 <= rec["BeginTime"] < rec["EndTime"] <= 24 * 60, why="times")
    check(rec["Kind"] & 3 in (1, 2), why=f"kind {rec['Kind']:#x}")
    check(rec["ClassID"] != 0, why="class 0")
    return rec


def _conflict(db, rec: dict, own_id: int):
    mine = series_machines(db, rec["PCNo"])
    for other in db.query("SELECT PreID, PCNo FROM tblPrecontract WHERE PreDate = ? AND BeginTime < ? AND EndTime > ?"
                          " AND PreID != ?", (rec["PreDate"], rec["EndTime"], rec["BeginTime"], own_id)):
        try:
            theirs = series_machines(db, other["PCNo"])
        except Refusal:
            continue
        if mine & theirs:
            raise Refusal(STATUS_CONFLICT, f"machines taken by reservation {other['PreID']}")


def _store(db, pre_id: int, rec: dict):
    db.execute("INSERT OR REPLACE INTO tblPrecontract(PreID, " + ", ".join(_COLUMNS) + ") VALUES (?"
               + ", ?" * len(_COLUMNS) + ")", (pre_id, *(rec[c] for c in _COLUMNS)))


def push_others(req: Request, code: int, data: bytes) -> int:
    """Pushes to every other logged-on console; how many."""
    if req.server is None:
        return 0
    sessions = [s for s in req.server.sessions()
                if s is not req.session and getattr(s, "admin_id", None) is not None]
    for s in sessions:
        s.push(code, data)
    return len(sessions)


@handler(LIST)
@guarded
def list_reservations(req: Request) -> Reply:
    logged_on(req)
    sql, params = condition_query(decode_condition(req.data))
    rows = req.db.query(sql, params)
    return Reply(len(rows), b"".join(pack_row(r) for r in rows))


STATE_MACHINE = 256  # a one-machine reservation of the rooms view: the machine's id in the id field


def _machine_series(db, data: bytes) -> bytes:
    """A one-machine reservation names its machine by id: its series is written
    from the machine's room and number."""
    if len(data) != PRECONTRACTREC.size:
        return data
    rec = PRECONTRACTREC.unpack(data, strict=False)
    if rec["State"] != STATE_MACHINE:
        return data
    rows = db.query("SELECT r.RoomNo, m.MachineNo FROM tblMachine m JOIN tblRoom r ON r.RoomID = m.RoomID"
                    " WHERE m.MachineID = ?", (rec["ID"],))
    check(bool(rows), STATUS_NO_DATA, f"no machine {rec['ID']}")
    rec["PCNo"] = f"{rows[0]['RoomNo']}:{rows[0]['MachineNo']}"
    rec["ID"] = 0
    return PRECONTRACTREC.pack(rec)


@handler(CREATE)
@guarded
def create_reservation(req: Request) -> Reply:
    admin = logged_on(req)
    rec = _unpack_record(_machine_series(req.db, req.data))
    with req.db.transaction():
        _conflict(req.db, rec, 0)
        pre_id = next_id(req.db, "tblPrecontract", "PreID")
        rec["AdminID"] = admin["AdminID"]
        _store(req.db, pre_id, rec)
        stored = pack_row(req.db.query("SELECT * FROM tblPrecontract WHERE PreID = ?", (pre_id,))[0])
    push_others(req, CREATE, stored)
    return Reply(0, stored)


@handler(CHANGE)
@guarded
def change_reservation(req: Request) -> Reply:
    logged_on(req)
    rec = _unpack_record(req.data)
    with req.db.transaction():
        old = req.db.query("SELECT * FROM tblPrecontract WHERE PreID = ?", (rec["ID"],))
        check(bool(old) and rec["ID"] > 0, STATUS_NO_DATA, f"no reservation {rec['ID']}")
        _conflict(req.db, rec, rec["ID"])
        rec["AdminID"] = old[0]["AdminID"]
        _store(req.db, rec["ID"], rec)
        stored = pack_row(req.db.query("SELECT * FROM tblPrecontract WHERE PreID = ?", (rec["ID"],))[0])
    push_others(req, CHANGE, stored)
    return Reply(0)


def _delete_body(req: Request) -> dict:
    """The {id, operator} of a delete; the operator must be the one logged on."""
    admin = logged_on(req)
    check(len(req.data) == DELETEBODY.size)
    body = unpack(DELETEBODY, req.data)
    check_operator(admin, body["Operator"])
    return body


@handler(DELETE)
@guarded
def delete_reservation(req: Request) -> Reply:
    body = _delete_body(req)
    rows = req.db.query("SELECT * FROM tblPrecontract WHERE PreID = ?", (body["ID"],))
    check(bool(rows), STATUS_NO_DATA, f"no reservation {body['ID']}")
    req.db.execute("DELETE FROM tblPrecontract WHERE PreID = ?", (body["ID"],))
    push_others(req, DELETE, pack_row(rows[0]))
    return Reply(0)


@handler(OPTIONS)
@guarded
def control_options(req: Request) -> Reply:
    logged_on(req)
    rows = req.db.query("SELECT * FROM tblPreCtrlOption ORDER BY OptionID")
    return Reply(len(rows), b"".join(PRECTRLOPTION.pack(ID=r["OptionID"], Type=r["OptionType"], Name=r["OptionName"])
                                     for r in rows))


@handler(HISTORY)
@guarded
def usage_history(req: Request) -> Reply:
    logged_on(req)
    try:
        rows = sqlquery.run_readonly(req.db, sqlquery.decode_sql(req.data), ("tblClassUsed",))
    except sqlquery.QueryRefused as exc:
        raise Refusal(STATUS_DB_FAILED, str(exc)) from None
    out = []
    for row in rows:
        check(len(row) == len(HISTORY_SELECT), STATUS_DB_FAILED, f"{len(row)} columns")
        values = {}
        for name, value in zip(HISTORY_SELECT, row):
            if isinstance(CLASSUSEDROW.fields[HISTORY_SELECT.index(name)][1], Text):
                values[name] = "" if value is None else str(value)
            else:
                check(value is None or isinstance(value, int), STATUS_DB_FAILED, f"{name} is no number")
                values[name] = value or 0
        out.append(CLASSUSEDROW.pack(values))
    return Reply(len(out), b"".join(out))


# ---- courses ----

def _course_row(row) -> bytes:
    return COURSEREC.pack(ID=row["CourseID"], Code=row["CourseCode"], Name=row["CourseName"], Lessons=row["Lessons"],
                          Note=row["Note"])


def _unpack_course(data: bytes) -> dict:
    check(len(data) == COURSEREC.size, STATUS_BAD_PACKET, f"{len(data)} bytes")
    rec = unpack(COURSEREC, data)
    check(bool(rec["Name"].strip()), STATUS_EMPTY, "empty name")
    check(0 <= rec["Lessons"] <= 999999, why="lessons")
    return rec


@handler(COURSES)
@guarded
def list_courses(req: Request) -> Reply:
    logged_on(req)
    rows = req.db.query("SELECT * FROM tblCourse ORDER BY CourseID")
    return Reply(len(rows), b"".join(_course_row(r) for r in rows))


@handler(COURSE_CREATE)
@guarded
def create_course(req: Request) -> Reply:
    logged_on(req)
    rec = _unpack_course(req.data)
    with req.db.transaction():
        check(not req.db.query("SELECT 1 FROM tblCourse WHERE CourseName = ?", (rec["Name"],)), STATUS_EXISTS)
        course_id = next_id(req.db, "tblCourse", "CourseID")
        req.db.execute("INSERT INTO tblCourse VALUES (?, ?, ?, ?, ?)",
                       (course_id, rec["Code"], rec["Name"], rec["Lessons"], rec["Note"]))
        stored = _course_row(req.db.query("SELECT * FROM tblCourse WHERE CourseID = ?", (course_id,))[0])
    push_others(req, COURSE_CREATE, stored)
    return Reply(0, stored)


@handler(COURSE_CHANGE)
@guarded
def change_course(req: Request) -> Reply:
    logged_on(req)
    rec = _unpack_course(req.data)
    with req.db.transaction():
        check(bool(req.db.query("SELECT 1 FROM tblCourse WHERE CourseID = ?", (rec["ID"],))), STATUS_NO_DATA)
        check(not req.db.query("SELECT 1 FROM tblCourse WHERE CourseName = ? AND CourseID != ?",
                               (rec["Name"], rec["ID"])), STATUS_EXISTS)
        req.db.execute("UPDATE tblCourse SET CourseCode = ?, CourseName = ?, Lessons = ?, Note = ? WHERE CourseID = ?",
                       (rec["Code"], rec["Name"], rec["Lessons"], rec["Note"], rec["ID"]))
        stored = _course_row(req.db.query("SELECT * FROM tblCourse WHERE CourseID = ?", (rec["ID"],))[0])
    push_others(req, COURSE_CHANGE, stored)
    return Reply(0)


@handler(COURSE_DELETE)
@guarded
def delete_course(req: Request) -> Reply:
    body = _delete_body(req)
    check(bool(req.db.query("SELECT 1 FROM tblCourse WHERE CourseID = ?", (body["ID"],))), STATUS_NO_DATA)
    req.db.execute("DELETE FROM tblCourse WHERE CourseID = ?", (body["ID"],))
    push_others(req, COURSE_DELETE, struct.pack("<i", body["ID"]))
    return Reply(0)


# ---- hooks ----

def term_init(db, delete_logs: bool):
    """A new term removes every pending reservation; each is told to the
    consoles as removed by the server (0x270005, the stored record)."""
    removed = [(REMOVED, pack_row(r)) for r in db.query("SELECT * FROM tblPrecontract ORDER BY PreID")]
    db.execute("DELETE FROM tblPrecontract")
    if delete_logs:
        db.execute("DELETE FROM tblClassUsed")
    return removed


# ---- demo ----

DEMO_TERM_FIRST = datetime.date(2024, 9, 2)  # the Monday of the demo term's first week
DEMO_WEEKS = 20
# Reservations before this day are over: they are kept as usage history.
DEMO_HISTORY_BEFORE = 20241015
DEMO_COURSES = [(1, "CS101", "C语言程序设计", 64, ""), (2, "CS205", "计算机网络", 48, ""),
                (3, "EN110", "大学英语听说", 32, "语音室"), (4, "CS120", "数据库原理", 48, "")]
DEMO_OPTIONS = [(4, 1, "禁止访问外网"), (5, 1, "只允许访问校园网"), (1, 2, "只允许运行教学软件")]
# (class id, class name, course id, teacher id, teacher, weekday Monday 0, first and last period, series)
DEMO_LESSONS = [
    (2, "计算机2301", 1, 1, "", 0, 0, 1, "101"),
    (3, "计算机2302", 2, 51, "", 1, 2, 3, "102:1-20"),
    (4, "软件2301", 4, 101, "", 2, 0, 1, "101:1-12;102:1-8"),
    (6, "英语2301", 3, 151, "", 3, 4, 5, "201"),
    (2, "计算机2301", 1, 1, "", 4, 2, 3, "101:1-24"),
]
DEMO_PERIODS = [(480, 525), (535, 580), (600, 645), (655, 700), (840, 885), (895, 940)]


def demo(db):
    db.conn.executemany("INSERT OR REPLACE INTO tblCourse VALUES (?, ?, ?, ?, ?)", DEMO_COURSES)
    db.conn.executemany("INSERT OR REPLACE INTO tblPreCtrlOption VALUES (?, ?, ?)", DEMO_OPTIONS)
    courses = {c[0]: c[2] for c in DEMO_COURSES}
    teachers = {r["UserID"]: r["TrueName"] for r in db.query("SELECT UserID, TrueName FROM tblUser")}
    rooms = {r["RoomNo"]: r["RoomName"] for r in db.query("SELECT RoomNo, RoomName FROM tblRoom")}
    pre_id = 0
    for week in range(DEMO_WEEKS):
        for class_id, class_name, course_id, teacher_id, _, weekday, p0, p1, series in DEMO_LESSONS:
            day = DEMO_TERM_FIRST + datetime.timedelta(days=7 * week + weekday)
            date = day.year * 10000 + day.month * 100 + day.day
            begin, end = DEMO_PERIODS[p0][0], DEMO_PERIODS[p1][1]
            if date < DEMO_HISTORY_BEFORE:
                room = rooms.get(int(series.split(":")[0].split(";")[0]), "")
                # TeacherName holds the teacher's user id, as the teacher table asks it.
                db.execute("INSERT INTO tblClassUsed(ClassName, CourseName, PreDate, BeginTime, EndTime, BeginSec,"
                           " EndSec, TotalFee, Kind, NoLogon, AdminName, PCNo, Memo, TeacherTrueName, RoomName,"
                           " TeacherName) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 1, 1, 'admin', ?, ?, ?, ?, ?)",
                           (class_name, courses[course_id], date, begin, end, p0, p1, series,
                            f"{class_id},{course_id},{teacher_id}", teachers.get(teacher_id, ""), room,
                            str(teacher_id)))
                continue
            pre_id += 1
            db.execute("INSERT INTO tblPrecontract(PreID, " + ", ".join(_COLUMNS) + ") VALUES (?"
                       + ", ?" * len(_COLUMNS) + ")",
                       (pre_id, class_id, course_id, teacher_id, date, begin, end, p0, p1, 1, 0, 0, 1, 1 | 4,
                        series, ""))
    # One personal reservation on the history boundary day.
    db.execute("INSERT INTO tblPrecontract(PreID, " + ", ".join(_COLUMNS) + ") VALUES (?" + ", ?" * len(_COLUMNS)
               + ")", (pre_id + 1, -1, 0, -1, DEMO_HISTORY_BEFORE, 14 * 60, 16 * 60, 24, 24, 1, 0, 0, 2, 0,
                       "201:1-8", "开放上机"))
