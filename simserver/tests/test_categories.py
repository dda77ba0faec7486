import unittest

from simserver.handlers import categories as ca
from simserver.handlers.common import STATUS_BAD_PACKET, STATUS_EXISTS, STATUS_NO_DATA, STATUS_NUMBER_EXISTS
from simserver.tests.areas import AreaCase


def kind(number=5, name="机房五", note="") -> bytes:
    return ca.ROOMKIND.pack(Number=number, KindName=name, Note=note)


class RoomKinds(AreaCase):
    def test_create_change_delete(self):
        status, data = self.send(ca.CREATE_ROOM_KIND, kind())
        self.assertEqual(status, 0)
        self.assertEqual(ca.ROOMKIND.unpack(data)["KindName"], "机房五")
        self.assert_cases([
            ("number taken", ca.CREATE_ROOM_KIND, kind(), STATUS_NUMBER_EXISTS),
            ("name taken", ca.CREATE_ROOM_KIND, kind(6, "电子阅览室"), STATUS_EXISTS),
            ("number 0", ca.CREATE_ROOM_KIND, kind(0), STATUS_BAD_PACKET),
            ("short", ca.CREATE_ROOM_KIND, kind(7)[:60], STATUS_BAD_PACKET),
            ("change", ca.CHANGE_ROOM_KIND, kind(5, "机房五号", "新"), 0),
            ("rename to another's name", ca.CHANGE_ROOM_KIND, kind(5, "普通阅览室"), STATUS_EXISTS),
            ("change unknown", ca.CHANGE_ROOM_KIND, kind(9), STATUS_NO_DATA),
            ("delete by number", ca.DELETE_ROOM_KIND, ca.ROOMKIND.pack(Number=2), 0),
            ("delete again", ca.DELETE_ROOM_KIND, ca.ROOMKIND.pack(Number=2), STATUS_NO_DATA),
        ])
        self.assertEqual(self.rows("SELECT Number, KindName, Note FROM tblRoomKind ORDER BY Number"),
                         [(1, "电子阅览室", "对外开放"), (5, "机房五号", "新")])


if __name__ == "__main__":
    unittest.main()
