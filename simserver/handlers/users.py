"""Users, classes and accounts (module 0x23), fee classes (module 0x25) and
the teaching classes (0x2701xx).

  0x230001 user query         USERQUERY 40 -> modes 0/5/4: count x 664; modes
                              1/2/6: status 1 + 664 when found, else 0x100000E
                              (to a card terminal's mode 2: 0, not registered);
                              a bare class id (4) -> status = its number of users
  0x230002 create user        USERACCOUNT 664 -> status 0 + the stored 664
  0x230003 delete user        {id, class, flag, operator} 44 -> status
  0x230004 modify user        USERACCOUNT 664, fields not given left as stored -> status
  0x230005 add to class       {user, class, value} 44 -> status (course-class member)
  0x230006 password           {id, digest[32], operator} 68 -> status
  0x230007 account change     ACCOUNTCHANGE 76 -> status; data: the new balance,
                              subsidy and machine time (3 x int32)
  0x230008 personal time      PERSONALTIME 84 -> status
  0x23000D move user          {id, from, to, operator} 44 -> status
  0x230012 close account      {id, class, 0, operator} 44 -> status
  0x23001E course members     class id 4 -> count x CLASSMEMBER 76
  0x230028 disk quota         84 -> status
  0x230101 classes            none -> count x USERCLASS 112
  0x230102 create class       USERCLASS 112 -> status 0 + stored 112
  0x230103 delete class       {id, operator} 36 -> status (refused while it holds users or classes)
  0x230104 modify class       USERCLASS 112 -> status
  0x230105 clear time         {id, type, type, name[64]} 76 (all zero: every user) -> status
  0x230106 one-card sync      {mode, 288 zero} 292 -> status; 292 back, a text at +36 on failure
  0x230107 reconcile          {first, last, operator} 40 -> status
  0x230108 end of import      none -> status
  0x230302..4 time kinds      modify / delete {number} / create 80 (create: stored 80 back)
  0x250001..4 fee classes     list / modify / create (+116) / delete {id, operator};
                              every change pushed to the logged-on consoles with
                              the request's code and the 116-byte record
  0x270101..3 teaching        list {0, term, 68 zero} / create-or-modify 352 / delete 352
  0x230201..3 violations      list {user id} -> count x VIOLATIONREC 44 / add 44 / delete 44:
                              a delete removes one record equal to the one sent (user,
                              time and text), never every record of that second

Users whose Online flag is set are in use at a machine: deleting, moving or
closing them is refused with 0x1000013, so a console meets a refusal in a
batch. A refund or fine larger than the balance is refused with 0x100001F.
Digests are stored as sent and never logged.
"""

from __future__ import annotations

import datetime
import logging
import struct

from simserver.handlers import Reply, Request, handler
from simserver.handlers.common import (
    DELETEBODY, STATUS_BAD_PACKET, STATUS_EMPTY, STATUS_EXISTS, STATUS_NO_DATA, STATUS_REFUSED, Refusal, check,
    check_operator, delete_body, delete_row, guarded, logged_on, next_id, push_logged_on, require_row, unpack)
from simserver.handlers.reservations import DEMO_COURSES
from simserver.records import INT32, Layout, Raw, Text, gbk_length

log = logging.getLogger("simserver.users")

QUERY_USERS = 0x230001
CREATE_USER = 0x230002
DELETE_USER = 0x230003
MODIFY_USER = 0x230004
ADD_TO_CLASS = 0x230005
SET_PASSWORD = 0x230006
ACCOUNT_CHANGE = 0x230007
PERSONAL_TIME = 0x230008
MOVE_USER = 0x23000D
CLOSE_ACCOUNT = 0x230012
COURSE_MEMBERS = 0x23001E
DISK_QUOTA = 0x230028
LIST_CLASSES = 0x230101
CREATE_CLASS = 0x230102
DELETE_CLASS = 0x230103
MODIFY_CLASS = 0x230104
CLEAR_TIME = 0x230105
SYNC = 0x230106
RECONCILE = 0x230107
END_IMPORT = 0x230108
MODIFY_TIME_KIND = 0x230302
DELETE_TIME_KIND = 0x230303
CREATE_TIME_KIND = 0x230304
LIST_FEES = 0x250001
MODIFY_FEE = 0x250002
CREATE_FEE = 0x250003
DELETE_FEE = 0x250004
LIST_TEACH = 0x270101
SAVE_TEACH = 0x270102
DELETE_TEACH = 0x270103

STATUS_NO_USER = 0x100000E
STATUS_IN_USE = 0x1000013
STATUS_FEE_IN_USE = 0x1000017
STATUS_LOW_BALANCE = 0x100001F

UNSET = -1
UNSET_LIMIT = 0x7FFFFFFF
GROUP, CLASS = 10, 15

USERACCOUNT = Layout("USERACCOUNT", 664, [
    ("UserID", INT32), ("Identity", INT32), ("Category", INT32), ("Sex", INT32), ("Status", INT32),
    ("Balance", INT32), ("Subsidy", INT32), ("MachineTime", INT32), ("Birthday", INT32), ("Gap36", Raw(12)),
    ("CardKind", Text(32)), ("LogonName", Text(32)), ("CardNo", Text(20)), ("TrueName", Text(32)),
    ("IDNumber", Text(32)), ("Password", Text(32)), ("Gap228", Raw(128)), ("Address", Text(64)),
    ("Gap420", Raw(112)), ("Guardian", Text(32)), ("Note", Text(32)), ("ClassID", INT32), ("Gap600", INT32),
    ("FeeID", INT32), ("HolidayFeeID", INT32), ("Unsettled", INT32), ("Closed", INT32), ("Gap620", Raw(8)),
    ("DiskQuota", INT32), ("DisabledPCs", Text(32)),
])
USERQUERY = Layout("USERQUERY", 40, [("Mode", INT32), ("Argument", INT32), ("Key", Text(32))])
USERCLASS = Layout("USERCLASS", 112, [
    ("ID", INT32), ("ParentID", INT32), ("Kind", INT32), ("Type", INT32), ("Name", Text(64)), ("Note", Text(32)),
])
USERCLASSOP = Layout("USERCLASSOP", 44, [("UserID", INT32), ("ClassID", INT32), ("Value", INT32),
                                         ("Operator", Text(32))])
