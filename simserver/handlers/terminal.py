"""The card-swipe terminal WrenCard (module 0x2D) and the console's swipe login.

  0x2D0001 register       {12 zero, computer name[16], 28 zero} 56 -> status 0 and the
                          1720-byte registration record; 0x1000006 for an unknown name
  0x2D000B served rooms   none -> count x WRENPCROOM 392 (the terminal's rooms)
  0x2D0002 swipe          CARDUSER 1192 -> the 1192 bytes back with the result
                          code, then one 80-byte summary row per served room
  0x2D0004 reservations   none -> rows x 132 (today's reservations of its rooms)
  0x2D0005 card written   1064 {sid, logon[32], money, text[1024]} -> status 0
  0x2D0008 room summary   none -> count x 80 {name[32], machines, free}
  0x2D0101 push answer    the pushed bytes back -> status 0 (recorded)

A terminal is a row of tblCardTerm; it is known by its computer name alone.
After registering, a session may also ask for machines by room number
(0x220002 {0, room number, 0}) and for a user by card (0x230001 mode 2).

The result code of a swipe comes from the data: a card on tblTermCardScript
takes its scripted code and message (the demo scripts 1, 3, 8, 9, 100 and 77);
an unknown card gets 6; a user whose balance is not above 0 gets 4; a user with
an open visit gets 2 (the visit ends, its minutes are the time used); a user
whose class holds today's reservation of a served room gets 1; anyone else 0,
with a free machine of a served room assigned (at a seat terminal, type 2, no
machine: the rooms' summary rows follow the record). Each swipe that opens or ends a
visit pushes 0x2D0101 with the new room summary to every registered terminal,
which answers with the same bytes.

Settings (environment, read at each request): ROOK_SIM_TERM_OPTIONS the
registration's option flags (2 = a card write must succeed; default 0).
"""

from __future__ import annotations

import datetime
import os
import struct
import time

from simserver.handlers import Reply, Request, handler
from simserver.handlers.common import STATUS_NO_DATA, Refusal, check, guarded
from simserver.records import INT32, Layout, Raw, Text

REGISTER = 0x2D0001
SWIPE = 0x2D0002
RESERVATIONS = 0x2D0004
CARD_WRITTEN = 0x2D0005
ROOM_SUMMARY = 0x2D0008
SERVED_ROOMS = 0x2D000B
PUSH = 0x2D0101

STATUS_NOT_REGISTERED = 0x1000006

REGBODY = Layout("WRENREGBODY", 56, [("Zero", Raw(12)), ("ComputerName", Text(16)), ("Rest", Raw(28))])
CARDUSER = Layout("CARDUSER", 1192, [
    ("UserID", INT32), ("Identity", INT32), ("Account", INT32), ("Sex", INT32), ("K16", Raw(16)),
    ("Birthday", INT32), ("K36", Raw(12)), ("CardKind", Text(32)), ("LogonName", Text(32)), ("CardNo", Text(20)),
    ("TrueName", Text(32)), ("IDNumber", Text(32)), ("K196", Raw(32)), ("ClassName", Text(64)),
    ("GroupName", Text(64)), ("Address", Text(64)), ("Telephone", Text(24)), ("T444", Raw(24)), ("T468", Raw(64)),
    ("Guardian", Text(32)), ("Authority", Text(32)), ("TermID", INT32), ("TermType", INT32), ("TermWord", INT32),
    ("Result", INT32), ("SessionID", INT32), ("K616", INT32), ("TimeLeftToday", INT32), ("K624", INT32),
    ("TimeUsed", INT32), ("TimeLeftSession", INT32), ("K636", INT32), ("SwipeTime", INT32), ("K644", INT32),
    ("LogonTime", INT32), ("K652", INT32), ("UserWord", INT32), ("RoomID", INT32), ("MachineID", INT32),
    ("MachineNo", INT32), ("K672", INT32), ("Message", Text(512)), ("CardWritten", INT32),
])
REPORT = Layout("CARDWRITEREPORT", 1064, [("SessionID", INT32), ("LogonName", Text(32)), ("Money", INT32),
                                          ("Text", Text(1024))])
SUMMARY = Layout("ROOMSUMMARY", 80, [("RoomName", Text(32)), ("Machines", INT32), ("Free", INT32),
                                     ("Rest", Raw(40))])
