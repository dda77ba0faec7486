"""Runs SQL texts that the console sends (for example the rights query
"SELECT * FROM tblPopedom WHERE AdminID=7") read-only.

The text comes from the wire, so it is never trusted: one statement, a SELECT
that reads only the tables the request may read, calls only a few plain
functions, and nothing else (no writes, PRAGMAs, ATTACH, recursive queries or
schema reads). An SQLite authorizer enforces this while the statement is
prepared; query_only guards the connection while it runs; a step budget and a
row limit keep a hostile query from holding the database.
"""

from __future__ import annotations

import logging
import sqlite3

log = logging.getLogger("simserver.sqlquery")

MAX_SQL_BYTES = 4096
MAX_ROWS = 10000
MAX_STEPS = 2_000_000  # virtual-machine steps before a query is interrupted

# Plain functions a console text may call; everything else is refused.
ALLOWED_FUNCTIONS = frozenset({
    "count", "sum", "total", "min", "max", "avg", "abs", "length", "lower", "upper", "coalesce", "ifnull",
    "nullif", "round",
})


class QueryRefused(Exception):
    """The text is no permitted read-only query, or it failed."""


def decode_sql(body: bytes) -> str:
    """The SQL text of a request body: GBK text with exactly one terminating zero."""
    if not body or body[-1] != 0 or b"\x00" in body[:-1]:
        raise QueryRefused("the text is not terminated once")
    if len(body) - 1 > MAX_SQL_BYTES:
        raise QueryRefused(f"the text is longer than {MAX_SQL_BYTES} bytes")
    try:
        return body[:-1].decode("gbk")
    except UnicodeDecodeError:
        raise QueryRefused("the text is not GBK") from None


def run_readonly(db, sql: str, tables, max_steps: int = MAX_STEPS) -> list[tuple]:
    """The rows of one SELECT over the named tables; QueryRefused otherwise.
    max_steps: the budget of a request whose honest texts read many rows."""
    allowed = {t.lower() for t in tables}
    denied = []

    def authorize(action, arg1, arg2, dbname, source):
        if action == sqlite3.SQLITE_SELECT:
            return sqlite3.SQLITE_OK
        if action == sqlite3.SQLITE_READ and dbname == "main" and (arg1 or "").lower() in allowed:
            return sqlite3.SQLITE_OK
        if action == sqlite3.SQLITE_FUNCTION and (arg2 or "").lower() in ALLOWED_FUNCTIONS:
            return sqlite3.SQLITE_OK
        denied.append((action, arg1, arg2))
        return sqlite3.SQLITE_DENY

    steps = [0]

    def progress():
        steps[0] += 1000
        return 1 if steps[0] > max_steps else 0

    conn = db.conn
    with db.lock:
        conn.execute("PRAGMA query_only = 1")
        conn.set_authorizer(authorize)
        conn.set_progress_handler(progress, 1000)
        try:
            cur = conn.execute(sql)
            rows = cur.fetchmany(MAX_ROWS + 1)
        except (sqlite3.Error, sqlite3.Warning, ValueError) as exc:
            log.info("query refused (%s; denied %s): %r", exc, denied[:3], sql[:200])
            raise QueryRefused(str(exc)) from None
        finally:
            conn.set_progress_handler(None, 0)
            conn.set_authorizer(None)
            conn.execute("PRAGMA query_only = 0")
    if len(rows) > MAX_ROWS:
        raise QueryRefused(f"more than {MAX_ROWS} rows")
    return [tuple(r) for r in rows]
