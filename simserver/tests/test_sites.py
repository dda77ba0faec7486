import time
import unittest

from simserver import kels
from simserver.handlers import sites as st
from simserver.handlers.common import STATUS_BAD_PACKET, STATUS_NO_DATA, STATUS_REFUSED
from simserver.tests.areas import AreaCase

T = kels.RECORD_TYPES


def station(*values) -> bytes:
    return T["KELSTATION"].new(*values).pack()


class Sites(AreaCase):
    def collection(self, code, arg, type_name, who=(1, "admin")):
        status, data = self.send(code, arg, who)
        self.assertEqual(status, 0)
        n, records = kels.unpack_collection(T[type_name].kinds, data)
        self.assertEqual(n, len(data))
        return records

    def test_list_save_delete(self):
        sites = self.collection(st.GET_SITES, T["SITELISTQUERY"].new(0).pack(), "KELSTATION")
        self.assertEqual([r[0].get() for r in sites], [3, 4, 1001, 1002])
        self.assertEqual(sites[0][2].text_of(), "127.0.0.2")
        status, data = self.send(st.SAVE_SITE, station(1007, "新阅览室", "", 6, "", 2, 1))
        self.assertEqual(status, 0)
        self.assertEqual(kels.unpack_record(T["KELSTATION"].kinds, data)[1].text_of(), "新阅览室")
        self.assert_cases([
            ("no name", st.SAVE_SITE, station(1008, None, "", 6, "", 2), STATUS_BAD_PACKET),
            ("kind 3", st.SAVE_SITE, station(1008, "x", "", 6, "", 3), STATUS_BAD_PACKET),
            ("not a record", st.SAVE_SITE, b"KelS", STATUS_BAD_PACKET),
            ("delete", st.DELETE_SITE, station(1007), 0),
            ("delete again", st.DELETE_SITE, station(1007), STATUS_NO_DATA),
            ("not logged on", st.GET_SITES, T["SITELISTQUERY"].new(0).pack(), STATUS_REFUSED, None),
        ])
        status, data = self.send(st.DELETE_SITE, station(1007))
        err = kels.unpack_record(T["KelCommError"].kinds, data)
        self.assertEqual((status, err[1].text_of()), (STATUS_NO_DATA, "no such site"))

    def test_branch_query_and_pcs_need_no_logon(self):
        sites = self.collection(st.BRANCH_SITES, T["KELIDQUERY"].new(0, 1).pack(), "KELSTATION", who=None)
        self.assertEqual([r[0].get() for r in sites], [1001, 1002])
        pcs = self.collection(st.SITE_PCS, T["KELIDQUERY"].new(0, 1001).pack(), "STAPCINFO", who=None)
        self.assertEqual([(p[2].get(), p[4].text_of()) for p in pcs], [(1, "PC01"), (2, "PC02"), (3, "PC03")])
        self.assertEqual(pcs[0][7].text_of(), "陈晨")

    def test_usage(self):
        day = int(time.strftime("%Y%m%d"))
        arg = T["SITEUSAGEQUERY"].new(day, day, 0, "", 1001).pack()
        self.assertEqual(len(self.collection(st.USAGE_RECORDS, arg, "STAUSERECORD")), 1)
        self.assertEqual(len(self.collection(st.WEB_VISITS, arg, "VISITWEBREC")), 1)
        self.assertEqual(self.collection(st.USAGE_STATS, arg, "STAUSESTAT")[0][3].get(), 1)
        status, data = self.send(st.UTILISATION, arg)
        self.assertEqual(status, 0)
        self.assertIsNotNone(kels.unpack_record(T["STAUTILISATION"].kinds, data))
        self.assert_cases([("reversed", st.USAGE_RECORDS, T["SITEUSAGEQUERY"].new(day, day - 1, 0, "", 0).pack(),
                            STATUS_BAD_PACKET)])

    def test_usage_search_kinds_bind_the_text(self):
        day = int(time.strftime("%Y%m%d"))

        def count(code, kind, text, name):
            arg = T["SITEUSAGEQUERY"].new(day, day, kind, text, 1001).pack()
            return len(self.collection(code, arg, name))

        cases = [
            (st.USAGE_RECORDS, 2, "陈晨", "STAUSERECORD", 1),
            (st.USAGE_RECORDS, 2, "x' OR '1'='1", "STAUSERECORD", 0),
            (st.USAGE_RECORDS, 3, "1", "STAUSERECORD", 1),
            (st.USAGE_RECORDS, 3, "not a number", "STAUSERECORD", 0),
            (st.USAGE_RECORDS, 6, "Y001_01", "STAUSERECORD", 1),
            (st.WEB_VISITS, 5, "example", "VISITWEBREC", 1),
            (st.WEB_VISITS, 5, "%", "VISITWEBREC", 0),
            (st.WEB_VISITS, 4, "1", "VISITWEBREC", 1),
            (st.WEB_VISITS, 1, "330100200001011234", "VISITWEBREC", 1),
        ]
        for code, kind, text, name, want in cases:
            with self.subTest(kind=kind, text=text):
                self.assertEqual(count(code, kind, text, name), want)

    def test_usage_stats_sum_the_use_records_per_day(self):
        noon = time.mktime(time.strptime(time.strftime("%Y%m%d"), "%Y%m%d")) + 12 * 3600

        def back(days):
            return int(time.strftime("%Y%m%d", time.localtime(noon - days * 86400)))

        def stats(first, last, site=1001):
            arg = T["SITEUSAGEQUERY"].new(back(first), back(last), None, None, site).pack()
            return [[f.get() for f in r] for r in self.collection(st.USAGE_STATS, arg, "STAUSESTAT")]

        # Site, day, distinct cards, uses, seconds; the day without uses has no record.
        self.assertEqual(stats(4, 1), [[1001, back(4), 1, 2, 2400], [1001, back(2), 1, 1, 7200],
                                       [1001, back(1), 2, 3, 8100]])
        self.assertEqual(stats(4, 1, site=1002), [])
        # A use that ends before it starts counts, with no time.
        start = int(noon) - 4 * 86400
        self.db.execute("INSERT INTO STAUSERECORD VALUES (?,?,?,?,?,?,?,?)",
                        (1001, "330100200001010000", "倒序", 0, 3, start, start - 60, "Y001_03"))
        self.assertEqual(stats(4, 4), [[1001, back(4), 2, 3, 2400]])
        self.assert_cases([("not logged on", st.USAGE_STATS, T["SITEUSAGEQUERY"].new(back(1), back(1), None, None,
                                                                                    1001).pack(), STATUS_REFUSED,
                            None)])


if __name__ == "__main__":
    unittest.main()
