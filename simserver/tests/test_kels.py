import unittest

from simserver import kels
from simserver.tests import kels_vectors

VECTORS = kels_vectors.load()


def record_of(kinds, values):
    rec = kels.Record.of_kinds(kinds)
    for i, v in enumerate(values):
        if v is not None and kinds[i] != "x":
            rec.set(i, v)
    return rec


def values_of(rec, kinds):
    # What a vector writes for each field: None when unset (or undefined).
    out = []
    for f, k in zip(rec.fields, kinds):
        out.append(None if k == "x" or not f.present else f.get())
    return out


class GoldenVectors(unittest.TestCase):
    def of(self, op):
        found = [v for v in VECTORS if v.op == op]
        self.assertTrue(found, op)
        return found

    def test_record_types(self):
        types = self.of("type")
        self.assertEqual({v.name for v in types}, set(kels.RECORD_TYPES))
        for v in types:
            with self.subTest(v.name):
                self.assertEqual(kels.RECORD_TYPES[v.name].kinds, v.kinds)

    def test_pack(self):
        for v in self.of("pack"):
            with self.subTest(v.name):
                rec = record_of(v.kinds, v.fields)
                self.assertEqual(rec.size(), len(v.data))
                self.assertEqual(rec.pack().hex(), v.data.hex())
                back = kels.Record.of_kinds(v.kinds)
                self.assertEqual(back.unpack(v.data), len(v.data))
                self.assertEqual(values_of(back, v.kinds), v.fields)

    def test_unpack(self):
        for v in self.of("unpack"):
            with self.subTest(v.name):
                rec = kels.Record.of_kinds(v.kinds)
                self.assertEqual(rec.unpack(v.data), v.consumed)
                if v.consumed:
                    self.assertEqual(values_of(rec, v.kinds), v.fields)

    def test_collections(self):
        for v in self.of("collection"):
            with self.subTest(v.name):
                consumed, records = kels.unpack_collection(v.kinds, v.data)
                self.assertEqual(consumed, v.consumed)
                self.assertEqual([values_of(r, v.kinds) for r in records], v.records)
                if consumed == len(v.data):
                    self.assertEqual(kels.pack_collection(records), v.data)


class Codec(unittest.TestCase):
    def test_all_unset_and_all_set_sizes(self):
        util = kels.RECORD_TYPES["STAUTILISATION"].new()
        self.assertEqual(util.size(), 5776)
        for i in range(len(util)):
            util.set(i, i)
        self.assertEqual(len(util.pack()), 11548)

    def test_program_records_share_their_first_fields(self):
        program = kels.RECORD_TYPES["KELPROGRAM"].new(*[f"t{i}" if i in (5, 6, 7, 8, 9, 10, 13, 14) else i
                                                         for i in range(15)])
        data = program.pack()
        for name in ("KELPCSWINFO", "KELROOMSWINFO"):
            with self.subTest(name):
                # The longer record finds no flag word for field 15: refused, but
                # fields 0 to 14 hold what the program record sent.
                rec = kels.RECORD_TYPES[name].new()
                self.assertEqual(rec.unpack(data), 0)
                self.assertEqual(rec.values()[:15], program.values())

    def test_locked_field_is_neither_packed_nor_overwritten(self):
        rec = kels.Record.of_kinds("nt")
        rec[1].flags, rec[1].value = kels.SET_TEXT | kels.LOCKED | 3, b"ab\0"
        rec.set(0, 5)
        self.assertEqual(rec.pack().hex(), "4b656c530000005005000000030000f0")
        rec.set(1, "other")
        rec[1].free()
        self.assertEqual(rec.unpack(bytes.fromhex("4b656c53 00000050 07000000 030000d0 414200")), 19)
        self.assertEqual((rec[0].get(), rec[1].value), (7, b"ab\0"))

    def test_set_bytes_limits(self):
        f = kels.Field.text()
        for data in (None, b""):
            f.set_bytes(data)
            self.assertEqual(f.flags, kels.UNSET_TEXT)
        f.set_bytes(b"xy")
        self.assertEqual((f.flags, f.get()), (0xD0000002, b"xy"))
        n = kels.Field.number(3)
        n.set_bytes(b"no")
        self.assertEqual((n.flags, n.get()), (kels.SET_NUMBER, 3))
        with self.assertRaises(ValueError):
            n.set_value(1 << 32)

    def test_refusal_keeps_fields_after_the_fault(self):
        rec = kels.RECORD_TYPES["KELIDQUERY"].new(1, 2, "old")
        self.assertEqual(rec.unpack(bytes.fromhex("4b656c53 00000050 09000000 030000d0")), 0)
        self.assertEqual(rec.values(), [9, 2, b"old\0"])

    def test_request_body_must_be_one_whole_record(self):
        body = kels.RECORD_TYPES["KELIDQUERY"].new(1, 2, "机房").pack()
        self.assertEqual(kels.unpack_record("nnt", body)[2].text_of(), "机房")
        for bad in (body + b"\0", body[:-1], b"", kels.pack_collection([])):
            self.assertIsNone(kels.unpack_record("nnt", bad))

    def test_first_of_two_identifiers_stays(self):
        _, records = kels.unpack_collection("nt", next(v.data for v in VECTORS if v.name == "one identifier twice"))
        self.assertEqual(kels.by_identifier(records)[7][1].text_of(), "a")

    def test_error_reply(self):
        rec = kels.RECORD_TYPES["KelCommError"].new()
        data = kels.error_reply(0x1000005, "没有此站点", line=12, file="sites.py")
        self.assertEqual(rec.unpack(data), len(data))
        self.assertEqual([rec[i].get() if i in (0, 2, 3) else rec[i].text_of() for i in range(7)],
                         [0x1000005, "没有此站点", 0, 12, "sites.py", "simserver", "没有此站点"])


if __name__ == "__main__":
    unittest.main()
