import struct
import unittest

from simserver.digest import hash_password
from simserver.handlers import admin
from simserver.handlers.common import (
    STATUS_BAD_PACKET, STATUS_CREATE_ADMIN_FAILED, STATUS_DB_FAILED, STATUS_EMPTY, STATUS_NAME_TAKEN,
    STATUS_NO_DATA, STATUS_REFUSED)
from simserver.records import gbk_field
from simserver.tests.areas import PLAIN, SITE, SUPER, AreaCase, delete_body


def info(**fields) -> bytes:
    values = dict(LogonName="newone", TrueName="新人", Password=hash_password("pw"), Level=1, Operator="admin",
                  Creator="admin", Description="d", ValidDate=20991231, MaxLogons=1, LogonMode=0, SiteID=0)
    values.update(fields)
    return admin.ADMININFO.pack(values)


def stored(case, admin_id):
    return case.db.query("SELECT * FROM tblAdmin WHERE AdminID = ?", (admin_id,))[0]


def sql(text: str) -> bytes:
    return text.encode("gbk") + b"\0"


def right(admin_id, obj, kind, r1=1, r2=0, r3=0) -> bytes:
    return admin.POPEDOMREC.pack(AdminID=admin_id, ObjectID=obj, Kind=kind, Right1=r1, Right2=r2, Right3=r3)


class Create(AreaCase):
    def test_create_stores_the_digest_and_stamps_the_creator(self):
        status, data = self.send(admin.CREATE_ADMIN, info(LogonName=" 李老师 ", Creator="someone else"))
        self.assertEqual(status, 0)
        rec = admin.ADMININFO.unpack(data)
        row = stored(self, rec["AdminID"])
        self.assertEqual((row["LogonName"], row["Password"], row["Creator"], row["Level"]),
                         ("李老师", hash_password("pw"), "admin", 1))
        self.assertEqual(rec["LogonName"], "李老师")

    def test_refusals(self):
        self.assert_cases([
            ("not logged on", admin.CREATE_ADMIN, info(), STATUS_REFUSED, None),
            ("plain administrator", admin.CREATE_ADMIN, info(Operator="teacher"), STATUS_CREATE_ADMIN_FAILED, PLAIN),
            ("operator is someone else", admin.CREATE_ADMIN, info(Operator="teacher"), STATUS_REFUSED),
            ("name taken, other case", admin.CREATE_ADMIN, info(LogonName="TEACHER"), STATUS_NAME_TAKEN),
            ("empty name", admin.CREATE_ADMIN, info(LogonName="  "), STATUS_EMPTY),
            ("16 bytes could never log on", admin.CREATE_ADMIN, info(LogonName="a" * 16), STATUS_CREATE_ADMIN_FAILED),
            ("apostrophe", admin.CREATE_ADMIN, info(LogonName="O'Neil"), STATUS_CREATE_ADMIN_FAILED),
            ("password in clear", admin.CREATE_ADMIN, info(Password="secret"), STATUS_CREATE_ADMIN_FAILED),
            ("a new super administrator", admin.CREATE_ADMIN, info(Level=0), STATUS_CREATE_ADMIN_FAILED),
            ("level 2", admin.CREATE_ADMIN, info(Level=2), STATUS_BAD_PACKET),
            ("no calendar date", admin.CREATE_ADMIN, info(ValidDate=20250230), STATUS_BAD_PACKET),
            ("logon count", admin.CREATE_ADMIN, info(MaxLogons=10000), STATUS_BAD_PACKET),
            ("short", admin.CREATE_ADMIN, info()[:-1], STATUS_BAD_PACKET),
            ("name without terminator", admin.CREATE_ADMIN, info()[:4] + b"x" * 32 + info()[36:], STATUS_BAD_PACKET),
        ])
        self.assertEqual(len(self.rows("SELECT * FROM tblAdmin")), 4)


