import struct
import time
import unittest

from simserver.handlers import queries as qs
from simserver.handlers.common import STATUS_DB_FAILED, STATUS_REFUSED
from simserver.tests.areas import AreaCase

DAY = qs.KNOWN_DAY
ALL_CLASSES = ("SELECT c.DepName,SUM(a.UsedTime),SUM(a.UsedJS),SUM(a.Fee),SUM(a.UsedSubsidy) \t\t\tFROM tblUserUsed a,"
               " tblUser b,tblDepartment c WHERE \t\t\tb.LogonName=a.LogonName AND \t\t\tb.ClassID=c.DepID  AND "
               " UsedDate >= {0} AND UsedDate <= {1} AND a.FeeType <= 2  GROUP BY c.DepName"
               " ORDER BY SUM(a.UsedTime) DESC")
ALL_ROOMS = ("SELECT b.RoomName,SUM(a.UsedTime),SUM(a.UsedJS),SUM(a.Fee),SUM(a.UsedSubsidy) \t\t\tFROM tblUserUsed a,"
             " tblRoom b WHERE \t\t\ta.RoomID=b.RoomID    AND  UsedDate >= {0} AND UsedDate <= {1}"
             " AND a.FeeType <= 2  GROUP BY b.RoomName ORDER BY SUM(a.UsedTime) DESC")
IN_CLASS = ("SELECT a.LogonName,SUM(a.UsedTime),SUM(a.UsedJS),SUM(a.Fee),SUM(a.UsedSubsidy) \t\tFROM tblUserUsed a,"
            "tblUser b  WHERE \t\ta.LogonName=b.LogonName AND b.ClassID={2} AND  UsedDate >= {0} AND"
            " UsedDate <= {1} AND a.FeeType <= {3}  GROUP BY a.LogonName ORDER BY SUM(a.UsedTime) DESC")
IN_ROOM = ("SELECT a.MachineName,SUM(a.UsedTime),SUM(a.UsedJS),SUM(a.Fee),SUM(a.UsedSubsidy) \t\tFROM tblUserUsed a"
           "  WHERE a.RoomID={2} AND  UsedDate >= {0} AND UsedDate <= {1} AND a.FeeType <= 2  GROUP BY"
           " a.MachineName ORDER BY SUM(a.UsedTime) DESC")
BY_ADMIN = ("SELECT AdminName,SUM(UsedTime),SUM(UsedJS),SUM(Fee) \t\tFROM tblUserUsed  WHERE  UsedDate >= {0} AND"
            " UsedDate <= {1} AND FeeType=100 GROUP BY AdminName ORDER BY SUM(UsedTime) DESC")
LOG = "SELECT OpType,AdminName,OpTime,Memo FROM tblManagerLog WHERE {0} OpTime >= {1} AND OpTime <= {2} ORDER BY OpTime"


def text(sql: str) -> bytes:
    return sql.encode("gbk") + b"\0"


def sum_rows(data: bytes, count: int):
    """(name, four sums) read at the row's offsets."""
    assert len(data) == count * 48
    out = []
    for i in range(count):
        row = data[i * 48:(i + 1) * 48]
        out.append((row[:32].split(b"\0")[0].decode("gbk"),) + struct.unpack_from("<4i", row, 32))
    return out


