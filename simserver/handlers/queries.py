"""Queries (modules 0x29 and 0x24): the console's query texts run read-only
on the usage records and the administrators' log.

  0x290002 usage sums   SQL text + NUL -> count x SUMROW 48
                        (name, then four int sums in SELECT order; a
                        three-sum SELECT leaves the fourth 0)
  0x24000C system log   SQL text + NUL -> count x LOGROW 168
                        (SELECT OpType, AdminName, OpTime, Memo; the row keeps
                        the kind and the time first, the two texts after)

A text goes through the read-only runner (simserver.sqlquery): one SELECT over
the tables below and the users' and rooms' tables it joins. A refused text,
one that fails, or one whose columns do not fit the row is answered with
0x100000F and no rows. Result texts are cut to their field at a GBK character
boundary, NULLs become 0 or "", other values go into text fields as their
decimal text, and 64-bit sums are clamped to 32 bits.

Tables: tblUserUsed holds one row per use of a machine (UsedDate yyyymmdd,
BeginTime seconds since 1970, times in minutes, money in fen; FeeType 1 paid
use, 2 machine time, 10 internet use, 100 temporary fee taken at the office);
users and machines are named by id and by the names the texts join on.
tblManagerLog holds the administrators' operations (OpTime in seconds).

With --demo a seeded generator fills DEMO_USAGE_ROWS uses over the demo term for
the demo users and machines, and a log of the term. One day, KNOWN_DAY, holds
only the KNOWN_USES and KNOWN_LOG rows, so that sums over it are known.
"""

from __future__ import annotations

import calendar
import datetime
import functools
import logging
import random
import re

from simserver import sqlquery
from simserver.handlers import Reply, Request, handler
from simserver.handlers.common import STATUS_DB_FAILED, Refusal, guarded, logged_on
from simserver.records import INT32, Layout, Raw, RecordError, Text

log = logging.getLogger("simserver.queries")

USAGE_SUMS = 0x290002
MANAGER_LOG = 0x24000C
TMPFEE_DETAILS = 0x290001
CLASS_BALANCES = 0x290005
UNSETTLED = 0x290007
PRINT_JOBS = 0x290381
DEPOSITS = 0x2A0001
CLOSED_ACCOUNTS = 0x2A0003
DEPOSIT_SUMS = 0x2A0002
LESSONS = 0x29020A
ROOM_SUMS = 0x29020B
ROLL_CALL = 0x290201
USE_RATES = 0x290302
CARD_STAYS = 0x290351
CARD_SUMS = 0x290352
IC_SUBMISSIONS = 0x290355
IC_DAYS = 0x290356
FT_CURRENT = 0x230009
FT_USES = 0x290015
FT_USE_SUMS = 0x290016
FT_GRANTS = 0x2A000B
FT_GRANT_SUMS = 0x2A000C
DOOR_SWIPES = 0x29036E
REPORT = 0x290353
JS_DETAILS = 0x290401
JS_SUMS = 0x290402

SUMROW = Layout("SUMROW", 48, [
    ("Name", Text(32)), ("UsedTime", INT32), ("UsedJS", INT32), ("Fee", INT32), ("UsedSubsidy", INT32),
])
LOGROW = Layout("LOGROW", 168, [
    ("OpType", INT32), ("OpTime", INT32), ("AdminName", Text(32)), ("Memo", Text(128)),
])

# A temporary fee: the console reads the logon and machine names, begin, use
# time, fee, machine time and administrator at their places; the server puts
# FeeTime, UnitFee and CurBalance in the gaps.
TMPROW = Layout("TMPROW", 276, [
    ("Gap0", Raw(4)), ("LogonName", Text(32)), ("MachineName", Text(32)), ("BeginTime", INT32), ("UsedTime", INT32),
    ("FeeTime", INT32), ("UnitFee", INT32), ("Fee", INT32), ("UsedJS", INT32), ("CurBalance", INT32),
    ("Gap96", Raw(4)), ("AdminName", Text(32)), ("Gap132", Raw(144)),
])
CLASSBALROW = Layout("CLASSBALROW", 16, [
    ("ClassID", INT32), ("Balance", INT32), ("UsableTime", INT32), ("Subsidy", INT32),
])
UNSETTLEDROW = Layout("UNSETTLEDROW", 92, [
    ("ClassID", INT32), ("LogonName", Text(32)), ("CardNo", Text(20)), ("TrueName", Text(32)), ("Unsettled", INT32),
])
PRINTROW = Layout("PRINTROW", 184, [
    ("LogonName", Text(32)), ("TrueName", Text(32)), ("MachineName", Text(32)), ("DocName", Text(64)),
    ("PrintDate", INT32), ("PrintTime", INT32), ("PrintPages", INT32), ("Gap172", Raw(4)), ("Fee", INT32),
    ("UsedFreeMoney", INT32),
])
DEPOSITROW = Layout("DEPOSITROW", 136, [
    ("OpTime", INT32), ("OpMoney", INT32), ("OpKind", INT32), ("ClassID", INT32), ("CurBalance", INT32),
    ("LogonName", Text(32)), ("AdminName", Text(32)), ("TrueName", Text(32)), ("CardNo", Text(20)),
])
DEPOSITSUMROW = Layout("DEPOSITSUMROW", 36, [("Name", Text(32)), ("Sum", INT32)])
CLOSEDROW = Layout("CLOSEDROW", 192, [
    ("GroupName", Text(32)), ("ClassName", Text(32)), ("LogonName", Text(32)), ("TrueName", Text(32)),
    ("CardNo", Text(20)), ("LeftMoney", INT32), ("LeftJS", INT32), ("Operator", Text(32)), ("Optime", INT32),
])
REPORTCOND = Layout("REPORTCOND", 40, [("BeginDate", INT32), ("EndDate", INT32), ("Zero", Raw(32))])
REPORTROW = Layout("REPORTROW", 36, [
    ("Date", INT32), ("UsersIn", INT32), ("UsersOut", INT32), ("MoneyIn", INT32), ("MoneyOut", INT32),
    ("MinutesIn", INT32), ("MinutesOut", INT32), ("SubsidyIn", INT32), ("SubsidyOut", INT32),
])

# Machine time: CourseName and TeacherName share the 96 bytes after JSType.
JSDETAILROW = Layout("JSDETAILROW", 212, [
    ("LogonName", Text(32)), ("TrueName", Text(32)), ("RoomName", Text(32)), ("UseDate", INT32),
    ("BeginTime", INT32), ("EndTime", INT32), ("UseJS", INT32), ("JSType", INT32), ("CourseName", Text(64)),
    ("TeacherName", Text(32)),
])
JSSUMROW = Layout("JSSUMROW", 104, [("Name", Text(64)), ("RoomName", Text(32)), ("SumJS", INT32), ("JSType", INT32)])

# Attendance: the lessons held, their sums by room, and one lesson's roll call.
CLASSSTATROW = Layout("CLASSSTATROW", 296, [
    ("PreID", INT32), ("ClassName", Text(64)), ("RoomName", Text(32)), ("TeacherTrueName", Text(32)),
    ("CourseName", Text(64)), ("PreDate", INT32), ("BeginTime", INT32), ("EndTime", INT32), ("BeginSec", INT32),
    ("EndSec", INT32), ("PreUsers", INT32), ("Present", INT32), ("Absent", INT32), ("ReqLeave", INT32),
    ("Assistant", Text(64)),
])
ROOMSUMROW = Layout("ROOMSUMROW", 220, [
    ("RoomName", Text(32)), ("ClassName", Text(64)), ("TeacherTrueName", Text(32)), ("CourseName", Text(64)),
    ("Lessons", INT32), ("PreUsers", INT32), ("Present", INT32), ("Absent", INT32), ("ReqLeave", INT32),
    ("PersonPeriods", INT32), ("Periods", INT32),
])
ROLLCALLROW = Layout("ROLLCALLROW", 332, [
    ("RollRecordID", INT32), ("LogonName", Text(32)), ("Truename", Text(32)), ("ClassName", Text(64)),
    ("RoomName", Text(32)), ("TeacherName", Text(32)), ("CourseName", Text(64)), ("PreDate", INT32),
    ("BeginTime", INT32), ("EndTime", INT32), ("BeginSec", INT32), ("EndSec", INT32), ("LogonTime", INT32),
    ("Status", INT32), ("RollCaller", Text(32)), ("OutTime", INT32), ("MachineSN", INT32), ("Ident", INT32),
])

