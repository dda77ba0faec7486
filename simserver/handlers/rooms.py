"""Rooms and machines (module 0x22), the room door (0x2D0102) and the current
attendance (module 0x2F).

  0x220101 rooms              none -> count x WRENPCROOM 392
  0x220102 create room        392 -> status 0 + the stored 392 (with its id);
                              0x1000008 when the name or number is taken
  0x220103 delete room        {id, operator} 36 -> status (its machines go too)
  0x220104 change room        392 -> status; 0x1000009 when the name is another room's
  0x220105 open / close room  {id, 0 open / 1 close, operator} 40 -> status
  0x220002 machines           {room id (0 = all), 0, 0} 12 -> count x ROOKMACHINE 548
  0x220003 create machine     548 -> status 0 + the stored 548
  0x220004 delete machine     {id, operator} 36 -> status
  0x220005 change machine     548 -> status; 0x1000009 when the name is taken in the room
  0x220006 remote command     {machine id, code, name or partition text} 40 (no reply)
  0x220007 message            304 (no reply)
  0x220008 log the user off   {machine id} 4 (no reply)
  0x220009 reserved notice    {machine id} 4 (no reply)
  0x22000D set / clear flags  {machine id, value} 8 -> status (value < 0: AND, else OR)
  0x22000E inventory          548 query (room id at +64) -> count x HWINVENTORY 640
  0x2D0102 open the door      {room id, 64 zero bytes} 68 -> status
  0x220107 reservation's end  {room id, reservation id, new end as seconds since 1970} 12 -> status:
                              the room's reservation in force ends at the new time of the same day
  0x220108 cancel reservation {room id} 4 (no reply): the room's reservation in force ends now
  0x2F0001 current attendance none -> count x ROLLCALLREC 364
  0x2F0004 change attendance  364 -> status

Every request needs a logged-on administrator. Remote commands, messages and
notices are recorded in tblRemoteCommand so that tests read them back; the
commands that change a machine's state (lock, unlock, shut down, restart, log
off, drive switches) change it here as the client would. Every change of a
machine is pushed as 0x22000A with the stored record to every logged-on
console. With --demo a ticker changes a machine every few seconds and pushes
0x22000A and 0x22000B.
"""

from __future__ import annotations

import logging
import random
import struct
import threading
import time

from simserver import demo as demo_data
from simserver.handlers import Reply, Request, handler
from simserver.handlers import reservations
from simserver.handlers.common import (
    STATUS_BAD_PACKET, STATUS_EMPTY, STATUS_EXISTS, STATUS_NO_DATA, STATUS_REFUSED, check, check_operator,
    delete_body, delete_row, guarded, logged_on, next_id, push_logged_on, require_kind, require_row, unpack)
from simserver.records import INT32, UINT32, Layout, Raw, Text

log = logging.getLogger("simserver.rooms")

GET_ROOMS = 0x220101
CREATE_ROOM = 0x220102
DELETE_ROOM = 0x220103
CHANGE_ROOM = 0x220104
OPEN_ROOM = 0x220105
GET_MACHINES = 0x220002
CREATE_MACHINE = 0x220003
DELETE_MACHINE = 0x220004
CHANGE_MACHINE = 0x220005
REMOTE_COMMAND = 0x220006
MESSAGE = 0x220007
LOG_OFF = 0x220008
RESERVED_NOTICE = 0x220009
MACHINE_PUSH = 0x22000A
MACHINES_PUSH = 0x22000B
SET_FLAGS = 0x22000D
INVENTORY = 0x22000E
OPEN_DOOR = 0x2D0102
CHANGE_RESERVATION_END = 0x220107
CANCEL_RESERVATION = 0x220108
RESERVATION_RIGHT_KIND = 261

# The simulator's clock (tests set it).
clock = time.time
GET_ATTENDANCE = 0x2F0001
CHANGE_ATTENDANCE = 0x2F0004

WRENPCROOM = Layout("WRENPCROOM", 392, [
    ("RoomID", INT32), ("RoomNo", INT32), ("RoomName", Text(32)), ("State", UINT32), ("PosNo", INT32),
    ("SiteID", INT32), ("CloseTime", INT32), ("RoomType", INT32), ("Kept60", Raw(8)), ("DoorMode", INT32),
    ("DoorController", Text(32)), ("Description", Text(32)), ("Kept136", Raw(256)),
])

