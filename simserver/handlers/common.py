"""What the administration areas share: result codes of the system's error
table, the logged-on administrator's standing, the delete body and pushes to
the logged-on consoles. Not an area: it registers no handler."""

from __future__ import annotations

import datetime
import logging

from simserver.records import INT32, Layout, RecordError, Text

log = logging.getLogger("simserver.handlers")

# Result codes, as the console's error table names them.
STATUS_BAD_PACKET = 0x1000002    # "发送的数据包不正确!": wrong length, malformed or out-of-range fields
STATUS_EMPTY = 0x1000007         # "项目不能为空！": a required name is empty
STATUS_EXISTS = 0x1000008        # "已存在！": a name is taken
STATUS_REFUSED = 0x1000009       # "在执行本操作时发生异常，未完成本操作！": not logged on, no right, protected record
STATUS_NO_DATA = 0x100000C       # "数据库里无数据!": no record with that id
STATUS_NUMBER_EXISTS = 0x100000D  # "编号已存在！": a number is taken
STATUS_DB_FAILED = 0x100000F     # "数据库操作失败": a refused query text
STATUS_NAME_TAKEN = 0x100001B    # "管理员或用户已存在,不能使用此姓名."
STATUS_CREATE_ADMIN_FAILED = 0x100001C  # "创建管理员失败"

LEVEL_SUPER = 0
BUILTIN_ADMIN = "admin"  # compared without case everywhere, as the table's names are

# Delete requests: the id and the logon name of the administrator who sends it.
DELETEBODY = Layout("DELETEBODY", 36, [("ID", INT32), ("Operator", Text(32))])


class Refusal(Exception):
    """Ends a handler with a status (raised by the checks below)."""

    def __init__(self, status: int, why: str = ""):
        super().__init__(why)
        self.status = status


def logged_on(req):
    """The logged-on administrator's row, else Refusal."""
    admin_id = getattr(req.session, "admin_id", None)
    rows = req.db.query("SELECT * FROM tblAdmin WHERE AdminID = ?", (admin_id,)) if admin_id is not None else []
    if not rows:
        raise Refusal(STATUS_REFUSED, "not logged on")
    return rows[0]


def is_super(admin) -> bool:
    return admin["Level"] == LEVEL_SUPER


def require_super(req):
    admin = logged_on(req)
    if not is_super(admin):
        raise Refusal(STATUS_REFUSED, f"{admin['LogonName']} is no super administrator")
    return admin


def holds_kind(db, admin, kind: int) -> bool:
    """Super, or a function-right row of that kind with right 1 set."""
    if is_super(admin):
        return True
    rows = db.query("SELECT Right1 FROM tblPopedom WHERE AdminID = ? AND ObjectID = 0 AND Kind = ?",
                    (admin["AdminID"], kind))
    return bool(rows and rows[0]["Right1"])


def require_kind(req, kind: int):
    admin = logged_on(req)
    if not holds_kind(req.db, admin, kind):
        raise Refusal(STATUS_REFUSED, f"{admin['LogonName']} lacks right kind {kind}")
    return admin


def check_operator(admin, name: str):
    """The operator field of a request must name the administrator logged on
    over this link."""
    if name.lower() != admin["LogonName"].lower():
        raise Refusal(STATUS_REFUSED, f"operator {name!r} is not the logged-on {admin['LogonName']!r}")


def unpack(layout, data: bytes) -> dict:
    try:
        return layout.unpack(data)
    except RecordError as exc:
        raise Refusal(STATUS_BAD_PACKET, str(exc)) from None


def check(condition: bool, status: int = STATUS_BAD_PACKET, why: str = ""):
    if not condition:
        raise Refusal(status, why)


def is_date(value: int) -> bool:
    """A calendar date written yyyymmdd."""
    try:
        datetime.date(value // 10000, value // 100 % 100, value % 100)
        return value >= 10000101
    except ValueError:
        return False


def is_daytime(value: int) -> bool:
    """A time of day written hour * 100 + minute."""
    return 0 <= value and value // 100 <= 23 and value % 100 <= 59


def next_id(db, table: str, column: str) -> int:
    return (db.query(f"SELECT COALESCE(MAX({column}), 0) + 1 AS n FROM {table}")[0]["n"])


def push_logged_on(req, code: int, data: bytes) -> int:
    """Queues a push to every console logged on to the simulator (the sender's
    goes out after its reply); the number of consoles."""
    if req.server is None:
        return 0
    sessions = [s for s in req.server.sessions() if getattr(s, "admin_id", None) is not None]
    for s in sessions:
        s.push(code, data)
    return len(sessions)


def guarded(fn):
    """Turns a Refusal raised inside a handler into its status reply."""
    from simserver.handlers import Reply

    def run(req):
        try:
            return fn(req)
        except Refusal as r:
            log.info("request %#x refused with %#x: %s", req.code, r.status, r)
            return Reply(r.status)

    run.__name__ = fn.__name__
    run.__doc__ = fn.__doc__
    run.__module__ = fn.__module__
    return run


def exists(db, table: str, column: str, value) -> bool:
    return bool(db.query(f"SELECT 1 FROM {table} WHERE {column} = ?", (value,)))


def require_row(db, table: str, column: str, value, why: str = ""):
    """A row with that id must be there, else STATUS_NO_DATA."""
    check(exists(db, table, column, value), STATUS_NO_DATA, why or f"no {table} row {value}")


def delete_body(req, standing=logged_on) -> dict:
    """The body of a delete request, whose operator must be the administrator
    logged on over this link (standing: the check of that administrator)."""
    body = unpack(DELETEBODY, req.data)
    check_operator(standing(req), body["Operator"])
    return body


def delete_row(db, table: str, column: str, value, why: str = "", also=()):
    """Deletes the row with that id (STATUS_NO_DATA when there is none) and, in
    the same transaction, the rows of the (table, column) pairs in also that
    refer to it."""
    require_row(db, table, column, value, why)
    with db.transaction():
        for other, ref in also:
            db.execute(f"DELETE FROM {other} WHERE {ref} = ?", (value,))
        db.execute(f"DELETE FROM {table} WHERE {column} = ?", (value,))
