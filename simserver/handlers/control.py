"""Client control (modules 0x31 to 0x34), the information push (0x41, 0x42)
and the messages that users at the client PCs send to the administrators
(push family 0x120000).

All requests carry tagged-field records (simserver.kels):

  0x310001 libraries          KELIDQUERY {0, type, -} -> KeST KELCTRLCLASS (type 0: both)
  0x310002 set library        KELCTRLCLASS (id unset: new) -> KelS KELCTRLCLASS
  0x310003 delete library     KELCTRLCLASS {id, type} -> status (its URLs and members go too)
  0x320001 URLs               KELLIBQUERY {1, "id"} one library, {0, ""} all -> KeST KELCTRLURL
  0x320002 / 0x320003         KELCTRLURL -> KelS KELCTRLURL / status
  0x330001 members            KELLIBQUERY {0, -} -> KeST KELCTRLSW
  0x330002 / 0x330003         KELCTRLSW -> KelS KELCTRLSW / status
  0x340001 software           KELLIBQUERY {0, ""} -> KeST KELSOFTWARE
  0x341001 programs           KELLIBQUERY {0, -} -> KeST KELPROGRAM (all kinds; the console filters)
  0x341002 set program        KELPROGRAM -> KelS KELPROGRAM
  0x342001 / 0x342002         KELSWINFOQUERY {1, -, -, "id"} -> KeST KELPCSWINFO / KELROOMSWINFO
  0x410001 columns            KELNAVICLASSQUERY {0, ...} -> KeST KELRCNAVICLASS
  0x410002 / 0x410003         KELRCNAVICLASS (delete: field 0) -> KelS / status (its items go too)
  0x420001 items              KELNAVIQUERY {0, ...} -> KeST KELRCNAVI
  0x420002 / 0x420003         KELRCNAVI (delete: field 2) -> KelS / status
  0x2200C9 / 0x2200CA         temporary internet / software monitoring: 52 bytes {target kind
                              1 machine / 2 room, id, mode word, value, end time, 32 zero} -> status;
                              the machines take the mode and are pushed (0x22000A)

A refused request answers a nonzero status with a KelCommError record. The
changes (set and delete of libraries, URLs, members, programs, columns and
items) need the client-control right 管理客户机 (rights kind 14) or a super
administrator. Each
record kind lives in its own table, one column per field (texts and bytes as
BLOBs of their GBK bytes without the zero), so that carried fields come back
as they were sent.

User messages: 304-byte records (machine id, message id, read flag, time,
user name[32], text[256]) in tblClientMessage; each new one is pushed as
0x120001 to every logged-on console. With --demo a ticker writes one every
few seconds.
"""

from __future__ import annotations

import logging
import random
import struct
import threading
import time

from simserver import kels
from simserver.handlers import Reply, Request, handler
from simserver.handlers.common import (
    STATUS_BAD_PACKET, STATUS_EMPTY, STATUS_NO_DATA, STATUS_REFUSED, Refusal, delete_row, holds_kind, logged_on,
    push_logged_on, require_row)
from simserver.records import gbk_field

log = logging.getLogger("simserver.control")

GET_LIBRARIES, SET_LIBRARY, DELETE_LIBRARY = 0x310001, 0x310002, 0x310003
GET_URLS, SET_URL, DELETE_URL = 0x320001, 0x320002, 0x320003
GET_MEMBERS, SET_MEMBER, DELETE_MEMBER = 0x330001, 0x330002, 0x330003
GET_SOFTWARE = 0x340001
GET_PROGRAMS, SET_PROGRAM = 0x341001, 0x341002
GET_PC_SOFTWARE, GET_ROOM_SOFTWARE = 0x342001, 0x342002
GET_COLUMNS, SET_COLUMN, DELETE_COLUMN = 0x410001, 0x410002, 0x410003
GET_ITEMS, SET_ITEM, DELETE_ITEM = 0x420001, 0x420002, 0x420003
TEMP_INTERNET_MODE, TEMP_SOFTWARE_MODE = 0x2200C9, 0x2200CA
USER_MESSAGE_PUSH = 0x120001

MESSAGE_SIZE = 304
CATEGORY_BITS = (0x10000, 0x20000, 0x40000, 0x80000, 0x100000)
AGE_CODES = (99, 612, 1315, 1618, 17, 1899)
COLUMN_TYPES = (1, 2, 4, 8, 16)


