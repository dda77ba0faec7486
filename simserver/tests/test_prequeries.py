"""The reservation queries: the lessons held (details, sums by class and by
course, a teacher's table), the teacher's pending reservations, and the
machine-time statistics, with known sums."""

import struct

from simserver.handlers import queries as qs
from simserver.handlers import reservations as rs
from simserver.handlers.common import STATUS_BAD_PACKET, STATUS_DB_FAILED
from simserver.tests.areas import AreaCase

DAY = qs.KNOWN_DAY
PENDING_DAY = 20241105  # a Tuesday after every lesson held: 计算机2302's lesson is still a reservation
DETAILS = ("SELECT ClassName,CourseName,PreDate,BeginTime,EndTime,BeginSec,EndSec,TotalFee,Kind ,NoLogon,AdminName,"
           "PCNo,Memo,TeacherTrueName,RoomName FROM tblClassUsed WHERE Kind > 0 {2} AND PreDate >= {0} AND"
           " PreDate <= {1} ORDER BY PreDate")
BY_CLASS = ("SELECT ClassName,COUNT(*),SUM(EndTime - BeginTime),SUM(TotalFee) \t\tFROM tblClassUsed WHERE Kind>0 {2}"
            " AND PreDate >= {0} AND PreDate <= {1} GROUP BY ClassName ORDER BY COUNT(*) DESC")
BY_COURSE = ("SELECT CourseName,COUNT(*),SUM(EndTime - BeginTime),SUM(TotalFee) \t\tFROM tblClassUsed WHERE Kind>0 {2}"
             " AND PreDate >= {0} AND PreDate <= {1} GROUP BY CourseName ORDER BY COUNT(*) DESC")
TEACHER = ("SELECT ClassName,CourseName,PreDate,BeginTime,EndTime,BeginSec,EndSec,TotalFee,Kind ,NoLogon,AdminName,"
           "PCNo,Memo,TeacherTrueName,RoomName FROM tblClassUsed WHERE Kind>0  AND TeacherName='{2}' AND PreDate >= {0}"
           " AND PreDate <= {1} ORDER BY PreDate,BeginTime")


def text(sql: str) -> bytes:
    return sql.encode("gbk") + b"\0"