ROOKMACHINE = Layout("ROOKMACHINE", 548, [
    ("SiteID", INT32), ("MachineID", INT32), ("MachineNo", INT32), ("IP", UINT32), ("MachineName", Text(32)),
    ("Mac", Text(16)), ("RoomID", INT32), ("Flags", UINT32), ("Kept72", Raw(4)), ("LogonTime", INT32),
    ("LogonName", Text(32)), ("TrueName", Text(32)), ("Kept144", Raw(32)), ("Identity", INT32),
    ("Kept180", Raw(4)), ("Age", INT32), ("Sex", INT32), ("Kept192", Raw(20)), ("FeeCoef", INT32),
    ("DamageType", INT32), ("PermitClass", INT32), ("NetMode", Raw(12)), ("SoftMode", Raw(12)),
    ("Kept248", Raw(12)), ("Description", Text(32)), ("Kept292", Raw(256)),
])

COMMANDBODY = Layout("COMMANDBODY", 40, [("MachineID", INT32), ("Code", INT32), ("Text", Text(32))])
OPENBODY = Layout("OPENBODY", 40, [("RoomID", INT32), ("Value", INT32), ("Operator", Text(32))])

PARTITION = [("Total", UINT32), ("Free", UINT32), ("Drive", Text(4))]
HWINVENTORY = Layout("HWINVENTORY", 640, [
    ("MachineName", Text(32)), ("MemoryMB", UINT32), ("Partitions", UINT32), ("Kept40", Raw(4)),
    ("Video", Text(144)), ("Cpu", Text(64)), ("NetCard", Text(132)), ("Version", Text(132)),
    ("PartitionTable", Raw(120)), ("UpdateTime", INT32),
])

ROLLCALLREC = Layout("ROLLCALLREC", 364, [
    ("ClassID", INT32), ("RecordID", INT32), ("StudentNo", Text(32)), ("StudentName", Text(32)),
    ("Kept72", Raw(20)), ("ClassName", Text(64)), ("RoomName", Text(32)), ("Teacher", Text(32)),
    ("Course", Text(32)), ("Kept252", Raw(36)), ("LessonStart", INT32), ("LessonEnd", INT32),
    ("Kept296", Raw(8)), ("LogonTime", INT32), ("Flags", UINT32), ("Operator", Text(32)), ("Kept344", Raw(20)),
])

RUNNING = 0x2
LOCKED = 0x8
OUT_OF_USE = 0x1
# Remote commands that change the machine as its client would: code -> (set, clear).
COMMAND_EFFECTS = {
    5: (LOCKED, 0), 6: (0, LOCKED), 12: (0x10, 0), 13: (0, 0x10), 17: (0x40000, 0), 18: (0, 0x40000),
    19: (0x80000, 0), 20: (0, 0x80000), 22: (0, 0x20), 32: (0, RUNNING | LOCKED | 0x20), 97: (0, RUNNING),
}
ATTENDANCE_FLAGS = 0x3F

