"""Administrators and their rights (module 0x24 after logon).

  0x240003 create      ADMININFO 200 -> status; on 0 the stored ADMININFO 200
  0x240004 list        none -> count; count x ADMININFO
  0x240005 delete      int32 id, operator[32] (36) -> status
  0x240006 modify      ADMININFO 200 -> status (level, description, validity,
                       logon count and logon mode only)
  0x240007 password    int32 id, digest[32], operator[32] (68) -> status
  0x240009 rights      SQL text + NUL -> count; count x POPEDOMREC 24 (the text
                       runs read-only on tblPopedom only)
  0x24000A set right   POPEDOMREC 24 -> status

What the server refuses: every request before a logon; creating, deleting and
setting rights or passwords of others unless super; changing another
administrator, one's own level, validity or logon count unless super; the
level of the built-in "admin"; deleting oneself or "admin"; a logon name that
is taken, empty, longer than 15 GBK bytes or holds one of % * " \\ / ' (such an
administrator could never log on); a password field that is no digest; an
operator field that does not name the administrator logged on.

The list carries the password digest only in the requester's own record: the
digests are password equivalents, and no console needs another's.
"""

from __future__ import annotations

import logging

from simserver import sqlquery
from simserver.digest import is_digest_text
from simserver.handlers import Reply, Request, handler
from simserver.handlers.common import (
    BUILTIN_ADMIN, DELETEBODY, LEVEL_SUPER, STATUS_BAD_PACKET, STATUS_CREATE_ADMIN_FAILED, STATUS_DB_FAILED,
    STATUS_EMPTY, STATUS_NAME_TAKEN, STATUS_NO_DATA, STATUS_REFUSED, Refusal, check, check_operator, guarded,
    is_date, is_super, logged_on, next_id, require_super, unpack)
from simserver.handlers.logon import add_admin
from simserver.records import INT32, Layout, Text, gbk_length

log = logging.getLogger("simserver.admin")

CREATE_ADMIN = 0x240003
LIST_ADMINS = 0x240004
DELETE_ADMIN = 0x240005
MODIFY_ADMIN = 0x240006
SET_PASSWORD = 0x240007
QUERY_RIGHTS = 0x240009
SET_RIGHT = 0x24000A

ADMININFO = Layout("ADMININFO", 200, [
    ("AdminID", INT32), ("LogonName", Text(32)), ("TrueName", Text(32)), ("Password", Text(16)),
    ("Level", INT32), ("Operator", Text(32)), ("Creator", Text(32)), ("Description", Text(32)),
    ("ValidDate", INT32), ("MaxLogons", INT32), ("LogonMode", INT32), ("SiteID", INT32),
])
POPEDOMREC = Layout("POPEDOMREC", 24, [
    ("AdminID", INT32), ("ObjectID", INT32), ("Kind", INT32), ("Right1", INT32), ("Right2", INT32),
    ("Right3", INT32),
])
PASSWORDBODY = Layout("PASSWORDBODY", 68, [("AdminID", INT32), ("Password", Text(32)), ("Operator", Text(32))])

LEVELS = (LEVEL_SUPER, 1, 257)  # super, system, site administrator
LOGON_NAME_MAX = 15  # GBK bytes the logon dialog accepts
LOGON_NAME_FORBIDDEN = set("%*\"\\/'")
MAX_LOGONS = 9999

# Rights rows the console stores: kind -> whether the object is a class or
# room id (else 0) and how many rights the row uses. Kind 261 carries two:
# reservation settings (right 1) and course settings (right 2).
RIGHT_KINDS = {259: (True, 3), 260: (True, 3), 261: (False, 2), 12: (False, 1), 13: (False, 1), 14: (False, 1)}
QUERY_TABLES = ("tblPopedom",)

SCHEMA = """
CREATE TABLE IF NOT EXISTS tblPopedom (
    AdminID INTEGER NOT NULL,
    ObjectID INTEGER NOT NULL,   -- class id (259), room id (260), 0 for a function right
    Kind INTEGER NOT NULL,
    Right1 INTEGER NOT NULL DEFAULT 0,
    Right2 INTEGER NOT NULL DEFAULT 0,
    Right3 INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (AdminID, ObjectID, Kind)
);
"""

PLAIN_ADMIN = "teacher"
PLAIN_PASSWORD = "rook"


def admin_record(row, with_digest: bool) -> bytes:
    return ADMININFO.pack(
        AdminID=row["AdminID"], LogonName=row["LogonName"], TrueName=row["TrueName"],
        Password=row["Password"] if with_digest else "", Level=row["Level"], Creator=row["Creator"],
        Description=row["Description"], ValidDate=row["ValidDate"], MaxLogons=row["MaxLogons"],
        LogonMode=row["LogonMode"], SiteID=row["SiteID"])


