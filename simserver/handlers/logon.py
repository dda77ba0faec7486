"""Version exchange, administrator logon and logout (requests 0x2B0008,
0x240001 and 0x240002), with the administrators' table and the demo
administrator. The keep-alive 0x500000 lives in diag.py.

  0x2B0008 version exchange  572-byte VERSIONBLOCK out and back: status 0 when
                             the client's major.minor equals the server's, else 1;
                             the server's block is the reply in both cases
  0x240001 logon             name[32], digest[16], computer[32]: status 0 and the
                             140-byte LOGONREPLY when the name is known and the
                             digest matches, else 0x100001A
  0x240002 logout            name[32], computer[32]: status 0

Settings (environment, read at each request so that tests can change them):
  ROOK_DIGEST_INIT     the password digest's four initial words (simserver/digest.py)
  ROOK_SIM_VERSION     the server's "major.minor" (default 6.0, the console's)
  ROOK_SIM_TITLE       the installation's title in the version block
  ROOK_SIM_LOGON_SILENT=1  logon requests get no reply (the console's path for a
                       logon that is not answered)
"""

from __future__ import annotations

import datetime
import logging
import os
import re

from simserver.digest import hash_password
from simserver.handlers import Reply, Request, handler
from simserver.records import INT32, UINT16, Layout, Raw, RecordError, Sub, Text, field_text

log = logging.getLogger("simserver.logon")

EXCHANGE_VERSION = 0x2B0008
LOGON = 0x240001
LOGOUT = 0x240002

STATUS_BAD_PACKET = 0x1000002
STATUS_BAD_LOGON = 0x100001A
STATUS_VERSION_MISMATCH = 1

VERSION_BLOCK_SIZE = 572
LOGON_REQUEST_SIZE = 80
LOGOUT_REQUEST_SIZE = 64
LOGON_REPLY_SIZE = 140

DEFAULT_VERSION = (6, 0)
SERVER_BUILD_DATE = 20121001
DEFAULT_TITLE = "RookManager 演示机房"
SECOND_TITLE = "中心服务器模拟"

DEMO_ADMIN = "admin"
DEMO_PASSWORD = "rook"
READER_ADMIN = "reader"
READER_ADMIN_ID = 4

SCHEMA = """
CREATE TABLE IF NOT EXISTS tblAdmin (
    AdminID INTEGER PRIMARY KEY,
    LogonName TEXT NOT NULL UNIQUE COLLATE NOCASE,
    TrueName TEXT NOT NULL DEFAULT '',
    Password TEXT NOT NULL,          -- the password digest (14 hexadecimal digits)
    Level INTEGER NOT NULL DEFAULT 0,
    Creator TEXT NOT NULL DEFAULT '',
    Description TEXT NOT NULL DEFAULT '',
    ValidDate INTEGER NOT NULL DEFAULT 0,   -- yyyymmdd, 0 = no limit
    MaxLogons INTEGER NOT NULL DEFAULT 1,
    LogonMode INTEGER NOT NULL DEFAULT 0,
    SiteID INTEGER NOT NULL DEFAULT 0,
    Word2 INTEGER NOT NULL DEFAULT 0,
    Flags INTEGER NOT NULL DEFAULT 0,
    Word72 INTEGER NOT NULL DEFAULT 0,
    ModeFlags INTEGER NOT NULL DEFAULT 0
);
"""

# ---- records ----

VERSIONBLOCK = Layout("VERSIONBLOCK", VERSION_BLOCK_SIZE, [
    ("Major", INT32), ("Minor", INT32), ("BuildDate", INT32), ("Reserved1", Raw(16)),
    ("SecondTitle", Text(64)), ("Reserved2", Raw(32)), ("Title", Text(64)), ("Reserved3", Raw(384)),
])
LOGONREQUEST = Layout("LOGONREQUEST", LOGON_REQUEST_SIZE, [
    ("Name", Raw(32)), ("Digest", Raw(16)), ("Computer", Raw(32)),
])
LOGOUTREQUEST = Layout("LOGOUTREQUEST", LOGOUT_REQUEST_SIZE, [("Name", Raw(32)), ("Computer", Raw(32))])
SYSTEMTIME = Layout("SYSTEMTIME", 16, [
    (n, UINT16) for n in ("Year", "Month", "DayOfWeek", "Day", "Hour", "Minute", "Second", "Milliseconds")
])
SYSTEMMODEBLOCK = Layout("SYSTEMMODEBLOCK", 40, [
    ("Word0", INT32), ("Word4", INT32), ("Word8", INT32), ("ModeFlags", INT32), ("Reserved", Raw(24)),
])
LOGONREPLY = Layout("LOGONREPLY", LOGON_REPLY_SIZE, [
    ("AdminID", INT32), ("Word2", INT32), ("Time", Sub(SYSTEMTIME)), ("Mode", Sub(SYSTEMMODEBLOCK)),
    ("Flags", INT32), ("Word68", INT32), ("Word72", INT32), ("Rest", Raw(64)),
])