USERATEROW = Layout("USERATEROW", 40, [("RoomName", Text(32)), ("Machines", INT32), ("Minutes", INT32)])

CARDUSEDROW = Layout("CARDUSEDROW", 168, [
    ("UsedDate", INT32), ("CardInTime", INT32), ("CardOutTime", INT32), ("LogonName", Text(32)),
    ("TrueName", Text(32)), ("DepName", Text(64)), ("Fee", INT32), ("UsedJS", INT32), ("UsedSubsidy", INT32),
    ("CurBalance", INT32), ("RoomID", INT32), ("SID", INT32), ("RecTime", INT32),
])
CARDSTATROW = Layout("CARDSTATROW", 56, [
    ("RoomName", Text(32)), ("Users", INT32), ("Swipes", INT32), ("Minutes", INT32), ("Fee", INT32),
    ("UsedJS", INT32), ("UsedSubsidy", INT32),
])

ICSUBMITROW = Layout("ICSUBMITROW", 172, [
    ("LogonName", Text(32)), ("TrueName", Text(32)), ("CardNo", Text(20)), ("CardOutTime", INT32),
    ("RecTime", INT32), ("Fee", INT32), ("RoomId", INT32), ("SID", INT32), ("Memo", Text(64)), ("Status", INT32),
])
ICSTATCOND = Layout("ICSTATCOND", 40, [("BeginDate", INT32), ("EndDate", INT32), ("RoomFilter", Raw(32))])
ICSTATROW = Layout("ICSTATROW", 24, [
    ("Date", INT32), ("Charged", INT32), ("Submitted", INT32), ("Fees", INT32), ("SubmittedAmount", INT32),
    ("Supplementary", INT32),
])

# The tables a query text may read.
QUERY_TABLES = ("tblUserUsed", "tblManagerLog", "tblUser", "tblDepartment", "tblRoom", "tblMachine",
                "tblPrintUsed", "tblDeposit", "tblDestroyUser", "tblJSLog", "tblLogicClass",
                "tblClassUsed", "tblRollCall", "tblMachineUsed", "tblCardUsed")
# A sum over a whole term reads every use: room for about a million of them.
QUERY_STEPS = 40_000_000

SCHEMA = """
CREATE TABLE IF NOT EXISTS tblUserUsed (
    UsedID INTEGER PRIMARY KEY, UserID INTEGER NOT NULL, LogonName TEXT NOT NULL COLLATE NOCASE,
    MachineID INTEGER NOT NULL, MachineName TEXT NOT NULL COLLATE NOCASE, RoomID INTEGER NOT NULL,
    UsedDate INTEGER NOT NULL, BeginTime INTEGER NOT NULL, UsedTime INTEGER NOT NULL,
    FeeTime INTEGER NOT NULL DEFAULT 0, UnitFee INTEGER NOT NULL DEFAULT 0, UsedJS INTEGER NOT NULL DEFAULT 0,
    Fee INTEGER NOT NULL DEFAULT 0, UsedSubsidy INTEGER NOT NULL DEFAULT 0, CurBalance INTEGER NOT NULL DEFAULT 0,
    FeeType INTEGER NOT NULL, AdminName TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS tblManagerLog (
    LogID INTEGER PRIMARY KEY, OpType INTEGER NOT NULL, AdminName TEXT NOT NULL COLLATE NOCASE,
    OpTime INTEGER NOT NULL, Memo TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ixManagerLogTime ON tblManagerLog(OpTime);
CREATE TABLE IF NOT EXISTS tblPrintUsed (
    PrintID INTEGER PRIMARY KEY, LogonName TEXT NOT NULL COLLATE NOCASE, MachineName TEXT NOT NULL COLLATE NOCASE,
    DocName TEXT NOT NULL DEFAULT '', PrintDate INTEGER NOT NULL, PrintTime INTEGER NOT NULL,
    PrintPages INTEGER NOT NULL, Fee INTEGER NOT NULL DEFAULT 0, UsedFreeMoney INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ixPrintUsedDate ON tblPrintUsed(PrintDate);
CREATE TABLE IF NOT EXISTS tblDestroyUser (
    DestroyID INTEGER PRIMARY KEY, GroupName TEXT NOT NULL DEFAULT '', ClassName TEXT NOT NULL COLLATE NOCASE,
    LogonName TEXT NOT NULL COLLATE NOCASE, TrueName TEXT NOT NULL DEFAULT '', CardNo TEXT NOT NULL DEFAULT '',
    LeftMoney INTEGER NOT NULL DEFAULT 0, LeftJS INTEGER NOT NULL DEFAULT 0, Operator TEXT NOT NULL COLLATE NOCASE,
    Optime INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS ixDepositDate ON tblDeposit(OpDate);
CREATE TABLE IF NOT EXISTS tblJSLog (
    JSID INTEGER PRIMARY KEY, LogonName TEXT NOT NULL COLLATE NOCASE, TrueName TEXT NOT NULL DEFAULT '',
    RoomName TEXT NOT NULL COLLATE NOCASE, UseDate INTEGER NOT NULL, BeginTime INTEGER NOT NULL,
    EndTime INTEGER NOT NULL, UseJS INTEGER NOT NULL, JSType INTEGER NOT NULL DEFAULT 0,
    CourseName TEXT NOT NULL DEFAULT '', TeacherName TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ixJSLogDate ON tblJSLog(UseDate);
CREATE TABLE IF NOT EXISTS tblClassUsed (
    PreID INTEGER PRIMARY KEY, ClassName TEXT NOT NULL COLLATE NOCASE, CourseName TEXT NOT NULL DEFAULT '',
    PreDate INTEGER NOT NULL, BeginTime INTEGER NOT NULL, EndTime INTEGER NOT NULL, BeginSec INTEGER NOT NULL,
    EndSec INTEGER NOT NULL, TotalFee INTEGER NOT NULL DEFAULT 0, Kind INTEGER NOT NULL DEFAULT 1,
    NoLogon INTEGER NOT NULL DEFAULT 0, AdminName TEXT NOT NULL DEFAULT '', PCNo TEXT NOT NULL DEFAULT '',
    Memo TEXT NOT NULL DEFAULT '', TeacherTrueName TEXT NOT NULL DEFAULT '', TeacherName TEXT NOT NULL DEFAULT '',
    RoomName TEXT NOT NULL COLLATE NOCASE, PreUsers INTEGER NOT NULL DEFAULT 0, Present INTEGER NOT NULL DEFAULT 0,
    Absent INTEGER NOT NULL DEFAULT 0, ReqLeave INTEGER NOT NULL DEFAULT 0, Assistant TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ixClassUsedDate ON tblClassUsed(PreDate);
CREATE INDEX IF NOT EXISTS ixRollCallLesson ON tblRollCall(PreID);
CREATE TABLE IF NOT EXISTS tblMachineUsed (
    UseID INTEGER PRIMARY KEY, MachineName TEXT NOT NULL COLLATE NOCASE, UsedDate INTEGER NOT NULL,
    BeginTime INTEGER NOT NULL, EndTime INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS ixMachineUsedDate ON tblMachineUsed(UsedDate);
CREATE TABLE IF NOT EXISTS tblCardUsed (
    CardUsedID INTEGER PRIMARY KEY, UsedDate INTEGER NOT NULL, CardInTime INTEGER NOT NULL,
    CardOutTime INTEGER NOT NULL, LogonName TEXT NOT NULL COLLATE NOCASE, CardNo TEXT NOT NULL DEFAULT '',
    Fee INTEGER NOT NULL DEFAULT 0, UsedJS INTEGER NOT NULL DEFAULT 0, UsedSubsidy INTEGER NOT NULL DEFAULT 0,
    CurBalance INTEGER NOT NULL DEFAULT 0, RoomID INTEGER NOT NULL, SID INTEGER NOT NULL DEFAULT 0,
    RecTime INTEGER NOT NULL DEFAULT 0, Status INTEGER NOT NULL DEFAULT 0, Memo TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ixCardUsedDate ON tblCardUsed(UsedDate);
CREATE TABLE IF NOT EXISTS tblDoorSwipe (
    SwipeID INTEGER PRIMARY KEY, EventFlags INTEGER NOT NULL, EntryFlags INTEGER NOT NULL, SwipeDate INTEGER NOT NULL,
    SwipeTime INTEGER NOT NULL, UserName TEXT NOT NULL DEFAULT '' COLLATE NOCASE, Name TEXT NOT NULL DEFAULT '',
    RoomNumber INTEGER NOT NULL, RuleID INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS tblFTGrant (
    GrantID INTEGER PRIMARY KEY, OpTime INTEGER NOT NULL, OpDate INTEGER NOT NULL, UserID INTEGER NOT NULL,
    KindID INTEGER NOT NULL, Minutes INTEGER NOT NULL, Expiry INTEGER NOT NULL DEFAULT 0,
    AdminName TEXT NOT NULL COLLATE NOCASE, Reward INTEGER NOT NULL DEFAULT 0, Cleared INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS tblFTHolding (
    UserID INTEGER NOT NULL, KindID INTEGER NOT NULL, Minutes INTEGER NOT NULL, Expiry INTEGER NOT NULL,
    PRIMARY KEY (UserID, KindID)
);
CREATE TABLE IF NOT EXISTS tblFTUse (
    UseID INTEGER PRIMARY KEY, UserID INTEGER NOT NULL, KindID INTEGER NOT NULL, UseDate INTEGER NOT NULL,
    BeginTime INTEGER NOT NULL, EndTime INTEGER NOT NULL, Minutes INTEGER NOT NULL, RoomName TEXT NOT NULL,
    MachineName TEXT NOT NULL
);
"""