PASSWORDBODY = Layout("PASSWORDBODY", 68, [("UserID", INT32), ("Digest", Raw(32)), ("Operator", Text(32))])
ACCOUNTCHANGE = Layout("ACCOUNTCHANGE", 76, [("Amount", INT32), ("Flags", INT32), ("UserID", INT32),
                                             ("LogonName", Text(32)), ("Operator", Text(32))])
PERSONALTIME = Layout("PERSONALTIME", 84, [("Flags", INT32), ("KindID", INT32), ("Days", INT32),
                                           ("Minutes", INT32), ("UserID", INT32), ("LogonName", Text(32)),
                                           ("Operator", Text(32))])
CLASSMEMBER = Layout("CLASSMEMBER", 76, [("Kind", INT32), ("ID", INT32), ("OwnClassID", INT32),
                                         ("LogonName", Text(32)), ("TrueName", Text(32))])
DISKQUOTA = Layout("DISKQUOTA", 84, [("TargetID", INT32), ("TargetType", INT32), ("One", INT32),
                                     ("Identity", INT32), ("Megabytes", INT32), ("Name", Text(64))])
CLEARTIME = Layout("CLEARTIME", 76, [("ID", INT32), ("Type", INT32), ("Type2", INT32), ("Name", Raw(64))])
SYNCBODY = Layout("SYNCBODY", 292, [("Mode", INT32), ("Rest", Raw(288))])
RECONCILEBODY = Layout("RECONCILEBODY", 40, [("First", INT32), ("Last", INT32), ("Operator", Text(32))])
TIMEKIND = Layout("TIMEKIND", 80, [("Number", INT32), ("RoomKind", INT32), ("Days", INT32), ("Minutes", INT32),
                                   ("Name", Text(32)), ("Note", Text(32))])
FEECLASS = Layout("FEECLASS", 116, [
    ("ID", INT32), ("Name", Text(32)), ("Rate", INT32), ("SiteID", INT32), ("Unit", INT32), ("PerUse", INT32),
    ("Daily", INT32), ("Identity", INT32), ("FreeMinutes", INT32), ("Spare64", INT32),
    ("P1Start", INT32), ("P1End", INT32), ("P1Rate", INT32), ("P2Start", INT32), ("P2End", INT32),
    ("P2Rate", INT32), ("Spare92", Raw(24)),
])
TEACHGROUP = Layout("TEACHGROUP", 352, [
    ("ID", INT32), ("Term", INT32), ("Name", Text(64)), ("College", INT32), ("ClassID", INT32),
    ("ClassName", Text(64)), ("TeacherLogon", Text(32)), ("TeacherName", Text(32)), ("CourseKey", Text(32)),
    ("CourseName", Text(72)), ("Lessons", INT32), ("Word316", INT32), ("Note", Text(32)),
])
TEACHQUERY = Layout("TEACHQUERY", 76, [("Zero", INT32), ("Term", INT32), ("Rest", Raw(68))])

# Columns of tblUser beside the id, with the record field each stands for and
# its not-given value in a modify.
_USER_INTS = [("Identity", "Identity", UNSET), ("Category", "Category", UNSET), ("Sex", "Sex", 0),
              ("Status", "Status", UNSET), ("Balance", "Balance", UNSET_LIMIT),
              ("Subsidy", "Subsidy", UNSET_LIMIT), ("MachineTime", "MachineTime", UNSET_LIMIT),
              ("Birthday", "Birthday", UNSET), ("ClassID", "ClassID", UNSET), ("FeeID", "FeeID", UNSET),
              ("HolidayFeeID", "HolidayFeeID", UNSET), ("Unsettled", "Unsettled", UNSET_LIMIT),
              ("Closed", "Closed", UNSET), ("DiskQuota", "DiskQuota", UNSET)]
_USER_TEXTS = ["CardKind", "LogonName", "CardNo", "TrueName", "IDNumber", "Password", "Address", "Guardian",
               "Note", "DisabledPCs"]

SCHEMA = """
CREATE TABLE IF NOT EXISTS tblDepartment (
    DepID INTEGER PRIMARY KEY, ParentID INTEGER NOT NULL, Kind INTEGER NOT NULL, DepType INTEGER NOT NULL,
    DepName TEXT NOT NULL, Note TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS tblUser (
    UserID INTEGER PRIMARY KEY, LogonName TEXT NOT NULL UNIQUE COLLATE NOCASE, TrueName TEXT NOT NULL DEFAULT '',
    CardNo TEXT NOT NULL DEFAULT '', IDNumber TEXT NOT NULL DEFAULT '', CardKind TEXT NOT NULL DEFAULT '',
    Password TEXT NOT NULL DEFAULT '', Address TEXT NOT NULL DEFAULT '', Guardian TEXT NOT NULL DEFAULT '',
    Note TEXT NOT NULL DEFAULT '', DisabledPCs TEXT NOT NULL DEFAULT '',
    Identity INTEGER NOT NULL DEFAULT 256, Category INTEGER NOT NULL DEFAULT 65536, Sex INTEGER NOT NULL DEFAULT 0,
    Status INTEGER NOT NULL DEFAULT 65536, Balance INTEGER NOT NULL DEFAULT 0, Subsidy INTEGER NOT NULL DEFAULT 0,
    MachineTime INTEGER NOT NULL DEFAULT 0, Birthday INTEGER NOT NULL DEFAULT 0, ClassID INTEGER NOT NULL,
    FeeID INTEGER NOT NULL DEFAULT 0, HolidayFeeID INTEGER NOT NULL DEFAULT 0, Unsettled INTEGER NOT NULL DEFAULT 0,
    Closed INTEGER NOT NULL DEFAULT 0, DiskQuota INTEGER NOT NULL DEFAULT 0, Online INTEGER NOT NULL DEFAULT 0,
    UsableTime INTEGER GENERATED ALWAYS AS (MachineTime) VIRTUAL
);
CREATE TABLE IF NOT EXISTS tblLogicClass (
    ClassID INTEGER NOT NULL, UserID INTEGER NOT NULL, Kind INTEGER NOT NULL, PRIMARY KEY (ClassID, UserID, Kind)
);
CREATE TABLE IF NOT EXISTS tblDeposit (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT, LogonName TEXT NOT NULL, AdminName TEXT NOT NULL,
    OpKind INTEGER NOT NULL, OpMoney INTEGER NOT NULL, OpTime INTEGER NOT NULL, OpDate INTEGER NOT NULL,
    CurBalance INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tblPersonalTime (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT, UserID INTEGER NOT NULL, KindID INTEGER NOT NULL,
    Minutes INTEGER NOT NULL, Days INTEGER NOT NULL, AdminName TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS tblTimeKind (
    Number INTEGER PRIMARY KEY, RoomKind INTEGER NOT NULL, Days INTEGER NOT NULL, Minutes INTEGER NOT NULL,
    KindName TEXT NOT NULL, Note TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS tblFeeClass (
    FeeID INTEGER PRIMARY KEY, Record BLOB NOT NULL
);
CREATE TABLE IF NOT EXISTS tblIdentity (
    IdentityID INTEGER PRIMARY KEY, Enabled INTEGER NOT NULL, IdentityName TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS tblViolation (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT, UserID INTEGER NOT NULL, Word INTEGER NOT NULL DEFAULT 0,
    ViolateTime INTEGER NOT NULL, Content TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS tblTeachGroup (
    TeachID INTEGER PRIMARY KEY, Term INTEGER NOT NULL, Record BLOB NOT NULL
);
"""


