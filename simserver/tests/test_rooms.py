import struct
import unittest

from simserver import demo
from simserver.db import Database
from simserver.handlers import rooms
from simserver.handlers.common import (
    STATUS_BAD_PACKET, STATUS_EMPTY, STATUS_EXISTS, STATUS_NO_DATA, STATUS_REFUSED)
from simserver.records import gbk_field
from simserver.server import SimServer
from simserver.tests.areas import PLAIN, SUPER, AreaCase, delete_body, logon_over
from simserver.tests.peer import Peer


# Records built by hand from their byte offsets, so that a layout error in the
# simulator shows here.
def room(room_id=0, number=0, name="", state=0, note="") -> bytes:
    b = bytearray(392)
    struct.pack_into("<ii", b, 0, room_id, number)
    b[8:40] = gbk_field(name, 32)
    struct.pack_into("<I", b, 40, state)
    b[104:136] = gbk_field(note, 32)
    b[300] = 0x5A  # a byte without a meaning, carried unchanged
    return bytes(b)


def machine(machine_id=0, number=1, name="", room_id=1, flags=0, ip=0x7F000001, user="") -> bytes:
    b = bytearray(548)
    struct.pack_into("<iiiI", b, 0, 0, machine_id, number, ip)
    b[16:48] = gbk_field(name, 32)
    b[48:64] = gbk_field("001122334455", 16)
    struct.pack_into("<iI", b, 64, room_id, flags)
    b[80:112] = gbk_field(user, 32)
    return bytes(b)


def flags_of(data: bytes) -> int:
    return struct.unpack_from("<I", data, 68)[0]


class Layouts(unittest.TestCase):
    def test_offsets_of_the_records(self):
        cases = [
            (rooms.WRENPCROOM, {"RoomName": 8, "State": 40, "SiteID": 48, "DoorMode": 68, "Description": 104}),
            (rooms.ROOKMACHINE, {"IP": 12, "MachineName": 16, "Mac": 48, "RoomID": 64, "Flags": 68,
                                 "LogonName": 80, "Identity": 176, "FeeCoef": 212, "NetMode": 224,
                                 "Description": 260}),
            (rooms.HWINVENTORY, {"MemoryMB": 32, "Partitions": 36, "Video": 44, "Cpu": 188, "NetCard": 252,
                                 "Version": 384, "PartitionTable": 516, "UpdateTime": 636}),
            (rooms.ROLLCALLREC, {"ClassName": 92, "RoomName": 156, "Teacher": 188, "Course": 220,
                                 "LessonStart": 288, "LogonTime": 304, "Flags": 308, "Operator": 312}),
        ]
        for layout, offsets in cases:
            for name, offset in offsets.items():
                with self.subTest(f"{layout.name}.{name}"):
                    self.assertEqual(layout.offset(name), offset)


