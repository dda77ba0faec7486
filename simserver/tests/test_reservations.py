import struct
import unittest

from simserver import demo
from simserver.db import Database
from simserver.handlers import reservations as rs
from simserver.handlers.common import STATUS_BAD_PACKET, STATUS_DB_FAILED, STATUS_NO_DATA, STATUS_REFUSED
from simserver.server import SimServer
from simserver.tests.areas import AreaCase, delete_body, logon_over
from simserver.tests.peer import Peer

HISTORY = ("SELECT ClassName, CourseName, PreDate, BeginTime, EndTime, BeginSec, EndSec, TotalFee, Kind, NoLogon,"
           " AdminName, PCNo, Memo, TeacherTrueName, RoomName FROM tblClassUsed WHERE (Kind & 1) = 1 AND"
           " PreDate >= {0} AND PreDate <= {1} ORDER BY PreDate, BeginTime")


def cond(text: str) -> bytes:
    return text.encode("ascii") + b"\0"


def record(**fields) -> bytes:
    values = dict(ClassID=2, CourseID=1, TeacherID=-1, PreDate=20241228, BeginTime=480, EndTime=525, BeginSec=0,
                  EndSec=0, Kind=1, Flags=1, PCNo="101:1-4")
    values.update(fields)
    return rs.PRECONTRACTREC.pack(values)


class Reservations(AreaCase):
    def listed(self, text):
        status, data = self.send(rs.LIST, cond(text))
        self.assertLess(status, 0x1000000, text)
        return rs.PRECONTRACTREC.unpack_many(data, status)

    def test_the_three_condition_forms(self):
        week = self.listed(" PreDate >= 20241021 AND PreDate <= 20241027")
        self.assertEqual([r["PreDate"] for r in week], [20241021, 20241022, 20241023, 20241024, 20241025])
        self.assertEqual(len(self.listed(" PreDate>=20241021 AND PreDate<=20241027 ")), 5)
        window = self.listed(" PreDate=20241022 AND EndTime >= 700 AND BeginTime <= 800")
        self.assertEqual([(r["PCNo"], r["BeginTime"], r["EndTime"]) for r in window], [("102:1-20", 600, 700)])
        self.assert_cases([
            ("SQL pasted into the condition", rs.LIST, cond(" PreDate >= 1 OR 1=1"), STATUS_DB_FAILED),
            ("no terminating zero", rs.LIST, b" PreDate>=1 AND PreDate<=2 ", STATUS_BAD_PACKET),
            ("not logged on", rs.LIST, cond(" PreDate>=1 AND PreDate<=2 "), STATUS_REFUSED, None),
        ])

    def test_create_conflicts_change_and_delete(self):
        status, data = self.send(rs.CREATE, record())
        self.assertEqual(status, 0)
        stored = rs.PRECONTRACTREC.unpack(data)
        self.assertGreater(stored["ID"], 0)
        self.assertEqual(stored["AdminID"], 1)
        self.assert_cases([
            ("same machine, overlapping", rs.CREATE, record(PCNo="101:4", BeginTime=500, EndTime=600),
             rs.STATUS_CONFLICT),
            ("whole room over it", rs.CREATE, record(PCNo="101"), rs.STATUS_CONFLICT),
            ("touching end", rs.CREATE, record(BeginTime=525, EndTime=570), 0),
            ("other machines", rs.CREATE, record(PCNo="101:5-8"), 0),
            ("begin equal to end", rs.CREATE, record(EndTime=480), STATUS_BAD_PACKET),
            ("class 0", rs.CREATE, record(ClassID=0, PreDate=20241229), STATUS_BAD_PACKET),
            ("unknown room", rs.CREATE, record(PCNo="909"), STATUS_NO_DATA),
            ("bad series", rs.CREATE, record(PCNo="101:9-1"), STATUS_BAD_PACKET),
            ("one machine by its id", rs.CREATE, record(ID=30, State=256, PCNo="", ClassID=-1), 0),
            ("that machine again", rs.CREATE, record(PCNo="102:6"), rs.STATUS_CONFLICT),
            ("short record", rs.CREATE, record()[:100], STATUS_BAD_PACKET),
            ("change of a missing id", rs.CHANGE, record(ID=99999), STATUS_NO_DATA),
            ("change into a conflict", rs.CHANGE, record(ID=stored["ID"], PCNo="101:5"), rs.STATUS_CONFLICT),
            ("change in place", rs.CHANGE, record(ID=stored["ID"], EndTime=520), 0),
            ("delete under another name", rs.DELETE, delete_body(stored["ID"], "teacher"), STATUS_REFUSED),
            ("delete", rs.DELETE, delete_body(stored["ID"], "admin"), 0),
            ("delete again", rs.DELETE, delete_body(stored["ID"], "admin"), STATUS_NO_DATA),
        ])

    def test_history_through_the_read_only_runner(self):
        status, data = self.send(rs.HISTORY, HISTORY.format(20241014, 20241014).encode("gbk") + b"\0")
        rows = rs.CLASSUSEDROW.unpack_many(data, status)
        # The reservations' history row of that day, among the query area's lessons.
        self.assertEqual([(r["ClassName"], r["PCNo"], r["Memo"]) for r in rows if r["Memo"]],
                         [("计算机2301", "101", "2,1,1")])
        for name, sql in [("write", "DELETE FROM tblClassUsed"),
                          ("other table", "SELECT LogonName FROM tblAdmin")]:
            with self.subTest(name):
                self.assertEqual(self.send(rs.HISTORY, sql.encode() + b"\0")[0], STATUS_DB_FAILED)

    def test_demo_term_and_options(self):
        self.assertEqual(self.rows("SELECT COUNT(*) FROM tblPrecontract")[0][0] +
                         self.rows("SELECT COUNT(*) FROM tblClassUsed WHERE Memo <> ''")[0][0],
                         rs.DEMO_WEEKS * len(rs.DEMO_LESSONS) + 1)
        status, data = self.send(rs.OPTIONS)
        self.assertEqual([r["Name"] for r in rs.PRECTRLOPTION.unpack_many(data, status)][:1], ["只允许运行教学软件"])

    def test_courses(self):
        status, data = self.send(rs.COURSES)
        self.assertEqual(status, len(rs.DEMO_COURSES))
        status, data = self.send(rs.COURSE_CREATE, rs.COURSEREC.pack(Name="操作系统"))
        self.assertEqual(status, 0)
        new_id = rs.COURSEREC.unpack(data)["ID"]
        self.assert_cases([
            ("name taken without case", rs.COURSE_CREATE, rs.COURSEREC.pack(Name="c语言程序设计"), 0x1000008),
            ("empty name", rs.COURSE_CREATE, rs.COURSEREC.pack(Name=" "), 0x1000007),
            ("change", rs.COURSE_CHANGE, rs.COURSEREC.pack(ID=new_id, Name="操作系统原理", Lessons=3), 0),
            ("delete", rs.COURSE_DELETE, delete_body(new_id, "admin"), 0),
            ("delete again", rs.COURSE_DELETE, delete_body(new_id, "admin"), STATUS_NO_DATA),
        ])


