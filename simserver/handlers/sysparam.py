"""System parameters (module 0x2B): the configuration record, system
initialisation, the term, the client super password, the consumption
categories, holiday types and device-damage types, and the lesson periods.

  0x2B0001 read config        none -> status 1; SYSCONFIG 96
  0x2B0002 write config       SYSCONFIG 96 -> status; then push 0x2B0002 with the
                              stored 96 bytes to every logged-on console
  0x2B0003 initialise         none -> status (runs every area's system_init hook)
  0x2B0004 write term         TERMREC 144 -> status
  0x2B0005 read term          none -> status 1; TERMREC 144
  0x2B0006 read super pw      none -> status 0; SUPERPASSWORD 80
  0x2B0007 renew super pw     none -> status 0; SUPERPASSWORD 80
  0x2B0065..68 consumption    list none -> count x 48; modify 48 -> status;
                              add 48 -> status + 48; delete {id, operator} 36 -> status
  0x2B00C9..CC holiday types  the same with HOLIDAYTYPE 80
  0x2B0191..94 damage types   the same with 36-byte records
  0x2B012D read periods       none -> count of defined periods; the 576-byte table
  0x2B012E write periods      576-byte table -> status

Refused: everything before a logon; every write except the term and the
lesson periods unless super (those need super or the function right of kind
261); a change of the mode word by anyone but the built-in "admin"; values
outside the ranges of the options dialogs; a term whose first-week days or
week count do not follow from its dates; overlapping or unnamed periods.
The 32 bytes of the configuration from offset 64 belong to the server: a
write never changes them. The super password is never logged.
"""

from __future__ import annotations

import datetime
import logging
import secrets

from simserver import handlers
from simserver.handlers import Reply, Request, handler
from simserver.handlers.common import (
    BUILTIN_ADMIN, STATUS_EMPTY, STATUS_EXISTS, STATUS_NO_DATA, STATUS_REFUSED, Refusal, check, delete_body,
    delete_row, guarded, is_date, logged_on, next_id, push_logged_on, require_kind, require_row, require_super,
    unpack)
from simserver.records import INT32, Layout, Raw, Repeat, Text, field_text

log = logging.getLogger("simserver.sysparam")

READ_CONFIG = 0x2B0001
WRITE_CONFIG = 0x2B0002
SYSTEM_INIT = 0x2B0003
WRITE_TERM = 0x2B0004
READ_TERM = 0x2B0005
READ_SUPER_PASSWORD = 0x2B0006
RENEW_SUPER_PASSWORD = 0x2B0007
READ_PERIODS = 0x2B012D
WRITE_PERIODS = 0x2B012E
CONFIG_PUSH = WRITE_CONFIG

STATUS_OK_READ = 1  # the two reads answer 1 for success
RESERVATION_RIGHT_KIND = 261

# The configuration: (field, low, high) for the ranges the options dialogs
# allow; None for a field without a range.
_CONFIG_FIELDS = [
    ("NoLogon", 0, 1), ("NoLockOnFault", 0, 1), ("ModeWord", None, None), ("AutoRecover", 0, 60),
    ("NoMessages", 0, 1), ("StopChargeOnFault", 0, 1), ("LowBalanceWarn", 0, 2000),
    ("ReservationEndRemind", 1, 30), ("ReservationEarly", 0, 60), ("ReservedNoSwipe", 0, 1),
    ("CancelUnused", 0, 2000), ("OneWaySwipe", 0, 1), ("ShutdownAtLogoff", 0, 1), ("Allocation", None, None),
    ("NoLogonScreen", 0, 1), ("SyncTime", 0, 1439),
]
ALLOCATIONS = (1, 2, 4)  # a named machine, a named room, no limit
SYSCONFIG = Layout("SYSCONFIG", 96, [(n, INT32) for n, _, _ in _CONFIG_FIELDS] + [("ServerArea", Raw(32))])

TERMREC = Layout("TERMREC", 144, [
    ("TermName", Text(128)), ("FirstDay", INT32), ("LastDay", INT32), ("FirstWeekDays", INT32), ("Weeks", INT32),
])
TERM_DELETE_LOGS = 0xFF00  # added to the first-week days: the term's logs go

PAIR = Layout("SEEDPAIR", 8, [("Seed", INT32), ("Password", INT32)])
HISTORY = 9
SUPERPASSWORD = Layout("SUPERPASSWORD", 80, [("Seed", INT32), ("Password", INT32), ("History", Repeat(PAIR, HISTORY))])