# ---- records ----

def user_record(row) -> bytes:
    values = {"UserID": row["UserID"]}
    values.update({f: row[c] for c, f, _ in _USER_INTS})
    values.update({t: row[t] for t in _USER_TEXTS})
    return USERACCOUNT.pack(values)


def class_record(row) -> bytes:
    return USERCLASS.pack(ID=row["DepID"], ParentID=row["ParentID"], Kind=row["Kind"], Type=row["DepType"],
                          Name=row["DepName"], Note=row["Note"])


def given_text(value: str) -> bool:
    return not value.startswith("\t")


def user_row(db, user_id: int):
    rows = db.query("SELECT * FROM tblUser WHERE UserID = ?", (user_id,))
    if not rows:
        raise Refusal(STATUS_NO_USER, f"no user {user_id}")
    return rows[0]


def class_row(db, class_id: int, dep_type: int | None = None):
    rows = db.query("SELECT * FROM tblDepartment WHERE DepID = ?", (class_id,))
    if not rows or (dep_type is not None and rows[0]["DepType"] != dep_type):
        raise Refusal(STATUS_NO_DATA, f"no class {class_id}")
    return rows[0]


def operator_of(req, name: str):
    admin = logged_on(req)
    check_operator(admin, name)
    return admin


def text_fits(text: str, limit: int) -> bool:
    return gbk_length(text) <= limit


# ---- users ----

@handler(QUERY_USERS)
@guarded
def query_users(req: Request) -> Reply:
    # A registered card terminal may look a card up (mode 2), nothing else.
    terminal = getattr(req.session, "term_id", None) is not None and len(req.data) == USERQUERY.size
    if not (terminal and unpack(USERQUERY, req.data)["Mode"] == 2):
        logged_on(req)
    db = req.db
    if len(req.data) == 4:
        (class_id,) = struct.unpack("<i", req.data)
        return Reply(db.query("SELECT COUNT(*) AS n FROM tblUser WHERE ClassID = ?", (class_id,))[0]["n"])
    q = unpack(USERQUERY, req.data)
    mode, arg, key = q["Mode"], q["Argument"], q["Key"]
    single = {1: "LogonName", 2: "CardNo", 6: "IDNumber"}
    if mode in single:
        check(bool(key), STATUS_EMPTY)
        rows = db.query(f"SELECT * FROM tblUser WHERE {single[mode]} = ? COLLATE NOCASE ORDER BY UserID", (key,))
        if not rows:
            # A card terminal reads status 0 as "not registered"; a console
            # (its card desk registers as a terminal too) is told why.
            kiosk = terminal and getattr(req.session, "admin_id", None) is None
            return Reply(0 if kiosk else STATUS_NO_USER)
        return Reply(1, user_record(rows[0]))
    if mode == 0:
        rows = db.query("SELECT * FROM tblUser WHERE ClassID = ? ORDER BY UserID", (arg,))
    elif mode == 4:
        rows = db.query("SELECT * FROM tblUser WHERE TrueName LIKE ? ORDER BY UserID", (f"%{key}%",))
    elif mode == 5:
        rows = db.query("SELECT * FROM tblUser WHERE Identity = ? ORDER BY UserID", (arg,))
    else:
        raise Refusal(STATUS_BAD_PACKET, f"query mode {mode}")
    return Reply(len(rows), b"".join(user_record(r) for r in rows))


def check_user_texts(rec: dict):
    limits = {"LogonName": 31, "TrueName": 31, "CardNo": 19}
    for name, limit in limits.items():
        if given_text(rec[name]):
            check(text_fits(rec[name], limit))


@handler(CREATE_USER)
@guarded
def create_user(req: Request) -> Reply:
    logged_on(req)
    rec = unpack(USERACCOUNT, req.data)
    check_user_texts(rec)
    check(given_text(rec["LogonName"]) and rec["LogonName"] != "", STATUS_EMPTY)
    class_row(req.db, rec["ClassID"], CLASS)
    if req.db.query("SELECT 1 FROM tblUser WHERE LogonName = ?", (rec["LogonName"],)):
        raise Refusal(STATUS_EXISTS, "logon name taken")
    values = {}
    for column, field, unset in _USER_INTS:
        if rec[field] != unset:
            values[column] = rec[field]
    for t in _USER_TEXTS:
        if given_text(rec[t]):
            values[t] = rec[t]
    values["UserID"] = next_id(req.db, "tblUser", "UserID")
    values["Closed"] = 0
    names = list(values)
    req.db.execute(f"INSERT INTO tblUser({', '.join(names)}) VALUES ({', '.join('?' for _ in names)})",
                   tuple(values[n] for n in names))
    return Reply(0, user_record(user_row(req.db, values["UserID"])))


@handler(MODIFY_USER)
@guarded
def modify_user(req: Request) -> Reply:
    logged_on(req)
    rec = unpack(USERACCOUNT, req.data)
    check_user_texts(rec)
    row = user_row(req.db, rec["UserID"])
    changes = {}
    for column, field, unset in _USER_INTS:
        if rec[field] != unset and not (column == "Sex" and rec[field] == 0):
            changes[column] = rec[field]
    for t in _USER_TEXTS:
        if given_text(rec[t]):
            changes[t] = rec[t]
    if "ClassID" in changes:
        class_row(req.db, changes["ClassID"], CLASS)
    if "LogonName" in changes and changes["LogonName"].lower() != row["LogonName"].lower():
        if req.db.query("SELECT 1 FROM tblUser WHERE LogonName = ?", (changes["LogonName"],)):
            raise Refusal(STATUS_EXISTS, "logon name taken")
    if changes.get("CardNo") and changes["CardNo"].lower() != row["CardNo"].lower():
        if req.db.query("SELECT 1 FROM tblUser WHERE CardNo = ? COLLATE NOCASE AND UserID <> ?",
                        (changes["CardNo"], row["UserID"])):
            raise Refusal(STATUS_EXISTS, "card number taken")
    if changes:
        req.db.execute(f"UPDATE tblUser SET {', '.join(f'{c} = ?' for c in changes)} WHERE UserID = ?",
                       tuple(changes.values()) + (row["UserID"],))
    return Reply(0)