def find(db, admin_id: int):
    rows = db.query("SELECT * FROM tblAdmin WHERE AdminID = ?", (admin_id,))
    if not rows:
        raise Refusal(STATUS_NO_DATA, f"no administrator {admin_id}")
    return rows[0]


def check_fields(rec: dict):
    check(rec["Level"] in LEVELS, why=f"level {rec['Level']}")
    check(rec["ValidDate"] == 0 or is_date(rec["ValidDate"]), why=f"validity {rec['ValidDate']}")
    check(0 <= rec["MaxLogons"] <= MAX_LOGONS, why=f"logon count {rec['MaxLogons']}")
    check(rec["LogonMode"] in (0, 1), why=f"logon mode {rec['LogonMode']}")


@handler(CREATE_ADMIN)
@guarded
def create_admin(req: Request) -> Reply:
    check(len(req.data) == ADMININFO.size)
    me = logged_on(req)
    rec = unpack(ADMININFO, req.data)
    check_operator(me, rec["Operator"])
    if not is_super(me):
        raise Refusal(STATUS_CREATE_ADMIN_FAILED, "only a super administrator creates administrators")
    name = rec["LogonName"].strip()
    check(name != "", STATUS_EMPTY, "empty logon name")
    check(gbk_length(name) <= LOGON_NAME_MAX and not LOGON_NAME_FORBIDDEN & set(name), STATUS_CREATE_ADMIN_FAILED,
          f"logon name {name!r} could never log on")
    check(is_digest_text(rec["Password"]), STATUS_CREATE_ADMIN_FAILED, "the password field holds no digest")
    check_fields(rec)
    check(rec["Level"] != LEVEL_SUPER, STATUS_CREATE_ADMIN_FAILED, "no new super administrators")
    with req.db.transaction() as db:
        if db.query("SELECT 1 FROM tblAdmin WHERE LogonName = ?", (name,)):
            raise Refusal(STATUS_NAME_TAKEN, f"{name!r} exists")
        new_id = next_id(db, "tblAdmin", "AdminID")
        db.execute(
            "INSERT INTO tblAdmin(AdminID, LogonName, TrueName, Password, Level, Creator, Description, ValidDate,"
            " MaxLogons, LogonMode, SiteID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            (new_id, name, rec["TrueName"], rec["Password"], rec["Level"], me["LogonName"], rec["Description"],
             rec["ValidDate"], rec["MaxLogons"], rec["LogonMode"], rec["SiteID"]))
    return Reply(0, admin_record(find(req.db, new_id), True))


@handler(LIST_ADMINS)
@guarded
def list_admins(req: Request) -> Reply:
    check(len(req.data) == 0)
    me = logged_on(req)
    rows = req.db.query("SELECT * FROM tblAdmin ORDER BY AdminID")
    return Reply(len(rows), b"".join(admin_record(r, r["AdminID"] == me["AdminID"]) for r in rows))


@handler(DELETE_ADMIN)
@guarded
def delete_admin(req: Request) -> Reply:
    check(len(req.data) == DELETEBODY.size)
    body = unpack(DELETEBODY, req.data)
    me = require_super(req)
    check_operator(me, body["Operator"])
    target = find(req.db, body["ID"])
    check(target["AdminID"] != me["AdminID"], STATUS_REFUSED, "an administrator does not delete himself")
    check(target["LogonName"].lower() != BUILTIN_ADMIN, STATUS_REFUSED, "the built-in admin stays")
    with req.db.transaction() as db:
        db.execute("DELETE FROM tblPopedom WHERE AdminID = ?", (target["AdminID"],))
        db.execute("DELETE FROM tblAdmin WHERE AdminID = ?", (target["AdminID"],))
    return Reply(0)