LESSONPERIOD = Layout("LESSONPERIOD", 24, [("Name", Text(16)), ("Start", INT32), ("End", INT32)])
PERIODS = 24
PERIODTABLE = Layout("PERIODTABLE", 576, [("Periods", Repeat(LESSONPERIOD, PERIODS))])
DAY_MINUTES = 1440

CONSUMETYPE = Layout("CONSUMETYPE", 48, [("TypeID", INT32), ("Kept", Raw(12)), ("TypeName", Text(32))])
HOLIDAYTYPE = Layout("HOLIDAYTYPE", 80, [
    ("TypeID", INT32), ("HolidayKind", INT32), ("TypeName", Text(32)), ("Begin", INT32), ("End", INT32),
    ("Note", Text(32)),
])
DAMAGETYPE = Layout("DAMAGETYPE", 36, [("TypeID", INT32), ("TypeName", Text(32))])

SCHEMA = """
CREATE TABLE IF NOT EXISTS tblSysConfig (
    ConfigID INTEGER PRIMARY KEY CHECK (ConfigID = 1),
    """ + ",\n    ".join(f"{n} INTEGER NOT NULL DEFAULT 0" for n, _, _ in _CONFIG_FIELDS) + """,
    ServerArea BLOB NOT NULL DEFAULT (zeroblob(32))
);
CREATE TABLE IF NOT EXISTS tblTerm (
    TermID INTEGER PRIMARY KEY CHECK (TermID = 1),
    TermName TEXT NOT NULL, FirstDay INTEGER NOT NULL, LastDay INTEGER NOT NULL,
    FirstWeekDays INTEGER NOT NULL, Weeks INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tblSuperPassword (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT, Seed INTEGER NOT NULL, Password INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tblLessonPeriod (
    Slot INTEGER PRIMARY KEY CHECK (Slot BETWEEN 0 AND 23),
    PeriodName TEXT NOT NULL, StartTime INTEGER NOT NULL, EndTime INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tblConsumeType (
    TypeID INTEGER PRIMARY KEY, Kept BLOB NOT NULL, TypeName TEXT NOT NULL UNIQUE COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS tblHolidayType (
    TypeID INTEGER PRIMARY KEY, HolidayKind INTEGER NOT NULL, TypeName TEXT NOT NULL UNIQUE COLLATE NOCASE,
    BeginDay INTEGER NOT NULL, EndDay INTEGER NOT NULL, Note TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS tblDamageType (
    TypeID INTEGER PRIMARY KEY, TypeName TEXT NOT NULL UNIQUE COLLATE NOCASE
);
"""


# ---- configuration ----

def config_bytes(db) -> bytes:
    rows = db.query("SELECT * FROM tblSysConfig WHERE ConfigID = 1")
    if not rows:
        return SYSCONFIG.pack(Allocation=1, ReservationEndRemind=5)
    return SYSCONFIG.pack({n: rows[0][n] for n, _ in SYSCONFIG.fields})


def store_config(db, values: dict):
    names = [n for n, _, _ in _CONFIG_FIELDS] + ["ServerArea"]
    db.execute(f"INSERT OR REPLACE INTO tblSysConfig(ConfigID, {', '.join(names)})"
               f" VALUES (1, {', '.join('?' for _ in names)})", tuple(values[n] for n in names))


@handler(READ_CONFIG)
@guarded
def read_config(req: Request) -> Reply:
    check(len(req.data) == 0)
    logged_on(req)
    return Reply(STATUS_OK_READ, config_bytes(req.db))


@handler(WRITE_CONFIG)
@guarded
def write_config(req: Request) -> Reply:
    check(len(req.data) == SYSCONFIG.size)
    rec = unpack(SYSCONFIG, req.data)
    me = require_super(req)
    for name, low, high in _CONFIG_FIELDS:
        if low is not None:
            check(low <= rec[name] <= high, why=f"{name} = {rec[name]}")
    check(rec["Allocation"] in ALLOCATIONS, why=f"allocation {rec['Allocation']}")
    old = SYSCONFIG.unpack(config_bytes(req.db))
    check(rec["ModeWord"] == old["ModeWord"] or me["LogonName"].lower() == BUILTIN_ADMIN, STATUS_REFUSED,
          "only the built-in admin switches modes")
    rec["ServerArea"] = old["ServerArea"]
    store_config(req.db, rec)
    push_logged_on(req, CONFIG_PUSH, config_bytes(req.db))
    return Reply(0)