SCHEMA = """
CREATE TABLE IF NOT EXISTS tblRoom (
    RoomID INTEGER PRIMARY KEY, RoomNo INTEGER NOT NULL UNIQUE, RoomName TEXT NOT NULL UNIQUE COLLATE NOCASE,
    State INTEGER NOT NULL DEFAULT 0, Record BLOB NOT NULL
);
CREATE TABLE IF NOT EXISTS tblMachine (
    MachineID INTEGER PRIMARY KEY, RoomID INTEGER NOT NULL, MachineNo INTEGER NOT NULL,
    MachineName TEXT NOT NULL COLLATE NOCASE, IP INTEGER NOT NULL DEFAULT 0, Flags INTEGER NOT NULL DEFAULT 0,
    Record BLOB NOT NULL
);
CREATE TABLE IF NOT EXISTS tblHardware (
    MachineName TEXT PRIMARY KEY COLLATE NOCASE, Record BLOB NOT NULL
);
CREATE TABLE IF NOT EXISTS tblRollCall (
    RecordID INTEGER PRIMARY KEY, ClassID INTEGER NOT NULL, Record BLOB NOT NULL,
    -- the roll call of a past lesson, as the attendance queries read it (queries area); PreID is NULL
    -- for the current classes' records above
    PreID INTEGER, RollRecordID INTEGER GENERATED ALWAYS AS (RecordID) VIRTUAL, LogonName TEXT COLLATE NOCASE,
    Truename TEXT, ClassName TEXT, RoomName TEXT, TeacherName TEXT, CourseName TEXT, PreDate INTEGER,
    BeginTime INTEGER, EndTime INTEGER, BeginSec INTEGER, EndSec INTEGER, LogonTime INTEGER, Status INTEGER,
    RollCaller TEXT, OutTime INTEGER, MachineSN INTEGER, Ident INTEGER
);
CREATE TABLE IF NOT EXISTS tblRemoteCommand (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT, Code INTEGER NOT NULL, MachineID INTEGER NOT NULL,
    Command INTEGER NOT NULL DEFAULT 0, Text TEXT NOT NULL DEFAULT '', AdminID INTEGER
);
"""


# ---- stored records ----

def _room(db, room_id: int):
    rows = db.query("SELECT Record FROM tblRoom WHERE RoomID = ?", (room_id,))
    return WRENPCROOM.unpack(rows[0]["Record"], strict=False) if rows else None


def _machine(db, machine_id: int):
    rows = db.query("SELECT Record FROM tblMachine WHERE MachineID = ?", (machine_id,))
    return ROOKMACHINE.unpack(rows[0]["Record"], strict=False) if rows else None


def store_room(db, rec: dict):
    db.execute("INSERT OR REPLACE INTO tblRoom(RoomID, RoomNo, RoomName, State, Record) VALUES (?, ?, ?, ?, ?)",
               (rec["RoomID"], rec["RoomNo"], rec["RoomName"], rec["State"], WRENPCROOM.pack(rec)))


def store_machine(db, rec: dict):
    db.execute("INSERT OR REPLACE INTO tblMachine(MachineID, RoomID, MachineNo, MachineName, IP, Flags, Record)"
               " VALUES (?, ?, ?, ?, ?, ?, ?)",
               (rec["MachineID"], rec["RoomID"], rec["MachineNo"], rec["MachineName"], rec["IP"], rec["Flags"],
                ROOKMACHINE.pack(rec)))


def machine_bytes(db, machine_id: int) -> bytes:
    rows = db.query("SELECT Record FROM tblMachine WHERE MachineID = ?", (machine_id,))
    return bytes(rows[0]["Record"]) if rows else b""


def push_machine(req, machine_id: int):
    data = machine_bytes(req.db, machine_id)
    if data:
        push_logged_on(req, MACHINE_PUSH, data)


def record_command(db, code: int, machine_id: int, command: int = 0, text: str = "", admin_id=None):
    db.execute("INSERT INTO tblRemoteCommand(Code, MachineID, Command, Text, AdminID) VALUES (?, ?, ?, ?, ?)",
               (code, machine_id, command, text, admin_id))


def recorded_commands(db) -> list[tuple]:
    """(request code, machine id, command code, text) in the order they came."""
    return [tuple(r) for r in db.query("SELECT Code, MachineID, Command, Text FROM tblRemoteCommand ORDER BY Seq")]


def _name_ok(text: str) -> bool:
    return text.strip() != ""


# ---- rooms ----

@handler(GET_ROOMS)
@guarded
def get_rooms(req: Request) -> Reply:
    logged_on(req)
    start_demo_ticker(req.server)
    rows = req.db.query("SELECT Record FROM tblRoom ORDER BY RoomID")
    return Reply(len(rows), b"".join(bytes(r["Record"]) for r in rows))


@handler(CREATE_ROOM)
@guarded
def create_room(req: Request) -> Reply:
    rec = unpack(WRENPCROOM, req.data)
    logged_on(req)
    check(_name_ok(rec["RoomName"]), STATUS_EMPTY, "empty room name")
    taken = req.db.query("SELECT 1 FROM tblRoom WHERE RoomName = ? OR RoomNo = ?", (rec["RoomName"], rec["RoomNo"]))
    check(not taken, STATUS_EXISTS, "room name or number taken")
    rec["RoomID"] = next_id(req.db, "tblRoom", "RoomID")
    store_room(req.db, rec)
    return Reply(0, WRENPCROOM.pack(rec))