USED_DATE_INDEX = "CREATE INDEX IF NOT EXISTS ixUserUsedDate ON tblUserUsed(UsedDate)"
SCHEMA += USED_DATE_INDEX + ";\n"

INT32_MIN, INT32_MAX = -2 ** 31, 2 ** 31 - 1


# ---- packing ----

class RowSpec:
    """How the columns of a result go into a row: `select` names the layout's
    fields in SELECT order; the last `optional` of them may be missing."""

    def __init__(self, layout: Layout, select, optional: int = 0):
        self.layout = layout
        self.select = tuple(select)
        self.optional = optional
        self.kinds = dict(layout.fields)

    def pack(self, rows) -> bytes:
        out = []
        for row in rows:
            if not len(self.select) - self.optional <= len(row) <= len(self.select):
                raise Refusal(STATUS_DB_FAILED, f"{len(row)} columns do not fit {self.layout.name}")
            out.append(self.layout.pack({f: self._value(f, v) for f, v in zip(self.select, row)}))
        return b"".join(out)

    def _value(self, name, value):
        if isinstance(self.kinds[name], Text):
            if value is None:
                return ""
            if isinstance(value, (bytes, bytearray)):
                raise Refusal(STATUS_DB_FAILED, f"{name}: a blob for a text")
            return value if isinstance(value, str) else str(value)
        if value is None:
            return 0
        if isinstance(value, float):
            value = int(value)
        if not isinstance(value, int):
            raise Refusal(STATUS_DB_FAILED, f"{name}: {type(value).__name__} for a number")
        return min(max(value, INT32_MIN), INT32_MAX)


ROWSPECS = {
    USAGE_SUMS: RowSpec(SUMROW, ["Name", "UsedTime", "UsedJS", "Fee", "UsedSubsidy"], optional=1),
    MANAGER_LOG: RowSpec(LOGROW, ["OpType", "AdminName", "OpTime", "Memo"]),
    TMPFEE_DETAILS: RowSpec(TMPROW, ["LogonName", "MachineName", "BeginTime", "UsedTime", "FeeTime", "UnitFee",
                                     "UsedJS", "Fee", "AdminName", "CurBalance"]),
    CLASS_BALANCES: RowSpec(CLASSBALROW, ["ClassID", "Balance", "UsableTime", "Subsidy"]),
    UNSETTLED: RowSpec(UNSETTLEDROW, ["ClassID", "LogonName", "TrueName", "CardNo", "Unsettled"]),
    PRINT_JOBS: RowSpec(PRINTROW, ["LogonName", "TrueName", "MachineName", "DocName", "PrintDate", "PrintTime",
                                   "PrintPages", "Fee", "UsedFreeMoney"]),
    DEPOSITS: RowSpec(DEPOSITROW, ["OpTime", "OpMoney", "OpKind", "ClassID", "CurBalance", "LogonName", "AdminName",
                                   "TrueName", "CardNo"]),
    JS_DETAILS: RowSpec(JSDETAILROW, ["LogonName", "TrueName", "RoomName", "UseDate", "BeginTime", "EndTime", "UseJS",
                                      "JSType", "CourseName", "TeacherName"]),
    JS_SUMS: RowSpec(JSSUMROW, ["Name", "RoomName", "SumJS", "JSType"]),
    DEPOSIT_SUMS: RowSpec(DEPOSITSUMROW, ["Name", "Sum"]),
    LESSONS: RowSpec(CLASSSTATROW, [n for n, _ in CLASSSTATROW.fields]),
    ROOM_SUMS: RowSpec(ROOMSUMROW, [n for n, _ in ROOMSUMROW.fields]),
    CARD_STAYS: RowSpec(CARDUSEDROW, [n for n, _ in CARDUSEDROW.fields]),
    IC_SUBMISSIONS: RowSpec(ICSUBMITROW, [n for n, _ in ICSUBMITROW.fields]),
    CARD_SUMS: RowSpec(CARDSTATROW, [n for n, _ in CARDSTATROW.fields]),
    USE_RATES: RowSpec(USERATEROW, ["RoomName", "Machines", "Minutes"]),
    ROLL_CALL: RowSpec(ROLLCALLROW, [n for n, _ in ROLLCALLROW.fields]),  # tblRollCall: see the rooms area
    CLOSED_ACCOUNTS: RowSpec(CLOSEDROW, ["GroupName", "ClassName", "LogonName", "TrueName", "CardNo", "LeftMoney",
                                         "LeftJS", "Operator", "Optime"]),
}


def run_text(req: Request) -> Reply:
    logged_on(req)
    if req.data == b"\0" or not req.data:
        # An empty text selects nothing.
        return Reply(0, b"")
    try:
        rows = sqlquery.run_readonly(req.db, sqlquery.decode_sql(req.data), QUERY_TABLES, QUERY_STEPS)
    except sqlquery.QueryRefused as exc:
        raise Refusal(STATUS_DB_FAILED, str(exc)) from None
    return Reply(len(rows), ROWSPECS[req.code].pack(rows))


@handler(USAGE_SUMS)
@guarded
def usage_sums(req: Request) -> Reply:
    return run_text(req)


@handler(MANAGER_LOG)
@guarded
def manager_log(req: Request) -> Reply:
    return run_text(req)


for _code in (TMPFEE_DETAILS, CLASS_BALANCES, UNSETTLED, PRINT_JOBS, DEPOSITS, CLOSED_ACCOUNTS, JS_DETAILS, JS_SUMS,
              DEPOSIT_SUMS, LESSONS, ROOM_SUMS, ROLL_CALL, USE_RATES,
              CARD_STAYS, CARD_SUMS, IC_SUBMISSIONS):
    handler(_code)(guarded(run_text))