class UsageSums(AreaCase):
    def sums(self, sql, *args):
        status, data = self.send(qs.USAGE_SUMS, text(sql.format(*args)))
        self.assertLess(status, 0x1000000, sql)
        return sum_rows(data, status)

    def test_known_day_of_every_family(self):
        cases = [
            ("all classes", ALL_CLASSES, (), [("计算机2301", 215, 30, 308, 70), ("计算机2302", 90, 60, 50, 0)]),
            ("all rooms", ALL_ROOMS, (), [("电子阅览室一", 185, 90, 158, 20), ("电子阅览室二", 120, 0, 200, 50)]),
            ("class, all records", IN_CLASS, (2, 20), [("s2301002", 165, 0, 275, 50), ("s2301001", 95, 30, 108, 20)]),
            ("class, machine use", IN_CLASS, (2, 2), [("s2301002", 120, 0, 200, 50), ("s2301001", 95, 30, 108, 20)]),
            ("room", IN_ROOM, (1,), [("PC101", 155, 60, 158, 20), ("PC102", 30, 30, 0, 0)]),
            ("temporary fees, three sums", BY_ADMIN, (), [("teacher", 40, 0, 67, 0)]),
            ("class without use", IN_CLASS, (4, 20), []),
        ]
        for name, sql, more, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.sums(sql, DAY, DAY, *more), expected)

    def test_demo_term_and_a_month_against_the_raw_rows(self):
        self.assertEqual(self.rows("SELECT COUNT(*) FROM tblUserUsed")[0][0], qs.DEMO_USAGE_ROWS)
        first, last = self.rows("SELECT FirstDay, LastDay FROM tblTerm")[0]
        self.assertEqual(self.rows("SELECT MIN(UsedDate), MAX(UsedDate) FROM tblUserUsed"), [(first, last)])
        plan = " ".join(r[-1] for r in self.rows("EXPLAIN QUERY PLAN " + ALL_CLASSES.format(20241101, 20241130)))
        self.assertIn("ixUserUsedDate", plan)
        # The month summed by hand from the stored uses and the users' classes.
        expected = {}
        for dep, used, js, fee, sub in self.rows(
                "SELECT d.DepName, u.UsedTime, u.UsedJS, u.Fee, u.UsedSubsidy FROM tblUserUsed u"
                " JOIN tblUser s ON s.UserID = u.UserID JOIN tblDepartment d ON d.DepID = s.ClassID"
                " WHERE u.UsedDate BETWEEN 20241101 AND 20241130 AND u.FeeType IN (1, 2)"):
            acc = expected.setdefault(dep, [0, 0, 0, 0])
            for i, v in enumerate((used, js, fee, sub)):
                acc[i] += v
        started = time.perf_counter()
        got = self.sums(ALL_CLASSES, 20241101, 20241130)
        print(f"\none month of usage sums over {qs.DEMO_USAGE_ROWS} uses: {(time.perf_counter() - started) * 1000:.1f} ms")
        self.assertEqual({r[0]: list(r[1:]) for r in got}, expected)
        self.assertEqual([r[1] for r in got], sorted((r[1] for r in got), reverse=True))
        self.assertEqual(len(got), 6)

    def test_refused_texts(self):
        before = self.rows("SELECT COUNT(*), SUM(Fee) FROM tblUserUsed")
        cases = [
            ("update", "UPDATE tblUserUsed SET Fee = 0", STATUS_DB_FAILED),
            ("attach", "ATTACH DATABASE '/tmp/rook-queries.db' AS x", STATUS_DB_FAILED),
            ("pragma", "PRAGMA table_info(tblUserUsed)", STATUS_DB_FAILED),
            ("delete after a select", "SELECT LogonName,1,1,1,1 FROM tblUserUsed; DELETE FROM tblUserUsed",
             STATUS_DB_FAILED),
            ("another area's table", "SELECT LogonName,1,1,1,1 FROM tblAdmin", STATUS_DB_FAILED),
            ("columns that do not fit", "SELECT LogonName, UsedTime FROM tblUserUsed LIMIT 1", STATUS_DB_FAILED),
            ("a text for a sum", "SELECT LogonName,LogonName,1,1,1 FROM tblUserUsed LIMIT 1", STATUS_DB_FAILED),
            ("no terminator", None, STATUS_DB_FAILED),
        ]
        for name, sql, status in cases:
            with self.subTest(name):
                body = text(sql) if sql else b"SELECT 1"
                self.assertEqual(self.send(qs.USAGE_SUMS, body), (status, b""))
        self.assertEqual(self.send(qs.USAGE_SUMS, text(ALL_ROOMS.format(DAY, DAY)), who=None)[0], STATUS_REFUSED)
        self.assertEqual(self.rows("SELECT COUNT(*), SUM(Fee) FROM tblUserUsed"), before)
        self.assertEqual(self.rows("PRAGMA database_list")[1:], [])

    def test_values_are_packed_as_the_row_holds_them(self):
        status, data = self.send(qs.USAGE_SUMS, text(
            "SELECT 12345, NULL, 5000000000, -3, SUM(Fee) FROM tblUserUsed WHERE UsedDate = 19990101"))
        self.assertEqual(sum_rows(data, status), [("12345", 0, 2 ** 31 - 1, -3, 0)])
        status, data = self.send(qs.USAGE_SUMS, text("SELECT '" + "机房" * 20 + "',1,2,3,4"))
        self.assertEqual(sum_rows(data, status), [("机房" * 7 + "机", 1, 2, 3, 4)])