@handler(CHANGE_ROOM)
@guarded
def change_room(req: Request) -> Reply:
    rec = unpack(WRENPCROOM, req.data)
    logged_on(req)
    require_row(req.db, "tblRoom", "RoomID", rec["RoomID"], "no such room")
    check(_name_ok(rec["RoomName"]), STATUS_EMPTY, "empty room name")
    taken = req.db.query("SELECT 1 FROM tblRoom WHERE (RoomName = ? OR RoomNo = ?) AND RoomID <> ?",
                         (rec["RoomName"], rec["RoomNo"], rec["RoomID"]))
    check(not taken, STATUS_REFUSED, "name or number of another room")
    store_room(req.db, rec)
    return Reply(0)


@handler(DELETE_ROOM)
@guarded
def delete_room(req: Request) -> Reply:
    body = delete_body(req)
    delete_row(req.db, "tblRoom", "RoomID", body["ID"], "no such room", also=[("tblMachine", "RoomID")])
    return Reply(0)


@handler(OPEN_ROOM)
@guarded
def open_room(req: Request) -> Reply:
    check(len(req.data) == OPENBODY.size)
    body = unpack(OPENBODY, req.data)
    me = logged_on(req)
    check_operator(me, body["Operator"])
    check(body["Value"] in (0, 1), why=f"open value {body['Value']}")
    room = _room(req.db, body["RoomID"])
    check(room is not None, STATUS_NO_DATA, "no such room")
    room["State"] = body["Value"]
    store_room(req.db, room)
    return Reply(0)


@handler(OPEN_DOOR)
@guarded
def open_door(req: Request) -> Reply:
    check(len(req.data) == 68)
    room_id = struct.unpack_from("<i", req.data)[0]
    check(req.data[4:] == bytes(64), why="door body not zero")
    logged_on(req)
    room = _room(req.db, room_id)
    check(room is not None, STATUS_NO_DATA, "no such room")
    room["State"] = (room["State"] & ~0x24) | 0x2
    store_room(req.db, room)
    return Reply(0)


# ---- the room's reservation in force ----

def _now():
    """(yyyymmdd, minutes after midnight) of the simulator's clock, local time."""
    t = time.localtime(clock())
    return t.tm_year * 10000 + t.tm_mon * 100 + t.tm_mday, t.tm_hour * 60 + t.tm_min


def _in_force(db, room_id: int):
    """The reservations of the room in force now (rows of tblPrecontract)."""
    room = _room(db, room_id)
    check(room is not None, STATUS_NO_DATA, "no such room")
    day, minute = _now()
    found = []
    for row in db.query("SELECT * FROM tblPrecontract WHERE PreDate = ? AND BeginTime <= ? AND EndTime > ?"
                        " ORDER BY PreID", (day, minute, minute)):
        entries = reservations.parse_series(row["PCNo"]) or []
        if any(number == room["RoomNo"] for number, _, _ in entries):
            found.append(row)
    return found


@handler(CHANGE_RESERVATION_END)
@guarded
def change_reservation_end(req: Request) -> Reply:
    check(len(req.data) == 12)
    require_kind(req, RESERVATION_RIGHT_KIND)
    room_id, pre_id, new_end = struct.unpack("<iii", req.data)
    rows = [r for r in _in_force(req.db, room_id) if r["PreID"] == pre_id]
    check(bool(rows), STATUS_NO_DATA, f"reservation {pre_id} is not in force in room {room_id}")
    t = time.localtime(new_end)
    check(t.tm_year * 10000 + t.tm_mon * 100 + t.tm_mday == rows[0]["PreDate"], why="the new end is on another day")
    minute = t.tm_hour * 60 + t.tm_min
    check(minute > rows[0]["BeginTime"], why="the new end is before the begin")
    rec = dict(rows[0])
    rec["EndTime"] = minute
    with req.db.transaction():
        reservations._conflict(req.db, rec, pre_id)
        req.db.execute("UPDATE tblPrecontract SET EndTime = ? WHERE PreID = ?", (minute, pre_id))
        stored = reservations.pack_row(req.db.query("SELECT * FROM tblPrecontract WHERE PreID = ?", (pre_id,))[0])
    push_logged_on(req, reservations.CHANGE, stored)
    return Reply(0)