@handler(DELETE_USER)
@guarded
def delete_user(req: Request) -> Reply:
    body = unpack(USERCLASSOP, req.data)
    operator_of(req, body["Operator"])
    if body["Value"] not in (0, 1) and req.db.query("SELECT 1 FROM tblDepartment WHERE DepID = ?",
                                                     (body["UserID"],)):
        # A class member of a course class: user ids and class ids are separate
        # number spaces, so only the membership of that kind goes.
        req.db.execute("DELETE FROM tblLogicClass WHERE ClassID = ? AND UserID = ? AND Kind = 2",
                       (body["ClassID"], body["UserID"]))
        return Reply(0)
    row = user_row(req.db, body["UserID"])
    if row["Online"]:
        raise Refusal(STATUS_IN_USE, "user at a machine")
    if row["ClassID"] != body["ClassID"]:
        # Leaving a course class only removes the student's own membership.
        req.db.execute("DELETE FROM tblLogicClass WHERE ClassID = ? AND UserID = ? AND Kind = 1",
                       (body["ClassID"], row["UserID"]))
        return Reply(0)
    req.db.execute("DELETE FROM tblUser WHERE UserID = ?", (row["UserID"],))
    req.db.execute("DELETE FROM tblLogicClass WHERE UserID = ? AND Kind = 1", (row["UserID"],))
    return Reply(0)


@handler(ADD_TO_CLASS)
@guarded
def add_to_class(req: Request) -> Reply:
    logged_on(req)
    check(len(req.data) == 44)
    member_id, class_id, kind = struct.unpack_from("<3i", req.data)
    # Member kind 1 is one user, 2 a whole class (an administrative class
    # joining a course class); a member already there is refused.
    check(kind in (1, 2))
    if kind == 1:
        user_row(req.db, member_id)
    else:
        class_row(req.db, member_id, CLASS)
    class_row(req.db, class_id, CLASS)
    if req.db.query("SELECT 1 FROM tblLogicClass WHERE ClassID = ? AND UserID = ? AND Kind = ?",
                    (class_id, member_id, kind)):
        raise Refusal(STATUS_EXISTS, "already a member")
    req.db.execute("INSERT INTO tblLogicClass(ClassID, UserID, Kind) VALUES (?, ?, ?)", (class_id, member_id, kind))
    return Reply(0)


@handler(SET_PASSWORD)
@guarded
def set_password(req: Request) -> Reply:
    body = unpack(PASSWORDBODY, req.data)
    operator_of(req, body["Operator"])
    user_row(req.db, body["UserID"])
    digest = body["Digest"].split(b"\0", 1)[0]
    check(len(digest) > 0 and all(chr(c) in "0123456789abcdefABCDEF" for c in digest))
    req.db.execute("UPDATE tblUser SET Password = ? WHERE UserID = ?", (digest.decode("ascii"), body["UserID"]))
    return Reply(0)


MONEY_FLAGS = {0x1001: 1, 0x1002: -1, 0x1003: -1, 0x1004: 1}


@handler(ACCOUNT_CHANGE)
@guarded
def account_change(req: Request) -> Reply:
    body = unpack(ACCOUNTCHANGE, req.data)
    operator_of(req, body["Operator"])
    row = user_row(req.db, body["UserID"])
    check(row["Closed"] == 0, STATUS_REFUSED, "account closed")
    amount, flags = body["Amount"], body["Flags"]
    column = "Balance"
    if flags in MONEY_FLAGS:
        check(amount != 0 and (amount > 0) == (MONEY_FLAGS[flags] > 0))
    elif flags in (0x2001, 0x2002):
        column = "MachineTime"
        check(amount != 0 and (amount > 0) == (flags == 0x2001))
    elif flags in (0x8001, 0x8002):
        column = "Subsidy"
        check(amount != 0 and (amount > 0) == (flags == 0x8001))
    elif flags & 0xF000 == 0x4000:
        check(amount < 0)
    else:
        raise Refusal(STATUS_BAD_PACKET, f"flags {flags:#x}")
    new = row[column] + amount
    if column == "Balance" and new < 0:
        raise Refusal(STATUS_LOW_BALANCE, "balance too low")
    check(-0x80000000 <= new <= 0x7FFFFFFE)
    req.db.execute(f"UPDATE tblUser SET {column} = ? WHERE UserID = ?", (new, row["UserID"]))
    now = datetime.datetime.now()
    balance = new if column == "Balance" else row["Balance"]
    req.db.execute("INSERT INTO tblDeposit(LogonName, AdminName, OpKind, OpMoney, OpTime, OpDate, CurBalance)"
                   " VALUES (?, ?, ?, ?, ?, ?, ?)",
                   (row["LogonName"], body["Operator"], flags, amount, int(now.timestamp()),
                    int(now.strftime("%Y%m%d")), balance))
    after = user_row(req.db, row["UserID"])
    return Reply(0, struct.pack("<3i", after["Balance"], after["Subsidy"], after["MachineTime"]))


@handler(PERSONAL_TIME)
@guarded
def personal_time(req: Request) -> Reply:
    body = unpack(PERSONALTIME, req.data)
    operator_of(req, body["Operator"])
    check(user_row(req.db, body["UserID"])["Closed"] == 0, STATUS_REFUSED, "account closed")
    flags, minutes = body["Flags"], body["Minutes"]
    check(flags in (0x2001, 0x2002) and minutes != 0 and (minutes > 0) == (flags == 0x2001))
    require_row(req.db, "tblTimeKind", "Number", body["KindID"])
    check(flags == 0x2002 or body["Days"] >= 1)
    req.db.execute("INSERT INTO tblPersonalTime(UserID, KindID, Minutes, Days, AdminName) VALUES (?, ?, ?, ?, ?)",
                   (body["UserID"], body["KindID"], minutes, body["Days"], body["Operator"]))
    return Reply(0)