RESERVE = Layout("RESERVEROW", 132, [
    ("K0", INT32), ("RoomName", Text(32)), ("Text", Text(64)), ("Begin", INT32), ("End", INT32), ("K108", Raw(12)),
    ("LastPosition", INT32), ("Machines", INT32), ("Reserved", INT32),
])

SCHEMA = """
CREATE TABLE IF NOT EXISTS tblTermCardScript (
    CardNo TEXT PRIMARY KEY COLLATE NOCASE, Result INTEGER NOT NULL, Message TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS tblTermVisit (
    SessionID INTEGER PRIMARY KEY, UserID INTEGER NOT NULL, TermID INTEGER NOT NULL, RoomID INTEGER NOT NULL,
    MachineID INTEGER NOT NULL, Begin INTEGER NOT NULL, End INTEGER
);
CREATE TABLE IF NOT EXISTS tblTermReserve (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT, RoomID INTEGER NOT NULL, ClassID INTEGER NOT NULL DEFAULT 0,
    Text TEXT NOT NULL, BeginMinute INTEGER NOT NULL, EndMinute INTEGER NOT NULL,
    LastPosition INTEGER NOT NULL, Reserved INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tblTermReport (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT, SessionID INTEGER NOT NULL, LogonName TEXT NOT NULL, Text TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS tblTermSwipe (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT, TermID INTEGER NOT NULL, CardNo TEXT NOT NULL, Result INTEGER NOT NULL,
    At INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tblTermEcho (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT, Data BLOB NOT NULL
);
"""

# A machine is taken when a user is logged on, it is out of use, or a visit holds it.
_FREE_MACHINES = """SELECT MachineID, MachineNo, RoomID, Record FROM tblMachine m WHERE RoomID = ? AND Flags & 1 = 0
 AND NOT EXISTS (SELECT 1 FROM tblTermVisit v WHERE v.MachineID = m.MachineID AND v.End IS NULL)
 ORDER BY MachineNo"""


def terminal_of(req):
    """The tblCardTerm row of the terminal registered on this link, else None."""
    term_id = getattr(req.session, "term_id", None)
    if term_id is None:
        return None
    rows = req.db.query("SELECT * FROM tblCardTerm WHERE TermID = ?", (term_id,))
    return rows[0] if rows else None


def _registered(req):
    term = terminal_of(req)
    if term is None:
        raise Refusal(STATUS_NOT_REGISTERED, "terminal not registered")
    return term


def _room_ids(term) -> list[int]:
    return [int(p) for p in term["Rooms"].replace(" ", "").split(",") if p.strip().isdigit()]


def _rooms(db, term):
    ids = _room_ids(term)
    if not ids:
        return []
    return db.query(f"SELECT * FROM tblRoom WHERE RoomID IN ({','.join('?' * len(ids))}) ORDER BY RoomID", ids)


def _summary_rows(db, rooms) -> bytes:
    out = b""
    for room in rooms:
        total = db.query("SELECT COUNT(*) AS n FROM tblMachine WHERE RoomID = ?", (room["RoomID"],))[0]["n"]
        free = len([r for r in db.query(_FREE_MACHINES, (room["RoomID"],))
                    if not _in_use(bytes(r["Record"]))])
        out += SUMMARY.pack({"RoomName": room["RoomName"], "Machines": total, "Free": free, "Rest": bytes(40)})
    return out


def _in_use(record: bytes) -> bool:
    return record[80] != 0  # the logon name of the machine record


