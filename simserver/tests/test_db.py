import os
import tempfile
import unittest

from simserver import demo, handlers
from simserver.db import Database


class DatabaseAndDemo(unittest.TestCase):
    def test_file_database_has_base_and_area_tables(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "sim.db")
            db = Database(path)
            self.assertIn("sim_meta", db.tables())
            db.execute("INSERT INTO sim_meta(key, value) VALUES (?, ?)", ("k", "v'); DROP TABLE sim_meta; --"))
            db.close()
            again = Database(path)
            self.assertEqual(again.query("SELECT value FROM sim_meta WHERE key = ?", ("k",))[0]["value"],
                             "v'); DROP TABLE sim_meta; --")
            again.close()

    def test_transaction_rolls_back(self):
        db = Database()
        with self.assertRaises(RuntimeError):
            with db.transaction():
                db.execute("INSERT INTO sim_meta(key, value) VALUES ('a', 'b')")
                raise RuntimeError("stop")
        self.assertEqual(db.query("SELECT COUNT(*) AS n FROM sim_meta")[0]["n"], 0)

    def test_demo_fill_marks_the_database(self):
        db = Database()
        demo.fill(db)
        self.assertEqual(db.query("SELECT value FROM sim_meta WHERE key = 'demo'")[0]["value"], "1")

    def test_demo_addresses_are_loopback(self):
        addresses = {demo.loopback_address(i) for i in range(1, 2000)}
        self.assertEqual(len(addresses), 1999)
        for a in addresses:
            self.assertEqual(demo.require_loopback(a), a)
        self.assertEqual(demo.require_loopback(0x7F000001), "127.0.0.1")
        for bad in ("192.168.0.1", "10.1.2.3", 0xC0A80001, "0.0.0.0"):
            with self.subTest(bad=bad), self.assertRaises(ValueError):
                demo.require_loopback(bad)

    def test_every_area_loads(self):
        handlers.load_areas()
        for area in handlers.AREAS:
            self.assertIn(f"simserver.handlers.{area}", {fn.__module__ for fn in handlers.REGISTRY.values()})


if __name__ == "__main__":
    unittest.main()