@handler(SYSTEM_INIT)
@guarded
def initialise_system(req: Request) -> Reply:
    check(len(req.data) == 0)
    me = require_super(req)
    log.info("system initialisation by %s", me["LogonName"])
    with req.db.transaction() as db:
        for area, hook in handlers.HOOKS["system_init"].items():
            hook(db)
    return Reply(0)


# ---- term ----

def first_week_days(first_day: int) -> int:
    """7 - weekday of the first day (Monday 0 ... Sunday 6)."""
    d = datetime.date(first_day // 10000, first_day // 100 % 100, first_day % 100)
    return 7 - d.weekday()


def term_weeks(first_day: int, last_day: int) -> int:
    """The week count the term dialog computes: t = days - d + 1; t / 7 + 2
    when t is no multiple of 7, else t / 7 + 1 (C division)."""
    a = datetime.date(first_day // 10000, first_day // 100 % 100, first_day % 100)
    b = datetime.date(last_day // 10000, last_day // 100 % 100, last_day % 100)
    t = (b - a).days - first_week_days(first_day) + 1
    whole = int(t / 7)
    return whole + (2 if t - 7 * whole else 1)


@handler(WRITE_TERM)
@guarded
def write_term(req: Request) -> Reply:
    check(len(req.data) == TERMREC.size)
    rec = unpack(TERMREC, req.data)
    require_kind(req, RESERVATION_RIGHT_KIND)
    check(rec["TermName"].strip() != "", STATUS_EMPTY, "empty term name")
    first, last = rec["FirstDay"], rec["LastDay"]
    check(is_date(first) and is_date(last) and last > first, why=f"term days {first}..{last}")
    days, flags = rec["FirstWeekDays"] & 0xFF, rec["FirstWeekDays"] & ~0xFF
    check(flags in (0, TERM_DELETE_LOGS) and days == first_week_days(first), why=f"first-week word {rec['FirstWeekDays']:#x}")
    check(rec["Weeks"] == term_weeks(first, last), why=f"{rec['Weeks']} weeks")
    pushes = []
    with req.db.transaction() as db:
        db.execute("INSERT OR REPLACE INTO tblTerm(TermID, TermName, FirstDay, LastDay, FirstWeekDays, Weeks)"
                   " VALUES (1, ?, ?, ?, ?, ?)", (rec["TermName"], first, last, days, rec["Weeks"]))
        for hook in handlers.HOOKS["term_init"].values():
            pushes.extend(hook(db, flags == TERM_DELETE_LOGS) or ())
    for code, data in pushes:
        push_logged_on(req, code, data)
    return Reply(0)


@handler(READ_TERM)
@guarded
def read_term(req: Request) -> Reply:
    check(len(req.data) == 0)
    logged_on(req)
    rows = req.db.query("SELECT * FROM tblTerm WHERE TermID = 1")
    if not rows:
        raise Refusal(STATUS_NO_DATA, "no term")
    r = rows[0]
    return Reply(STATUS_OK_READ, TERMREC.pack(TermName=r["TermName"], FirstDay=r["FirstDay"], LastDay=r["LastDay"],
                                              FirstWeekDays=r["FirstWeekDays"], Weeks=r["Weeks"]))


# ---- client super password ----

def _eight_digits() -> int:
    return 10_000_000 + secrets.randbelow(90_000_000)


def renew_password(db):
    db.execute("INSERT INTO tblSuperPassword(Seed, Password) VALUES (?, ?)", (_eight_digits(), _eight_digits()))


def super_password_bytes(db) -> bytes:
    rows = db.query("SELECT Seed, Password FROM tblSuperPassword ORDER BY Seq DESC LIMIT ?", (HISTORY + 1,))
    if not rows:
        renew_password(db)
        return super_password_bytes(db)
    history = [{"Seed": r["Seed"], "Password": r["Password"]} for r in rows[1:]]
    return SUPERPASSWORD.pack(Seed=rows[0]["Seed"], Password=rows[0]["Password"], History=history)


@handler(READ_SUPER_PASSWORD)
@guarded
def read_super_password(req: Request) -> Reply:
    check(len(req.data) == 0)
    require_super(req)
    return Reply(0, super_password_bytes(req.db))


@handler(RENEW_SUPER_PASSWORD)
@guarded
def renew_super_password(req: Request) -> Reply:
    check(len(req.data) == 0)
    me = require_super(req)
    with req.db.transaction() as db:
        renew_password(db)
    log.info("client super password renewed by %s", me["LogonName"])
    return Reply(0, super_password_bytes(req.db))


# ---- lesson periods ----

def period_table(db) -> tuple[int, bytes]:
    rows = db.query("SELECT * FROM tblLessonPeriod ORDER BY Slot")
    periods = [{"Name": r["PeriodName"], "Start": r["StartTime"], "End": r["EndTime"]} for r in rows]
    return len(periods), PERIODTABLE.pack(Periods=periods)


@handler(READ_PERIODS)
@guarded
def read_periods(req: Request) -> Reply:
    check(len(req.data) == 0)
    logged_on(req)
    count, data = period_table(req.db)
    return Reply(count, data)


@handler(WRITE_PERIODS)
@guarded
def write_periods(req: Request) -> Reply:
    check(len(req.data) == PERIODTABLE.size)
    require_kind(req, RESERVATION_RIGHT_KIND)
    defined = []
    ended = False
    for slot in range(PERIODS):
        raw = req.data[slot * LESSONPERIOD.size:(slot + 1) * LESSONPERIOD.size]
        start = int.from_bytes(raw[16:20], "little", signed=True)
        if start == 0:
            ended = True  # a start of 0 ends the defined periods
            continue
        check(not ended, why=f"period {slot} after the end of the defined ones")
        p = unpack(LESSONPERIOD, raw)
        check(p["Name"].strip() != "", STATUS_EMPTY, f"period {slot} has no name")
        check(0 < p["Start"] < p["End"] <= DAY_MINUTES, why=f"period {slot} runs {p['Start']}..{p['End']}")
        check(not defined or defined[-1]["End"] <= p["Start"], why=f"period {slot} overlaps the one before")
        check(p["Name"].lower() not in {d["Name"].lower() for d in defined}, STATUS_EXISTS,
              f"period name {p['Name']!r} twice")
        defined.append(p)
    with req.db.transaction() as db:
        db.execute("DELETE FROM tblLessonPeriod")
        db.conn.executemany("INSERT INTO tblLessonPeriod(Slot, PeriodName, StartTime, EndTime) VALUES (?, ?, ?, ?)",
                            [(i, p["Name"], p["Start"], p["End"]) for i, p in enumerate(defined)])
    return Reply(0)


# ---- category families ----

def _is_month_day(value: int) -> bool:
    month, day = value // 100, value % 100
    return 1 <= month <= 12 and 1 <= day <= 31


def _check_holiday(rec: dict):
    if rec["HolidayKind"] == 1:
        check(1 <= rec["Begin"] <= 7 and rec["End"] == rec["Begin"], why="weekly holiday days")
    else:
        check(rec["HolidayKind"] == 2 and _is_month_day(rec["Begin"]) and _is_month_day(rec["End"]),
              why="statutory holiday days")


class Family:
    """One category family: list, modify, add and delete over one table, whose
    columns are the layout's fields (renamed where the table says so)."""

    def __init__(self, base: int, layout: Layout, table: str, columns: dict, validate=None):
        self.codes = (base, base + 1, base + 2, base + 3)  # list, modify, add, delete
        self.layout = layout
        self.table = table
        self.columns = columns  # field -> column
        self.validate = validate

    def record(self, row) -> bytes:
        return self.layout.pack({f: row[c] for f, c in self.columns.items()})

    def rows(self, db):
        return db.query(f"SELECT * FROM {self.table} ORDER BY TypeID")

    def _incoming(self, req) -> dict:
        check(len(req.data) == self.layout.size)
        rec = unpack(self.layout, req.data)
        require_super(req)
        check(rec["TypeName"].strip() != "", STATUS_EMPTY, "empty name")
        if self.validate:
            self.validate(rec)
        return rec

    def _name_taken(self, db, name: str, own_id: int) -> bool:
        return bool(db.query(f"SELECT 1 FROM {self.table} WHERE TypeName = ? AND TypeID <> ?", (name, own_id)))

    def _write(self, db, rec: dict, type_id: int):
        cols = list(self.columns.values())
        values = [type_id if f == "TypeID" else rec[f] for f in self.columns]
        db.execute(f"INSERT OR REPLACE INTO {self.table}({', '.join(cols)}) VALUES ({', '.join('?' for _ in cols)})",
                   values)

    def list(self, req):
        check(len(req.data) == 0)
        logged_on(req)
        rows = self.rows(req.db)
        return Reply(len(rows), b"".join(self.record(r) for r in rows))

    def modify(self, req):
        rec = self._incoming(req)
        with req.db.transaction() as db:
            require_row(db, self.table, "TypeID", rec["TypeID"], f"no type {rec['TypeID']}")
            if self._name_taken(db, rec["TypeName"], rec["TypeID"]):
                raise Refusal(STATUS_EXISTS, f"{rec['TypeName']!r} exists")
            self._write(db, rec, rec["TypeID"])
        return Reply(0)

    def add(self, req):
        rec = self._incoming(req)
        with req.db.transaction() as db:
            if self._name_taken(db, rec["TypeName"], -1):
                raise Refusal(STATUS_EXISTS, f"{rec['TypeName']!r} exists")
            type_id = next_id(db, self.table, "TypeID")
            self._write(db, rec, type_id)
        return Reply(0, self.record(req.db.query(f"SELECT * FROM {self.table} WHERE TypeID = ?", (type_id,))[0]))

    def delete(self, req):
        body = delete_body(req, require_super)
        delete_row(req.db, self.table, "TypeID", body["ID"], f"no type {body['ID']}")
        return Reply(0)

    def register(self):
        for code, fn in zip(self.codes, (self.list, self.modify, self.add, self.delete)):
            def bound(req, fn=fn):
                return fn(req)
            bound.__name__ = f"{self.table}_{fn.__name__}"
            bound.__module__ = __name__
            handler(code)(guarded(bound))
        return self


CONSUME_TYPES = Family(0x2B0065, CONSUMETYPE, "tblConsumeType",
                       {"TypeID": "TypeID", "Kept": "Kept", "TypeName": "TypeName"}).register()
HOLIDAY_TYPES = Family(0x2B00C9, HOLIDAYTYPE, "tblHolidayType",
                       {"TypeID": "TypeID", "HolidayKind": "HolidayKind", "TypeName": "TypeName", "Begin": "BeginDay",
                        "End": "EndDay", "Note": "Note"}, _check_holiday).register()
DAMAGE_TYPES = Family(0x2B0191, DAMAGETYPE, "tblDamageType", {"TypeID": "TypeID", "TypeName": "TypeName"}).register()


def demo(db):
    values = {n: 0 for n, _, _ in _CONFIG_FIELDS}
    values.update(ModeWord=0x2, AutoRecover=5, LowBalanceWarn=30, ReservationEndRemind=5, ReservationEarly=10,
                  CancelUnused=15, OneWaySwipe=1, Allocation=2, SyncTime=2 * 60 + 30, ServerArea=bytes(32))
    store_config(db, values)
    db.execute("INSERT OR REPLACE INTO tblTerm(TermID, TermName, FirstDay, LastDay, FirstWeekDays, Weeks)"
               " VALUES (1, ?, ?, ?, ?, ?)", ("2024-2025学年第一学期", 20240902, 20250117,
                                              first_week_days(20240902), term_weeks(20240902, 20250117)))
    periods = [("第1节", 8 * 60, 8 * 60 + 45), ("第2节", 8 * 60 + 55, 9 * 60 + 40), ("第3节", 10 * 60, 10 * 60 + 45),
               ("第4节", 10 * 60 + 55, 11 * 60 + 40), ("第5节", 14 * 60, 14 * 60 + 45), ("第6节", 14 * 60 + 55, 15 * 60 + 40)]
    db.conn.executemany("INSERT OR REPLACE INTO tblLessonPeriod(Slot, PeriodName, StartTime, EndTime)"
                        " VALUES (?, ?, ?, ?)", [(i, *p) for i, p in enumerate(periods)])
    db.conn.executemany("INSERT OR REPLACE INTO tblConsumeType(TypeID, Kept, TypeName) VALUES (?, ?, ?)",
                        [(1, bytes(12), "上机费"), (2, bytes(12), "打印费"), (3, bytes(12), "网络流量费")])
    db.conn.executemany("INSERT OR REPLACE INTO tblHolidayType(TypeID, HolidayKind, TypeName, BeginDay, EndDay, Note)"
                        " VALUES (?, ?, ?, ?, ?, ?)",
                        [(1, 1, "星期天", 1, 1, "周日休息"), (2, 1, "星期六", 7, 7, "周六休息"),
                         (3, 2, "国庆节", 1001, 1007, "国庆假期")])
    db.conn.executemany("INSERT OR REPLACE INTO tblDamageType(TypeID, TypeName) VALUES (?, ?)",
                        [(1, "键盘损坏"), (2, "鼠标损坏"), (3, "显示器损坏")])
    db.conn.executemany("INSERT INTO tblSuperPassword(Seed, Password) VALUES (?, ?)",
                        [(20240101, 13572468), (20240301, 24681357), (20240901, 5678)])
