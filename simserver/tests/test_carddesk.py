import struct
import unittest

from simserver import demo, handlers
from simserver.db import Database
from simserver.handlers import carddesk as cd
from simserver.handlers import terminal
from simserver.handlers.common import STATUS_BAD_PACKET, STATUS_NO_DATA, STATUS_REFUSED
from simserver.records import field_text, gbk_field
from simserver.server import SimServer
from simserver.tests.areas import AreaCase, logon_over
from simserver.tests.peer import Peer


def extend_body(logon: str, minutes: int) -> bytes:
    return gbk_field(logon, 32) + struct.pack("<i", minutes) + bytes(64)


def register_body(name: str) -> bytes:
    return bytes(12) + gbk_field(name, 16) + bytes(28)


class SwipedInUsers(AreaCase):
    def users(self):
        count, data = self.send(cd.LIST_USERS)
        return cd.CARDUSER.unpack_many(data, count)

    def test_demo_list_holds_logged_on_and_waiting_users(self):
        users = self.users()
        self.assertEqual(len(users), 5)
        self.assertEqual(sum(1 for u in users if u["LogonTime"]), 3)
        self.assertTrue(all(u["CardNo"] and u["LogonName"] for u in users))

    def test_force_off_one_then_all(self):
        first = self.users()[0]
        record = cd.CARDUSER.pack(first | {"CardNo": first["CardNo"].lower()})
        self.assert_cases([
            ("not logged on", cd.FORCE_OFF, record, STATUS_REFUSED, None),
            ("short", cd.FORCE_OFF, record[:-1], STATUS_BAD_PACKET),
            ("by card number, any case", cd.FORCE_OFF, record, 0),
            ("gone meanwhile", cd.FORCE_OFF, record, STATUS_NO_DATA),
            ("no card number", cd.FORCE_OFF, cd.CARDUSER.pack(), STATUS_BAD_PACKET),
        ])
        self.assertEqual(len(self.users()), 4)
        self.assertEqual(self.send(cd.FORCE_ALL_OFF)[0], 0)
        self.assertEqual(self.users(), [])

    def test_extend_adds_to_the_session(self):
        user = self.users()[0]
        before = user["LeftSession"]
        self.assertEqual(self.send(cd.EXTEND, extend_body(user["LogonName"].upper(), 30)), (0, b""))
        after = [u for u in self.users() if u["CardNo"] == user["CardNo"]][0]
        self.assertEqual(after["LeftSession"], before + 30)
        for name, body, status, text in [
            ("nobody", extend_body("nobody", 30), STATUS_NO_DATA, "该用户没有刷卡上机"),
            ("zero minutes", extend_body(user["LogonName"], 0), STATUS_BAD_PACKET, "续时分钟数不正确"),
            ("two days", extend_body(user["LogonName"], 2881), STATUS_BAD_PACKET, "续时分钟数不正确"),
        ]:
            with self.subTest(name):
                got, data = self.send(cd.EXTEND, body)
                self.assertEqual((hex(got), len(data), field_text(data[36:100])), (hex(status), 100, text))
        self.assertEqual(self.send(cd.EXTEND, extend_body("x", 1)[:99])[0], STATUS_BAD_PACKET)

    def test_registration_by_computer_name(self):
        status, data = self.send(cd.REGISTER, register_body("entrance-a"))
        self.assertEqual((status, len(data)), (0, cd.REGRECORD_SIZE))
        term_id, kind = struct.unpack_from("<2i", data)
        self.assertEqual((term_id, kind), (1, 1))
        self.assertEqual(field_text(data[64:1660]), "电子阅览室一 电子阅览室二")
        year, month = struct.unpack_from("<2H", data, 1660)
        self.assertGreaterEqual(year, 2024)
        self.assertTrue(1 <= month <= 12)
        self.assert_cases([
            # The terminals' own registration answers: it needs no administrator.
            ("unknown computer", cd.REGISTER, register_body("NOBODY"), terminal.STATUS_NOT_REGISTERED),
            ("short", cd.REGISTER, register_body("ENTRANCE-A")[:55], STATUS_BAD_PACKET),
            ("not logged on", cd.REGISTER, register_body("ENTRANCE-A"), 0, None),
        ])


class RegistrationFallback(unittest.TestCase):
    def test_an_area_of_its_own_replaces_it(self):
        handlers.load_areas()
        if handlers.REGISTRY[cd.REGISTER] is not cd.register_terminal:
            self.skipTest("an area answers the registration itself")
        self.addCleanup(handlers.REGISTRY.__setitem__, cd.REGISTER, cd.register_terminal)

        def own(req):
            return handlers.Reply(0)

        handlers.handler(cd.REGISTER)(own)
        self.assertIs(handlers.REGISTRY[cd.REGISTER], own)
        with self.assertRaises(RuntimeError):
            handlers.handler(cd.REGISTER)(lambda req: None)


class CardUserPushes(unittest.TestCase):
    def test_the_other_console_hears_of_a_force_off(self):
        db = Database()
        demo.fill(db)
        server = SimServer("127.0.0.1", 0, db, ack_wait_ms=100).start()
        self.addCleanup(server.stop)
        writer, other = Peer(server.port), Peer(server.port)
        for p in (writer, other):
            self.addCleanup(p.close)
        self.assertEqual(logon_over(writer, "admin"), 0)
        self.assertEqual(logon_over(other, "teacher"), 0)
        record = bytes(db.query("SELECT Record FROM tblCardUser ORDER BY CardNo LIMIT 1")[0]["Record"])
        _, _, msg = writer.request(cd.FORCE_OFF, record)
        self.assertEqual(msg.code, 0)
        _, _, push = other.next_message()
        self.assertEqual((push.code, push.data), (cd.FORCE_OFF, record))


if __name__ == "__main__":
    unittest.main()