class Kind:
    """One record kind kept in one table: the record type, the id field and
    the column name of each field."""

    def __init__(self, table: str, type_name: str, id_field: int, names: dict[int, str]):
        self.table = table
        self.type = kels.RECORD_TYPES[type_name]
        self.id_field = id_field
        self.columns = [names.get(i, f"Kept{i}") for i in range(self.type.count)]

    @property
    def id_column(self) -> str:
        return self.columns[self.id_field]

    def schema(self) -> str:
        cols = []
        for i, name in enumerate(self.columns):
            if i == self.id_field:
                cols.append(f"{name} INTEGER PRIMARY KEY")
            elif i in self.type.texts:
                cols.append(f"{name} BLOB")
            else:
                cols.append(f"{name} INTEGER NOT NULL DEFAULT 0")
        return f"CREATE TABLE IF NOT EXISTS {self.table} ({', '.join(cols)});"

    def record(self, row) -> kels.Record:
        rec = self.type.new()
        for i, name in enumerate(self.columns):
            value = row[name]
            if value is None:
                continue
            if i in self.type.texts:
                rec[i].set_bytes(bytes(value) + (b"" if i in BYTE_FIELDS.get(self.table, ()) else b"\x00"))
            else:
                rec.set(i, value)
        return rec

    def values(self, rec: kels.Record) -> list:
        out = []
        for i in range(self.type.count):
            v = rec[i].get()
            if i in self.type.texts:
                if v is not None and i not in BYTE_FIELDS.get(self.table, ()):
                    v = v.split(b"\x00", 1)[0]
                out.append(None if v is None else bytes(v))
            else:
                out.append(v)
        return out

    def store(self, db, rec: kels.Record) -> int:
        """Inserts (id unset: a new id) or replaces; the stored id."""
        values = self.values(rec)
        if not rec[self.id_field].present:
            values[self.id_field] = db.query(
                f"SELECT COALESCE(MAX({self.id_column}), 0) + 1 AS n FROM {self.table}")[0]["n"]
        marks = ", ".join("?" for _ in self.columns)
        db.execute(f"INSERT OR REPLACE INTO {self.table}({', '.join(self.columns)}) VALUES ({marks})", values)
        return values[self.id_field]

    def get(self, db, record_id: int):
        rows = db.query(f"SELECT * FROM {self.table} WHERE {self.id_column} = ?", (record_id,))
        return self.record(rows[0]) if rows else None

    def all(self, db, where: str = "", params=()) -> list:
        rows = db.query(f"SELECT * FROM {self.table} {where} ORDER BY {self.id_column}", params)
        return [self.record(r) for r in rows]

    def save(self, req, rec: kels.Record, missing: str | None) -> Reply:
        """Stores a checked record and answers it as stored; with missing, a
        record that names its id must name one that is there."""
        if missing is not None and rec[self.id_field].present:
            require_row(req.db, self.table, self.id_column, rec[self.id_field].get(), missing)
        with req.db.transaction():
            new_id = self.store(req.db, rec)
        return one(self.get(req.db, new_id))

    def remove(self, req, record_id: int, missing: str, also=()) -> Reply:
        delete_row(req.db, self.table, self.id_column, record_id, missing, also)
        return Reply(0)


# Variable fields that hold bytes rather than a text (no zero is added or cut).
BYTE_FIELDS = {"tblProgram": (13,)}

LIBRARY = Kind("tblCtrlClass", "KELCTRLCLASS", 0, {
    0: "ClassID", 1: "ClassType", 2: "Level", 3: "ClassName", 4: "SiteID", 5: "Control", 6: "Age", 9: "Note"})
URL = Kind("tblCtrlUrl", "KELCTRLURL", 5, {
    4: "ClassID", 5: "UrlID", 6: "Domain", 7: "Port", 8: "SiteID", 11: "Operator", 12: "Note"})
MEMBER = Kind("tblCtrlMember", "KELCTRLSW", 0, {
    0: "MemberID", 5: "ClassID", 6: "MemberType", 7: "ObjectID", 8: "MemberName", 9: "SiteID", 13: "Note"})
