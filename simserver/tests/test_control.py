import struct
import unittest

from simserver import kels
from simserver.handlers import control
from simserver.handlers.common import STATUS_BAD_PACKET, STATUS_EMPTY, STATUS_NO_DATA, STATUS_REFUSED
from simserver.tests.areas import AreaCase

T = kels.RECORD_TYPES


def packed(type_name, *values) -> bytes:
    return T[type_name].new(*values).pack()


def records(type_name, data):
    n, recs = kels.unpack_collection(T[type_name].kinds, data)
    assert n == len(data), "collection does not fill the reply"
    return recs


def error_text(data) -> str:
    rec = kels.unpack_record(T["KelCommError"].kinds, data)
    return rec[1].text_of() if rec else ""


class ClientControl(AreaCase):
    def test_lists_of_the_demo(self):
        cases = [
            ("URL libraries", control.GET_LIBRARIES, packed("KELIDQUERY", 0, 1), "KELCTRLCLASS", 3),
            ("software libraries", control.GET_LIBRARIES, packed("KELIDQUERY", 0, 2), "KELCTRLCLASS", 2),
            ("URLs of library 1", control.GET_URLS, packed("KELLIBQUERY", 1, "1"), "KELCTRLURL", 3),
            ("all URLs", control.GET_URLS, packed("KELLIBQUERY", 0, ""), "KELCTRLURL", 6),
            ("members", control.GET_MEMBERS, packed("KELLIBQUERY", 0), "KELCTRLSW", 6),
            ("software", control.GET_SOFTWARE, packed("KELLIBQUERY", 0, ""), "KELSOFTWARE", 9),
            ("programs", control.GET_PROGRAMS, packed("KELLIBQUERY", 0), "KELPROGRAM", 9),
            ("machine software", control.GET_PC_SOFTWARE, packed("KELSWINFOQUERY", 1, None, None, "1"),
             "KELPCSWINFO", 6),
            ("columns", control.GET_COLUMNS, packed("KELNAVICLASSQUERY", 0), "KELRCNAVICLASS", 5),
            ("items", control.GET_ITEMS, packed("KELNAVIQUERY", 0), "KELRCNAVI", 6),
        ]
        for name, code, body, type_name, count in cases:
            with self.subTest(name):
                status, data = self.send(code, body)
                self.assertEqual(status, 0)
                self.assertEqual(len(records(type_name, data)), count)

    def test_room_software_counts_machines(self):
        status, data = self.send(control.GET_ROOM_SOFTWARE, packed("KELSWINFOQUERY", 1, None, None, "1"))
        self.assertEqual(status, 0)
        recs = records("KELROOMSWINFO", data)
        self.assertTrue(recs)
        self.assertTrue(all(r[16].get() > 0 for r in recs))
        self.assertEqual(recs[0][8].text_of(), "文字处理")

    def test_create_change_delete_and_carried_fields(self):
        new = T["KELCTRLCLASS"].new(None, 1, 2, "新闻网站", 0, 1, 99, 77, 88, "备注")
        status, data = self.send(control.SET_LIBRARY, new.pack())
        self.assertEqual(status, 0)
        stored = kels.unpack_record(T["KELCTRLCLASS"].kinds, data)
        self.assertEqual(stored[0].get(), 6)
        self.assertEqual((stored[7].get(), stored[8].get(), stored[9].text_of()), (77, 88, "备注"))
        url = T["KELCTRLURL"].new(None, None, None, None, 6, None, "news.example.cn", 80)
        status, data = self.send(control.SET_URL, url.pack())
        self.assertEqual(status, 0)
        self.assertEqual(kels.unpack_record(T["KELCTRLURL"].kinds, data)[11].text_of(), "admin")
        status, _ = self.send(control.DELETE_LIBRARY, packed("KELCTRLCLASS", 6, 1))
        self.assertEqual(status, 0)
        self.assertEqual(self.rows("SELECT COUNT(*) FROM tblCtrlUrl WHERE ClassID = 6"), [(0,)])

    def test_refusals_carry_an_error_record(self):
        cases = [
            ("empty name", control.SET_LIBRARY, packed("KELCTRLCLASS", None, 1, 1, " ", 0, 1), STATUS_EMPTY),
            ("level 6", control.SET_LIBRARY, packed("KELCTRLCLASS", None, 1, 6, "x", 0, 1), STATUS_BAD_PACKET),
            ("wrong type on delete", control.DELETE_LIBRARY, packed("KELCTRLCLASS", 1, 2), STATUS_NO_DATA),
            ("URL in a software library", control.SET_URL,
             packed("KELCTRLURL", None, None, None, None, 4, None, "a.cn", 80), STATUS_NO_DATA),
            ("port out of range", control.SET_URL,
             packed("KELCTRLURL", None, None, None, None, 1, None, "a.cn", 100000000), STATUS_BAD_PACKET),
            ("member twice", control.SET_MEMBER,
             packed("KELCTRLSW", None, 0, None, 0, 0, 4, 2, 1, "文字处理"), STATUS_REFUSED),
            ("item in a link column", control.SET_ITEM,
             packed("KELRCNAVI", 5, None, None, 1, "http://a", "导航"), STATUS_REFUSED),
            ("bad id text", control.GET_URLS, packed("KELLIBQUERY", 1, "1; DROP"), STATUS_BAD_PACKET),
            ("not a record", control.GET_LIBRARIES, b"KelS", STATUS_BAD_PACKET),
        ]
        for name, code, body, status in cases:
            with self.subTest(name):
                got, data = self.send(code, body)
                self.assertEqual(hex(got), hex(status))
                self.assertTrue(error_text(data))
        self.assertEqual(self.send(control.GET_LIBRARIES, packed("KELIDQUERY", 0, 1), who=None)[0], STATUS_REFUSED)

    def test_changes_need_the_client_control_right(self):
        """Library, URL, member, program, column and item changes need the
        管理客户机 right (kind 14); reading them does not."""
        from simserver.tests.areas import PLAIN
        changes = [
            ("library", control.SET_LIBRARY, packed("KELCTRLCLASS", None, 1, 2, "新闻网站", 0, 1, 99)),
            ("delete library", control.DELETE_LIBRARY, packed("KELCTRLCLASS", 2, 1)),
            ("URL", control.SET_URL, packed("KELCTRLURL", None, None, None, None, 1, None, "a.example.cn", 80)),
            ("delete URL", control.DELETE_URL, packed("KELCTRLURL", None, None, None, None, None, 1)),
            ("delete member", control.DELETE_MEMBER, packed("KELCTRLSW", 1)),
            ("delete item", control.DELETE_ITEM, packed("KELRCNAVI", None, None, 1)),
            ("delete column", control.DELETE_COLUMN, packed("KELRCNAVICLASS", 1)),
        ]
        for name, code, body in changes:
            with self.subTest(name):
                got, data = self.send(code, body, who=PLAIN)
                self.assertEqual(hex(got), hex(STATUS_REFUSED))
                self.assertTrue(error_text(data))
        self.assertEqual(self.rows("SELECT COUNT(*) FROM tblCtrlUrl WHERE UrlID = 1"), [(1,)])
        self.assertEqual(self.send(control.GET_LIBRARIES, packed("KELIDQUERY", 0, 1), who=PLAIN)[0], 0)
        # With the right the same administrator may.
        self.db.execute("INSERT INTO tblPopedom(AdminID, ObjectID, Kind, Right1, Right2, Right3)"
                        " VALUES (2, 0, 14, 1, 0, 0)")
        for name, code, body in changes:
            with self.subTest(name + " with the right"):
                self.assertEqual(hex(self.send(code, body, who=PLAIN)[0]), "0x0")

    def test_temporary_modes_are_recorded(self):
        block = struct.pack("<iiIii", 2, 1, 0x400 | 1, 2, 1729000000) + bytes(32)
        cases = [
            ("room, one library", control.TEMP_INTERNET_MODE, block, 0),
            ("machine", control.TEMP_SOFTWARE_MODE, struct.pack("<iiIii", 1, 3, 0x102, 3, 1729000100) + bytes(32), 0),
            ("short", control.TEMP_INTERNET_MODE, block[:48], STATUS_BAD_PACKET),
            ("no such room", control.TEMP_INTERNET_MODE, struct.pack("<iiIii", 2, 99, 0, 0, 0) + bytes(32),
             STATUS_NO_DATA),
        ]
        self.assert_cases(cases)
        self.assertEqual(self.rows("SELECT Code, TargetKind, TargetID, Mode, Value FROM tblTempMode ORDER BY Seq"),
                         [(0x2200C9, 2, 1, 0x401, 2), (0x2200CA, 1, 3, 0x102, 3)])
        # The machines carry the mode they were given: the room's at +224, machine 3's software at +236.
        from simserver.handlers import rooms
        room_machines = [r["MachineID"] for r in self.db.query("SELECT MachineID FROM tblMachine WHERE RoomID = 1")]
        self.assertTrue(room_machines)
        for machine_id in room_machines:
            record = rooms.machine_bytes(self.db, machine_id)
            self.assertEqual(struct.unpack_from("<Iii", record, 224), (0x401, 2, 1729000000))
        self.assertEqual(struct.unpack_from("<Iii", rooms.machine_bytes(self.db, 3), 236), (0x102, 3, 1729000100))
        self.assertEqual(self.send(control.TEMP_INTERNET_MODE, block, who=None)[0], STATUS_REFUSED)

    def test_program_icon_bytes_come_back_whole(self):
        status, data = self.send(control.GET_PROGRAMS, packed("KELLIBQUERY", 0))
        icon = records("KELPROGRAM", data)[0][13].get()
        self.assertEqual(icon[:4], b"\x00\x00\x01\x00")
        self.assertEqual(len(icon), 6 + 16 + 40 + 16 * 16 * 4 + 64)

    def test_a_user_message_record(self):
        data = control.add_user_message(self.db, 3, "s1", "你好", sent=1700000000)
        self.assertEqual(len(data), control.MESSAGE_SIZE)
        machine, message_id, read, sent = struct.unpack_from("<iiii", data)
        self.assertEqual((machine, read, sent), (3, 0, 1700000000))
        self.assertEqual(message_id, 3)  # after the two of the demo
        self.assertEqual(data[48:48 + 5], "你好".encode("gbk") + b"\x00")


if __name__ == "__main__":
    unittest.main()
