import struct
import unittest

from simserver import demo
from simserver.db import Database
from simserver.handlers import users as us
from simserver.handlers.common import STATUS_BAD_PACKET, STATUS_EXISTS, STATUS_NO_DATA, STATUS_REFUSED
from simserver.records import gbk_field
from simserver.server import SimServer
from simserver.tests.areas import AreaCase, delete_body, logon_over
from simserver.tests.peer import Peer

UNSET, LIMIT = -1, 0x7FFFFFFF


def query(mode, arg=0, key=""):
    return struct.pack("<ii", mode, arg) + gbk_field(key, 32)


def change(user_id, logon, flags, amount, operator="admin"):
    return struct.pack("<iii", amount, flags, user_id) + gbk_field(logon, 32) + gbk_field(operator, 32)


def class_op(user_id, class_id, word=0, operator="admin"):
    return struct.pack("<iii", user_id, class_id, word) + gbk_field(operator, 32)


def unset_user(user_id, **ints):
    """A modify record with everything unset: the byte offsets of the record table."""
    rec = bytearray(664)
    for off in (0, 4, 8, 16, 32, 36, 40, 44, 596, 604, 608, 616, 620, 624, 628):
        struct.pack_into("<i", rec, off, UNSET)
    for off in (20, 24, 28, 612):
        struct.pack_into("<i", rec, off, LIMIT)
    for off in (48, 80, 112, 132, 164, 196, 228, 292, 356, 420, 444, 468, 564, 632):
        rec[off] = 9
    struct.pack_into("<i", rec, 0, user_id)
    offsets = {"Identity": 4, "Status": 16, "Balance": 20, "Quota": 628}
    for name, value in ints.items():
        struct.pack_into("<i", rec, offsets[name], value)
    return bytes(rec)


class UserQueries(AreaCase):
    def test_demo_school(self):
        status, data = self.send(us.LIST_CLASSES)
        rows = us.USERCLASS.unpack_many(data, status)
        self.assertEqual(sum(r["Type"] == 10 and r["Kind"] == 1 for r in rows), 2)
        self.assertEqual(sum(r["Type"] == 15 and r["Kind"] == 1 for r in rows), 6)
        self.assertEqual(self.rows("SELECT COUNT(*) FROM tblUser")[0][0], 300)
        self.assertEqual(len(us.fee_rows(self.db)), 3)

    def test_query_modes(self):
        cases = [
            ("class 2", query(0, 2), 50), ("teachers", query(5, 512), 6), ("true name", query(4, 0, "张伟"), 4),
            ("logon", query(1, 0, "S2301004"), 1), ("card", query(2, 0, "80000005"), 1),
            ("id number", query(6, 0, "110105200500000005"), 1), ("no such card", query(2, 0, "x"), 0x100000E),
            ("mode 3", query(3), STATUS_BAD_PACKET), ("short", query(0, 2)[:39], STATUS_BAD_PACKET),
            ("count only", struct.pack("<i", 2), 50),
        ]
        for name, body, want in cases:
            with self.subTest(name):
                status, data = self.send(us.QUERY_USERS, body)
                self.assertEqual(status, want)
                if name != "count only" and status < 0x1000000:
                    self.assertEqual(len(data), 664 * status)
        status, data = self.send(us.QUERY_USERS, query(2, 0, "80000005"))
        self.assertEqual(struct.unpack_from("<i", data, 0)[0], 5)
        self.assertEqual(struct.unpack_from("<i", data, 596)[0], 2)  # class id
        self.assertEqual(data[112:120], b"80000005")
        self.assertEqual(self.send(us.QUERY_USERS, query(0, 2), None)[0], STATUS_REFUSED)

    def test_modify_changes_only_what_is_given(self):
        before = self.rows("SELECT Balance, TrueName FROM tblUser WHERE UserID = 5")[0]
        self.assertEqual(self.send(us.MODIFY_USER, unset_user(5, Identity=512, Quota=300))[0], 0)
        after = self.db.query("SELECT * FROM tblUser WHERE UserID = 5")[0]
        self.assertEqual((after["Balance"], after["TrueName"]), before)
        self.assertEqual((after["Identity"], after["DiskQuota"]), (512, 300))
        self.assertEqual(self.send(us.MODIFY_USER, unset_user(9999))[0], 0x100000E)
        self.assertEqual(self.send(us.MODIFY_USER, unset_user(5)[:600])[0], STATUS_BAD_PACKET)