SOFTWARE = Kind("tblSoftware", "KELSOFTWARE", 0, {0: "SoftwareID", 5: "SoftwareName"})
PROGRAM = Kind("tblProgram", "KELPROGRAM", 0, {
    0: "ProgramID", 3: "Category", 4: "ProgramKind", 5: "ProgramName", 6: "ExeName", 7: "Version",
    8: "ProductName", 9: "ParentSoftware", 10: "Company", 11: "SiteID", 13: "Icon", 14: "Note"})
COLUMN = Kind("tblNaviClass", "KELRCNAVICLASS", 0, {
    0: "ColumnID", 1: "ColumnType", 2: "ColumnName", 3: "OrderNo", 4: "SiteID", 5: "Age", 6: "Review", 8: "Note",
    9: "Operator"})
ITEM = Kind("tblNavi", "KELRCNAVI", 2, {
    0: "ColumnID", 2: "ItemID", 3: "Position", 4: "Link", 5: "ItemName", 6: "Age", 7: "SiteID", 9: "Review",
    13: "Author", 14: "Publisher", 15: "PubDate", 16: "Intro", 17: "Cover", 18: "Operator", 19: "Note"})

KINDS = (LIBRARY, URL, MEMBER, SOFTWARE, PROGRAM, COLUMN, ITEM)

SCHEMA = "\n".join(k.schema() for k in KINDS) + """
CREATE TABLE IF NOT EXISTS tblPcSoftware (
    MachineID INTEGER NOT NULL, ProgramID INTEGER NOT NULL, SoftwareName TEXT NOT NULL DEFAULT '',
    InstallPath TEXT NOT NULL DEFAULT '', LastRun INTEGER NOT NULL DEFAULT 0, RunCount INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (MachineID, ProgramID)
);
CREATE TABLE IF NOT EXISTS tblTempMode (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT, Code INTEGER NOT NULL, TargetKind INTEGER NOT NULL,
    TargetID INTEGER NOT NULL, Mode INTEGER NOT NULL, Value INTEGER NOT NULL, EndTime INTEGER NOT NULL,
    AdminID INTEGER
);
CREATE TABLE IF NOT EXISTS tblClientMessage (
    MessageID INTEGER PRIMARY KEY, MachineID INTEGER NOT NULL, ReadFlag INTEGER NOT NULL DEFAULT 0,
    SentTime INTEGER NOT NULL, UserName TEXT NOT NULL, Text TEXT NOT NULL
);
"""


# ---- replies ----

def refused(status: int, message: str) -> Reply:
    return Reply(status, kels.error_reply(status, message, file="control.py", module="simserver"))


def guarded_kels(fn):
    """A logged-on administrator is needed; a Refusal becomes a status reply
    with its error record."""

    def run(req):
        try:
            logged_on(req)
            return fn(req)
        except Refusal as r:
            log.info("request %#x refused with %#x: %s", req.code, r.status, r)
            return refused(r.status, str(r) or "操作被拒绝")

    run.__name__ = fn.__name__
    run.__doc__ = fn.__doc__
    return run


# The function right "管理客户机" of the rights rows: changing what the client
# agents enforce (libraries, URLs, members, programs) and what they show (the
# information columns and items).
CLIENT_CONTROL_RIGHT_KIND = 14


def changes_control(fn):
    """A change of the client-control data: the logged-on administrator must
    hold the client-control right (a super administrator holds every right)."""

    def run(req):
        admin = logged_on(req)
        if not holds_kind(req.db, admin, CLIENT_CONTROL_RIGHT_KIND):
            raise Refusal(STATUS_REFUSED, f"{admin['LogonName']} 没有管理客户机的权限")
        return fn(req)

    run.__name__ = fn.__name__
    run.__doc__ = fn.__doc__
    return run


def argument(req: Request, type_name: str) -> kels.Record:
    rec = kels.unpack_record(kels.RECORD_TYPES[type_name].kinds, req.data)
    if rec is None:
        raise Refusal(STATUS_BAD_PACKET, f"{type_name} does not unpack")
    return rec


def collection(records) -> Reply:
    return Reply(0, kels.pack_collection(records))


def one(rec) -> Reply:
    return Reply(0, rec.pack())


def need(condition: bool, status: int, why: str):
    if not condition:
        raise Refusal(status, why)


def text(rec, i: int) -> str:
    return rec[i].text_of() or ""


def decimal_id(rec, i: int) -> int:
    raw = text(rec, i).strip()
    need(raw.isdigit(), STATUS_BAD_PACKET, f"id text {raw!r} is not a number")
    return int(raw)