@handler(CANCEL_RESERVATION)
@guarded
def cancel_reservation(req: Request) -> Reply:
    check(len(req.data) == 4)
    require_kind(req, RESERVATION_RIGHT_KIND)
    room_id = struct.unpack("<i", req.data)[0]
    rows = _in_force(req.db, room_id)
    check(bool(rows), STATUS_NO_DATA, f"room {room_id} has no reservation in force")
    _, minute = _now()
    pushes = []
    with req.db.transaction():
        for row in rows:
            if minute <= row["BeginTime"]:
                # Cancelled in its first minute: nothing of it is left.
                req.db.execute("DELETE FROM tblPrecontract WHERE PreID = ?", (row["PreID"],))
                pushes.append((reservations.REMOVED, reservations.pack_row(row)))
                continue
            req.db.execute("UPDATE tblPrecontract SET EndTime = ? WHERE PreID = ?", (minute, row["PreID"]))
            pushes.append((reservations.CHANGE, reservations.pack_row(
                req.db.query("SELECT * FROM tblPrecontract WHERE PreID = ?", (row["PreID"],))[0])))
    for code, data in pushes:
        push_logged_on(req, code, data)
    return Reply(0)


# ---- machines ----

@handler(GET_MACHINES)
@guarded
def get_machines(req: Request) -> Reply:
    check(len(req.data) == 12)
    room_id, room_no, _ = struct.unpack("<iii", req.data)
    # A console (the card desk registers its computer as a terminal too) keeps its own lists.
    if getattr(req.session, "term_id", None) is None or getattr(req.session, "admin_id", None) is not None:
        logged_on(req)
    elif room_id == 0:
        # A card terminal asks by room number, and only for a room.
        rows = req.db.query("SELECT m.Record FROM tblMachine m JOIN tblRoom r ON r.RoomID = m.RoomID"
                            " WHERE r.RoomNo = ? ORDER BY m.MachineNo, m.MachineID", (room_no,))
        return Reply(len(rows), b"".join(bytes(r["Record"]) for r in rows))
    if room_id:
        rows = req.db.query("SELECT Record FROM tblMachine WHERE RoomID = ? ORDER BY MachineNo, MachineID",
                            (room_id,))
    else:
        rows = req.db.query("SELECT Record FROM tblMachine ORDER BY RoomID, MachineNo, MachineID")
    return Reply(len(rows), b"".join(bytes(r["Record"]) for r in rows))


def _check_machine(db, rec: dict, own_id: int):
    check(_name_ok(rec["MachineName"]), STATUS_EMPTY, "empty machine name")
    check(0 <= rec["MachineNo"] <= 1023, why=f"machine number {rec['MachineNo']}")
    require_row(db, "tblRoom", "RoomID", rec["RoomID"], "no such room")
    taken = db.query("SELECT 1 FROM tblMachine WHERE RoomID = ? AND MachineName = ? AND MachineID <> ?",
                     (rec["RoomID"], rec["MachineName"], own_id))
    return not taken


@handler(CREATE_MACHINE)
@guarded
def create_machine(req: Request) -> Reply:
    rec = unpack(ROOKMACHINE, req.data)
    logged_on(req)
    check(_check_machine(req.db, rec, -1), STATUS_EXISTS, "machine name taken in the room")
    rec["MachineID"] = next_id(req.db, "tblMachine", "MachineID")
    store_machine(req.db, rec)
    return Reply(0, ROOKMACHINE.pack(rec))


@handler(CHANGE_MACHINE)
@guarded
def change_machine(req: Request) -> Reply:
    rec = unpack(ROOKMACHINE, req.data)
    logged_on(req)
    require_row(req.db, "tblMachine", "MachineID", rec["MachineID"], "no such machine")
    check(_check_machine(req.db, rec, rec["MachineID"]), STATUS_REFUSED, "machine name taken in the room")
    store_machine(req.db, rec)
    push_machine(req, rec["MachineID"])
    return Reply(0)