class ReservationQueries(AreaCase):
    def setUp(self):
        super().setUp()
        # A lesson of a class and course with apostrophes, with a fee, and one not held (kind 0).
        for kind, fee in ((1, 250), (0, 999)):
            self.db.execute("INSERT INTO tblClassUsed(ClassName, CourseName, PreDate, BeginTime, EndTime, BeginSec,"
                            " EndSec, TotalFee, Kind, RoomName, TeacherName) VALUES ('O''Brien班', 'O''Brien课', ?,"
                            " 900, 990, 6, 7, ?, ?, '电子阅览室一', '1')", (DAY, fee, kind))

    def rows_of(self, code, layout, data):
        status, reply = self.send(code, data)
        self.assertLess(status, 0x1000000)
        return layout.unpack_many(reply, status)

    def test_known_sums_of_the_lessons_held(self):
        cases = [
            ("by class", BY_CLASS, "", [("O'Brien班", 1, 90, 250), ("英语2301", 1, 95, 0), ("计算机2301", 3, 235, 0),
                                        ("计算机2302", 1, 100, 0)]),
            ("by class, one course", BY_CLASS, " AND CourseName='O''Brien课'", [("O'Brien班", 1, 90, 250)]),
            ("by course, one class", BY_COURSE, " AND ClassName='计算机2301'", [("计算机基础", 3, 235, 0)]),
            ("by course, a class not held", BY_COURSE, " AND ClassName='软件2301'", []),
        ]
        for name, sql, cond, expected in cases:
            with self.subTest(name):
                rows = self.rows_of(qs.PRE_SUMS, qs.PRESUMROW, text(sql.format(DAY, DAY, cond)))
                got = [(r["Name"], r["Count"], r["Minutes"], r["Fee"]) for r in rows]
                self.assertEqual(sorted(got), sorted(expected))
                if got:
                    self.assertEqual(got[0][1], max(g[1] for g in got))

    def test_details_and_a_teachers_lessons(self):
        rows = self.rows_of(rs.HISTORY, rs.CLASSUSEDROW, text(DETAILS.format(DAY, DAY, " AND ClassName='O''Brien班'")))
        self.assertEqual([(r["CourseName"], r["BeginTime"], r["EndTime"], r["TotalFee"]) for r in rows],
                         [("O'Brien课", 900, 990, 250)])
        every = self.rows_of(rs.HISTORY, rs.CLASSUSEDROW, text(DETAILS.format(DAY, DAY, "")))
        self.assertEqual(len(every), 6)
        # Teacher 51 teaches 计算机2302 on Tuesdays: the lessons held before the history's end.
        held = self.rows_of(rs.HISTORY, rs.CLASSUSEDROW, text(TEACHER.format(20240901, 20241231, 51)))
        self.assertEqual({r["ClassName"] for r in held}, {"计算机2302"})
        self.assertTrue(all(r["PreDate"] < rs.DEMO_HISTORY_BEFORE for r in held))
        self.assertEqual(len(held), 6)

    def test_a_teachers_pending_reservations_and_refused_conditions(self):
        cond = " TeacherID=51 AND PreDate>={} AND PreDate<={} ORDER BY PreDate,BeginTime"
        rows = self.rows_of(rs.LIST, rs.PRECONTRACTREC, text(cond.format(20240901, 20241031)))
        self.assertEqual([(r["PreDate"], r["ClassID"], r["CourseID"]) for r in rows],
                         [(20241015, 3, 2), (20241022, 3, 2), (20241029, 3, 2)])
        self.assert_cases([
            ("SQL after the teacher", rs.LIST, text(" TeacherID=51 OR 1=1 AND PreDate>=1 AND PreDate<=2 ORDER BY"
                                                    " PreDate,BeginTime"), STATUS_DB_FAILED),
            ("text after the order", rs.LIST, text(cond.format(1, 2) + "; DELETE FROM tblPrecontract"),
             STATUS_DB_FAILED),
            ("a name for the teacher", rs.LIST, text(cond.replace("51", "'x'").format(1, 2)), STATUS_DB_FAILED),
        ])

    def test_statistics_of_held_and_pending_lessons(self):
        people = self.rows("SELECT COUNT(*) FROM tblUser WHERE ClassID = 2")[0][0]
        rows = self.rows_of(qs.PRE_STATISTICS, qs.PRESTATROW, struct.pack("<2i", DAY, DAY))
        got = {(r["ClassName"], r["TeacherName"], r["CourseName"]): (r["Count"], r["People"], r["Minutes"])
               for r in rows}
        self.assertEqual(got[("计算机2301", "张老师", "计算机基础")], (3, people, 235))
        self.assertEqual(got[("计算机2302", "郭敏", "计算机网络")][0::2], (1, 100))
        self.assertEqual(got[("O'Brien班", "", "O'Brien课")], (1, 0, 90))
        pending = self.rows_of(qs.PRE_STATISTICS, qs.PRESTATROW, struct.pack("<2i", PENDING_DAY, PENDING_DAY))
        self.assertEqual([(r["ClassName"], r["TeacherName"], r["CourseName"], r["Count"], r["Minutes"])
                          for r in pending], [("计算机2302", "郭敏", "计算机网络", 1, 100)])
        self.assertEqual(self.rows_of(qs.PRE_STATISTICS, qs.PRESTATROW, struct.pack("<2i", DAY + 1, DAY)), [])
        self.assert_cases([
            ("short condition", qs.PRE_STATISTICS, struct.pack("<i", DAY), STATUS_DB_FAILED),
            ("a write through the sums", qs.PRE_SUMS, text("DELETE FROM tblClassUsed"), STATUS_DB_FAILED),
        ])
        self.assertEqual(self.rows("SELECT COUNT(*) FROM tblClassUsed WHERE PreDate = ?", (DAY,)), [(7,)])


if __name__ == "__main__":
    import unittest
    unittest.main()