def admin_name(req) -> str:
    return logged_on(req)["LogonName"]


# ---- libraries ----

@handler(GET_LIBRARIES)
@guarded_kels
def get_libraries(req: Request) -> Reply:
    q = argument(req, "KELIDQUERY")
    kind = q[1].get()
    if kind:
        return collection(LIBRARY.all(req.db, "WHERE ClassType = ?", (kind,)))
    return collection(LIBRARY.all(req.db))


@handler(SET_LIBRARY)
@guarded_kels
@changes_control
def set_library(req: Request) -> Reply:
    rec = argument(req, "KELCTRLCLASS")
    need(rec[1].get() in (1, 2), STATUS_BAD_PACKET, "library type")
    need(1 <= rec[2].get() <= 5, STATUS_BAD_PACKET, "level")
    need(rec[5].get() in (1, 2), STATUS_BAD_PACKET, "control kind")
    need(bool(text(rec, 3).strip()), STATUS_EMPTY, "名称不能为空")
    if rec[0].present:
        old = LIBRARY.get(req.db, rec[0].get())
        need(old is not None and old[1].get() == rec[1].get(), STATUS_NO_DATA, "没有这个监控库")
    return LIBRARY.save(req, rec, None)


@handler(DELETE_LIBRARY)
@guarded_kels
@changes_control
def delete_library(req: Request) -> Reply:
    rec = argument(req, "KELCTRLCLASS")
    lib_id, kind = rec[0].get(), rec[1].get()
    old = LIBRARY.get(req.db, lib_id)
    need(old is not None and old[1].get() == kind, STATUS_NO_DATA, "没有这个监控库")
    child = "tblCtrlUrl" if kind == 1 else "tblCtrlMember"
    return LIBRARY.remove(req, lib_id, "没有这个监控库", also=[(child, "ClassID")])


# ---- URLs ----

@handler(GET_URLS)
@guarded_kels
def get_urls(req: Request) -> Reply:
    q = argument(req, "KELLIBQUERY")
    if q[0].get() == 1:
        return collection(URL.all(req.db, "WHERE ClassID = ?", (decimal_id(q, 1),)))
    return collection(URL.all(req.db))


@handler(SET_URL)
@guarded_kels
@changes_control
def set_url(req: Request) -> Reply:
    rec = argument(req, "KELCTRLURL")
    lib = LIBRARY.get(req.db, rec[4].get())
    need(lib is not None and lib[1].get() == 1, STATUS_NO_DATA, "没有这个网址库")
    need(bool(text(rec, 6).strip()), STATUS_EMPTY, "域名不能为空")
    need(0 <= rec[7].get() <= 99999999, STATUS_BAD_PACKET, "端口")
    rec.set(11, admin_name(req))
    return URL.save(req, rec, "没有这个网址")


@handler(DELETE_URL)
@guarded_kels
@changes_control
def delete_url(req: Request) -> Reply:
    rec = argument(req, "KELCTRLURL")
    return URL.remove(req, rec[5].get(), "没有这个网址")


# ---- members, software and programs ----

@handler(GET_MEMBERS)
@guarded_kels
def get_members(req: Request) -> Reply:
    argument(req, "KELLIBQUERY")
    return collection(MEMBER.all(req.db))


@handler(SET_MEMBER)
@guarded_kels
@changes_control
def set_member(req: Request) -> Reply:
    rec = argument(req, "KELCTRLSW")
    lib = LIBRARY.get(req.db, rec[5].get())
    need(lib is not None and lib[1].get() == 2, STATUS_NO_DATA, "没有这个软件库")
    kind, obj = rec[6].get(), rec[7].get()
    need(kind in (2, 4), STATUS_BAD_PACKET, "member type")
    if kind == 2:
        need(PROGRAM.get(req.db, obj) is not None, STATUS_NO_DATA, "没有这个软件")
    else:
        need(obj in CATEGORY_BITS, STATUS_BAD_PACKET, "category")
    same = req.db.query("SELECT MemberID FROM tblCtrlMember WHERE ClassID = ? AND MemberType = ? AND ObjectID = ?",
                        (rec[5].get(), kind, obj))
    need(not same or (rec[0].present and same[0]["MemberID"] == rec[0].get()), STATUS_REFUSED, "已经是该库的成员")
    return MEMBER.save(req, rec, None)