class AccountChanges(AreaCase):
    def balance(self, user_id):
        return self.rows("SELECT Balance FROM tblUser WHERE UserID = ?", (user_id,))[0][0]

    def test_money_moves_and_is_logged(self):
        start = self.balance(20)
        status, data = self.send(us.ACCOUNT_CHANGE, change(20, "s2301019", 0x1001, 1234))
        self.assertEqual(status, 0)
        self.assertEqual(struct.unpack("<3i", data)[0], start + 1234)
        self.assertEqual(self.balance(20), start + 1234)
        self.assertEqual(self.rows("SELECT OpKind, OpMoney, CurBalance FROM tblDeposit")[-1],
                         (0x1001, 1234, start + 1234))
        self.assert_cases([
            ("refund beyond the balance", us.ACCOUNT_CHANGE, change(20, "s", 0x1002, -(start + 1235)), 0x100001F),
            ("positive refund", us.ACCOUNT_CHANGE, change(20, "s", 0x1002, 5), STATUS_BAD_PACKET),
            ("zero deposit", us.ACCOUNT_CHANGE, change(20, "s", 0x1001, 0), STATUS_BAD_PACKET),
            ("closed account", us.ACCOUNT_CHANGE, change(50, "s", 0x1001, 5), STATUS_REFUSED),
            ("other operator", us.ACCOUNT_CHANGE, change(20, "s", 0x1001, 5, "teacher"), STATUS_REFUSED),
            ("time taken", us.ACCOUNT_CHANGE, change(20, "s", 0x2002, -5), 0),
            ("consumption", us.ACCOUNT_CHANGE, change(20, "s", 0x4003, -100), 0),
            ("unknown flags", us.ACCOUNT_CHANGE, change(20, "s", 0x7777, 1), STATUS_BAD_PACKET),
            ("no such user", us.ACCOUNT_CHANGE, change(9999, "s", 0x1001, 1), 0x100000E),
        ])
        self.assertEqual(self.balance(20), start + 1234 - 100)

    def test_deletes_moves_and_closes(self):
        self.assert_cases([
            ("user at a machine", us.DELETE_USER, class_op(10, 2), 0x1000013),
            ("delete", us.DELETE_USER, class_op(11, 2), 0),
            ("again", us.DELETE_USER, class_op(11, 2), 0x100000E),
            ("move from the wrong class", us.MOVE_USER, class_op(12, 3, 4), STATUS_REFUSED),
            ("move to a group", us.MOVE_USER, class_op(12, 2, 1), STATUS_NO_DATA),
            ("move", us.MOVE_USER, class_op(12, 2, 3), 0),
            ("close", us.CLOSE_ACCOUNT, class_op(13, 2), 0),
            ("close twice", us.CLOSE_ACCOUNT, class_op(13, 2), STATUS_REFUSED),
            ("class with users", us.DELETE_CLASS, delete_body(2, "admin"), STATUS_REFUSED),
            ("group with classes", us.DELETE_CLASS, delete_body(1, "admin"), STATUS_REFUSED),
        ])
        self.assertEqual(self.rows("SELECT ClassID FROM tblUser WHERE UserID = 12")[0][0], 3)
        for uid in range(101, 151):
            if uid != 150:
                self.assertEqual(self.send(us.CLOSE_ACCOUNT, class_op(uid, 4))[0], 0)
        self.assertEqual(self.send(us.DELETE_CLASS, delete_body(4, "admin"))[0], 0)
        self.assertEqual(self.rows("SELECT COUNT(*) FROM tblUser WHERE ClassID = 4")[0][0], 0)

    def test_course_class_members_of_both_kinds(self):
        self.assert_cases([
            ("a student", us.ADD_TO_CLASS, class_op(11, 3, 1), 0),
            ("the student again", us.ADD_TO_CLASS, class_op(11, 3, 1), STATUS_EXISTS),
            ("a whole class", us.ADD_TO_CLASS, class_op(2, 3, 2), 0),
            ("the class again", us.ADD_TO_CLASS, class_op(2, 3, 2), STATUS_EXISTS),
            ("no such class as member", us.ADD_TO_CLASS, class_op(999, 3, 2), STATUS_NO_DATA),
            ("member kind 3", us.ADD_TO_CLASS, class_op(11, 3, 3), STATUS_BAD_PACKET),
        ])
        status, data = self.send(us.COURSE_MEMBERS, struct.pack("<i", 3))
        self.assertEqual(status, 2)
        self.assertEqual([struct.unpack_from("<ii", data, 76 * i) for i in range(2)], [(1, 11), (2, 2)])

    def test_teaching_classes_of_a_term(self):
        def listed(term):
            status, data = self.send(us.LIST_TEACH, struct.pack("<ii", 0, term) + bytes(68))
            return us.TEACHGROUP.unpack_many(data, status)
        rows = listed(us.DEMO_TERM_KEY)
        self.assertEqual([r["ID"] for r in rows], [1, 2, 3, 4, 5])
        self.assertEqual((rows[0]["TeacherLogon"], rows[0]["CourseKey"], rows[0]["ClassName"]),
                         ("t2301", "CS101", "计算机2301"))
        self.assertEqual(len(listed(us.DEMO_LAST_TERM_KEY)), 1)
        new = dict(rows[0], ID=0, Name="新教学班")
        status, data = self.send(us.SAVE_TEACH, us.TEACHGROUP.pack(new))
        self.assertEqual(status, 0)
        created = us.TEACHGROUP.unpack(data)
        self.assertEqual((created["ID"], created["Name"]), (7, "新教学班"))
        self.assert_cases([
            ("modify", us.SAVE_TEACH, us.TEACHGROUP.pack(dict(created, Lessons=9)), 0),
            ("modify a missing one", us.SAVE_TEACH, us.TEACHGROUP.pack(dict(created, ID=99)), STATUS_NO_DATA),
            ("no name", us.SAVE_TEACH, us.TEACHGROUP.pack(dict(created, Name="")), us.STATUS_EMPTY),
            ("delete", us.DELETE_TEACH, struct.pack("<i", 2) + bytes(348), 0),
            ("delete again", us.DELETE_TEACH, struct.pack("<i", 2) + bytes(348), STATUS_NO_DATA),
            ("short delete", us.DELETE_TEACH, struct.pack("<i", 3), STATUS_BAD_PACKET),
        ])
        self.assertEqual([(r["ID"], r["Lessons"]) for r in listed(us.DEMO_TERM_KEY)][-1], (7, 9))
        self.assertEqual(len(listed(us.DEMO_TERM_KEY)), 5)

    def test_time_quota_and_kinds(self):
        kind = us.TIMEKIND.pack(Number=5, RoomKind=1, Days=10, Minutes=60, Name="k")
        personal = struct.pack("<iiiii", 0x2002, 5, 10, -30, 20) + gbk_field("s", 32) + gbk_field("admin", 32)
        quota = struct.pack("<iiiii", 2, 15, 1, 0x100, 700) + gbk_field("计算机2301", 64)
        self.assert_cases([
            ("kind", us.CREATE_TIME_KIND, kind, 0), ("kind again", us.CREATE_TIME_KIND, kind, 0x100000D),
            ("personal", us.PERSONAL_TIME, personal, 0),
            ("unknown kind", us.PERSONAL_TIME, personal[:4] + struct.pack("<i", 77) + personal[8:], STATUS_NO_DATA),
            ("quota", us.DISK_QUOTA, quota, 0),
            ("quota too big", us.DISK_QUOTA, quota[:16] + struct.pack("<i", 100001) + quota[20:], STATUS_BAD_PACKET),
            ("clear class", us.CLEAR_TIME, struct.pack("<iii", 2, 15, 15) + bytes(64), 0),
        ])
        self.assertEqual(self.rows("SELECT MAX(MachineTime), MAX(DiskQuota) FROM tblUser WHERE ClassID = 2"),
                         [(0, 700)])
        status, data = self.send(us.SYNC, struct.pack("<i", 1) + bytes(288))
        self.assertNotEqual(status, 0)
        self.assertTrue(data[36:].split(b"\0")[0].decode("gbk").startswith("没有"))