class ListModifyDelete(AreaCase):
    def test_list_carries_only_the_own_digest(self):
        for who in (SUPER, PLAIN):
            with self.subTest(who=who[1]):
                count, data = self.send(admin.LIST_ADMINS, b"", who)
                records = admin.ADMININFO.unpack_many(data, count)
                self.assertEqual([r["LogonName"] for r in records], ["admin", "teacher", "site1", "reader"])
                self.assertEqual({r["LogonName"]: r["Password"] != "" for r in records},
                                 {n: n == who[1] for n in ("admin", "teacher", "site1", "reader")})
        self.assertEqual(self.send(admin.LIST_ADMINS, b"x")[0], STATUS_BAD_PACKET)

    def test_modify_cases(self):
        base = dict(Operator="admin", Level=1, Description="新的说明", ValidDate=20991231, MaxLogons=2, LogonMode=1)
        self.assert_cases([
            ("super changes a plain one", admin.MODIFY_ADMIN, info(AdminID=2, **base), 0),
            ("admin keeps his level", admin.MODIFY_ADMIN, info(AdminID=1, **dict(base, Level=1)), STATUS_REFUSED),
            ("nobody becomes super", admin.MODIFY_ADMIN, info(AdminID=2, **dict(base, Level=0)), STATUS_REFUSED),
            ("unknown id", admin.MODIFY_ADMIN, info(AdminID=99, **base), STATUS_NO_DATA),
            ("plain one, own description", admin.MODIFY_ADMIN,
             info(AdminID=2, **dict(base, Operator="teacher", Description="我")), 0, PLAIN),
            ("plain one extends his validity", admin.MODIFY_ADMIN,
             info(AdminID=2, **dict(base, Operator="teacher", ValidDate=20300101)), STATUS_REFUSED, PLAIN),
            ("plain one raises his level", admin.MODIFY_ADMIN,
             info(AdminID=2, **dict(base, Operator="teacher", Level=257)), STATUS_REFUSED, PLAIN),
            ("plain one changes another", admin.MODIFY_ADMIN,
             info(AdminID=3, **dict(base, Operator="teacher", Level=257)), STATUS_REFUSED, PLAIN),
        ])
        row = stored(self, 2)
        self.assertEqual((row["Description"], row["ValidDate"], row["LogonName"], row["Password"]),
                         ("我", 20991231, "teacher", hash_password("rook")))

    def test_delete_and_password_cases(self):
        new = hash_password("new").encode() + b"\0"
        password = lambda admin_id, operator="admin": struct.pack("<i", admin_id) + new.ljust(32, b"\0") + \
            gbk_field(operator, 32)
        self.assert_cases([
            ("plain one deletes", admin.DELETE_ADMIN, delete_body(3, "teacher"), STATUS_REFUSED, PLAIN),
            ("super deletes himself", admin.DELETE_ADMIN, delete_body(1, "admin"), STATUS_REFUSED),
            ("wrong operator", admin.DELETE_ADMIN, delete_body(3, "teacher"), STATUS_REFUSED),
            ("unknown id", admin.DELETE_ADMIN, delete_body(9, "admin"), STATUS_NO_DATA),
            ("short body", admin.DELETE_ADMIN, delete_body(3, "admin")[:35], STATUS_BAD_PACKET),
            ("super deletes a site administrator", admin.DELETE_ADMIN, delete_body(3, "admin"), 0),
            ("plain one sets his own", admin.SET_PASSWORD, password(2, "teacher"), 0, PLAIN),
            ("plain one sets another's", admin.SET_PASSWORD, password(1, "teacher"), STATUS_REFUSED, PLAIN),
            ("no digest", admin.SET_PASSWORD, struct.pack("<i", 2) + gbk_field("clear", 32) + gbk_field("admin", 32),
             STATUS_BAD_PACKET),
            ("super sets anyone's", admin.SET_PASSWORD, password(1), 0),
        ])
        self.assertEqual(self.rows("SELECT LogonName FROM tblAdmin ORDER BY AdminID"), [("admin",), ("teacher",), ("reader",)])
        self.assertEqual(stored(self, 2)["Password"], hash_password("new"))
        self.assertEqual(self.rows("SELECT * FROM tblPopedom WHERE AdminID = 3"), [])

    def test_builtin_admin_cannot_be_deleted_by_another_super(self):
        self.db.execute("UPDATE tblAdmin SET Level = 0 WHERE AdminID = 3")
        self.assertEqual(self.send(admin.DELETE_ADMIN, delete_body(1, "site1"), SITE)[0], STATUS_REFUSED)