@handler(DELETE_MEMBER)
@guarded_kels
@changes_control
def delete_member(req: Request) -> Reply:
    rec = argument(req, "KELCTRLSW")
    return MEMBER.remove(req, rec[0].get(), "没有这个成员")


@handler(GET_SOFTWARE)
@guarded_kels
def get_software(req: Request) -> Reply:
    argument(req, "KELLIBQUERY")
    return collection(SOFTWARE.all(req.db))


@handler(GET_PROGRAMS)
@guarded_kels
def get_programs(req: Request) -> Reply:
    argument(req, "KELLIBQUERY")
    return collection(PROGRAM.all(req.db))


@handler(SET_PROGRAM)
@guarded_kels
@changes_control
def set_program(req: Request) -> Reply:
    rec = argument(req, "KELPROGRAM")
    need(rec[4].get() in (1, 2), STATUS_BAD_PACKET, "program kind")
    return PROGRAM.save(req, rec, "没有这个程序")


def _software_info(req, type_name: str, rows, extra) -> Reply:
    out = []
    info_type = kels.RECORD_TYPES[type_name]
    for row in rows:
        program = PROGRAM.get(req.db, row["ProgramID"])
        if program is None:
            continue
        rec = info_type.new()
        for i in range(15):
            rec.fields[i] = kels.Field(program[i].flags, program[i].value)
        for i, v in extra(row).items():
            rec.set(i, v)
        out.append(rec)
    return collection(out)


@handler(GET_PC_SOFTWARE)
@guarded_kels
def get_pc_software(req: Request) -> Reply:
    q = argument(req, "KELSWINFOQUERY")
    machine_id = decimal_id(q, 3)
    rows = req.db.query("SELECT * FROM tblPcSoftware WHERE MachineID = ? ORDER BY ProgramID", (machine_id,))
    return _software_info(req, "KELPCSWINFO", rows, lambda r: {
        15: r["MachineID"], 16: r["SoftwareName"], 17: r["InstallPath"], 18: r["LastRun"], 19: r["RunCount"]})


@handler(GET_ROOM_SOFTWARE)
@guarded_kels
def get_room_software(req: Request) -> Reply:
    q = argument(req, "KELSWINFOQUERY")
    room_id = decimal_id(q, 3)
    rows = req.db.query(
        "SELECT s.ProgramID, COUNT(*) AS Machines, SUM(s.RunCount) AS Runs FROM tblPcSoftware s"
        " JOIN tblMachine m ON m.MachineID = s.MachineID WHERE m.RoomID = ? GROUP BY s.ProgramID"
        " ORDER BY s.ProgramID", (room_id,))
    return _software_info(req, "KELROOMSWINFO", rows, lambda r: {
        15: room_id, 16: r["Machines"], 17: r["Runs"] or 0})


# ---- temporary monitoring modes ----

def temp_mode(req: Request) -> Reply:
    if len(req.data) != 52:
        return Reply(STATUS_BAD_PACKET)
    kind, target, mode, value, end = struct.unpack_from("<iiIii", req.data)
    try:
        me = logged_on(req)
    except Refusal as r:
        return Reply(r.status)
    if kind not in (1, 2) or (mode & 0xF) not in (0, 1, 2, 3) or any(req.data[20:]):
        return Reply(STATUS_BAD_PACKET)
    table, column = ("tblMachine", "MachineID") if kind == 1 else ("tblRoom", "RoomID")
    if not req.db.query(f"SELECT 1 FROM {table} WHERE {column} = ?", (target,)):
        return Reply(STATUS_NO_DATA)
    # The machines carry their mode (ROOKMACHINE +224 internet, +236 software).
    from simserver.handlers import rooms
    field = "NetMode" if req.code == TEMP_INTERNET_MODE else "SoftMode"
    where = "MachineID" if kind == 1 else "RoomID"
    ids = [r["MachineID"] for r in req.db.query(f"SELECT MachineID FROM tblMachine WHERE {where} = ?"
                                                 " ORDER BY MachineID", (target,))]
    with req.db.transaction():
        req.db.execute("INSERT INTO tblTempMode(Code, TargetKind, TargetID, Mode, Value, EndTime, AdminID)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?)", (req.code, kind, target, mode, value, end, me["AdminID"]))
        for machine_id in ids:
            rec = rooms._machine(req.db, machine_id)
            rec[field] = struct.pack("<Iii", mode, value, end)
            rooms.store_machine(req.db, rec)
    for machine_id in ids:
        rooms.push_machine(req, machine_id)
    return Reply(0)


