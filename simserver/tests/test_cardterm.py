import ipaddress
import unittest

from simserver.handlers import cardterm as ct
from simserver.handlers.common import STATUS_BAD_PACKET, STATUS_EMPTY, STATUS_EXISTS, STATUS_NO_DATA, STATUS_REFUSED
from simserver.tests.areas import PLAIN, AreaCase, delete_body


def terminal(**fields) -> bytes:
    values = dict(TermType=1, FeeCoef=100, ComputerName="ENTRANCE-C", Rooms="1,3,", SiteID=0,
                  IP=int(ipaddress.IPv4Address("127.0.0.9")))
    values.update(fields)
    return ct.CARDTERMREC.pack(values)


class Terminals(AreaCase):
    def test_list_holds_loopback_terminals(self):
        count, data = self.send(ct.LIST_TERMINALS, b"", PLAIN)
        records = ct.CARDTERMREC.unpack_many(data, count)
        self.assertEqual(count, 4)
        for r in records:
            self.assertTrue(r["IP"] == 0 or ipaddress.IPv4Address(r["IP"]).is_loopback, r["ComputerName"])

    def test_create_modify_delete(self):
        status, data = self.send(ct.CREATE_TERMINAL, terminal(Reserved3=b"terminal's own"))
        self.assertEqual(status, 0)
        created = ct.CARDTERMREC.unpack(data)
        self.assertEqual((created["TermID"], created["Rooms"], created["Reserved3"][:14]), (5, "1,3,", b"terminal's own"))
        self.assert_cases([
            ("taken name, other case", ct.CREATE_TERMINAL, terminal(ComputerName="entrance-a"), STATUS_EXISTS),
            ("blank name", ct.CREATE_TERMINAL, terminal(ComputerName="   "), STATUS_EMPTY),
            ("type 3", ct.CREATE_TERMINAL, terminal(TermType=3), STATUS_BAD_PACKET),
            ("rooms text", ct.CREATE_TERMINAL, terminal(Rooms="1;DROP"), STATUS_BAD_PACKET),
            ("address off this computer", ct.CREATE_TERMINAL, terminal(IP=0xC0A80001), STATUS_BAD_PACKET),
            ("plain administrator", ct.CREATE_TERMINAL, terminal(ComputerName="X"), STATUS_REFUSED, PLAIN),
            ("short", ct.CREATE_TERMINAL, terminal()[:1655], STATUS_BAD_PACKET),
            ("modify name and rooms", ct.MODIFY_TERMINAL,
             terminal(TermID=5, ComputerName="ENTRANCE-D", Rooms="3,1,", TermType=2, FeeCoef=300), 0),
            ("modify to a taken name", ct.MODIFY_TERMINAL, terminal(TermID=5, ComputerName="POWER-1"), STATUS_EXISTS),
            ("modify unknown", ct.MODIFY_TERMINAL, terminal(TermID=77), STATUS_NO_DATA),
            ("delete, other operator", ct.DELETE_TERMINAL, delete_body(1, "teacher"), STATUS_REFUSED),
            ("delete", ct.DELETE_TERMINAL, delete_body(1, "admin"), 0),
            ("delete again", ct.DELETE_TERMINAL, delete_body(1, "admin"), STATUS_NO_DATA),
        ])
        # A modification changes the name and the rooms only.
        self.assertEqual(self.rows("SELECT ComputerName, Rooms, TermType, FeeCoef FROM tblCardTerm WHERE TermID = 5"),
                         [("ENTRANCE-D", "3,1,", 1, 100)])
        self.assertEqual(len(self.rows("SELECT * FROM tblCardTerm")), 4)

    def test_swipe_login_without_accounts(self):
        record = bytes(range(256)) * 4 + bytes(168)
        self.assertEqual(self.send(ct.SWIPE_LOGIN, record), (ct.STATUS_NO_USER, record))
        self.assertEqual(self.send(ct.SWIPE_LOGIN, record[:-1])[0], STATUS_BAD_PACKET)
        self.assertEqual(self.send(ct.SWIPE_LOGIN, record, None)[0], STATUS_REFUSED)


if __name__ == "__main__":
    unittest.main()