class Violations(AreaCase):
    def test_two_in_one_second_are_deleted_one_at_a_time(self):
        rec = us.VIOLATIONREC.pack(UserID=20, Word=0, Time=1729000000, Content="上机玩游戏")
        self.assert_cases([
            ("add", us.ADD_VIOLATION, rec, 0), ("same second", us.ADD_VIOLATION, rec, 0),
            ("empty text", us.ADD_VIOLATION, us.VIOLATIONREC.pack(UserID=20, Time=1, Content=""), STATUS_BAD_PACKET),
            ("no such user", us.ADD_VIOLATION, us.VIOLATIONREC.pack(UserID=9999, Time=1, Content="x"), 0x100000E),
            ("delete one", us.DELETE_VIOLATION, rec, 0),
        ])
        status, data = self.send(us.LIST_VIOLATIONS, struct.pack("<i", 20))
        self.assertEqual((status, len(data)), (1, 44))
        self.assertEqual(us.VIOLATIONREC.unpack(data)["Content"], "上机玩游戏")
        self.assert_cases([("delete the other", us.DELETE_VIOLATION, rec, 0),
                           ("none left", us.DELETE_VIOLATION, rec, STATUS_NO_DATA)])
        status, _ = self.send(us.LIST_VIOLATIONS, struct.pack("<i", 2))
        self.assertEqual(status, 2)