@handler(DELETE_MACHINE)
@guarded
def delete_machine(req: Request) -> Reply:
    delete_row(req.db, "tblMachine", "MachineID", delete_body(req)["ID"], "no such machine")
    return Reply(0)


def _change_flags(req, machine_id: int, set_bits: int, clear_bits: int, log_off: bool = False) -> bool:
    rec = _machine(req.db, machine_id)
    if rec is None:
        return False
    rec["Flags"] = (rec["Flags"] & ~clear_bits | set_bits) & 0xFFFFFFFF
    if log_off:
        rec.update(LogonName="", TrueName="", LogonTime=0, Identity=0, Age=0, Sex=0)
    store_machine(req.db, rec)
    push_machine(req, machine_id)
    return True


@handler(REMOTE_COMMAND)
@guarded
def remote_command(req: Request) -> Reply:
    check(len(req.data) == COMMANDBODY.size)
    body = unpack(COMMANDBODY, req.data)
    me = logged_on(req)
    require_row(req.db, "tblMachine", "MachineID", body["MachineID"], "no such machine")
    record_command(req.db, REMOTE_COMMAND, body["MachineID"], body["Code"], body["Text"], me["AdminID"])
    if body["Code"] in COMMAND_EFFECTS:
        set_bits, clear_bits = COMMAND_EFFECTS[body["Code"]]
        _change_flags(req, body["MachineID"], set_bits, clear_bits, log_off=body["Code"] in (32, 97))
    return Reply(0)


@handler(MESSAGE)
@guarded
def message(req: Request) -> Reply:
    check(len(req.data) == 304)
    me = logged_on(req)
    machine_id = struct.unpack_from("<i", req.data)[0]
    record_command(req.db, MESSAGE, machine_id, 0, "", me["AdminID"])
    return Reply(0)


@handler(LOG_OFF)
@guarded
def log_off(req: Request) -> Reply:
    check(len(req.data) == 4)
    me = logged_on(req)
    machine_id = struct.unpack("<i", req.data)[0]
    require_row(req.db, "tblMachine", "MachineID", machine_id, "no such machine")
    record_command(req.db, LOG_OFF, machine_id, 0, "", me["AdminID"])
    _change_flags(req, machine_id, 0, 0, log_off=True)
    return Reply(0)


@handler(RESERVED_NOTICE)
@guarded
def reserved_notice(req: Request) -> Reply:
    check(len(req.data) == 4)
    me = logged_on(req)
    record_command(req.db, RESERVED_NOTICE, struct.unpack("<i", req.data)[0], 0, "", me["AdminID"])
    return Reply(0)


@handler(SET_FLAGS)
@guarded
def set_flags(req: Request) -> Reply:
    check(len(req.data) == 8)
    machine_id, value = struct.unpack("<ii", req.data)
    me = logged_on(req)
    rec = _machine(req.db, machine_id)
    check(rec is not None, STATUS_NO_DATA, "no such machine")
    record_command(req.db, SET_FLAGS, machine_id, value, "", me["AdminID"])
    if value < 0:
        rec["Flags"] &= value & 0xFFFFFFFF
    else:
        rec["Flags"] |= value
    store_machine(req.db, rec)
    push_machine(req, machine_id)
    return Reply(0)


@handler(INVENTORY)
@guarded
def inventory(req: Request) -> Reply:
    check(len(req.data) == ROOKMACHINE.size)
    room_id = struct.unpack_from("<i", req.data, 64)[0]
    logged_on(req)
    rows = req.db.query("SELECT h.Record FROM tblHardware h JOIN tblMachine m ON m.MachineName = h.MachineName"
                        " WHERE m.RoomID = ? ORDER BY m.MachineNo", (room_id,))
    return Reply(len(rows), b"".join(bytes(r["Record"]) for r in rows))


# ---- attendance ----