@handler(MODIFY_ADMIN)
@guarded
def modify_admin(req: Request) -> Reply:
    check(len(req.data) == ADMININFO.size)
    me = logged_on(req)
    rec = unpack(ADMININFO, req.data)
    check_operator(me, rec["Operator"])
    target = find(req.db, rec["AdminID"])
    check_fields(rec)
    if is_super(me):
        changes_super = (rec["Level"] == LEVEL_SUPER) != (target["Level"] == LEVEL_SUPER)
        check(not changes_super, STATUS_REFUSED, "no administrator becomes or stops being super")
        check(target["LogonName"].lower() != BUILTIN_ADMIN or rec["Level"] == target["Level"], STATUS_REFUSED,
              "the level of the built-in admin stays")
    else:
        check(target["AdminID"] == me["AdminID"], STATUS_REFUSED, "a plain administrator changes only himself")
        for column in ("Level", "ValidDate", "MaxLogons"):
            check(rec[column] == target[column], STATUS_REFUSED, f"a plain administrator keeps his {column}")
    req.db.execute("UPDATE tblAdmin SET Level = ?, Description = ?, ValidDate = ?, MaxLogons = ?, LogonMode = ?"
                   " WHERE AdminID = ?", (rec["Level"], rec["Description"], rec["ValidDate"], rec["MaxLogons"],
                                          rec["LogonMode"], rec["AdminID"]))
    return Reply(0)


@handler(SET_PASSWORD)
@guarded
def set_password(req: Request) -> Reply:
    check(len(req.data) == PASSWORDBODY.size)
    body = unpack(PASSWORDBODY, req.data)
    me = logged_on(req)
    check_operator(me, body["Operator"])
    target = find(req.db, body["AdminID"])
    check(is_super(me) or target["AdminID"] == me["AdminID"], STATUS_REFUSED,
          "a plain administrator sets only his own password")
    check(is_digest_text(body["Password"]), STATUS_BAD_PACKET, "the password field holds no digest")
    req.db.execute("UPDATE tblAdmin SET Password = ? WHERE AdminID = ?", (body["Password"], target["AdminID"]))
    return Reply(0)


@handler(QUERY_RIGHTS)
@guarded
def query_rights(req: Request) -> Reply:
    me = logged_on(req)
    try:
        rows = sqlquery.run_readonly(req.db, sqlquery.decode_sql(req.data), QUERY_TABLES)
    except sqlquery.QueryRefused as exc:
        raise Refusal(STATUS_DB_FAILED, str(exc)) from None
    for row in rows:
        check(len(row) == 6 and all(isinstance(v, int) for v in row), STATUS_DB_FAILED,
              "the query does not give rights rows")
        check(is_super(me) or row[0] == me["AdminID"], STATUS_DB_FAILED,
              "a plain administrator reads only his own rights")
    data = POPEDOMREC.pack_many(dict(zip(("AdminID", "ObjectID", "Kind", "Right1", "Right2", "Right3"), r))
                                for r in rows)
    return Reply(len(rows), data)


@handler(SET_RIGHT)
@guarded
def set_right(req: Request) -> Reply:
    check(len(req.data) == POPEDOMREC.size)
    row = unpack(POPEDOMREC, req.data)
    require_super(req)
    target = find(req.db, row["AdminID"])
    check(target["Level"] != LEVEL_SUPER, STATUS_REFUSED, "a super administrator needs no rights")
    check(row["Kind"] in RIGHT_KINDS, why=f"right kind {row['Kind']}")
    has_object, used = RIGHT_KINDS[row["Kind"]]
    check(row["ObjectID"] > 0 if has_object else row["ObjectID"] == 0, why=f"object {row['ObjectID']}")
    rights = (row["Right1"], row["Right2"], row["Right3"])
    check(all(r in (0, 1) for r in rights) and not any(rights[used:]), why=f"rights {rights}")
    req.db.execute("INSERT OR REPLACE INTO tblPopedom(AdminID, ObjectID, Kind, Right1, Right2, Right3)"
                   " VALUES (?, ?, ?, ?, ?, ?)", (row["AdminID"], row["ObjectID"], row["Kind"], *rights))
    return Reply(0)


def demo(db):
    # The super administrator "admin" comes from the logon area.
    add_admin(db, 2, PLAIN_ADMIN, PLAIN_PASSWORD, 1, TrueName="王老师", Creator="admin",
              Description="演示数据的普通管理员", ValidDate=20991231, MaxLogons=2, LogonMode=1)
    add_admin(db, 3, "site1", PLAIN_PASSWORD, 257, TrueName="分站管理员", Creator="admin",
              Description="分站点高级管理员", ValidDate=20991231, SiteID=1)
    rows = [
        (2, 0, 261, 1, 0, 0),  # may change reservation settings
        (2, 0, 12, 1, 0, 0),   # may query
        (2, 1, 259, 1, 1, 0),  # class 1: view and manage
        (2, 2, 259, 1, 0, 0),  # class 2: view
        (2, 1, 260, 1, 0, 0),  # room 1: view
    ]
    db.conn.executemany("INSERT OR REPLACE INTO tblPopedom(AdminID, ObjectID, Kind, Right1, Right2, Right3)"
                        " VALUES (?, ?, ?, ?, ?, ?)", rows)