class FeeClasses(AreaCase):
    def fee(self, **values):
        base = dict(Name="周末", Rate=150, Unit=1, Identity=256, P1Start=480, P1End=720, P2Start=720, P2End=900)
        base.update(values)
        return us.FEECLASS.pack(base)

    def test_cases(self):
        self.assert_cases([
            ("touching periods", us.CREATE_FEE, self.fee(), 0),
            ("name taken", us.CREATE_FEE, self.fee(), STATUS_EXISTS),
            ("overlap", us.CREATE_FEE, self.fee(Name="x", P2Start=700), STATUS_BAD_PACKET),
            ("unit 61", us.CREATE_FEE, self.fee(Name="y", Unit=61), STATUS_BAD_PACKET),
            ("in use", us.DELETE_FEE, delete_body(1, "admin"), 0x1000017),
            ("holiday class in use", us.DELETE_FEE, delete_body(3, "admin"), 0x1000017),
            ("unused", us.DELETE_FEE, delete_body(4, "admin"), 0),
            ("gone", us.DELETE_FEE, delete_body(4, "admin"), STATUS_NO_DATA),
        ])
        status, data = self.send(us.LIST_FEES)
        self.assertEqual((status, len(data)), (3, 3 * 116))


class FeePushes(unittest.TestCase):
    def test_every_logged_on_console_hears_of_a_change(self):
        db = Database()
        demo.fill(db)
        server = SimServer("127.0.0.1", 0, db, ack_wait_ms=100).start()
        self.addCleanup(server.stop)
        writer, other = Peer(server.port), Peer(server.port)
        for p in (writer, other):
            self.addCleanup(p.close)
        self.assertEqual(logon_over(writer, "admin"), 0)
        self.assertEqual(logon_over(other, "teacher"), 0)
        _, _, msg = writer.request(us.CREATE_FEE, us.FEECLASS.pack(Name="新", Unit=1, Rate=1))
        self.assertEqual(msg.code, 0)
        stored = us.FEECLASS.unpack(msg.data)
        _, _, push = writer.next_message()
        self.assertEqual((push.code, push.data), (us.CREATE_FEE, us.FEECLASS.pack(stored)))
        _, _, msg = writer.request(us.DELETE_FEE, delete_body(stored["ID"], "admin"))
        self.assertEqual(msg.code, 0)
        _, _, push = writer.next_message()
        self.assertEqual(push.code, us.DELETE_FEE)
        codes = []
        for _ in range(2):
            _, _, push = other.next_message()
            codes.append((push.code, us.FEECLASS.unpack(push.data)["ID"]))
        self.assertEqual(codes, [(us.CREATE_FEE, stored["ID"]), (us.DELETE_FEE, stored["ID"])])


if __name__ == "__main__":
    unittest.main()