@handler(MOVE_USER)
@guarded
def move_user(req: Request) -> Reply:
    check(len(req.data) == 44)
    user_id, old, new = struct.unpack_from("<3i", req.data)
    operator_of(req, Text(32).unpack(req.data[12:44], True))
    row = user_row(req.db, user_id)
    check(row["ClassID"] == old, STATUS_REFUSED, "not in that class")
    class_row(req.db, new, CLASS)
    if row["Online"]:
        raise Refusal(STATUS_IN_USE, "user at a machine")
    req.db.execute("UPDATE tblUser SET ClassID = ? WHERE UserID = ?", (new, user_id))
    return Reply(0)


@handler(CLOSE_ACCOUNT)
@guarded
def close_account(req: Request) -> Reply:
    body = unpack(USERCLASSOP, req.data)
    operator_of(req, body["Operator"])
    row = user_row(req.db, body["UserID"])
    check(row["Closed"] == 0, STATUS_REFUSED, "closed already")
    if row["Online"]:
        raise Refusal(STATUS_IN_USE, "user at a machine")
    req.db.execute("UPDATE tblUser SET Closed = 1, Balance = 0, MachineTime = 0, Subsidy = 0 WHERE UserID = ?",
                   (row["UserID"],))
    # The books: the closed account with what it held, and the money paid out
    # as a refund, so that neither the closed-account query nor the deposit
    # statistics lose it.
    now = datetime.datetime.now()
    dep = req.db.query("SELECT DepName, ParentID FROM tblDepartment WHERE DepID = ?", (row["ClassID"],))
    group = req.db.query("SELECT DepName FROM tblDepartment WHERE DepID = ?", (dep[0]["ParentID"],)) if dep else []
    req.db.execute("INSERT INTO tblDestroyUser(GroupName, ClassName, LogonName, TrueName, CardNo, LeftMoney, LeftJS,"
                   " Operator, Optime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   (group[0]["DepName"] if group else "", dep[0]["DepName"] if dep else "", row["LogonName"],
                    row["TrueName"], row["CardNo"], row["Balance"], row["MachineTime"], body["Operator"],
                    int(now.timestamp())))
    if row["Balance"] > 0:
        req.db.execute("INSERT INTO tblDeposit(LogonName, AdminName, OpKind, OpMoney, OpTime, OpDate, CurBalance)"
                       " VALUES (?, ?, ?, ?, ?, ?, 0)",
                       (row["LogonName"], body["Operator"], 0x1002, -row["Balance"], int(now.timestamp()),
                        int(now.strftime("%Y%m%d"))))
    return Reply(0)


@handler(COURSE_MEMBERS)
@guarded
def course_members(req: Request) -> Reply:
    logged_on(req)
    check(len(req.data) == 4)
    (class_id,) = struct.unpack("<i", req.data)
    out = []
    for m in req.db.query("SELECT * FROM tblLogicClass WHERE ClassID = ? ORDER BY Kind, UserID", (class_id,)):
        if m["Kind"] == 1:
            rows = req.db.query("SELECT * FROM tblUser WHERE UserID = ?", (m["UserID"],))
            if rows:
                u = rows[0]
                out.append(CLASSMEMBER.pack(Kind=1, ID=u["UserID"], OwnClassID=u["ClassID"],
                                            LogonName=u["LogonName"], TrueName=u["TrueName"]))
        else:
            out.append(CLASSMEMBER.pack(Kind=2, ID=m["UserID"]))
    return Reply(len(out), b"".join(out))


@handler(DISK_QUOTA)
@guarded
def disk_quota(req: Request) -> Reply:
    logged_on(req)
    body = unpack(DISKQUOTA, req.data)
    check(body["One"] == 1 and 0 <= body["Megabytes"] <= 100000)
    target, kind, mb, ident = body["TargetID"], body["TargetType"], body["Megabytes"], body["Identity"]
    if kind == 0 and target == 0:
        req.db.execute("UPDATE tblUser SET DiskQuota = ? WHERE Identity = ?", (mb, ident))
    elif kind == 0:
        user_row(req.db, target)
        req.db.execute("UPDATE tblUser SET DiskQuota = ? WHERE UserID = ?", (mb, target))
    elif kind == CLASS:
        class_row(req.db, target, CLASS)
        req.db.execute("UPDATE tblUser SET DiskQuota = ? WHERE ClassID = ? AND Identity = ?", (mb, target, ident))
    elif kind == GROUP:
        class_row(req.db, target, GROUP)
        req.db.execute("UPDATE tblUser SET DiskQuota = ? WHERE Identity = ? AND ClassID IN"
                       " (SELECT DepID FROM tblDepartment WHERE ParentID = ?)", (mb, ident, target))
    else:
        raise Refusal(STATUS_BAD_PACKET, f"target type {kind}")
    return Reply(0)


# ---- classes ----

@handler(LIST_CLASSES)
@guarded
def list_classes(req: Request) -> Reply:
    logged_on(req)
    rows = req.db.query("SELECT * FROM tblDepartment ORDER BY DepType, DepID")
    return Reply(len(rows), b"".join(class_record(r) for r in rows))


def check_class(db, rec: dict):
    check(rec["Type"] in (GROUP, CLASS) and rec["Kind"] in (1, 2, 3))
    check(rec["Name"] != "", STATUS_EMPTY)
    check(text_fits(rec["Name"], 63))
    if rec["Type"] == CLASS:
        class_row(db, rec["ParentID"], GROUP)
    else:
        check(rec["ParentID"] == 0)


def name_taken(db, rec: dict, own_id: int = 0) -> bool:
    """A name is taken by another department of the same type and branch under
    the same parent: the same class name may stand under another group, and a
    course class may be named like an administrative class."""
    return bool(db.query("SELECT 1 FROM tblDepartment WHERE DepName = ? COLLATE NOCASE AND DepType = ?"
                         " AND ParentID = ? AND (Kind & ?) <> 0 AND DepID <> ?",
                         (rec["Name"], rec["Type"], rec["ParentID"], rec["Kind"] or 0xFF, own_id)))


@handler(CREATE_CLASS)
@guarded
def create_class(req: Request) -> Reply:
    logged_on(req)
    rec = unpack(USERCLASS, req.data)
    check_class(req.db, rec)
    if name_taken(req.db, rec):
        raise Refusal(STATUS_EXISTS, "class name taken")
    new_id = next_id(req.db, "tblDepartment", "DepID")
    req.db.execute("INSERT INTO tblDepartment(DepID, ParentID, Kind, DepType, DepName, Note) VALUES (?,?,?,?,?,?)",
                   (new_id, rec["ParentID"], rec["Kind"], rec["Type"], rec["Name"], rec["Note"]))
    return Reply(0, class_record(class_row(req.db, new_id)))


