import unittest

from simserver import demo, sqlquery
from simserver.db import Database


class ReadOnlyQueries(unittest.TestCase):
    def setUp(self):
        self.db = Database()
        demo.fill(self.db)

    def test_permitted_reads(self):
        cases = [
            ("SELECT * FROM tblPopedom WHERE AdminID=2", 5),
            ("select count(*) from TBLPOPEDOM where Kind = 259", 2),
            ("SELECT * FROM tblPopedom WHERE AdminID IN (SELECT AdminID FROM tblPopedom WHERE Kind=12)", 5),
        ]
        for text, rows in cases:
            with self.subTest(text):
                result = sqlquery.run_readonly(self.db, text, ["tblPopedom"])
                self.assertEqual(result[0][0] if "count" in text else len(result), rows)

    def test_refused_texts(self):
        cases = [
            "DELETE FROM tblPopedom",
            "UPDATE tblPopedom SET Right1 = 1",
            "INSERT INTO tblPopedom VALUES (1, 1, 1, 1, 1, 1)",
            "DROP TABLE tblPopedom",
            "PRAGMA table_info(tblAdmin)",
            "ATTACH DATABASE '/tmp/x.db' AS x",
            "SELECT * FROM tblAdmin",
            "SELECT * FROM sqlite_master",
            "SELECT * FROM tblPopedom WHERE AdminID = (SELECT AdminID FROM tblAdmin LIMIT 1)",
            "SELECT * FROM tblPopedom; DELETE FROM tblPopedom",
            "SELECT load_extension('x')",
            "SELECT randomblob(1000000000)",
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c",
            "SELECT * FROM tblPopedom a, tblPopedom b, tblPopedom c, tblPopedom d, tblPopedom e, tblPopedom f,"
            " tblPopedom g, tblPopedom h, tblPopedom i, tblPopedom j",
            "SELEC nonsense",
        ]
        for text in cases:
            with self.subTest(text), self.assertRaises(sqlquery.QueryRefused):
                sqlquery.run_readonly(self.db, text, ["tblPopedom"])
        self.assertEqual(len(self.db.query("SELECT * FROM tblPopedom")), 5)
        # The connection is writable again afterwards.
        self.db.execute("INSERT INTO sim_meta(key, value) VALUES ('after', 'ok')")

    def test_wire_text(self):
        self.assertEqual(sqlquery.decode_sql("SELECT '机房'".encode("gbk") + b"\0"), "SELECT '机房'")
        for bad in (b"", b"SELECT 1", b"SELECT 1\0\0", b"SEL\0ECT 1\0", b"\xff\xff\0",
                    b"S" * (sqlquery.MAX_SQL_BYTES + 1) + b"\0"):
            with self.subTest(bad=bad[:20]), self.assertRaises(sqlquery.QueryRefused):
                sqlquery.decode_sql(bad)


if __name__ == "__main__":
    unittest.main()