class SystemLog(AreaCase):
    def log(self, where):
        start, end = qs.moment(DAY, 0), qs.moment(DAY, 24 * 60) - 1
        status, data = self.send(qs.MANAGER_LOG, text(LOG.format(where, start, end)))
        self.assertEqual(len(data), status * 168)
        rows = []
        for i in range(status):
            row = data[i * 168:(i + 1) * 168]
            kind, when = struct.unpack_from("<2i", row)
            rows.append((kind, when - start, row[8:40].split(b"\0")[0].decode("gbk"),
                         row[40:].split(b"\0")[0].decode("gbk")))
        return rows

    def test_known_day_by_administrator_and_kind(self):
        cases = [
            ("everyone", "", [(7, 485 * 60, "admin", "登录管理机 ROOKPC"), (3, 570 * 60, "O'Brien", "删除用户 s2301049"),
                              (13, 600 * 60, "O'Brien", "导出上机记录"), (0, 660 * 60, "teacher", "其它")]),
            ("a quoted name", " AdminName='O''Brien' AND ", [(3, 570 * 60, "O'Brien", "删除用户 s2301049"),
                                                              (13, 600 * 60, "O'Brien", "导出上机记录")]),
            ("name and kind", " AdminName='o''brien' AND  OpType=13  AND ", [(13, 600 * 60, "O'Brien", "导出上机记录")]),
            ("nobody", " AdminName='O' AND ", []),
        ]
        for name, where, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.log(where), expected)

    def test_a_write_sent_as_a_log_query_is_refused(self):
        count = self.rows("SELECT COUNT(*) FROM tblManagerLog")
        for sql in ("DELETE FROM tblManagerLog", "INSERT INTO tblManagerLog(OpType, AdminName, OpTime) VALUES (1,'x',1)",
                    "SELECT OpType,AdminName,OpTime FROM tblManagerLog"):
            with self.subTest(sql):
                self.assertEqual(self.send(qs.MANAGER_LOG, text(sql)), (STATUS_DB_FAILED, b""))
        self.assertEqual(self.rows("SELECT COUNT(*) FROM tblManagerLog"), count)
        self.assertGreater(count[0][0], 400)


TMP_DETAILS = ("SELECT LogonName,MachineName,BeginTime,UsedTime,FeeTime,UnitFee,UsedJS,Fee,AdminName,CurBalance FROM"
               " tblUserUsed WHERE FeeType=100 AND  AdminName='{2}' AND  UsedDate >= {0} AND UsedDate <= {1}"
               " ORDER BY BeginTime")
PRINTS = ("SELECT a.LogonName, b.TrueName, a.MachineName, a.DocName, a.PrintDate, a.PrintTime, a.PrintPages, a.Fee,"
          " a.UsedFreeMoney FROM tblPrintUsed a LEFT OUTER JOIN tblUser b ON a.LogonName = b.LogonName WHERE"
          " a.PrintDate >= {0} AND a.PrintDate <= {1}{2} ORDER BY a.PrintTime")
FREE_PRINT = ("SELECT OpTime,OpMoney,OpKind,b.ClassID,CurBalance,a.LogonName,AdminName,b.TrueName,b.CardNo FROM"
              " tblDeposit a LEFT OUTER JOIN tblUser b ON  a.LogonName=b.LogonName WHERE  (OpKind = 32769 OR"
              " OpKind = 32770){2} AND  OpTime >= {0} AND OpTime <= {1} ORDER BY OpTime")
CLOSED = ("SELECT GroupName, ClassName, LogonName, TrueName, CardNo, LeftMoney, LeftJS, Operator, Optime FROM"
          " tblDestroyUser{0} Optime>{1} AND Optime<{2}")