@handler(MODIFY_CLASS)
@guarded
def modify_class(req: Request) -> Reply:
    logged_on(req)
    rec = unpack(USERCLASS, req.data)
    row = class_row(req.db, rec["ID"], rec["Type"])
    check_class(req.db, rec)
    if name_taken(req.db, rec, row["DepID"]):
        raise Refusal(STATUS_REFUSED, "class name taken")
    req.db.execute("UPDATE tblDepartment SET ParentID = ?, Kind = ?, DepName = ?, Note = ? WHERE DepID = ?",
                   (rec["ParentID"], rec["Kind"], rec["Name"], rec["Note"], row["DepID"]))
    return Reply(0)


@handler(DELETE_CLASS)
@guarded
def delete_class(req: Request) -> Reply:
    logged_on(req)
    body = unpack(DELETEBODY, req.data)
    if body["Operator"]:
        operator_of(req, body["Operator"])
    row = class_row(req.db, body["ID"])
    if row["DepType"] == CLASS:
        check(not req.db.query("SELECT 1 FROM tblUser WHERE ClassID = ? AND Closed = 0", (row["DepID"],)),
              STATUS_REFUSED, "class holds users")
        req.db.execute("DELETE FROM tblUser WHERE ClassID = ?", (row["DepID"],))
        req.db.execute("DELETE FROM tblLogicClass WHERE ClassID = ?", (row["DepID"],))
    else:
        check(not req.db.query("SELECT 1 FROM tblDepartment WHERE ParentID = ?", (row["DepID"],)),
              STATUS_REFUSED, "group holds classes")
    req.db.execute("DELETE FROM tblDepartment WHERE DepID = ?", (row["DepID"],))
    return Reply(0)


@handler(CLEAR_TIME)
@guarded
def clear_time(req: Request) -> Reply:
    logged_on(req)
    body = unpack(CLEARTIME, req.data)
    if body["ID"] == 0 and body["Type"] == 0:
        req.db.execute("UPDATE tblUser SET MachineTime = 0")
    elif body["Type"] == CLASS:
        class_row(req.db, body["ID"], CLASS)
        req.db.execute("UPDATE tblUser SET MachineTime = 0 WHERE ClassID = ?", (body["ID"],))
    elif body["Type"] == GROUP:
        class_row(req.db, body["ID"], GROUP)
        req.db.execute("UPDATE tblUser SET MachineTime = 0 WHERE ClassID IN"
                       " (SELECT DepID FROM tblDepartment WHERE ParentID = ?)", (body["ID"],))
    else:
        raise Refusal(STATUS_BAD_PACKET, "clear-time target")
    return Reply(0)


@handler(SYNC)
@guarded
def sync(req: Request) -> Reply:
    logged_on(req)
    body = unpack(SYNCBODY, req.data)
    check(body["Mode"] in (1, 2))
    # The simulator has no one-card or teaching system to ask.
    text = "没有配置一卡通接口" if body["Mode"] == 1 else "没有配置教学系统接口"
    return Reply(STATUS_REFUSED, b"\0" * 36 + Text(256).pack(text))


@handler(RECONCILE)
@guarded
def reconcile(req: Request) -> Reply:
    body = unpack(RECONCILEBODY, req.data)
    operator_of(req, body["Operator"])
    check(body["First"] == body["Last"] and body["First"] > 19990000)
    return Reply(0)


@handler(END_IMPORT)
@guarded
def end_import(req: Request) -> Reply:
    logged_on(req)
    return Reply(0)


# ---- machine-time kinds ----

def check_time_kind(rec: dict):
    check(1 <= rec["Number"] <= 99999999 and 1 <= rec["RoomKind"] <= 10 and rec["Days"] >= 1 and rec["Minutes"] >= 0)
    check(rec["Name"] != "", STATUS_EMPTY)


@handler(CREATE_TIME_KIND)
@guarded
def create_time_kind(req: Request) -> Reply:
    logged_on(req)
    rec = unpack(TIMEKIND, req.data)
    check_time_kind(rec)
    if req.db.query("SELECT 1 FROM tblTimeKind WHERE Number = ?", (rec["Number"],)):
        raise Refusal(0x100000D, "number taken")
    req.db.execute("INSERT INTO tblTimeKind(Number, RoomKind, Days, Minutes, KindName, Note) VALUES (?,?,?,?,?,?)",
                   (rec["Number"], rec["RoomKind"], rec["Days"], rec["Minutes"], rec["Name"], rec["Note"]))
    return Reply(0, TIMEKIND.pack(rec))


@handler(MODIFY_TIME_KIND)
@guarded
def modify_time_kind(req: Request) -> Reply:
    logged_on(req)
    rec = unpack(TIMEKIND, req.data)
    check_time_kind(rec)
    require_row(req.db, "tblTimeKind", "Number", rec["Number"])
    req.db.execute("UPDATE tblTimeKind SET RoomKind = ?, Days = ?, Minutes = ?, KindName = ?, Note = ?"
                   " WHERE Number = ?",
                   (rec["RoomKind"], rec["Days"], rec["Minutes"], rec["Name"], rec["Note"], rec["Number"]))
    return Reply(0)


@handler(DELETE_TIME_KIND)
@guarded
def delete_time_kind(req: Request) -> Reply:
    logged_on(req)
    check(len(req.data) == 80)
    delete_row(req.db, "tblTimeKind", "Number", struct.unpack_from("<i", req.data)[0])
    return Reply(0)


# ---- fee classes ----

def check_fee(rec: dict):
    check(rec["Name"] != "", STATUS_EMPTY)
    check(1 <= rec["Unit"] <= 60 and 0 <= rec["FreeMinutes"] <= 10000 and rec["Rate"] >= 0)
    check(rec["Identity"] >= 0 and rec["PerUse"] >= 0 and rec["Daily"] >= 0)
    periods = []
    for p in ("P1", "P2"):
        start, end, rate = rec[f"{p}Start"], rec[f"{p}End"], rec[f"{p}Rate"]
        check(0 <= start <= 1440 and 0 <= end <= 1440 and rate >= 0)
        if start or end:
            check(end > start)
            periods.append((start, end))
    if len(periods) == 2:
        (a1, b1), (a2, b2) = periods
        check(not (a1 < b2 and a2 < b1), STATUS_BAD_PACKET, "periods overlap")


