import struct
import unittest

from simserver import demo
from simserver.db import Database
from simserver.handlers import sysparam as sp
from simserver.handlers.common import (
    STATUS_BAD_PACKET, STATUS_EMPTY, STATUS_EXISTS, STATUS_NO_DATA, STATUS_REFUSED)
from simserver.server import SimServer
from simserver.tests.areas import PLAIN, SITE, SUPER, AreaCase, delete_body, logon_over
from simserver.tests.peer import Peer


def config(case, **changes) -> bytes:
    values = sp.SYSCONFIG.unpack(case.send(sp.READ_CONFIG)[1])
    values.update(changes)
    return sp.SYSCONFIG.pack(values)


def term(name="新学期", first=20250224, last=20250704, days=None, weeks=None) -> bytes:
    return sp.TERMREC.pack(TermName=name, FirstDay=first, LastDay=last,
                           FirstWeekDays=sp.first_week_days(first) if days is None else days,
                           Weeks=sp.term_weeks(first, last) if weeks is None else weeks)


def periods(*slots) -> bytes:
    return sp.PERIODTABLE.pack(Periods=[dict(Name=n, Start=s, End=e) for n, s, e in slots])


class Configuration(AreaCase):
    def test_read_answers_one(self):
        status, data = self.send(sp.READ_CONFIG)
        self.assertEqual((status, len(data)), (1, 96))
        self.assertEqual(sp.SYSCONFIG.unpack(data)["Allocation"], 2)
        self.assertEqual(self.send(sp.READ_CONFIG, b"", None)[0], STATUS_REFUSED)

    def test_write_cases(self):
        self.db.execute("UPDATE tblSysConfig SET ServerArea = ?", (b"S" * 32,))
        self.assert_cases([
            ("23:59 sync time", sp.WRITE_CONFIG, config(self, SyncTime=1439), 0),
            ("sync time 24:00", sp.WRITE_CONFIG, config(self, SyncTime=1440), STATUS_BAD_PACKET),
            ("allocation 3", sp.WRITE_CONFIG, config(self, Allocation=3), STATUS_BAD_PACKET),
            ("reminder 0", sp.WRITE_CONFIG, config(self, ReservationEndRemind=0), STATUS_BAD_PACKET),
            ("flag 2", sp.WRITE_CONFIG, config(self, NoLogon=2), STATUS_BAD_PACKET),
            ("plain administrator", sp.WRITE_CONFIG, config(self), STATUS_REFUSED, PLAIN),
            ("mode by another super", sp.WRITE_CONFIG, config(self, ModeWord=0), STATUS_REFUSED, SITE),
            ("short", sp.WRITE_CONFIG, config(self)[:95], STATUS_BAD_PACKET),
            ("mode by admin", sp.WRITE_CONFIG, config(self, ModeWord=0, SyncTime=1439, ServerArea=b"X" * 32), 0),
        ])
        stored = sp.SYSCONFIG.unpack(self.send(sp.READ_CONFIG)[1])
        self.assertEqual((stored["SyncTime"], stored["ModeWord"], stored["ServerArea"]), (1439, 0, b"S" * 32))

    def test_initialisation_is_for_super_administrators(self):
        self.assertEqual(self.send(sp.SYSTEM_INIT, b"", PLAIN)[0], STATUS_REFUSED)
        self.assertEqual(self.send(sp.SYSTEM_INIT, b"\0")[0], STATUS_BAD_PACKET)
        self.assertEqual(self.send(sp.SYSTEM_INIT)[0], 0)