class MoneyFamilies(AreaCase):
    def rows_of(self, code, layout, body):
        status, data = self.send(code, body)
        self.assertLess(status, 0x1000000)
        return layout.unpack_many(data, status)

    def test_temporary_fee_details_pack_at_the_consoles_offsets(self):
        rows = self.rows_of(qs.TMPFEE_DETAILS, qs.TMPROW, text(TMP_DETAILS.format(DAY, DAY, "teacher")))
        self.assertEqual([(r["LogonName"], r["UsedTime"], r["Fee"], r["AdminName"]) for r in rows],
                         [("s2302001", 40, 67, "teacher")])
        raw = self.send(qs.TMPFEE_DETAILS, text(TMP_DETAILS.format(DAY, DAY, "teacher")))[1]
        self.assertEqual(struct.unpack_from("<i", raw, 84)[0], 67)
        self.assertEqual(raw[100:107], b"teacher")
        self.assertEqual(self.rows_of(qs.TMPFEE_DETAILS, qs.TMPROW, text(TMP_DETAILS.format(DAY, DAY, "O''Brien"))), [])

    def test_class_balances_and_unsettled_match_the_users(self):
        rows = self.rows_of(qs.CLASS_BALANCES, qs.CLASSBALROW, text(
            "SELECT ClassID,SUM(Balance),SUM(UsableTime),SUM(Subsidy) FROM tblUser  GROUP BY ClassID"
            " ORDER BY SUM(Balance) DESC"))
        expected = {c: (b, t, s) for c, b, t, s in self.rows(
            "SELECT ClassID, SUM(Balance), SUM(MachineTime), SUM(Subsidy) FROM tblUser GROUP BY ClassID")}
        self.assertEqual({r["ClassID"]: (r["Balance"], r["UsableTime"], r["Subsidy"]) for r in rows}, expected)
        rows = self.rows_of(qs.UNSETTLED, qs.UNSETTLEDROW, text(
            "SELECT ClassID,Logonname,Truename,CardNo,Unsettled FROM tbluser WHERE Unsettled <> 0"
            " ORDER BY Unsettled DESC"))
        self.assertEqual([(r["LogonName"], r["Unsettled"]) for r in rows],
                         [("s2302009", 300), ("s2301001", 150), ("s2301002", -80)])
        self.assertEqual(rows[1]["CardNo"], "80000002")

    def test_print_jobs_and_free_print_money(self):
        cases = [
            ("the day", "", [("s2301001", 3, 30), ("s2301002", 2, 20), ("s2301001", 5, 50), ("visitor", 1, 10)]),
            ("a quoted document", " AND a.DocName='O''Brien的信.doc'", [("s2301002", 2, 20)]),
        ]
        for name, more, expected in cases:
            with self.subTest(name):
                rows = self.rows_of(qs.PRINT_JOBS, qs.PRINTROW, text(PRINTS.format(DAY, DAY, more)))
                self.assertEqual([(r["LogonName"], r["PrintPages"], r["Fee"]) for r in rows], expected)
        self.assertEqual(rows[0]["DocName"], "O'Brien的信.doc")
        rows = self.rows_of(qs.DEPOSITS, qs.DEPOSITROW,
                            text(FREE_PRINT.format(qs.moment(DAY, 0), qs.moment(DAY, 1439), "")))
        self.assertEqual([(r["LogonName"], r["AdminName"], r["OpKind"], r["OpMoney"]) for r in rows],
                         [("s2301001", "O'Brien", 0x8001, 300), ("s2302001", "admin", 0x8002, -100)])
        self.assertEqual(self.send(qs.DEPOSITS, b"\0"), (0, b""))

    def test_closed_accounts_bounds_are_exclusive(self):
        start, end = qs.moment(DAY, 0), qs.moment(DAY, 24 * 60)
        cases = [
            ("the day", " WHERE", [("s2301049", 1234, 125), ("s9900001", -50, -30)]),
            ("a quoted class", " WHERE ClassName = 'O''Neil班' AND", [("s9900001", -50, -30)]),
        ]
        for name, where, expected in cases:
            with self.subTest(name):
                rows = self.rows_of(qs.CLOSED_ACCOUNTS, qs.CLOSEDROW, text(CLOSED.format(where, start, end)))
                self.assertEqual([(r["LogonName"], r["LeftMoney"], r["LeftJS"]) for r in rows], expected)

    def test_report_of_the_known_day_and_a_bad_condition(self):
        cond = qs.REPORTCOND.pack(BeginDate=DAY, EndDate=DAY)
        rows = self.rows_of(qs.REPORT, qs.REPORTROW, cond)
        self.assertEqual(rows, [{"Date": DAY, "UsersIn": 2, "UsersOut": 3, "MoneyIn": 7000, "MoneyOut": 500,
                                 "MinutesIn": 120, "MinutesOut": 90, "SubsidyIn": 300, "SubsidyOut": 70}])
        week = self.rows_of(qs.REPORT, qs.REPORTROW, qs.REPORTCOND.pack(BeginDate=20241001, EndDate=20241008))
        self.assertEqual([r["Date"] for r in week], list(range(20241001, 20241009)))
        self.assertEqual(self.send(qs.REPORT, cond[:39])[0], STATUS_DB_FAILED)


