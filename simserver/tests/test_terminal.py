import struct
import unittest
from types import SimpleNamespace

from simserver import handlers
from simserver.handlers import rooms, terminal as t, users
from simserver.handlers.common import STATUS_BAD_PACKET, STATUS_REFUSED
from simserver.records import gbk_field
from simserver.tests.areas import AreaCase


def reg_body(name: str) -> bytes:
    return bytes(12) + gbk_field(name, 16) + bytes(28)


def card(number: str) -> bytes:
    return t.CARDUSER.pack(t.CARDUSER.defaults() | {"CardNo": number})


class Terminal(AreaCase):
    def setUp(self):
        super().setUp()
        self.session = SimpleNamespace(admin_id=None, admin_name=None)

    def term(self, code, data=b""):
        reply = handlers.dispatch(handlers.Request(code, data, session=self.session, server=self.server))
        return reply.status, reply.data

    def register(self, name="ENTRANCE-A"):
        return self.term(t.REGISTER, reg_body(name))

    def test_register_by_computer_name(self):
        self.assertEqual(self.register("NOBODY")[0], t.STATUS_NOT_REGISTERED)
        self.assertEqual(self.term(t.SERVED_ROOMS)[0], t.STATUS_NOT_REGISTERED)
        status, data = self.register("entrance-a")
        self.assertEqual((status, len(data)), (0, 1720))
        term_id, kind = struct.unpack_from("<ii", data, 0)
        self.assertEqual((term_id, kind), (1, 1))
        self.assertEqual(data[64:].split(b"\0")[0].decode("gbk"), "电子阅览室一 电子阅览室二")
        year, month = struct.unpack_from("<HH", data, 1660)
        self.assertGreaterEqual(year, 2024)
        count, rooms_data = self.term(t.SERVED_ROOMS)
        self.assertEqual((count, len(rooms_data)), (2, 2 * 392))

    def test_terminal_reads_machines_by_room_number_and_users_by_card_only(self):
        self.register()
        count, data = self.term(rooms.GET_MACHINES, struct.pack("<iii", 0, 102, 0))
        self.assertEqual((count, len(data)), (20, 20 * 548))
        self.assertEqual(self.term(users.QUERY_USERS, users.USERQUERY.pack({"Mode": 2, "Argument": 0,
                                                                            "Key": "80000001"}))[0], 1)
        self.assertEqual(self.term(users.QUERY_USERS, users.USERQUERY.pack({"Mode": 0, "Argument": 1,
                                                                            "Key": ""}))[0], STATUS_REFUSED)

    def test_an_unknown_card_is_not_registered_to_the_terminal_only(self):
        unknown = users.USERQUERY.pack({"Mode": 2, "Argument": 0, "Key": "12345"})
        self.register()
        self.assertEqual(self.term(users.QUERY_USERS, unknown), (0, b""))
        # The console's card desk, registered as a terminal, is told the reason.
        self.session.admin_id, self.session.admin_name = 1, "admin"
        self.assertEqual(self.term(users.QUERY_USERS, unknown)[0], users.STATUS_NO_USER)

    def test_a_console_registered_as_a_terminal_keeps_its_machine_lists(self):
        # The console's card desk registers its computer; its machine requests stay the console's.
        self.session.admin_id, self.session.admin_name = 1, "admin"
        self.register()
        count, data = self.term(rooms.GET_MACHINES, struct.pack("<iii", 0, 0, 0))
        self.assertEqual((count, len(data)), (60, 60 * 548))
        self.assertEqual(self.term(rooms.GET_MACHINES, struct.pack("<iii", 2, 0, 0))[0], 20)

    def test_swipe_result_codes_from_the_data(self):
        self.register()
        cases = [("80000001", 0), ("80000001", 2), ("80000003", 4), ("77777777", 6), ("90000001", 1),
                 ("90000003", 3), ("90000008", 8), ("90000009", 9), ("90000100", 100), ("90000077", 77)]
        for number, code in cases:
            with self.subTest(number=number, code=code):
                status, data = self.term(t.SWIPE, card(number))
                self.assertEqual(status, 0)
                rec = t.CARDUSER.unpack(data[:1192], strict=False)
                self.assertEqual(rec["Result"], code)
                self.assertEqual(len(data) % 80, 1192 % 80)
        first = t.CARDUSER.unpack(self.term(t.SWIPE, card("80000002"))[1][:1192], strict=False)
        self.assertNotEqual(first["MachineID"], 0)
        self.assertIn("机房", first["Message"])
        self.assertEqual(self.term(t.SWIPE, card("8")[:-1])[0], STATUS_BAD_PACKET)

    def test_seat_terminal_returns_free_seats(self):
        self.register("ENTRANCE-B")
        status, data = self.term(t.SWIPE, card("80000001"))
        rec = t.CARDUSER.unpack(data[:1192], strict=False)
        self.assertEqual((status, rec["Result"], rec["MachineID"]), (0, 0, 0))
        self.assertEqual(len(data), 1192 + 80)
        self.assertEqual(t.SUMMARY.unpack(data[1192:])["RoomName"], "多媒体教室")
        status, data = self.term(t.SWIPE, card("80000001"))
        self.assertEqual(t.CARDUSER.unpack(data[:1192], strict=False)["Result"], 2)

    def test_reports_reservations_summary_and_echo(self):
        self.register()
        report = struct.pack("<i", 7) + gbk_field("s2301001", 32) + struct.pack("<i", 0) + gbk_field("余额 12.00", 1024)
        self.assertEqual(self.term(t.CARD_WRITTEN, report)[0], 0)
        self.assertEqual(self.rows("SELECT SessionID, LogonName, Text FROM tblTermReport"), [(7, "s2301001", "余额 12.00")])
        count, data = self.term(t.RESERVATIONS)
        self.assertEqual((count, len(data)), (2, 2 * 132))
        count, data = self.term(t.ROOM_SUMMARY)
        self.assertEqual((count, len(data)), (2, 160))
        self.assertEqual(self.term(t.PUSH, b"\x01\x02")[0], 0)
        self.assertEqual(self.rows("SELECT Data FROM tblTermEcho"), [(b"\x01\x02",)])


if __name__ == "__main__":
    unittest.main()
