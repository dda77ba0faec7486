"""Homework directories (module 0x2F1000): one directory on the network disk
per teacher and course class.

  0x2F1001 list      none -> count; count x FTPGROUPREC 104
  0x2F1002 create    FTPGROUPREC 104 -> status; on 0 the stored record
  0x2F1003 delete    FTPGROUPREC 104 -> status (found by teacher and course class)

Refused: everything before a logon; a teacher who is not one (identity 512)
or has no disk space; a class that is not a course class; an empty name; a
second directory of the same teacher and course class; deleting one that is
not there.
"""

from __future__ import annotations

from simserver.handlers import Reply, Request, handler
from simserver.handlers.common import (
    STATUS_EMPTY, STATUS_EXISTS, STATUS_NO_DATA, check, guarded, logged_on, unpack)
from simserver.records import INT32, Layout, Raw, Text

LIST_DIRS = 0x2F1001
CREATE_DIR = 0x2F1002
DELETE_DIR = 0x2F1003

TEACHER_IDENTITY = 512
COURSE_KIND = 2
CLASS_TYPE = 15

FTPGROUPREC = Layout("FTPGROUPREC", 104, [
    ("TeacherID", INT32), ("ClassID", INT32), ("DirName", Text(64)), ("Extra", Raw(32))])

SCHEMA = """
CREATE TABLE IF NOT EXISTS tblFtpGroup (
    TeacherID INTEGER NOT NULL, ClassID INTEGER NOT NULL, DirName TEXT NOT NULL, Extra BLOB NOT NULL,
    PRIMARY KEY (TeacherID, ClassID)
);
"""


def _record(row) -> bytes:
    return FTPGROUPREC.pack(TeacherID=row["TeacherID"], ClassID=row["ClassID"], DirName=row["DirName"],
                            Extra=bytes(row["Extra"]))


@handler(LIST_DIRS)
@guarded
def list_dirs(req: Request) -> Reply:
    check(len(req.data) == 0)
    logged_on(req)
    rows = req.db.query("SELECT * FROM tblFtpGroup ORDER BY TeacherID, ClassID")
    return Reply(len(rows), b"".join(_record(r) for r in rows))


@handler(CREATE_DIR)
@guarded
def create_dir(req: Request) -> Reply:
    check(len(req.data) == FTPGROUPREC.size)
    logged_on(req)
    rec = unpack(FTPGROUPREC, req.data)
    check(rec["DirName"].strip() != "", STATUS_EMPTY, "directory without a name")
    teacher = req.db.query("SELECT Identity, DiskQuota FROM tblUser WHERE UserID = ?", (rec["TeacherID"],))
    check(bool(teacher) and teacher[0]["Identity"] == TEACHER_IDENTITY and teacher[0]["DiskQuota"] > 0,
          STATUS_NO_DATA, f"user {rec['TeacherID']} is no teacher with disk space")
    course = req.db.query("SELECT Kind FROM tblDepartment WHERE DepID = ? AND DepType = ?", (rec["ClassID"], CLASS_TYPE))
    check(bool(course) and course[0]["Kind"] & COURSE_KIND, STATUS_NO_DATA, f"class {rec['ClassID']} is no course class")
    check(not req.db.query("SELECT 1 FROM tblFtpGroup WHERE TeacherID = ? AND ClassID = ?",
                           (rec["TeacherID"], rec["ClassID"])), STATUS_EXISTS, "directory exists")
    req.db.execute("INSERT INTO tblFtpGroup(TeacherID, ClassID, DirName, Extra) VALUES (?, ?, ?, ?)",
                   (rec["TeacherID"], rec["ClassID"], rec["DirName"], bytes(32)))
    row = req.db.query("SELECT * FROM tblFtpGroup WHERE TeacherID = ? AND ClassID = ?",
                       (rec["TeacherID"], rec["ClassID"]))[0]
    return Reply(0, _record(row))


@handler(DELETE_DIR)
@guarded
def delete_dir(req: Request) -> Reply:
    check(len(req.data) == FTPGROUPREC.size)
    logged_on(req)
    rec = unpack(FTPGROUPREC, req.data)
    check(bool(req.db.query("SELECT 1 FROM tblFtpGroup WHERE TeacherID = ? AND ClassID = ?",
                            (rec["TeacherID"], rec["ClassID"]))), STATUS_NO_DATA, "no such directory")
    req.db.execute("DELETE FROM tblFtpGroup WHERE TeacherID = ? AND ClassID = ?", (rec["TeacherID"], rec["ClassID"]))
    return Reply(0)


def demo(db):
    """A directory for the first teachers with disk space, in the first course class."""
    course = db.query("SELECT DepID FROM tblDepartment WHERE DepType = ? AND Kind & ? ORDER BY DepID LIMIT 1",
                      (CLASS_TYPE, COURSE_KIND))
    teachers = db.query("SELECT UserID, TrueName FROM tblUser WHERE Identity = ? AND DiskQuota > 0 ORDER BY UserID"
                        " LIMIT 2", (TEACHER_IDENTITY,))
    if not course:
        return
    for i, t in enumerate(teachers):
        db.execute("INSERT OR IGNORE INTO tblFtpGroup VALUES (?, ?, ?, ?)",
                   (t["UserID"], course[0]["DepID"], f"计算机基础作业{i + 1}", bytes(32)))
