"""A small fixture for the handler areas: a demo database and requests sent
straight to the handler table as a given administrator (no link), and, for the
pushes, a real simulator with logged-on peers."""

from __future__ import annotations

import struct
import unittest
from types import SimpleNamespace

from simserver import demo, handlers
from simserver.db import Database
from simserver.digest import hash_password
from simserver.handlers import logon
from simserver.records import gbk_field

SUPER = (1, "admin")      # the demo's super administrator
PLAIN = (2, "teacher")    # a plain one with a few rights
SITE = (3, "site1")       # a site administrator, no rights rows


class _Server:
    def __init__(self, db):
        self.db = db

    def sessions(self):
        return []


class AreaCase(unittest.TestCase):
    def setUp(self):
        self.db = Database()
        demo.fill(self.db)
        self.server = _Server(self.db)

    def send(self, code: int, data: bytes = b"", who=SUPER):
        """(status, data) of a request sent as `who` ((id, name), or None: not logged on)."""
        session = SimpleNamespace(admin_id=who[0] if who else None, admin_name=who[1] if who else None)
        reply = handlers.dispatch(handlers.Request(code, data, session=session, server=self.server))
        return reply.status, reply.data

    def rows(self, sql: str, params=()):
        return [tuple(r) for r in self.db.query(sql, params)]

    def assert_cases(self, cases, who=SUPER):
        """cases: (name, code, data, status[, who])."""
        for case in cases:
            name, code, data, status = case[:4]
            with self.subTest(name):
                self.assertEqual(hex(self.send(code, data, case[4] if len(case) > 4 else who)[0]), hex(status))


def delete_body(record_id: int, operator: str) -> bytes:
    return struct.pack("<i", record_id) + gbk_field(operator, 32)


def logon_over(peer, name: str, password: str = "rook") -> int:
    body = gbk_field(name, 32) + gbk_field(hash_password(password), 16) + gbk_field("ROOKPC", 32)
    _, _, msg = peer.request(logon.LOGON, body)
    return msg.code
