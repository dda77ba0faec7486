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
  ROOK_DIGEST_INIT     the password digest's four initial words, as in key
                       DIGESTINIT of [SERVER] in the console's RookManager.ini
                       ("67452301,EFCDAB89,98BADCFE,10325476", MD5's own words,
                       when unset)
  ROOK_SIM_VERSION     the server's "major.minor" (default 6.0, the console's)
  ROOK_SIM_TITLE       the installation's title in the version block
  ROOK_SIM_LOGON_SILENT=1  logon requests get no reply (the console's path for a
                       logon that is not answered)

The digest is computed here from its own implementation of the MD5 rounds, so
that a mistake on the console's side fails the tests instead of cancelling out.
"""

from __future__ import annotations

import datetime
import logging
import math
import os
import re
import struct

from simserver.handlers import Reply, Request, handler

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

MD5_INIT = (0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476)
DEFAULT_VERSION = (6, 0)
SERVER_BUILD_DATE = 20121001
DEFAULT_TITLE = "RookManager 演示机房"
SECOND_TITLE = "中心服务器模拟"

DEMO_ADMIN = "admin"
DEMO_PASSWORD = "rook"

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

# ---- the digest ----

_SINE = [int(abs(math.sin(i + 1)) * 2**32) & 0xFFFFFFFF for i in range(64)]
_SHIFT = [7, 12, 17, 22] * 4 + [5, 9, 14, 20] * 4 + [4, 11, 16, 23] * 4 + [6, 10, 15, 21] * 4


def _rotl(x: int, n: int) -> int:
    return ((x << n) | (x >> (32 - n))) & 0xFFFFFFFF


def digest(data: bytes, words=MD5_INIT) -> bytes:
    """The MD5 rounds over data, started from the given four chaining words."""
    state = list(words)
    bits = (len(data) * 8) & 0xFFFFFFFFFFFFFFFF
    msg = data + b"\x80" + b"\x00" * ((55 - len(data)) % 64) + struct.pack("<Q", bits)
    for off in range(0, len(msg), 64):
        m = struct.unpack_from("<16I", msg, off)
        a, b, c, d = state
        for i in range(64):
            if i < 16:
                f, g = (b & c) | (~b & d), i
            elif i < 32:
                f, g = (d & b) | (~d & c), (5 * i + 1) % 16
            elif i < 48:
                f, g = b ^ c ^ d, (3 * i + 5) % 16
            else:
                f, g = c ^ (b | (~d & 0xFFFFFFFF)), (7 * i) % 16
            f &= 0xFFFFFFFF
            a, b, c, d = d, (b + _rotl((a + f + _SINE[i] + m[g]) & 0xFFFFFFFF, _SHIFT[i])) & 0xFFFFFFFF, b, c
        state = [(x + y) & 0xFFFFFFFF for x, y in zip(state, (a, b, c, d))]
    return struct.pack("<4I", *state)


def parse_words(text: str):
    """Four hexadecimal words separated by commas or blanks (an optional 0x
    each), as the console's setting holds them; None for anything else."""
    parts = [p for p in re.split(r"[,\s]+", text.strip()) if p]
    if len(parts) != 4:
        return None
    words = []
    for p in parts:
        if p[:2].lower() == "0x":
            p = p[2:]
        if not re.fullmatch(r"[0-9A-Fa-f]{1,8}", p):
            return None
        words.append(int(p, 16))
    return tuple(words)


def digest_words():
    text = os.environ.get("ROOK_DIGEST_INIT", "")
    if not text:
        return MD5_INIT
    words = parse_words(text)
    if words is None:
        log.warning("ROOK_DIGEST_INIT=%r is not four hexadecimal words: MD5's own words are used", text)
        return MD5_INIT
    return words


def hash_password(password: str, words=None) -> str:
    """The console's password digest: the first 14 GBK bytes of the password,
    the first 7 digest bytes as 14 lowercase hexadecimal digits."""
    d = digest(password.encode("gbk")[:14], digest_words() if words is None else words)
    return d[:7].hex()


