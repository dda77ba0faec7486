"""The simulator's SQLite database. Each request area brings its own tables
(SCHEMA in its handler module); this module only opens the file, creates them
and serialises access from the connection threads."""

from __future__ import annotations

import sqlite3
import threading

from simserver import handlers

# The simulator's own bookkeeping, present in every database.
BASE_SCHEMA = """
CREATE TABLE IF NOT EXISTS sim_meta (key TEXT PRIMARY KEY, value TEXT);
"""


class Database:
    def __init__(self, path: str = ":memory:"):
        self.path = path
        self.lock = threading.RLock()
        self.conn = sqlite3.connect(path, check_same_thread=False, isolation_level=None)
        self.conn.row_factory = sqlite3.Row
        handlers.load_areas()
        with self.lock:
            self.conn.executescript(BASE_SCHEMA)
            for schema in handlers.SCHEMAS.values():
                self.conn.executescript(schema)

    def execute(self, sql: str, params=()) -> sqlite3.Cursor:
        """One statement with bound parameters (never formatted into the SQL)."""
        with self.lock:
            return self.conn.execute(sql, params)

    def query(self, sql: str, params=()) -> list[sqlite3.Row]:
        with self.lock:
            return self.conn.execute(sql, params).fetchall()

    def transaction(self):
        return _Transaction(self)

    def tables(self) -> list[str]:
        return [r["name"] for r in self.query("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name")]

    def close(self):
        with self.lock:
            self.conn.close()


class _Transaction:
    def __init__(self, db: Database):
        self.db = db

    def __enter__(self):
        self.db.lock.acquire()
        self.db.conn.execute("BEGIN")
        return self.db

    def __exit__(self, exc_type, exc, tb):
        try:
            self.db.conn.execute("ROLLBACK" if exc_type else "COMMIT")
        finally:
            self.db.lock.release()
        return False