JS_DETAILS = ("SELECT LogonName,TrueName,RoomName,UseDate,BeginTime,EndTime,UseJS,JSType,CourseName,TeacherName FROM"
              " tblJSLog WHERE {2} UseDate >= {0} AND UseDate <= {1} ORDER BY BeginTime")
JS_BY_COLLEGE = ("SELECT d.DepName,a.RoomName,SUM(a.UseJS) AS SumJS,a.JSType FROM tblJSLog a,tblUser b,tblDepartment"
                 " c,tblDepartment d WHERE a.LogonName=b.LogonName AND b.ClassID=c.depId AND c.ParentID=d.depId AND "
                 " UseDate >= {0} AND UseDate <= {1}{2} GROUP BY d.DepName, a.JSType, a.RoomName ORDER BY d.DepName,"
                 " a.RoomName")
JS_BY_COURSE = ("SELECT c.DepName,a.RoomName,SUM(a.UseJS) AS SumJS,a.JSType  FROM tblJSLog a,tblUser b,tblDepartment"
                " c,tblLogicClass d WHERE ((a.LogonName=b.LogonName AND d.Kind=2 AND b.ClassID=d.UserID AND"
                " d.ClassID=c.depID) OR  (a.LogonName=b.LogonName AND d.Kind=1 AND  b.UserID=d.UserID AND"
                " d.ClassID=c.depID ))  AND  UseDate >= {0} AND UseDate <= {1}{2} GROUP BY c.DepName, a.JSType,"
                " a.RoomName ORDER BY c.DepName, a.RoomName")


class MachineTime(AreaCase):
    def rows_of(self, code, layout, sql):
        status, data = self.send(code, text(sql))
        self.assertLess(status, 0x1000000, sql)
        return [tuple(r.values()) for r in layout.unpack_many(data, status)]

    def test_known_day(self):
        rows = self.rows_of(qs.JS_DETAILS, qs.JSDETAILROW, JS_DETAILS.format(DAY, DAY, ""))
        self.assertEqual([(r[0], r[2], r[4], r[5], r[6], r[7]) for r in rows],
                         [("s2301001", "电子阅览室一", 600, 630, 30, 0), ("s2302001", "电子阅览室一", 780, 840, 60, 1),
                          ("s2302009", "电子阅览室二", 840, 885, 45, 0)])
        self.assertEqual(len(self.rows_of(qs.JS_DETAILS, qs.JSDETAILROW,
                                          JS_DETAILS.format(DAY, DAY, " LogonName='S2301001' AND "))), 1)
        self.assertEqual(self.rows_of(qs.JS_SUMS, qs.JSSUMROW, JS_BY_COLLEGE.format(DAY, DAY, "")),
                         [("计算机学院", "电子阅览室一", 30, 0), ("计算机学院", "电子阅览室一", 60, 1),
                          ("计算机学院", "电子阅览室二", 45, 0)])
        self.assertEqual(self.rows_of(qs.JS_SUMS, qs.JSSUMROW,
                                      JS_BY_COLLEGE.format(DAY, DAY, " AND a.RoomName='电子阅览室二'")),
                         [("计算机学院", "电子阅览室二", 45, 0)])
        self.assertEqual(self.rows_of(qs.JS_SUMS, qs.JSSUMROW, JS_BY_COURSE.format(DAY, DAY, "")),
                         [("计算机基础选修", "电子阅览室二", 45, 0)])

    def test_a_month_by_college_adds_up_the_log(self):
        total = self.rows("SELECT SUM(UseJS) FROM tblJSLog WHERE UseDate BETWEEN 20241101 AND 20241130")[0][0]
        rows = self.rows_of(qs.JS_SUMS, qs.JSSUMROW, JS_BY_COLLEGE.format(20241101, 20241130, ""))
        self.assertEqual(sum(r[2] for r in rows), total)
        self.assertGreater(total, 0)