# Money paid in (deposits, machine time granted, subsidies) and consumed (uses)
# per day: the kinds of the deposits that count as paid in.
DEPOSIT_IN, TIME_IN, SUBSIDY_IN = 0x1001, 0x2001, 0x8001
_REPORT_SQL = """
SELECT d, SUM(ui), SUM(uo), SUM(mi), SUM(mo), SUM(ti), SUM(tx), SUM(si), SUM(so) FROM (
  SELECT OpDate AS d, 0 AS ui, 0 AS uo, SUM(CASE WHEN OpKind = :dep THEN OpMoney ELSE 0 END) AS mi, 0 AS mo,
         SUM(CASE WHEN OpKind = :time THEN OpMoney ELSE 0 END) AS ti, 0 AS tx,
         SUM(CASE WHEN OpKind = :sub THEN OpMoney ELSE 0 END) AS si, 0 AS so
    FROM tblDeposit WHERE OpDate BETWEEN :first AND :last GROUP BY OpDate
  UNION ALL
  SELECT OpDate, COUNT(DISTINCT LogonName), 0, 0, 0, 0, 0, 0, 0 FROM tblDeposit
    WHERE OpDate BETWEEN :first AND :last AND OpKind IN (:dep, :time, :sub) GROUP BY OpDate
  UNION ALL
  SELECT UsedDate, 0, COUNT(DISTINCT LogonName), 0, SUM(Fee), 0, SUM(UsedJS), 0, SUM(UsedSubsidy) FROM tblUserUsed
    WHERE UsedDate BETWEEN :first AND :last GROUP BY UsedDate
) GROUP BY d ORDER BY d
"""


@handler(REPORT)
@guarded
def report(req: Request) -> Reply:
    logged_on(req)
    if len(req.data) != REPORTCOND.size:
        raise Refusal(STATUS_DB_FAILED, f"REPORTCOND of {len(req.data)} bytes")
    cond = REPORTCOND.unpack(req.data)
    rows = req.db.query(_REPORT_SQL, {"first": cond["BeginDate"], "last": cond["EndDate"], "dep": DEPOSIT_IN,
                                      "time": TIME_IN, "sub": SUBSIDY_IN})
    names = [n for n, _ in REPORTROW.fields]
    spec = RowSpec(REPORTROW, names)
    return Reply(len(rows), spec.pack([tuple(r) for r in rows]))


# The room filter of ICSTATCOND: the console formats it from a room id. Only
# that form is taken, and only its integer is used (bound); any other text is
# refused, never pasted into a statement.
_ROOM_FILTER = re.compile(rb" AND RoomID = (-?\d{1,10}) ")


def room_of_filter(raw: bytes):
    """None for all rooms (an all-zero field), else the room id; Refusal otherwise."""
    text = raw.split(b"\0", 1)[0]
    if raw[len(text):].strip(b"\0"):
        raise Refusal(STATUS_DB_FAILED, "bytes after the room filter's end")
    if not text:
        return None
    m = _ROOM_FILTER.fullmatch(text)
    if not m or not INT32_MIN <= int(m.group(1)) <= INT32_MAX:
        raise Refusal(STATUS_DB_FAILED, f"room filter {text[:40]!r} is not a room condition")
    return int(m.group(1))


@handler(IC_DAYS)
@guarded
def ic_days(req: Request) -> Reply:
    """Per day of the stays charged in the period: charged stays and fees,
    submitted stays, and the amounts submitted that day for that day and for
    earlier days (supplementary)."""
    logged_on(req)
    if len(req.data) != ICSTATCOND.size:
        raise Refusal(STATUS_DB_FAILED, f"ICSTATCOND of {len(req.data)} bytes")
    cond = ICSTATCOND.unpack(req.data)
    room = room_of_filter(cond["RoomFilter"])
    sql = ("SELECT UsedDate, Fee, Status, RecTime FROM tblCardUsed WHERE Fee > 0 AND UsedDate BETWEEN ? AND ?"
           + ("" if room is None else " AND RoomID = ?"))
    params = (cond["BeginDate"], cond["EndDate"]) + (() if room is None else (room,))
    days = {}
    for r in req.db.query(sql, params):
        d = days.setdefault(r["UsedDate"], [0, 0, 0, 0, 0])
        d[0] += 1
        d[2] += r["Fee"]
        if r["Status"] == 0:
            d[1] += 1
            submitted_on = int(datetime.datetime.utcfromtimestamp(r["RecTime"] + ZONE_OFFSET).strftime("%Y%m%d"))
            if submitted_on == r["UsedDate"]:
                d[3] += r["Fee"]
            else:
                days.setdefault(submitted_on, [0, 0, 0, 0, 0])
    # The supplementary amounts are those submitted on a day for earlier days.
    for r in req.db.query(sql.replace("UsedDate BETWEEN ? AND ?", "UsedDate < ?") + " AND Status = 0",
                          (cond["EndDate"],) + (() if room is None else (room,))):
        on = int(datetime.datetime.utcfromtimestamp(r["RecTime"] + ZONE_OFFSET).strftime("%Y%m%d"))
        if on != r["UsedDate"] and cond["BeginDate"] <= on <= cond["EndDate"] and on in days:
            days[on][4] += r["Fee"]
    rows = [{"Date": day, "Charged": v[0], "Submitted": v[1], "Fees": v[2], "SubmittedAmount": v[3],
             "Supplementary": v[4]} for day, v in sorted(days.items()) if v[0] or v[4]]
    return Reply(len(rows), ICSTATROW.pack_many(rows))


# ---- personalized machine time (fixed conditions, bound values) ----

CURFTCOND = Layout("CURFTCOND", 36, [("KindID", INT32), ("LogonName", Text(32))])
PERFTCOND = Layout("PERFTCOND", 44, [("BeginDate", INT32), ("EndDate", INT32), ("KindID", INT32), ("Zero", Raw(32))])
FTSTATCOND = Layout("FTSTATCOND", 12, [("BeginDate", INT32), ("EndDate", INT32), ("KindID", INT32)])
FTDEPCOND = Layout("FTDEPCOND", 80, [("BeginDate", INT32), ("EndDate", INT32), ("KindID", INT32), ("Zero", INT32),
                                     ("LogonName", Text(32)), ("AdminName", Text(32))])
FTSUMCOND = Layout("FTSUMCOND", 48, [("BeginDate", INT32), ("EndDate", INT32), ("Mode", INT32), ("KindID", INT32),
                                     ("AdminName", Text(32))])
CURFTROW = Layout("CURFTROW", 240, [("KindID", INT32), ("Minutes", INT32), ("Gap8", Raw(4)), ("Expiry", INT32),
                                    ("Gap16", Raw(32)), ("LogonName", Text(32)), ("TrueName", Text(160))])
PERFTROW = Layout("PERFTROW", 312, [("Gap0", Raw(4)), ("KindID", INT32), ("BeginTime", INT32), ("EndTime", INT32),
                                    ("Minutes", INT32), ("Gap20", Raw(36)), ("RoomName", Text(32)),
                                    ("MachineName", Text(32)), ("LogonName", Text(32)), ("TrueName", Text(160))])
FTSTATROW = Layout("FTSTATROW", 36, [("KindName", Text(32)), ("Minutes", INT32)])
FTDEPROW = Layout("FTDEPROW", 280, [("Gap0", Raw(4)), ("OpTime", INT32), ("Minutes", INT32), ("Gap12", Raw(8)),
                                    ("Expiry", INT32), ("KindName", Text(32)), ("LogonName", Text(32)),
                                    ("TrueName", Text(32)), ("ClassName", Text(128)), ("AdminName", Text(32))])
FTSUMROW = Layout("FTSUMROW", 48, [("Name", Text(32)), ("Granted", INT32), ("Deducted", INT32), ("Reward", INT32),
                                   ("Cleared", INT32)])


def _cond(req: Request, layout: Layout) -> dict:
    logged_on(req)
    if len(req.data) != layout.size:
        raise Refusal(STATUS_DB_FAILED, f"{layout.name} of {len(req.data)} bytes")
    try:
        return layout.unpack(req.data)
    except RecordError as exc:
        raise Refusal(STATUS_DB_FAILED, str(exc)) from None


def _rows(req: Request, layout: Layout, sql: str, params) -> Reply:
    rows = [dict(r) for r in req.db.query(sql, params)]
    return Reply(len(rows), layout.pack_many([{k: ("" if v is None else v) for k, v in r.items()} for r in rows]))