def server_version():
    text = os.environ.get("ROOK_SIM_VERSION", "")
    m = re.fullmatch(r"\s*(-?\d+)\.(-?\d+)\s*", text)
    return (int(m.group(1)), int(m.group(2))) if m else DEFAULT_VERSION


def version_block() -> bytes:
    major, minor = server_version()
    title = os.environ.get("ROOK_SIM_TITLE", DEFAULT_TITLE)
    return VERSIONBLOCK.pack(Major=major, Minor=minor, BuildDate=SERVER_BUILD_DATE, SecondTitle=SECOND_TITLE,
                             Title=title)


def systemtime(now: datetime.datetime) -> dict:
    """Windows' SYSTEMTIME (day of week 0 = Sunday)."""
    return dict(Year=now.year, Month=now.month, DayOfWeek=(now.weekday() + 1) % 7, Day=now.day, Hour=now.hour,
                Minute=now.minute, Second=now.second, Milliseconds=now.microsecond // 1000)


def logon_reply(row, now: datetime.datetime) -> bytes:
    return LOGONREPLY.pack(AdminID=row["AdminID"], Word2=row["Word2"], Time=systemtime(now),
                           Mode={"ModeFlags": row["ModeFlags"]}, Flags=row["Flags"], Word72=row["Word72"])


# ---- handlers ----

@handler(EXCHANGE_VERSION)
def exchange_version(req: Request) -> Reply:
    if len(req.data) != VERSION_BLOCK_SIZE:
        return Reply(STATUS_BAD_PACKET)
    block = VERSIONBLOCK.unpack(req.data, strict=False)
    major, minor = block["Major"], block["Minor"]
    status = 0 if (major, minor) == server_version() else STATUS_VERSION_MISMATCH
    return Reply(status, version_block())


@handler(LOGON)
def logon(req: Request):
    if os.environ.get("ROOK_SIM_LOGON_SILENT") == "1":
        return None
    if len(req.data) != LOGON_REQUEST_SIZE:
        return Reply(STATUS_BAD_PACKET)
    body = LOGONREQUEST.unpack(req.data)
    try:
        name = field_text(body["Name"])
        sent = field_text(body["Digest"])
    except RecordError:
        return Reply(STATUS_BAD_LOGON)
    rows = req.db.query("SELECT * FROM tblAdmin WHERE LogonName = ?", (name,))
    today = int(datetime.date.today().strftime("%Y%m%d"))
    if not rows or rows[0]["Password"] != sent or (rows[0]["ValidDate"] and rows[0]["ValidDate"] < today):
        log.info("logon of %r refused", name)
        return Reply(STATUS_BAD_LOGON)
    if req.session is not None:
        req.session.admin_name = rows[0]["LogonName"]
        req.session.admin_id = rows[0]["AdminID"]
    return Reply(0, logon_reply(rows[0], datetime.datetime.now()))


@handler(LOGOUT)
def logout(req: Request) -> Reply:
    if len(req.data) != LOGOUT_REQUEST_SIZE:
        return Reply(STATUS_BAD_PACKET)
    if req.session is not None:
        req.session.admin_name = None
        req.session.admin_id = None
    return Reply(0)


def add_admin(db, admin_id: int, name: str, password: str, level: int = 0, **fields) -> None:
    """An administrator whose stored digest is that of the password under the
    current setting."""
    columns = {"AdminID": admin_id, "LogonName": name, "Password": hash_password(password), "Level": level}
    columns.update(fields)
    names = ", ".join(columns)
    marks = ", ".join("?" for _ in columns)
    db.execute(f"INSERT OR REPLACE INTO tblAdmin({names}) VALUES ({marks})", tuple(columns.values()))


def demo(db):
    add_admin(db, 1, DEMO_ADMIN, DEMO_PASSWORD, 0, TrueName="演示管理员", Description="演示数据的超级管理员")
    # The administrator of the library's e-reading room (site 1001, of kind 2) on
    # a branch server (bit 0x100): the rooms and machines are his at logon.
    add_admin(db, READER_ADMIN_ID, READER_ADMIN, DEMO_PASSWORD, 0, TrueName="阅览室管理员",
              Description="图书馆电子阅览室的管理员", SiteID=1001, Word2=0x100)