class Attendance(AreaCase):
    def rows_of(self, code, layout, sql):
        status, data = self.send(code, text(sql))
        self.assertLess(status, 0x1000000, sql)
        return layout.unpack_many(data, status)

    def test_lessons_sums_and_roll_call(self):
        # The query area's own lessons of the day (the reservations' history rows
        # carry their reservation in Memo).
        where = f" WHERE  PreDate >= {DAY} AND PreDate <= {DAY} AND Memo = ''"
        lessons = self.rows_of(qs.LESSONS, qs.CLASSSTATROW,
                               "SELECT PreID,ClassName,RoomName, \t\tTeacherTrueName,CourseName,PreDate,BeginTime,"
                               "EndTime,BeginSec,EndSec, \t\tPreUsers,Present,Absent,ReqLeave,Assistant FROM"
                               " tblClassUsed  " + where)
        self.assertEqual([(r["ClassName"], r["PreUsers"], r["Present"]) for r in lessons],
                         [("计算机2301", 40, 38), ("计算机2301", 41, 40), ("计算机2301", 41, 41), ("英语2301", 30, 28)])
        self.assertEqual(lessons[0]["Assistant"], "王辅导")
        sums = self.rows_of(qs.ROOM_SUMS, qs.ROOMSUMROW,
                            "SELECT RoomName,ClassName,TeacherTrueName,CourseName,COUNT(*),SUM(PreUsers),SUM(Present),"
                            "\t\tSUM(Absent),SUM(ReqLeave),SUM((EndSec-BeginSec+1)*Present),SUM(EndSec-BeginSec+1) FROM"
                            " tblClassUsed  " + where + " AND RoomName='电子阅览室一' GROUP BY RoomName,ClassName,"
                            "TeacherTrueName,CourseName  ORDER BY RoomName,ClassName ")
        self.assertEqual([(r["Lessons"], r["PreUsers"], r["Present"], r["PersonPeriods"], r["Periods"]) for r in sums],
                         [(3, 122, 119, 197, 5)])
        roll = self.rows_of(qs.ROLL_CALL, qs.ROLLCALLROW,
                            "SELECT RollRecordID,LogonName,Truename,ClassName,RoomName, \t\tTeacherName,CourseName,"
                            "PreDate,BeginTime,EndTime,BeginSec,EndSec, \t\tLogonTime,Status,RollCaller,OutTime,"
                            f"MachineSN,Ident FROM tblRollCall \t\tWHERE PreID={lessons[0]['PreID']} AND (Ident & 512)=0"
                            " ORDER BY LogonName ")
        self.assertEqual([(r["LogonName"], r["Status"]) for r in roll],
                         [("s2301001", 1), ("s2301002", 5), ("s2301003", 2), ("s2301004", 0x10)])
        # The current classes' records of the rooms area stay apart.
        self.assertEqual(self.rows("SELECT COUNT(*) FROM tblRollCall WHERE PreID IS NULL AND length(Record) = 0"),
                         [(0,)])


RATES = ("SELECT c.RoomName,COUNT(DISTINCT b.MachineName),{2} FROM tblMachineUsed a,tblMachine b,tblRoom c WHERE"
         " a.MachineName=b.MachineName AND b.RoomID=c.RoomID AND  a.UsedDate >= {0} AND a.UsedDate <= {1}{3}"
         " GROUP BY c.RoomName ORDER BY c.RoomName")