handler(TEMP_INTERNET_MODE)(temp_mode)
handler(TEMP_SOFTWARE_MODE)(temp_mode)


# ---- information push ----

@handler(GET_COLUMNS)
@guarded_kels
def get_columns(req: Request) -> Reply:
    argument(req, "KELNAVICLASSQUERY")
    reply = collection(COLUMN.all(req.db))
    if start_message_ticker(req.server) or is_demo(req.db):
        # The demo's waiting messages reach each console once it has loaded.
        rows = req.db.query("SELECT * FROM tblClientMessage ORDER BY MessageID")
        reply.pushes = [(USER_MESSAGE_PUSH, message_bytes(r)) for r in rows]
    return reply


@handler(SET_COLUMN)
@guarded_kels
@changes_control
def set_column(req: Request) -> Reply:
    rec = argument(req, "KELRCNAVICLASS")
    need(rec[1].get() in COLUMN_TYPES, STATUS_BAD_PACKET, "column type")
    need(1 <= rec[3].get() <= 99999999, STATUS_BAD_PACKET, "order number")
    need(bool(text(rec, 2).strip()), STATUS_EMPTY, "栏目名称不能为空")
    return COLUMN.save(req, rec, "没有这个栏目")


@handler(DELETE_COLUMN)
@guarded_kels
@changes_control
def delete_column(req: Request) -> Reply:
    rec = argument(req, "KELRCNAVICLASS")
    return COLUMN.remove(req, rec[0].get(), "没有这个栏目", also=[("tblNavi", "ColumnID")])


@handler(GET_ITEMS)
@guarded_kels
def get_items(req: Request) -> Reply:
    argument(req, "KELNAVIQUERY")
    return collection(ITEM.all(req.db))


@handler(SET_ITEM)
@guarded_kels
@changes_control
def set_item(req: Request) -> Reply:
    rec = argument(req, "KELRCNAVI")
    column = COLUMN.get(req.db, rec[0].get())
    need(column is not None, STATUS_NO_DATA, "没有这个栏目")
    need(column[1].get() != 16, STATUS_REFUSED, "该栏目下不需要新建资源")
    need(rec[3].get() in (1, 2, 4), STATUS_BAD_PACKET, "position")
    need(bool(text(rec, 5).strip()), STATUS_EMPTY, "资讯名称不能为空")
    return ITEM.save(req, rec, "没有这个资讯")


@handler(DELETE_ITEM)
@guarded_kels
@changes_control
def delete_item(req: Request) -> Reply:
    rec = argument(req, "KELRCNAVI")
    return ITEM.remove(req, rec[2].get(), "没有这个资讯")


# ---- user messages ----

def message_bytes(row) -> bytes:
    return (struct.pack("<iiii", row["MachineID"], row["MessageID"], row["ReadFlag"], row["SentTime"]) +
            gbk_field(row["UserName"], 32) + gbk_field(row["Text"], 256))


def add_user_message(db, machine_id: int, user: str, words: str, sent: int | None = None) -> bytes:
    """Stores a message of a client user; its 304 bytes."""
    with db.transaction():
        cur = db.conn.execute(
            "INSERT INTO tblClientMessage(MachineID, SentTime, UserName, Text) VALUES (?, ?, ?, ?)",
            (machine_id, int(time.time()) if sent is None else sent, user, words))
        message_id = cur.lastrowid
    return message_bytes(db.query("SELECT * FROM tblClientMessage WHERE MessageID = ?", (message_id,))[0])


def push_user_message(server, data: bytes) -> int:
    sessions = [s for s in server.sessions() if getattr(s, "admin_id", None) is not None]
    for s in sessions:
        s.push(USER_MESSAGE_PUSH, data)
    return len(sessions)


DEMO_MESSAGES = (
    ("s2023101", "老师，这台机器的耳机没有声音。"),
    ("s2023102", "请问今天的实验课可以延长半小时吗？"),
    ("s2023203", "打印机卡纸了，麻烦来看一下。"),
    ("s2023104", "我的账号余额不足，怎么充值？"),
)
MESSAGE_SECONDS = 20.0
_tickers: dict[int, threading.Thread] = {}
_tickers_lock = threading.Lock()