@handler(GET_ATTENDANCE)
@guarded
def get_attendance(req: Request) -> Reply:
    check(len(req.data) == 0)
    logged_on(req)
    rows = req.db.query("SELECT Record FROM tblRollCall WHERE PreID IS NULL ORDER BY ClassID, RecordID")
    return Reply(len(rows), b"".join(bytes(r["Record"]) for r in rows))


@handler(CHANGE_ATTENDANCE)
@guarded
def change_attendance(req: Request) -> Reply:
    check(len(req.data) == ROLLCALLREC.size)
    rec = unpack(ROLLCALLREC, req.data)
    me = logged_on(req)
    check_operator(me, rec["Operator"])
    check(rec["Flags"] & ~ATTENDANCE_FLAGS == 0, why=f"attendance flags {rec['Flags']:#x}")
    rows = req.db.query("SELECT Record FROM tblRollCall WHERE RecordID = ?", (rec["RecordID"],))
    check(bool(rows), STATUS_NO_DATA, "no such attendance record")
    stored = ROLLCALLREC.unpack(rows[0]["Record"], strict=False)
    stored.update(Flags=rec["Flags"], Operator=rec["Operator"])
    req.db.execute("UPDATE tblRollCall SET Record = ? WHERE RecordID = ?", (ROLLCALLREC.pack(stored), rec["RecordID"]))
    return Reply(0)


# ---- demo ----

def ip_number(dotted: str) -> int:
    a, b, c, d = (int(x) for x in demo_data.require_loopback(dotted).split("."))
    return (a << 24) | (b << 16) | (c << 8) | d


DEMO_ROOMS = [(1, 101, "电子阅览室一", 0x4, "一楼东侧", 24), (2, 102, "电子阅览室二", 0x2, "一楼西侧", 20),
              (3, 201, "多媒体教室", 0x1, "考勤", 16)]
DEMO_USERS = [("s2025001", "张伟", 512, 19, 1), ("s2025002", "李娜", 512, 20, 2), ("s2025003", "王芳", 256, 17, 2),
              ("s2025004", "刘洋", 512, 0, 1), ("s2025005", "陈静", 512, 21, 2), ("s2025006", "杨磊", 256, 16, 1)]
LOGON_TIME = 1767225600  # 2026-01-01 00:00 UTC


def demo(db):
    index = 0
    for room_id, number, name, state, note, count in DEMO_ROOMS:
        store_room(db, WRENPCROOM.defaults() | dict(
            RoomID=room_id, RoomNo=number, RoomName=name, State=state, Description=note, RoomType=1,
            CloseTime=22 * 60, Kept60=bytes(8), Kept136=bytes(256)))
        for n in range(1, count + 1):
            index += 1
            rec = ROOKMACHINE.defaults() | dict(
                MachineID=index, MachineNo=n, IP=ip_number(demo_data.loopback_address(index)),
                MachineName=f"PC{room_id}{n:02d}", Mac=f"00E04C{room_id:02X}{n:04X}", RoomID=room_id, FeeCoef=100,
                Kept72=bytes(4), Kept144=bytes(32), Kept180=bytes(4), Kept192=bytes(20), NetMode=bytes(12),
                SoftMode=bytes(12), Kept248=bytes(12), Kept292=bytes(256))
            kind = (index * 7) % 10
            if kind in (0, 1, 2, 3):
                rec["Flags"] = RUNNING
                user = DEMO_USERS[index % len(DEMO_USERS)]
                if kind < 3:
                    rec.update(LogonName=user[0], TrueName=user[1], Identity=user[2], Age=user[3], Sex=user[4],
                               LogonTime=LOGON_TIME + index * 600)
            elif kind == 4:
                rec["Flags"] = RUNNING | LOCKED
            elif kind == 5:
                rec["Flags"] = OUT_OF_USE | 0x2000
            elif kind == 6:
                rec["Flags"] = RUNNING | 0x10 | 0x80000
            store_machine(db, rec)
            if room_id != 3:
                parts = struct.pack("<II4s", 40000, 10000 + n * 100, b"C:") + struct.pack("<II4s", 80000, 60000, b"D:")
                db.execute("INSERT OR REPLACE INTO tblHardware(MachineName, Record) VALUES (?, ?)", (
                    rec["MachineName"], HWINVENTORY.pack(
                        MachineName=rec["MachineName"], MemoryMB=2048 if n % 3 else 4096, Partitions=2,
                        Kept40=bytes(4), Video="Intel HD Graphics", Cpu="Intel Core i3-2120 3.30GHz",
                        NetCard="Realtek PCIe GBE", Version="6.0.%d" % (n % 4),
                        PartitionTable=parts + bytes(120 - len(parts)), UpdateTime=LOGON_TIME - n * 3600)))
    classes = [(1, "计算机应用2301班", "多媒体教室", "teacher", "C语言程序设计", 490, 585),
               (2, "网络技术2302班", "电子阅览室二", "", "计算机网络", 480, 570)]
    record_id = 0
    for class_id, class_name, room, teacher, course, start, end in classes:
        for k in range(8):
            record_id += 1
            flags = (0x1, 0x1, 0x5, 0x2, 0x1, 0x8, 0x10, 0x1)[k]
            db.execute("INSERT OR REPLACE INTO tblRollCall(RecordID, ClassID, Record) VALUES (?, ?, ?)", (
                record_id, class_id, ROLLCALLREC.pack(
                    ClassID=class_id, RecordID=record_id, StudentNo=f"2023{class_id}{k + 1:02d}",
                    StudentName=DEMO_USERS[k % len(DEMO_USERS)][1] + str(k + 1), ClassName=class_name,
                    RoomName=room, Teacher=teacher, Course=course, LessonStart=start, LessonEnd=end,
                    LogonTime=start - 5 + 3 * k, Flags=flags, Kept72=bytes(20), Kept252=bytes(36),
                    Kept296=bytes(8), Kept344=bytes(20))))