class UsageRates(AreaCase):
    def test_a_term_of_all_rooms(self):
        first, last = self.rows("SELECT FirstDay, LastDay FROM tblTerm")[0]
        started = time.perf_counter()
        total = 0
        for value, where in (("SUM(a.EndTime-a.BeginTime)", " AND a.EndTime > 480 AND a.BeginTime < 1260"),
                             ("SUM(480-a.BeginTime)", " AND a.EndTime > 480 AND a.BeginTime < 480"),
                             ("SUM(a.EndTime-1260)", " AND a.EndTime > 1260 AND a.BeginTime < 1260")):
            status, data = self.send(qs.USE_RATES, text(RATES.format(first, last, value, where)))
            self.assertLess(status, 0x1000000)
            total += status
        print(f"\nusage rates of a term, all rooms (three requests): {(time.perf_counter() - started) * 1000:.1f} ms")
        self.assertGreaterEqual(total, 3)

    def test_total_head_and_tail_of_the_known_day(self):
        cases = [
            ("total", "SUM(a.EndTime-a.BeginTime)", " AND a.EndTime > 480 AND a.BeginTime < 1260",
             [("电子阅览室一", 3, 275), ("电子阅览室二", 2, 205)]),
            ("head", "SUM(480-a.BeginTime)", " AND a.EndTime > 480 AND a.BeginTime < 480", [("电子阅览室一", 1, 30)]),
            ("tail", "SUM(a.EndTime-1260)", " AND a.EndTime > 1260 AND a.BeginTime < 1260", []),
        ]
        for name, value, where, expected in cases:
            with self.subTest(name):
                status, data = self.send(qs.USE_RATES, text(RATES.format(DAY, DAY, value, where)))
                self.assertLess(status, 0x1000000)
                self.assertEqual([tuple(r.values()) for r in qs.USERATEROW.unpack_many(data, status)], expected)


CARD_SUMS = ("SELECT {0}COUNT(DISTINCT a.LogonName),COUNT(a.LogonName),SUM((a.CardOutTime-a.CardInTime)/60),SUM(a.Fee),"
             "SUM(a.UsedJS),SUM(a.UsedSubsidy) FROM tblCardUsed a{1} a.UsedDate >= {2} AND a.UsedDate <= {2}{3}")


class CardSwipes(AreaCase):
    def test_rooms_and_totals_of_the_known_day(self):
        status, data = self.send(qs.CARD_SUMS, text(CARD_SUMS.format(
            "b.RoomName,", ",tblRoom b WHERE a.RoomID=b.RoomID AND ", DAY, " GROUP BY b.RoomName ORDER BY b.RoomName")))
        rows = [tuple(r.values()) for r in qs.CARDSTATROW.unpack_many(data, status)]
        self.assertEqual(rows, [("电子阅览室一", 2, 3, 185, 158, 90, 20), ("电子阅览室二", 1, 1, 120, 200, 0, 50)])
        status, data = self.send(qs.CARD_SUMS, text(CARD_SUMS.format("1,", " WHERE ", DAY, "")))
        self.assertEqual([tuple(r.values()) for r in qs.CARDSTATROW.unpack_many(data, status)],
                         [("1", 3, 4, 305, 358, 90, 70)])
        # No stays: one row of zeros (SQLite's NULL sums packed as 0).
        status, data = self.send(qs.CARD_SUMS, text(CARD_SUMS.format("1,", " WHERE ", 19990101, "")))
        self.assertEqual([tuple(r.values()) for r in qs.CARDSTATROW.unpack_many(data, status)],
                         [("1", 0, 0, 0, 0, 0, 0)])


class OneCard(AreaCase):
    def test_days_bind_the_room_and_refuse_any_other_filter(self):
        def days(room_filter: bytes):
            return self.send(qs.IC_DAYS, qs.ICSTATCOND.pack(BeginDate=20241101, EndDate=20241107,
                                                           RoomFilter=room_filter))
        status, data = days(b"")
        got = qs.ICSTATROW.unpack_many(data, status)
        expected = self.rows("SELECT UsedDate, COUNT(*), SUM(Status = 0), SUM(Fee) FROM tblCardUsed WHERE Fee > 0"
                             " AND UsedDate BETWEEN 20241101 AND 20241107 GROUP BY UsedDate ORDER BY UsedDate")
        self.assertEqual([(r["Date"], r["Charged"], r["Submitted"], r["Fees"]) for r in got], expected)
        status, data = days(b" AND RoomID = 1 ")
        one = qs.ICSTATROW.unpack_many(data, status)
        self.assertLess(sum(r["Charged"] for r in one), sum(r["Charged"] for r in got))
        for bad in (b" AND 1=1 ", b" AND RoomID = 1 OR 1=1", b" AND RoomID = 1 \0x", b"AND RoomID=1"):
            with self.subTest(bad):
                self.assertEqual(days(bad), (STATUS_DB_FAILED, b""))
        self.assertEqual(self.send(qs.IC_DAYS, b"\0" * 39)[0], STATUS_DB_FAILED)

    def test_submissions_of_the_known_day(self):
        status, data = self.send(qs.IC_SUBMISSIONS, text(
            "SELECT a.LogonName,b.TrueName,a.CardNo,a.CardOutTime,a.RecTime,a.Fee,a.RoomId,a.SID,a.Memo,a.Status FROM"
            " tblCardUsed a LEFT OUTER JOIN tblUser b ON a.LogonName=b.LogonName WHERE a.Fee>0 AND a.UsedDate >= "
            f"{DAY} AND a.UsedDate <= {DAY} ORDER BY a.UsedDate"))
        rows = qs.ICSUBMITROW.unpack_many(data, status)
        self.assertEqual(sorted((r["LogonName"], r["Fee"]) for r in rows),
                         [("s2301001", 108), ("s2301002", 200), ("s2302001", 50)])