class ReservationPushes(unittest.TestCase):
    def two_consoles(self, db):
        """Two consoles logged on as admin to a simulator over db: the writer and another."""
        server = SimServer("127.0.0.1", 0, db, ack_wait_ms=100).start()
        self.addCleanup(server.stop)
        writer, other = Peer(server.port), Peer(server.port)
        for p in (writer, other):
            self.addCleanup(p.close)
        self.assertEqual(logon_over(writer, "admin"), 0)
        self.assertEqual(logon_over(other, "admin"), 0)
        return writer, other

    def test_other_consoles_hear_of_a_create(self):
        db = Database()
        demo.fill(db)
        writer, other = self.two_consoles(db)
        _, _, msg = writer.request(rs.CREATE, record())
        self.assertEqual(msg.code, 0)
        _, _, push = other.next_message()
        self.assertEqual((push.code, push.data), (rs.CREATE, msg.data))
        _, _, msg = writer.request(rs.DELETE, delete_body(struct.unpack_from("<i", msg.data)[0], "admin"))
        self.assertEqual(msg.code, 0)
        _, _, push = other.next_message()
        self.assertEqual(push.code, rs.DELETE)

    def test_a_new_term_tells_every_console_of_the_reservations_it_removes(self):
        from simserver.handlers import sysparam as sp
        from simserver.tests.test_sysparam import term
        db = Database()
        demo.fill(db)
        pending = [rs.pack_row(r) for r in db.query("SELECT * FROM tblPrecontract ORDER BY PreID")]
        self.assertTrue(pending)
        writer, other = self.two_consoles(db)
        _, _, msg = writer.request(sp.WRITE_TERM, term())
        self.assertEqual(msg.code, 0)
        self.assertEqual(db.query("SELECT COUNT(*) AS n FROM tblPrecontract")[0]["n"], 0)
        for peer in (other, writer):
            heard = [peer.next_message()[2] for _ in pending]
            self.assertEqual([(m.code, m.data) for m in heard], [(rs.REMOVED, row) for row in pending])


if __name__ == "__main__":
    unittest.main()