@handler(FT_CURRENT)
@guarded
def ft_current(req: Request) -> Reply:
    c = _cond(req, CURFTCOND)
    return _rows(req, CURFTROW,
                 "SELECT h.KindID, h.Minutes, h.Expiry, u.LogonName, u.TrueName FROM tblFTHolding h"
                 " JOIN tblUser u ON u.UserID = h.UserID WHERE (:k = 0 OR h.KindID = :k)"
                 " AND (:l = '' OR u.LogonName = :l) ORDER BY u.LogonName, h.KindID",
                 {"k": c["KindID"], "l": c["LogonName"]})


@handler(FT_USES)
@guarded
def ft_uses(req: Request) -> Reply:
    c = _cond(req, PERFTCOND)
    return _rows(req, PERFTROW,
                 "SELECT f.KindID, f.BeginTime, f.EndTime, f.Minutes, f.RoomName, f.MachineName, u.LogonName,"
                 " u.TrueName FROM tblFTUse f JOIN tblUser u ON u.UserID = f.UserID"
                 " WHERE f.UseDate BETWEEN :b AND :e AND (:k = 0 OR f.KindID = :k) ORDER BY f.BeginTime",
                 {"b": c["BeginDate"], "e": c["EndDate"], "k": c["KindID"]})


@handler(FT_USE_SUMS)
@guarded
def ft_use_sums(req: Request) -> Reply:
    c = _cond(req, FTSTATCOND)
    return _rows(req, FTSTATROW,
                 "SELECT k.KindName, SUM(f.Minutes) AS Minutes FROM tblFTUse f JOIN tblTimeKind k ON k.Number = f.KindID"
                 " WHERE f.UseDate BETWEEN :b AND :e AND (:k = 0 OR f.KindID = :k) GROUP BY k.KindName"
                 " ORDER BY k.KindName", {"b": c["BeginDate"], "e": c["EndDate"], "k": c["KindID"]})


@handler(FT_GRANTS)
@guarded
def ft_grants(req: Request) -> Reply:
    c = _cond(req, FTDEPCOND)
    return _rows(req, FTDEPROW,
                 "SELECT g.OpTime, g.Minutes, g.Expiry, k.KindName, u.LogonName, u.TrueName, d.DepName AS ClassName,"
                 " g.AdminName FROM tblFTGrant g JOIN tblUser u ON u.UserID = g.UserID"
                 " LEFT JOIN tblTimeKind k ON k.Number = g.KindID LEFT JOIN tblDepartment d ON d.DepID = u.ClassID"
                 " WHERE g.OpDate BETWEEN :b AND :e AND (:k = 0 OR g.KindID = :k) AND (:l = '' OR u.LogonName = :l)"
                 " AND (:a = '' OR g.AdminName = :a) ORDER BY g.OpTime",
                 {"b": c["BeginDate"], "e": c["EndDate"], "k": c["KindID"], "l": c["LogonName"],
                  "a": c["AdminName"]})


@handler(FT_GRANT_SUMS)
@guarded
def ft_grant_sums(req: Request) -> Reply:
    c = _cond(req, FTSUMCOND)
    if c["Mode"] not in (1, 2):
        raise Refusal(STATUS_DB_FAILED, f"FTSUMCOND mode {c['Mode']}")
    group = "k.KindName" if c["Mode"] == 1 else "g.AdminName"
    return _rows(req, FTSUMROW,
                 f"SELECT {group} AS Name,"
                 " SUM(CASE WHEN g.Minutes > 0 AND g.Reward = 0 AND g.Cleared = 0 THEN g.Minutes ELSE 0 END) AS Granted,"
                 " SUM(CASE WHEN g.Minutes < 0 AND g.Cleared = 0 THEN -g.Minutes ELSE 0 END) AS Deducted,"
                 " SUM(CASE WHEN g.Reward = 1 THEN g.Minutes ELSE 0 END) AS Reward,"
                 " SUM(CASE WHEN g.Cleared = 1 THEN -g.Minutes ELSE 0 END) AS Cleared"
                 " FROM tblFTGrant g LEFT JOIN tblTimeKind k ON k.Number = g.KindID"
                 " WHERE g.OpDate BETWEEN :b AND :e AND (:k = 0 OR g.KindID = :k) AND (:a = '' OR g.AdminName = :a)"
                 f" GROUP BY {group} ORDER BY {group}",
                 {"b": c["BeginDate"], "e": c["EndDate"], "k": c["KindID"], "a": c["AdminName"]})


DOORSWIPECOND = Layout("DOORSWIPECOND", 84, [
    ("BeginDate", INT32), ("EndDate", INT32), ("RoomNumber", INT32), ("DoorEvent", INT32), ("EntryKind", INT32),
    ("LogonName", Text(64)),
])
DOORSWIPEROW = Layout("DOORSWIPEROW", 380, [
    ("Gap0", Raw(4)), ("EventFlags", INT32), ("EntryFlags", INT32), ("SwipeDate", INT32), ("SwipeTime", INT32),
    ("UserName", Text(64)), ("Name", Text(32)), ("RoomNumber", INT32), ("RuleID", INT32), ("Gap124", Raw(256)),
])


@handler(DOOR_SWIPES)
@guarded
def door_swipes(req: Request) -> Reply:
    """The door events of the period; 0 (or an empty name) stands for all."""
    c = _cond(req, DOORSWIPECOND)
    return _rows(req, DOORSWIPEROW,
                 "SELECT EventFlags, EntryFlags, SwipeDate, SwipeTime, UserName, Name, RoomNumber, RuleID"
                 " FROM tblDoorSwipe WHERE SwipeDate BETWEEN :b AND :e AND (:r = 0 OR RoomNumber = :r)"
                 " AND (:v = 0 OR (EventFlags & :v) = :v) AND (:k = 0 OR (EntryFlags & :k) = :k)"
                 " AND (:l = '' OR UserName = :l) ORDER BY SwipeDate, SwipeTime",
                 {"b": c["BeginDate"], "e": c["EndDate"], "r": c["RoomNumber"], "v": c["DoorEvent"],
                  "k": c["EntryKind"], "l": c["LogonName"]})


# ---- hooks ----

def system_init(db):
    db.execute("DELETE FROM tblUserUsed")
    db.execute("DELETE FROM tblManagerLog")
    db.execute("DELETE FROM tblPrintUsed")
    db.execute("DELETE FROM tblJSLog")
    db.execute("DELETE FROM tblMachineUsed")
    db.execute("DELETE FROM tblCardUsed")


def term_init(db, delete_logs: bool):
    if delete_logs:
        db.execute("DELETE FROM tblUserUsed")
        db.execute("DELETE FROM tblManagerLog")


# ---- demo ----

DEMO_USAGE_ROWS = 100_000
DEMO_TERM = (20240902, 20250117)  # when the term table holds none
DEMO_SEED = 18
ZONE_OFFSET = 8 * 3600  # the demo school's local time, UTC+8
KNOWN_DAY = 20241001
# (user id, machine id, minute of the day, UsedTime, UsedJS, Fee, UsedSubsidy, FeeType, admin)
KNOWN_USES = [
    (2, 1, 8 * 60, 65, 0, 108, 20, 1, ""),
    (2, 2, 10 * 60, 30, 30, 0, 0, 2, ""),
    (3, 25, 9 * 60, 120, 0, 200, 50, 1, ""),
    (3, 25, 14 * 60, 45, 0, 75, 0, 10, ""),
    (52, 1, 13 * 60, 90, 60, 50, 0, 2, ""),
    (52, 26, 16 * 60, 40, 0, 67, 0, 100, "teacher"),
]
# (OpType, AdminName, minute of the day, Memo)
KNOWN_LOG = [
    (7, "admin", 8 * 60 + 5, "登录管理机 ROOKPC"),
    (3, "O'Brien", 9 * 60 + 30, "删除用户 s2301049"),
    (13, "O'Brien", 10 * 60, "导出上机记录"),
    (0, "teacher", 11 * 60, "其它"),
]
_LOG_MEMOS = {1: "登录客户机", 2: "修改用户资料", 3: "删除用户", 4: "系统初始化", 5: "学期初始化", 6: "修改机器信息",
              7: "登录管理机", 8: "修改预约", 9: "机器远程命令", 10: "修改收费标准", 11: "修改安全设置",
              12: "修改系统配置", 13: "导出数据"}


