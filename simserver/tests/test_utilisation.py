from simserver import kels
from simserver.handlers import sites as st
from simserver.handlers.common import STATUS_BAD_PACKET, STATUS_REFUSED
from simserver.tests.areas import AreaCase

T = kels.RECORD_TYPES
KNOWN_DAY = 20241001


class Utilisation(AreaCase):
    def day(self, day, site):
        status, data = self.send(st.UTILISATION, T["SITEUSAGEQUERY"].new(day, day, 0, "", site).pack())
        self.assertEqual(status, 0)
        rec = kels.unpack_record(T["STAUTILISATION"].kinds, data)
        return rec[0].get(), [rec[3 + m].get() for m in range(1440)]

    def test_known_day_of_the_demo_room(self):
        pcs, minutes = self.day(KNOWN_DAY, 1002)
        self.assertEqual(pcs, 20)
        self.assertEqual(sum(minutes[9 * 60:10 * 60]), 600)  # 50 % of the hour
        self.assertEqual(set(minutes[10 * 60:11 * 60]), {20})
        self.assertEqual(minutes[7 * 60 + 59], 0)
        # The use from 23:30 past midnight counts on its first day only.
        self.assertEqual(set(minutes[23 * 60 + 30:]), {1})
        self.assertEqual(sum(self.day(KNOWN_DAY + 1, 1002)[1]), 30)
        # Another room's uses are not counted.
        self.assertEqual(sum(self.day(KNOWN_DAY, 1001)[1]), 0)

    def test_a_pc_counts_once_a_minute(self):
        start = st._day_seconds(20240301)
        for begin, end in ((8 * 3600, 9 * 3600), (8 * 3600 + 1800, 9 * 3600 + 1800), (8 * 3600 + 10, 8 * 3600 + 20)):
            self.db.execute("INSERT INTO STAUSERECORD VALUES (?,?,?,?,?,?,?,?)",
                            (1001, "", "", 0, 7, start + begin, start + end, "PC07"))
        pcs, minutes = self.day(20240301, 1001)
        self.assertEqual(pcs, 3)
        self.assertEqual((minutes[8 * 60 + 40], minutes[9 * 60 + 29], minutes[9 * 60 + 30]), (1, 1, 0))

    def test_a_site_without_pcs_leaves_the_count_unset(self):
        status, data = self.send(st.UTILISATION, T["SITEUSAGEQUERY"].new(KNOWN_DAY, KNOWN_DAY, 0, "", 1009).pack())
        self.assertEqual(status, 0)
        self.assertFalse(kels.unpack_record(T["STAUTILISATION"].kinds, data)[0].present)

    def test_refusals(self):
        arg = T["SITEUSAGEQUERY"].new(KNOWN_DAY, KNOWN_DAY, 0, "", 1002).pack()
        self.assert_cases([
            ("not logged on", st.UTILISATION, arg, STATUS_REFUSED, None),
            ("not a record", st.UTILISATION, b"KelS", STATUS_BAD_PACKET),
        ])