class RoomsAndMachines(AreaCase):
    def test_lists(self):
        status, data = self.send(rooms.GET_ROOMS)
        self.assertEqual((status, len(data)), (3, 3 * 392))
        status, data = self.send(rooms.GET_MACHINES, struct.pack("<iii", 0, 0, 0))
        self.assertEqual(len(data), status * 548)
        self.assertGreaterEqual(status, 50)
        for i in range(status):
            ip = struct.unpack_from("<I", data, i * 548 + 12)[0]
            self.assertEqual(ip >> 24, 127)
        status, data = self.send(rooms.GET_MACHINES, struct.pack("<iii", 2, 0, 0))
        self.assertEqual({struct.unpack_from("<i", data, i * 548 + 64)[0] for i in range(status)}, {2})
        self.assertEqual(self.send(rooms.GET_ROOMS, b"", None)[0], STATUS_REFUSED)

    def test_room_cases(self):
        self.assert_cases([
            ("new room", rooms.CREATE_ROOM, room(0, 301, "新机房"), 0),
            ("name taken", rooms.CREATE_ROOM, room(0, 302, "新机房"), STATUS_EXISTS),
            ("number taken", rooms.CREATE_ROOM, room(0, 301, "另一个"), STATUS_EXISTS),
            ("empty name", rooms.CREATE_ROOM, room(0, 303, " "), STATUS_EMPTY),
            ("short", rooms.CREATE_ROOM, room(0, 304, "x")[:391], STATUS_BAD_PACKET),
            ("change to a taken name", rooms.CHANGE_ROOM, room(1, 101, "电子阅览室二"), STATUS_REFUSED),
            ("change unknown", rooms.CHANGE_ROOM, room(99, 999, "无"), STATUS_NO_DATA),
            ("delete by another name", rooms.DELETE_ROOM, delete_body(3, "teacher"), STATUS_REFUSED),
            ("delete unknown", rooms.DELETE_ROOM, delete_body(99, "admin"), STATUS_NO_DATA),
            ("delete", rooms.DELETE_ROOM, delete_body(3, "admin"), 0),
        ])
        status, data = self.send(rooms.CREATE_ROOM, room(0, 305, "再一个"))
        self.assertEqual((status, len(data)), (0, 392))
        new_id = struct.unpack_from("<i", data)[0]
        self.assertEqual(data[300], 0x5A)
        self.assertNotIn(new_id, (0, 1, 2))
        self.assertEqual(self.rows("SELECT COUNT(*) FROM tblMachine WHERE RoomID = 3"), [(0,)])

    def test_machine_cases(self):
        self.assert_cases([
            ("new", rooms.CREATE_MACHINE, machine(0, 30, "PCNEW"), 0),
            ("name taken in the room", rooms.CREATE_MACHINE, machine(0, 31, "pcnew"), STATUS_EXISTS),
            ("same name elsewhere", rooms.CREATE_MACHINE, machine(0, 31, "PCNEW", room_id=2), 0),
            ("number 1024", rooms.CREATE_MACHINE, machine(0, 1024, "PCBIG"), STATUS_BAD_PACKET),
            ("unknown room", rooms.CREATE_MACHINE, machine(0, 1, "PCX", room_id=77), STATUS_NO_DATA),
            ("change to a taken name", rooms.CHANGE_MACHINE, machine(1, 1, "PC102"), STATUS_REFUSED),
            ("change unknown", rooms.CHANGE_MACHINE, machine(999, 1, "PCY"), STATUS_NO_DATA),
            ("delete unknown", rooms.DELETE_MACHINE, delete_body(999, "admin"), STATUS_NO_DATA),
            ("delete", rooms.DELETE_MACHINE, delete_body(2, "admin"), 0),
        ])

    def test_flags_and_commands_are_recorded(self):
        self.db.execute("DELETE FROM tblRemoteCommand")
        _, before = self.send(rooms.GET_MACHINES, struct.pack("<iii", 1, 0, 0))
        mid = struct.unpack_from("<i", before, 4)[0]
        flags = flags_of(before[:548])
        self.assertEqual(self.send(rooms.SET_FLAGS, struct.pack("<ii", mid, 0x2001))[0], 0)
        self.assertEqual(self.send(rooms.SET_FLAGS, struct.pack("<ii", mid, -2))[0], 0)
        self.assertEqual(self.send(rooms.SET_FLAGS, struct.pack("<ii", 999, 1))[0], STATUS_NO_DATA)
        self.assertEqual(flags_of(rooms.machine_bytes(self.db, mid)), (flags | 0x2001) & ~1)
        body = struct.pack("<ii", mid, 5) + gbk_field("admin", 32)
        self.assertEqual(self.send(rooms.REMOTE_COMMAND, body)[0], 0)
        self.assertTrue(flags_of(rooms.machine_bytes(self.db, mid)) & 0x8)
        self.send(rooms.REMOTE_COMMAND, struct.pack("<ii", mid, 2048) + gbk_field("D:", 32))
        self.assertEqual(rooms.recorded_commands(self.db), [
            (rooms.SET_FLAGS, mid, 0x2001, ""), (rooms.SET_FLAGS, mid, -2, ""), (rooms.REMOTE_COMMAND, mid, 5, "admin"),
            (rooms.REMOTE_COMMAND, mid, 2048, "D:")])

    def test_open_close_and_door(self):
        self.assert_cases([
            ("close", rooms.OPEN_ROOM, struct.pack("<ii", 1, 1) + gbk_field("admin", 32), 0),
            ("value 2", rooms.OPEN_ROOM, struct.pack("<ii", 1, 2) + gbk_field("admin", 32), STATUS_BAD_PACKET),
            ("door", rooms.OPEN_DOOR, struct.pack("<i", 2) + bytes(64), 0),
            ("door of no room", rooms.OPEN_DOOR, struct.pack("<i", 9) + bytes(64), STATUS_NO_DATA),
        ])
        self.assertEqual(self.rows("SELECT State FROM tblRoom WHERE RoomID = 1"), [(1,)])
        self.assertEqual(self.rows("SELECT State & 2 FROM tblRoom WHERE RoomID = 2"), [(2,)])

    def test_inventory_and_attendance(self):
        status, data = self.send(rooms.INVENTORY, machine(-1, room_id=1))
        self.assertEqual(len(data), status * 640)
        self.assertGreater(status, 0)
        self.assertEqual(struct.unpack_from("<I", data, 36)[0], 2)
        status, data = self.send(rooms.GET_ATTENDANCE)
        self.assertEqual(len(data), status * 364)
        self.assertEqual(len({struct.unpack_from("<i", data, i * 364)[0] for i in range(status)}), 2)
        rec = bytearray(data[:364])
        struct.pack_into("<I", rec, 308, 0x4)
        rec[312:344] = gbk_field("admin", 32)
        self.assertEqual(self.send(rooms.CHANGE_ATTENDANCE, bytes(rec))[0], 0)
        struct.pack_into("<I", rec, 308, 0x100)
        self.assertEqual(self.send(rooms.CHANGE_ATTENDANCE, bytes(rec))[0], STATUS_BAD_PACKET)
        self.assertEqual(struct.unpack_from("<I", self.send(rooms.GET_ATTENDANCE)[1], 308)[0], 0x4)

    def test_demo_tick_changes_a_machine_and_says_so(self):
        import random
        pushes = rooms.demo_tick(self.db, random.Random(1))
        code, data = pushes[0]
        self.assertEqual((code, len(data)), (rooms.MACHINE_PUSH, 548))
        mid = struct.unpack_from("<i", data, 4)[0]
        self.assertEqual(rooms.machine_bytes(self.db, mid), data)