class PersonalizedTime(AreaCase):
    def rows_of(self, code, layout, body):
        status, data = self.send(code, body)
        self.assertLess(status, 0x1000000)
        return layout.unpack_many(data, status)

    def test_known_day_from_the_fixed_conditions(self):
        rows = self.rows_of(qs.FT_CURRENT, qs.CURFTROW, qs.CURFTCOND.pack(KindID=0, LogonName="s2301001"))
        self.assertEqual([(r["KindID"], r["Minutes"], r["Expiry"]) for r in rows], [(1, 65, 20241031), (2, 120, 20241107)])
        rows = self.rows_of(qs.FT_USES, qs.PERFTROW, qs.PERFTCOND.pack(BeginDate=DAY, EndDate=DAY, KindID=1))
        self.assertEqual([(r["LogonName"], r["Minutes"], r["RoomName"]) for r in rows],
                         [("s2301001", 30, "电子阅览室一"), ("s2301002", 45, "电子阅览室二")])
        rows = self.rows_of(qs.FT_USE_SUMS, qs.FTSTATROW, qs.FTSTATCOND.pack(BeginDate=DAY, EndDate=DAY, KindID=0))
        self.assertEqual([(r["KindName"], r["Minutes"]) for r in rows], [("上机实验机时", 75)])
        rows = self.rows_of(qs.FT_GRANTS, qs.FTDEPROW, qs.FTDEPCOND.pack(BeginDate=DAY, EndDate=DAY, AdminName="ADMIN"))
        self.assertEqual([(r["LogonName"], r["Minutes"], r["KindName"], r["ClassName"]) for r in rows],
                         [("s2301001", 65, "上机实验机时", "计算机2301"), ("s2301001", 120, "阅览机时", "计算机2301"),
                          ("s2301003", -30, "上机实验机时", "计算机2301")])
        rows = self.rows_of(qs.FT_GRANT_SUMS, qs.FTSUMROW, qs.FTSUMCOND.pack(BeginDate=DAY, EndDate=DAY, Mode=2))
        self.assertEqual([tuple(r.values()) for r in rows], [("admin", 65, 0, 120, 30), ("teacher", 0, 65, 0, 0)])
        self.assertEqual(self.send(qs.FT_GRANT_SUMS, qs.FTSUMCOND.pack(Mode=3))[0], STATUS_DB_FAILED)
        self.assertEqual(self.send(qs.FT_CURRENT, b"\1" * 36)[0], STATUS_DB_FAILED)  # a name without its zero


class DoorSwipes(AreaCase):
    def test_known_day_by_condition(self):
        def swipes(**cond):
            status, data = self.send(qs.DOOR_SWIPES, qs.DOORSWIPECOND.pack(BeginDate=DAY, EndDate=DAY, **cond))
            self.assertLess(status, 0x1000000)
            return [(r["SwipeTime"], r["UserName"]) for r in qs.DOORSWIPEROW.unpack_many(data, status)]
        self.assertEqual(len(swipes()), 4)
        self.assertEqual(swipes(DoorEvent=0x1002), [(93000, "s2301001")])
        self.assertEqual(swipes(EntryKind=0x8), [(101500, "t2301")])
        self.assertEqual(swipes(RoomNumber=102), [(130202, "")])  # the room's number, not its id
        self.assertEqual(swipes(LogonName="S2301001"), [(80105, "s2301001"), (93000, "s2301001")])
        self.assertEqual(self.send(qs.DOOR_SWIPES, b"\0" * 83)[0], STATUS_DB_FAILED)


if __name__ == "__main__":
    unittest.main()