class Rights(AreaCase):
    def test_query_texts(self):
        own = "SELECT * FROM tblPopedom WHERE AdminID=2"
        count, data = self.send(admin.QUERY_RIGHTS, sql(own), PLAIN)
        self.assertEqual(count, 5)
        self.assertIn(dict(AdminID=2, ObjectID=0, Kind=261, Right1=1, Right2=0, Right3=0),
                      admin.POPEDOMREC.unpack_many(data, count))
        self.assertEqual(self.send(admin.QUERY_RIGHTS, sql("SELECT * FROM tblPopedom WHERE AdminID=3"), SITE)[0], 0)
        self.assert_cases([
            ("super reads another's", admin.QUERY_RIGHTS, sql(own), 5),
            ("plain one reads another's", admin.QUERY_RIGHTS, sql("SELECT 1, 0, 12, 1, 0, 0"), STATUS_DB_FAILED,
             PLAIN),
            ("not logged on", admin.QUERY_RIGHTS, sql(own), STATUS_REFUSED, None),
            ("digests", admin.QUERY_RIGHTS, sql("SELECT AdminID, Password, 0, 0, 0, 0 FROM tblAdmin"),
             STATUS_DB_FAILED),
            ("a write", admin.QUERY_RIGHTS, sql("DELETE FROM tblPopedom"), STATUS_DB_FAILED),
            ("two statements", admin.QUERY_RIGHTS, sql(own + "; DELETE FROM tblPopedom"), STATUS_DB_FAILED),
            ("other columns", admin.QUERY_RIGHTS, sql("SELECT AdminID FROM tblPopedom"), STATUS_DB_FAILED),
            ("no terminator", admin.QUERY_RIGHTS, own.encode(), STATUS_DB_FAILED),
            ("empty", admin.QUERY_RIGHTS, b"", STATUS_DB_FAILED),
        ])
        self.assertEqual(len(self.rows("SELECT * FROM tblPopedom")), 5)

    def test_set_right_cases(self):
        self.assert_cases([
            ("class view and manage", admin.SET_RIGHT, right(3, 5, 259, 1, 1, 1), 0),
            ("room rights replaced", admin.SET_RIGHT, right(2, 1, 260, 1, 1, 0), 0),
            ("query right taken back", admin.SET_RIGHT, right(2, 0, 12, 0), 0),
            ("plain one sets his own", admin.SET_RIGHT, right(2, 0, 13), STATUS_REFUSED, PLAIN),
            ("for a super administrator", admin.SET_RIGHT, right(1, 0, 12), STATUS_REFUSED),
            ("unknown administrator", admin.SET_RIGHT, right(9, 0, 12), STATUS_NO_DATA),
            ("unknown kind", admin.SET_RIGHT, right(2, 0, 99), STATUS_BAD_PACKET),
            ("function right on an object", admin.SET_RIGHT, right(2, 4, 12), STATUS_BAD_PACKET),
            ("class right without a class", admin.SET_RIGHT, right(2, 0, 259), STATUS_BAD_PACKET),
            ("right 2 of a function right", admin.SET_RIGHT, right(2, 0, 14, 1, 1), STATUS_BAD_PACKET),
            ("course settings beside reservations", admin.SET_RIGHT, right(3, 0, 261, 1, 1), 0),
            ("right 3 of the reservation kind", admin.SET_RIGHT, right(3, 0, 261, 1, 1, 1), STATUS_BAD_PACKET),
            ("right value 2", admin.SET_RIGHT, right(2, 5, 259, 2), STATUS_BAD_PACKET),
            ("long", admin.SET_RIGHT, right(2, 0, 12) + b"\0", STATUS_BAD_PACKET),
        ])
        self.assertEqual(self.rows("SELECT * FROM tblPopedom WHERE AdminID = 3 ORDER BY Kind"),
                         [(3, 5, 259, 1, 1, 1), (3, 0, 261, 1, 1, 0)])
        self.assertEqual(self.rows("SELECT Right1, Right2 FROM tblPopedom WHERE AdminID = 2 AND Kind = 260"), [(1, 1)])
        self.assertEqual(self.rows("SELECT Right1 FROM tblPopedom WHERE AdminID = 2 AND Kind = 12"), [(0,)])


if __name__ == "__main__":
    unittest.main()