class MachinePush(unittest.TestCase):
    def test_every_logged_on_console_hears_of_a_change(self):
        db = Database()
        demo.fill(db)
        db.execute("DELETE FROM sim_meta WHERE key = 'demo'")  # no ticker: only the change below
        server = SimServer("127.0.0.1", 0, db, ack_wait_ms=100).start()
        self.addCleanup(server.stop)
        changer, other, stranger = Peer(server.port), Peer(server.port), Peer(server.port)
        for p in (changer, other, stranger):
            self.addCleanup(p.close)
        self.assertEqual(logon_over(changer, "admin"), 0)
        self.assertEqual(logon_over(other, "teacher"), 0)
        _, _, msg = changer.request(rooms.SET_FLAGS, struct.pack("<ii", 3, 0x10))
        self.assertEqual(msg.code, 0)
        for p in (changer, other):
            _, _, push = p.next_message()
            self.assertEqual((push.code, len(push.data), struct.unpack_from("<i", push.data, 4)[0]),
                             (rooms.MACHINE_PUSH, 548, 3))
            self.assertTrue(flags_of(push.data) & 0x10)
        with self.assertRaises(Exception):
            stranger.next_message(timeout=0.3)


if __name__ == "__main__":
    unittest.main()


class ReservationsInForce(AreaCase):
    """0x220107 moves the end of a room's reservation in force, 0x220108 ends it."""

    def setUp(self):
        super().setUp()
        import datetime
        self.day = datetime.datetime(2026, 3, 2, 10, 0)  # a Monday, 10:00 local time
        self.clock = rooms.clock
        rooms.clock = lambda: self.day.timestamp()
        self.addCleanup(setattr, rooms, "clock", self.clock)
        number = self.rows("SELECT RoomNo FROM tblRoom WHERE RoomID = 1")[0][0]
        other = self.rows("SELECT RoomNo FROM tblRoom WHERE RoomID = 2")[0][0]
        self.db.execute("DELETE FROM tblPrecontract WHERE PreDate = 20260302")
        for pre_id, series, begin, end in ((9001, f"{number}", 9 * 60 + 30, 10 * 60 + 30),
                                           (9002, f"{other}", 9 * 60, 11 * 60),
                                           (9003, f"{number}", 11 * 60, 12 * 60)):
            self.db.execute("INSERT INTO tblPrecontract(PreID, ClassID, PreDate, BeginTime, EndTime, BeginSec, EndSec,"
                            " AdminID, Kind, Flags, PCNo) VALUES (?, 1, 20260302, ?, ?, 24, 24, 1, 1, 0, ?)",
                            (pre_id, begin, end, series))

    def at(self, hour, minute, day=2):
        import datetime
        return int(datetime.datetime(2026, 3, day, hour, minute).timestamp())

    def end_of(self, pre_id):
        return self.rows("SELECT EndTime FROM tblPrecontract WHERE PreID = ?", (pre_id,))

    def test_changing_the_end(self):
        change = rooms.CHANGE_RESERVATION_END
        self.assert_cases([
            ("another room's reservation", change, struct.pack("<iii", 1, 9002, self.at(10, 45)), STATUS_NO_DATA),
            ("not in force", change, struct.pack("<iii", 1, 9003, self.at(12, 30)), STATUS_NO_DATA),
            ("no such reservation", change, struct.pack("<iii", 1, 8888, self.at(10, 45)), STATUS_NO_DATA),
            ("before its begin", change, struct.pack("<iii", 1, 9001, self.at(9, 0)), STATUS_BAD_PACKET),
            ("another day", change, struct.pack("<iii", 1, 9001, self.at(10, 45, day=3)), STATUS_BAD_PACKET),
            ("into the next reservation", change, struct.pack("<iii", 1, 9001, self.at(11, 30)), 0x1000018),
            ("short", change, struct.pack("<ii", 1, 9001), STATUS_BAD_PACKET),
            ("no reservation right", change, struct.pack("<iii", 1, 9001, self.at(10, 45)), STATUS_REFUSED,
             (3, "site1")),
        ])
        self.assertEqual(self.end_of(9001), [(10 * 60 + 30,)])
        self.assertEqual(self.send(change, struct.pack("<iii", 1, 9001, self.at(10, 50)))[0], 0)
        self.assertEqual(self.end_of(9001), [(10 * 60 + 50,)])

    def test_cancelling_the_reservation_in_force(self):
        cancel = rooms.CANCEL_RESERVATION
        self.assertEqual(self.send(cancel, struct.pack("<i", 1), (3, "site1"))[0], STATUS_REFUSED)
        self.assertEqual(self.end_of(9001), [(10 * 60 + 30,)])
        self.assertEqual(self.send(cancel, struct.pack("<i", 1))[0], 0)
        self.assertEqual(self.end_of(9001), [(10 * 60,)])  # ends now
        self.assertEqual(self.end_of(9003), [(12 * 60,)])  # the later one stays
        self.assertEqual(self.end_of(9002), [(11 * 60,)])  # and the other room's
        self.assertEqual(self.send(cancel, struct.pack("<i", 1))[0], STATUS_NO_DATA)  # none in force now
        # In its first minute a cancelled reservation goes whole: no row that ends as it begins.
        self.day = self.day.replace(hour=11)
        self.assertEqual(self.send(cancel, struct.pack("<i", 1))[0], 0)
        self.assertEqual(self.end_of(9003), [])
