import unittest

from simserver import records
from simserver.handlers import logon
from simserver.records import INT32, UINT32, Layout, Raw, RecordError, Repeat, Sub, Text

PAIR = Layout("PAIR", 8, [("Seed", INT32), ("Password", INT32)])
SAMPLE = Layout("SAMPLE", 4 + 8 + 4 + 2 * 8 + 8, [
    ("Id", INT32), ("Name", Text(8)), ("Flags", UINT32), ("History", Repeat(PAIR, 2)), ("Kept", Raw(8)),
])


class GbkTexts(unittest.TestCase):
    def test_cut_at_a_character_boundary(self):
        cases = [
            ("abc", 8, b"abc"),
            ("机房", 4, "机房".encode("gbk")),
            ("机房", 3, "机".encode("gbk")),  # the second character would be split
            ("a机房", 4, "a机".encode("gbk")),
            ("a机房", 2, b"a"),
            ("机", 1, b""),
            ("", 5, b""),
        ]
        for text, limit, want in cases:
            with self.subTest(text=text, limit=limit):
                self.assertEqual(records.gbk_cut(text, limit), want)
                self.assertEqual(records.gbk_cut(text.encode("gbk"), limit), want)

    def test_field_keeps_its_terminator(self):
        self.assertEqual(records.gbk_field("机房管理", 8), "机房管".encode("gbk") + b"\0\0")
        self.assertEqual(records.gbk_field("x" * 40, 32), b"x" * 31 + b"\0")
        self.assertEqual(records.gbk_length("A机房"), 5)
        self.assertEqual(records.gbk_field("\U0001F600", 4), b"?\0\0\0")  # no GBK form

    def test_field_text(self):
        self.assertEqual(records.field_text("机房".encode("gbk") + b"\0junk"), "机房")
        for bad in (b"abc", b"\xff\xfe\0"):
            with self.subTest(bad=bad), self.assertRaises(RecordError):
                records.field_text(bad)
        self.assertEqual(records.field_text(b"abc", strict=False), "abc")


class Layouts(unittest.TestCase):
    def test_round_trip_and_offsets(self):
        values = {"Id": -3, "Name": "机房", "Flags": 0xFFFFFFFF, "History": [{"Seed": 5678, "Password": 1}],
                  "Kept": b"\x01\x02"}
        data = SAMPLE.pack(values)
        self.assertEqual(len(data), SAMPLE.size)
        self.assertEqual(SAMPLE.offset("Flags"), 12)
        self.assertEqual(data[4:12], "机房".encode("gbk") + b"\0\0\0\0")
        back = SAMPLE.unpack(data)
        self.assertEqual(back["History"], [{"Seed": 5678, "Password": 1}, {"Seed": 0, "Password": 0}])
        self.assertEqual(back["Kept"], b"\x01\x02" + bytes(6))
        self.assertEqual({k: back[k] for k in ("Id", "Name", "Flags")}, {"Id": -3, "Name": "机房", "Flags": 0xFFFFFFFF})

    def test_miscounted_layout_fails_when_made(self):
        with self.assertRaises(AssertionError):
            Layout("BAD", 12, [("A", INT32), ("B", Text(4))])
        with self.assertRaises(AssertionError):
            Layout("TWICE", 8, [("A", INT32), ("A", INT32)])

    def test_system_layouts_have_their_sizes(self):
        for layout, size in [(logon.VERSIONBLOCK, 572), (logon.LOGONREQUEST, 80), (logon.LOGOUTREQUEST, 64),
                             (logon.LOGONREPLY, 140), (logon.SYSTEMMODEBLOCK, 40)]:
            self.assertEqual(len(layout.pack()), size, layout.name)
        self.assertEqual(logon.LOGONREPLY.offset("Mode") + logon.SYSTEMMODEBLOCK.offset("ModeFlags"), 36)
        self.assertEqual(logon.LOGONREPLY.offset("Word72"), 72)

    def test_malformed_input(self):
        good = SAMPLE.pack({"Name": "ok"})
        no_zero = bytearray(good)
        no_zero[4:12] = b"12345678"
        not_gbk = bytearray(good)
        not_gbk[4:7] = b"\xff\xff\0"
        cases = [
            ("empty", b""),
            ("one byte short", good[:-1]),
            ("one byte long", good + b"\0"),
            ("text without its terminator", bytes(no_zero)),
            ("text not in GBK", bytes(not_gbk)),
        ]
        for name, data in cases:
            with self.subTest(name), self.assertRaises(RecordError):
                SAMPLE.unpack(data)
        self.assertEqual(SAMPLE.unpack(bytes(no_zero), strict=False)["Name"], "12345678")

    def test_values_that_do_not_fit(self):
        cases = [{"Id": 1 << 31}, {"Flags": -1}, {"Kept": bytes(9)}, {"History": [{}, {}, {}]}]
        for values in cases:
            with self.subTest(values=values), self.assertRaises(RecordError):
                SAMPLE.pack(values)
        with self.assertRaises(KeyError):
            SAMPLE.pack({"Nope": 1})

    def test_many(self):
        data = PAIR.pack_many([{"Seed": 1}, {"Seed": 2}])
        self.assertEqual([r["Seed"] for r in PAIR.unpack_many(data)], [1, 2])
        for bad, count in ((data[:-1], None), (data, 3)):
            with self.assertRaises(RecordError):
                PAIR.unpack_many(bad, count)
        self.assertEqual(Sub(PAIR).size, 8)


if __name__ == "__main__":
    unittest.main()