# ---- the demo's live machines ----

TICK_SECONDS = 3.0
_tickers: dict[int, threading.Thread] = {}
_tickers_lock = threading.Lock()


def demo_tick(db, rng: random.Random) -> list[tuple[int, bytes]]:
    """One change of a demo machine: its user logs on or off, or its client
    starts or stops. The pushes it causes, as (code, data)."""
    rows = db.query("SELECT MachineID FROM tblMachine WHERE Flags & 1 = 0 ORDER BY MachineID")
    if not rows:
        return []
    machine_id = rng.choice(rows)["MachineID"]
    rec = _machine(db, machine_id)
    if rec["LogonName"]:
        rec.update(LogonName="", TrueName="", LogonTime=0, Identity=0, Age=0, Sex=0)
    elif rec["Flags"] & RUNNING and not rec["Flags"] & LOCKED:
        user = rng.choice(DEMO_USERS)
        rec.update(LogonName=user[0], TrueName=user[1], Identity=user[2], Age=user[3], Sex=user[4],
                   LogonTime=LOGON_TIME)
    else:
        rec["Flags"] ^= RUNNING
        rec["Flags"] &= ~LOCKED
    store_machine(db, rec)
    pushes = [(MACHINE_PUSH, machine_bytes(db, machine_id))]
    if rng.random() < 0.3:
        pushes.append((MACHINES_PUSH, struct.pack("<i12x", machine_id)))
    return pushes


def _tick_loop(server):
    rng = random.Random(15)
    stopping = getattr(server, "_stopping", None)
    while not (stopping is not None and stopping.wait(TICK_SECONDS)):
        sessions = [s for s in server.sessions() if getattr(s, "admin_id", None) is not None]
        if not sessions:
            continue
        try:
            pushes = demo_tick(server.db, rng)
        except Exception:  # a closed database ends the ticker
            log.exception("demo ticker stopped")
            return
        for s in sessions:
            for code, data in pushes:
                s.push(code, data)


def start_demo_ticker(server) -> bool:
    """Starts the ticker once per server of a demo database."""
    if server is None or not hasattr(server, "_stopping"):
        return False
    rows = server.db.query("SELECT value FROM sim_meta WHERE key = 'demo'")
    if not rows or rows[0]["value"] != "1":
        return False
    with _tickers_lock:
        if id(server) in _tickers:
            return False
        t = threading.Thread(target=_tick_loop, args=(server,), name="sim-rooms-demo", daemon=True)
        _tickers[id(server)] = t
        t.start()
    return True