@handler(REGISTER)
@guarded
def register(req: Request) -> Reply:
    check(len(req.data) == REGBODY.size)
    name = REGBODY.unpack(req.data)["ComputerName"].strip()
    rows = req.db.query("SELECT * FROM tblCardTerm WHERE ComputerName = ? COLLATE NOCASE", (name,))
    if not rows:
        return Reply(STATUS_NOT_REGISTERED)
    term = rows[0]
    req.session.term_id = term["TermID"]
    names = " ".join(r["RoomName"] for r in _rooms(req.db, term)).encode("gbk")[:1595]
    now = datetime.datetime.now()
    record = bytearray(1720)
    struct.pack_into("<iii", record, 0, term["TermID"], term["TermType"], term["FeeCoef"])
    record[64:64 + len(names)] = names
    struct.pack_into("<8H", record, 1660, now.year, now.month, (now.weekday() + 1) % 7, now.day, now.hour,
                     now.minute, now.second, now.microsecond // 1000)
    struct.pack_into("<i", record, 1688, int(os.environ.get("ROOK_SIM_TERM_OPTIONS", "0") or 0))
    return Reply(0, bytes(record))


@handler(SERVED_ROOMS)
@guarded
def served_rooms(req: Request) -> Reply:
    check(len(req.data) == 0)
    rows = _rooms(req.db, _registered(req))
    return Reply(len(rows), b"".join(bytes(r["Record"]) for r in rows))


def _today_minute() -> int:
    now = datetime.datetime.now()
    return now.hour * 60 + now.minute


def _decide(db, term, rec: dict) -> tuple[int, dict]:
    """The result code of a swipe and the fields it sets."""
    card = rec["CardNo"]
    script = db.query("SELECT * FROM tblTermCardScript WHERE CardNo = ?", (card,))
    if script:
        return script[0]["Result"], {"Message": script[0]["Message"]}
    users = db.query("SELECT * FROM tblUser WHERE CardNo = ? COLLATE NOCASE AND Closed = 0", (card,))
    if not users:
        return 6, {"Message": "此卡未注册，请到管理台办理"}
    user = users[0]
    classes = db.query("SELECT DepName AS Name FROM tblDepartment WHERE DepID = ?", (user["ClassID"],))
    fields = {"UserID": user["UserID"], "LogonName": user["LogonName"], "TrueName": user["TrueName"],
              "Identity": user["Identity"], "Sex": user["Sex"],
              "ClassName": classes[0]["Name"] if classes else ""}
    now = int(time.time())
    visit = db.query("SELECT * FROM tblTermVisit WHERE UserID = ? AND End IS NULL", (user["UserID"],))
    if visit:
        v = visit[0]
        db.execute("UPDATE tblTermVisit SET End = ? WHERE SessionID = ?", (now, v["SessionID"]))
        return 2, fields | {"SessionID": v["SessionID"], "TimeUsed": max(0, (now - v["Begin"]) // 60),
                            "Message": "谢谢使用"}
    if user["Balance"] <= 0:
        return 4, fields | {"Message": "余额不足，请先充值"}
    minute = _today_minute()
    for room in _rooms(db, term):
        reserved = db.query("SELECT * FROM tblTermReserve WHERE RoomID = ? AND ClassID = ? AND BeginMinute <= ?"
                            " AND EndMinute > ?", (room["RoomID"], user["ClassID"], minute, minute))
        if reserved:
            return 1, fields | {"RoomID": room["RoomID"], "Message": f"{room['RoomName']}"}
    if term["TermType"] == 2:
        # A seat terminal assigns no machine: the free seats of its rooms follow the reply.
        session = (db.query("SELECT MAX(SessionID) AS n FROM tblTermVisit")[0]["n"] or 0) + 1
        db.execute("INSERT INTO tblTermVisit(SessionID, UserID, TermID, RoomID, MachineID, Begin)"
                   " VALUES (?, ?, ?, 0, 0, ?)", (session, user["UserID"], term["TermID"], now))
        return 0, fields | {"SessionID": session, "Message": "请自选空闲座位"}
    for room in _rooms(db, term):
        free = [r for r in db.query(_FREE_MACHINES, (room["RoomID"],)) if not _in_use(bytes(r["Record"]))]
        if free:
            m = free[0]
            session = (db.query("SELECT MAX(SessionID) AS n FROM tblTermVisit")[0]["n"] or 0) + 1
            db.execute("INSERT INTO tblTermVisit(SessionID, UserID, TermID, RoomID, MachineID, Begin)"
                       " VALUES (?, ?, ?, ?, ?, ?)", (session, user["UserID"], term["TermID"], room["RoomID"],
                                                      m["MachineID"], now))
            return 0, fields | {"SessionID": session, "RoomID": room["RoomID"], "MachineID": m["MachineID"],
                                "MachineNo": m["MachineNo"], "TimeLeftToday": 240, "LogonTime": 0,
                                "Message": f"您的上机位置为：{room['RoomName']}机房 第{m['MachineNo']}号机器"}
    return 3, fields | {"Message": "没有空闲机器，请稍候"}


@handler(SWIPE)
@guarded
def swipe(req: Request) -> Reply:
    check(len(req.data) == CARDUSER.size)
    term = terminal_of(req)
    if term is None or getattr(req.session, "admin_id", None) is not None:
        # The console's card desk (registered or not), which has no accounts of its own here.
        from simserver.handlers.common import logged_on
        logged_on(req)
        return Reply(0x100000E, req.data)
    rec = CARDUSER.unpack(req.data, strict=False)
    with req.db.transaction() as db:
        code, fields = _decide(db, term, rec)
        db.execute("INSERT INTO tblTermSwipe(TermID, CardNo, Result, At) VALUES (?, ?, ?, ?)",
                   (term["TermID"], rec["CardNo"], code, int(time.time())))
    rec.update(fields)
    rec["Result"] = code
    rec["SwipeTime"] = int(time.time())
    rec["Message"] = rec["Message"].encode("gbk")[:511].decode("gbk", "ignore")
    summaries = _summary_rows(req.db, _rooms(req.db, term)) if code == 0 and not rec["MachineID"] else b""
    reply = Reply(0, CARDUSER.pack(rec) + summaries)
    if code in (0, 2):
        data = _summary_rows(req.db, _rooms(req.db, term))
        for s in req.server.sessions() if req.server is not None else []:
            if getattr(s, "term_id", None) is not None and s is not req.session:
                s.push(PUSH, data)
        reply.pushes.append((PUSH, data))
    return reply


@handler(RESERVATIONS)
@guarded
def reservations(req: Request) -> Reply:
    check(len(req.data) == 0)
    term = _registered(req)
    out = b""
    for room in _rooms(req.db, term):
        machines = req.db.query("SELECT COUNT(*) AS n FROM tblMachine WHERE RoomID = ?", (room["RoomID"],))[0]["n"]
        for r in req.db.query("SELECT * FROM tblTermReserve WHERE RoomID = ? ORDER BY BeginMinute", (room["RoomID"],)):
            out += RESERVE.pack({"K0": 0, "RoomName": room["RoomName"], "Text": r["Text"], "Begin": r["BeginMinute"],
                                 "End": r["EndMinute"], "K108": bytes(12), "LastPosition": r["LastPosition"],
                                 "Machines": machines, "Reserved": r["Reserved"]})
    return Reply(len(out) // RESERVE.size, out)


@handler(CARD_WRITTEN)
@guarded
def card_written(req: Request) -> Reply:
    check(len(req.data) == REPORT.size)
    _registered(req)
    rep = REPORT.unpack(req.data, strict=False)
    req.db.execute("INSERT INTO tblTermReport(SessionID, LogonName, Text) VALUES (?, ?, ?)",
                   (rep["SessionID"], rep["LogonName"], rep["Text"]))
    return Reply(0)


@handler(ROOM_SUMMARY)
@guarded
def room_summary(req: Request) -> Reply:
    check(len(req.data) == 0)
    rooms = _rooms(req.db, _registered(req))
    return Reply(len(rooms), _summary_rows(req.db, rooms))


@handler(PUSH)
@guarded
def push_answer(req: Request) -> Reply:
    _registered(req)
    req.db.execute("INSERT INTO tblTermEcho(Data) VALUES (?)", (req.data,))
    return Reply(0)


def demo(db):
    """The card-terminal area's ENTRANCE-A serves the two reading rooms. Scripted cards for the codes the
    data does not reach by itself, a user without money, and reservations."""
    for card, code, message in [
        ("90000001", 1, "电子阅览室一"),
        ("90000003", 3, "本机房暂停开放"),
        ("90000008", 8, "您已刷卡退出"),
        ("90000009", 9, "电子阅览室一,打印费"),
        ("90000100", 100, "退卡失败，请联系管理员"),
        ("90000077", 77, "未定义的结果"),
    ]:
        db.execute("INSERT OR REPLACE INTO tblTermCardScript VALUES (?, ?, ?)", (card, code, message))
    db.execute("UPDATE tblUser SET Balance = 0 WHERE UserID = 3")
    minute = _today_minute()
    for room, text, begin, end, last, reserved in [(1, "计算机基础", minute - 60, minute + 30, 12, 12),
                                                   (2, "信息检索课", minute + 90, minute + 180, 20, 10)]:
        db.execute("INSERT INTO tblTermReserve(RoomID, ClassID, Text, BeginMinute, EndMinute, LastPosition, Reserved)"
                   " VALUES (?, 0, ?, ?, ?, ?, ?)", (room, text, begin, end, last, reserved))