class TermAndPeriods(AreaCase):
    def test_term_cases(self):
        self.assert_cases([
            ("plain one with the reservation right", sp.WRITE_TERM, term(), 0, PLAIN),
            ("site administrator without it", sp.WRITE_TERM, term(), STATUS_REFUSED, SITE),
            ("logs of the last term deleted", sp.WRITE_TERM, term(days=sp.first_week_days(20250224) + 0xFF00), 0),
            ("wrong first-week days", sp.WRITE_TERM, term(days=3), STATUS_BAD_PACKET),
            ("wrong week count", sp.WRITE_TERM, term(weeks=60), STATUS_BAD_PACKET),
            ("ends before it starts", sp.WRITE_TERM, term(first=20250704, last=20250224), STATUS_BAD_PACKET),
            ("no calendar date", sp.WRITE_TERM, term(last=20250230, weeks=20), STATUS_BAD_PACKET),
            ("no name", sp.WRITE_TERM, term(name=""), STATUS_EMPTY),
        ])
        status, data = self.send(sp.READ_TERM)
        self.assertEqual(status, 1)
        rec = sp.TERMREC.unpack(data)
        self.assertEqual((rec["TermName"], rec["FirstWeekDays"], rec["Weeks"]), ("新学期", 7, 19))
        self.db.execute("DELETE FROM tblTerm")
        self.assertEqual(self.send(sp.READ_TERM)[0], STATUS_NO_DATA)

    def test_week_count_follows_the_term_dialog(self):
        # Monday to the Friday of the 20th week; a Sunday, then a week; Monday to Sunday.
        for first, last, weeks in [(20240902, 20250117, 20), (20240901, 20240907, 2), (20240902, 20240908, 1)]:
            self.assertEqual(sp.term_weeks(first, last), weeks, (first, last))

    def test_period_cases(self):
        good = periods(("第1节", 480, 525), ("第2节", 535, 580))
        self.assert_cases([
            ("two periods", sp.WRITE_PERIODS, good, 0, PLAIN),
            ("overlap", sp.WRITE_PERIODS, periods(("a", 480, 525), ("b", 520, 580)), STATUS_BAD_PACKET),
            ("after midnight", sp.WRITE_PERIODS, periods(("a", 1400, 1441)), STATUS_BAD_PACKET),
            ("ends before it starts", sp.WRITE_PERIODS, periods(("a", 600, 590)), STATUS_BAD_PACKET),
            ("name twice", sp.WRITE_PERIODS, periods(("a", 480, 500), ("A", 510, 520)), STATUS_EXISTS),
            ("no name", sp.WRITE_PERIODS, periods(("", 480, 500)), STATUS_EMPTY),
            ("gap in the table", sp.WRITE_PERIODS, periods(("a", 480, 500), ("", 0, 0), ("c", 600, 620)),
             STATUS_BAD_PACKET),
            ("site administrator", sp.WRITE_PERIODS, good, STATUS_REFUSED, SITE),
            ("short", sp.WRITE_PERIODS, good[:-1], STATUS_BAD_PACKET),
        ])
        count, data = self.send(sp.READ_PERIODS)
        self.assertEqual((count, len(data)), (2, 576))
        self.assertEqual(sp.PERIODTABLE.unpack(data)["Periods"][1], dict(Name="第2节", Start=535, End=580))


class SuperPassword(AreaCase):
    def test_read_and_renew(self):
        status, data = self.send(sp.READ_SUPER_PASSWORD)
        rec = sp.SUPERPASSWORD.unpack(data)
        self.assertEqual((status, rec["Seed"], rec["Password"]), (0, 20240901, 5678))
        self.assertEqual([p["Seed"] for p in rec["History"]][:3], [20240301, 20240101, 0])
        for _ in range(12):
            status, data = self.send(sp.RENEW_SUPER_PASSWORD)
        renewed = sp.SUPERPASSWORD.unpack(data)
        self.assertEqual(status, 0)
        self.assertTrue(10_000_000 <= renewed["Seed"] <= 99_999_999)
        self.assertEqual(len([p for p in renewed["History"] if p["Seed"]]), 9)
        for code in (sp.READ_SUPER_PASSWORD, sp.RENEW_SUPER_PASSWORD):
            self.assertEqual(self.send(code, b"", PLAIN)[0], STATUS_REFUSED)