def moment(ymd: int, minute: int) -> int:
    """Seconds since 1970 of a local minute of a yyyymmdd day."""
    day = datetime.date(ymd // 10000, ymd // 100 % 100, ymd % 100)
    return calendar.timegm(day.timetuple()) + minute * 60 - ZONE_OFFSET


def term_days(first: int, last: int) -> list[int]:
    d = datetime.date(first // 10000, first // 100 % 100, first % 100)
    end = datetime.date(last // 10000, last // 100 % 100, last % 100)
    days = []
    while d <= end:
        days.append(d.year * 10000 + d.month * 100 + d.day)
        d += datetime.timedelta(days=1)
    return days


@functools.lru_cache(maxsize=4)
def _generated_uses(users: tuple, machines: tuple, first: int, last: int, count: int) -> tuple:
    """The seeded uses, as tblUserUsed rows without their id (the same for the
    same users, machines and term)."""
    rng = random.Random(DEMO_SEED)
    days = [d for d in term_days(first, last) if d != KNOWN_DAY]
    out = []
    for _ in range(count):
        user_id, logon, balance = users[rng.randrange(len(users))]
        machine_id, machine_name, room_id = machines[rng.randrange(len(machines))]
        day = days[rng.randrange(len(days))]
        start = rng.randrange(8 * 60, 21 * 60)
        used = rng.randrange(10, 181)
        kind = rng.random()
        js = fee = subsidy = 0
        admin = ""
        if kind < 0.6:
            fee_type, fee = 1, used * 100 // 60
            subsidy = min(fee, rng.choice((0, 0, 0, 20, 50)))
        elif kind < 0.8:
            fee_type, js = 2, used
        elif kind < 0.95:
            fee_type, fee = 10, used * 50 // 60
        else:
            fee_type, fee, admin = 100, used * 100 // 60, rng.choice(("admin", "teacher"))
        out.append((user_id, logon, machine_id, machine_name, room_id, day, moment(day, start), used,
                    used if fee else 0, 100 if fee else 0, js, fee, subsidy, balance, fee_type, admin))
    return tuple(out)


def demo(db):
    users = tuple((r["UserID"], r["LogonName"], r["Balance"])
                  for r in db.query("SELECT UserID, LogonName, Balance FROM tblUser ORDER BY UserID"))
    machines = tuple((r["MachineID"], r["MachineName"], r["RoomID"])
                     for r in db.query("SELECT MachineID, MachineName, RoomID FROM tblMachine ORDER BY MachineID"))
    term = db.query("SELECT FirstDay, LastDay FROM tblTerm WHERE TermID = 1")
    first, last = (term[0]["FirstDay"], term[0]["LastDay"]) if term else DEMO_TERM
    insert = ("INSERT INTO tblUserUsed(UserID, LogonName, MachineID, MachineName, RoomID, UsedDate, BeginTime,"
              " UsedTime, FeeTime, UnitFee, UsedJS, Fee, UsedSubsidy, CurBalance, FeeType, AdminName)"
              " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
    if users and machines:
        user_of = {u[0]: u for u in users}
        machine_of = {m[0]: m for m in machines}
        known = []
        for user_id, machine_id, minute, used, js, fee, subsidy, fee_type, admin in KNOWN_USES:
            if user_id in user_of and machine_id in machine_of:
                _, logon, balance = user_of[user_id]
                _, machine_name, room_id = machine_of[machine_id]
                known.append((user_id, logon, machine_id, machine_name, room_id, KNOWN_DAY, moment(KNOWN_DAY, minute),
                              used, used if fee else 0, 100 if fee else 0, js, fee, subsidy, balance, fee_type, admin))
        # Sorting once is quicker than keeping the index up to date row by row.
        db.execute("DROP INDEX IF EXISTS ixUserUsedDate")
        db.conn.executemany(insert, known)
        db.conn.executemany(insert, _generated_uses(users, machines, first, last, DEMO_USAGE_ROWS - len(known)))
        db.execute(USED_DATE_INDEX)
    rng = random.Random(DEMO_SEED + 1)
    entries = [(kind, admin, moment(KNOWN_DAY, minute), memo) for kind, admin, minute, memo in KNOWN_LOG]
    for day in term_days(first, last):
        if day == KNOWN_DAY:
            continue
        for _ in range(3):
            kind = rng.randrange(1, 14)
            entries.append((kind, rng.choice(("admin", "teacher")), moment(day, rng.randrange(7 * 60, 22 * 60)),
                            _LOG_MEMOS[kind]))
    db.conn.executemany("INSERT INTO tblManagerLog(OpType, AdminName, OpTime, Memo) VALUES (?,?,?,?)", entries)
    money_demo(db, first, last)
    time_demo(db)
    attendance_demo(db, first, last)
    machine_use_demo(db)
    card_demo(db)
    ft_demo(db)
    door_demo(db)


# (logon, machine, document, minute of the day, pages, fee, free money)
KNOWN_PRINTS = [
    ("s2301001", "PC101", "课程报告.doc", 9 * 60 + 10, 3, 30, 0),
    ("s2301002", "PC102", "O'Brien的信.doc", 10 * 60 + 20, 2, 20, 10),
    ("s2301001", "PC101", "作业.pdf", 15 * 60, 5, 50, 0),
    ("visitor", "PC201", "地图.pdf", 16 * 60 + 5, 1, 10, 0),
]
# (logon, admin, kind, amount, minute of the day)
KNOWN_DEPOSITS = [
    ("s2301001", "admin", 0x1001, 5000, 8 * 60),
    ("s2301002", "admin", 0x1001, 2000, 9 * 60),
    ("s2301002", "teacher", 0x1002, -500, 10 * 60),
    ("s2301001", "admin", 0x2001, 120, 11 * 60),
    ("s2301001", "O'Brien", 0x8001, 300, 12 * 60),
    ("s2302001", "admin", 0x8002, -100, 13 * 60),
]
# (group, class, logon, true name, card, money left, minutes left, operator, minute of the day)
KNOWN_CLOSED = [
    ("计算机学院", "计算机2301", "s2301049", "周杰", "80000049", 1234, 125, "admin", 9 * 60),
    ("计算机学院", "O'Neil班", "s9900001", "李明", "89900001", -50, -30, "O'Brien", 10 * 60),
    ("外国语学院", "英语2301", "s2304049", "王芳", "80000199", 500, 0, "admin", 0),
    ("计算机学院", "计算机2301", "s2301048", "吴敏", "80000048", 10, 5, "admin", 24 * 60),
]
# (user id, unsettled fen)
KNOWN_UNSETTLED = [(2, 150), (3, -80), (60, 300)]
DEMO_PRINTS = 2000
DEMO_DEPOSITS = 3000


def money_demo(db, first: int, last: int):
    """Print jobs, deposits, closed accounts and unsettled amounts: the known
    day's rows and a seeded term around them."""
    rng = random.Random(DEMO_SEED + 2)
    users = [r["LogonName"] for r in db.query("SELECT LogonName FROM tblUser ORDER BY UserID")]
    machines = [r["MachineName"] for r in db.query("SELECT MachineName FROM tblMachine ORDER BY MachineID")]
    days = [d for d in term_days(first, last) if d != KNOWN_DAY]
    prints = [(logon, machine, doc, KNOWN_DAY, moment(KNOWN_DAY, minute), pages, fee, free)
              for logon, machine, doc, minute, pages, fee, free in KNOWN_PRINTS]
    deposits = [(logon, admin, kind, amount, moment(KNOWN_DAY, minute), KNOWN_DAY, 0)
                for logon, admin, kind, amount, minute in KNOWN_DEPOSITS]
    if users and machines and days:
        for _ in range(DEMO_PRINTS):
            day = days[rng.randrange(len(days))]
            pages = rng.randrange(1, 21)
            free = rng.choice((0, 0, 0, pages * 5))
            prints.append((users[rng.randrange(len(users))], machines[rng.randrange(len(machines))],
                           f"文档{rng.randrange(1000):03d}.doc", day, moment(day, rng.randrange(8 * 60, 21 * 60)),
                           pages, pages * 10 - free, free))
        for _ in range(DEMO_DEPOSITS):
            day = days[rng.randrange(len(days))]
            kind = rng.choice((0x1001, 0x1001, 0x1001, 0x1002, 0x2001, 0x8001, 0x8002))
            amount = rng.randrange(1, 100) * (100 if kind & 0x1000 else 10 if kind & 0x8000 else 6)
            if kind in (0x1002, 0x8002):
                amount = -amount
            deposits.append((users[rng.randrange(len(users))], rng.choice(("admin", "teacher")), kind, amount,
                             moment(day, rng.randrange(8 * 60, 18 * 60)), day, 0))
    db.conn.executemany("INSERT INTO tblPrintUsed(LogonName, MachineName, DocName, PrintDate, PrintTime, PrintPages,"
                        " Fee, UsedFreeMoney) VALUES (?,?,?,?,?,?,?,?)", prints)
    db.conn.executemany("INSERT INTO tblDeposit(LogonName, AdminName, OpKind, OpMoney, OpTime, OpDate, CurBalance)"
                        " VALUES (?,?,?,?,?,?,?)", deposits)
    db.conn.executemany("INSERT INTO tblDestroyUser(GroupName, ClassName, LogonName, TrueName, CardNo, LeftMoney,"
                        " LeftJS, Operator, Optime) VALUES (?,?,?,?,?,?,?,?,?)",
                        [row[:8] + (moment(KNOWN_DAY, row[8]),) for row in KNOWN_CLOSED])
    db.conn.executemany("UPDATE tblUser SET Unsettled = ? WHERE UserID = ?", [(v, u) for u, v in KNOWN_UNSETTLED])


# Machine time used outside the uses' log: (user id, room id, minute of the day, minutes, kind, course)
KNOWN_JS = [(60, 2, 14 * 60, 45, 0, "计算机基础")]
# Uses charged to machine time before noon count as lessons (in class).
IN_CLASS_BEFORE = 12 * 60


def time_demo(db):
    """The machine-time log: every use charged to machine time, and the known extras."""
    db.execute(
        "INSERT INTO tblJSLog(LogonName, TrueName, RoomName, UseDate, BeginTime, EndTime, UseJS, JSType, CourseName,"
        " TeacherName) SELECT u.LogonName, s.TrueName, r.RoomName, u.UsedDate, (u.BeginTime + ?) % 86400 / 60,"
        " (u.BeginTime + ?) % 86400 / 60 + u.UsedJS, u.UsedJS,"
        " CASE WHEN (u.BeginTime + ?) % 86400 / 60 < ? THEN 0 ELSE 1 END, '', ''"
        " FROM tblUserUsed u JOIN tblUser s ON s.UserID = u.UserID JOIN tblRoom r ON r.RoomID = u.RoomID"
        " WHERE u.UsedJS > 0 ORDER BY u.BeginTime", (ZONE_OFFSET, ZONE_OFFSET, ZONE_OFFSET, IN_CLASS_BEFORE))
    for user_id, room_id, minute, used, kind, course in KNOWN_JS:
        db.execute(
            "INSERT INTO tblJSLog(LogonName, TrueName, RoomName, UseDate, BeginTime, EndTime, UseJS, JSType,"
            " CourseName, TeacherName) SELECT s.LogonName, s.TrueName, r.RoomName, ?, ?, ?, ?, ?, ?, 't2301'"
            " FROM tblUser s, tblRoom r WHERE s.UserID = ? AND r.RoomID = ?",
            (KNOWN_DAY, minute, minute + used, used, kind, course, user_id, room_id))


# The lessons of the known day: (class, course, teacher, room, begin, end, first and last period,
# expected, present, absent, on leave, assistant)
KNOWN_LESSONS = [
    ("计算机2301", "计算机基础", "张老师", "电子阅览室一", 8 * 60, 9 * 60 + 35, 1, 2, 40, 38, 1, 1, "王辅导"),
    ("计算机2301", "计算机基础", "张老师", "电子阅览室一", 10 * 60, 11 * 60 + 35, 3, 4, 41, 40, 1, 0, ""),
    ("计算机2301", "计算机基础", "张老师", "电子阅览室一", 14 * 60, 14 * 60 + 45, 5, 5, 41, 41, 0, 0, ""),
    ("英语2301", "英语听说", "O'Neil", "电子阅览室二", 8 * 60, 9 * 60 + 35, 1, 2, 30, 28, 2, 0, ""),
]
# The roll call of the first known lesson: (user id, arrival minute, status, machine, identity)
KNOWN_ROLL = [(2, 8 * 60 + 2, 1, 3, 256), (3, 8 * 60 + 12, 5, 4, 256), (4, 0, 2, 0, 256), (5, 0, 0x10, 0, 256),
              (1, 7 * 60 + 55, 1, 1, 512)]
DEMO_LESSON_DAYS = 60


def attendance_demo(db, first: int, last: int):
    """The lessons held in the rooms (the known day's, and two a day over part
    of the term) and the roll call of the first known lesson."""
    rng = random.Random(DEMO_SEED + 3)
    lessons = [(KNOWN_DAY,) + row for row in KNOWN_LESSONS]
    classes = [r["DepName"] for r in db.query("SELECT DepName FROM tblDepartment WHERE Kind = 1 AND ParentID > 0"
                                               " ORDER BY DepID")]
    rooms = [r["RoomName"] for r in db.query("SELECT RoomName FROM tblRoom ORDER BY RoomID")]
    days = [d for d in term_days(first, last) if d != KNOWN_DAY][:DEMO_LESSON_DAYS]
    if classes and rooms:
        for day in days:
            for slot in (0, 1):
                expected = rng.randrange(30, 46)
                present = expected - rng.randrange(0, 4)
                begin = (8 + 6 * slot) * 60
                lessons.append((day, classes[rng.randrange(len(classes))], "计算机基础", "张老师",
                                rooms[rng.randrange(len(rooms))], begin, begin + 95, 1 + 4 * slot, 2 + 4 * slot,
                                expected, present, expected - present, 0, ""))
    db.conn.executemany(
        "INSERT INTO tblClassUsed(PreDate, ClassName, CourseName, TeacherTrueName, RoomName, BeginTime, EndTime,"
        " BeginSec, EndSec, PreUsers, Present, Absent, ReqLeave, Assistant, TeacherName)"
        " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,'t2301')", lessons)
    first_lesson = db.query("SELECT * FROM tblClassUsed WHERE PreDate = ? ORDER BY PreID LIMIT 1", (KNOWN_DAY,))
    if not first_lesson:
        return
    lesson = first_lesson[0]
    for user_id, arrival, status, machine, ident in KNOWN_ROLL:
        db.execute(
            "INSERT INTO tblRollCall(ClassID, Record, PreID, LogonName, Truename, ClassName, RoomName, TeacherName, CourseName,"
            " PreDate, BeginTime, EndTime, BeginSec, EndSec, LogonTime, Status, RollCaller, OutTime, MachineSN,"
            " Ident) SELECT 0, x'', ?, LogonName, TrueName, ?, ?, 't2301', ?, ?, ?, ?, ?, ?, ?, ?, 'admin', ?, ?, ?"
            " FROM tblUser WHERE UserID = ?",
            (lesson["PreID"], lesson["ClassName"], lesson["RoomName"], lesson["CourseName"], lesson["PreDate"],
             lesson["BeginTime"], lesson["EndTime"], lesson["BeginSec"], lesson["EndSec"], arrival, status,
             lesson["EndTime"] if arrival else 0, machine, ident, user_id))


# Machines used outside the users' log (switched on for a class): (machine id, begin, end minute)
KNOWN_MACHINE_USES = [(3, 7 * 60 + 30, 9 * 60)]


def machine_use_demo(db):
    """The machines' use log: the uses of the users' log as minutes of their
    day, a machine's use skipped where it would overlap the one before (the
    seeded uses may share a machine), and the known extras."""
    uses = []
    last = None
    for r in db.query("SELECT MachineName, UsedDate, (BeginTime + ?) % 86400 / 60 AS b, UsedTime FROM tblUserUsed"
                      " ORDER BY MachineID, UsedDate, BeginTime", (ZONE_OFFSET,)):
        key = (r["MachineName"], r["UsedDate"])
        begin, end = r["b"], min(r["b"] + r["UsedTime"], 1439)
        if last and last[0] == key and begin < last[1]:
            continue
        uses.append((r["MachineName"], r["UsedDate"], begin, end))
        last = (key, end)
    db.conn.executemany("INSERT INTO tblMachineUsed(MachineName, UsedDate, BeginTime, EndTime) VALUES (?,?,?,?)", uses)
    for machine_id, begin, end in KNOWN_MACHINE_USES:
        db.execute("INSERT INTO tblMachineUsed(MachineName, UsedDate, BeginTime, EndTime)"
                   " SELECT MachineName, ?, ?, ? FROM tblMachine WHERE MachineID = ?", (KNOWN_DAY, begin, end, machine_id))


# Every tenth stay is not yet submitted to the one-card system (status 2).
UNSUBMITTED_EVERY = 10


def card_demo(db):
    """The card terminals' stays: every paid or machine-time use of the users'
    log, swiped in at its begin and out at its end."""
    db.execute(
        "INSERT INTO tblCardUsed(UsedDate, CardInTime, CardOutTime, LogonName, CardNo, Fee, UsedJS, UsedSubsidy,"
        " CurBalance, RoomID, SID, RecTime, Status) SELECT u.UsedDate, u.BeginTime, u.BeginTime + u.UsedTime * 60,"
        " u.LogonName, s.CardNo, u.Fee, u.UsedJS, u.UsedSubsidy, u.CurBalance, u.RoomID, u.MachineID,"
        " CASE WHEN u.UsedID % ? = 0 THEN 0 ELSE u.BeginTime + u.UsedTime * 60 + 3600 END,"
        " CASE WHEN u.UsedID % ? = 0 THEN 2 ELSE 0 END"
        " FROM tblUserUsed u JOIN tblUser s ON s.UserID = u.UserID WHERE u.FeeType IN (1, 2) ORDER BY u.BeginTime",
        (UNSUBMITTED_EVERY, UNSUBMITTED_EVERY))


# (user id, kind, minutes, minute of the known day, admin, reward, cleared)
KNOWN_GRANTS = [(2, 1, 65, 9 * 60, "admin", 0, 0), (3, 1, -65, 10 * 60, "teacher", 0, 0),
                (2, 2, 120, 11 * 60, "admin", 1, 0), (4, 1, -30, 12 * 60, "admin", 0, 1)]
# (user id, kind, minutes held, expiry)
KNOWN_HOLDINGS = [(2, 1, 65, 20241031), (2, 2, 120, 20241107), (3, 1, 20, 20241031)]
# (user id, kind, begin minute, minutes, room, machine)
KNOWN_FT_USES = [(2, 1, 9 * 60, 30, "电子阅览室一", "PC101"), (3, 1, 14 * 60, 45, "电子阅览室二", "PC201")]


def ft_demo(db):
    """Personalized machine time of the known day: grants and deductions,
    holdings and uses."""
    db.conn.executemany(
        "INSERT INTO tblFTGrant(OpTime, OpDate, UserID, KindID, Minutes, Expiry, AdminName, Reward, Cleared)"
        " VALUES (?,?,?,?,?,?,?,?,?)",
        [(moment(KNOWN_DAY, m), KNOWN_DAY, u, k, n, 20241031, a, r, c) for u, k, n, m, a, r, c in KNOWN_GRANTS])
    db.conn.executemany("INSERT INTO tblFTHolding VALUES (?,?,?,?)", KNOWN_HOLDINGS)
    db.conn.executemany(
        "INSERT INTO tblFTUse(UserID, KindID, UseDate, BeginTime, EndTime, Minutes, RoomName, MachineName)"
        " VALUES (?,?,?,?,?,?,?,?)",
        [(u, k, KNOWN_DAY, moment(KNOWN_DAY, b), moment(KNOWN_DAY, b + n), n, room, pc)
         for u, k, b, n, room, pc in KNOWN_FT_USES])


# (event flags, entry flags, hhmmss, user id or None, room id, rule id)
KNOWN_DOOR_SWIPES = [(0x1, 0x101, 80105, 2, 1, 0), (0x1002, 0x101, 93000, 2, 1, 0), (0x1, 0x109, 101500, 1, 1, 1),
                     (0x1, 0x280, 130202, None, 2, 0)]


def door_demo(db):
    """The door events of the known day."""
    users = {r["UserID"]: (r["LogonName"], r["TrueName"]) for r in db.query("SELECT UserID, LogonName, TrueName FROM tblUser")}
    numbers = {r["RoomID"]: r["RoomNo"] for r in db.query("SELECT RoomID, RoomNo FROM tblRoom")}
    db.conn.executemany(
        "INSERT INTO tblDoorSwipe(EventFlags, EntryFlags, SwipeDate, SwipeTime, UserName, Name, RoomNumber, RuleID)"
        " VALUES (?,?,?,?,?,?,?,?)",
        [(ev, en, KNOWN_DAY, t) + (users.get(u, ("", "")) if u else ("", "")) + (numbers.get(room, room), rule)
         for ev, en, t, u, room, rule in KNOWN_DOOR_SWIPES])


# ---- reservation queries ----
#
#   0x290004 sums         SQL text + NUL over tblClassUsed -> count x PRESUMROW 44
#                         (name, COUNT(*), minutes, fee)
#   0x290006 statistics   PRESTATCOND {first day, last day} 8 -> count x PRESTATROW 172
#                         (class, teacher, course, reservations, people, minutes of one person)
#
# The lessons held (tblClassUsed, Kind > 0) and the class reservations still
# pending (tblPrecontract) of the period, grouped by class, teacher and course;
# the people are the users of the class.

PRE_SUMS = 0x290004
PRE_STATISTICS = 0x290006

PRESUMROW = Layout("PRESUMROW", 44, [("Name", Text(32)), ("Count", INT32), ("Minutes", INT32), ("Fee", INT32)])
PRESTATCOND = Layout("PRESTATCOND", 8, [("BeginDate", INT32), ("EndDate", INT32)])
PRESTATROW = Layout("PRESTATROW", 172, [
    ("ClassName", Text(64)), ("TeacherName", Text(32)), ("CourseName", Text(64)), ("Count", INT32),
    ("People", INT32), ("Minutes", INT32),
])
ROWSPECS[PRE_SUMS] = RowSpec(PRESUMROW, ["Name", "Count", "Minutes", "Fee"])
handler(PRE_SUMS)(guarded(run_text))

_PRE_STAT_SQL = """
SELECT s.ClassName AS ClassName, s.TeacherName AS TeacherName, s.CourseName AS CourseName, COUNT(*) AS Count,
       (SELECT COUNT(*) FROM tblUser u JOIN tblDepartment d ON u.ClassID = d.DepID
         WHERE d.DepType = 15 AND d.DepName = s.ClassName COLLATE NOCASE) AS People,
       SUM(s.Minutes) AS Minutes
FROM (
    SELECT ClassName, TeacherTrueName AS TeacherName, CourseName, EndTime - BeginTime AS Minutes
      FROM tblClassUsed WHERE Kind > 0 AND PreDate >= :first AND PreDate <= :last
    UNION ALL
    SELECT d.DepName, COALESCE(t.TrueName, ''), COALESCE(c.CourseName, ''), p.EndTime - p.BeginTime
      FROM tblPrecontract p JOIN tblDepartment d ON d.DepID = p.ClassID
      LEFT JOIN tblUser t ON t.UserID = p.TeacherID LEFT JOIN tblCourse c ON c.CourseID = p.CourseID
     WHERE (p.Kind & 3) = 1 AND p.PreDate >= :first AND p.PreDate <= :last
) s
GROUP BY s.ClassName, s.TeacherName, s.CourseName
ORDER BY s.ClassName, s.TeacherName, s.CourseName
"""


@handler(PRE_STATISTICS)
@guarded
def pre_statistics(req: Request) -> Reply:
    cond = _cond(req, PRESTATCOND)
    return _rows(req, PRESTATROW, _PRE_STAT_SQL, {"first": cond["BeginDate"], "last": cond["EndDate"]})