def _message_loop(server):
    rng = random.Random(24)
    stopping = getattr(server, "_stopping", None)
    while not (stopping is not None and stopping.wait(MESSAGE_SECONDS)):
        if not any(getattr(s, "admin_id", None) is not None for s in server.sessions()):
            continue
        try:
            machines = server.db.query("SELECT MachineID FROM tblMachine ORDER BY MachineID LIMIT 20")
            if not machines:
                continue
            user, words = rng.choice(DEMO_MESSAGES)
            data = add_user_message(server.db, rng.choice(machines)["MachineID"], user, words)
        except Exception:  # a closed database ends the ticker
            log.exception("message ticker stopped")
            return
        push_user_message(server, data)


def is_demo(db) -> bool:
    rows = db.query("SELECT value FROM sim_meta WHERE key = 'demo'")
    return bool(rows) and rows[0]["value"] == "1"


def start_message_ticker(server) -> bool:
    """In --demo, a user message every MESSAGE_SECONDS to the logged-on
    consoles (the stored ones go out as each console loads its columns)."""
    if server is None or not hasattr(server, "_stopping") or not is_demo(server.db):
        return False
    with _tickers_lock:
        if id(server) in _tickers:
            return False
        t = threading.Thread(target=_message_loop, args=(server,), name="sim-control-messages", daemon=True)
        _tickers[id(server)] = t
        t.start()
    return True


# ---- demo ----

def _icon(seed: int) -> bytes:
    """A small .ico of one 16 x 16 32-bit image in a colour of its own."""
    w = h = 16
    colour = struct.pack("<BBBB", (seed * 67) % 256, (seed * 131) % 256, (seed * 29 + 90) % 256, 255)
    header = struct.pack("<HHH", 0, 1, 1)
    bmp = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, w * h * 4, 0, 0, 0, 0)
    pixels = colour * (w * h)
    mask = b"\x00" * (4 * h)
    image = bmp + pixels + mask
    entry = struct.pack("<BBBBHHII", w, h, 0, 0, 1, 32, len(image), 6 + 16)
    return header + entry + image


DEMO_LIBRARIES = (
    # id, type, level, name, control, age, note
    (1, 1, 1, "教学网站", 2, 99, "上课时允许访问的网站"),
    (2, 1, 2, "游戏网站", 1, 1899, "机房内禁止访问"),
    (3, 1, 3, "视频网站", 1, 612, ""),
    (4, 2, 1, "教学软件", 2, 99, "上课用的软件"),
    (5, 2, 2, "游戏软件", 1, 17, "机房内禁止运行"),
)
DEMO_URLS = (
    (1, "www.edu.cn", 80, "中国教育网"), (1, "www.nlc.cn", 80, "国家图书馆"), (1, "mooc.example.edu", 443, ""),
    (2, "game.example.com", 80, ""), (2, "play.example.net", 8080, "网页游戏"), (3, "video.example.com", 80, ""),
)
DEMO_PROGRAMS = (
    # id, category, kind, name, exe, version, product, parent, company
    (1, 0x20000, 1, "WINWORD", "WINWORD.EXE", "16.0", "文字处理", "办公软件", "Office 公司"),
    (2, 0x20000, 1, "EXCEL", "EXCEL.EXE", "16.0", "电子表格", "办公软件", "Office 公司"),
    (3, 0x40000, 1, "7ZFM", "7zFM.exe", "23.01", "压缩工具", "7-Zip", "7-Zip"),
    (4, 0x40000, 1, "NOTEPAD2", "Notepad2.exe", "4.2", "文本编辑器", "Notepad2", "Flo"),
    (5, 0x80000, 1, "MINES", "mines.exe", "1.0", "扫雷", "小游戏", "游戏公司"),
    (6, 0x80000, 1, "CHESS", "chess.exe", "2.1", "象棋", "小游戏", "游戏公司"),
    (7, 0x100000, 1, "VIEWER", "viewer.exe", "0.9", "看图软件", "看图", "未知"),
    (8, 0x10000, 1, "EXPLORER", "explorer.exe", "10.0", "资源管理器", "系统", "系统"),
    (9, 0x20000, 2, "WORDHELP", "wordhelp.exe", "16.0", "帮助程序", "办公软件", "Office 公司"),
)
DEMO_MEMBERS = ((4, 2, 1), (4, 2, 2), (4, 4, 0x40000), (5, 2, 5), (5, 2, 6), (5, 4, 0x80000))
DEMO_COLUMNS = (
    # id, type, name, order, age, review, note
    (1, 1, "新书推荐", 1, 99, 2, "每周更新"),
    (2, 2, "期刊导读", 2, 99, 2, ""),
    (3, 4, "精品视频", 3, 1315, 1, "讲座与纪录片"),
    (4, 8, "文化活动", 4, 99, 2, ""),
    (5, 16, "网址导航", 5, 99, 0, "常用网站"),
)
DEMO_ITEMS = (
    # column, position, name, link, author, publisher, date, review
    (1, 1, "三体", "http://lib.example.cn/b/1", "刘慈欣", "重庆出版社", 20080101, 2),
    (1, 2, "平凡的世界", "http://lib.example.cn/b/2", "路遥", "北京十月文艺出版社", 20120301, 2),
    (1, 4, "活着", "http://lib.example.cn/b/3", "余华", "作家出版社", 20120801, 1),
    (2, 1, "读者", "http://lib.example.cn/j/1", "2024年第20期", "读者出版社", 20241015, 2),
    (3, 2, "宇宙的奥秘", "http://lib.example.cn/v/1", "1", "", 20240901, 0),
    (4, 1, "周末诗歌朗诵会", "http://lib.example.cn/e/1", "", "市图书馆", 20241019, 2),
)