class Categories(AreaCase):
    def test_families(self):
        families = [
            (sp.CONSUME_TYPES, dict(TypeName="复印费", Kept=b"k" * 12), "上机费"),
            (sp.HOLIDAY_TYPES, dict(TypeName="春节", HolidayKind=2, Begin=128, End=204, Note="寒假"), "国庆节"),
            (sp.DAMAGE_TYPES, dict(TypeName="主机损坏"), "鼠标损坏"),
        ]
        for family, new, taken in families:
            list_code, modify_code, add_code, delete_code = family.codes
            with self.subTest(family.table):
                count, data = self.send(list_code)
                self.assertEqual(len(data), count * family.layout.size)
                status, data = self.send(add_code, family.layout.pack(new))
                self.assertEqual(status, 0)
                added = family.layout.unpack(data)
                self.assertEqual((added["TypeID"], added["TypeName"]), (count + 1, new["TypeName"]))
                renamed = dict(new, TypeID=added["TypeID"], TypeName=new["TypeName"] + "2")
                self.assert_cases([
                    ("taken name", add_code, family.layout.pack(dict(new, TypeName=taken)), STATUS_EXISTS),
                    ("empty name", add_code, family.layout.pack(dict(new, TypeName="")), STATUS_EMPTY),
                    ("plain administrator", add_code, family.layout.pack(new), STATUS_REFUSED, PLAIN),
                    ("long", add_code, family.layout.pack(new) + b"\0", STATUS_BAD_PACKET),
                    ("modify", modify_code, family.layout.pack(renamed), 0),
                    ("modify unknown", modify_code, family.layout.pack(dict(renamed, TypeID=99)), STATUS_NO_DATA),
                    ("modify to a taken name", modify_code, family.layout.pack(dict(renamed, TypeName=taken)),
                     STATUS_EXISTS),
                    ("delete with another operator", delete_code, delete_body(1, "teacher"), STATUS_REFUSED),
                    ("delete", delete_code, delete_body(1, "admin"), 0),
                    ("delete again", delete_code, delete_body(1, "admin"), STATUS_NO_DATA),
                ])
                count2, data = self.send(list_code)
                names = [r["TypeName"] for r in family.layout.unpack_many(data, count2)]
                self.assertEqual((count2, names[-1]), (count, new["TypeName"] + "2"))

    def test_holiday_days(self):
        add = sp.HOLIDAY_TYPES.codes[2]
        cases = [
            ("weekly, Saturday", dict(HolidayKind=1, Begin=7, End=7), 0),
            ("weekly, day 8", dict(HolidayKind=1, Begin=8, End=8), STATUS_BAD_PACKET),
            ("weekly, two days", dict(HolidayKind=1, Begin=1, End=2), STATUS_BAD_PACKET),
            ("statutory, month 13", dict(HolidayKind=2, Begin=1301, End=1302), STATUS_BAD_PACKET),
            ("kind 3", dict(HolidayKind=3, Begin=101, End=101), STATUS_BAD_PACKET),
        ]
        for i, (name, fields, status) in enumerate(cases):
            with self.subTest(name):
                data = sp.HOLIDAYTYPE.pack(dict(fields, TypeName=f"假日{i}"))
                self.assertEqual(self.send(add, data)[0], status)


class ConfigurationPush(unittest.TestCase):
    def test_every_logged_on_console_gets_the_new_configuration(self):
        db = Database()
        demo.fill(db)
        server = SimServer("127.0.0.1", 0, db, ack_wait_ms=100).start()
        self.addCleanup(server.stop)
        writer, other, stranger = Peer(server.port), Peer(server.port), Peer(server.port)
        for p in (writer, other, stranger):
            self.addCleanup(p.close)
        self.assertEqual(logon_over(writer, "admin"), 0)
        self.assertEqual(logon_over(other, "teacher"), 0)
        _, _, msg = writer.request(sp.READ_CONFIG)
        values = sp.SYSCONFIG.unpack(msg.data)
        values["LowBalanceWarn"] = 77
        _, _, msg = writer.request(sp.WRITE_CONFIG, sp.SYSCONFIG.pack(values))
        self.assertEqual(msg.code, 0)
        for p in (writer, other):
            kind, _, push = p.next_message()
            self.assertEqual((push.code, len(push.data)), (sp.CONFIG_PUSH, 96))
            self.assertEqual(sp.SYSCONFIG.unpack(push.data)["LowBalanceWarn"], 77)
        with self.assertRaises(Exception):
            stranger.next_message(timeout=0.3)
        # A refused write pushes nothing.
        _, _, msg = other.request(sp.WRITE_CONFIG, sp.SYSCONFIG.pack(values))
        self.assertEqual(msg.code, STATUS_REFUSED)
        with self.assertRaises(Exception):
            writer.next_message(timeout=0.3)


if __name__ == "__main__":
    unittest.main()