def fee_rows(db) -> list[bytes]:
    return [bytes(r["Record"]) for r in db.query("SELECT Record FROM tblFeeClass ORDER BY FeeID")]


@handler(LIST_FEES)
@guarded
def list_fees(req: Request) -> Reply:
    logged_on(req)
    rows = fee_rows(req.db)
    return Reply(len(rows), b"".join(rows))


@handler(CREATE_FEE)
@guarded
def create_fee(req: Request) -> Reply:
    logged_on(req)
    rec = unpack(FEECLASS, req.data)
    check_fee(rec)
    for other in fee_rows(req.db):
        if FEECLASS.unpack(other)["Name"].lower() == rec["Name"].lower():
            raise Refusal(STATUS_EXISTS, "fee class name taken")
    rec["ID"] = next_id(req.db, "tblFeeClass", "FeeID")
    stored = FEECLASS.pack(rec)
    req.db.execute("INSERT INTO tblFeeClass(FeeID, Record) VALUES (?, ?)", (rec["ID"], stored))
    push_logged_on(req, CREATE_FEE, stored)
    return Reply(0, stored)


@handler(MODIFY_FEE)
@guarded
def modify_fee(req: Request) -> Reply:
    logged_on(req)
    rec = unpack(FEECLASS, req.data)
    check_fee(rec)
    require_row(req.db, "tblFeeClass", "FeeID", rec["ID"])
    stored = FEECLASS.pack(rec)
    req.db.execute("UPDATE tblFeeClass SET Record = ? WHERE FeeID = ?", (stored, rec["ID"]))
    push_logged_on(req, MODIFY_FEE, stored)
    return Reply(0)


@handler(DELETE_FEE)
@guarded
def delete_fee(req: Request) -> Reply:
    body = delete_body(req)
    rows = req.db.query("SELECT Record FROM tblFeeClass WHERE FeeID = ?", (body["ID"],))
    check(bool(rows), STATUS_NO_DATA)
    if req.db.query("SELECT 1 FROM tblUser WHERE (FeeID = ? OR HolidayFeeID = ?) AND Closed = 0",
                    (body["ID"], body["ID"])):
        raise Refusal(STATUS_FEE_IN_USE, "fee class in use")
    req.db.execute("DELETE FROM tblFeeClass WHERE FeeID = ?", (body["ID"],))
    push_logged_on(req, DELETE_FEE, bytes(rows[0]["Record"]))
    return Reply(0)


# ---- teaching classes ----

@handler(LIST_TEACH)
@guarded
def list_teach(req: Request) -> Reply:
    logged_on(req)
    q = unpack(TEACHQUERY, req.data)
    rows = req.db.query("SELECT Record FROM tblTeachGroup WHERE Term = ? ORDER BY TeachID", (q["Term"],))
    return Reply(len(rows), b"".join(bytes(r["Record"]) for r in rows))


@handler(SAVE_TEACH)
@guarded
def save_teach(req: Request) -> Reply:
    logged_on(req)
    rec = unpack(TEACHGROUP, req.data)
    check(rec["Name"] != "", STATUS_EMPTY)
    if rec["ID"] == 0:
        rec["ID"] = next_id(req.db, "tblTeachGroup", "TeachID")
        stored = TEACHGROUP.pack(rec)
        req.db.execute("INSERT INTO tblTeachGroup(TeachID, Term, Record) VALUES (?, ?, ?)",
                       (rec["ID"], rec["Term"], stored))
        return Reply(0, stored)
    require_row(req.db, "tblTeachGroup", "TeachID", rec["ID"])
    req.db.execute("UPDATE tblTeachGroup SET Term = ?, Record = ? WHERE TeachID = ?",
                   (rec["Term"], TEACHGROUP.pack(rec), rec["ID"]))
    return Reply(0)


@handler(DELETE_TEACH)
@guarded
def delete_teach(req: Request) -> Reply:
    logged_on(req)
    check(len(req.data) == 352)
    delete_row(req.db, "tblTeachGroup", "TeachID", struct.unpack_from("<i", req.data)[0])
    return Reply(0)


# ---- demo ----

# ---- violations ----

LIST_VIOLATIONS, ADD_VIOLATION, DELETE_VIOLATION = 0x230201, 0x230202, 0x230203
VIOLATIONREC = Layout("VIOLATIONREC", 44, [("UserID", INT32), ("Word", INT32), ("Time", INT32),
                                           ("Content", Text(32))])


def violation_row(row) -> bytes:
    return VIOLATIONREC.pack(UserID=row["UserID"], Word=row["Word"], Time=row["ViolateTime"], Content=row["Content"])


@handler(LIST_VIOLATIONS)
@guarded
def list_violations(req: Request) -> Reply:
    logged_on(req)
    check(len(req.data) == 4)
    (user_id,) = struct.unpack("<i", req.data)
    rows = req.db.query("SELECT * FROM tblViolation WHERE UserID = ? ORDER BY ViolateTime, Seq", (user_id,))
    return Reply(len(rows), b"".join(violation_row(r) for r in rows))


@handler(ADD_VIOLATION)
@guarded
def add_violation(req: Request) -> Reply:
    logged_on(req)
    rec = unpack(VIOLATIONREC, req.data)
    user_row(req.db, rec["UserID"])
    check(rec["Content"] != "" and text_fits(rec["Content"], 31))
    req.db.execute("INSERT INTO tblViolation(UserID, Word, ViolateTime, Content) VALUES (?, ?, ?, ?)",
                   (rec["UserID"], rec["Word"], rec["Time"], rec["Content"]))
    return Reply(0)


@handler(DELETE_VIOLATION)
@guarded
def delete_violation(req: Request) -> Reply:
    logged_on(req)
    rec = unpack(VIOLATIONREC, req.data)
    rows = req.db.query("SELECT Seq FROM tblViolation WHERE UserID = ? AND ViolateTime = ? AND Content = ?"
                        " ORDER BY Seq LIMIT 1", (rec["UserID"], rec["Time"], rec["Content"]))
    check(bool(rows), STATUS_NO_DATA, "no such violation")
    req.db.execute("DELETE FROM tblViolation WHERE Seq = ?", (rows[0]["Seq"],))
    return Reply(0)


DEMO_GROUPS = [(1, "计算机学院", ["计算机2301", "计算机2302", "软件2301"]),
               (2, "外国语学院", ["英语2301", "英语2302", "日语2301"])]