def demo(db):
    for lib_id, kind, level, name, control, age, note in DEMO_LIBRARIES:
        LIBRARY.store(db, LIBRARY.type.new(lib_id, kind, level, name, 0, control, age, 0, 0, note))
    for lib_id, domain, port, note in DEMO_URLS:
        URL.store(db, URL.type.new(0, None, 0, 0, lib_id, None, domain, port, 0, 0, 0, "admin", note))
    for pid, cat, kind, name, exe, ver, product, parent, company in DEMO_PROGRAMS:
        PROGRAM.store(db, PROGRAM.type.new(pid, 0, 0, cat, kind, name, exe, ver, product, parent, company, 0, 0,
                                           _icon(pid), ""))
        SOFTWARE.store(db, SOFTWARE.type.new(pid, 0, parent, company, exe, product, ver, 0, 0, ""))
    names = {p[0]: p[6] for p in DEMO_PROGRAMS}
    category_names = {0x40000: "工具软件", 0x80000: "游戏软件"}
    for lib_id, kind, obj in DEMO_MEMBERS:
        name = names[obj] if kind == 2 else category_names[obj]
        MEMBER.store(db, MEMBER.type.new(None, 0, None, 0, 0, lib_id, kind, obj, name, 0, 0, 0, None, ""))
    machines = db.query("SELECT MachineID FROM tblMachine ORDER BY MachineID")
    for m in machines:
        for pid, *_ in DEMO_PROGRAMS:
            if (m["MachineID"] + pid) % 3 == 0:
                continue
            db.execute("INSERT OR REPLACE INTO tblPcSoftware(MachineID, ProgramID, SoftwareName, InstallPath,"
                       " LastRun, RunCount) VALUES (?, ?, ?, ?, ?, ?)",
                       (m["MachineID"], pid, names[pid], f"C:\\Program Files\\{names[pid]}",
                        20241001 + (m["MachineID"] * pid) % 28, (m["MachineID"] * 7 + pid * 3) % 40))
    for cid, kind, name, order, age, review, note in DEMO_COLUMNS:
        COLUMN.store(db, COLUMN.type.new(cid, kind, name, order, 0, age, review, 0, note, "admin"))
    for column, position, name, link, author, publisher, date, review in DEMO_ITEMS:
        ITEM.store(db, ITEM.type.new(column, None, None, position, link, name, 99, 0, 0, review, 0, 0, 0, author,
                                     publisher, date, f"{name}的简介", f"http://lib.example.cn/c/{name}.jpg",
                                     "admin", ""))
    for k, (user, words) in enumerate(DEMO_MESSAGES[:2]):
        db.execute("INSERT INTO tblClientMessage(MachineID, SentTime, UserName, Text) VALUES (?, ?, ?, ?)",
                   (k + 1, 1728964800 + 600 * k, user, words))