class BooksOfTheServer(AreaCase):
    """What the server keeps as a careful one would: closed accounts and their
    refunds in the books, members of both kinds apart, class names per group."""

    def test_closing_an_account_writes_the_closed_row_and_the_refund(self):
        before = self.rows("SELECT LogonName, TrueName, CardNo, Balance, MachineTime FROM tblUser WHERE UserID = 14")[0]
        logon, true_name, card_no, balance, minutes = before
        self.assertGreater(balance, 0)
        deposits = self.rows("SELECT COUNT(*) FROM tblDeposit")[0][0]
        self.assertEqual(self.send(us.CLOSE_ACCOUNT, class_op(14, 2))[0], 0)
        self.assertEqual(self.rows("SELECT ClassName, LogonName, TrueName, CardNo, LeftMoney, LeftJS, Operator"
                                   " FROM tblDestroyUser WHERE LogonName = ?", (logon,)),
                         [("计算机2301", logon, true_name, card_no, balance, minutes, "admin")])
        self.assertEqual(self.rows("SELECT COUNT(*) FROM tblDeposit")[0][0], deposits + 1)
        self.assertEqual(self.rows("SELECT LogonName, AdminName, OpKind, OpMoney, CurBalance FROM tblDeposit"
                                   " ORDER BY Seq DESC LIMIT 1"), [(logon, "admin", 0x1002, -balance, 0)])
        # An account without money leaves no refund.
        self.db.execute("UPDATE tblUser SET Balance = 0 WHERE UserID = 15")
        self.assertEqual(self.send(us.CLOSE_ACCOUNT, class_op(15, 2))[0], 0)
        self.assertEqual(self.rows("SELECT COUNT(*) FROM tblDeposit")[0][0], deposits + 1)

    def test_deleting_a_member_takes_only_that_kind(self):
        # User 4 and class 4 are members of course class 3: ids of two number spaces.
        self.assertEqual(self.send(us.ADD_TO_CLASS, class_op(4, 3, 1))[0], 0)
        self.assertEqual(self.send(us.ADD_TO_CLASS, class_op(4, 3, 2))[0], 0)

        def members():
            return self.rows("SELECT Kind, UserID FROM tblLogicClass WHERE ClassID = 3 ORDER BY Kind")

        self.assertEqual(self.send(us.DELETE_USER, class_op(4, 3, 2))[0], 0)
        self.assertEqual(members(), [(1, 4)])
        self.assertEqual(self.send(us.ADD_TO_CLASS, class_op(4, 3, 2))[0], 0)
        self.assertEqual(self.send(us.DELETE_USER, class_op(4, 3, 1))[0], 0)
        self.assertEqual(members(), [(2, 4)])

    def test_class_names_are_unique_within_their_group(self):
        groups = [r[0] for r in self.rows("SELECT DepID FROM tblDepartment WHERE DepType = 10 AND Kind = 1")]
        course_group = self.rows("SELECT DepID FROM tblDepartment WHERE DepType = 10 AND Kind = 2")[0][0]
        own_group = self.rows("SELECT ParentID FROM tblDepartment WHERE DepID = 2")[0][0]
        other_group = next(g for g in groups if g != own_group)

        def new_class(parent, kind, name, dep_type=us.CLASS):
            return us.USERCLASS.pack(ID=0, ParentID=parent, Kind=kind, Type=dep_type, Name=name, Note="")

        self.assert_cases([
            ("same name, same group", us.CREATE_CLASS, new_class(own_group, 1, "计算机2301"), STATUS_EXISTS),
            ("same name, another group", us.CREATE_CLASS, new_class(other_group, 1, "计算机2301"), 0),
            ("a course class named like a class", us.CREATE_CLASS, new_class(course_group, 2, "计算机2301"), 0),
            ("a course group named like a group", us.CREATE_CLASS,
             new_class(0, 2, self.rows("SELECT DepName FROM tblDepartment WHERE DepID = ?", (own_group,))[0][0],
                       us.GROUP), 0),
        ])
        # A rename follows the same rule.
        row = self.rows("SELECT DepID, ParentID FROM tblDepartment WHERE DepName = '计算机2301' AND ParentID = ?",
                        (other_group,))[0]
        renamed = us.USERCLASS.pack(ID=row[0], ParentID=row[1], Kind=1, Type=us.CLASS, Name="计算机2301", Note="x")
        self.assertEqual(self.send(us.MODIFY_CLASS, renamed)[0], 0)