def make_digit_password(text: str, words=None) -> str:
    d = digest(text.encode("gbk")[:8], digest_words() if words is None else words)
    return "".join(str(((i + 1) * d[i]) % 10) for i in range(8))


# ---- records ----

def _cstr(raw: bytes) -> bytes:
    return raw.split(b"\x00", 1)[0]


def _gbk_field(text: str, size: int) -> bytes:
    raw = text.encode("gbk")[: size - 1]
    return raw + b"\x00" * (size - len(raw))


def server_version():
    text = os.environ.get("ROOK_SIM_VERSION", "")
    m = re.fullmatch(r"\s*(-?\d+)\.(-?\d+)\s*", text)
    return (int(m.group(1)), int(m.group(2))) if m else DEFAULT_VERSION


def version_block() -> bytes:
    major, minor = server_version()
    title = os.environ.get("ROOK_SIM_TITLE", DEFAULT_TITLE)
    block = struct.pack("<iii", major, minor, SERVER_BUILD_DATE) + b"\x00" * 16
    block += _gbk_field(SECOND_TITLE, 64) + b"\x00" * 32 + _gbk_field(title, 64) + b"\x00" * 384
    assert len(block) == VERSION_BLOCK_SIZE
    return block


def systemtime(now: datetime.datetime) -> bytes:
    """Windows' SYSTEMTIME (day of week 0 = Sunday)."""
    return struct.pack("<8H", now.year, now.month, (now.weekday() + 1) % 7, now.day, now.hour, now.minute,
                       now.second, now.microsecond // 1000)


def logon_reply(row, now: datetime.datetime) -> bytes:
    mode = struct.pack("<iiii", 0, 0, 0, row["ModeFlags"]) + b"\x00" * 24
    reply = struct.pack("<ii", row["AdminID"], row["Word2"]) + systemtime(now) + mode
    reply += struct.pack("<iii", row["Flags"], 0, row["Word72"]) + b"\x00" * 64
    assert len(reply) == LOGON_REPLY_SIZE
    return reply


# ---- handlers ----

@handler(EXCHANGE_VERSION)
def exchange_version(req: Request) -> Reply:
    if len(req.data) != VERSION_BLOCK_SIZE:
        return Reply(STATUS_BAD_PACKET)
    major, minor = struct.unpack_from("<ii", req.data, 0)
    status = 0 if (major, minor) == server_version() else STATUS_VERSION_MISMATCH
    return Reply(status, version_block())


@handler(LOGON)
def logon(req: Request):
    if os.environ.get("ROOK_SIM_LOGON_SILENT") == "1":
        return None
    if len(req.data) != LOGON_REQUEST_SIZE:
        return Reply(STATUS_BAD_PACKET)
    try:
        name = _cstr(req.data[0:32]).decode("gbk")
        sent = _cstr(req.data[32:48]).decode("ascii")
    except UnicodeDecodeError:
        return Reply(STATUS_BAD_LOGON)
    rows = req.db.query("SELECT * FROM tblAdmin WHERE LogonName = ?", (name,))
    today = int(datetime.date.today().strftime("%Y%m%d"))
    if not rows or rows[0]["Password"] != sent or (rows[0]["ValidDate"] and rows[0]["ValidDate"] < today):
        log.info("logon of %r refused", name)
        return Reply(STATUS_BAD_LOGON)
    if req.session is not None:
        req.session.admin_name = rows[0]["LogonName"]
    return Reply(0, logon_reply(rows[0], datetime.datetime.now()))


@handler(LOGOUT)
def logout(req: Request) -> Reply:
    if len(req.data) != LOGOUT_REQUEST_SIZE:
        return Reply(STATUS_BAD_PACKET)
    if req.session is not None:
        req.session.admin_name = None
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