USERS_PER_CLASS = 50
# The key of the demo term (2024-09-02 to 2025-01-17) and of the term before it.
DEMO_TERM_KEY, DEMO_LAST_TERM_KEY = 242501, 232402
# (term, college, class, teacher, course code, lessons, note)
DEMO_TEACHING = [(DEMO_TERM_KEY, 1, 2, 1, "CS101", 32, ""), (DEMO_TERM_KEY, 1, 3, 1, "CS120", 24, "双周"),
                 (DEMO_TERM_KEY, 1, 3, 51, "CS205", 24, ""), (DEMO_TERM_KEY, 1, 4, 101, "CS120", 24, ""),
                 (DEMO_TERM_KEY, 5, 6, 151, "EN110", 16, "语音室"), (DEMO_LAST_TERM_KEY, 1, 2, 51, "CS101", 32, "")]
_SURNAMES = "王李张刘陈杨赵黄周吴徐孙胡朱高林何郭马罗"
_GIVEN = ["伟", "芳", "娜", "敏", "静", "磊", "洋", "艳", "勇", "杰", "娟", "涛", "明", "超", "霞", "平", "刚", "桂英"]


def demo(db):
    dep_id = 1
    class_ids = []
    for _, group_name, classes in DEMO_GROUPS:
        group_id = dep_id
        db.execute("INSERT INTO tblDepartment VALUES (?, 0, 1, ?, ?, ?)", (group_id, GROUP, group_name, "行政班级组"))
        dep_id += 1
        for name in classes:
            db.execute("INSERT INTO tblDepartment VALUES (?, ?, 1, ?, ?, ?)", (dep_id, group_id, CLASS, name, ""))
            class_ids.append((dep_id, name))
            dep_id += 1
    fees = [(1, "普通收费", 100, 256, 0, 0, 0, 0, 0, 0), (2, "教师收费", 50, 512, 0, 0, 0, 0, 0, 0),
            (3, "夜间优惠", 100, 256, 480, 720, 120, 1080, 1320, 60)]
    for fid, name, rate, ident, p1s, p1e, p1r, p2s, p2e, p2r in fees:
        db.execute("INSERT INTO tblFeeClass VALUES (?, ?)", (fid, FEECLASS.pack(
            ID=fid, Name=name, Rate=rate, Unit=1, PerUse=240, Daily=480, Identity=ident, FreeMinutes=10,
            P1Start=p1s, P1End=p1e, P1Rate=p1r, P2Start=p2s, P2End=p2e, P2Rate=p2r)))
    user_id = 1
    for index, (class_id, class_name) in enumerate(class_ids):
        prefix = f"23{index + 1:02d}"
        for n in range(USERS_PER_CLASS):
            teacher = n == 0
            logon = f"t{prefix}" if teacher else f"s{prefix}{n:03d}"
            true_name = _SURNAMES[(user_id * 7) % len(_SURNAMES)] + _GIVEN[(user_id * 5) % len(_GIVEN)]
            status = 0x20000 if n == 7 else 0x10000
            db.execute(
                "INSERT INTO tblUser(UserID, LogonName, TrueName, CardNo, IDNumber, Password, Identity, Category,"
                " Sex, Status, Balance, Subsidy, MachineTime, ClassID, FeeID, HolidayFeeID, DiskQuota, Online,"
                " Closed) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                (user_id, logon, true_name, f"8{user_id:07d}", f"1101052005{user_id:08d}"[:18],
                 "b4a28a21c0b1a4e7", 512 if teacher else 256, 0x10000, 1 + user_id % 2, status,
                 (user_id * 137) % 20000, (user_id * 31) % 500, (user_id * 53) % 900 - 60,
                 class_id, 2 if teacher else 1, 3, 100 if teacher else 0,
                 1 if (index == 0 and n == 9) else 0, 1 if n == 49 else 0))
            user_id += 1
    # Two namesakes in other classes, for the find-by-true-name chooser.
    db.execute("UPDATE tblUser SET TrueName = '张伟' WHERE UserID IN (12, 63, 170)")
    for number, room_kind, days, minutes, name in [(1, 1, 30, 600, "上机实验机时"), (2, 2, 7, 120, "阅览机时")]:
        db.execute("INSERT INTO tblTimeKind VALUES (?, ?, ?, ?, ?, '')", (number, room_kind, days, minutes, name))
    for ident, name in [(0x100, "学生"), (0x200, "教师"), (0x300, "访客")]:
        db.execute("INSERT INTO tblIdentity VALUES (?, 1, ?)", (ident, name))
    course_group = dep_id
    db.execute("INSERT INTO tblDepartment VALUES (?, 0, 2, ?, '公共选修', '')", (course_group, GROUP))
    db.execute("INSERT INTO tblDepartment VALUES (?, ?, 2, ?, '计算机基础选修', '')", (course_group + 1, course_group, CLASS))
    for uid in (60, 61, 62, 120):
        db.execute("INSERT INTO tblLogicClass VALUES (?, ?, 1)", (course_group + 1, uid))
    db.execute("INSERT INTO tblLogicClass VALUES (?, ?, 2)", (course_group + 1, class_ids[2][0]))
    # Teaching classes of the demo term and one of the term before it.
    courses = {code: name for _, code, name, _, _ in DEMO_COURSES}
    for teach_id, (term, college, class_id, teacher_id, code, lessons, note) in enumerate(DEMO_TEACHING, 1):
        teacher = db.query("SELECT LogonName, TrueName FROM tblUser WHERE UserID = ?", (teacher_id,))[0]
        class_name = next(name for cid, name in class_ids if cid == class_id)
        record = TEACHGROUP.pack(ID=teach_id, Term=term, Name=f"{teacher['TrueName']}_{courses[code]}", College=college,
                                 ClassID=class_id, ClassName=class_name, TeacherLogon=teacher["LogonName"],
                                 TeacherName=teacher["TrueName"], CourseKey=code, CourseName=courses[code],
                                 Lessons=lessons, Note=note)
        db.execute("INSERT INTO tblTeachGroup(TeachID, Term, Record) VALUES (?, ?, ?)", (teach_id, term, record))
    # A few violations of the first class's students.
    for uid, when, text in [(2, 1728880000, "上机玩游戏"), (2, 1728966400, "私自更换座位"), (3, 1728880000, "带食物进机房")]:
        db.execute("INSERT INTO tblViolation(UserID, ViolateTime, Content) VALUES (?, ?, ?)", (uid, when, text))
